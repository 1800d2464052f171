#include "platform/ui/Traduzioni.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

// A text box's context menu speaks Italian once Qt's translations are installed.
TEST(TraduzioniQt, TheContextMenuOfATextBoxIsInItalian)
{
    ASSERT_TRUE(platform::ui::CaricaTraduzioniQt(*QCoreApplication::instance()));
    QLineEdit casella;
    const std::unique_ptr<QMenu> menu(casella.createStandardContextMenu());
    QStringList voci;
    for (const QAction* a : menu->actions())
        voci.append(a->text().section(QLatin1Char('\t'), 0, 0)); // the text without its shortcut
    EXPECT_TRUE(voci.contains(QStringLiteral("&Copia"))) << voci.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(voci.contains(QStringLiteral("&Incolla"))) << voci.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(voci.contains(QStringLiteral("Seleziona tutto"))) << voci.join(QLatin1Char('|')).toStdString();
}

// The designer's dialogs on the desktop: the font dialog of "Imposta font" starts on the object's font as it
// is drawn and gives back, for what was left as shown, the object's own values.

#include "common/StampaQString.h"
#include "designer/DialoghiQt.h"
#include "print/Caratteri.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the font dialog and then the colour dialog that follows it, as a user would: `suFont` sees the
// font dialog as it opened and may change it before OK.
struct Risposta
{
    // Called with the font dialog before OK, after its shown font has been recorded; left empty,
    // the dialog is accepted as it opened.
    std::function<void(QFontDialog&)> suFont;
    // The font and colour the two dialogs showed when the timer found them, and whether each
    // dialog was seen at all.
    QFont mostrato;
    QColor coloreMostrato;
    bool fontVisto = false;
    bool coloreVisto = false;
};

// Runs DialoghiQt::Font while a repeating 5 ms timer answers whichever of the two dialogs is the
// active modal widget. A tick that finds neither does nothing, so the font dialog and then the
// colour dialog are each accepted in turn.
std::optional<SceltaFont> scegli(DialoghiQt& dialoghi, const QFont& iniziale, qint32 colore, Risposta& r)
{
    // The timer lives on this stack frame, so it stops when the call returns and never touches a
    // Risposta that is gone.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&r] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<QFontDialog*>(w)) {
            r.mostrato = f->currentFont();
            r.fontVisto = true;
            if (r.suFont)
                r.suFont(*f);
            f->accept();
        } else if (auto* c = qobject_cast<QColorDialog*>(w)) {
            r.coloreMostrato = c->currentColor();
            r.coloreVisto = true;
            c->accept();
        }
    });
    timer.start(5);
    return dialoghi.Font(iniziale, colore);
}

// A font by family, point size and style, with the size set as a real number so that values such
// as 8.25 stay exact.
QFont font(const char* famiglia, double punti, bool grassetto, bool corsivo)
{
    QFont f(QString::fromLatin1(famiglia));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    return f;
}

TEST(DialoghiQt, TheFontDialogStartsOnTheObjectsFontAndOkWithoutAChangeKeepsIt)
{
    // Installs the family substitutions that make, for example, Arial draw as Liberation Sans,
    // which the expected shown families rely on.
    InstallaSostituzioniCaratteri();
    QWidget finestra;
    DialoghiQt dialoghi(&finestra);
    struct Caso
    {
        const char* famiglia;
        double punti;
        bool grassetto, corsivo;
        const char* mostrata; // the family drawn for it
    } casi[] = {
        {"Arial", 10, false, false, "Liberation Sans"}, {"Arial", 8.25, true, false, "Liberation Sans"},
        {"Arial", 12, true, true, "Liberation Sans"},   {"Times New Roman", 9.75, false, true, "Liberation Serif"},
        {"Tahoma", 8, false, false, "DejaVu Sans"},     {"Liberation Mono", 14, false, false, "Liberation Mono"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.famiglia << " " << c.punti << " " << c.grassetto << c.corsivo);
        const QFont oggetto = font(c.famiglia, c.punti, c.grassetto, c.corsivo);
        Risposta r;
        const std::optional<SceltaFont> scelta = scegli(dialoghi, oggetto, 0x00123456, r);
        ASSERT_TRUE(r.fontVisto && r.coloreVisto);
        EXPECT_EQ(r.mostrato.family(), QString::fromLatin1(c.mostrata));
        // The dialog shows a whole point size: 8.25 rounds to 8 and 9.75 to 10.
        EXPECT_EQ(r.mostrato.pointSize(), std::lround(c.punti));
        EXPECT_EQ(r.mostrato.bold(), c.grassetto);
        EXPECT_EQ(r.mostrato.italic(), c.corsivo);
        // The colour 0x00123456 is read with its low byte as red: 0x56 red, 0x34 green and 0x12
        // blue.
        EXPECT_EQ(r.coloreMostrato, QColor(0x56, 0x34, 0x12));

        ASSERT_TRUE(scelta.has_value());
        // What comes back is the object's own family and exact size, not the substitute family or
        // the rounded size the dialog showed.
        EXPECT_EQ(scelta->font.family(), QString::fromLatin1(c.famiglia));
        EXPECT_EQ(scelta->font.pointSizeF(), c.punti);
        EXPECT_EQ(scelta->font.bold(), c.grassetto);
        EXPECT_EQ(scelta->font.italic(), c.corsivo);
        EXPECT_FALSE(scelta->font.underline() || scelta->font.strikeOut());
        EXPECT_EQ(scelta->colore, 0x00123456);
    }
}

TEST(DialoghiQt, WhatIsChangedInTheFontDialogIsTakenTheRestStaysTheObjects)
{
    InstallaSostituzioniCaratteri();
    QWidget finestra;
    DialoghiQt dialoghi(&finestra);
    const QFont oggetto = font("Arial", 8.25, false, false);

    Risposta piuGrande;
    // Only the size changes, from the shown 8 to 20. The family stays Arial and bold stays off, so
    // the result is Arial 20.
    piuGrande.suFont = [](QFontDialog& d) {
        QFont f = d.currentFont();
        f.setPointSize(20);
        d.setCurrentFont(f);
    };
    std::optional<SceltaFont> scelta = scegli(dialoghi, oggetto, 0, piuGrande);
    ASSERT_TRUE(scelta.has_value());
    EXPECT_EQ(scelta->font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(scelta->font.pointSizeF(), 20);
    EXPECT_FALSE(scelta->font.bold());

    Risposta altra;
    // Family and bold change. The shown size of 8 is left alone, so the result keeps the object's
    // 8.25.
    altra.suFont = [](QFontDialog& d) { d.setCurrentFont(font("Liberation Serif", 8, true, false)); };
    scelta = scegli(dialoghi, oggetto, 0, altra);
    ASSERT_TRUE(scelta.has_value());
    EXPECT_EQ(scelta->font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(scelta->font.pointSizeF(), 8.25); // the size shown, 8, was left as it was
    EXPECT_TRUE(scelta->font.bold());
    EXPECT_FALSE(scelta->font.italic());
}

} // namespace

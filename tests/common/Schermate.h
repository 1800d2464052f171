#pragma once
// Windows measured as the station shows them: the application font the program sets at start-up (the
// forms' font, not the platform's default), the width a text needs in a control's own font, and a
// picture of a window saved for a look when STIVORA_SCHERMATE names a folder.

#include "platform/ui/Pulsanti.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

// The program's application font for the guard's lifetime.
class CarattereApplicazione
{
public:
    CarattereApplicazione()
        : prima_(QApplication::font())
    {
        QApplication::setFont(platform::CarattereModulo(8.25));
    }
    ~CarattereApplicazione() { QApplication::setFont(prima_); }
    CarattereApplicazione(const CarattereApplicazione&) = delete;
    CarattereApplicazione& operator=(const CarattereApplicazione&) = delete;

private:
    QFont prima_;
};

inline int LarghezzaTesto(const QWidget* w, const QString& testo)
{
    return w->fontMetrics().horizontalAdvance(testo);
}

// The width a line edit has for its text: its contents rectangle less the edit's own margins (2 pixels
// each side in Qt's line edit).
inline int SpazioTesto(const QLineEdit* e)
{
    QStyleOptionFrame opzione;
    opzione.initFrom(e);
    opzione.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzione, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opzione, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

// The width a closed drop-down list has for the text of its entry: its edit field less the margins
// the style draws the text with.
inline int SpazioTesto(const QComboBox* c)
{
    QStyleOptionComboBox opzione;
    opzione.initFrom(c);
    opzione.editable = c->isEditable();
    opzione.frame = c->hasFrame();
    const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, c);
    return r.width() - 2 * 2;
}

// The window as grabbed, saved as <nome>.png into the folder STIVORA_SCHERMATE names (nothing without it).
// With STIVORA_SCHERMATE_ATTESA the window then stays that many milliseconds on screen, for a picture of
// the whole screen taken from outside (a display of its own, shared/tools/screenshot).
inline void SalvaSchermata(QWidget* w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("STIVORA_SCHERMATE");
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    w->grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png")));
    if (const int attesa = qEnvironmentVariableIntValue("STIVORA_SCHERMATE_ATTESA"); attesa > 0)
        QTest::qWait(attesa);
}

} // namespace testsupport

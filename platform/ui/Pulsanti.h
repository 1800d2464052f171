#pragma once
// The forms' controls made one way: the font the forms were laid out with, the command buttons of the
// dialogs and the large graphical buttons of the main window and the browse grids.

#include <QFont>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QEvent;
class QPushButton;
class QToolButton;
class QWidget;

namespace platform {

// The forms' font at `punti`: Liberation Sans, whose metrics fit the twip sizes the forms were laid
// out for. The application's default font is this one at 8.25 points.
QFont CarattereModulo(qreal punti, bool grassetto = false);

// The buttons made here keep Windows' keyboard: Enter (or Space) presses the focused button, and a
// focused button shows its focus mark, however it got the focus.

// A button's access letter (its shortcut, Alt and the letter) presses it at once and once per key press,
// as on Windows: Qt's own button shows an animated click and acts 100 ms later, and a key held down
// would press it again after each of those clicks. For a button's event(), or an event filter on it:
// true when `e` was its letter, and the button has been pressed. The buttons made here do this.
bool PremiAllaLettera(QAbstractButton* pulsante, QEvent* e);

// A dialog's command button, named for the tests: Enter in a box must never press it, so it is never
// the default button.
QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento = {});

// A small button of its own kind (a "..." beside a box, a toolbar's picture), named for the tests.
QToolButton* PulsanteStrumento(QWidget* padre, const QString& nome, const QString& testo = {},
                               const QString& suggerimento = {});

// A graphical button: picture over caption, grey (&H00C8C8C8&), the forms' font at 8.25. A click takes
// the focus, so the box the operator leaves runs its focus-out before the button acts.
QToolButton* PulsanteGrafico(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento,
                             QStyle::StandardPixmap immagine);

} // namespace platform

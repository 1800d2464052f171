#pragma once
// How the forms show data: boxes in blue bold text on a background that says whether the operator may
// type there (light cyan &H00FFFFC0&) or not (white, or the window's colour), and larger labels for
// the values worked out from the boxes. Set through palette and font, never a style sheet: a style
// sheet puts every box and each painting of the form through the style-sheet machinery, several
// milliseconds on every opening of a form.

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

inline const QColor SfondoModificabile(0xC0, 0xFF, 0xFF);
inline const QColor SfondoBianco(0xFF, 0xFF, 0xFF);

// Blue bold text on `sfondo`; an invalid colour takes the window's own. The box's frame is drawn as
// CornicePronta draws it.
void AspettoDato(QLineEdit* casella, const QColor& sfondo);

// A box shows the text the program puts there: a text longer than the box from its first character, as
// the operator reads it (Qt leaves the cursor at its end, and the end in sight), while a box with the
// focus keeps its cursor where the operator had it.
void MostraTesto(QLineEdit* casella, const QString& testo);

// A box's or a group's frame drawn in the application style's colours with plain lines rather than
// antialiased curves and stretched pictures: the first paint of a form with many boxes takes a fraction
// of the time.
void CornicePronta(QWidget* controllo);

// A label showing a value: the font at `punti` (0 keeps its size), bold when asked, in `colore` (an
// invalid colour keeps the palette's).
void AspettoEtichettaDato(QLabel* etichetta, qreal punti, const QColor& colore = {}, bool grassetto = false);

} // namespace platform

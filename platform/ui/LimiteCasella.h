#pragma once
// A box's length limit that never keeps half a character. Qt's limit counts UTF-16 units and cuts what
// is typed, pasted, dropped or set into a box where it reaches the limit, so a character outside the
// basic plane (an emoji) that meets the limit would keep its first half: text no table can store. Here
// such a character is refused whole, as any character past the limit is.

class QLineEdit;

namespace platform {

// At most `lunghezza` UTF-16 units in `casella`, never half a character. The limit may be changed again
// with QLineEdit::setMaxLength, and is kept the same way. The box must have no validator of its own.
void LimitaLunghezza(QLineEdit* casella, int lunghezza);

// A limit on typing alone: at most `lunghezza` units typed into `casella` (as LimitaLunghezza), while a
// longer text the program puts there (a value written in its column's format) stays whole, and the
// limit holds again once the operator's edits bring the text within it. The program sets such a text
// with the box's limit raised to its length first, as Qt cuts what is set past the limit.
void LimitaBattitura(QLineEdit* casella, int lunghezza);

} // namespace platform

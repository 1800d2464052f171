#pragma once
// Texts cut to a length limit. A limit counts UTF-16 units, as the tables' text columns and the boxes
// do; a character outside the basic plane (an emoji, a rare ideograph) takes two of them, and a cut
// never splits it: half of it is no text, and would be stored as bytes no reader accepts.

#include <QString>

namespace platform {

// The first `lunghezza` units of `testo` (nothing when not positive), less the first half of a
// character the limit would split: that character goes whole.
QString TagliaTesto(const QString& testo, qsizetype lunghezza);

} // namespace platform

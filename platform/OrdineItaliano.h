#pragma once
// Lists in Italian alphabetical order, as the station's users read them: an accented letter with its
// letter ("àncora" before "Prima", "Età" before "Etichetta"), without regard to case. The engine's
// NOCASE order, which the tables' indexes keep, puts every character outside A-Z after "z".

#include <QString>

struct UCollator;

namespace platform {

// Less than zero when `a` comes before `b` in Italian order, zero when they are equal without regard
// to case, more than zero otherwise.
int ConfrontoItaliano(const QString& a, const QString& b);

// The condition on the text `testo` (an SQL expression) of the texts that the engine's NOCASE order may
// place otherwise than Italian order: those holding a character other than a blank, "-", ".", "/", a
// digit or a letter without accent. A table keeps the rows of a column it lists in Italian order under
// a partial index with this very condition (its text, word for word, is what lets the engine use it):
// a list then reads just those rows, and no text of the others.
QString CondizioneAltroOrdine(const QString& testo);

// ICU's Italian collation at its secondary strength: accents count after the letters, case not at all.
// Made once; comparing through it changes nothing in it. Null when ICU has none.
const UCollator* CollatoreItaliano();

} // namespace platform

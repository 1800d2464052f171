#pragma once
// Lists in Italian alphabetical order, as the station's users read them: an accented letter with its
// letter ("àncora" before "Prima", "Età" before "Etichetta"), without regard to case. The engine's
// NOCASE order, which the tables' indexes keep, puts every character outside A-Z after "z".

#include "platform/Database.h"

#include <QList>
#include <QString>

namespace platform {

// Less than zero when `a` comes before `b` in Italian order, zero when they are equal without regard
// to case, more than zero otherwise.
int ConfrontoItaliano(const QString& a, const QString& b);

// The row ids of the list `query` in Italian order of its italianKey, texts that are equal in that
// order keeping the engine's order, each text's rows in the list's order. Texts of blanks, digits and
// letters without accents alone are ordered alike by the engine's NOCASE and by Italian order: the list
// is walked in the engine's order, down its index, and only the other texts are sorted here and merged
// in, so a list of 100,000 holds no more than their texts and takes little more than its walk.
// A list with a limit takes its first rows in that order without reading the table: from the first rows
// of the key's index, and the few ranges of it where the two orders may part (a seek each, most empty),
// so that the first 500 of a million rows take a few milliseconds. Where no index of the key serves, the
// table is read twice: every value with how many rows hold it, then the rows of the first values.
QList<qint64> RigheInOrdineItaliano(Database& db, const ListQuery& query);

} // namespace platform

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

// The row ids of the list `query` (no limit) in Italian order of its italianKey, texts that are equal
// without regard to case keeping the engine's order. Texts of blanks, digits and letters without
// accents alone are ordered alike by the engine's NOCASE and by Italian order: the list is walked in
// the engine's order, down its index, and only the other texts are sorted here and merged in, so a list
// of 100,000 holds no more than their texts and takes little more than its walk.
QList<qint64> RigheInOrdineItaliano(Database& db, const ListQuery& query);

} // namespace platform

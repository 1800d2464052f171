#pragma once
// A list of the database read in Italian alphabetical order (platform/OrdineItaliano.h), as the grids show
// their lists.

#include "Database.h"

#include <QList>

namespace platform {

// The row ids of the list `query` in Italian order of its italianKey, texts that are equal in that
// order keeping the engine's order, each text's rows in the list's order. Texts of blanks, digits and
// letters without accents alone are ordered alike by the engine's NOCASE and by Italian order: only the
// other texts (CondizioneAltroOrdine, read through their partial index where there is one) are sorted
// here; without any, the list is the engine's, down its index, as fast as a list of numbers. With some,
// each of their texts is placed once however many rows hold it, and the list is walked once in the
// engine's order and they are merged in, each put in place by a gallop and a halving through a stretch
// of the walk, so a list of 100,000 holds no more than their texts and a stretch of the others, and
// takes little more than its walk. Rows are read through the engine's own interface, texts as the bytes
// it stores (another program's that are no UTF-8 too, compared as ICU reads them); a value bound again to
// read its rows, and a range's ends, are bound as exactly those bytes (LetturaMotore.h: ValoreEsatto).
// A list with a limit takes its first rows in that order without reading the table: from the first rows
// of the key's index, and the few ranges of it where the two orders may part (a seek each, most empty),
// so that the first 500 of a million rows take a few milliseconds. Where no index of the key serves, the
// table is read twice: every value with how many rows hold it, then the rows of the first values.
QList<qint64> RigheInOrdineItaliano(Database& db, const ListQuery& query);

} // namespace platform

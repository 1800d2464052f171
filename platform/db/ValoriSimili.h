#pragma once
// The values of a text column that a LIKE pattern matches, each looked at once however many rows hold
// it: what a filter with wildcards then looks up, value by value, through the column's index, rather
// than matching every row of a large table.

#include "platform/db/CondizioniPiegate.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {

// The values of `colonna` (an SQL expression of a column of `tabella`) that the station's LIKE matches
// with the pattern `modello` and the escape "\" (the texts folded as Unicode folds them, Piegatura.h): one
// of each set of values equal without regard to the case of A to Z (NOCASE), whose folding is the same,
// the others then being found by looking the value up without regard to case. A value that is no text is
// kept all the same, for the caller's own LIKE to decide. The values are read down an index of the table
// whose first key is the column compared without regard to case, which the caller knows there is: all of
// it for a pattern that begins with a wildcard, only the ranges of the pattern's beginning otherwise
// (IntervalliPiegati). The walk steps from entry to entry and, past a value met several times in a row,
// seeks the next value instead, so that a value held by thousands of rows costs little more than one held
// by a few. Read in one snapshot of the database.
// They come as the condition that looks them up: "<colonna> COLLATE NOCASE IN (...)", each value bound
// exactly as stored, a text whose bytes are no UTF-8 (another program's encoding, which a QString would
// change) as those bytes read back as a text ("CAST(? AS TEXT)"); a Null alone, which nothing equals, when
// no value matches. Nothing when more than `massimo` values match, or a statement fails.
std::optional<CondizionePiegata> ValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                              const QString& modello, int massimo);

// What the walk of ValoriSimili over the whole of `colonna` does, as shares of the entries of its index:
// `passi`, the entries it steps through (near 0 where a few values are held by many rows each: a step for each
// row of a value up to the seek past it, then the seek; 1 where every value is held by a row or a few), and
// `valori`, the distinct values it matches against the pattern, one each (1 where every value is distinct,
// 1/12 where each is held by twelve rows). Estimated from 64 rows taken at even steps through the table, each
// with how many rows hold its value (up to a few hundred), in a few milliseconds.
struct CostoDeiValori
{
    double passi = 0;
    double valori = 0;
};
// The first and the last row id of a table, whose rows keep their ids in the order they were added.
struct EstremiTabella
{
    qint64 primo = 0;
    qint64 ultimo = 0;
    // About how many rows it holds.
    double righe() const { return double(ultimo - primo + 1); }
};
// Those of `tabella`, each answered from an end of the table without reading it; nothing when it is empty.
std::optional<EstremiTabella> EstremiDellaTabella(Database& db, const QString& tabella);

CostoDeiValori CostoValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                 const EstremiTabella& estremi);

} // namespace platform

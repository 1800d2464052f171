#pragma once
// The values of a text column that a LIKE pattern matches, each looked at once however many rows hold
// it: what a filter with wildcards then looks up, value by value, through the column's index, rather
// than matching every row of a large table.

#include "platform/Database.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {

// The values of `colonna` (an SQL expression of a column of `tabella`) that the engine's LIKE matches
// with the pattern `modello` and the escape "\": one of each set of values equal without regard to case
// (NOCASE), since LIKE too ignores the case of exactly the letters NOCASE folds, the others then being
// found by looking the value up without regard to case. A value that is no text is kept all the same,
// for the caller's own LIKE to decide. The values are read down an index of the table whose first key
// is the column compared without regard to case, which the caller knows there is; the walk steps from
// entry to entry and, past a value met several times in a row, seeks the next value instead, so that a
// value held by thousands of rows costs little more than one held by a few. Read in one snapshot of the
// database. Nothing when more than `massimo` values match, or a statement fails.
std::optional<QVariantList> ValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                         const QString& modello, int massimo);

} // namespace platform

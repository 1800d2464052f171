#pragma once
// The case folding of platform/Piegatura.h in the station's connections and statements: the collation
// Database::FoldCase and the LIKE that every connection registers, and the conditions that find the texts
// whose folding equals or begins with a given one through a column's NOCASE index.

#include "platform/Piegatura.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

struct sqlite3;

namespace platform {

// A condition in SQL on the text expression `espressione`, with its values to bind in order.
struct CondizionePiegata
{
    QString sql;
    QVariantList valori;
};

// The texts of `espressione` that NOCASE finds equal to one of `valori`, through the expression's NOCASE index:
// "<espressione> COLLATE NOCASE IN (...)", each value in its place `segni` ("?", or how it is bound to be found as
// stored); none, when there are no values, since a Null equals nothing.
CondizionePiegata TraIValori(const QString& espressione, QVariantList valori, QStringList segni);

// The texts of `espressione` whose folding equals the folding of `testo`, exactly, through the expression's
// NOCASE index: the ways of writing the text listed, or, past a few, the ranges of a shorter beginning with
// the folded comparison on what they hold.
CondizionePiegata UgualePiegato(const QString& espressione, QStringView testo);
// The ranges of IntervalliPiegati(prefisso) on `espressione`, which its NOCASE index seeks; an empty
// condition when they are every text.
CondizionePiegata IniziaPiegato(const QString& espressione, QStringView prefisso);

// Registers on the connection the collation Database::FoldCase and the LIKE of ModelloSimile (like() of two
// and three arguments, in place of the engine's). False when the engine refused.
bool RegistraPiegatura(sqlite3* connessione);

} // namespace platform

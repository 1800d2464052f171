#pragma once
// Table Numeratori of DataBase.mdb: the SSCC numerators, keyed by Nome (compared without regard to
// case). Brands name their numerator, so one still in use cannot be deleted
// (platform::DatabaseError::Kind::RelatedRows).

#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

// One numerator row; texts as stored (untrimmed), Null read as "" and a Null Numero as 0.
struct Numeratore
{
    QString Nome;
    QString Descrizione;
    QString Fisso;     // extension digit
    QString Nazione;   // first two digits of the company prefix
    QString Azienda;   // next five digits
    QString Differ;    // station, three digits
    qint64 Numero = 0; // last serial used

    bool operator==(const Numeratore&) const = default;
};

// The table's columns in table order, each with its SQL type and the field it holds: the schema, the
// column list, the reading and writing of a row and the numerator list's columns are built from it.
const QList<CampoTabella<Numeratore>>& CampiTabellaNumeratori();

std::optional<Numeratore> TrovaNumeratore(platform::Database& db, const QString& nome);

// All numerators in the table's order of names, every column in table order.
platform::Snapshot ElencoNumeratori(platform::Database& db);

Numeratore NumeratoreDaRiga(const platform::Snapshot& elenco, qsizetype riga);
Numeratore NumeratoreDaRecord(const QSqlRecord& record);

// Adds the numerator when no row has its name, otherwise rewrites every field but the key.
// True when it was added.
bool SalvaNumeratore(platform::Database& db, const Numeratore& numeratore);

// Deletes the numerator; false when there was none. Throws RelatedRows while a brand names it.
bool EliminaNumeratore(platform::Database& db, const QString& nome);

// The numerator's stored last serial (a Null as 0); nothing when the numerator is gone. One prepared read,
// for the print run's every pallet.
std::optional<qint64> LeggiNumero(platform::Database& db, const QString& nome);

// The numerator's stored last serial set (the serials a print run takes, or gives back); false when the
// numerator is gone.
bool ImpostaNumero(platform::Database& db, const QString& nome, qint64 numero);

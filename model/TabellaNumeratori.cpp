/*
 * Lists the numerator columns for the shared row helpers, which read, list, save and delete by
 * Nome. Two direct statements read and set only the Numero column, for a print run that needs just
 * the serial.
 */
#include "TabellaNumeratori.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

const QList<CampoTabella<Numeratore>>& CampiTabellaNumeratori()
{
    // The key compares without regard to case, as the brands' relation to it does.
    static const QList<CampoTabella<Numeratore>> c{
        CampoDiTesto("Nome", "TEXT COLLATE NOCASE NOT NULL PRIMARY KEY", &Numeratore::Nome),
        CampoDiTesto("Descrizione", "TEXT", &Numeratore::Descrizione),
        CampoDiTesto("Fisso", "TEXT", &Numeratore::Fisso),
        CampoDiTesto("Nazione", "TEXT", &Numeratore::Nazione),
        CampoDiTesto("Azienda", "TEXT", &Numeratore::Azienda),
        CampoDiTesto("Differ", "TEXT", &Numeratore::Differ),
        CampoDi(
            "Numero", "INTEGER", &Numeratore::Numero, [](qint64 numero) { return numero; },
            [](const QVariant& v) { return ArrotondaPari(CampoNumero(v)); }),
    };
    return c;
}

Numeratore NumeratoreDaRecord(const QSqlRecord& record)
{
    return LeggiCampi(CampiTabellaNumeratori(), CampiRiga(record));
}

Numeratore NumeratoreDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    // Reads row `riga` of a snapshot already fetched, with the same field list a record uses.
    return LeggiCampi(CampiTabellaNumeratori(), CampiRiga(elenco, riga));
}

std::optional<Numeratore> TrovaNumeratore(platform::Database& db, const QString& nome)
{
    const auto r = LeggiRiga(db, Tabella::Numeratori, nome);
    if (!r)
        return std::nullopt;
    return NumeratoreDaRecord(*r);
}

platform::Snapshot ElencoNumeratori(platform::Database& db)
{
    return ElencoRighe(db, Tabella::Numeratori);
}

bool SalvaNumeratore(platform::Database& db, const Numeratore& numeratore)
{
    return SalvaRiga(db, Tabella::Numeratori, ValoriCampi(CampiTabellaNumeratori(), numeratore));
}

bool EliminaNumeratore(platform::Database& db, const QString& nome)
{
    return EliminaRiga(db, Tabella::Numeratori, nome) > 0;
}

std::optional<qint64> LeggiNumero(platform::Database& db, const QString& nome)
{
    // coalesce turns a Null Numero into 0, while a missing row gives an invalid QVariant. Nome = ?
    // compares under the column's NOCASE collation.
    const QVariant numero = db.scalar(QStringLiteral("SELECT coalesce(Numero, 0) FROM Numeratori WHERE Nome = ?"),
                                      {ValoreTesto(nome)});
    if (!numero.isValid())
        return std::nullopt;
    return ArrotondaPari(CampoNumero(numero));
}

bool ImpostaNumero(platform::Database& db, const QString& nome, qint64 numero)
{
    // The count of updated rows tells whether the numerator still exists.
    return db.exec(QStringLiteral("UPDATE Numeratori SET Numero = ? WHERE Nome = ?"), {numero, ValoreTesto(nome)}) > 0;
}

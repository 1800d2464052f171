/*
 * Describes the Brand columns as a field list, and reads, lists, saves and deletes through the
 * shared row helpers keyed on Tabella::Brand. Saving and deleting first fetch the stored code
 * through LeggiBrand, inside a transaction, so the write acts on the key as the row already spells
 * it.
 */
#include "TabellaBrand.h"

#include "model/Tabelle.h"

#include <QSqlRecord>

const QList<CampoTabella<RecordBrand>>& CampiTabellaBrand()
{
    // The key and the relation to Numeratori compare without regard to case; the flags are Yes/No
    // fields, Layout and Copie keep their Null.
    using B = RecordBrand;
    // CampoDiSiNo columns hold the flags as INTEGER, while the two ONull columns read a Null as an
    // empty optional instead of "" or 0.
    static const QList<CampoTabella<B>> c{
        CampoDiTesto("Brand", "TEXT COLLATE NOCASE NOT NULL PRIMARY KEY", &B::Brand),
        CampoDiTesto("DescBrand", "TEXT", &B::DescBrand),
        CampoDiTesto("Numerazione", "TEXT COLLATE NOCASE REFERENCES Numeratori (Nome)", &B::Numerazione),
        CampoDiTesto("Id", "TEXT", &B::Id),
        CampoDiNumero("TipoLotto", "REAL", &B::TipoLotto),
        CampoDiNumero("StampaScadenza", "REAL", &B::StampaScadenza),
        CampoDiNumero("StampaProduzione", "REAL", &B::StampaProduzione),
        CampoDiSiNo("Strati", "INTEGER", &B::Strati),
        CampoDiSiNo("Var", "INTEGER", &B::Var),
        CampoDiSiNo("PesoN", "INTEGER", &B::PesoN),
        CampoDiSiNo("PesoL", "INTEGER", &B::PesoL),
        CampoDiSiNo("Volume", "INTEGER", &B::Volume),
        CampoDiSiNo("Agg1", "INTEGER", &B::Agg, 0),
        CampoDiSiNo("Agg2", "INTEGER", &B::Agg, 1),
        CampoDiSiNo("Agg3", "INTEGER", &B::Agg, 2),
        CampoDiTesto("Disp1", "TEXT", &B::Disp, 0),
        CampoDiTesto("Disp2", "TEXT", &B::Disp, 1),
        CampoDiTesto("Disp3", "TEXT", &B::Disp, 2),
        CampoDiTesto("Disp4", "TEXT", &B::Disp, 3),
        CampoDiTesto("Disp5", "TEXT", &B::Disp, 4),
        CampoDiTestoONull("Layout", "TEXT", &B::Layout),
        CampoDiNumeroONull("Copie", "INTEGER", &B::Copie),
        CampoDiTesto("AggD1", "TEXT", &B::AggD, 0),
        CampoDiTesto("AggD2", "TEXT", &B::AggD, 1),
        CampoDiTesto("AggD3", "TEXT", &B::AggD, 2),
    };
    return c;
}

RecordBrand BrandDaRecord(const QSqlRecord& record)
{
    return LeggiCampi(CampiTabellaBrand(), CampiRiga(record));
}

std::optional<QSqlRecord> LeggiBrand(platform::Database& db, const QString& brand)
{
    // The column keeps NOCASE in the schema, which other programs can read; its index is sought for the
    // ways of writing the code that fold alike.
    return LeggiRiga(db, Tabella::Brand, brand);
}

std::optional<RecordBrand> TrovaBrand(platform::Database& db, const QString& brand)
{
    const auto r = LeggiBrand(db, brand);
    if (!r)
        return std::nullopt;
    return BrandDaRecord(*r);
}

namespace {

// The code as stored of the brand that `brand` finds.
std::optional<QString> codiceMemorizzato(platform::Database& db, const QString& brand)
{
    const auto r = LeggiBrand(db, brand);
    if (!r)
        return std::nullopt;
    // The Brand column of the found row is the stored spelling of the key.
    return CampoTesto(r->value(QStringLiteral("Brand")));
}

} // namespace

platform::Snapshot ElencoBrand(platform::Database& db)
{
    return ElencoRighe(db, Tabella::Brand);
}

bool SalvaBrand(platform::Database& db, const RecordBrand& brand)
{
    // The look-up and the write share one transaction; commit is reached only when SalvaRiga
    // returns without throwing.
    platform::Transaction t(db);
    RecordBrand b = brand;
    // With "ACME" stored and "acme" given, b.Brand becomes "ACME", so the existing row is
    // rewritten and its key keeps its spelling.
    if (const std::optional<QString> codice = codiceMemorizzato(db, brand.Brand))
        b.Brand = *codice;
    const bool nuova = SalvaRiga(db, Tabella::Brand, ValoriCampi(CampiTabellaBrand(), b));
    t.commit();
    return nuova;
}

bool EliminaBrand(platform::Database& db, const QString& brand)
{
    platform::Transaction t(db);
    const std::optional<QString> codice = codiceMemorizzato(db, brand);
    // When no code is found, the && stops before EliminaRiga, so nothing is deleted and the result
    // is false.
    const bool eliminato = codice && EliminaRiga(db, Tabella::Brand, *codice) > 0;
    t.commit();
    return eliminato;
}

#include "TabellaBrand.h"

#include "model/Tabelle.h"

#include <QSqlRecord>

namespace {

QVariantList valori(const RecordBrand& b)
{
    return {
        ValoreTesto(b.Brand),
        ValoreTesto(b.DescBrand),
        ValoreTesto(b.Numerazione),
        ValoreTesto(b.Id),
        b.TipoLotto,
        b.StampaScadenza,
        b.StampaProduzione,
        ValoreSiNo(b.Strati),
        ValoreSiNo(b.Var),
        ValoreSiNo(b.PesoN),
        ValoreSiNo(b.PesoL),
        ValoreSiNo(b.Volume),
        ValoreSiNo(b.Agg[0]),
        ValoreSiNo(b.Agg[1]),
        ValoreSiNo(b.Agg[2]),
        ValoreTesto(b.Disp[0]),
        ValoreTesto(b.Disp[1]),
        ValoreTesto(b.Disp[2]),
        ValoreTesto(b.Disp[3]),
        ValoreTesto(b.Disp[4]),
        ValoreTestoONull(b.Layout),
        ValoreNumeroONull(b.Copie),
        ValoreTesto(b.AggD[0]),
        ValoreTesto(b.AggD[1]),
        ValoreTesto(b.AggD[2]),
    };
}

RecordBrand leggi(const CampiRiga& campo)
{
    RecordBrand b;
    b.Brand = CampoTesto(campo("Brand"));
    b.DescBrand = CampoTesto(campo("DescBrand"));
    b.Numerazione = CampoTesto(campo("Numerazione"));
    b.Id = CampoTesto(campo("Id"));
    b.TipoLotto = CampoNumero(campo("TipoLotto"));
    b.StampaScadenza = CampoNumero(campo("StampaScadenza"));
    b.StampaProduzione = CampoNumero(campo("StampaProduzione"));
    b.Strati = CampoSiNo(campo("Strati"));
    b.Var = CampoSiNo(campo("Var"));
    b.PesoN = CampoSiNo(campo("PesoN"));
    b.PesoL = CampoSiNo(campo("PesoL"));
    b.Volume = CampoSiNo(campo("Volume"));
    for (int i = 0; i < 3; ++i) {
        b.Agg[i] = CampoSiNo(campo(QStringLiteral("Agg%1").arg(i + 1)));
        b.AggD[i] = CampoTesto(campo(QStringLiteral("AggD%1").arg(i + 1)));
    }
    for (int i = 0; i < 5; ++i)
        b.Disp[i] = CampoTesto(campo(QStringLiteral("Disp%1").arg(i + 1)));
    b.Layout = CampoTestoONull(campo("Layout"));
    b.Copie = CampoNumeroONull(campo("Copie"));
    return b;
}

} // namespace

RecordBrand BrandDaRecord(const QSqlRecord& record)
{
    return leggi(CampiRiga(record));
}

RecordBrand BrandDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi(CampiRiga(elenco, riga));
}

std::optional<QSqlRecord> LeggiBrand(platform::Database& db, const QString& brand)
{
    // The column keeps NOCASE in the schema, which other programs can read; the folding is a collation
    // of this program's connections. A brand table is small: the look-up reads it through.
    static const QString sql = QStringLiteral("SELECT * FROM \"") + NomeTabellaBrand
                               + QStringLiteral("\" WHERE \"Brand\" = ? COLLATE ") + platform::Database::FoldCase
                               + QStringLiteral(" ORDER BY \"Brand\" = ? DESC LIMIT 1");
    return db.first(sql, {ValoreTesto(brand), ValoreTesto(brand)});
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
    return CampoTesto(r->value(QStringLiteral("Brand")));
}

} // namespace

platform::Snapshot ElencoBrand(platform::Database& db)
{
    return ElencoRighe(db, Tabella::Brand);
}

bool SalvaBrand(platform::Database& db, const RecordBrand& brand)
{
    platform::Transaction t(db);
    RecordBrand b = brand;
    if (const std::optional<QString> codice = codiceMemorizzato(db, brand.Brand))
        b.Brand = *codice;
    const bool nuova = SalvaRiga(db, Tabella::Brand, valori(b));
    t.commit();
    return nuova;
}

bool EliminaBrand(platform::Database& db, const QString& brand)
{
    platform::Transaction t(db);
    const std::optional<QString> codice = codiceMemorizzato(db, brand);
    const bool eliminato = codice && EliminaRiga(db, Tabella::Brand, *codice) > 0;
    t.commit();
    return eliminato;
}

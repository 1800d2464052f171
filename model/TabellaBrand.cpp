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

std::optional<RecordBrand> TrovaBrand(platform::Database& db, const QString& brand)
{
    const auto r = LeggiRiga(db, Tabella::Brand, brand);
    if (!r)
        return std::nullopt;
    return BrandDaRecord(*r);
}

platform::Snapshot ElencoBrand(platform::Database& db)
{
    return ElencoRighe(db, Tabella::Brand);
}

bool SalvaBrand(platform::Database& db, const RecordBrand& brand)
{
    return SalvaRiga(db, Tabella::Brand, valori(brand));
}

bool EliminaBrand(platform::Database& db, const QString& brand)
{
    return EliminaRiga(db, Tabella::Brand, brand) > 0;
}

#include "TabellaAttivita.h"

#include "model/Testo.h"

#include "model/Tabelle.h"

#include <QSqlRecord>

namespace {

QVariantList valori(const RigaAttivita& r)
{
    QVariantList v{
        ValoreTesto(r.SSCC),
        ValoreTesto(r.Codice),
        ValoreTesto(r.Descrizione1),
        ValoreTesto(r.Descrizione2),
        ValoreTesto(r.CodiceITF1),
        ValoreTesto(r.CodiceITF2),
        ValoreTesto(r.Brand),
        ValoreTesto(r.DescBrand),
        r.TipoLotto,
        r.ValoreTMC,
        ValoreTesto(r.TipoTMC),
        ValoreTesto(r.FineMese),
        r.StampaScadenza,
        r.StampaProduzione,
        r.Quantita,
        r.Pezzi,
        r.PezziTotale,
        r.Strati,
        r.PesoNetto,
        r.PesoLordo,
        r.Volume,
        ValoreTesto(r.Formato),
        ValoreTesto(r.CodiceArticolo),
        ValoreTesto(r.DataScadenza),
        ValoreTesto(r.DataProduzione),
        ValoreTesto(r.ScadenzaStampata),
        ValoreTesto(r.ProduzioneStampata),
        ValoreTesto(r.Lotto),
        ValoreTesto(r.DataStampa),
        ValoreTesto(r.Stato),
        ValoreTesto(r.RiferimentoEvasione),
        ValoreTesto(r.DataEvasione),
        r.Variante,
    };
    for (const QString& a : r.Agg)
        v.append(ValoreTesto(a));
    for (const QString& d : r.Disp)
        v.append(ValoreTesto(d));
    return v;
}

RigaAttivita leggi(const CampiRiga& campo)
{
    RigaAttivita r;
    r.SSCC = CampoTesto(campo("SSCC"));
    r.Codice = CampoTesto(campo("Codice"));
    r.Descrizione1 = CampoTesto(campo("Descrizione1"));
    r.Descrizione2 = CampoTesto(campo("Descrizione2"));
    r.CodiceITF1 = CampoTesto(campo("CodiceITF1"));
    r.CodiceITF2 = CampoTesto(campo("CodiceITF2"));
    r.Brand = CampoTesto(campo("Brand"));
    r.DescBrand = CampoTesto(campo("DescBrand"));
    r.TipoLotto = CampoNumero(campo("TipoLotto"));
    r.ValoreTMC = CampoNumero(campo("ValoreTMC"));
    r.TipoTMC = CampoTesto(campo("TipoTMC"));
    r.FineMese = CampoTesto(campo("FineMese"));
    r.StampaScadenza = CampoNumero(campo("StampaScadenza"));
    r.StampaProduzione = CampoNumero(campo("StampaProduzione"));
    r.Quantita = CampoNumero(campo("Quantita"));
    r.Pezzi = CampoNumero(campo("Pezzi"));
    r.PezziTotale = CampoNumero(campo("PezziTotale"));
    r.Strati = CampoNumero(campo("Strati"));
    r.PesoNetto = CampoNumero(campo("PesoNetto"));
    r.PesoLordo = CampoNumero(campo("PesoLordo"));
    r.Volume = CampoNumero(campo("Volume"));
    r.Formato = CampoTesto(campo("Formato"));
    r.CodiceArticolo = CampoTesto(campo("CodiceArticolo"));
    r.DataScadenza = CampoTesto(campo("DataScadenza"));
    r.DataProduzione = CampoTesto(campo("DataProduzione"));
    r.ScadenzaStampata = CampoTesto(campo("ScadenzaStampata"));
    r.ProduzioneStampata = CampoTesto(campo("ProduzioneStampata"));
    r.Lotto = CampoTesto(campo("Lotto"));
    r.DataStampa = CampoTesto(campo("DataStampa"));
    r.Stato = CampoTesto(campo("Stato"));
    r.RiferimentoEvasione = CampoTesto(campo("RiferimentoEvasione"));
    r.DataEvasione = CampoTesto(campo("DataEvasione"));
    r.Variante = CampoNumero(campo("Variante"));
    for (int i = 0; i < 3; ++i)
        r.Agg[i] = CampoTesto(campo(QStringLiteral("Agg%1").arg(i + 1)));
    for (int i = 0; i < 5; ++i)
        r.Disp[i] = CampoTesto(campo(QStringLiteral("Disp%1").arg(i + 1)));
    return r;
}

} // namespace

RigaAttivita RigaAttivitaDaRecord(const QSqlRecord& record)
{
    return leggi(CampiRiga(record));
}

RigaAttivita RigaAttivitaDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi(CampiRiga(elenco, riga));
}

void InserisciRigaAttivita(platform::Database& db, const RigaAttivita& riga)
{
    InserisciRiga(db, Tabella::Attivita, valori(riga));
}

bool EsisteSSCC(platform::Database& db, const QString& sscc)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM Attivita WHERE ") + SqlSSCCSenzaSpazi
                         + QStringLiteral(" = ?"),
                     {ValoreTesto(TrimSpazi(sscc))})
               .toInt()
           > 0;
}

QStringList SSCCArchiviati(platform::Database& db, const QString& da, const QString& a, int limite)
{
    QStringList elenco;
    const QList<QSqlRecord> righe = db.records(
        QStringLiteral("SELECT %1 FROM Attivita WHERE %1 >= ? AND %1 <= ? ORDER BY %1 LIMIT ?").arg(SqlSSCCSenzaSpazi),
        {ValoreTesto(da), ValoreTesto(a), limite});
    elenco.reserve(righe.size());
    for (const QSqlRecord& r : righe)
        elenco.append(CampoTesto(r.value(0)));
    return elenco;
}

std::optional<RigaAttivita> TrovaRigaAttivita(platform::Database& db, const QString& sscc)
{
    const auto r = LeggiRiga(db, Tabella::Attivita, sscc);
    if (!r)
        return std::nullopt;
    return RigaAttivitaDaRecord(*r);
}

bool AggiornaRigaAttivita(platform::Database& db, const RigaAttivita& riga)
{
    return AggiornaRiga(db, Tabella::Attivita, valori(riga));
}

int EliminaRigaAttivita(platform::Database& db, const QString& sscc)
{
    return EliminaRiga(db, Tabella::Attivita, sscc);
}

platform::Snapshot ElencoAttivitaRecenti(platform::Database& db, int limite)
{
    // Ordered by the indexed sortable form of the print time: the newest rows come straight off the index.
    const QString data = SqlDataOrdinabile(QStringLiteral("DataStampa"));
    return db.snapshot(QStringLiteral("SELECT * FROM Attivita ORDER BY ") + data
                           + QStringLiteral(" DESC, SSCC DESC LIMIT ?"),
                       {limite});
}

namespace {

// The row a reprint finds: the first of the SSCC in the table's order.
const QString RigaDelPallet = QStringLiteral("(SELECT rowid FROM Attivita WHERE %1 = ? ORDER BY rowid LIMIT 1)");

} // namespace

std::optional<QSqlRecord> LeggiPalletAttivita(platform::Database& db, const QString& sscc)
{
    return db.first(QStringLiteral("SELECT * FROM Attivita WHERE rowid = ") + RigaDelPallet.arg(SqlSSCCSenzaSpazi),
                    {ValoreTesto(TrimSpazi(sscc))});
}

bool AggiornaRistampaAttivita(platform::Database& db, const RigaAttivita& r)
{
    QVariantList v{r.Quantita,  r.Pezzi,     r.PezziTotale, r.Strati,
                   r.PesoNetto, r.PesoLordo, r.Volume,      ValoreTesto(r.Lotto)};
    for (const QString& a : r.Agg)
        v.append(ValoreTesto(a));
    for (const QString& d : r.Disp)
        v.append(ValoreTesto(d));
    v.append(ValoreTesto(TrimSpazi(r.SSCC)));
    return db.exec(QStringLiteral("UPDATE Attivita SET Quantita = ?, Pezzi = ?, PezziTotale = ?, Strati = ?, "
                                  "PesoNetto = ?, PesoLordo = ?, Volume = ?, Lotto = ?, Agg1 = ?, Agg2 = ?, "
                                  "Agg3 = ?, Disp1 = ?, Disp2 = ?, Disp3 = ?, Disp4 = ?, Disp5 = ? WHERE rowid = ")
                       + RigaDelPallet.arg(SqlSSCCSenzaSpazi),
                   v)
           > 0;
}

int EliminaPalletAttivita(platform::Database& db, const QString& sscc)
{
    return db.exec(QStringLiteral("DELETE FROM Attivita WHERE ") + SqlSSCCSenzaSpazi + QStringLiteral(" = ?"),
                   {ValoreTesto(TrimSpazi(sscc))});
}

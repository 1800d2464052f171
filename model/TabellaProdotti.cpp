#include "TabellaProdotti.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

namespace {

// The fields in table order, as bound by the add and the rewrite.
QVariantList valori(const Prodotto& p)
{
    return {
        ValoreTesto(p.Codice),
        ValoreTestoONull(p.Descrizione1),
        ValoreTestoONull(p.Descrizione2),
        ValoreTestoONull(p.Brand),
        ValoreTesto(p.CodiceITF1),
        ValoreTesto(p.CodiceITF2),
        ValoreTestoONull(p.CodiceArticolo),
        p.TipoLotto,
        ValoreNumeroONull(p.ValoreTMC),
        ValoreNumeroONull(p.TipoTMC),
        ValoreTesto(p.FineMese),
        p.StampaScadenza,
        p.StampaProduzione,
        ValoreNumeroONull(p.Quantita),
        ValoreNumeroONull(p.Pezzi),
        ValoreNumeroONull(p.Strati),
        ValoreNumeroONull(p.Variante),
        ValoreNumeroONull(p.PesoNetto),
        ValoreNumeroONull(p.PesoLordo),
        ValoreNumeroONull(p.Volume),
        ValoreTestoONull(p.Formato),
        ValoreSiNo(p.Agg[0]),
        ValoreSiNo(p.Agg[1]),
        ValoreSiNo(p.Agg[2]),
        ValoreTesto(p.Disp[0]),
        ValoreTesto(p.Disp[1]),
        ValoreTesto(p.Disp[2]),
        ValoreTesto(p.Disp[3]),
        ValoreTesto(p.Disp[4]),
        ValoreTesto(p.Update),
    };
}

Prodotto leggi(const CampiRiga& campo)
{
    Prodotto p;
    p.Codice = CampoTesto(campo("Codice"));
    p.Descrizione1 = CampoTestoONull(campo("Descrizione1"));
    p.Descrizione2 = CampoTestoONull(campo("Descrizione2"));
    p.Brand = CampoTestoONull(campo("Brand"));
    p.CodiceITF1 = CampoTesto(campo("CodiceITF1"));
    p.CodiceITF2 = CampoTesto(campo("CodiceITF2"));
    p.CodiceArticolo = CampoTestoONull(campo("CodiceArticolo"));
    p.TipoLotto = CampoNumero(campo("TipoLotto"));
    p.ValoreTMC = CampoNumeroONull(campo("ValoreTMC"));
    if (const std::optional<double> tipo = CampoNumeroONull(campo("TipoTMC")))
        p.TipoTMC = int(ArrotondaPari(*tipo));
    p.FineMese = CampoTesto(campo("FineMese"));
    p.StampaScadenza = CampoNumero(campo("StampaScadenza"));
    p.StampaProduzione = CampoNumero(campo("StampaProduzione"));
    p.Quantita = CampoNumeroONull(campo("Quantita"));
    p.Pezzi = CampoNumeroONull(campo("Pezzi"));
    p.Strati = CampoNumeroONull(campo("Strati"));
    p.Variante = CampoNumeroONull(campo("Variante"));
    p.PesoNetto = CampoNumeroONull(campo("PesoNetto"));
    p.PesoLordo = CampoNumeroONull(campo("PesoLordo"));
    p.Volume = CampoNumeroONull(campo("Volume"));
    p.Formato = CampoTestoONull(campo("Formato"));
    for (int i = 0; i < 3; ++i)
        p.Agg[i] = CampoSiNo(campo(QStringLiteral("Agg%1").arg(i + 1)));
    for (int i = 0; i < 5; ++i)
        p.Disp[i] = CampoTesto(campo(QStringLiteral("Disp%1").arg(i + 1)));
    p.Update = CampoTesto(campo("Update"));
    return p;
}

} // namespace

Prodotto ProdottoDaRecord(const QSqlRecord& record)
{
    return leggi(CampiRiga(record));
}

Prodotto ProdottoDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi(CampiRiga(elenco, riga));
}

std::optional<Prodotto> TrovaProdotto(platform::Database& db, const QString& codice)
{
    const auto r = LeggiRiga(db, Tabella::Prodotti, codice);
    if (!r)
        return std::nullopt;
    return ProdottoDaRecord(*r);
}

platform::ListQuery InterrogazioneProdotti()
{
    return {NomeTabellaProdotti, {}, {}, QStringLiteral("Codice")};
}

platform::ListQuery InterrogazioneProdottiPerGtin(int campo, const QString& gtin)
{
    // Text equality with the bound code: the index of the field answers it at once.
    return {NomeTabellaProdotti,
            campo == 2 ? QStringLiteral("CodiceITF2 = ?") : QStringLiteral("CodiceITF1 = ?"),
            {ValoreTesto(gtin)},
            QStringLiteral("Codice")};
}

platform::Snapshot ElencoProdotti(platform::Database& db)
{
    return db.snapshot(InterrogazioneProdotti());
}

platform::Snapshot ElencoProdottiPerGtin(platform::Database& db, int campo, const QString& gtin)
{
    return db.snapshot(InterrogazioneProdottiPerGtin(campo, gtin));
}

bool SalvaProdotto(platform::Database& db, const Prodotto& prodotto)
{
    return SalvaRiga(db, Tabella::Prodotti, valori(prodotto));
}

bool EliminaProdotto(platform::Database& db, const QString& codice)
{
    return EliminaRiga(db, Tabella::Prodotti, codice) > 0;
}

bool ImpostaUltimoUtilizzo(platform::Database& db, const QString& codice, const QString& data)
{
    return db.exec(QStringLiteral("UPDATE Prodotti SET \"Update\" = ? WHERE Codice = ?"),
                   {ValoreTesto(data), ValoreTesto(codice)})
           > 0;
}

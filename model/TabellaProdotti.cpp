#include "TabellaProdotti.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

namespace {

// The fields in table order, as bound by the add and the rewrite.
QVariantList valori(const Prodotto& p)
{
    return {
        ValoreTesto(p.Codice),       ValoreTesto(p.Descrizione1), ValoreTesto(p.Descrizione2),
        ValoreTesto(p.Brand),        ValoreTesto(p.CodiceITF1),   ValoreTesto(p.CodiceITF2),
        ValoreTesto(p.CodiceArticolo), p.TipoLotto,               p.ValoreTMC,
        p.TipoTMC,                   ValoreTesto(p.FineMese),     p.StampaScadenza,
        p.StampaProduzione,          p.Quantita,                  p.Pezzi,
        p.Strati,                    p.Variante,                  p.PesoNetto,
        p.PesoLordo,                 p.Volume,                    ValoreTesto(p.Formato),
        ValoreSiNo(p.Agg[0]),        ValoreSiNo(p.Agg[1]),        ValoreSiNo(p.Agg[2]),
        ValoreTesto(p.Disp[0]),      ValoreTesto(p.Disp[1]),      ValoreTesto(p.Disp[2]),
        ValoreTesto(p.Disp[3]),      ValoreTesto(p.Disp[4]),      ValoreTesto(p.Update),
    };
}

template <typename Campo>
Prodotto leggi(Campo campo)
{
    Prodotto p;
    p.Codice = CampoTesto(campo("Codice"));
    p.Descrizione1 = CampoTesto(campo("Descrizione1"));
    p.Descrizione2 = CampoTesto(campo("Descrizione2"));
    p.Brand = CampoTesto(campo("Brand"));
    p.CodiceITF1 = CampoTesto(campo("CodiceITF1"));
    p.CodiceITF2 = CampoTesto(campo("CodiceITF2"));
    p.CodiceArticolo = CampoTesto(campo("CodiceArticolo"));
    p.TipoLotto = CampoNumero(campo("TipoLotto"));
    p.ValoreTMC = CampoNumero(campo("ValoreTMC"));
    p.TipoTMC = int(ArrotondaPari(CampoNumero(campo("TipoTMC"))));
    p.FineMese = CampoTesto(campo("FineMese"));
    p.StampaScadenza = CampoNumero(campo("StampaScadenza"));
    p.StampaProduzione = CampoNumero(campo("StampaProduzione"));
    p.Quantita = CampoNumero(campo("Quantita"));
    p.Pezzi = CampoNumero(campo("Pezzi"));
    p.Strati = CampoNumero(campo("Strati"));
    p.Variante = CampoNumero(campo("Variante"));
    p.PesoNetto = CampoNumero(campo("PesoNetto"));
    p.PesoLordo = CampoNumero(campo("PesoLordo"));
    p.Volume = CampoNumero(campo("Volume"));
    p.Formato = CampoTesto(campo("Formato"));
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
    return leggi([&](const QString& nome) { return record.value(nome); });
}

Prodotto ProdottoDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi([&](const QString& nome) { return elenco.value(riga, nome); });
}

std::optional<Prodotto> TrovaProdotto(platform::Database& db, const QString& codice)
{
    const auto r = db.first(QStringLiteral("SELECT * FROM Prodotti WHERE Codice = ?"), {ValoreTesto(codice)});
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
    return {NomeTabellaProdotti, campo == 2 ? QStringLiteral("CodiceITF2 = ?") : QStringLiteral("CodiceITF1 = ?"),
            {ValoreTesto(gtin)}, QStringLiteral("Codice")};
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
    const QStringList& colonne = ColonneProdotti();
    QVariantList v = valori(prodotto);
    platform::Transaction t(db);
    QVariantList aggiornamento = v.mid(1);
    aggiornamento.append(v.first());
    if (db.exec(SqlAggiorna(NomeTabellaProdotti, colonne.mid(1), colonne.first()), aggiornamento) > 0) {
        t.commit();
        return false;
    }
    db.exec(SqlInserisci(NomeTabellaProdotti, colonne), v);
    t.commit();
    return true;
}

bool EliminaProdotto(platform::Database& db, const QString& codice)
{
    return db.exec(QStringLiteral("DELETE FROM Prodotti WHERE Codice = ?"), {ValoreTesto(codice)}) > 0;
}

bool ImpostaUltimoUtilizzo(platform::Database& db, const QString& codice, const QString& data)
{
    return db.exec(QStringLiteral("UPDATE Prodotti SET \"Update\" = ? WHERE Codice = ?"),
                   {ValoreTesto(data), ValoreTesto(codice)})
        > 0;
}

/*
 * Describes the product columns as a field list, which the shared helpers use to read, save and
 * delete by Codice. Two direct queries add a GTIN search and the stamp of last use. Most
 * descriptive columns read a Null as an empty optional, so "" and Null stay distinct.
 */
#include "TabellaProdotti.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

const QList<CampoTabella<Prodotto>>& CampiTabellaProdotti()
{
    // The key and the relation to Brand compare without regard to case. Numbers the forms write as
    // whole numbers are INTEGER, the other numbers REAL; the extra-field flags are Yes/No fields.
    using P = Prodotto;
    static const QList<CampoTabella<P>> c{
        CampoDiTesto("Codice", "TEXT COLLATE NOCASE NOT NULL PRIMARY KEY", &P::Codice),
        CampoDiTestoONull("Descrizione1", "TEXT", &P::Descrizione1),
        CampoDiTestoONull("Descrizione2", "TEXT", &P::Descrizione2),
        CampoDiTestoONull("Brand", "TEXT COLLATE NOCASE REFERENCES Brand (Brand)", &P::Brand),
        CampoDiTesto("CodiceITF1", "TEXT", &P::CodiceITF1),
        CampoDiTesto("CodiceITF2", "TEXT", &P::CodiceITF2),
        CampoDiTestoONull("CodiceArticolo", "TEXT", &P::CodiceArticolo),
        CampoDiNumero("TipoLotto", "REAL", &P::TipoLotto),
        CampoDiNumeroONull("ValoreTMC", "REAL", &P::ValoreTMC),
        CampoDi("TipoTMC", "INTEGER", &P::TipoTMC, ValoreNumeroONull<int>,
                [](const QVariant& v) -> std::optional<int> {
                    // A Null stays nullopt; any number, 3.0 for example, is rounded by
                    // ArrotondaPari and cast, giving 3.
                    if (const std::optional<double> tipo = CampoNumeroONull(v))
                        return int(ArrotondaPari(*tipo));
                    return std::nullopt;
                }),
        CampoDiTesto("FineMese", "TEXT", &P::FineMese),
        CampoDiNumero("StampaScadenza", "REAL", &P::StampaScadenza),
        CampoDiNumero("StampaProduzione", "REAL", &P::StampaProduzione),
        CampoDiNumeroONull("Quantita", "INTEGER", &P::Quantita),
        CampoDiNumeroONull("Pezzi", "INTEGER", &P::Pezzi),
        CampoDiNumeroONull("Strati", "INTEGER", &P::Strati),
        CampoDiNumeroONull("Variante", "REAL", &P::Variante),
        CampoDiNumeroONull("PesoNetto", "INTEGER", &P::PesoNetto),
        CampoDiNumeroONull("PesoLordo", "INTEGER", &P::PesoLordo),
        CampoDiNumeroONull("Volume", "INTEGER", &P::Volume),
        CampoDiTestoONull("Formato", "TEXT", &P::Formato),
        CampoDiSiNo("Agg1", "INTEGER", &P::Agg, 0),
        CampoDiSiNo("Agg2", "INTEGER", &P::Agg, 1),
        CampoDiSiNo("Agg3", "INTEGER", &P::Agg, 2),
        CampoDiTesto("Disp1", "TEXT", &P::Disp, 0),
        CampoDiTesto("Disp2", "TEXT", &P::Disp, 1),
        CampoDiTesto("Disp3", "TEXT", &P::Disp, 2),
        CampoDiTesto("Disp4", "TEXT", &P::Disp, 3),
        CampoDiTesto("Disp5", "TEXT", &P::Disp, 4),
        CampoDiTesto("Update", "TEXT", &P::Update),
    };
    return c;
}

Prodotto ProdottoDaRecord(const QSqlRecord& record)
{
    return LeggiCampi(CampiTabellaProdotti(), CampiRiga(record));
}

std::optional<Prodotto> TrovaProdotto(platform::Database& db, const QString& codice)
{
    const auto r = LeggiRiga(db, Tabella::Prodotti, codice);
    if (!r)
        return std::nullopt;
    return ProdottoDaRecord(*r);
}

platform::ListQuery InterrogazioneProdottiPerGtin(int campo, const QString& gtin)
{
    // Text equality with the bound code: the index of the field answers it at once.
    return {NomeTabellaProdotti,
            campo == 2 ? QStringLiteral("CodiceITF2 = ?") : QStringLiteral("CodiceITF1 = ?"),
            {ValoreTesto(gtin)},
            QStringLiteral("Codice")};
}

platform::Snapshot ElencoProdottiPerGtin(platform::Database& db, int campo, const QString& gtin)
{
    // Runs the query that InterrogazioneProdottiPerGtin builds.
    return db.snapshot(InterrogazioneProdottiPerGtin(campo, gtin));
}

bool SalvaProdotto(platform::Database& db, const Prodotto& prodotto)
{
    // True when the row was added; otherwise the existing row with that Codice was rewritten.
    return SalvaRiga(db, Tabella::Prodotti, ValoriCampi(CampiTabellaProdotti(), prodotto));
}

bool EliminaProdotto(platform::Database& db, const QString& codice)
{
    // The count of deleted rows turned into found / not found.
    return EliminaRiga(db, Tabella::Prodotti, codice) > 0;
}

bool ImpostaUltimoUtilizzo(platform::Database& db, const QString& codice, const QString& data)
{
    // Update is double-quoted because it is an SQL keyword; the date text is stored as given, and
    // false means no product had that code.
    return db.exec(QStringLiteral("UPDATE Prodotti SET \"Update\" = ? WHERE Codice = ?"),
                   {ValoreTesto(data), ValoreTesto(codice)})
           > 0;
}

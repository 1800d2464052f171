#include "TabellaProdotti.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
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

platform::Snapshot ElencoProdotti(platform::Database& db)
{
    return ElencoRighe(db, Tabella::Prodotti);
}

platform::Snapshot ElencoProdottiPerGtin(platform::Database& db, int campo, const QString& gtin)
{
    // Text equality with the bound code: the index of the field answers it at once.
    const QString sql = campo == 2 ? QStringLiteral("SELECT * FROM Prodotti WHERE CodiceITF2 = ? ORDER BY Codice")
                                   : QStringLiteral("SELECT * FROM Prodotti WHERE CodiceITF1 = ? ORDER BY Codice");
    return db.snapshot(sql, {ValoreTesto(gtin)});
}

namespace {

QList<qint64> chiavi(platform::Database& db, const QString& sql, const QVariantList& valori)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw platform::DatabaseError(platform::DatabaseError::Kind::Other,
                                      QStringLiteral("Lettura dell'elenco prodotti non riuscita"), q.lastError().text());
    for (const QVariant& v : valori)
        q.addBindValue(v);
    if (!q.exec())
        throw platform::DatabaseError(platform::DatabaseError::Kind::Other,
                                      QStringLiteral("Lettura dell'elenco prodotti non riuscita"), q.lastError().text());
    QList<qint64> out;
    while (q.next())
        out.append(q.value(0).toLongLong());
    return out;
}

} // namespace

QList<qint64> ChiaviProdotti(platform::Database& db)
{
    return chiavi(db, QStringLiteral("SELECT rowid FROM Prodotti ORDER BY Codice"), {});
}

QList<qint64> ChiaviProdottiPerGtin(platform::Database& db, int campo, const QString& gtin)
{
    const QString sql = campo == 2 ? QStringLiteral("SELECT rowid FROM Prodotti WHERE CodiceITF2 = ? ORDER BY Codice")
                                   : QStringLiteral("SELECT rowid FROM Prodotti WHERE CodiceITF1 = ? ORDER BY Codice");
    return chiavi(db, sql, {ValoreTesto(gtin)});
}

platform::Snapshot ProdottiPerChiavi(platform::Database& db, const QList<qint64>& chiavi)
{
    platform::Snapshot out;
    out.columns = ColonneProdotti();
    if (chiavi.isEmpty())
        return out;
    // One "?" per id: the statement's text depends only on how many ids there are.
    QString segnaposti = QStringLiteral("?");
    for (qsizetype i = 1; i < chiavi.size(); ++i)
        segnaposti += QStringLiteral(",?");
    QVariantList valori;
    valori.reserve(chiavi.size());
    for (qint64 k : chiavi)
        valori.append(k);
    const platform::Snapshot letti =
        db.snapshot(QStringLiteral("SELECT rowid, * FROM Prodotti WHERE rowid IN (") + segnaposti + QStringLiteral(")"), valori);

    QHash<qint64, qsizetype> posizione;
    for (qsizetype r = 0; r < letti.rowCount(); ++r)
        posizione.insert(letti.value(r, 0).toLongLong(), r);
    out.rows.reserve(chiavi.size());
    for (qint64 k : chiavi) {
        const auto it = posizione.constFind(k);
        if (it == posizione.constEnd())
            continue;
        out.rows.append(letti.rows.at(*it).mid(1));
    }
    return out;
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

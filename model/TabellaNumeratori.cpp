#include "TabellaNumeratori.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

namespace {

QVariantList valori(const Numeratore& n)
{
    return {ValoreTesto(n.Nome),    ValoreTesto(n.Descrizione), ValoreTesto(n.Fisso), ValoreTesto(n.Nazione),
            ValoreTesto(n.Azienda), ValoreTesto(n.Differ),      n.Numero};
}

template <typename Campo>
Numeratore leggi(Campo campo)
{
    Numeratore n;
    n.Nome = CampoTesto(campo("Nome"));
    n.Descrizione = CampoTesto(campo("Descrizione"));
    n.Fisso = CampoTesto(campo("Fisso"));
    n.Nazione = CampoTesto(campo("Nazione"));
    n.Azienda = CampoTesto(campo("Azienda"));
    n.Differ = CampoTesto(campo("Differ"));
    n.Numero = ArrotondaPari(CampoNumero(campo("Numero")));
    return n;
}

} // namespace

Numeratore NumeratoreDaRecord(const QSqlRecord& record)
{
    return leggi([&](const QString& nome) { return record.value(nome); });
}

Numeratore NumeratoreDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi([&](const QString& nome) { return elenco.value(riga, nome); });
}

std::optional<Numeratore> TrovaNumeratore(platform::Database& db, const QString& nome)
{
    const auto r = db.first(QStringLiteral("SELECT * FROM Numeratori WHERE Nome = ?"), {ValoreTesto(nome)});
    if (!r)
        return std::nullopt;
    return NumeratoreDaRecord(*r);
}

platform::Snapshot ElencoNumeratori(platform::Database& db)
{
    return db.snapshot(QStringLiteral("SELECT * FROM Numeratori ORDER BY Nome"));
}

bool SalvaNumeratore(platform::Database& db, const Numeratore& numeratore)
{
    const QStringList& colonne = ColonneNumeratori();
    const QVariantList v = valori(numeratore);
    platform::Transaction t(db);
    QVariantList aggiornamento = v.mid(1);
    aggiornamento.append(v.first());
    if (db.exec(SqlAggiorna(NomeTabellaNumeratori, colonne.mid(1), colonne.first()), aggiornamento) > 0) {
        t.commit();
        return false;
    }
    db.exec(SqlInserisci(NomeTabellaNumeratori, colonne), v);
    t.commit();
    return true;
}

bool EliminaNumeratore(platform::Database& db, const QString& nome)
{
    return db.exec(QStringLiteral("DELETE FROM Numeratori WHERE Nome = ?"), {ValoreTesto(nome)}) > 0;
}

bool ImpostaNumero(platform::Database& db, const QString& nome, qint64 numero)
{
    return db.exec(QStringLiteral("UPDATE Numeratori SET Numero = ? WHERE Nome = ?"), {numero, ValoreTesto(nome)}) > 0;
}

#include "TabellaNumeratori.h"

#include "model/Tabelle.h"
#include "model/Testo.h"

#include <QSqlRecord>

namespace {

QVariantList valori(const Numeratore& n)
{
    return {ValoreTesto(n.Nome),
            ValoreTesto(n.Descrizione),
            ValoreTesto(n.Fisso),
            ValoreTesto(n.Nazione),
            ValoreTesto(n.Azienda),
            ValoreTesto(n.Differ),
            n.Numero};
}

Numeratore leggi(const CampiRiga& campo)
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
    return leggi(CampiRiga(record));
}

Numeratore NumeratoreDaRiga(const platform::Snapshot& elenco, qsizetype riga)
{
    return leggi(CampiRiga(elenco, riga));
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
    return SalvaRiga(db, Tabella::Numeratori, valori(numeratore));
}

bool EliminaNumeratore(platform::Database& db, const QString& nome)
{
    return EliminaRiga(db, Tabella::Numeratori, nome) > 0;
}

bool ImpostaNumero(platform::Database& db, const QString& nome, qint64 numero)
{
    return db.exec(QStringLiteral("UPDATE Numeratori SET Numero = ? WHERE Nome = ?"), {numero, ValoreTesto(nome)}) > 0;
}

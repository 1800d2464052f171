#include "ModelloGriglia.h"

#include "platform/db/ValoriSimili.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

ModelloGriglia::ModelloGriglia(DefinizioneGriglia definizione, platform::PagedList::Opener apertura, QObject* parent)
    : QAbstractTableModel(parent)
    , apertura_(apertura)
    , colonne_(std::move(definizione))
    , elenco_(std::move(apertura))
{
}

ModelloGriglia::~ModelloGriglia() = default;

void ModelloGriglia::apri(const platform::ListQuery& interrogazione)
{
    riapri([&] { elenco_.open(interrogazione); });
}

void ModelloGriglia::apri(const platform::ListQuery& interrogazione, QList<qint64> ids)
{
    riapri([&] { elenco_.open(interrogazione, std::move(ids)); });
}

void ModelloGriglia::riapri(const std::function<void()>& apertura)
{
    beginResetModel();
    try {
        apertura();
    } catch (const platform::DatabaseError&) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModelloGriglia::riesegui()
{
    apri(platform::ListQuery(elenco_.query()));
}

void ModelloGriglia::chiudi()
{
    beginResetModel();
    elenco_.close();
    endResetModel();
}

void ModelloGriglia::apriTutte()
{
    const DefinizioneGriglia& d = colonne_.definizione();
    apri({d.Tabella, {}, {}, colonne_.ordineBase(), d.Limite, colonne_.chiaveItaliana(-1)});
}

namespace {

// The rows of the list's order that are looked at first for a LIKE filter.
constexpr int RighePrimaProva = 5000;

// The most values of a column a LIKE filter looks up one by one (each bound: with the filter's own values,
// and find next's rows of the list, within the engine's limit of 32,766 values a statement); when more
// match, the engine reads the column's index instead.
constexpr int ValoriSimiliMassimi = 30000;

// What the ways of listing a LIKE filter's matches cost, in entries of the column's index matched by the
// engine as it reads them in their order: a row of the list's order looked at (its row read from the
// table); a step of the walk of the column's values (ValoriSimili), read one by one by the caller, and a
// distinct value it matches against the pattern. A walk through values all distinct costs a third more
// than the engine's own read; one through values held by a dozen rows each, two thirds of it.
constexpr double CostoRigaDellElenco = 4;
constexpr double CostoPassoDeiValori = 0.6;
constexpr double CostoValoreDeiValori = 0.75;
// The rows of the list's order read beyond the first, for as many matches as the first held, are these
// times those the first rows' share of matches asks for: a margin for matches less evenly spread.
constexpr double MargineRighe = 1.5;

// Whether `tabella` has an index that is not unique and begins with `campo` compared without regard to
// case: the index a LIKE filter can step through value by value.
bool indicePerValori(platform::Database& db, const QString& tabella, const QString& campo)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM pragma_index_list(?) AS l, pragma_index_xinfo(l.name) AS x "
                                    "WHERE l.\"unique\" = 0 AND l.partial = 0 AND x.seqno = 0 "
                                    "AND x.name = ? COLLATE NOCASE AND x.coll = 'NOCASE'"),
                     {tabella, campo})
               .toInt()
           > 0;
}

} // namespace

QList<qint64> ModelloGriglia::traLePrime(platform::Database& db, const platform::ListQuery& lista, int righe) const
{
    platform::ListQuery prova = lista;
    prova.where = QLatin1Char('(') + lista.where + QStringLiteral(") AND rowid IN (SELECT rowid FROM ") + lista.table
                  + QStringLiteral(" ORDER BY ") + lista.orderBy + QStringLiteral(" LIMIT ?)");
    prova.values.append(righe);
    return db.rowIds(prova);
}

void ModelloGriglia::filtra(int colonna, const QString& testo)
{
    const DefinizioneGriglia& d = colonne_.definizione();
    const ColonneGriglia::Criterio c = colonne_.criterio(colonna, testo);
    platform::ListQuery lista{
        d.Tabella, c.where, c.valori, colonne_.ordineBase(), d.Limite, colonne_.chiaveItaliana(-1)};
    // A list cut to its first rows, filtered with LIKE: the cheapest of three ways that list the same rows.
    //  - The list's own order, its rows matched one by one until the list is full, where matches are common
    //    among the newest rows: the first rows of the order tell, and how far the order must be read for a
    //    full list. The column's index is kept out of the plan, since for a text's beginning the engine
    //    would otherwise read the index's whole range and sort every match.
    //  - The column's distinct values matched against the pattern, each once however many rows hold it
    //    (platform/db/ValoriSimili.h), and the rows of the matching values taken from the column's index, where
    //    values repeat enough for that walk to cost well under a read of every entry.
    //  - Otherwise the engine, told that few rows match, reads the column's index (for a text's beginning,
    //    the ranges of it) matching every entry, and sorts the matches.
    if (c.simile && d.Limite > 0 && !lista.orderBy.isEmpty()) {
        const QString espressione = colonne_.espressione(colonna);
        const QString perOrdine = QStringLiteral("+(") + c.where + QLatin1Char(')');
        const QString perIndice = QStringLiteral("likelihood(") + c.where + QStringLiteral(", 0.001)");
        try {
            platform::Database db = apertura_();
            QList<qint64> prime = traLePrime(db, lista, RighePrimaProva);
            if (prime.size() >= lista.limit) {
                lista.where = perOrdine;
                apri(lista, std::move(prime));
                return;
            }
            // A text's beginning: the engine reads just its ranges of the index.
            if (!c.modello.startsWith(QLatin1Char('%'))) {
                lista.where = perIndice;
                apri(lista);
                return;
            }
            const std::optional<platform::EstremiTabella> estremi = platform::EstremiDellaTabella(db, d.Tabella);
            const double lettura = estremi ? estremi->righe() : 0.0;
            const bool indice = indicePerValori(db, d.Tabella, colonne_.campo(colonna));
            const platform::CostoDeiValori valori = indice && estremi ? platform::CostoValoriSimili(
                                                        db, d.Tabella, espressione, *estremi)
                                                                      : platform::CostoDeiValori{1, 1};
            const double percorso = (CostoPassoDeiValori * valori.passi + CostoValoreDeiValori * valori.valori)
                                    * lettura;
            if (!prime.isEmpty()) {
                const double servono = MargineRighe * lista.limit * RighePrimaProva / double(prime.size());
                if (CostoRigaDellElenco * servono < std::min(lettura, percorso)) {
                    prime = traLePrime(db, lista, int(servono));
                    if (prime.size() >= lista.limit) {
                        lista.where = perOrdine;
                        apri(lista, std::move(prime));
                        return;
                    }
                }
            }
            std::optional<platform::CondizionePiegata> simili;
            if (indice && percorso < lettura)
                simili = platform::ValoriSimili(db, d.Tabella, espressione, c.modello, ValoriSimiliMassimi);
            if (simili) {
                lista.where = QStringLiteral("likelihood(") + simili->sql + QStringLiteral(", 0.001) AND ") + c.where;
                lista.values = simili->valori + c.valori;
            } else {
                lista.where = perIndice;
            }
        } catch (const platform::DatabaseError&) {
            // The list's own reading, next, meets the same failure and reports it as any opening does.
        }
    } else if (c.simile && d.Limite == 0) {
        // A whole list filtered with LIKE: in the list's order the engine would walk the order's index and
        // read every row of the table to match it. Told that few rows match, it matches the column where
        // it is smallest (the column's index, or else the table, read in its order) and sorts the matches:
        // on a wide table, such as the products', that is faster even when nearly every row matches.
        lista.where = QStringLiteral("likelihood(") + c.where + QStringLiteral(", 0.001)");
    }
    apri(lista);
}

void ModelloGriglia::ordina(int colonna)
{
    const DefinizioneGriglia& d = colonne_.definizione();
    apri({d.Tabella, {}, {}, colonne_.ordine(colonna), d.Limite, colonne_.chiaveItaliana(colonna)});
}

std::optional<int> ModelloGriglia::trovaDopo(int colonna, const QString& testo, int riga) const
{
    const platform::ListQuery& lista = elenco_.query();
    if (!elenco_.isOpen() || lista.table.isEmpty())
        return std::nullopt;
    // The rows that match within the list's own condition; the list's order places them.
    const ColonneGriglia::Criterio c = colonne_.criterio(colonna, testo);
    platform::ListQuery cerca = lista;
    cerca.where = lista.where.isEmpty()
                      ? c.where
                      : QLatin1Char('(') + lista.where + QStringLiteral(") AND (") + c.where + QLatin1Char(')');
    cerca.values = lista.values + c.valori;
    const QList<qint64>& ids = elenco_.rowIds();
    if (lista.limit > 0) {
        // A list cut to its first rows: only those are looked at, not every match of the table.
        QStringList segni(ids.size(), QStringLiteral("?"));
        cerca.where = QLatin1Char('(') + cerca.where + QStringLiteral(") AND rowid IN (") + segni.join(QLatin1Char(','))
                      + QLatin1Char(')');
        for (qint64 id : ids)
            cerca.values.append(id);
        if (ids.isEmpty())
            return std::nullopt;
    }
    cerca.orderBy.clear();
    cerca.limit = 0;
    platform::Database db = apertura_();
    const QList<qint64> trovate = db.rowIds(cerca);
    const QSet<qint64> insieme(trovate.cbegin(), trovate.cend());
    for (qsizetype r = std::max(riga + 1, 0); r < ids.size(); ++r) {
        if (insieme.contains(ids.at(r)))
            return int(r);
    }
    return std::nullopt;
}

QVariant ModelloGriglia::valore(int riga, int colonna) const
{
    if (colonna < 0 || colonna >= colonne_.numero())
        return {};
    const int indice = colonne_.colonna(colonna).IndiceTabella;
    return elenco_.value(riga, indice >= 0 ? indice : colonna);
}

QString ModelloGriglia::codice(int riga) const
{
    return valore(riga, colonne_.definizione().ColonnaChiave).toString();
}

int ModelloGriglia::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(elenco_.size());
}

int ModelloGriglia::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colonne_.numero();
}

QVariant ModelloGriglia::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return colonne_.formatta(index.column(), valore(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return int(colonne_.colonna(index.column()).Allineamento | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModelloGriglia::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The record selector band shows no numbers.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (section < 0 || section >= colonne_.numero())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return colonne_.intestazione(section);
    case Qt::TextAlignmentRole:
        return int(colonne_.colonna(section).Allineamento | Qt::AlignVCenter);
    default:
        return {};
    }
}

#include "ModelloGriglia.h"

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
    beginResetModel();
    try {
        elenco_.open(interrogazione);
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
    apri({d.Tabella, {}, {}, colonne_.ordineBase(), d.Limite});
}

namespace {

// The rows of the list's order that are looked at first for a LIKE filter.
constexpr int RighePrimaProva = 5000;

} // namespace

bool ModelloGriglia::pienaTraLePrime(const platform::ListQuery& lista) const
{
    platform::ListQuery prova = lista;
    prova.where = QLatin1Char('(') + lista.where + QStringLiteral(") AND rowid IN (SELECT rowid FROM ") + lista.table
                  + QStringLiteral(" ORDER BY ") + lista.orderBy + QStringLiteral(" LIMIT ?)");
    prova.values.append(RighePrimaProva);
    platform::Database db = apertura_();
    return db.rowIds(prova).size() >= lista.limit;
}

void ModelloGriglia::filtra(int colonna, const QString& testo)
{
    const DefinizioneGriglia& d = colonne_.definizione();
    const ColonneGriglia::Criterio c = colonne_.criterio(colonna, testo);
    platform::ListQuery lista{d.Tabella, c.where, c.valori, colonne_.ordineBase(), d.Limite};
    // A text searched inside a column (LIKE) is no use to an index, and the engine reads the table in
    // the list's order until the list is full: at once when matches are common, but through every row
    // of the table when they are few. When the list's first rows do not fill it, the engine is told
    // that few rows match: it then reads the column's own index where the table has one (a narrow pass)
    // and orders what it finds. The rows listed are the same either way.
    bool pochi = false;
    if (c.simile && d.Limite > 0 && !lista.orderBy.isEmpty()) {
        try {
            pochi = !pienaTraLePrime(lista);
        } catch (const platform::DatabaseError&) {
            // The list's own reading, next, meets the same failure and reports it as any opening does.
        }
    }
    if (pochi)
        lista.where = QStringLiteral("likelihood(") + c.where + QStringLiteral(", 0.001)");
    apri(lista);
}

void ModelloGriglia::ordina(int colonna)
{
    const DefinizioneGriglia& d = colonne_.definizione();
    apri({d.Tabella, {}, {}, colonne_.ordine(colonna), d.Limite});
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

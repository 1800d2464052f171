#include "ModelloGriglia.h"

ModelloGriglia::ModelloGriglia(DefinizioneGriglia definizione, platform::PagedList::Opener apertura, QObject* parent)
    : QAbstractTableModel(parent)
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

QVariant ModelloGriglia::valore(int riga, int colonna) const
{
    if (colonna < 0 || colonna >= colonne_.numero())
        return {};
    return elenco_.value(riga, colonna);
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

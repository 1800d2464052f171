#include "ModelloProdotti.h"

#include "GrigliaProdottiMain.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"

namespace {

// Pages kept in memory: a grid shows a few; scrolling far drops the rest.
constexpr int PagineTenute = 64;

} // namespace

ModelloProdotti::ModelloProdotti(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ModelloProdotti::~ModelloProdotti() = default;

void ModelloProdotti::apriTutti()
{
    apri(Origine::Tutti, 0, {});
}

void ModelloProdotti::apriGtin(int campo, const QString& gtin)
{
    apri(Origine::Gtin, campo, gtin);
}

void ModelloProdotti::riesegui()
{
    apri(origine_, campo_, gtin_);
}

void ModelloProdotti::chiudi()
{
    beginResetModel();
    chiavi_.clear();
    pagine_.clear();
    db_.reset();
    endResetModel();
}

void ModelloProdotti::apri(Origine origine, int campo, const QString& gtin)
{
    beginResetModel();
    chiavi_.clear();
    pagine_.clear();
    db_.reset();
    origine_ = origine;
    campo_ = campo;
    gtin_ = gtin;
    try {
        if (origine != Origine::Nessuna) {
            db_.emplace(PercorsoDataBase(), SchemaDataBase());
            // The list's ids and every page read later come from this one read transaction.
            db_->exec(QStringLiteral("BEGIN"));
            chiavi_ = origine == Origine::Tutti ? ChiaviProdotti(*db_) : ChiaviProdottiPerGtin(*db_, campo, gtin);
        }
    } catch (const platform::DatabaseError&) {
        chiavi_.clear();
        db_.reset();
        endResetModel();
        throw;
    }
    endResetModel();
}

const QList<QVariantList>* ModelloProdotti::pagina(int numero) const
{
    const auto trovata = pagine_.constFind(numero);
    if (trovata != pagine_.constEnd())
        return &*trovata;
    if (!db_)
        return nullptr;
    const qsizetype inizio = qsizetype(numero) * RighePagina;
    if (inizio >= chiavi_.size())
        return nullptr;
    try {
        platform::Snapshot letti = ProdottiPerChiavi(*db_, chiavi_.mid(inizio, RighePagina));
        if (pagine_.size() >= PagineTenute)
            pagine_.clear();
        return &*pagine_.insert(numero, std::move(letti.rows));
    } catch (const platform::DatabaseError&) {
        return nullptr;
    }
}

QVariant ModelloProdotti::valore(int riga, int colonna) const
{
    if (riga < 0 || riga >= chiavi_.size() || colonna < 0 || colonna >= GrigliaProdottiMain::NumeroColonne)
        return {};
    const QList<QVariantList>* p = pagina(riga / RighePagina);
    const int r = riga % RighePagina;
    // Ids and rows come from one read transaction, so every id has its row; a page that does not
    // line up all the same is shown empty rather than shifted onto other products.
    if (!p || p->size() != qMin<qsizetype>(RighePagina, chiavi_.size() - qsizetype(riga / RighePagina) * RighePagina))
        return {};
    return p->at(r).value(colonna);
}

QString ModelloProdotti::codice(int riga) const
{
    return valore(riga, 0).toString();
}

int ModelloProdotti::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(chiavi_.size());
}

int ModelloProdotti::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GrigliaProdottiMain::NumeroColonne;
}

QVariant ModelloProdotti::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return GrigliaProdottiMain::Formatta(index.column(), valore(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModelloProdotti::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The record selector strip shows no numbers.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (section < 0 || section >= GrigliaProdottiMain::NumeroColonne)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return GrigliaProdottiMain::Intestazione(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

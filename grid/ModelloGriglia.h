#pragma once
// The list a browse grid shows: the rows of one table, fixed at opening and read page by page with the
// values they hold when read (platform::PagedList), shown through the grid's column table (captions,
// number formats, alignment). The caller says which database the list reads (the opener) and which
// rows, in which order (a ListQuery); the grid's widget (grid/GrigliaSfoglia.h) sets its columns
// up again after every reset of this model.

#include "grid/ColonneGriglia.h"
#include "platform/db/PagedList.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

class ModelloGriglia : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RighePagina = platform::PagedList::PageRows;

    ModelloGriglia(DefinizioneGriglia definizione, platform::PagedList::Opener apertura, QObject* parent = nullptr);
    ~ModelloGriglia() override;

    // Each replaces the list (the grid sees one reset). On a failure the list stays closed and empty
    // and the DatabaseError is thrown to the caller, whose rule says whether it is reported.
    void apri(const platform::ListQuery& interrogazione);
    void riesegui(); // the same query again, with fresh values
    void chiudi();

    // ---- The browse grid pattern, over the column table's own table ----------------------------------
    // Every row in key order (what opening and ReQuery show: no filter, no sort).
    void apriTutte();
    // The rows whose column matches the typed text (ColonneGriglia::criterio), in key order.
    void filtra(int colonna, const QString& testo);
    // Every row in the column's order, then the key's; drops a filter.
    void ordina(int colonna);
    // Find next: the first row after `riga` (-1: from the first) that matches, in the list's order and
    // within its filter; nothing when no row after it does. Throws a DatabaseError as apri() does.
    std::optional<int> trovaDopo(int colonna, const QString& testo, int riga) const;

    bool aperta() const { return elenco_.isOpen(); }
    const platform::ListQuery& interrogazione() const { return elenco_.query(); }

    ColonneGriglia& colonne() { return colonne_; }
    const ColonneGriglia& colonne() const { return colonne_; }

    // A stored value (columns in table order) and the key a row hands over; an empty value when the
    // row cannot be read.
    QVariant valore(int riga, int colonna) const;
    QString codice(int riga) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The rows of the list among the first `righe` of its order (without its condition), in its order.
    QList<qint64> traLePrime(platform::Database& db, const platform::ListQuery& lista, int righe) const;
    // The list of `interrogazione`, its rows `ids` read by the caller.
    void apri(const platform::ListQuery& interrogazione, QList<qint64> ids);
    // The list replaced by `apertura`, the views told before and after, also when it fails.
    void riapri(const std::function<void()>& apertura);

    platform::PagedList::Opener apertura_;
    ColonneGriglia colonne_;
    platform::PagedList elenco_;
};

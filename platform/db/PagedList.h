#pragma once
// A grid's list: the rows of a ListQuery, read a page at a time. Opening reads only the row ids, once:
// the list keeps its rows and their order until a re-query. Each page is read when first shown, in a
// short read of its own, with the values it holds at that moment; a row deleted meanwhile reads empty.
// Between reads the list holds no transaction, so it never keeps the engine from folding the WAL back
// into the database: a grid left open through a long print run does not make the journal grow. A list
// of 100,000 rows opens at once, and scrolling reads only the pages shown.
//
// How the database is opened is the caller's: the opener runs at every opening and re-query, so a
// database path that the settings change in between is taken afresh.

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

namespace platform {

class PagedList
{
public:
    using Opener = std::function<Database()>;

    static constexpr int PageRows = 200;

    explicit PagedList(Opener opener);
    ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;

    // Replaces the list (a query without a table gives an empty, closed list). On a failure the list stays closed and
    // empty and the DatabaseError is thrown.
    void open(const ListQuery& query);
    // The list of `query`, whose row ids in its order the caller has just read (`ids`): a reading the
    // caller had to make to choose the query is not made again. A re-query reads them afresh.
    void open(const ListQuery& query, QList<qint64> ids);
    // The same query again, with fresh values.
    void requery();
    void close();

    bool isOpen() const { return db_.has_value(); }
    const ListQuery& query() const { return query_; }
    qsizetype size() const { return ids_.size(); }
    // The row ids of the list, in its order (a caller that finds rows by a condition places them here).
    const QList<qint64>& rowIds() const { return ids_; }

    // A stored value of a row (columns in table order); an invalid QVariant when the row is out of range,
    // deleted since the list was opened, or its page cannot be read.
    QVariant value(qsizetype row, int column) const;

private:
    // The list of `query`, with its row ids when the caller read them already.
    void open(const ListQuery& query, std::optional<QList<qint64>> ids);
    const QList<QVariantList>* page(qsizetype number) const;

    Opener opener_;
    ListQuery query_;
    mutable std::optional<Database> db_;
    QList<qint64> ids_;
    mutable QHash<qsizetype, QList<QVariantList>> pages_;
};

} // namespace platform

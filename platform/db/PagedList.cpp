#include "PagedList.h"

#include "ListaItaliana.h"

namespace platform {

namespace {

// Pages kept in memory: a grid shows a few; scrolling far drops the rest.
constexpr int PagesKept = 64;

} // namespace

PagedList::PagedList(Opener opener)
    : opener_(std::move(opener))
{
}

PagedList::~PagedList() = default;

void PagedList::open(const ListQuery& query)
{
    open(query, std::nullopt);
}

void PagedList::open(const ListQuery& query, QList<qint64> ids)
{
    open(query, std::optional<QList<qint64>>(std::move(ids)));
}

void PagedList::open(const ListQuery& query, std::optional<QList<qint64>> ids)
{
    close();
    query_ = query;
    if (query_.table.isEmpty())
        return; // nothing asked yet: an empty list
    try {
        db_.emplace(opener_());
        ids_ = ids                           ? std::move(*ids)
               : query_.italianKey.isEmpty() ? db_->rowIds(query_)
                                             : RigheInOrdineItaliano(*db_, query_);
    } catch (const DatabaseError&) {
        close();
        throw;
    }
}

void PagedList::requery()
{
    open(ListQuery(query_));
}

void PagedList::close()
{
    ids_.clear();
    pages_.clear();
    db_.reset();
}

const QList<QVariantList>* PagedList::page(qsizetype number) const
{
    const auto found = pages_.constFind(number);
    if (found != pages_.constEnd())
        return &*found;
    if (!db_)
        return nullptr;
    const qsizetype start = number * PageRows;
    if (start >= ids_.size())
        return nullptr;
    try {
        Snapshot read = db_->rowsByIds(query_.table, ids_.mid(start, PageRows), Database::MissingRow::Empty);
        if (pages_.size() >= PagesKept)
            pages_.clear();
        return &*pages_.insert(number, std::move(read.rows));
    } catch (const DatabaseError&) {
        return nullptr;
    }
}

QVariant PagedList::value(qsizetype row, int column) const
{
    if (row < 0 || row >= ids_.size() || column < 0)
        return {};
    const qsizetype number = row / PageRows;
    const QList<QVariantList>* p = page(number);
    // A page lines up with its ids (a deleted row is an empty one); one that does not all the same is
    // shown empty rather than shifted onto other rows.
    if (!p || p->size() != qMin<qsizetype>(PageRows, ids_.size() - number * PageRows))
        return {};
    return p->at(row % PageRows).value(column);
}

} // namespace platform

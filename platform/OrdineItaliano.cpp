#include "OrdineItaliano.h"

#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <unicode/ucol.h>

namespace platform {

namespace {

struct ChiudiCollatore
{
    void operator()(UCollator* c) const { ucol_close(c); }
};

// ICU's Italian collation at its secondary strength: accents count after the letters, case not at
// all. Made once; comparing through it changes nothing in it.
const UCollator* collatore()
{
    static const std::unique_ptr<UCollator, ChiudiCollatore> c([] {
        UErrorCode errore = U_ZERO_ERROR;
        UCollator* nuovo = ucol_open("it", &errore);
        if (U_FAILURE(errore))
            return static_cast<UCollator*>(nullptr);
        ucol_setStrength(nuovo, UCOL_SECONDARY);
        return nuovo;
    }());
    return c.get();
}

// The condition on a text that the engine's NOCASE order may place otherwise than Italian order: a
// character other than a blank, "-", ".", "/", a digit or a letter without accent. Those compare one at a
// time, in that order, in both orders: the other signs stand elsewhere among them in Italian order
// (",", ":" before the digits; "_" before the letters), and NOCASE puts anything past ASCII after "z".
QString altroOrdine(const QString& testo)
{
    return QLatin1Char('(') + testo + QStringLiteral(") GLOB '*[^ ./0-9A-Za-z-]*'");
}

// A statement of the list, run forward only; false when it cannot be run (the list's own reading then
// reports why).
bool esegui(QSqlQuery& q, const ListStatement& s)
{
    q.setForwardOnly(true);
    if (!q.prepare(s.sql))
        return false;
    for (const QVariant& v : s.values)
        q.addBindValue(v);
    return q.exec();
}

struct Riga
{
    qint64 id;
    QString testo;
    QByteArray chiave; // ICU's sort key of the text: compared byte by byte
};

} // namespace

int ConfrontoItaliano(const QString& a, const QString& b)
{
    const UCollator* c = collatore();
    if (!c)
        return QString::compare(a, b, Qt::CaseInsensitive);
    switch (ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                         reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

QList<qint64> RigheInOrdineItaliano(Database& db, const ListQuery& query)
{
    const UCollator* c = collatore();
    if (!c)
        return db.rowIds(query);
    // The rows whose texts the engine may misplace, in its order, then in Italian order.
    ListQuery diversi = query;
    const QString condizione = altroOrdine(query.italianKey);
    diversi.where = query.where.isEmpty() ? condizione
                                          : QLatin1Char('(') + query.where + QStringLiteral(") AND ") + condizione;
    QList<Riga> altre;
    {
        QSqlQuery q(db.connection());
        if (!esegui(q, listStatement(diversi, QStringLiteral("rowid, ") + query.italianKey)))
            return db.rowIds(query);
        while (q.next()) {
            Riga r{q.value(0).toLongLong(), q.value(1).toString(), {}};
            const auto* testo = reinterpret_cast<const UChar*>(r.testo.utf16());
            r.chiave.resize(ucol_getSortKey(c, testo, int32_t(r.testo.size()), nullptr, 0));
            ucol_getSortKey(c, testo, int32_t(r.testo.size()), reinterpret_cast<uint8_t*>(r.chiave.data()),
                            int32_t(r.chiave.size()));
            altre.append(std::move(r));
        }
    }
    if (altre.isEmpty())
        return db.rowIds(query);
    std::stable_sort(altre.begin(), altre.end(), [](const Riga& a, const Riga& b) { return a.chiave < b.chiave; });

    // The whole list in the engine's order: each of the others goes in before the first text it precedes.
    QSqlQuery q(db.connection());
    if (!esegui(q,
                listStatement(query, QStringLiteral("rowid, ") + query.italianKey + QStringLiteral(", ") + condizione)))
        return db.rowIds(query);
    QList<qint64> out;
    qsizetype j = 0;
    while (q.next()) {
        if (q.value(2).toBool())
            continue;
        const QString testo = q.value(1).toString();
        while (j < altre.size() && ConfrontoItaliano(altre.at(j).testo, testo) < 0)
            out.append(altre.at(j++).id);
        out.append(q.value(0).toLongLong());
    }
    while (j < altre.size())
        out.append(altre.at(j++).id);
    return out;
}

} // namespace platform

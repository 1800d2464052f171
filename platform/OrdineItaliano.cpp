#include "OrdineItaliano.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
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

// `where` and `condizione` both, for a statement's WHERE.
QString conCondizione(const QString& where, const QString& condizione)
{
    return where.isEmpty() ? condizione : QLatin1Char('(') + where + QStringLiteral(") AND ") + condizione;
}

// A statement prepared to be run forward only; false when it cannot be (the list's own reading then
// reports why).
bool prepara(QSqlQuery& q, const QString& sql)
{
    q.setForwardOnly(true);
    return q.prepare(sql);
}

// A prepared statement run with `valori` bound in their order; false when it fails.
bool conValori(QSqlQuery& q, const QVariantList& valori)
{
    for (qsizetype i = 0; i < valori.size(); ++i)
        q.bindValue(int(i), valori.at(i));
    return q.exec();
}

// A statement of the list, prepared and run.
bool esegui(QSqlQuery& q, const ListStatement& s)
{
    return prepara(q, s.sql) && conValori(q, s.values);
}

struct Riga
{
    qint64 id;
    QString testo;
    QByteArray chiave; // ICU's sort key of the text: compared byte by byte
};

// ICU's sort key of `testo` through `c`: two texts compare as their keys do, byte by byte.
QByteArray chiaveDi(const UCollator* c, const QString& testo)
{
    const auto* t = reinterpret_cast<const UChar*>(testo.utf16());
    QByteArray chiave(ucol_getSortKey(c, t, int32_t(testo.size()), nullptr, 0), Qt::Uninitialized);
    ucol_getSortKey(c, t, int32_t(testo.size()), reinterpret_cast<uint8_t*>(chiave.data()), int32_t(chiave.size()));
    return chiave;
}

// ---- The first rows of a list with a limit -----------------------------------------------------------
//
// A list cut to its first rows (the archive grid's 500 of a million pallets) must not read the whole
// table. The key's NOCASE index gives the first rows in the engine's order, and the engine's order and
// Italian order place two texts alike unless, at the first character where they differ, one of the two
// is other than a blank, "-", ".", "/", a digit or a letter without accent (a "plain" character). So
// the texts that Italian order may put before the last of the engine's first rows, m (the last in
// Italian order), yet that the engine puts after it, all leave m's path at some character k for a
// character that is not plain, or for "-", "." or "/" where m has one of the signs the engine places
// before them but Italian order after ("!" to ","), or anywhere after a control character of m. Each such
// branch is a range of the index (the texts beginning with m's first k characters and then a character
// of a given span): most are empty, one seek each. A branch that holds rows is a list of its own whose
// first rows are found the same way. The values so gathered hold the list's first rows: they are put in
// Italian order and their rows read, each value's in the list's order, until the list is full.

// A character as NOCASE compares it: ASCII letters in lower case.
char32_t piegato(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Whether Italian order and NOCASE place the character `c` (NOCASE's) alike against the others of its
// kind: a blank, "-", ".", "/", a digit or a letter without accent (CondizioneAltroOrdine's plain characters).
bool semplice(char32_t c)
{
    return c == U' ' || (c >= U'-' && c <= U'9') || (c >= U'a' && c <= U'z');
}

// The character after `c` in code point order (which is UTF-8's byte order), skipping the surrogates; 0
// after the last.
char32_t dopo(char32_t c)
{
    if (c == 0xD7FF)
        return 0xE000;
    return c >= 0x10FFFF ? 0 : c + 1;
}

// A value of the key as NOCASE tells values apart: its UTF-8 with ASCII letters in lower case, after a
// byte for its kind (Null, text, anything else), so a Null, an empty text and a blob never meet.
QByteArray identita(const QVariant& valore)
{
    if (valore.isNull())
        return QByteArrayLiteral("n");
    if (valore.typeId() != QMetaType::QString)
        return QByteArrayLiteral("b") + valore.toByteArray();
    QByteArray out = QByteArrayLiteral("t") + valore.toString().toUtf8();
    for (char& b : out)
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
    return out;
}

// A text above every text the list can hold: the end of a range that its prefix does not close.
const QString Fine = QString::fromUcs4(U"\U0010FFFF\U0010FFFF\U0010FFFF\U0010FFFF", 4);

// How far the walk may go before it reads the table instead (PrimeRighe::perConteggi), far beyond any
// archive met in practice and still well under a second: the seeks, the ranges whose first rows it
// reads, and how deep ranges within ranges go.
constexpr int StatementiMassimi = 20000;
constexpr int IntervalliMassimi = 200;
constexpr int ProfonditaMassima = 64;

class PrimeRighe
{
public:
    PrimeRighe(Database& db, const ListQuery& query, const UCollator* collatore)
        : db_(db)
        , q_(query)
        , c_(collatore)
        , chiave_(QLatin1Char('(') + query.italianKey + QLatin1Char(')'))
        , ordine_(query.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + query.orderBy)
    {
    }

    // The list's first rows in Italian order; nothing when a statement fails (the caller then reads
    // the list as the engine orders it, which reports why).
    std::optional<QList<qint64>> righe();

private:
    // Texts that begin with `prefisso` (characters as NOCASE compares them) followed by a character from
    // `da` up to `a` excluded (0: any after `da`).
    struct Intervallo
    {
        std::u32string prefisso;
        char32_t da = 1;
        char32_t a = 0;
    };
    struct Valore
    {
        QVariant testo;
        QByteArray chiave;   // ICU's sort key; empty for a Null
        bool altro = false;  // not plain characters alone: after the plain texts it equals in Italian order
        QList<qint64> righe; // in the list's order
        bool intero = false; // righe holds every row of the value
    };

    QString condizione(const QString& c) const { return conCondizione(q_.where, c); }
    bool esegui(QSqlQuery& q, const QVariantList& valori);
    QVariantList limiti(const Intervallo& r) const;
    bool conRighe(const Intervallo& r, bool& esiste);
    bool esplora(const Intervallo* r);
    // The value's entry, made at its first sight.
    Valore* valore(const QVariant& testo);
    // The values gathered, in the order the list puts them.
    QList<const Valore*> inOrdine() const;
    // The first rows from two reads of the table: every value with how many rows it has, then the rows
    // of the first values in Italian order. For a key without an index, where each seek would read the
    // table, and for a walk that would run too long.
    std::optional<QList<qint64>> perConteggi();

    Database& db_;
    const ListQuery& q_;
    const UCollator* c_;
    const QString chiave_;
    const QString ordine_;
    QSqlQuery prime_{db_.connection()};     // the first rows of the whole list
    QSqlQuery primeTra_{db_.connection()};  // the first rows of a range
    QSqlQuery esiste_{db_.connection()};    // whether a range holds a row
    QSqlQuery delValore_{db_.connection()}; // the first rows of a value
    QSqlQuery deiNulli_{db_.connection()};  // the first rows without a value
    QMap<QByteArray, Valore> valori_;
    int statementi_ = 0;
    int intervalli_ = 0;
    int profondita_ = 0;
    bool troppo_ = false; // the walk went past its bounds
};

bool PrimeRighe::esegui(QSqlQuery& q, const QVariantList& valori)
{
    if (++statementi_ > StatementiMassimi) {
        troppo_ = true;
        return false;
    }
    return conValori(q, valori);
}

QVariantList PrimeRighe::limiti(const Intervallo& r) const
{
    const QString prefisso = QString::fromUcs4(r.prefisso.data(), qsizetype(r.prefisso.size()));
    QString fine = Fine;
    if (r.a != 0) {
        fine = prefisso + QString::fromUcs4(&r.a, 1);
    } else {
        // The first text after every one that begins with the prefix.
        std::u32string p = r.prefisso;
        while (!p.empty()) {
            const char32_t ultimo = dopo(p.back());
            p.pop_back();
            if (ultimo != 0) {
                p.push_back(ultimo);
                fine = QString::fromUcs4(p.data(), qsizetype(p.size()));
                break;
            }
        }
    }
    return q_.values + QVariantList{QVariant(prefisso + QString::fromUcs4(&r.da, 1)), QVariant(fine)};
}

bool PrimeRighe::conRighe(const Intervallo& r, bool& esiste)
{
    if (!esegui(esiste_, limiti(r)))
        return false;
    esiste = esiste_.next();
    esiste_.finish();
    return true;
}

// Gathers the values of the first rows of `r` (the whole list for none) in Italian order, with their
// rows where they were read whole.
bool PrimeRighe::esplora(const Intervallo* r)
{
    if (++intervalli_ > IntervalliMassimi || profondita_ >= ProfonditaMassima) {
        troppo_ = true;
        return false;
    }
    QSqlQuery& q = r ? primeTra_ : prime_;
    QVariantList valori = r ? limiti(*r) : q_.values;
    valori.append(q_.limit);
    if (!esegui(q, valori))
        return false;
    QList<QByteArray> letti; // in the engine's order
    QList<QList<qint64>> righe;
    qsizetype lette = 0;
    while (q.next()) {
        const QVariant testo = q.value(1);
        const QByteArray id = identita(testo);
        if (letti.isEmpty() || letti.last() != id) {
            letti.append(id);
            righe.append(QList<qint64>());
            valore(testo);
        }
        righe.last().append(q.value(0).toLongLong());
        ++lette;
    }
    q.finish();
    // Every value read is whole but the last, unless the range held fewer rows than the list takes.
    const bool tutte = lette < q_.limit;
    for (qsizetype i = 0; i < letti.size(); ++i) {
        Valore& v = valori_[letti.at(i)];
        if (!v.intero && (tutte || i + 1 < letti.size())) {
            v.righe = righe.at(i);
            v.intero = true;
        }
    }
    if (tutte)
        return true;

    // The last of them in Italian order, and the ranges that branch off its path.
    const Valore* massimo = nullptr;
    for (const QByteArray& id : std::as_const(letti)) {
        const Valore& v = valori_[id];
        if (!v.testo.isNull() && (!massimo || massimo->chiave < v.chiave))
            massimo = &v;
    }
    if (!massimo)
        return true; // Nulls alone, which come first
    std::u32string m;
    for (const char32_t c : massimo->testo.toString().toUcs4())
        m.push_back(piegato(c));

    const std::size_t inizio = r ? r->prefisso.size() : 0;
    for (std::size_t k = inizio; k <= m.size(); ++k) {
        // The spans of characters, at k, of the texts that may leave m's path there for a place before it.
        QList<std::pair<char32_t, char32_t>> campi{{1, 0x20}, {0x21, 0x2D}, {0x3A, 0x61}, {0x7B, 0}};
        if (k < m.size()) {
            const char32_t c = m[k];
            if (c < 0x20)
                campi = {{1, 0}}; // after a control character, which Italian order passes over: any
            else if (c >= 0x21 && c < 0x2D)
                campi.append({0x2D, 0x30});
            // The texts that go on with m's own character leave its path further on.
            QList<std::pair<char32_t, char32_t>> senza;
            for (const auto& [da, a] : std::as_const(campi)) {
                if (c < da || (a != 0 && c >= a)) {
                    senza.append({da, a});
                    continue;
                }
                if (c > da)
                    senza.append({da, c});
                if (dopo(c) != 0 && (a == 0 || dopo(c) < a))
                    senza.append({dopo(c), a});
            }
            campi = senza;
        }
        const std::u32string prefisso = m.substr(0, k);
        for (auto [da, a] : std::as_const(campi)) {
            if (r && k == inizio) {
                // Within the range's own span.
                da = std::max(da, r->da);
                if (r->a != 0)
                    a = a == 0 ? r->a : std::min(a, r->a);
                if (a != 0 && da >= a)
                    continue;
            }
            const Intervallo ramo{prefisso, da, a};
            bool esiste = false;
            if (!conRighe(ramo, esiste))
                return false;
            if (esiste) {
                ++profondita_;
                const bool esplorato = esplora(&ramo);
                --profondita_;
                if (!esplorato)
                    return false;
            }
        }
    }
    return true;
}

PrimeRighe::Valore* PrimeRighe::valore(const QVariant& testo)
{
    const QByteArray id = identita(testo);
    auto trovato = valori_.find(id);
    if (trovato == valori_.end()) {
        Valore v{testo, {}, false, {}, false};
        if (!testo.isNull()) {
            const QString t = testo.toString();
            v.chiave = chiaveDi(c_, t);
            const QList<uint> caratteri = t.toUcs4();
            v.altro = std::any_of(caratteri.cbegin(), caratteri.cend(),
                                  [](uint c) { return !semplice(piegato(char32_t(c))); });
        }
        trovato = valori_.insert(id, v);
    }
    return &*trovato;
}

QList<const PrimeRighe::Valore*> PrimeRighe::inOrdine() const
{
    // Nulls first; of values equal in Italian order the plain ones first, then the engine's order of
    // the values (the map's, which the stable sort keeps), as the whole list merges them.
    QList<const Valore*> ordinati;
    ordinati.reserve(valori_.size());
    for (const Valore& v : valori_)
        ordinati.append(&v);
    std::stable_sort(ordinati.begin(), ordinati.end(), [](const Valore* a, const Valore* b) {
        if (a->testo.isNull() != b->testo.isNull())
            return a->testo.isNull();
        if (a->chiave != b->chiave)
            return a->chiave < b->chiave;
        return !a->altro && b->altro;
    });
    return ordinati;
}

std::optional<QList<qint64>> PrimeRighe::perConteggi()
{
    // Every value once, with how many rows hold it: the first values in Italian order that hold the
    // list's rows.
    QHash<QByteArray, qint64> conteggi;
    {
        QSqlQuery q(db_.connection());
        if (!prepara(q, QStringLiteral("SELECT ") + chiave_ + QStringLiteral(" FROM ") + q_.table
                            + (q_.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + q_.where))
            || !esegui(q, q_.values))
            return std::nullopt;
        QVariant ultimo;
        QByteArray id;
        while (q.next()) {
            const QVariant testo = q.value(0);
            if (testo != ultimo || testo.isNull() != ultimo.isNull()) {
                id = identita(testo);
                ultimo = testo;
                valore(testo);
            }
            ++conteggi[id];
        }
    }
    QList<const Valore*> scelti;
    QVariantList valori = q_.values;
    QStringList segni;
    bool nulli = false;
    qint64 righe = 0;
    for (const Valore* v : inOrdine()) {
        if (righe >= q_.limit)
            break;
        righe += conteggi.value(identita(v->testo));
        scelti.append(v);
        if (v->testo.isNull()) {
            nulli = true;
        } else {
            valori.append(v->testo);
            segni.append(QStringLiteral("?"));
        }
    }
    // Their rows in the list's order, put after their values'.
    QString tra = segni.isEmpty() ? QStringLiteral("0")
                                  : chiave_ + QStringLiteral(" COLLATE NOCASE IN (") + segni.join(QLatin1Char(','))
                                        + QLatin1Char(')');
    if (nulli)
        tra = QLatin1Char('(') + tra + QStringLiteral(" OR ") + chiave_ + QStringLiteral(" IS NULL)");
    QSqlQuery q(db_.connection());
    if (!prepara(q, QStringLiteral("SELECT rowid, ") + chiave_ + QStringLiteral(" FROM ") + q_.table
                        + QStringLiteral(" WHERE ") + condizione(tra) + ordine_)
        || !esegui(q, valori))
        return std::nullopt;
    QHash<QByteArray, QList<qint64>> perValore;
    while (q.next())
        perValore[identita(q.value(1))].append(q.value(0).toLongLong());
    QList<qint64> out;
    for (const Valore* v : std::as_const(scelti))
        out.append(perValore.value(identita(v->testo)).mid(0, q_.limit - out.size()));
    return out;
}

std::optional<QList<qint64>> PrimeRighe::righe()
{
    const QString tra = chiave_ + QStringLiteral(" >= ? COLLATE NOCASE AND ") + chiave_
                        + QStringLiteral(" < ? COLLATE NOCASE");
    const QString da = QStringLiteral(" FROM ") + q_.table + QStringLiteral(" WHERE ");
    const QString esiste = QStringLiteral("SELECT 1") + da + condizione(tra) + QStringLiteral(" LIMIT 1");
    // Without an index to seek in, every range would read the table: two reads of it instead. The plan
    // is asked afresh, after a read that brings the connection's schema up to date (another connection
    // may have added the index since): a plan asked alone reads no table, so it would go on telling the
    // schema this connection last read.
    {
        db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        QSqlQuery piano(db_.connection());
        QVariantList valori = q_.values;
        valori << QString() << QString();
        if (!prepara(piano, QStringLiteral("EXPLAIN QUERY PLAN ") + esiste) || !esegui(piano, valori))
            return std::nullopt;
        bool cercato = false;
        while (piano.next()) {
            const QString dettaglio = piano.value(QStringLiteral("detail")).toString();
            if (dettaglio.startsWith(QLatin1String("SCAN")))
                return perConteggi();
            cercato = cercato || dettaglio.startsWith(QLatin1String("SEARCH"));
        }
        if (!cercato)
            return perConteggi();
    }
    const ListStatement tutte = listStatement(q_, QStringLiteral("rowid, ") + chiave_);
    if (!prepara(prime_, tutte.sql) || !prepara(esiste_, esiste)
        || !prepara(primeTra_, QStringLiteral("SELECT rowid, ") + chiave_ + da + condizione(tra) + ordine_
                                   + QStringLiteral(" LIMIT ?"))
        || !prepara(delValore_, QStringLiteral("SELECT rowid") + da
                                    + condizione(chiave_ + QStringLiteral(" = ? COLLATE NOCASE")) + ordine_
                                    + QStringLiteral(" LIMIT ?"))
        || !prepara(deiNulli_, QStringLiteral("SELECT rowid") + da + condizione(chiave_ + QStringLiteral(" IS NULL"))
                                   + ordine_ + QStringLiteral(" LIMIT ?")))
        return std::nullopt;
    if (!esplora(nullptr)) {
        if (!troppo_)
            return std::nullopt;
        valori_.clear();
        statementi_ = 0;
        return perConteggi();
    }

    // The values in Italian order, each with its rows in the list's order, until the list is full.
    QList<qint64> out;
    for (const Valore* valore : inOrdine()) {
        const qsizetype resto = q_.limit - out.size();
        if (resto <= 0)
            break;
        const Valore& v = *valore;
        if (v.intero) {
            out.append(v.righe.mid(0, resto));
            continue;
        }
        QSqlQuery& q = v.testo.isNull() ? deiNulli_ : delValore_;
        QVariantList valori = q_.values;
        if (!v.testo.isNull())
            valori.append(v.testo);
        valori.append(resto);
        if (!esegui(q, valori))
            return std::nullopt;
        while (q.next())
            out.append(q.value(0).toLongLong());
        q.finish();
    }
    return out;
}

// The rows of the plain texts read in a stretch before the others that fall among them are put in
// place: one comparison for the stretch, a few more for each of them.
constexpr qsizetype RigheTratto = 256;

// Puts rows read in the engine's order into Italian order of their texts, rows of equal texts keeping
// their order. The engine's order already holds long runs in Italian order (the texts that share what
// sets them apart from the rest, "Caffè d'orzo 1" to "Caffè d'orzo 99"): the runs are found and merged,
// each text compared with a neighbour or two. Rows in many short runs are sorted by ICU's sort keys
// instead, which cost more each but fewer comparisons then.
void inOrdineItaliano(QList<Riga>& righe, const UCollator* c)
{
    const auto prima = [](const Riga& a, const Riga& b) { return ConfrontoItaliano(a.testo, b.testo) < 0; };
    QList<qsizetype> inizi{0};
    for (qsizetype i = 1; i < righe.size(); ++i) {
        if (prima(righe.at(i), righe.at(i - 1)))
            inizi.append(i);
    }
    if (inizi.size() > 1 + righe.size() / 16) {
        for (Riga& r : righe)
            r.chiave = chiaveDi(c, r.testo);
        std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) { return a.chiave < b.chiave; });
        return;
    }
    // Neighbouring runs merged in pairs until one is left; a merge keeps the left run's rows first.
    while (inizi.size() > 1) {
        QList<qsizetype> uniti;
        for (qsizetype k = 0; k < inizi.size(); k += 2) {
            uniti.append(inizi.at(k));
            if (k + 1 == inizi.size())
                break;
            const qsizetype fine = k + 2 < inizi.size() ? inizi.at(k + 2) : righe.size();
            std::inplace_merge(righe.begin() + inizi.at(k), righe.begin() + inizi.at(k + 1), righe.begin() + fine,
                               prima);
        }
        inizi = uniti;
    }
}

} // namespace

// The blanks, "-", ".", "/", digits and letters without accent compare one at a time, in that order, in
// both orders: the other signs stand elsewhere among them in Italian order (",", ":" before the digits;
// "_" before the letters), and NOCASE puts anything past ASCII after "z".
QString CondizioneAltroOrdine(const QString& testo)
{
    return QLatin1Char('(') + testo + QStringLiteral(") GLOB '*[^ ./0-9A-Za-z-]*'");
}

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
    if (query.limit > 0) {
        if (std::optional<QList<qint64>> prime = PrimeRighe(db, query, c).righe())
            return *prime;
        return db.rowIds(query);
    }
    // The rows whose texts the engine may misplace, in its order, then in Italian order.
    ListQuery diversi = query;
    diversi.where = conCondizione(query.where, CondizioneAltroOrdine(query.italianKey));
    QList<Riga> altre;
    QSet<qint64> idAltre;
    {
        QSqlQuery q(db.connection());
        if (!esegui(q, listStatement(diversi, QStringLiteral("rowid, ") + query.italianKey)))
            return db.rowIds(query);
        while (q.next()) {
            Riga r{q.value(0).toLongLong(), q.value(1).toString(), {}};
            idAltre.insert(r.id);
            altre.append(std::move(r));
        }
    }
    if (altre.isEmpty())
        return db.rowIds(query);
    inOrdineItaliano(altre, c);

    // The whole list in the engine's order: each of the others goes in before the first text it precedes,
    // found among a stretch of the plain texts by halving it.
    QSqlQuery q(db.connection());
    if (!esegui(q, listStatement(query, QStringLiteral("rowid, ") + query.italianKey)))
        return db.rowIds(query);
    QList<qint64> out;
    qsizetype j = 0;
    struct Semplice
    {
        qint64 id;
        QString testo;
    };
    QList<Semplice> tratto;
    tratto.reserve(RigheTratto);
    const auto svuota = [&] {
        qsizetype da = 0;
        while (j < altre.size() && da < tratto.size()) {
            const QString& altro = altre.at(j).testo;
            // Before the stretch's next text (the others come in runs: most go in at once), beyond the
            // stretch, or among it.
            if (ConfrontoItaliano(altro, tratto.at(da).testo) < 0) {
                out.append(altre.at(j++).id);
                continue;
            }
            if (ConfrontoItaliano(altro, tratto.last().testo) >= 0)
                break;
            // The first of the stretch's texts after `da` that the other precedes.
            qsizetype basso = da + 1;
            qsizetype alto = tratto.size() - 1;
            while (basso < alto) {
                const qsizetype mezzo = basso + (alto - basso) / 2;
                if (ConfrontoItaliano(altro, tratto.at(mezzo).testo) < 0)
                    alto = mezzo;
                else
                    basso = mezzo + 1;
            }
            for (; da < basso; ++da)
                out.append(tratto.at(da).id);
            out.append(altre.at(j++).id);
        }
        for (; da < tratto.size(); ++da)
            out.append(tratto.at(da).id);
        tratto.clear();
    };
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (idAltre.contains(id))
            continue;
        if (j == altre.size()) {
            // Every other text is in place: the rest follow as they come.
            out.append(id);
            continue;
        }
        tratto.append({id, q.value(1).toString()});
        if (tratto.size() == RigheTratto)
            svuota();
    }
    svuota();
    while (j < altre.size())
        out.append(altre.at(j++).id);
    return out;
}

} // namespace platform

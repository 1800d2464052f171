#include "ListaItaliana.h"

#include "LetturaMotore.h"

#include "platform/OrdineItaliano.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>
#include <vector>

namespace platform {

namespace {

// `where` and `condizione` both, for a statement's WHERE.
QString conCondizione(const QString& where, const QString& condizione)
{
    return where.isEmpty() ? condizione : QLatin1Char('(') + where + QStringLiteral(") AND ") + condizione;
}

// ICU's sort key through `c` of the UTF-8 text `testo`, bytes that are no UTF-8 read as U+FFFD as
// ucol_strcollUTF8 reads them: two texts compare as their keys do, byte by byte.
QByteArray chiaveDi(const UCollator* c, std::string_view testo)
{
    // No more UTF-16 units than bytes.
    QVarLengthArray<UChar, 256> t(qsizetype(testo.size()) + 1);
    int32_t n = 0;
    UErrorCode errore = U_ZERO_ERROR;
    u_strFromUTF8WithSub(t.data(), int32_t(t.size()), &n, testo.data(), int32_t(testo.size()), 0xFFFD, nullptr,
                         &errore);
    if (U_FAILURE(errore))
        n = 0;
    QByteArray chiave(ucol_getSortKey(c, t.data(), n, nullptr, 0), Qt::Uninitialized);
    ucol_getSortKey(c, t.data(), n, reinterpret_cast<uint8_t*>(chiave.data()), int32_t(chiave.size()));
    return chiave;
}

// A byte as NOCASE compares it: ASCII letters in lower case.
char piegato(char b)
{
    return b >= 'A' && b <= 'Z' ? char(b + ('a' - 'A')) : b;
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
//
// Texts are taken as the engine stores and compares them, as bytes: in a text that is no UTF-8 (another
// program's encoding), each run of bytes that is no character counts as one character that is not plain,
// which the engine places after every plain one; ranges and values are bound as exactly those bytes.

// The first text, in NOCASE order, after every text that begins with `testo` (bytes as NOCASE folds
// them): its last byte that can grow grown, the bytes after it dropped; empty when none can. The byte
// after "@" is "[", NOCASE holding "A" to "Z" as "a" to "z".
std::string oltre(std::string testo)
{
    while (!testo.empty()) {
        const auto b = static_cast<unsigned char>(testo.back());
        testo.pop_back();
        if (b != 0xFF) {
            testo.push_back(b == '@' ? '[' : char(b + 1));
            return testo;
        }
    }
    return testo;
}

// A value of the key of type `tipo`, on the row `l` stands on, as NOCASE tells values apart: a byte for
// its kind (Null, text, anything else), so a Null, an empty text and a blob never meet, then a text's
// bytes as stored with ASCII letters in lower case, or another value as the driver reads it.
QByteArray identita(const Lettura& l, int tipo)
{
    if (tipo == SQLITE_NULL)
        return QByteArrayLiteral("n");
    if (tipo != SQLITE_TEXT)
        return QByteArrayLiteral("b") + l.valore(tipo).toByteArray();
    const std::string_view t = l.testo();
    QByteArray out = QByteArrayLiteral("t") + QByteArrayView(t.data(), qsizetype(t.size()));
    for (char& b : out)
        b = piegato(b);
    return out;
}

// A range's end, or a text's bytes, as bound where SQL reads TestoDeiByte.
QVariant byte(const std::string& testo)
{
    return QByteArray(testo.data(), qsizetype(testo.size()));
}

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
    // Texts that begin with `prefisso` and go on with bytes from `da` up to `a` excluded (empty: any
    // after `da`), all as NOCASE folds them.
    struct Intervallo
    {
        std::string prefisso;
        std::string da{"\x01"};
        std::string a;
    };
    struct Valore
    {
        QByteArray id; // identita()
        int tipo = SQLITE_NULL;
        std::string testo;   // the engine's text of it (a text's bytes as stored)
        ValoreEsatto legame; // as it is bound to read its rows
        QByteArray chiave;   // ICU's sort key; empty for a Null
        QList<qint64> righe; // in the list's order
        bool intero = false; // righe holds every row of the value
    };

    QString condizione(const QString& c) const { return conCondizione(q_.where, c); }
    // `l` made the statement `sql` on the list's connection, which esegui() runs with its values.
    void prepara(std::optional<Lettura>& l, const QString& sql, int chiave = 1);
    bool esegui(Lettura& l, const QVariantList& valori);
    QVariantList limiti(const Intervallo& r) const;
    bool conRighe(const Intervallo& r, bool& esiste);
    bool esplora(const Intervallo* r);
    // The value of type `tipo` that `l` stands on, known from its first sight.
    void conosci(const Lettura& l, int tipo, const QByteArray& id);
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
    std::optional<Lettura> prime_;         // the first rows of the whole list
    std::optional<Lettura> primeTra_;      // the first rows of a range
    std::optional<Lettura> esiste_;        // whether a range holds a row
    std::optional<Lettura> delValore_;     // the first rows of a value
    std::optional<Lettura> delValoreByte_; // the first rows of a value bound as its bytes
    std::optional<Lettura> deiNulli_;      // the first rows without a value
    QMap<QByteArray, Valore> valori_;
    int statementi_ = 0;
    int intervalli_ = 0;
    int profondita_ = 0;
    bool troppo_ = false; // the walk went past its bounds
};

void PrimeRighe::prepara(std::optional<Lettura>& l, const QString& sql, int chiave)
{
    l.emplace(db_.handle(), ListStatement{sql, {}}, chiave);
}

bool PrimeRighe::esegui(Lettura& l, const QVariantList& valori)
{
    if (++statementi_ > StatementiMassimi) {
        troppo_ = true;
        return false;
    }
    return l.daCapo(valori);
}

QVariantList PrimeRighe::limiti(const Intervallo& r) const
{
    // Past the prefix's texts, or past every text (a Null: up to the first blob).
    const std::string fine = r.a.empty() ? oltre(r.prefisso) : r.prefisso + r.a;
    return q_.values + QVariantList{byte(r.prefisso + r.da), fine.empty() ? QVariant() : byte(fine)};
}

bool PrimeRighe::conRighe(const Intervallo& r, bool& esiste)
{
    if (!esegui(*esiste_, limiti(r)))
        return false;
    esiste = esiste_->avanti();
    return !esiste_->fallita();
}

// Gathers the values of the first rows of `r` (the whole list for none) in Italian order, with their
// rows where they were read whole.
bool PrimeRighe::esplora(const Intervallo* r)
{
    if (++intervalli_ > IntervalliMassimi || profondita_ >= ProfonditaMassima) {
        troppo_ = true;
        return false;
    }
    Lettura& q = r ? *primeTra_ : *prime_;
    QVariantList valori = r ? limiti(*r) : q_.values;
    valori.append(q_.limit);
    if (!esegui(q, valori))
        return false;
    QList<QByteArray> letti; // in the engine's order
    QList<QList<qint64>> righe;
    qsizetype lette = 0;
    while (q.avanti()) {
        const int tipo = q.tipo();
        const QByteArray id = identita(q, tipo);
        if (letti.isEmpty() || letti.last() != id) {
            letti.append(id);
            righe.append(QList<qint64>());
            conosci(q, tipo, id);
        }
        righe.last().append(q.id());
        ++lette;
    }
    if (q.fallita())
        return false;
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
        if (v.tipo != SQLITE_NULL && (!massimo || massimo->chiave < v.chiave))
            massimo = &v;
    }
    if (!massimo)
        return true; // Nulls alone, which come first
    std::string m = massimo->testo;
    for (char& b : m)
        b = piegato(b);

    // m's characters from the range's prefix on, each its bytes (bytes that are no UTF-8 each a
    // character that is not plain), and past them its end.
    const std::size_t inizio = r ? r->prefisso.size() : 0;
    for (std::size_t k = inizio; k <= m.size();) {
        // The spans of characters, at k, of the texts that may leave m's path there for a place before it.
        std::vector<std::pair<std::string, std::string>> campi{{"\x01", " "}, {"!", "-"}, {":", "a"}, {"{", ""}};
        std::size_t dopo = m.size() + 1;
        if (k < m.size()) {
            auto fine = int32_t(k);
            UChar32 c = 0;
            U8_NEXT(m.data(), fine, int32_t(m.size()), c);
            dopo = std::size_t(fine);
            const std::string carattere = m.substr(k, dopo - k);
            if (c >= 0 && c < 0x20)
                campi = {{"\x01", ""}}; // after a control character, which Italian order passes over: any
            else if (c >= 0x21 && c < 0x2D)
                campi.emplace_back("-", "0");
            // The texts that go on with m's own character leave its path further on.
            std::vector<std::pair<std::string, std::string>> senza;
            for (auto& [da, a] : campi) {
                if (carattere < da || (!a.empty() && carattere >= a)) {
                    senza.emplace_back(std::move(da), std::move(a));
                    continue;
                }
                if (carattere > da)
                    senza.emplace_back(da, carattere);
                std::string seguente = oltre(carattere);
                if (!seguente.empty() && (a.empty() || seguente < a))
                    senza.emplace_back(std::move(seguente), std::move(a));
            }
            campi = std::move(senza);
        }
        const std::string prefisso = m.substr(0, k);
        for (auto& [da, a] : campi) {
            if (r && k == inizio) {
                // Within the range's own span.
                da = std::max(da, r->da);
                if (!r->a.empty())
                    a = a.empty() ? r->a : std::min(a, r->a);
                if (!a.empty() && da >= a)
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
        k = dopo;
    }
    return true;
}

void PrimeRighe::conosci(const Lettura& l, int tipo, const QByteArray& id)
{
    if (valori_.contains(id))
        return;
    Valore v{id, tipo, {}, l.esatto(tipo), {}, {}, false};
    if (tipo != SQLITE_NULL) {
        v.testo = l.testo();
        v.chiave = chiaveDi(c_, v.testo);
    }
    valori_.insert(id, std::move(v));
}

QList<const PrimeRighe::Valore*> PrimeRighe::inOrdine() const
{
    // Nulls first; values equal in Italian order (a control character, which it passes over, is all that
    // sets them apart) in the engine's order of the values, the map's, which the stable sort keeps.
    QList<const Valore*> ordinati;
    ordinati.reserve(valori_.size());
    for (const Valore& v : valori_)
        ordinati.append(&v);
    std::stable_sort(ordinati.begin(), ordinati.end(), [](const Valore* a, const Valore* b) {
        const bool nulloA = a->tipo == SQLITE_NULL;
        const bool nulloB = b->tipo == SQLITE_NULL;
        if (nulloA != nulloB)
            return nulloA;
        return a->chiave < b->chiave;
    });
    return ordinati;
}

std::optional<QList<qint64>> PrimeRighe::perConteggi()
{
    // Every value once, with how many rows hold it: the first values in Italian order that hold the
    // list's rows.
    QHash<QByteArray, qint64> conteggi;
    {
        Lettura q(db_.handle(),
                  {QStringLiteral("SELECT ") + chiave_ + QStringLiteral(" FROM ") + q_.table
                       + (q_.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + q_.where),
                   q_.values},
                  0);
        int tipoUltimo = -1;
        std::string ultimo;
        QByteArray id;
        while (q.avanti()) {
            const int tipo = q.tipo();
            if (tipo != tipoUltimo || q.testo() != ultimo) {
                id = identita(q, tipo);
                conosci(q, tipo, id);
                tipoUltimo = tipo;
                ultimo = q.testo();
            }
            ++conteggi[id];
        }
        if (q.fallita())
            return std::nullopt;
    }
    QList<const Valore*> scelti;
    QVariantList valori = q_.values;
    QStringList segni;
    bool nulli = false;
    qint64 righe = 0;
    for (const Valore* v : inOrdine()) {
        if (righe >= q_.limit)
            break;
        righe += conteggi.value(v->id);
        scelti.append(v);
        if (v->tipo == SQLITE_NULL) {
            nulli = true;
        } else {
            valori.append(v->legame.valore);
            segni.append(v->legame.segno);
        }
    }
    // Their rows in the list's order, put after their values'.
    QString tra = segni.isEmpty() ? QStringLiteral("0")
                                  : chiave_ + QStringLiteral(" COLLATE NOCASE IN (") + segni.join(QLatin1Char(','))
                                        + QLatin1Char(')');
    if (nulli)
        tra = QLatin1Char('(') + tra + QStringLiteral(" OR ") + chiave_ + QStringLiteral(" IS NULL)");
    Lettura q(db_.handle(), {QStringLiteral("SELECT rowid, ") + chiave_ + QStringLiteral(" FROM ") + q_.table
                                 + QStringLiteral(" WHERE ") + condizione(tra) + ordine_,
                             valori});
    QHash<QByteArray, QList<qint64>> perValore;
    while (q.avanti())
        perValore[identita(q, q.tipo())].append(q.id());
    if (q.fallita())
        return std::nullopt;
    QList<qint64> out;
    for (const Valore* v : std::as_const(scelti))
        out.append(perValore.value(v->id).mid(0, q_.limit - out.size()));
    return out;
}

std::optional<QList<qint64>> PrimeRighe::righe()
{
    // Texts from the first bound up to the second, bound as their bytes; a Null for the second: up to
    // the first blob, past every text.
    const QString tra = chiave_ + QStringLiteral(" >= ") + TestoDeiByte + QStringLiteral(" COLLATE NOCASE AND ")
                        + chiave_ + QStringLiteral(" < coalesce(") + TestoDeiByte
                        + QStringLiteral(", x'') COLLATE NOCASE");
    const QString da = QStringLiteral(" FROM ") + q_.table + QStringLiteral(" WHERE ");
    const QString esiste = QStringLiteral("SELECT 1") + da + condizione(tra) + QStringLiteral(" LIMIT 1");
    // Without an index to seek in, every range would read the table: two reads of it instead. The plan
    // is asked afresh, after a read that brings the connection's schema up to date (another connection
    // may have added the index since): a plan asked alone reads no table, so it would go on telling the
    // schema this connection last read.
    {
        db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        QSqlQuery piano(db_.connection());
        piano.setForwardOnly(true);
        if (!piano.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + esiste))
            return std::nullopt;
        QVariantList valori = q_.values;
        valori << QString() << QString();
        for (qsizetype i = 0; i < valori.size(); ++i)
            piano.bindValue(int(i), valori.at(i));
        if (!piano.exec())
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
    prepara(prime_, listStatement(q_, QStringLiteral("rowid, ") + chiave_).sql);
    prepara(esiste_, esiste, 0);
    prepara(primeTra_,
            QStringLiteral("SELECT rowid, ") + chiave_ + da + condizione(tra) + ordine_ + QStringLiteral(" LIMIT ?"));
    for (auto [l, segno] : {std::pair{&delValore_, QLatin1String("?")}, {&delValoreByte_, TestoDeiByte}})
        prepara(*l, QStringLiteral("SELECT rowid") + da
                        + condizione(chiave_ + QStringLiteral(" = ") + segno + QStringLiteral(" COLLATE NOCASE"))
                        + ordine_ + QStringLiteral(" LIMIT ?"));
    prepara(deiNulli_, QStringLiteral("SELECT rowid") + da + condizione(chiave_ + QStringLiteral(" IS NULL")) + ordine_
                           + QStringLiteral(" LIMIT ?"));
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
        const bool nullo = v.tipo == SQLITE_NULL;
        Lettura& q = nullo ? *deiNulli_ : v.legame.segno == TestoDeiByte ? *delValoreByte_ : *delValore_;
        QVariantList valori = q_.values;
        if (!nullo)
            valori.append(v.legame.valore);
        valori.append(resto);
        if (!esegui(q, valori))
            return std::nullopt;
        while (q.avanti())
            out.append(q.id());
        if (q.fallita())
            return std::nullopt;
    }
    return out;
}

// ---- The whole list ------------------------------------------------------------------------------------
//
// A whole list is read twice, the texts apart through their partial index and then every row in the
// engine's order, through the engine's own interface on the list's connection: the driver would make a
// value object for each row and column, which for 100,000 rows costs more than the engine's reading.
// The texts are taken as the engine stores them, UTF-8, and compared so; a Null reads as an empty text.

// Italian order of two UTF-8 texts, as ConfrontoItaliano compares them.
int confronta(const UCollator* c, std::string_view a, std::string_view b)
{
    UErrorCode errore = U_ZERO_ERROR;
    return ucol_strcollUTF8(c, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &errore);
}

// The engine's NOCASE order of two UTF-8 texts: their bytes with ASCII letters in lower case, a text
// before the longer ones it begins.
int confrontaNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(piegato(a[i]));
        const auto y = static_cast<unsigned char>(piegato(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Whether the text apart `altro` comes before the plain text `piano`: in Italian order, and where that
// holds them equal (a control character, which it passes over, is all that sets them apart), in the
// engine's order, as every tie.
bool precede(const UCollator* c, std::string_view altro, std::string_view piano)
{
    const int ordine = confronta(c, altro, piano);
    return ordine != 0 ? ordine < 0 : confrontaNoCase(altro, piano) < 0;
}

// Texts held one after the other in one buffer: a list's texts without an allocation each.
class Testi
{
public:
    qsizetype size() const { return qsizetype(fini_.size()); }
    std::string_view at(qsizetype i) const
    {
        const std::size_t da = i == 0 ? 0 : fini_[std::size_t(i - 1)];
        return std::string_view(testi_).substr(da, fini_[std::size_t(i)] - da);
    }
    void append(std::string_view t)
    {
        testi_.append(t);
        fini_.push_back(testi_.size());
    }
    void clear()
    {
        testi_.clear();
        fini_.clear();
    }

private:
    std::string testi_;
    std::vector<std::size_t> fini_;
};

// The rows of one text among those the engine may misplace, next to each other in the engine's order;
// its text is the one of the same number in the list's Testi.
struct Gruppo
{
    qsizetype testo;
    qsizetype prima; // the first of its rows, among the rows read
    qsizetype righe;
};

// Puts groups read in the engine's order into Italian order of their texts, groups of equal texts
// keeping their order. The engine's order already holds long runs in Italian order (the texts that share
// what sets them apart from the rest, "Caffè d'orzo 1" to "Caffè d'orzo 99"): the runs are found and
// merged, each text compared with a neighbour or two. Groups in many short runs are sorted by ICU's sort
// keys instead, which cost more each but fewer comparisons then.
void inOrdineItaliano(std::vector<Gruppo>& gruppi, const Testi& testi, const UCollator* c)
{
    const auto prima = [&testi, c](const Gruppo& a, const Gruppo& b) {
        return confronta(c, testi.at(a.testo), testi.at(b.testo)) < 0;
    };
    std::vector<std::size_t> inizi{0};
    for (std::size_t i = 1; i < gruppi.size(); ++i) {
        if (prima(gruppi[i], gruppi[i - 1]))
            inizi.push_back(i);
    }
    if (inizi.size() > 1 + gruppi.size() / 16) {
        std::vector<QByteArray> chiavi;
        chiavi.reserve(gruppi.size());
        for (const Gruppo& g : gruppi) {
            chiavi.push_back(chiaveDi(c, testi.at(g.testo)));
        }
        std::stable_sort(gruppi.begin(), gruppi.end(), [&chiavi](const Gruppo& a, const Gruppo& b) {
            return chiavi[std::size_t(a.testo)] < chiavi[std::size_t(b.testo)];
        });
        return;
    }
    // Neighbouring runs merged in pairs until one is left; a merge keeps the left run's groups first.
    while (inizi.size() > 1) {
        std::vector<std::size_t> uniti;
        for (std::size_t k = 0; k < inizi.size(); k += 2) {
            uniti.push_back(inizi[k]);
            if (k + 1 == inizi.size())
                break;
            const std::size_t fine = k + 2 < inizi.size() ? inizi[k + 2] : gruppi.size();
            std::inplace_merge(gruppi.begin() + std::ptrdiff_t(inizi[k]), gruppi.begin() + std::ptrdiff_t(inizi[k + 1]),
                               gruppi.begin() + std::ptrdiff_t(fine), prima);
        }
        inizi = std::move(uniti);
    }
}

// Which rows were read apart: a bit for each rowid from the least to the greatest of them, or where
// those lie too far apart for that, the rowids sorted.
class Insieme
{
public:
    explicit Insieme(std::vector<qint64> ids)
    {
        if (ids.empty())
            return;
        const auto [minimo, massimo] = std::minmax_element(ids.cbegin(), ids.cend());
        da_ = *minimo;
        const quint64 ampiezza = quint64(*massimo) - quint64(*minimo) + 1;
        if (ampiezza <= 64 * quint64(ids.size()) + (1u << 20)) {
            bit_.assign(std::size_t(ampiezza), false);
            for (const qint64 id : ids)
                bit_[std::size_t(quint64(id) - quint64(da_))] = true;
            a_ = *massimo;
        } else {
            std::sort(ids.begin(), ids.end());
            ordinati_ = std::move(ids);
        }
    }
    bool contiene(qint64 id) const
    {
        if (!ordinati_.empty())
            return std::binary_search(ordinati_.cbegin(), ordinati_.cend(), id);
        return !bit_.empty() && id >= da_ && id <= a_ && bit_[std::size_t(quint64(id) - quint64(da_))];
    }

private:
    qint64 da_ = 0;
    qint64 a_ = -1;
    std::vector<bool> bit_;
    std::vector<qint64> ordinati_;
};

// The rows of the plain texts read in a stretch before the others that fall among them are put in
// place: one comparison for the stretch, a few more for each text among them.
constexpr qsizetype RigheTratto = 256;

// The whole list in Italian order (RigheInOrdineItaliano without a limit); nothing when a statement
// fails.
std::optional<QList<qint64>> ListaIntera(Database& db, const ListQuery& query, const UCollator* c)
{
    sqlite3* connessione = db.handle();
    // The rows whose texts the engine may misplace, in its order, each text's rows together; then the
    // texts in Italian order.
    ListQuery diversi = query;
    diversi.where = conCondizione(query.where, CondizioneAltroOrdine(query.italianKey));
    std::vector<qint64> idAltre;
    Testi testiAltre;
    std::vector<Gruppo> gruppi;
    {
        Lettura altre(connessione, listStatement(diversi, QStringLiteral("rowid, ") + query.italianKey));
        while (altre.avanti()) {
            const std::string_view testo = altre.testo();
            if (gruppi.empty() || testiAltre.at(gruppi.back().testo) != testo) {
                testiAltre.append(testo);
                gruppi.push_back({testiAltre.size() - 1, qsizetype(idAltre.size()), 0});
            }
            ++gruppi.back().righe;
            idAltre.push_back(altre.id());
        }
        if (altre.fallita())
            return std::nullopt;
    }
    if (gruppi.empty())
        return db.rowIds(query);
    inOrdineItaliano(gruppi, testiAltre, c);
    const Insieme altre(idAltre);

    // The whole list in the engine's order: each text apart goes in before the first plain text it
    // precedes, found among a stretch of them by a gallop from where the text before it went, then by
    // halving.
    Lettura tutte(connessione, listStatement(query, QStringLiteral("rowid, ") + query.italianKey));
    QList<qint64> out;
    out.reserve(qsizetype(idAltre.size()) * 2);
    std::size_t j = 0;
    const auto inserisci = [&] {
        const Gruppo& g = gruppi[j++];
        for (qsizetype r = g.prima; r < g.prima + g.righe; ++r)
            out.append(idAltre[std::size_t(r)]);
    };
    std::vector<qint64> idTratto;
    idTratto.reserve(RigheTratto);
    Testi tratto;
    const auto svuota = [&] {
        const qsizetype n = tratto.size();
        qsizetype da = 0;
        while (j < gruppi.size() && da < n) {
            const std::string_view altro = testiAltre.at(gruppi[j].testo);
            // Before the stretch's next text (the texts apart come in runs: most go in at once), beyond
            // the stretch, or among it.
            if (precede(c, altro, tratto.at(da))) {
                inserisci();
                continue;
            }
            if (!precede(c, altro, tratto.at(n - 1)))
                break;
            // The first of the stretch's texts after `da` that it precedes: between basso and alto.
            qsizetype basso = da + 1;
            qsizetype alto = n - 1;
            for (qsizetype passo = 1; da + passo < n - 1; passo *= 2) {
                if (precede(c, altro, tratto.at(da + passo))) {
                    alto = da + passo;
                    break;
                }
                basso = da + passo + 1;
            }
            while (basso < alto) {
                const qsizetype mezzo = basso + (alto - basso) / 2;
                if (precede(c, altro, tratto.at(mezzo)))
                    alto = mezzo;
                else
                    basso = mezzo + 1;
            }
            for (; da < basso; ++da)
                out.append(idTratto[std::size_t(da)]);
            inserisci();
        }
        for (; da < n; ++da)
            out.append(idTratto[std::size_t(da)]);
        tratto.clear();
        idTratto.clear();
    };
    while (tutte.avanti()) {
        const qint64 id = tutte.id();
        if (altre.contiene(id))
            continue;
        if (j == gruppi.size()) {
            // Every text apart is in place: the rest follow as they come.
            out.append(id);
            continue;
        }
        idTratto.push_back(id);
        tratto.append(tutte.testo());
        if (tratto.size() == RigheTratto)
            svuota();
    }
    if (tutte.fallita())
        return std::nullopt;
    svuota();
    while (j < gruppi.size())
        inserisci();
    return out;
}

} // namespace

QList<qint64> RigheInOrdineItaliano(Database& db, const ListQuery& query)
{
    const UCollator* c = CollatoreItaliano();
    if (!c)
        return db.rowIds(query);
    if (query.limit > 0) {
        if (std::optional<QList<qint64>> prime = PrimeRighe(db, query, c).righe())
            return *prime;
        return db.rowIds(query);
    }
    if (std::optional<QList<qint64>> righe = ListaIntera(db, query, c))
        return *righe;
    return db.rowIds(query);
}

} // namespace platform

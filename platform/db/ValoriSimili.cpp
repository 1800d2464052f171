#include "ValoriSimili.h"

#include "LetturaMotore.h"
#include "CondizioniPiegate.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// Entries of one value stepped over before the walk seeks past it: a seek (the statement run again
// from a value) costs about as much as this many steps, so that a value costs at most about twice
// what the fewest steps and seeks would take.
constexpr int PassiPrimaDelSalto = 20;

// Whether a key equals the last value met, as the index compares them: texts without regard to the case
// of A to Z, other values byte for byte.
bool stesso(int tipo, std::string_view testo, int tipoUltimo, const std::string& ultimo)
{
    if (tipo != tipoUltimo || testo.size() != ultimo.size())
        return false;
    if (tipo == SQLITE_TEXT)
        return sqlite3_strnicmp(testo.data(), ultimo.data(), int(testo.size())) == 0;
    return testo == ultimo;
}

// A stretch of the index that the walk reads: its condition from its start, and the one from past a value
// (that value bound first).
struct Tratto
{
    QString da;
    QVariantList valoriDa;
    QString dopo;
    QVariantList valoriDopo;
};

// The stretches that hold every value a pattern may match: the whole index for a pattern that begins with
// a wildcard; for one that begins with a text, the ranges of the texts whose folding begins with it, and
// the values that are no text (numbers before every text, blobs after), which the caller's LIKE decides.
std::vector<Tratto> tratti(const QString& colonna, const std::string& prefisso)
{
    const QString oltre = colonna + QStringLiteral(" > ? COLLATE NOCASE");
    std::vector<IntervalloNoCase> intervalli;
    if (!prefisso.empty())
        intervalli = IntervalliPiegati(QString::fromStdString(prefisso));
    if (intervalli.empty() || intervalli.front().da.isNull())
        return {{colonna + QStringLiteral(" IS NOT NULL"), {}, oltre, {QVariant()}}};
    // Compared as the index compares, so that each is a range of it (a number or a blob, whatever the
    // collation, comes before or after every text).
    std::vector<Tratto> out;
    const QString numeri = colonna + QStringLiteral(" < '' COLLATE NOCASE");
    out.push_back({numeri, {}, oltre + QStringLiteral(" AND ") + numeri, {QVariant()}});
    for (const IntervalloNoCase& r : intervalli) {
        Tratto t{colonna + QStringLiteral(" >= ? COLLATE NOCASE"), {r.da}, oltre, {QVariant()}};
        if (!r.a.isNull()) {
            const QString fine = QStringLiteral(" AND ") + colonna + QStringLiteral(" < ? COLLATE NOCASE");
            t.da += fine;
            t.dopo += fine;
            t.valoriDa.append(r.a);
            t.valoriDopo.append(r.a);
        }
        out.push_back(std::move(t));
    }
    out.push_back({colonna + QStringLiteral(" >= x'' COLLATE NOCASE"), {}, oltre, {QVariant()}});
    return out;
}

} // namespace

std::optional<CondizionePiegata> ValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                              const QString& modello, int massimo)
{
    sqlite3* connessione = db.handle();
    const QByteArray simile = modello.toUtf8();
    const ModelloSimile confronto(std::string_view(simile.constData(), std::size_t(simile.size())), U'\\');
    const QString ordine = colonna + QStringLiteral(" COLLATE NOCASE");
    // One snapshot for every stretch: a read of the table left on its row until the end keeps the walk in
    // its read transaction.
    Lettura istantanea(connessione, listStatement({tabella, {}, {}, {}, 1}, QStringLiteral("rowid")), 0);
    QVariantList valori;
    QStringList segni;
    if (!istantanea.avanti())
        return istantanea.fallita() ? std::nullopt : std::optional(TraIValori(colonna, valori, segni));
    std::string ultimo;
    for (const Tratto& t : tratti(colonna, confronto.prefisso())) {
        // Every value from the stretch's start; then, after a seek, from the value after the one skipped.
        // They read the value alone: a step without the rowid costs a quarter less.
        Lettura tutti(connessione, listStatement({tabella, t.da, t.valoriDa, ordine}, colonna), 0);
        Lettura dopo(connessione, listStatement({tabella, t.dopo, t.valoriDopo, ordine}, colonna), 0);
        if (tutti.fallita() || dopo.fallita())
            return std::nullopt;
        Lettura* lettura = &tutti;
        int tipoUltimo = SQLITE_NULL;
        int ripetuto = 0;
        while (lettura->avanti()) {
            const int tipo = lettura->tipo();
            const std::string_view testo = lettura->testo();
            if (stesso(tipo, testo, tipoUltimo, ultimo)) {
                if (++ripetuto == PassiPrimaDelSalto) {
                    dopo.ripartiDa(*lettura);
                    lettura = &dopo;
                    ripetuto = 0;
                }
                continue;
            }
            ripetuto = 0;
            tipoUltimo = tipo;
            ultimo.assign(testo);
            if (tipo != SQLITE_TEXT || confronto.corrisponde(ultimo)) {
                if (valori.size() == massimo)
                    return std::nullopt;
                ValoreEsatto valore = lettura->esatto(tipo);
                valori.append(std::move(valore.valore));
                segni.append(std::move(valore.segno));
            }
        }
        if (tutti.fallita() || dopo.fallita())
            return std::nullopt;
    }
    return TraIValori(colonna, valori, segni);
}

std::optional<EstremiTabella> EstremiDellaTabella(Database& db, const QString& tabella)
{
    // Each alone, which the engine answers from the ends of the table.
    const QVariant minimo = db.scalar(QStringLiteral("SELECT min(rowid) FROM ") + tabella);
    if (!minimo.isValid() || minimo.isNull())
        return std::nullopt;
    return EstremiTabella{minimo.toLongLong(),
                          db.scalar(QStringLiteral("SELECT max(rowid) FROM ") + tabella).toLongLong()};
}

CostoDeiValori CostoValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                 const EstremiTabella& estremi)
{
    // Rows taken, and how many rows of each value are counted at most: past them a value costs the walk
    // about a tenth of its entries, or less.
    constexpr int Campioni = 64;
    constexpr int Contati = 400;
    const qint64 primo = estremi.primo;
    const qint64 ultimo = estremi.ultimo;
    const QString valore = QStringLiteral("SELECT ") + colonna + QStringLiteral(" FROM ") + tabella
                           + QStringLiteral(" WHERE rowid >= ? ORDER BY rowid LIMIT 1");
    const QString quanti = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") + tabella + QStringLiteral(" WHERE ")
                           + colonna + QStringLiteral(" = ? COLLATE NOCASE LIMIT ?)");
    CostoDeiValori costo;
    for (int i = 0; i < Campioni; ++i) {
        const qint64 riga = primo + qint64(double(ultimo - primo) * (2 * i + 1) / (2 * Campioni));
        const QVariant v = db.scalar(valore, {riga});
        // A row without a value costs the walk nothing: it reads from the first value on.
        if (!v.isValid() || v.isNull())
            continue;
        const qint64 righe = db.scalar(quanti, {v, Contati}).toLongLong();
        if (righe > 0) {
            costo.passi += double(std::min<qint64>(righe, 2 * PassiPrimaDelSalto)) / double(righe);
            costo.valori += 1.0 / double(righe);
        }
    }
    costo.passi /= Campioni;
    costo.valori /= Campioni;
    return costo;
}

} // namespace platform

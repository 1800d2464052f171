#include "ValoriSimili.h"

#include "LetturaMotore.h"

#include <string>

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

} // namespace

std::optional<QVariantList> ValoriSimili(Database& db, const QString& tabella, const QString& colonna,
                                         const QString& modello, int massimo)
{
    sqlite3* connessione = db.handle();
    const QString ordine = colonna + QStringLiteral(" COLLATE NOCASE");
    // Every value from the first; then, after a seek, from the value after the one skipped. The first
    // statement is left on its row until the end, which keeps the whole walk in its read transaction.
    // They read the value alone: a step without the rowid costs a quarter less.
    Lettura tutti(connessione, listStatement({tabella, colonna + QStringLiteral(" IS NOT NULL"), {}, ordine}, colonna),
                  0);
    Lettura dopo(
        connessione,
        listStatement({tabella, colonna + QStringLiteral(" > ? COLLATE NOCASE"), {QVariant()}, ordine}, colonna), 0);
    if (tutti.fallita() || dopo.fallita())
        return std::nullopt;
    const QByteArray simile = modello.toUtf8();
    QVariantList out;
    Lettura* lettura = &tutti;
    std::string ultimo;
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
        if (tipo != SQLITE_TEXT || sqlite3_strlike(simile.constData(), ultimo.c_str(), '\\') == 0) {
            if (out.size() == massimo)
                return std::nullopt;
            out.append(lettura->valore(tipo));
        }
    }
    if (tutti.fallita() || dopo.fallita())
        return std::nullopt;
    return out;
}

} // namespace platform

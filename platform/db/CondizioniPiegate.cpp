#include "CondizioniPiegate.h"

#include "Database.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace {

// The collation Database::FoldCase, on texts in UTF-16.
int confrontoPiegato(void*, int n1, const void* t1, int n2, const void* t2)
{
    return ConfrontoPiegato(QStringView(static_cast<const char16_t*>(t1), n1 / 2),
                            QStringView(static_cast<const char16_t*>(t2), n2 / 2));
}

// A pattern compiled once for the rows of a statement: the engine keeps it with the pattern's argument.
struct ModelloRegistrato
{
    std::string fonte;
    char32_t escape;
    ModelloSimile modello;
};

// like(pattern, text[, escape]): the engine's checks and answers (Null for a Null, the blobs as it is
// built to take them, its own errors), the match folded.
void simile(sqlite3_context* contesto, int argc, sqlite3_value** argv)
{
    static const bool blobMai = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") != 0;
    if (blobMai && (sqlite3_value_type(argv[0]) == SQLITE_BLOB || sqlite3_value_type(argv[1]) == SQLITE_BLOB)) {
        sqlite3_result_int(contesto, 0);
        return;
    }
    const auto* modello = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int lunghezza = sqlite3_value_bytes(argv[0]);
    auto* registrato = static_cast<ModelloRegistrato*>(sqlite3_get_auxdata(contesto, 0));
    // A pattern kept from the row before has passed the check already.
    if ((!registrato || !modello || registrato->fonte != std::string_view(modello, std::size_t(lunghezza)))
        && lunghezza > sqlite3_limit(sqlite3_context_db_handle(contesto), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(contesto, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        if (!e)
            return;
        const std::optional<char32_t> uno = ModelloSimile::escapeDi(
            std::string_view(e, std::size_t(sqlite3_value_bytes(argv[2]))));
        if (!uno) {
            sqlite3_result_error(contesto, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = *uno;
    }
    const auto* testo = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!modello || !testo)
        return;
    const std::string_view fonte(modello, std::size_t(lunghezza));
    std::unique_ptr<ModelloRegistrato> nuovo;
    if (!registrato || registrato->fonte != fonte || registrato->escape != escape) {
        nuovo.reset(new ModelloRegistrato{std::string(fonte), escape, ModelloSimile(fonte, escape)});
        registrato = nuovo.get();
    }
    sqlite3_result_int(
        contesto,
        registrato->modello.corrisponde(std::string_view(testo, std::size_t(sqlite3_value_bytes(argv[1])))) ? 1 : 0);
    // The engine may drop it at once: not used after this.
    if (nuovo)
        sqlite3_set_auxdata(contesto, 0, nuovo.release(), [](void* p) { delete static_cast<ModelloRegistrato*>(p); });
}

// The ranges as SQL. Each bound is told to hold few texts, as a text's beginning does: without it the
// engine, which knows nothing of how the texts spread, would take several ranges for much of the table and
// read the table through instead.
CondizionePiegata intervalli(const QString& espressione, const std::vector<IntervalloNoCase>& elenco)
{
    CondizionePiegata out;
    QStringList parti;
    for (const IntervalloNoCase& r : elenco) {
        if (r.da.isNull())
            return {};
        QString parte = QStringLiteral("likelihood(") + espressione + QStringLiteral(" >= ? COLLATE NOCASE, 0.001)");
        out.valori.append(r.da);
        if (!r.a.isNull()) {
            parte += QStringLiteral(" AND likelihood(") + espressione + QStringLiteral(" < ? COLLATE NOCASE, 0.001)");
            out.valori.append(r.a);
        }
        parti.append(parte);
    }
    out.sql = parti.size() == 1 ? parti.front()
                                : QStringLiteral("((") + parti.join(QStringLiteral(") OR (")) + QStringLiteral("))");
    return out;
}

} // namespace

CondizionePiegata IniziaPiegato(const QString& espressione, QStringView prefisso)
{
    return intervalli(espressione, IntervalliPiegati(prefisso));
}

CondizionePiegata TraIValori(const QString& espressione, QVariantList valori, QStringList segni)
{
    // None: a Null, which equals nothing, bound all the same keeps the condition on the index.
    if (valori.isEmpty()) {
        valori.append(QVariant(QMetaType::fromType<QString>()));
        segni = {QStringLiteral("?")};
    }
    return {espressione + QStringLiteral(" COLLATE NOCASE IN (") + segni.join(QLatin1Char(',')) + QLatin1Char(')'),
            std::move(valori)};
}

CondizionePiegata UgualePiegato(const QString& espressione, QStringView testo)
{
    const QString piegato = Piegato(testo);
    if (const std::optional<std::vector<QString>> fonti = ScrittureDi(testo)) {
        // No way of writing it at all (a text that no folding gives): none listed, and nothing is equal.
        QVariantList valori;
        for (const QString& f : *fonti)
            valori.append(f);
        return TraIValori(espressione, valori, QStringList(valori.size(), QStringLiteral("?")));
    }
    // Too many ways: the ranges of a shorter beginning, and the folded comparison on what they hold.
    CondizionePiegata out = IniziaPiegato(espressione, piegato);
    const QString uguale = espressione + QStringLiteral(" = ? COLLATE ") + Database::FoldCase;
    out.sql = out.sql.isEmpty() ? uguale : out.sql + QStringLiteral(" AND ") + uguale;
    out.valori.append(testo.toString());
    return out;
}

bool RegistraPiegatura(sqlite3* connessione)
{
    constexpr int Modo = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return connessione
           && sqlite3_create_collation_v2(connessione, Database::FoldCase.toLatin1().constData(), SQLITE_UTF16_ALIGNED,
                                          nullptr, &confrontoPiegato, nullptr)
                  == SQLITE_OK
           && sqlite3_create_function_v2(connessione, "like", 2, Modo, nullptr, &simile, nullptr, nullptr, nullptr)
                  == SQLITE_OK
           && sqlite3_create_function_v2(connessione, "like", 3, Modo, nullptr, &simile, nullptr, nullptr, nullptr)
                  == SQLITE_OK;
}

} // namespace platform

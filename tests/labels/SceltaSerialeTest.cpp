// The serial of a run's next pallet, chosen from the numerator's stored serial, the serials the run holds
// and what the archive holds of the numerator: which serial, and whether the run takes new ones, up to
// where, and where the numerator is set back to should it use none of them.
#include "StampaFixture.h"

#include "labels/CorsaStampa.h"
#include "model/Gs1.h"
#include "model/Tabelle.h"

#include <optional>

namespace {

using SceltaSerialeTest = StampaFixture;

// The numerator's stored serial is `numero` in every case; the run holds `riserva` (ultimo, cima) when
// given, with its set-back point at `ultimo`.
TEST_F(SceltaSerialeTest, TheSerialComesFromTheRunsOwnOrAfterWhatTheArchiveHoldsAhead)
{
    struct Riserva
    {
        qint64 ultimo;
        qint64 cima;
        qint64 ritorno;
    };
    // The SSCC of a serial with its check digit changed.
    const auto controlloSbagliato = [](int seriale) -> QString {
        const QString giusto = sscc(seriale);
        return giusto.left(17) + QString::number((giusto.right(1).toInt() + 1) % 10);
    };
    const struct
    {
        const char* nome;
        qint64 numero;
        std::optional<Riserva> riserva;
        QList<int> archiviati;
        int daRiservare;
        int seriale;                  // the serial chosen
        std::optional<Riserva> nuova; // the serials taken: nothing when the serial is the run's own
        QStringList altre = {};       // other rows of the archive
    } casi[] = {
        {"a new run takes its pallets' serials", 41, {}, {}, 5, 42, Riserva{41, 46, 41}},
        {"a run of one pallet takes one", 41, {}, {}, 1, 42, Riserva{41, 42, 41}},
        {"a run with none left to number still takes the one", 41, {}, {}, 0, 42, Riserva{41, 42, 41}},
        {"a serial archived ahead is skipped, and set back to", 41, {}, {42}, 5, 43, Riserva{42, 47, 42}},
        {"brought forward past the farthest archived ahead", 41, {}, {42, 44}, 5, 45, Riserva{44, 49, 44}},
        {"the run's own while the numerator stands at their top", 46, Riserva{42, 46, 42}, {}, 5, 43, {}},
        {"the run's own while another station took serials after them", 60, Riserva{42, 46, 42}, {}, 5, 43, {}},
        {"the run's own after one another program archived", 46, Riserva{42, 46, 42}, {43}, 5, 44, {}},
        {"the run's own all archived by another program",
         46,
         Riserva{42, 46, 42},
         {43, 44, 45, 46},
         5,
         47,
         Riserva{46, 51, 46}},
        {"the run's own used up", 46, Riserva{46, 46, 46}, {}, 5, 47, Riserva{46, 51, 46}},
        {"the numerator put back behind the run's top", 30, Riserva{42, 46, 42}, {42}, 5, 43, Riserva{42, 47, 42}},
        {"across the wrap", 999998, {}, {}, 3, 999999, Riserva{999998, 2, 999998}},
        // Ahead of a stored serial is the half of the cycle it issues next: 499,999 serials.
        {"archived at the edge of the half cycle ahead",
         1000,
         {},
         {500999},
         5,
         501000,
         Riserva{500999, 501004, 500999}},
        {"archived just past the half cycle ahead", 1000, {}, {501000}, 5, 1001, Riserva{1000, 1005, 1000}},
        {"archived beyond the half cycle right after the farthest ahead",
         1000,
         {},
         {500999, 501000, 501001},
         5,
         501002,
         Riserva{501001, 501006, 501001}},
        // Eighteen digits of a serial ahead, but not its SSCC: no pallet of the numerator.
        {"a row ahead with a wrong check digit", 41, {}, {}, 5, 42, Riserva{41, 46, 41}, {controlloSbagliato(44)}},
        {"a row ahead with a wrong check digit past the farthest archived",
         41,
         {},
         {43},
         5,
         44,
         Riserva{43, 48, 43},
         {controlloSbagliato(50)}},
    };
    const PartiSSCC parti{"3", "80", "12345", "001"};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        sqlAttivita(QStringLiteral("DELETE FROM Attivita"));
        for (int s : k.archiviati)
            sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES (?)"), {sscc(s)});
        for (const QString& r : k.altre)
            sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES (?)"), {r});
        RiservaSeriali riserva;
        if (k.riserva)
            riserva = {true, k.riserva->ultimo, k.riserva->cima, k.riserva->ritorno};
        platform::Database attivita = ApriAttivita();
        const SceltaSeriale scelta = ScegliSeriale(attivita, parti, k.numero, riserva, k.daRiservare);
        ASSERT_TRUE(scelta.libero.has_value());
        EXPECT_EQ(scelta.libero->seriale, k.seriale);
        EXPECT_EQ(scelta.libero->sscc, sscc(k.seriale));
        ASSERT_EQ(scelta.nuova.has_value(), k.nuova.has_value());
        if (k.nuova) {
            EXPECT_TRUE(scelta.nuova->attiva);
            EXPECT_EQ(scelta.nuova->ultimo, k.nuova->ultimo);
            EXPECT_EQ(scelta.nuova->cima, k.nuova->cima);
            EXPECT_EQ(scelta.nuova->ritorno, k.nuova->ritorno);
        }
    }
}

} // namespace

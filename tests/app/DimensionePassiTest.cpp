// The start-up purge's slice size against disks of known costs: each pallet's deletion costs so much,
// each commit so much (and a few commits far more, as a checkpoint of the journal does). The slices'
// times are worked out from those costs, never measured.
#include "app/PuliziaAvvio.h"

#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Disco
{
    double msRiga;            // the deletion of one pallet
    double msCommit;          // a commit
    QMap<int, double> picchi; // the slices whose commit takes this long instead
};

struct Passo
{
    int righe;
    double ms;
};

// `n` slices sized by DimensionePassi on `disco`, each told what it took.
std::vector<Passo> passi(const Disco& disco, int n)
{
    DimensionePassi dimensione;
    std::vector<Passo> fatti;
    for (int i = 0; i < n; ++i) {
        const int righe = dimensione.righe();
        const double commit = disco.picchi.value(i, disco.msCommit);
        const double ms = righe * disco.msRiga + commit;
        fatti.push_back({righe, ms});
        dimensione.misurato(ms, commit);
    }
    return fatti;
}

std::string descrivi(const std::vector<Passo>& fatti)
{
    std::string testo;
    for (const Passo& p : fatti)
        testo += std::to_string(p.righe) + " in " + std::to_string(p.ms) + " ms; ";
    return testo;
}

} // namespace

// After the first slice, whose costs are not known yet, every slice keeps within its time, commit
// included, and grows at most twice as large as the one before; commits slower than the time keep the
// slices at their smallest.
TEST(DimensionePassi, EverySliceKeepsWithinItsTimeCommitIncluded)
{
    constexpr double D = DimensionePassi::DurataMs;
    const struct
    {
        const char* disco;
        Disco costi;
        int righeInFine;
    } casi[] = {
        {"fast commits: the slices grow to what fits", {0.05, 1, {}}, 380},
        {"commits taking most of the time", {0.2, 15, {}}, 25},
        {"commits slower than the time", {0.05, 45, {}}, DimensionePassi::RigheMinime},
        {"deletions so fast the largest slice fits", {0.001, 0.5, {}}, DimensionePassi::RigheMassime},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.disco);
        const std::vector<Passo> fatti = passi(caso.costi, 40);
        for (std::size_t i = 1; i < fatti.size(); ++i) {
            EXPECT_LE(fatti[i].righe, 2 * fatti[i - 1].righe) << descrivi(fatti);
            if (caso.costi.msCommit < D) {
                EXPECT_LE(fatti[i].ms, D + 1e-9) << i << ": " << descrivi(fatti);
            }
        }
        EXPECT_EQ(fatti.back().righe, caso.righeInFine) << descrivi(fatti);
    }
}

// One slow commit (the journal folded back into the file on a busy disk) makes the next slices small at
// once, not half as large: with their usual commit they keep well within their time. The slices grow
// back as the slow commit does not come again, and a second one a little later meets small slices still.
TEST(DimensionePassi, ASlowCommitMakesTheNextSlicesSmallAtOnce)
{
    const Disco disco{0.1, 1, {{5, 190}, {12, 190}}};
    const std::vector<Passo> fatti = passi(disco, 40);
    const int prima = fatti[5].righe;
    EXPECT_EQ(prima, 190); // grown to what fits: 19 ms of deletions beside a 1 ms commit
    EXPECT_EQ(fatti[6].righe, DimensionePassi::RigheMinime) << descrivi(fatti);
    for (std::size_t i = 6; i < fatti.size(); ++i) {
        if (!disco.picchi.contains(int(i))) {
            EXPECT_LE(fatti[i].ms, DimensionePassi::DurataMs) << i << ": " << descrivi(fatti);
        }
    }
    // The second slow commit lands on a slice still far smaller than before the first.
    EXPECT_LT(fatti[12].righe, prima / 2) << descrivi(fatti);
    EXPECT_EQ(fatti.back().righe, prima) << descrivi(fatti);
}

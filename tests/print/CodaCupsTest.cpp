// The resolution a CUPS queue prints at, from what its scheduler says: in dots per inch whatever unit the
// scheduler gives it in, the coarser of the two directions.

#include "print/CodaCups.h"

#include <gtest/gtest.h>

TEST(CodaCups, TheResolutionIsInDotsPerInchWhateverUnitTheSchedulerGivesItIn)
{
    const struct
    {
        const char* nome;
        int attraverso;
        int lungo;
        bool perCentimetro;
        int dpi;
    } casi[] = {
        {"203 dpi", 203, 203, false, 203},
        {"300 dpi", 300, 300, false, 300},
        {"80 dots per centimetre: a 203 dpi printer", 80, 80, true, 203},
        {"118 dots per centimetre: a 300 dpi printer", 118, 118, true, 300},
        {"finer along the paper: the coarser across", 300, 600, false, 300},
        {"finer across, per centimetre", 236, 118, true, 300},
        {"none across", 0, 203, false, 0},
        {"none along, per centimetre", 80, 0, true, 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(CodaCups::RisoluzioneInDpi(k.attraverso, k.lungo, k.perCentimetro), k.dpi);
    }
}

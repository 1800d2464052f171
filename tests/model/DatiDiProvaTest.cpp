// The designer's sample data: every slot from section [test], missing keys empty.
#include "model/DatiDiProva.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(DatiDiProva, FillsAllHundredSlotsTrimmedAndMissingKeysEmpty)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString ini = cartella.file("init.set");
    testsupport::writeAll(
        ini, "[Settings]\r\nPrtNome=x\r\n[TEST]\r\n00=  380123450010000423  \r\n07=sette\r\n99=ultimo\r\n");
    DatiEtichetta dati;
    dati[50] = "resto di prima";
    CaricaDatiDiProva(dati, ini);
    EXPECT_EQ(dati[0], "380123450010000423");
    EXPECT_EQ(dati[7], "sette");
    EXPECT_EQ(dati[99], "ultimo");
    EXPECT_EQ(dati[50], ""); // every slot is written, a missing key empties it
}

TEST(DatiDiProva, ShippedSettingsGiveASampleForEverySlot)
{
    testsupport::ProgramFolderFixture cartella;
    DatiEtichetta dati;
    CaricaDatiDiProva(dati, cartella.file("init.set"));
    for (int slot = 0; slot < DatiEtichetta::NumeroSlot; ++slot)
        EXPECT_FALSE(dati[slot].isEmpty()) << "slot " << slot;
}

#include "model/Impostazioni.h"

#include "common/TestSupport.h"
#include "model/StatoCondiviso.h"
#include "platform/IniFile.h"
#include "platform/Messenger.h"

#include <QFile>
#include <gtest/gtest.h>

#include <limits>

using testsupport::ProgramFolderFixture;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

class ImpostazioniTest : public ::testing::Test
{
protected:
    ProgramFolderFixture folder;
};

} // namespace

TEST_F(ImpostazioniTest, LeggiImpostazioneTrimsBlanksCutsAtNulAndTellsEmptyFromMissing)
{
    const QString f = folder.file("prova.set");
    QByteArray b("[S]\r\nSpazi=   a b   \r\nTab=\"\tx\t\"\r\nNul=ab");
    b += '\0';
    b += "cd\r\nNulPrima=";
    b += '\0';
    b += "x\r\nVuota=\r\nLunga=" + QByteArray(253, 'y') + " z\r\n";
    writeAll(f, b);

    QString r = "untouched";
    LeggiImpostazione("S", "Spazi", "d", f, r);
    EXPECT_EQ(r, "a b");
    EXPECT_EQ(LeggiImpostazione("S", "Tab", "d", f), "\tx\t"); // only blanks go: tabs inside quotes stay
    EXPECT_EQ(LeggiImpostazione("S", "Nul", "d", f), "ab");
    EXPECT_EQ(LeggiImpostazione("S", "NulPrima", "d", f), "");
    EXPECT_EQ(LeggiImpostazione("S", "Vuota", "d", f), "");
    EXPECT_EQ(LeggiImpostazione("S", "Manca", " d ", f), "d");
    EXPECT_EQ(LeggiImpostazione("S", "Lunga", "d", f), QString(253, 'y')); // cut to 254, then the blank goes
}

TEST_F(ImpostazioniTest, ScriviImpostazioneWritesWhatLeggiImpostazioneReads)
{
    const QString f = folder.file("date.set");
    ASSERT_TRUE(ScriviImpostazione("Lotto", "42", QString::fromUtf8("«p1»«AA»"), f));
    EXPECT_EQ(LeggiImpostazione("LOTTO", "42", "", f), QString::fromUtf8("«p1»«AA»"));
    EXPECT_FALSE(ScriviImpostazione("Lotto", "42", "x", folder.file("no/such/folder.set")));
}

TEST_F(ImpostazioniTest, LoaderRefusesWithoutEitherSettingsFile)
{
    for (const char* missing : {"init.set", "date.set"}) {
        ProgramFolderFixture own;
        ASSERT_TRUE(QFile::remove(own.file(missing)));
        AzzeraStato();
        Impostazioni().StampanteEtichette = "before";
        EXPECT_FALSE(CaricaImpostazioni().has_value()) << missing;
        EXPECT_EQ(Impostazioni().StampanteEtichette, "before") << "nothing read after a refusal";
        EXPECT_EQ(Percorsi().FileImpostazioni, own.file("init.set"));
        EXPECT_EQ(Percorsi().FileFormati, own.file("date.set"));
    }

    platform::RecordingMessenger rec;
    AvvisaImpostazioniMancanti();
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(rec.messages[0].title, "STIVORA");
    EXPECT_EQ(rec.messages[0].text, "Non trovato file con impostazioni, programma annullato");
    EXPECT_EQ(rec.messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(ImpostazioniTest, LoaderGivesEveryDefaultWithoutSectionSettings)
{
    writeAll(folder.file("init.set"), "[Prodotti]\r\nCol0=1500\r\n");
    const auto pos = CaricaImpostazioni();
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->Left, 0);
    EXPECT_EQ(pos->Top, 0);
    EXPECT_EQ(pos->Width, 7200);
    EXPECT_EQ(pos->Height, 3800);
    const ImpostazioniStazione& s = Impostazioni();
    EXPECT_EQ(s.NumeroPallet, "000000");
    EXPECT_EQ(s.CopieEtichetta, 1);
    EXPECT_EQ(s.CopieRistampa, 1);
    EXPECT_EQ(s.StampanteEtichette, "");
    EXPECT_EQ(s.EtichettaBase, "");
    EXPECT_EQ(s.MesiPulizia, 3);
    EXPECT_FALSE(s.PackProdotti);
    EXPECT_FALSE(s.PackPrinted);
    EXPECT_FALSE(s.LottoManuale);
    EXPECT_FALSE(s.MemoData);
    EXPECT_EQ(s.Prefisso1, "");
    EXPECT_EQ(s.RagioneSociale[1], "");
    EXPECT_FALSE(s.AnteprimaStampa.has_value()); // the loader leaves the preview flag to the print forms
    EXPECT_EQ(Percorsi().IniFile, folder.file("init.set"));
    EXPECT_EQ(Percorsi().PathDatabase, folder.file("DataBase/DataBase.mdb"));
    EXPECT_EQ(Percorsi().PathAttivita, folder.file("DataBase/Attivita.mdb"));
}

TEST_F(ImpostazioniTest, LoaderReadsEveryKeyIntoItsVariable)
{
    // Every key a distinct value, so that a key read into the wrong variable shows.
    QByteArray b = "[settings]\r\n"
                   "MainLeft= 120.5 twips\r\nMainTop=-30\r\nMainWidth=\r\nMainHeight=abc\r\n"
                   "SSCC= 000042 \r\n"
                   "Prefisso1=P1\r\nPrefisso2=P2\r\nSuffisso1=S1\r\nSuffisso2=S2\r\n"
                   "Prefisso1P=P1P\r\nPrefisso2P=P2P\r\nSuffisso1P=S1P\r\nSuffisso2P=S2P\r\n"
                   "EtichettaBase=Logistica.lpp\r\nPrtNome=  Zebra ZT410  \r\nAnteprima=1\r\n"
                   "CopieEtichetta=2\r\nCopieRistampa=3\r\nPackProdotti=1\r\nPackPrinted=1\r\nMesiPulizia=012\r\n"
                   "LottoManuale=1\r\nMemoData=1\r\n";
    for (int i = 1; i <= 5; ++i)
        b += "RagSociale" + QByteArray::number(i) + "=Riga " + QByteArray::number(i) + "\r\nDisp"
             + QByteArray::number(i) + "=Campo " + QByteArray::number(i) + "\r\n";
    writeAll(folder.file("init.set"), b);

    const auto pos = CaricaImpostazioni();
    ASSERT_TRUE(pos.has_value());
    EXPECT_DOUBLE_EQ(pos->Left, 120.5);
    EXPECT_EQ(pos->Top, -30);
    EXPECT_EQ(pos->Width, 0) << "present but empty is 0, not the default";
    EXPECT_EQ(pos->Height, 0);
    const ImpostazioniStazione& s = Impostazioni();
    EXPECT_EQ(s.NumeroPallet, "000042");
    const QStringList affissi = {s.Prefisso1,  s.Prefisso2,  s.Suffisso1,  s.Suffisso2,
                                 s.Prefisso1P, s.Prefisso2P, s.Suffisso1P, s.Suffisso2P};
    EXPECT_EQ(affissi, QStringList({"P1", "P2", "S1", "S2", "P1P", "P2P", "S1P", "S2P"}));
    EXPECT_EQ(s.EtichettaBase, "Logistica.lpp");
    EXPECT_EQ(s.StampanteEtichette, "Zebra ZT410");
    EXPECT_FALSE(s.AnteprimaStampa.has_value());
    EXPECT_EQ(s.CopieEtichetta, 2);
    EXPECT_EQ(s.CopieRistampa, 3);
    EXPECT_TRUE(s.PackProdotti);
    EXPECT_TRUE(s.PackPrinted);
    EXPECT_EQ(s.MesiPulizia, 12);
    EXPECT_TRUE(s.LottoManuale);
    EXPECT_TRUE(s.MemoData);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(s.RagioneSociale[i], "Riga " + QString::number(i));
        EXPECT_EQ(s.EtichetteDisp[i], "Campo " + QString::number(i));
    }
}

// The file keeps each flag and count as text, and a hand-edited file may hold any text: every reader
// has always taken a flag as on only for "1", LottoManuale as manual for anything but "0", and a count
// as the number its text begins with.
TEST_F(ImpostazioniTest, FlagsAndCountsReadAsTheirReadersAlwaysTookTheText)
{
    for (const char* testo : {"1", "0", "", "2", "yes", "01"}) {
        SCOPED_TRACE(testo);
        EXPECT_EQ(FlagImpostazione(testo), QString(testo) == "1");
        EXPECT_EQ(LottoManualeImpostazione(testo), QString(testo) != "0");
    }
    const struct
    {
        const char* testo;
        int numero;
    } conteggi[] = {
        {"3", 3},   {"03", 3},  {"012", 12}, {"", 0},        {"x", 0},
        {"-2", -2}, {"2.5", 2}, {"3.5", 4},  {" 4 mesi", 4}, {"99999999999999999999", std::numeric_limits<int>::max()}};
    for (const auto& c : conteggi)
        EXPECT_EQ(NumeroImpostazione(c.testo), c.numero) << c.testo;

    // Through the loader: an empty LottoManuale (not the default "0") lets the operator type the lot.
    writeAll(folder.file("init.set"),
             "[Settings]\r\nLottoManuale=\r\nMemoData=2\r\nPackPrinted= 1 \r\nCopieEtichetta=7\r\nMesiPulizia=abc\r\n");
    ASSERT_TRUE(CaricaImpostazioni().has_value());
    const ImpostazioniStazione& s = Impostazioni();
    EXPECT_TRUE(s.LottoManuale);
    EXPECT_FALSE(s.MemoData);
    EXPECT_TRUE(s.PackPrinted);
    EXPECT_EQ(s.CopieEtichetta, 7);
    EXPECT_EQ(s.MesiPulizia, 0);
}

TEST_F(ImpostazioniTest, ShippedSettingsFilesAreCompleteWindows1252WithCrLf)
{
    for (const char* name : {"init.set", "date.set"}) {
        const QByteArray b = readAll(folder.file(name));
        ASSERT_FALSE(b.isEmpty()) << name;
        EXPECT_EQ(b.count('\n'), b.count("\r\n")) << name << ": every line ends with CRLF";
        EXPECT_TRUE(b.endsWith("\r\n")) << name;
    }

    ASSERT_TRUE(CaricaImpostazioni().has_value());
    EXPECT_EQ(Impostazioni().EtichettaBase, "Logistica.lpp");
    EXPECT_EQ(Impostazioni().MesiPulizia, 3);

    const platform::IniFile init(folder.file("init.set"));
    for (const char* key :
         {"MainLeft",      "MainTop",      "MainWidth",     "MainHeight",  "Azienda",      "SSCC",
          "Prefisso1",     "Prefisso2",    "Suffisso1",     "Suffisso2",   "Prefisso1P",   "Prefisso2P",
          "Suffisso1P",    "Suffisso2P",   "EtichettaBase", "PrtNome",     "Anteprima",    "CopieEtichetta",
          "CopieRistampa", "PackProdotti", "PackPrinted",   "MesiPulizia", "LottoManuale", "MemoData",
          "RagSociale1",   "RagSociale5",  "Disp1",         "Disp5"})
        EXPECT_TRUE(init.value("Settings", key).has_value()) << key;
    const struct
    {
        const char* section;
        int columns;
    } grids[] = {{"Prodotti", 30}, {"Brand", 22}, {"Numeratori", 7}, {"SSCC", 12}};
    for (const auto& g : grids)
        for (int c = 0; c < g.columns; ++c)
            EXPECT_GT(init.read(g.section, "Col" + QString::number(c)).toInt(), 0) << g.section << c;
    for (int slot = 0; slot < 100; ++slot)
        EXPECT_FALSE(init.read("test", QString::number(slot).rightJustified(2, '0')).isEmpty()) << slot;
    EXPECT_EQ(init.read("test", "00"), "380123450010000423");

    const platform::IniFile date(folder.file("date.set"));
    EXPECT_EQ(date.read("Produzione", "01"), QString::fromUtf8("«GG»/«MM»/«AAAA»"));
    EXPECT_EQ(date.read("TMC", "02"), QString::fromUtf8("«MM»/«AAAA»"));
    EXPECT_EQ(date.read("Lotto", "01"), QString::fromUtf8("L«AA»«JJJ»"));
    EXPECT_EQ(date.read("Lotto", "02"), QString::fromUtf8("«p1»«AA»«MM»«GG»«s1»"));
}

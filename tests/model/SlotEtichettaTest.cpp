// The 72 label slots of a pallet, filled from the print form's boxes, under Italian settings.
#include "model/SlotEtichetta.h"
#include "common/StampaQString.h"

#include "model/StatoCondiviso.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::set<int> slotScritti = [] {
    std::set<int> s{0,  2,  3,  10, 11, 15, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 30, 31, 32, 33, 64, 65, 66, 67, 70, 80, 88, 90};
    for (int i = 35; i <= 61; ++i)
        if (i != 50)
            s.insert(i);
    for (int i = 72; i <= 77; ++i)
        s.insert(i);
    for (int i = 81; i <= 85; ++i)
        s.insert(i);
    for (int i = 91; i <= 98; ++i)
        s.insert(i);
    return s;
}();

class SlotEtichettaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Impostazioni().RagioneSociale = {QString(), " Stivora S.p.A. ", "Via Roma 1", "", "", "Italia "};
        platform::Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(9, 5, 59)));
        for (int i = 0; i < DatiEtichetta::NumeroSlot; ++i)
            dati[i] = QStringLiteral("prima %1").arg(i);

        p.SSCC = QStringLiteral("380123450010000423");
        p.CodiceITFCartone = QStringLiteral("08001234567897");
        p.CodiceITFArticolo = QStringLiteral("08001234567880");
        p.Lotto = QStringLiteral(" ab-12 X ");
        p.ProduzioneAMG = QStringLiteral("240305");
        p.ScadenzaAMG = QStringLiteral("240405");
        p.Variante = QStringLiteral(" ");
        p.Volume = QStringLiteral("12");
        p.PesoLordo = QStringLiteral("12,34");
        p.PesoNetto = QStringLiteral(" ");
        p.Cartoni = QStringLiteral("40");
        p.Pezzi = QStringLiteral("6");
        p.PezziPallet = QStringLiteral("240");
        p.Codice = QStringLiteral(" ART1 ");
        p.Descrizione1 = QStringLiteral(" Pasta ");
        p.Descrizione2 = QStringLiteral("");
        p.Brand = QStringLiteral("BR ");
        p.DescBrand = QStringLiteral(" Marca ");
        p.CodiceArticolo = QStringLiteral(" C-9");
        p.DataProduzione = QStringLiteral("");
        p.ScadenzaGMA = QStringLiteral(" 05.04.2024");
        p.Strati = QStringLiteral(" 5");
        p.Formato = QStringLiteral("1 kg ");
        p.Disp = {" d1 ", "d2", "", "", "d5"};
        p.Agg = {"", " a2 ", ""};
        p.ID = QStringLiteral(" ID7 ");
        p.Copie = 2;
    }

    DatiEtichetta dati;
    Pallet p;
};

} // namespace

TEST_F(SlotEtichettaTest, PalletSlots)
{
    const EsitoDatiEtichetta esito = RiempiDatiEtichetta(p, dati);
    ASSERT_TRUE(esito.ok()) << esito.errore.toStdString();
    EXPECT_TRUE(esito.misureFuori.isEmpty());

    const std::map<int, QString> attesi = {
        {0, "380123450010000423"},
        {2, "08001234567897"},
        {3, "08001234567880"},
        {10, "12X"},
        {11, "240305"},
        {15, "240405"},
        {20, " "}, // no variant: one blank, as shown
        // Volume 12.
        {21, "000012"},
        {22, "000120"},
        {23, "001200"},
        {24, "012000"},
        {38, "12"},
        {39, "12,0"},
        {40, "12,00"},
        {41, "012,000"},
        // Gross weight 12,34.
        {25, "000012"},
        {26, "000123"},
        {27, "001234"},
        {28, "012340"},
        {42, "12"},
        {43, "12,3"},
        {44, "12,34"},
        {45, "012,340"},
        // Net weight blank: 0.
        {30, "000000"},
        {31, "000000"},
        {32, "000000"},
        {33, "000000"},
        {46, "0"},
        {47, "0,0"},
        {48, "0,00"},
        {49, "000,000"},
        // 40 cases of 6 pieces: 240 pieces.
        {35, "240"},
        {36, "006"},
        {37, "040"},
        {57, "40"},
        {58, "240"},
        {59, "6"},
        {51, "ART1"},
        {52, "Pasta"},
        {53, ""},
        {54, "BR"},
        {55, "Marca"},
        {56, "C-9"},
        {60, "3 80 12345 001 000042 3"},
        {61, ""}, // blank production-date format
        {64, "09:05"},
        {65, " 05.04.2024"},
        {66, "5"},
        {67, "1 kg"},
        {70, "1000042"},
        {72, "8001234567897"},
        {73, "8001234567880"},
        {74, "001234567897"},
        {75, "001234567880"},
        {76, "34567897"},
        {77, "34567880"},
        {80, "ab-12 X"},
        {81, "d1"},
        {82, "d2"},
        {83, ""},
        {84, ""},
        {85, "d5"},
        {88, "0002"},
        {90, "ID7"},
        {91, "Stivora S.p.A."},
        {92, "Via Roma 1"},
        {93, ""},
        {94, ""},
        {95, "Italia"},
        {96, ""},
        {97, "a2"},
        {98, ""},
    };
    for (const auto& [slot, testo] : attesi) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        EXPECT_EQ(dati[slot], testo);
    }
    // Exactly the 72 slots of a pallet are written; the other 28 keep what they held.
    EXPECT_EQ(slotScritti.size(), 72u);
    EXPECT_EQ(attesi.size(), 72u);
    for (int i = 0; i < DatiEtichetta::NumeroSlot; ++i) {
        if (!slotScritti.count(i)) {
            SCOPED_TRACE(testing::Message() << "slot " << i);
            EXPECT_EQ(dati[i], QStringLiteral("prima %1").arg(i));
        }
    }
}

TEST_F(SlotEtichettaTest, ThousandsAndGivenTime)
{
    p.Cartoni = QStringLiteral("40");
    p.Pezzi = QStringLiteral("30");
    p.PezziPallet = QStringLiteral("1.200");
    p.Ora = QTime(23, 7, 1); // the reprint prints the time of the first print
    p.Copie = 0;
    ASSERT_TRUE(RiempiDatiEtichetta(p, dati).ok());
    EXPECT_EQ(dati[35], "1200");
    EXPECT_EQ(dati[58], "1.200");
    EXPECT_EQ(dati[36], "030");
    EXPECT_EQ(dati[59], "30");
    EXPECT_EQ(dati[64], "23:07");
    EXPECT_EQ(dati[88], "0000");
}

TEST_F(SlotEtichettaTest, MeasureTooLargeLeavesItsSlotsEmpty)
{
    p.PesoLordo = QStringLiteral("1.200"); // a loaded pallet: 1200 kg
    p.Volume = QStringLiteral("1000000");
    const EsitoDatiEtichetta esito = RiempiDatiEtichetta(p, dati);
    ASSERT_TRUE(esito.ok());
    ASSERT_EQ(esito.misureFuori.size(), 2);
    EXPECT_EQ(esito.misureFuori[0].slot, (QList<int>{21, 22, 23, 24}));
    EXPECT_EQ(esito.misureFuori[0].campo, "Volume");
    EXPECT_EQ(esito.misureFuori[0].testo, "1000000");
    EXPECT_EQ(esito.misureFuori[0].casella, "txtVolume");
    EXPECT_EQ(esito.misureFuori[1].slot, (QList<int>{28}));
    EXPECT_EQ(esito.misureFuori[1].campo, "Peso Lordo");
    EXPECT_EQ(esito.misureFuori[1].testo, "1.200");
    EXPECT_EQ(esito.misureFuori[1].casella, "txtPesoL");
    EXPECT_EQ(dati[24], "");
    EXPECT_EQ(dati[25], "001200");
    EXPECT_EQ(dati[27], "120000");
    EXPECT_EQ(dati[28], "");
    // The shown masks still show the whole value.
    EXPECT_EQ(dati[42], "1200");
    EXPECT_EQ(dati[45], "1200,000");
    EXPECT_EQ(dati[38], "1000000");
}

TEST_F(SlotEtichettaTest, UnreadableOrNegativeMeasureRefusesAndWritesNothing)
{
    struct Caso
    {
        QString Pallet::*campo;
        const char* testo;
        const char* errore;
    } casi[] = {
        {&Pallet::Volume, "abc", "Il campo Volume non contiene un numero valido: \"abc\""},
        {&Pallet::PesoLordo, " 12.5 ", "Il campo Peso Lordo non contiene un numero valido: \"12.5\""},
        {&Pallet::PesoNetto, "3 kg", "Il campo Peso Netto non contiene un numero valido: \"3 kg\""},
        {&Pallet::PezziPallet, "x", "Il campo Pezzi per Pallet non contiene un numero valido: \"x\""},
        // A character that shows nothing is named by its code, or the text quoted reads as a number.
        {&Pallet::Volume, "12\a", "Il campo Volume non contiene un numero valido: \"12<U+0007>\""},
        {&Pallet::PesoNetto, "1\u00a0200\u200b",
         "Il campo Peso Netto non contiene un numero valido: \"1<U+00A0>200<U+200B>\""},
        {&Pallet::PesoNetto, "-0,5", "Il campo Peso Netto non può essere negativo"},
        {&Pallet::Volume, "-1", "Il campo Volume non può essere negativo"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        Pallet pallet = p;
        pallet.*c.campo = QString::fromUtf8(c.testo);
        DatiEtichetta copia = dati;
        const EsitoDatiEtichetta esito = RiempiDatiEtichetta(pallet, copia);
        EXPECT_FALSE(esito.ok());
        EXPECT_EQ(esito.errore, QString::fromUtf8(c.errore));
        for (int i = 0; i < DatiEtichetta::NumeroSlot; ++i)
            EXPECT_EQ(copia[i], dati[i]) << "slot " << i;
    }
}

// Layers are a count: "2,5" (cut to "2," by its box), "ab" and "1e1" were printed as typed while the
// archive kept 2, 0 and 1.
TEST_F(SlotEtichettaTest, LayersThatAreNoWholeNumberRefuseTheLabel)
{
    const std::pair<const char*, const char*> casi[] = {
        {"2,", "2,"},
        {"2,5", "2,5"},
        {"ab", "ab"},
        {"1e", "1e"},
        {"1e1", "1e1"},
        // A character that shows nothing is named by its code.
        {"2\x1b", "2<U+001B>"},
    };
    for (const auto& [testo, citato] : casi) {
        SCOPED_TRACE(testo);
        Pallet pallet = p;
        pallet.Strati = QString::fromUtf8(testo);
        DatiEtichetta copia = dati;
        const EsitoDatiEtichetta esito = RiempiDatiEtichetta(pallet, copia);
        EXPECT_EQ(
            esito.errore,
            QStringLiteral("Il campo Strati deve contenere un numero intero: \"%1\"").arg(QString::fromUtf8(citato)));
        EXPECT_EQ(esito.casella, "txtStrati");
        for (int i = 0; i < DatiEtichetta::NumeroSlot; ++i)
            EXPECT_EQ(copia[i], dati[i]) << "slot " << i;
    }
    // The layers the archive keeps, as the reprint shows them: a blank box is 0 layers.
    for (const auto& [testo, stampato] :
         {std::pair{" ", "0"}, std::pair{"", "0"}, std::pair{" 12 ", "12"}, std::pair{"05", "5"}}) {
        SCOPED_TRACE(testo);
        p.Strati = QString::fromUtf8(testo);
        ASSERT_TRUE(RiempiDatiEtichetta(p, dati).ok());
        EXPECT_EQ(dati[66], QString::fromUtf8(stampato));
    }
}

// A negative count printed with its sign (-5 cases as "-005", their pieces as "-030") and was archived.
TEST_F(SlotEtichettaTest, ANegativeCountRefusesTheLabel)
{
    struct Caso
    {
        QString Pallet::*campo;
        const char* testo;
        const char* errore;
        const char* casella;
    };
    const Caso casi[] = {
        {&Pallet::Cartoni, "-5", "Il campo Confezioni per Pallet non può essere negativo", "txtCartoni"},
        {&Pallet::Pezzi, "-6", "Il campo Pezzi per Confezione non può essere negativo", "txtPezzi"},
        {&Pallet::Strati, "-1", "Il campo Strati non può essere negativo", "txtStrati"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        Pallet pallet = p;
        pallet.*c.campo = QString::fromUtf8(c.testo);
        DatiEtichetta copia = dati;
        const EsitoDatiEtichetta esito = RiempiDatiEtichetta(pallet, copia);
        EXPECT_EQ(esito.errore, QString::fromUtf8(c.errore));
        EXPECT_EQ(esito.casella, QString::fromUtf8(c.casella));
        for (int i = 0; i < DatiEtichetta::NumeroSlot; ++i)
            EXPECT_EQ(copia[i], dati[i]) << "slot " << i;
    }
}

TEST(Etichetta, LotForBarcodes)
{
    EXPECT_EQ(CodiceLotto("ab-12 X"), "12X");
    EXPECT_EQ(CodiceLotto("ab-12/X"), "12X");
    EXPECT_EQ(CodiceLotto(QStringLiteral("LÀ9è Z")), "L9Z");
    EXPECT_EQ(CodiceLotto(""), "");
}

// A GTIN box as a product row holds it, also one the product form did not write: zeros in front up to 14
// characters, the check digit kept and checked. A GTIN-12 whose check digit became data gave another
// valid-looking GTIN (036000291452 printed as 00360002914522), a wrong check digit was put right unseen.
TEST(Etichetta, Gtin14NormalisationPadsAndKeepsTheCheckDigit)
{
    struct Caso
    {
        const char* testo;
        const char* atteso;
        const char* errore; // ErroreGtin14 for the item's box, "" none
    } casi[] = {
        {"", "00", ""}, // no code
        {"8001234567897", "08001234567897", ""},
        {" 8001234567897 ", "08001234567897", ""},
        {"08001234567897", "08001234567897", ""},
        {"036000291452", "00036000291452", ""}, // GTIN-12
        {"96385074", "00000096385074", ""},     // GTIN-8
        {"8001234567890", "08001234567890",
         "Il campo Codice ITF Articolo ha la cifra di controllo errata: 8001234567890"},
        {"80012345678905", "80012345678905",
         "Il campo Codice ITF Articolo ha la cifra di controllo errata: 80012345678905"},
        {"12345", "00000000012345", "Il campo Codice ITF Articolo ha la cifra di controllo errata: 12345"},
        {"800123456789012", "800123456789012",
         "Il campo Codice ITF Articolo non contiene un codice valido: 800123456789012"},
        {"8001234 567897", "8001234 567897",
         "Il campo Codice ITF Articolo non contiene un codice valido: 8001234 567897"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(NormalizzaGtin14(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso));
        // A run rewrites its boxes for every pallet: a code normalised again stays as it is (an empty
        // box's "00" became 00000000000000 on the second pallet).
        EXPECT_EQ(NormalizzaGtin14(QString::fromUtf8(c.atteso)), QString::fromUtf8(c.atteso));
        EXPECT_EQ(ErroreGtin14(QString::fromUtf8(c.testo), DidascalieItf[0]), QString::fromUtf8(c.errore));
    }
}

#include "print/barcode/CaptionBarcode.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionBarcode, ReadByPositionAndBuiltBackTheSame)
{
    const QString captions[] = {"<BC1530390>12345", "<BC212030><00>", "<BC15302>12345", "<BC0640200>§02<02>37<37>",
                                "<BC25102180>x > y"};
    for (const QString& caption : captions) {
        const auto letta = LeggiCaptionBarcode(caption);
        ASSERT_TRUE(letta.ok()) << qPrintable(caption);
        const auto composta = ComponiCaptionBarcode(letta.valore);
        ASSERT_TRUE(composta.ok()) << qPrintable(caption);
        EXPECT_EQ(composta.valore, caption);
    }
    const CaptionBarcode p = LeggiCaptionBarcode("<BC1530390>12345").valore;
    EXPECT_EQ(p.TipoBarcode, "15");
    EXPECT_EQ(p.AltezzaBarcode, "30");
    EXPECT_EQ(p.BarraBarcode, "3");
    EXPECT_EQ(p.RotazioneBarcode, "90");
    EXPECT_EQ(p.DatiBarcode, "12345");
    // The first ">" ends the header; later ones belong to the data.
    EXPECT_EQ(LeggiCaptionBarcode("<BC25102180>x > y").valore.DatiBarcode, "x > y");
}

TEST(CaptionBarcode, BuildingTrimsTheBlanksOfTheData)
{
    const CaptionBarcode p{"15", "30", "3", "90", " 12345 "};
    EXPECT_EQ(ComponiCaptionBarcode(p).valore, "<BC1530390>12345");
}

TEST(CaptionBarcode, AnUnreadableHeaderIsRefusedWithoutACrash)
{
    // No type and width chosen, no ">", plain text, too short: none can be taken apart by position.
    const QString captions[] = {"<BC30>ABC", "<BC1530390", "<BC", "", "Testo <01>", "<bc1530390>1", "<BC>"};
    for (const QString& caption : captions) {
        const auto letta = LeggiCaptionBarcode(caption);
        EXPECT_FALSE(letta.ok()) << qPrintable(caption);
        EXPECT_EQ(letta.errore.codice, CodiceErroreBarcode::CaptionNonValida);
        EXPECT_TRUE(letta.errore.descrizione.startsWith("Campo barcode non valido: "))
            << qPrintable(letta.errore.descrizione);
        EXPECT_FALSE(LeggiParametriBarcode(caption, 95).ok());
    }
    EXPECT_TRUE(LeggiCaptionBarcode("<BC15302>").ok()); // ">" at position 9: empty rotation and data
    EXPECT_TRUE(CaptionDiBarcode("<BC"));
    EXPECT_FALSE(CaptionDiBarcode(" <BC1530390>1"));
}

TEST(CaptionBarcode, BuildingRefusesWhatWouldNotReadBack)
{
    const CaptionBarcode casi[] = {
        {"", "30", "2", "0", "X"},    // no symbology chosen
        {"15", "-05", "2", "0", "X"}, // negative height typed
        {"15", "30", "", "0", "X"},   // no width
        {"15", "30", "2", "9>", "X"}, // ">" inside the header
    };
    for (const CaptionBarcode& p : casi) {
        const auto composta = ComponiCaptionBarcode(p);
        EXPECT_FALSE(composta.ok()) << qPrintable(p.TipoBarcode + "|" + p.AltezzaBarcode);
        EXPECT_EQ(composta.errore.codice, CodiceErroreBarcode::CaptionNonValida);
    }
}

struct CasoParametri
{
    const char* nome;
    QString caption;
    int shape;
    int tipo;
    float altezza;
    int barra;
    int rotazione;
    QString dati;
};

void PrintTo(const CasoParametri& c, std::ostream* os)
{
    *os << c.nome;
}

class Parametri : public ::testing::TestWithParam<CasoParametri>
{
};

TEST_P(Parametri, AsThePrintEngineReadsIt)
{
    const CasoParametri& c = GetParam();
    const auto letti = LeggiParametriBarcode(c.caption, c.shape);
    ASSERT_TRUE(letti.ok()) << qPrintable(letti.errore.descrizione);
    EXPECT_EQ(letti.valore.tipo, c.tipo);
    EXPECT_FLOAT_EQ(letti.valore.altezza, c.altezza);
    EXPECT_EQ(letti.valore.barra, c.barra);
    EXPECT_EQ(letti.valore.rotazione, c.rotazione);
    EXPECT_EQ(letti.valore.dati, c.dati);
}

INSTANTIATE_TEST_SUITE_P(
    CasiDiLettura, Parametri,
    ::testing::Values(CasoParametri{"TestoDiritto", "<BC0010200>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"VerticaleA90", "<BC0010200>X", 96, 0, 10, 2, 90, "X"},
                      CasoParametri{"TestoNovantaDiventaZero", "<BC0010290>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"Testo270Diventa180", "<BC00102270>X", 95, 0, 10, 2, 180, "X"},
                      CasoParametri{"Verticale180Diventa270", "<BC00102180>X", 96, 0, 10, 2, 270, "X"},
                      CasoParametri{"Verticale270", "<BC00102270>X", 96, 0, 10, 2, 270, "X"},
                      CasoParametri{"RotazioneAltraDiventaZero", "<BC0010245>X", 96, 0, 10, 2, 0, "X"},
                      CasoParametri{"RotazioneDiUnCarattere", "<BC001029>X", 96, 0, 10, 2, 90, "X"},
                      CasoParametri{"RotazioneVuota", "<BC00102>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"RotazioneNonNumericaComeZero", "<BC00102ab>X", 96, 0, 10, 2, 90, "X"},
                      CasoParametri{"Tipo20ComeCode39", "<BC2010200>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"Tipo23ComeCode39", "<BC2310200>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"Tipo99ComeCode39", "<BC9910200>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"TipoNonNumericoComeCode39", "<BCxx10200>X", 95, 0, 10, 2, 0, "X"},
                      CasoParametri{"AltezzaZeroDiventaDieci", "<BC1500300>X", 95, 15, 10, 3, 0, "X"},
                      CasoParametri{"AltezzaConDecimali", "<BC15.5300>X", 95, 15, 0.5f, 3, 0, "X"},
                      CasoParametri{"BarraZeroLineareDiventaDue", "<BC0310000>X", 95, 3, 10, 2, 0, "X"},
                      CasoParametri{"BarraUnoLineareDiventaDue", "<BC0310100>X", 95, 3, 10, 2, 0, "X"},
                      CasoParametri{"DataMatrixDimensioneZeroResta", "<BC2120000><00>", 95, 21, 20, 0, 0, "<00>"},
                      CasoParametri{"QrDimensioneNove", "<BC2221900>Q", 96, 22, 21, 9, 90, "Q"},
                      CasoParametri{"DatiSenzaSpazi", "<BC0612200>  §00<00>  ", 95, 6, 12, 2, 0, "§00<00>"},
                      CasoParametri{"DatiVuoti", "<BC0612200>", 95, 6, 12, 2, 0, ""}),
    [](const ::testing::TestParamInfo<CasoParametri>& info) { return std::string(info.param.nome); });

TEST(Parametri, ANegativeTypeOrHeightIsRefused)
{
    const auto tipo = LeggiParametriBarcode("<BC-110200>X", 95);
    EXPECT_EQ(tipo.errore.codice, CodiceErroreBarcode::TipoNonValido);
    const auto altezza = LeggiParametriBarcode("<BC00-5200>X", 95);
    EXPECT_EQ(altezza.errore.codice, CodiceErroreBarcode::AltezzaNonValida);
}

} // namespace

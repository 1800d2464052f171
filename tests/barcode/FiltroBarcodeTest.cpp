#include "print/barcode/FiltroBarcode.h"
#include "print/barcode/TipiBarcode.h"

#include <gtest/gtest.h>

namespace {

struct CasoFiltro
{
    const char* nome;
    int tipo;
    QString dati;
    QString atteso;
};

void PrintTo(const CasoFiltro& c, std::ostream* os)
{
    *os << c.nome;
}

class Filtro : public ::testing::TestWithParam<CasoFiltro>
{
};

TEST_P(Filtro, RewritesTheDataForTheSymbology)
{
    QString dati = GetParam().dati;
    FiltraDatiBarcode(dati, GetParam().tipo);
    EXPECT_EQ(dati, GetParam().atteso);
}

const QString Ecirc = QString(QChar(0xCA));

INSTANTIATE_TEST_SUITE_P(
    CasiDelFiltro, Filtro,
    ::testing::Values(
        CasoFiltro{"Code39MaiuscoleESoloAmmessi", 0, "abc-1/x", "ABC-1/X"},
        CasoFiltro{"Code39TieneSimboliEScartaUnderscoreEAccentate", 0, u"a_é*$.+%, ß"_qs, "A*$.+%, "},
        CasoFiltro{"Code39ExtendedSottoIl128", 1, u"ab\u00E9\x01"_qs, "ab\x01"},
        CasoFiltro{"Code128AScartaMinuscole", 2, u"AB cd_`\x01é"_qs, "AB _`\x01"},
        CasoFiltro{"Code128BScartaControlli", 3, u"Ab\x01\x7F\t1é"_qs,
                   "Ab\x7F"
                   "1"},
        CasoFiltro{"Code128CCifrePari", 4, "12345", "123450"},
        CasoFiltro{"Code128CSoloCifreTraLettere", 4, "1a2b3", "1230"},
        CasoFiltro{"Code128CPariResta", 4, "12x34", "1234"},
        CasoFiltro{"Code128AutoSottoIl128", 5, u"Lotto é\x02"_qs, "Lotto \x02"},
        CasoFiltro{"Gs1TieneFnc1EScartaAccentate", 6, u"\u00CA10é1\u00CA15"_qs, u"\u00CA101\u00CA15"_qs},
        CasoFiltro{"Interleaved25CifrePari", 7, "12345", "123450"},
        CasoFiltro{"Standard25SoloCifre", 8, "12-345", "12345"}, CasoFiltro{"Code93Invariato", 9, " abc é ", " abc é "},
        CasoFiltro{"Code11CifreEMeno", 10, "12-3a4", "12-34"}, CasoFiltro{"CodabarStartEStopA", 11, "123", "A123A"},
        CasoFiltro{"CodabarStartEStopPropri", 11, "B12-3C", "B123C"}, CasoFiltro{"CodabarVuoto", 11, "", "AA"},
        CasoFiltro{"CodabarStopUgualeStart", 11, "D45", "D45D"},
        CasoFiltro{"CodabarMinuscoleNonSonoStart", 11, "a1", "A1A"}, CasoFiltro{"MsiInvariato", 12, "12 A", "12 A"},
        CasoFiltro{"UpcA", 13, "03600029145", "036000291452"}, CasoFiltro{"UpcAVuoto", 13, "", "000000000000"},
        // A code of full length keeps its check digit, right or wrong, and a longer one every character:
        // the encoder refuses what is wrong rather than print a symbol that reads another code.
        CasoFiltro{"UpcAInteraResta", 13, "  036000291452 ", "036000291452"},
        CasoFiltro{"UpcACifraErrataResta", 13, "036000291453", "036000291453"},
        CasoFiltro{"UpcATroppoLungaResta", 13, "  036000291459999 ", "036000291459999"},
        CasoFiltro{"UpcEPrimaCifraSostituita", 14, "8123456", "0123456"},
        CasoFiltro{"UpcESistemaUnoResta", 14, "1-234567", "1234567"}, CasoFiltro{"UpcEVuoto", 14, "", "0"},
        CasoFiltro{"Ean13", 15, "400638133393", "4006381333931"},
        CasoFiltro{"Ean13CodiceCorrettoPassa", 15, "4006381333931", "4006381333931"},
        CasoFiltro{"Ean13CifraErrataResta", 15, "4006381333937", "4006381333937"},
        CasoFiltro{"Ean13Gtin14Resta", 15, "08001234567897", "08001234567897"},
        CasoFiltro{"Ean13CompletataConZeri", 15, "12345", "1234500000003"},
        CasoFiltro{"Ean13NonCifraContaZeroERimane", 15, "40063813339X", "40063813339X0"},
        CasoFiltro{"Ean8", 16, "9638507", "96385074"}, CasoFiltro{"Ean8CifraErrataResta", 16, "34000028", "34000028"},
        CasoFiltro{"PostaliE2DInvariati", 17, " 0123 ", " 0123 "},
        CasoFiltro{"PostNetInvariato", 18, "12 345", "12 345"}, CasoFiltro{"RoyalMailInvariato", 19, "sn34", "sn34"},
        CasoFiltro{"Intestazione20Invariata", 20, " x ", " x "},
        CasoFiltro{"DataMatrixInvariato", 21, u" é\u00CA "_qs, u" é\u00CA "_qs},
        CasoFiltro{"QrCodeInvariato", 22, " <x> ", " <x> "},
        CasoFiltro{"TipoFuoriElencoInvariato", 99, " abc ", " abc "},
        CasoFiltro{"TipoNegativoInvariato", -1, " abc ", " abc "}),
    [](const ::testing::TestParamInfo<CasoFiltro>& info) { return std::string(info.param.nome); });

TEST(Filtro, CharactersOutsideTheCodePageCountAsAQuestionMark)
{
    // "→" has no Windows-1252 code: the platform's conversion makes it "?" (63), which Code 128 B keeps
    // and Code 128 C drops; "€" is 128 in the code page, above what Code 128 Auto carries.
    QString dati = u"A→€B"_qs;
    FiltraDatiBarcode(dati, CodiceBarcode::Code128B);
    EXPECT_EQ(dati, u"A→B"_qs);
    dati = u"A→€B"_qs;
    FiltraDatiBarcode(dati, CodiceBarcode::Code128Auto);
    EXPECT_EQ(dati, u"A→B"_qs);
}

TEST(Filtro, PreparaDatiMutaIlParagrafoInFnc1PrimaDelFiltro)
{
    EXPECT_EQ(PreparaDatiBarcode(u"§0212345678901231§10AB"_qs, CodiceBarcode::Gs1_128),
              Ecirc + "0212345678901231" + Ecirc + "10AB");
    // Code 128 Auto carries no FNC1: the mark goes with the filter.
    EXPECT_EQ(PreparaDatiBarcode(u"§10AB"_qs, CodiceBarcode::Code128Auto), "10AB");
    EXPECT_EQ(PreparaDatiBarcode(u"§x"_qs, CodiceBarcode::QrCode), Ecirc + "x");
}

} // namespace

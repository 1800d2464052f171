// Picture masks, regional reading and 6-digit measures, under the station's Italian settings
// (the test main makes Italian the default locale: decimal ",", thousands ".").
#include "model/FormatoNumeri.h"
#include "common/StampaQString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FormatoNumeri, MaskTable)
{
    struct Caso
    {
        double valore;
        const char* maschera;
        const char* atteso;
    } casi[] = {
        {1200, "###,##0", "1.200"},
        {1234567, "##,###,##0", "1.234.567"},
        {0, "###,##0", "0"},
        {240, "###000", "240"},
        {1200, "###000", "1200"}, // whole digits beyond the mask are all shown
        {6, "##000", "006"},
        {3, "00", "03"},
        {0, "#0", "0"},
        {12.7, "###0", "13"},
        {12, "####0.0", "12,0"},
        {12, "000.000", "012,000"},
        {12.34, "###0.00", "12,34"},
        // Halves go away from zero, whole or decimal, on the number as the platform shows it (15
        // significant digits), with the masks of the forms and the labels.
        {12.5, "###0", "13"},
        {12.5, "#0", "13"},
        {2.5, "#######0", "3"},
        {2.5, "00", "03"},
        {13.5, "#####0", "14"},
        {0.5, "#0", "1"},
        {-2.5, "#######0", "-3"},
        {-0.5, "#0", "-1"},
        {0.125, "###0.00", "0,13"},
        {0.135, "###0.00", "0,14"},
        {2.675, "###0.00", "2,68"},   // binary 2.67499..., shown 2,675
        {1.005, "###0.00", "1,01"},   // binary 1.00499...
        {1.15 * 3, "####0.0", "3,5"}, // binary 3.44999...96, shown 3,45
        {1234.565, "###,##0.00", "1.234,57"},
        {12.3451, "###0.00", "12,35"},
        {12.4999, "###0", "12"},
        // Carries through the separator and into a new digit.
        {99.96, "####0.0", "100,0"},
        {9.9995, "000.000", "010,000"},
        {999999.5, "000000", "1000000"},
        // Signs: a value that rounds to zero shows none.
        {-30, "###000", "-030"},
        {-1234.5, "###,##0", "-1.235"},
        {-0.4, "#####0", "0"},
        {-0.001, "###0.00", "0,00"},
        {1e20, "#####0", "100000000000000000000"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " " << c.maschera);
        EXPECT_EQ(FormatoMaschera(c.valore, QString::fromUtf8(c.maschera)), QString::fromUtf8(c.atteso));
    }
}

TEST(FormatoNumeri, MaskFollowsTheGivenLocaleAndRefusesNonFinite)
{
    EXPECT_EQ(FormatoMaschera(1234.5, u"###,##0.0", QLocale::c()), "1,234.5");
    EXPECT_EQ(FormatoMaschera(std::numeric_limits<double>::quiet_NaN(), u"###0"), "");
    EXPECT_EQ(FormatoMaschera(std::numeric_limits<double>::infinity(), u"###0"), "");
}

TEST(FormatoNumeri, RegionalReading)
{
    struct Caso
    {
        const char* testo;
        std::optional<double> atteso;
    } casi[] = {
        {"", 0.0}, // a blank weight or volume box reads as 0
        {"   ", 0.0},
        {"12", 12.0},
        {" 12,5 ", 12.5},
        {"1.200", 1200.0},
        {"1.200,5", 1200.5},
        {"-3", -3.0},
        {"12.5", std::nullopt}, // a misplaced thousands separator is no number, not 125
        {"12,5,3", std::nullopt},
        {"abc", std::nullopt},
        {"12 kg", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        // Only what an Italian operator writes: no exponent (1e3 was read as 1000), no hexadecimal.
        {"1e3", std::nullopt},
        {"1E3", std::nullopt},
        {"1,5e2", std::nullopt},
        {"0x10", std::nullopt},
        {"Infinity", std::nullopt},
        {"-inf", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(LeggiNumeroRegionale(QString::fromUtf8(c.testo)), c.atteso);
    }
}

// A count is a whole number written without decimals: "1,5" pallets were numbered as 2 and "1e1" as 10.
TEST(FormatoNumeri, WholeCountReading)
{
    struct Caso
    {
        const char* testo;
        std::optional<qint64> atteso;
    } casi[] = {
        {"", 0},      {" 12 ", 12},
        {"-2", -2},   {"1.000", 1000},
        {"1,5", {}},  {"1,4", {}},
        {"2,0", {}},  {"2,", {}},
        {"1e1", {}},  {"ab", {}},
        {"1.5", {}},  {"12 pz", {}},
        {"0x10", {}}, {"99999999999999999999", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(LeggiNumeroIntero(QString::fromUtf8(c.testo)), c.atteso);
    }
}

TEST(FormatoNumeri, SixDigitMeasures)
{
    struct Caso
    {
        double valore;
        int decimali;
        std::optional<QString> atteso;
    } casi[] = {
        {12, 0, "000012"},
        {12, 1, "000120"},
        {12, 2, "001200"},
        {12, 3, "012000"},
        {12.34, 1, "000123"},
        {12.34, 3, "012340"},
        {0.5, 0, "000001"}, // a mask's half, away from zero
        {2.5, 0, "000003"},
        {12.345, 2, "001235"},
        {-0.0, 0, "000000"},
        {999999, 0, "999999"},
        {999.9994, 3, "999999"},
        // Does not fit: the slot must stay empty rather than lose a digit.
        {1000000, 0, std::nullopt},
        {999999.5, 0, std::nullopt}, // rounds up to seven digits
        {999.9995, 3, std::nullopt},
        {1000, 3, std::nullopt},
        {100000, 1, std::nullopt},
        {-1, 0, std::nullopt},
        {-0.0001, 3, std::nullopt},
        {std::nan(""), 0, std::nullopt},
        {12, 4, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " /" << c.decimali);
        EXPECT_EQ(MisuraSeiCifre(c.valore, c.decimali), c.atteso);
    }
}

// A weight or volume shown in a box is read back as the very same number: every decimal, no group
// separator (which would make "1.234" of 1.234 read as 1234).
TEST(FormatoNumeri, ANumberShownForABoxReadsBackUnchanged)
{
    struct Caso
    {
        double valore;
        const char* atteso;
    } casi[] = {
        {600.5, "600,5"},
        {1234, "1234"},
        {1.234, "1,234"},
        {1.5, "1,5"},
        {0, "0"},
        {-0.0, "0"},
        {99999999, "99999999"},
        {0.1, "0,1"},
        {2.675, "2,675"},
        {0.0001, "0,0001"},
        {12345.678, "12345,678"},
        {-3.25, "-3,25"},
        {1e20, "100000000000000000000"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore);
        const QString testo = TestoNumeroRegionale(c.valore);
        EXPECT_EQ(testo, QString::fromUtf8(c.atteso));
        EXPECT_EQ(LeggiNumeroRegionale(testo), c.valore);
    }
    EXPECT_EQ(TestoNumeroRegionale(1234.5, QLocale::c()), "1234.5");
    EXPECT_EQ(TestoNumeroRegionale(std::numeric_limits<double>::infinity()), "");
}

// Number reading, rounding, trimming and criterion quoting.
#include "model/Testo.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Testo, LeadingNumberTable)
{
    struct Caso
    {
        QString in;
        double atteso;
    } casi[] = {
        {"12", 12},       {"  12.5kg", 12.5}, {"12,5", 12}, {"abc", 0},  {"", 0},        {"-3.25", -3.25},
        {"+7", 7},        {"1 2", 12},        {".5", 0.5},  {"0007", 7}, {"3.1.4", 3.1}, {"\t5", 0},
        {"0.285", 0.285}, {"1e5", 1},         {"- 4", -4},  {".", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_DOUBLE_EQ(ValoreNumerico(c.in), c.atteso);
    }
    // Exactly the double the text names, so a mask rounds it as written ("0.285" to 0,28).
    EXPECT_EQ(ValoreNumerico("0.285"), 0.285);
    EXPECT_EQ(ValoreNumerico("12 345.678"), 12345.678);
}

TEST(Testo, RoundsHalvesToEven)
{
    EXPECT_EQ(ArrotondaPari(2.5), 2);
    EXPECT_EQ(ArrotondaPari(3.5), 4);
    EXPECT_EQ(ArrotondaPari(-2.5), -2);
    EXPECT_EQ(ArrotondaPari(2.6), 3);
    // Whatever a file holds: no overflow, no undefined result.
    EXPECT_EQ(ArrotondaPari(std::nan("")), 0);
    EXPECT_EQ(ArrotondaPari(HUGE_VAL), 9'000'000'000'000'000);
    EXPECT_EQ(ArrotondaPari(-1e300), -9'000'000'000'000'000);
    EXPECT_EQ(ArrotondaPari(ValoreNumerico(QString(400, '9'))), 9'000'000'000'000'000);
}

TEST(Testo, TrimsBlanksOnly)
{
    EXPECT_EQ(TrimSpazi("  a b  "), "a b");
    EXPECT_EQ(TrimSpazi("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimSpazi("   "), "");
}

TEST(Testo, QuotesApostrophesForCriteria)
{
    struct Caso
    {
        QString in;
        QString atteso;
    } casi[] = {
        {"O'Brien", "O' & chr(39) & 'Brien"}, {"", " "}, {"   ", " "}, {"  ACME  ", "ACME"}, {"ACME", "ACME"},
    };
    for (const Caso& c : casi) {
        QString t = c.in;
        ProteggiApici(t);
        EXPECT_EQ(t, c.atteso) << c.in.toStdString();
    }
}

// What shows nothing is written as its code, a character beyond 16 bits by its whole code point, a lone
// half of a pair by its own; what shows stays, the blank and a character beyond 16 bits included.
TEST(Testo, ATextQuotedForTheOperatorNamesWhatShowsNothing)
{
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("12\a"), QStringLiteral("12<U+0007>")},
        {QStringLiteral("\t1 2\r\n"), QStringLiteral("<U+0009>1 2<U+000D><U+000A>")},
        {QStringLiteral("1\u00a0200\u200b\u2028"), QStringLiteral("1<U+00A0>200<U+200B><U+2028>")},
        {QString::fromUcs4(U"5\U000E0001\U0001F600"), QString::fromUcs4(U"5<U+E0001>\U0001F600")},
        {QStringLiteral("4") + QChar(0xD800), QStringLiteral("4<U+D800>")},
        {QStringLiteral("Città 12,5"), QStringLiteral("Città 12,5")},
    };
    for (const auto& [testo, leggibile] : casi)
        EXPECT_EQ(TestoLeggibile(testo), leggibile) << leggibile.toStdString();
}

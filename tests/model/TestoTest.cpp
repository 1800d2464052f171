// Number reading, rounding, trimming and criterion quoting.
#include "model/Testo.h"

#include <gtest/gtest.h>

TEST(Testo, LeadingNumberTable)
{
    struct Caso
    {
        QString in;
        double atteso;
    } casi[] = {
        {"12", 12},     {"  12.5kg", 12.5}, {"12,5", 12},  {"abc", 0}, {"", 0},
        {"-3.25", -3.25}, {"+7", 7},        {"1 2", 12},   {".5", 0.5}, {"0007", 7},
        {"3.1.4", 3.1}, {"\t5", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_DOUBLE_EQ(ValoreNumerico(c.in), c.atteso);
    }
}

TEST(Testo, RoundsHalvesToEven)
{
    EXPECT_EQ(ArrotondaPari(2.5), 2);
    EXPECT_EQ(ArrotondaPari(3.5), 4);
    EXPECT_EQ(ArrotondaPari(-2.5), -2);
    EXPECT_EQ(ArrotondaPari(2.6), 3);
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
        {"O'Brien", "O' & chr(39) & 'Brien"},
        {"", " "},
        {"   ", " "},
        {"  ACME  ", "ACME"},
        {"ACME", "ACME"},
    };
    for (const Caso& c : casi) {
        QString t = c.in;
        ProteggiApici(t);
        EXPECT_EQ(t, c.atteso) << c.in.toStdString();
    }
}

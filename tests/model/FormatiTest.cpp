// Expansion of date and lot formats.
#include "model/Formati.h"
#include "model/StatoCondiviso.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class Formati : public ::testing::Test
{
protected:
    void SetUp() override { platform::Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    static QDateTime t(int y, int m, int d, int h = 9, int mi = 7) { return {QDate(y, m, d), QTime(h, mi, 30)}; }
};

} // namespace

TEST_F(Formati, PlaceholderTable)
{
    struct Caso
    {
        const char* formato;
        QDateTime quando;
        QString produzione;
        const char* atteso;
    } casi[] = {
        {"«GG»/«MM»/«AAAA»", t(2024, 3, 5), {}, "05/03/2024"},
        {"«AA»«MM»«GG»", t(2024, 3, 5), {}, "240305"},
        {"L«AA»«JJJ»", t(2023, 12, 30), {}, "L23364"},
        {"L«AA»«JJJ»", t(2024, 12, 31), {}, "L24366"},
        {"«GG»-«GG»", t(2024, 3, 5), {}, "05-«GG»"},
        {"«hh»:«mm»", t(2024, 3, 5), {}, "09:07"},
        {"«HH»«gg»«aaaa»«P1»", t(2024, 3, 5), {}, "«HH»«gg»«aaaa»«P1»"},
        {"«A»", t(2030, 1, 1), {}, "0"},
        {"«DDD»", t(2024, 3, 5), "7", "007"},
        {"«DDD»", t(2024, 3, 5), "12", "012"},
        {"«DDD»", t(2024, 3, 5), "", ""},
        {"«DDD»", t(2024, 3, 5), "05/03/2024", "05/03/2024"},
        {"«DDD»«p1»", t(2024, 3, 5), "«MM»", "03"}, // the month step finds the inserted placeholder
        {"", t(2024, 3, 5), {}, ""},
        {"plain text « » «X»", t(2024, 3, 5), {}, "plain text « » «X»"},
        {"«hh»", t(2024, 3, 5, 23, 59), {}, "23"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.formato);
        EXPECT_EQ(EspandiFormato(QString::fromUtf8(c.formato), c.quando, c.produzione), QString::fromUtf8(c.atteso));
    }
}

TEST_F(Formati, PrefixesAndSuffixesFollowTheClocksYear)
{
    Impostazioni().Prefisso1 = " X ";
    Impostazioni().Prefisso1P = "Y";
    Impostazioni().Prefisso2 = "P2";
    Impostazioni().Prefisso2P = "P2P";
    Impostazioni().Suffisso1 = "S1";
    Impostazioni().Suffisso1P = "S1P";
    Impostazioni().Suffisso2 = "S2";
    Impostazioni().Suffisso2P = " S2P ";
    const QString f = QStringLiteral("«p1»1«p2»«s1»«s2»");
    EXPECT_EQ(EspandiFormato(f, t(2024, 2, 1)), "X1P2S1S2");
    EXPECT_EQ(EspandiFormato(f, t(2023, 2, 1)), "Y1P2PS1PS2P");
    EXPECT_EQ(EspandiFormato(f, t(2025, 2, 1)), "Y1P2PS1PS2P");
    // Only the last two digits of the year are compared.
    EXPECT_EQ(EspandiFormato(QStringLiteral("«p1»"), t(2124, 2, 1)), "X");
}

TEST_F(Formati, OutParameterFormOverwritesTheResult)
{
    QString r = QStringLiteral("old");
    EspandiFormato(QStringLiteral("«AAAA»"), t(2024, 3, 5), QString(), r);
    EXPECT_EQ(r, "2024");
}

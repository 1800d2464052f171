// Best-before date, production date as printed, automatic lot and pieces per pallet.
#include "model/DateLotto.h"
#include "model/Pallet.h"
#include "common/StampaQString.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Each test runs with the clock fixed at 01/06/2024 12:34:56, so anything read from the clock is
// fixed too: the lot's «hh»«mm» in RecomputeOnOneProductionMoment comes out as "1234" from this
// time.
class DateLottoTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(12, 34, 56))); }
};

// The time of day of every production moment given to CalcolaScadenza here: a case that keeps the
// time gets it back in momento, and its formatted text ends in " 10:15".
const QTime oraBase(10, 15, 30);

} // namespace

TEST_F(DateLottoTest, BestBeforeTable)
{
    // codice is the unit by its code ("1" days, "2" weeks, "3" months, as UnitaDaCodice maps
    // them), valore the count as text, and fineMese "S" to move the result to the last day of its
    // month. For example, 15/01/2023 +1 month is 15/02, which becomes 28/02/2023 with "S";
    // 10/05/2023 +99 months (8 years and 3 months) is 10/08/2031.
    struct Caso
    {
        const char* nome;
        QDate base;
        const char* codice;
        const char* valore;
        const char* fineMese;
        QDate atteso;
        bool tieneOra; // days and weeks without end of month keep the time of day, the rest is 00:00
    } casi[] = {
        {"31/01 +1 month, leap year", {2024, 1, 31}, "3", "1", "N", {2024, 2, 29}, false},
        {"31/01 +1 month, common year", {2023, 1, 31}, "3", "1", "N", {2023, 2, 28}, false},
        {"31/03 +1 month", {2023, 3, 31}, "3", "1", "N", {2023, 4, 30}, false},
        {"31/05 +1 month", {2023, 5, 31}, "3", "1", "N", {2023, 6, 30}, false},
        {"31/07 +1 month", {2023, 7, 31}, "3", "1", "N", {2023, 8, 31}, false},
        {"30/01 +1 month, common year", {2023, 1, 30}, "3", "1", "N", {2023, 2, 28}, false},
        {"29/02 +12 months", {2024, 2, 29}, "3", "12", "N", {2025, 2, 28}, false},
        {"15/11 +3 months", {2023, 11, 15}, "3", "3", "N", {2024, 2, 15}, false},
        {"15/06 +12 months", {2023, 6, 15}, "3", "12", "N", {2024, 6, 15}, false},
        {"10/05 +99 months", {2023, 5, 10}, "3", "99", "N", {2031, 8, 10}, false},
        {"months rounded, halves to even", {2023, 5, 10}, "3", "2.5", "N", {2023, 7, 10}, false},
        {"0 months", {2023, 5, 10}, "3", "0", "N", {2023, 5, 10}, false},
        {"15/01 +1 month, end of month", {2023, 1, 15}, "3", "1", "S", {2023, 2, 28}, false},
        {"15/06 +12 months, end of month", {2023, 6, 15}, "3", "12", "S", {2024, 6, 30}, false},
        {"10/02 +10 days, end of month", {2023, 2, 10}, "1", "10", "S", {2023, 2, 28}, false},
        {"10/04 +2 weeks, end of month", {2023, 4, 10}, "2", "2", "S", {2023, 4, 30}, false},
        {"31/12 +2 weeks keeps the time", {2023, 12, 31}, "2", "2", "N", {2024, 1, 14}, true},
        {"days keep the time", {2024, 2, 20}, "1", "10", "N", {2024, 3, 1}, true},
        {"days as a leading number", {2024, 2, 20}, "1", " 10 giorni", "N", {2024, 3, 1}, true},
        {"negative days go back", {2024, 3, 1}, "1", "-1", "N", {2024, 2, 29}, true},
        {"blank unit: the production date", {2024, 2, 20}, " ", "30", "N", {2024, 2, 20}, false},
        {"unit 0: the production date", {2024, 2, 20}, "0", "30", "N", {2024, 2, 20}, false},
        {"unit with blanks is no unit", {2024, 2, 20}, " 1", "30", "N", {2024, 2, 20}, false},
        {"no unit, end of month", {2024, 2, 20}, "", "30", "S", {2024, 2, 29}, false},
        // The calendar's own leap years: 2000 has a 29 February, 2100 has none (its last two digits
        // divide by 4, which would give a date that does not exist).
        {"31/01/2000 +1 month", {2000, 1, 31}, "3", "1", "N", {2000, 2, 29}, false},
        {"31/01/2100 +1 month", {2100, 1, 31}, "3", "1", "N", {2100, 2, 28}, false},
        {"2100 end of month", {2100, 2, 3}, "1", "1", "S", {2100, 2, 28}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The format's «GG»/«MM»/«AAAA» «hh»:«mm» gives ScadenzaGMA, which is checked against the
        // date and then " 10:15" or " 00:00".
        const DateScadenza s = CalcolaScadenza(QDateTime(c.base, oraBase), QString::fromUtf8(c.codice),
                                               QString::fromUtf8(c.valore), QString::fromUtf8(c.fineMese),
                                               QStringLiteral("«GG»/«MM»/«AAAA» «hh»:«mm»"));
        ASSERT_TRUE(s.ok()) << s.errore.toStdString();
        // Only a case with tieneOra keeps 10:15:30 in momento. Months, an end of month and no unit
        // all fall to midnight.
        EXPECT_EQ(s.momento, QDateTime(c.atteso, c.tieneOra ? oraBase : QTime(0, 0)));
        EXPECT_EQ(s.Scadenza, c.atteso.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(s.ScadenzaAMG, c.atteso.toString(QStringLiteral("yyMMdd")));
        EXPECT_EQ(s.ScadenzaGMA, c.atteso.toString(QStringLiteral("dd/MM/yyyy"))
                                     + (c.tieneOra ? QStringLiteral(" 10:15") : QStringLiteral(" 00:00")));
    }
}

// Each refused case leaves every text empty and ScadenzaGMA without a value, so a failed
// best-before never leaves a partial date.
TEST_F(DateLottoTest, BestBeforeThatCannotBeComputedIsRefused)
{
    const QDateTime base(QDate(2024, 5, 10), oraBase);
    struct Caso
    {
        const char* codice;
        const char* valore;
    } casi[] = {
        {"3", "-1"}, // a negative count of months (the month would fall to 0 or below)
        {"3", "-13"},   {"3", "999999999999999999999"}, {"1", "99999999999"}, {"2", "9999999999"},
        {"3", "96000"}, // 8000 years on: past the year 9999
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.codice << " " << c.valore);
        const DateScadenza s = CalcolaScadenza(base, QString::fromUtf8(c.codice), QString::fromUtf8(c.valore),
                                               QStringLiteral("N"), QStringLiteral("«GG»"));
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.ScadenzaAMG.isEmpty());
        EXPECT_TRUE(s.Scadenza.isEmpty());
        EXPECT_FALSE(s.ScadenzaGMA.has_value());
    }
    // The negative-months case carries this message. The others are checked only for not being ok.
    EXPECT_EQ(CalcolaScadenza(base, "3", "-1", "N", "").errore,
              "Il TMC in mesi non può essere negativo: data di scadenza non calcolabile");
    // A fraction that rounds to no month at all is no negative count.
    EXPECT_TRUE(CalcolaScadenza(base, "3", "-0.5", "N", "").ok());
}

// A format made only of blanks gives no ScadenzaGMA. The AMG and dd/MM/yyyy texts are still made:
// 31/01/2024 +1 month is clamped to 29/02/2024, as 2024 is a leap year.
TEST_F(DateLottoTest, BlankBestBeforeFormatStillGivesTheDates)
{
    const DateScadenza s = CalcolaScadenza(QDateTime(QDate(2024, 1, 31), oraBase), "3", "1", "N", "   ");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.ScadenzaAMG, "240229");
    EXPECT_EQ(s.Scadenza, "29/02/2024");
    EXPECT_FALSE(s.ScadenzaGMA.has_value());
}

TEST_F(DateLottoTest, ProductFormPreviewUsesTheUnitByPosition)
{
    // 05/06/2024 +10 days is 15/06, and the end of month (true) takes it to 30/06 at 00:00.
    const MomentoScadenza m = CalcolaMomentoScadenza(QDateTime(QDate(2024, 6, 5), oraBase), UnitaTMC::Giorni, 10, true);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.momento, QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
    EXPECT_EQ(UnitaDaCodice("1"), UnitaTMC::Giorni);
    EXPECT_EQ(UnitaDaCodice("2"), UnitaTMC::Settimane);
    EXPECT_EQ(UnitaDaCodice("3"), UnitaTMC::Mesi);
    // Any code other than "1" to "3" is no unit, as "4" shows.
    EXPECT_EQ(UnitaDaCodice("4"), UnitaTMC::Nessuna);
}

TEST_F(DateLottoTest, RecomputeOnOneProductionMoment)
{
    Pallet in;
    in.DataProd = QStringLiteral("05/03/2024");
    in.CodiceTipoTMC = QStringLiteral("3");
    in.ValoreTMC = QStringLiteral("1");
    in.FineMese = QStringLiteral("N");
    in.FormatoProduzione = QStringLiteral("«GG»/«MM»/«AA»");
    in.FormatoScadenza = QStringLiteral("«GG».«MM».«AAAA»");
    in.FormatoLotto = QStringLiteral("L«AA»«JJJ»-«DDD»-«hh»«mm»");

    // 05/03/2024 +1 month is 05/04/2024. In the lot, «AA» is 24, «JJJ» is 065 (31 + 29 + 5, the
    // day of the year in 2024), «DDD» is the production text 05/03/24, and «hh»«mm» is the fixed
    // clock's 12:34.
    const DateLotto r = RicalcolaDateLotto(in, true);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.ProduzioneAMG, "240305");
    EXPECT_EQ(r.ProduzioneGMA, "05/03/2024");
    EXPECT_EQ(r.DataProduzione, "05/03/24");
    EXPECT_EQ(r.ScadenzaAMG, "240405");
    EXPECT_EQ(r.Scadenza, "05/04/2024");
    EXPECT_EQ(r.ScadenzaGMA, "05.04.2024");
    // «DDD» takes the production date as printed; the time is the clock's.
    EXPECT_EQ(r.Lotto, "L24065-05/03/24-1234");
}

// With only DataProd and a lot format set, the unit is empty, so the best-before falls back to the
// production date.
TEST_F(DateLottoTest, RecomputeWithBlankFormatsAndManualLot)
{
    Pallet in;
    in.DataProd = QStringLiteral("05/03/2024");
    in.FormatoLotto = QStringLiteral("«DDD»|«GG»");

    DateLotto r = RicalcolaDateLotto(in, true);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.DataProduzione.has_value()); // the printed production date keeps its text
    EXPECT_FALSE(r.ScadenzaGMA.has_value());
    EXPECT_EQ(r.Scadenza, "05/03/2024"); // no unit: the production date itself
    EXPECT_EQ(r.Lotto, "|05");           // «DDD» of an empty printed date is empty

    in.FormatoLotto.clear();
    EXPECT_FALSE(RicalcolaDateLotto(in, true).Lotto.has_value()); // automatic lot, no format: lot untouched

    in.FormatoLotto = QStringLiteral("L«GG»");
    EXPECT_FALSE(RicalcolaDateLotto(in, false).Lotto.has_value()); // a typed lot is never changed
}

// Refused: empty text, a day that does not exist, year-first order and a two-digit year. Only
// dd/MM/yyyy of a real day is read.
TEST_F(DateLottoTest, RecomputeRefusesWhatIsNoDate)
{
    Pallet in;
    for (const char* data : {"", "31/02/2024", "2024-03-05", "05/03/24"}) {
        SCOPED_TRACE(data);
        in.DataProd = QString::fromUtf8(data);
        const DateLotto r = RicalcolaDateLotto(in, true);
        EXPECT_EQ(r.errore, "Data Produzione non valida");
        EXPECT_TRUE(r.ProduzioneAMG.isEmpty());
        EXPECT_FALSE(r.Lotto.has_value());
    }
    in.DataProd = QStringLiteral("05/03/2024");
    in.CodiceTipoTMC = QStringLiteral("3");
    in.ValoreTMC = QStringLiteral("-2");
    // A valid production date with a best-before that cannot be computed keeps its production
    // texts but is not ok.
    const DateLotto r = RicalcolaDateLotto(in, true);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.ProduzioneAMG, "240305"); // the production texts stand, the best-before ones are empty
    EXPECT_TRUE(r.ScadenzaAMG.isEmpty());
}

TEST_F(DateLottoTest, TextDatesAndFormatKeys)
{
    // Blanks around the text are trimmed and single-digit days and months are read. 29/02/2023 is
    // refused because 2023 has no 29 February.
    EXPECT_EQ(LeggiDataGMA(" 05/03/2024 "), QDate(2024, 3, 5));
    EXPECT_EQ(LeggiDataGMA("5/3/2024"), QDate(2024, 3, 5));
    EXPECT_FALSE(LeggiDataGMA("29/02/2023").isValid());
    EXPECT_EQ(TestoAMG(QDate(2009, 1, 2)), "090102");
    EXPECT_EQ(TestoGMA(QDate(2009, 1, 2)), "02/01/2009");

    // The key is the leading number padded to two digits. An empty text gives "00", and whatever
    // follows the number is dropped.
    EXPECT_EQ(ChiaveFormato("3"), "03");
    EXPECT_EQ(ChiaveFormato("12"), "12");
    EXPECT_EQ(ChiaveFormato(""), "00");
    EXPECT_EQ(ChiaveFormato("07  «GG»"), "07");
}

TEST_F(DateLottoTest, PiecesPerPallet)
{
    // The two leading numbers are multiplied and the product grouped by thousands with dots, as in
    // the Italian locale: 40 × 30 = 1200, written "1.200". An empty count reads as 0.
    EXPECT_EQ(CalcolaPezzi("40", "30"), "1.200");
    EXPECT_EQ(CalcolaPezzi("40", "6"), "240");
    EXPECT_EQ(CalcolaPezzi("", "6"), "0");
    EXPECT_EQ(CalcolaPezzi("12,5", "2"), "24"); // the leading number of "12,5" is 12
    EXPECT_EQ(CalcolaPezzi("1000", "1000"), "1.000.000");
}

// The main window's plain logic: clock and working production date, splash animation, column set-up
// and widths, layout rule and window place.

#include "app/AnimazioneCaricamento.h"
#include "app/DisposizioneMain.h"
#include "app/OrologioMain.h"
#include "model/Impostazioni.h"
#include "products/GrigliaProdotti.h"

#include "common/LimiteFile.h"
#include "common/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Builds a local date and time; the default time of 09:07:30 gives every test that only cares
// about the day the same fixed time of day.
QDateTime momento(int anno, int mese, int giorno, int ora = 9, int minuto = 7, int secondo = 30)
{
    return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuto, secondo));
}

// ---------------------------------------------------------------- clock

TEST(OrologioMain, DayOfTheYearAlwaysInThreeDigits)
{
    // Day of the year padded to three digits: 14 February is 31 + 14 = 45, and 26 October of leap
    // 2024 is 274 + 26 = 300.
    EXPECT_EQ(OrologioMain::GiornoAnno(QDate(2024, 1, 7)), "007");
    EXPECT_EQ(OrologioMain::GiornoAnno(QDate(2024, 2, 14)), "045");
    EXPECT_EQ(OrologioMain::GiornoAnno(QDate(2024, 10, 26)), "300");

    OrologioMain o;
    o.inizia(momento(2024, 1, 7));
    EXPECT_EQ(o.txtDataProd(), "07/01/2024");
    EXPECT_EQ(o.txtDataJul(), "(007)");
    // Crossing into a new year restarts the day panel at 001; the second argument false means the
    // window is not minimised.
    o.tick(momento(2025, 1, 1, 0, 0, 1), false);
    EXPECT_EQ(o.pannelloGiorno(), "GG 001");
}

TEST(OrologioMain, PanelsShowTheDateInItalianAndTheTime)
{
    // The default locale is set to Italian for the weekday abbreviation: 5 March 2024 is a
    // Tuesday, "Mar". The setting lasts for the rest of the process.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    OrologioMain o;
    o.inizia(momento(2024, 3, 5));
    // tick returns true when it rewrote the panels; 5 March is day 31 + 29 + 5 = 65.
    EXPECT_TRUE(o.tick(momento(2024, 3, 5, 9, 7, 30), false));
    EXPECT_EQ(o.pannelloData(), "Mar 05/03/2024");
    EXPECT_EQ(o.pannelloGiorno(), "GG 065");
    EXPECT_EQ(o.pannelloOra(), "09:07:30");
    EXPECT_EQ(o.txtOraProd(), "09:07");
    EXPECT_EQ(o.txtData2(), "05/03/2024");
    // The second half of the same second rewrites nothing.
    EXPECT_FALSE(o.tick(momento(2024, 3, 5, 9, 7, 30), false));
}

TEST(OrologioMain, MinimisedThePanelsStopAndThenResume)
{
    OrologioMain o;
    o.inizia(momento(2024, 3, 5));
    o.tick(momento(2024, 3, 5, 9, 0, 0), false);
    // While minimised, tick returns false and the clock panel keeps its last time.
    EXPECT_FALSE(o.tick(momento(2024, 3, 5, 9, 0, 5), true));
    EXPECT_EQ(o.pannelloOra(), "09:00:00");
    EXPECT_EQ(o.txtOraProd(), "09:00"); // the production time box goes on
    // The first tick after the window is restored rewrites the panel at once, with that tick's
    // time.
    EXPECT_TRUE(o.tick(momento(2024, 3, 5, 9, 0, 6), false));
    EXPECT_EQ(o.pannelloOra(), "09:00:06");
}

TEST(OrologioMain, ADateFollowingTodayChangesAtMidnightAFixedOneDoesNot)
{
    OrologioMain o;
    o.inizia(momento(2024, 3, 5));
    // A midnight tick moves a production date that follows today: 6 March is day 66.
    o.tick(momento(2024, 3, 6, 0, 0, 0), false);
    EXPECT_TRUE(o.segueOggi());
    EXPECT_EQ(o.txtDataProd(), "06/03/2024");
    EXPECT_EQ(o.txtDataJul(), "(066)");

    // A fixed production date is given as text, with its day of the year in the "DDD/YY" form; 1
    // March is day 61.
    o.impostaDataProduzione("01/03/2024", "061/24", momento(2024, 3, 6));
    EXPECT_FALSE(o.segueOggi()); // red
    EXPECT_EQ(o.txtDataJul(), "(061)");
    // The day panel still follows the calendar (7 March, 067), while the fixed production date and
    // its day stay put.
    o.tick(momento(2024, 3, 7, 0, 0, 1), false);
    EXPECT_EQ(o.txtDataProd(), "01/03/2024");
    EXPECT_EQ(o.txtDataJul(), "(061)");
    EXPECT_EQ(o.pannelloGiorno(), "GG 067");

    // Choosing today again: blue, and the clock follows the calendar.
    o.impostaDataProduzione("07/03/2024", "067/24", momento(2024, 3, 7));
    EXPECT_TRUE(o.segueOggi());
    o.tick(momento(2024, 3, 8, 0, 0, 1), false);
    EXPECT_EQ(o.txtDataProd(), "08/03/2024");
}

// ---------------------------------------------------------------- splash animation

TEST(AnimazioneCaricamento, OneMoreDotEveryFiveTicks)
{
    AnimazioneCaricamento a;
    a.inizia();
    QStringList visti;
    // 35 ticks give seven changes, on every fifth tick. The dots go from one to five, then back to
    // none, so one full turn takes 30 ticks.
    for (int tick = 1; tick <= 35; ++tick) {
        const bool cambiato = a.tick();
        EXPECT_EQ(cambiato, tick % 5 == 0) << tick;
        if (cambiato)
            visti.append(a.testo());
    }
    EXPECT_EQ(visti, QStringList({"Caricamento.", "Caricamento..", "Caricamento...", "Caricamento....",
                                  "Caricamento.....", "Caricamento", "Caricamento."}));

    // A text set from outside is not animated: ten ticks, which would have added two dots, leave
    // it as it is.
    a.setTesto("Attendere");
    for (int tick = 0; tick < 10; ++tick)
        a.tick();
    EXPECT_EQ(a.testo(), "Attendere");
}

// ---------------------------------------------------------------- grid columns

TEST(GrigliaProdottiMain, CaptionsOnTwoLinesAndFormats)
{
    // 30 columns, each caption on two lines split by "\n"; column 0 has only a second line.
    const ColonneGriglia g(DefinizioneGrigliaMain());
    EXPECT_EQ(g.numero(), 30);
    EXPECT_EQ(g.intestazione(0), "\nCodice");
    EXPECT_EQ(g.intestazione(4), "Codice ITF/EAN\nArticolo");
    EXPECT_EQ(g.intestazione(28), "Campo\na disposizione 5");

    // With the Italian locale, decimals are written with a comma, as in "652,400".
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(g.formatta(7, 3.0), "03");         // TipoLotto "00"
    EXPECT_EQ(g.formatta(13, 40), "40");         // Quantita "###0"
    EXPECT_EQ(g.formatta(8, 0.0), "0");          // ValoreTMC "###0"
    EXPECT_EQ(g.formatta(15, 12.5), "13");       // Strati "#0", half away from zero
    EXPECT_EQ(g.formatta(17, 652.4), "652,400"); // PesoNetto "####0.000"
    EXPECT_EQ(g.formatta(9, 1), "1");            // TipoTMC: no format
    EXPECT_EQ(g.formatta(7, QVariant(QString("x"))), "x");
    EXPECT_EQ(g.formatta(17, QVariant()), "");
}

TEST(GrigliaProdottiMain, WidthsFromInitSetWithDefaultsAndHiddenColumns)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString ini = cartella.file("init.set");
    // A file without a [Prodotti] section gives every default; columns 21 to 23 default to 0, that
    // is, hidden.
    testsupport::writeAll(ini, "[Settings]\r\n");
    ColonneGriglia g(DefinizioneGrigliaMain());
    g.leggiLarghezze(ini);
    const QList<double> predefinite = {1500, 2800, 2800, 1500, 1400, 1400, 1400, 480, 480, 480,
                                       480,  480,  480,  750,  750,  500,  500,  800, 800, 800,
                                       1200, 0,    0,    0,    480,  480,  480,  480, 480, 1050};
    EXPECT_EQ(g.larghezze(), predefinite);

    // The lower-case section and key names are still found, and " 2000 " is read with its spaces
    // trimmed. "612.5 twips" gives its leading number, while Col22's 2000 is ignored because that
    // column stays hidden.
    testsupport::writeAll(ini, "[prodotti]\r\ncol0= 2000 \r\nCol22=2000\r\nCol5=abc\r\nCol6=\r\nCol7=612.5 twips\r\n");
    g.leggiLarghezze(ini);
    EXPECT_EQ(g.larghezza(0), 2000);
    EXPECT_EQ(g.larghezza(22), 0); // stays hidden
    EXPECT_EQ(g.larghezza(5), 0);  // no number: hidden until corrected
    EXPECT_EQ(g.larghezza(6), 0);  // present but empty
    EXPECT_EQ(g.larghezza(7), 612.5);
    EXPECT_EQ(g.larghezza(1), 2800); // missing key: default
}

TEST(GrigliaProdottiMain, ResizingWritesCol0ToCol12AndShowsTheWidth)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString ini = cartella.file("init.set");
    testsupport::writeAll(ini, "[Prodotti]\r\nCol0=1500\r\nCol7=612.5\r\nCol15=500\r\nCol20=9999\r\n");
    ColonneGriglia g(DefinizioneGrigliaMain());
    g.leggiLarghezze(ini);

    // Column 0 at 1500 twips: the box's left edge stands where the column ends.
    ColonneGriglia::BoxLarghezza box = g.ridimensiona(0, 1500, 12225);
    // The box showing the width follows column 0's right edge, which ends at 1500 twips.
    EXPECT_EQ(box.Left, 1920);
    EXPECT_EQ(box.Top, 620);
    EXPECT_EQ(box.Testo, "1500");

    // A 3000-twip column whose right edge lies beyond the window.
    box = g.ridimensiona(6, 3000, 12225);
    // Past the window's right edge the box is held at the window width minus 3180, whatever the
    // column's own edge is.
    EXPECT_EQ(box.Left, 12225 - 3180);

    box = g.ridimensiona(15, 1234.7, 20000);
    // The width shown is cut to 1234, not rounded, unlike the grid's "#0" format.
    EXPECT_EQ(box.Testo, "1234");
    g.scriviLarghezze(ini);
    // Col6 holds the new 3000, and Col7 keeps its 612.5 with a point, even under the Italian
    // locale.
    const QStringList attese = {"1500",  "2800", "2800", "1500", "1400", "1400", "3000",
                                "612.5", "480",  "480",  "480",  "480",  "480"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(LeggiImpostazione("Prodotti", QString("Col%1").arg(i), "?", ini), attese.at(i)) << i;
    // Column 15's new width lasts until the next set-up; the keys past Col12 are never written.
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col15", "?", ini), "500");
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col20", "?", ini), "9999");
    // A key past Col12 is not created either, so the default "?" comes back.
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col13", "?", ini), "?");
}

// Widths the disk cannot take: init.set stays whole, and the reason comes back for the grid to show.
TEST(GrigliaProdottiMain, WidthsTheDiskCannotTakeLeaveTheFileWholeAndSayWhy)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString ini = cartella.file("init.set");
    const QByteArray prima = "[Prodotti]\r\nCol0=1500\r\n";
    testsupport::writeAll(ini, prima);
    ColonneGriglia g(DefinizioneGrigliaMain());
    g.leggiLarghezze(ini);
    g.ridimensiona(0, 1700, 12225);
    QString motivo;
    {
        // While disco is in scope, the write fails.
        const LimiteFile disco(16);
        EXPECT_FALSE(g.scriviLarghezze(ini, &motivo));
    }
    EXPECT_FALSE(motivo.isEmpty());
    // The failed write leaves init.set byte for byte as it was.
    EXPECT_TRUE(testsupport::readAll(ini) == prima);
    // The width of 1700 from the resize is still pending after the failure, so the next write
    // saves it.
    EXPECT_TRUE(g.scriviLarghezze(ini));
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col0", "?", ini), "1700");
}

// ---------------------------------------------------------------- layout and place

TEST(DisposizioneMain, MinimumSizesAndTheLayoutRule)
{
    // Both sizes asked for are below the minimum, so the layout uses 12225 × 8610 instead.
    const DisposizioneMain d = DisposizioneMain::Calcola(7200, 3800);
    EXPECT_EQ(d.Larghezza, 12225);
    EXPECT_EQ(d.Altezza, 8610);
    EXPECT_EQ(d.Griglia, QRectF(120, 120, 12225 - 1820, 8610 - 2340));
    // The grid is 12225 − 1820 = 10405 wide from x 120, so the buttons start 120 to its right.
    EXPECT_EQ(d.CmdFindProd.topLeft(), QPointF(120 + 10405 + 120, 120));
    EXPECT_EQ(d.CmdFindAll.top(), 120 + 1695 + 120);
    EXPECT_EQ(d.CmdFine.bottom(), d.Griglia.bottom());
    EXPECT_EQ(d.Picture3.topLeft(), QPointF(240, d.Griglia.bottom() + 160));
    EXPECT_EQ(d.Image1.topLeft(), QPointF(12225 - 2250 - 220, d.Griglia.bottom() + 100));
    EXPECT_EQ(d.Picture2.topLeft(), QPointF(d.Image1.left() - 2895 - 240, d.Griglia.bottom() + 60));
    EXPECT_EQ(d.LarghezzaTxtCodice, 3735);

    const DisposizioneMain grande = DisposizioneMain::Calcola(15360, 11520);
    // Above the minimum the grid grows with the window: 13540 × 9180.
    EXPECT_EQ(grande.Griglia.size(), QSizeF(15360 - 1820, 11520 - 2340));
}

TEST(PostoFinestra, UnchangedValuesGoBackAsRead)
{
    PostoFinestra posto;
    // Twips become pixels at 15 to the pixel, as these numbers show: 127 → 8, 15367 → 1024,
    // 11520.5 → 768.
    const QRect r = posto.applica({127, 0, 15367, 11520.5});
    EXPECT_EQ(r, QRect(8, 0, 1024, 768));
    // An unchanged rectangle goes back as the twips that were read, not as 8 × 15.
    PosizioneFinestra p = posto.daSalvare(r);
    EXPECT_EQ(p.Left, 127);
    EXPECT_EQ(p.Width, 15367);
    EXPECT_EQ(p.Height, 11520.5);
    // Only the values that changed are saved again: left 20 → 300 and width 1000 → 15000. The
    // height of 768 is unchanged, so its 11520.5 as read is kept.
    p = posto.daSalvare(QRect(20, 0, 1000, 768));
    EXPECT_EQ(p.Left, 300);
    EXPECT_EQ(p.Top, 0);
    EXPECT_EQ(p.Width, 15000);
    EXPECT_EQ(p.Height, 11520.5);
}

} // namespace

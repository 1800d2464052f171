// The browse grid with a column table that is not the products': its own init.set section, key range,
// hidden column, number format, alignment and width-box place; the set-up after every binding, what a
// resize shows and writes, the hand-over of a row by the record selector band only, and the search
// column kept across every reading of the list.

#include "grid/GrigliaSfoglia.h"

#include "grid/ModelloGriglia.h"
#include "grid/RicercaGriglia.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Unita.h"
#include "platform/Messenger.h"
#include "platform/ui/CaselleModulo.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QStringList Schema{
    QStringLiteral(
        "CREATE TABLE Numeri (Nome TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Valore REAL, Nota TEXT, Riservato TEXT)"),
};

DefinizioneGriglia definizione()
{
    DefinizioneGriglia d;
    d.Titolo = QStringLiteral("Elenco Numeri");
    d.Sezione = QStringLiteral("Numeri");
    d.Tabella = QStringLiteral("Numeri");
    d.Colonne = {
        {"Nome", "", "Nome", "1500", ""},
        {"Valore", "Valore", "attuale", "900", "000000", false, Qt::AlignRight},
        {"Nota", "", "Nota", "2000", ""},
        {"Riservato", "", "Riservato", "600", "", true},
    };
    d.ColonneScritte = 2;
    d.SinistraBox = 60;
    d.AltoBox = 400;
    return d;
}

class GrigliaSfogliaTest : public ::testing::Test
{
protected:
    GrigliaSfogliaTest()
    {
        Percorsi().IniFile = cartella.file("init.set");
        testsupport::writeAll(Percorsi().IniFile, "[Numeri]\r\nCol2=abc\r\nCol3=700\r\n");
        {
            platform::Database db(percorso(), Schema);
            db.exec("INSERT INTO Numeri VALUES ('B', 42, 'due', 'x'), ('A', 7, 'uno', 'y')");
        }
        area.resize(Pixel(9000), Pixel(4500));
        griglia.vista()->setGeometry(RettangoloPixel(60, 300, 8000, 3600));
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area, testsupport::AttesaMassimaMs));
    }

    QString percorso() const { return cartella.file("Numeri.mdb"); }
    QStringList codici() const
    {
        QStringList out;
        for (int r = 0; r < modello.rowCount(); ++r)
            out.append(modello.codice(r));
        return out;
    }
    QString larghezzaScritta(int colonna)
    {
        return LeggiImpostazione("Numeri", ColonneGriglia::Chiave(colonna), "<nessuno>", Percorsi().IniFile);
    }

    testsupport::ProgramFolderFixture cartella{false};
    ModelloGriglia modello{definizione(), [this] { return platform::Database(percorso(), Schema); }};
    QWidget area;
    GrigliaSfoglia griglia{modello, &area, QStringLiteral("grdDataGrid")};
};

TEST_F(GrigliaSfogliaTest, EveryBindingSetsTheColumnsUpFromItsOwnSection)
{
    modello.apri({"Numeri", {}, {}, "Nome"});
    QHeaderView* h = griglia.vista()->horizontalHeader();
    EXPECT_EQ(griglia.vista()->objectName(), "grdDataGrid");
    EXPECT_EQ(griglia.titolo()->text(), "Elenco Numeri");
    EXPECT_EQ(h->sectionSize(0), 100);
    EXPECT_EQ(h->sectionSize(1), 60);
    EXPECT_TRUE(h->isSectionHidden(2)); // no number in init.set
    EXPECT_TRUE(h->isSectionHidden(3)); // hidden whatever init.set says
    EXPECT_EQ(modello.headerData(1, Qt::Horizontal).toString(), "Valore\nattuale");
    EXPECT_EQ(modello.data(modello.index(0, 1)).toString(), "000007");
    EXPECT_EQ(modello.data(modello.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(modello.codice(1), "B");

    // A width changed in init.set shows at the next binding.
    ScriviImpostazione("Numeri", "Col2", "1800", Percorsi().IniFile);
    modello.riesegui();
    EXPECT_FALSE(h->isSectionHidden(2));
    EXPECT_EQ(h->sectionSize(2), 120);
}

TEST_F(GrigliaSfogliaTest, AResizeShowsTheBoxAndWritesItsKeyRangeOnly)
{
    modello.apri({"Numeri", {}, {}, "Nome"});
    QLineEdit* box = griglia.boxLarghezza();
    EXPECT_FALSE(box->isVisible());
    griglia.vista()->horizontalHeader()->resizeSection(1, 80); // 1200 twips
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "1200");
    // 300 (record selector) + 1500 + 1200, then the grid's own offset of 60.
    EXPECT_EQ(box->pos(), QPoint(Pixel(3060), Pixel(400)));
    EXPECT_EQ(larghezzaScritta(0), "1500");
    EXPECT_EQ(larghezzaScritta(1), "1200");
    EXPECT_EQ(larghezzaScritta(2), "abc"); // past the key range: never written
    EXPECT_EQ(larghezzaScritta(3), "700");

    // A press in the rows hides the box.
    QTest::mousePress(griglia.vista()->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(box->isVisible());
    QTest::mouseRelease(griglia.vista()->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
}

TEST_F(GrigliaSfogliaTest, OnlyAReleaseOverTheRecordSelectorHandsTheCurrentRowOver)
{
    QSignalSpy scelte(&griglia, &GrigliaSfoglia::rigaScelta);
    QHeaderView* selettore = griglia.vista()->verticalHeader();
    // An empty list has no row to hand over.
    QTest::mouseClick(selettore->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(scelte.count(), 0);

    modello.apri({"Numeri", {}, {}, "Nome"});
    const int y = selettore->sectionViewportPosition(1) + 3;
    QTest::mouseClick(griglia.vista()->viewport(), Qt::LeftButton, {}, QPoint(30, y));
    QApplication::processEvents();
    EXPECT_EQ(scelte.count(), 0);
    QTest::mouseClick(selettore->viewport(), Qt::LeftButton, {}, QPoint(selettore->width() / 2, y));
    EXPECT_EQ(scelte.count(), 0); // once the event is over
    QApplication::processEvents();
    ASSERT_EQ(scelte.count(), 1);
    EXPECT_EQ(scelte.at(0).at(0).toInt(), 1);
}

TEST_F(GrigliaSfogliaTest, AnEmptyListSaysSoAndTheNoteFollowsEveryBinding)
{
    QLabel* nota = griglia.avvisoListaVuota();
    EXPECT_TRUE(griglia.listaVuota()); // nothing bound yet
    EXPECT_TRUE(nota->isVisible());
    EXPECT_EQ(nota->text(), "Nessun elemento da visualizzare");

    modello.apri({"Numeri", {}, {}, "Nome"});
    EXPECT_FALSE(griglia.listaVuota());
    EXPECT_FALSE(nota->isVisible());

    {
        platform::Database db(percorso(), Schema);
        db.exec("DELETE FROM Numeri");
    }
    modello.riesegui();
    EXPECT_TRUE(griglia.listaVuota());
    EXPECT_TRUE(nota->isVisible());
    EXPECT_EQ(nota->width(), griglia.vista()->viewport()->width());
}

// The operator clicks "Nota": whatever reads the list again (a filter, a sort, the reading after a
// row went to a form, ReQuery, even an empty filter in between), Cerca and Seleziona still act on
// "Nota", the column the search group names, and its cell stays the current one.
TEST_F(GrigliaSfogliaTest, TheColumnChosenStaysTheSearchColumnAcrossEveryReading)
{
    platform::RecordingMessenger messaggi;
    ScriviImpostazione("Numeri", "Col2", "2000", Percorsi().IniFile);
    RicercaGriglia ricerca(modello);
    platform::CaselleModulo caselle(&area);
    GrigliaSfoglia::GruppoRicerca gruppo{new QLabel(&area), new QLineEdit(&area), new QToolButton(&area),
                                         new QToolButton(&area)};
    griglia.collegaRicerca(ricerca, gruppo, caselle);
    ricerca.apriTutte(); // A, B
    QTableView* v = griglia.vista();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(modello.index(0, 2)).center());
    ASSERT_EQ(gruppo.didascalia->text(), "\nNota");
    ASSERT_EQ(griglia.colonnaCorrente(), 2);

    auto cerca = [&](const QString& testo) {
        gruppo.testo->setText(testo);
        QTest::mouseClick(gruppo.cerca, Qt::LeftButton);
        QApplication::processEvents();
    };
    auto seleziona = [&](const QString& testo) {
        gruppo.testo->setText(testo);
        QTest::mouseClick(gruppo.seleziona, Qt::LeftButton);
        QApplication::processEvents();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> letture{
        {"filter", [&] { seleziona("*"); }},
        {"reading after a form", [&] { ricerca.rileggi(); }},
        {"row handed over, then read again",
         [&] {
             QHeaderView* selettore = v->verticalHeader();
             QTest::mouseClick(selettore->viewport(), Qt::LeftButton, {},
                               QPoint(selettore->width() / 2, selettore->sectionViewportPosition(1) + 3));
             QApplication::processEvents();
             ricerca.rileggi();
         }},
        {"sort",
         [&] { QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->currentIndex()).center()); }},
        {"ReQuery", [&] { ricerca.apriTutte(); }},
        {"empty filter, then a filter",
         [&] {
             seleziona("nessuna");
             ASSERT_EQ(modello.rowCount(), 0);
             seleziona("d*");
             ASSERT_EQ(codici(), QStringList({"B"}));
             ricerca.apriTutte();
         }},
    };
    for (const auto& [nome, lettura] : letture) {
        SCOPED_TRACE(nome);
        lettura();
        EXPECT_EQ(griglia.colonnaCorrente(), 2);
        EXPECT_EQ(v->currentIndex(), modello.index(0, 2));
        // The second row's note: Cerca finds it in "Nota", with no message.
        cerca(modello.data(modello.index(1, 2)).toString());
        EXPECT_EQ(v->currentIndex(), modello.index(1, 2));
        EXPECT_TRUE(messaggi.messages.isEmpty()) << messaggi.messages.value(0).title.toStdString();
        messaggi.messages.clear();
        griglia.rendiCorrente(0);
    }
}

} // namespace

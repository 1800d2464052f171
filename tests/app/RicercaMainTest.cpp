// The search box of the main window end to end: keys typed and ended as a scanner ends them, the
// classification, the GTIN look-up, the hand-over to the print form and the re-query after it.

#include "AppFixture.h"

#include "common/Gtin.h"
#include "common/TestSupport.h"

#include <QFile>
#include <QSignalSpy>

using namespace apptest;

namespace {

using testsupport::gtin14;
using testsupport::sbagliato;

// Item GTINs: one product each, one shared by two products, one stored only as a case GTIN.
const QString Gtin1 = gtin14("0800123456789");    // P001's item GTIN
const QString Gtin2 = gtin14("0800123400001");    // P002 and P003 share it
const QString Gtin3 = gtin14("1800123456789");    // P004's case GTIN only
const QString Gtin8 = "00000096385074";           // P005's item GTIN, scanned as the EAN-8 96385074
const QString Mancante = gtin14("0800999999999"); // no product

class RicercaMain : public MainFixture
{
protected:
    RicercaMain()
    {
        aggiungiProdotti({
            prodotto("P001", Gtin1),
            prodotto("P002", Gtin2),
            prodotto("P003", Gtin2),
            prodotto("P004", {}, Gtin3),
            prodotto("P005", Gtin8),
            prodotto("art-01x"),
            prodotto("ABCDEFG0"),
        });
        apriMain();
    }

    QStringList aperti() const
    {
        QStringList out;
        for (const AperturaStampa& a : stampa.aperture)
            out.append(a.codice);
        return out;
    }
};

struct Scansione
{
    const char* nome;
    QString testo;
    QString fine;       // "\r" for Enter, or "}"
    QString stampato;   // the code handed to the print form, "" for none
    QStringList elenco; // the grid afterwards
};

TEST_F(RicercaMain, EveryScanFromTheKeyboardToThePrintForm)
{
    const QStringList tutti = {"ABCDEFG0", "art-01x", "P001", "P002", "P003", "P004", "P005"};
    const QList<Scansione> casi = {
        // A single hit: the grid keeps the look-up's result, read again after the print form.
        {"GTIN-13 in CodiceITF1", Gtin1.mid(1), "\r", "P001", {"P001"}},
        {"GTIN-13 ended by }", Gtin1.mid(1), "}", "P001", {"P001"}},
        {"GTIN-14 in CodiceITF2 only", Gtin3, "\r", "P004", {"P004"}},
        {"GS1-128 with AI 01", "01" + Gtin1 + "10L24065", "}", "P001", {"P001"}},
        {"GTIN-8", "96385074", "\r", "P005", {"P005"}},
        {"GTIN shared by two products", Gtin2.mid(1), "\r", "", {"P002", "P003"}},
        {"GTIN of no product", Mancante, "\r", "", {}},
        {"internal code", "P003", "\r", "P003", tutti},
        {"internal code with small letters", "art-01x", "}", "art-01x", tutti},
        {"letters are no GTIN", "ABCDEFG0", "\r", "ABCDEFG0", tutti},
        {"GTIN-13 with a wrong check digit", sbagliato(Gtin1.mid(1)), "\r", sbagliato(Gtin1.mid(1)), tutti},
        {"blank before a GTIN-13", " " + Gtin1.mid(1), "\r", " " + Gtin1.mid(1), tutti},
    };
    for (const Scansione& c : casi) {
        main->elenco().apriTutti();
        stampa.aperture.clear();
        scansiona(c.testo, c.fine);
        if (c.stampato.isEmpty()) {
            EXPECT_TRUE(stampa.aperture.isEmpty()) << c.nome;
            // Nothing opens; the box is emptied and the focus stays on the all-products button.
            EXPECT_EQ(QApplication::focusWidget(), controllo<QToolButton>("cmdFindAll")) << c.nome;
        } else {
            ASSERT_EQ(stampa.aperture.size(), 1) << c.nome;
            const AperturaStampa& a = stampa.aperture.first();
            EXPECT_EQ(a.codice, c.stampato) << c.nome;
            EXPECT_EQ(a.fldBarCode, c.stampato) << c.nome;
            EXPECT_EQ(a.owner, main.get()) << c.nome;
            EXPECT_EQ(a.dataProduzione, "05/03/2024") << c.nome;
            EXPECT_EQ(QApplication::focusWidget(), casella()) << c.nome;
        }
        EXPECT_EQ(casella()->text(), "") << c.nome;
        EXPECT_EQ(codiciInGriglia(), c.elenco) << c.nome;
    }
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(RicercaMain, EnterOnAnEmptyBoxDoesNothing)
{
    scansiona("");
    EXPECT_TRUE(stampa.aperture.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), controllo<QToolButton>("cmdFindAll"));
    EXPECT_EQ(main->ricerca().tipoRicerca(), "0");
}

TEST_F(RicercaMain, TheEndingKeyStaysOutOfTheCodeAndTabSearches)
{
    QTest::keyClicks(casella(), "P00");
    QTest::keyClicks(casella(), "}");
    EXPECT_EQ(casella()->text(), "P00"); // the search has not run yet: it waits for the focus change
    QApplication::processEvents();
    ASSERT_EQ(aperti(), QStringList({"P00"}));

    casella()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(casella(), "P002");
    QTest::keyClick(casella(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(aperti(), QStringList({"P00", "P002"}));
}

TEST_F(RicercaMain, TabOntoTheSearchButtonOpensThePrintFormOnce)
{
    // Tab leaves the box (the search runs) and lands on the search button (the cleaning runs): the
    // search comes first and empties the box, so the cleaning finds nothing to hand over.
    casella()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(casella(), "ab-PROD-0001-XYZ");
    QTest::keyClick(casella(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), controllo<QToolButton>("cmdFindProd"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(aperti(), QStringList({"ab-PROD-0001-XYZ"}));
}

// Alt+R presses the search button without the focus leaving the box: the box's search runs first, as a
// click or Tab would run it, so a typed GTIN opens its product once, never as an internal code.
TEST_F(RicercaMain, TheSearchButtonByItsAccessKeySearchesTheTypedCodeFirst)
{
    QWidget* finestra = casella()->window();
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra, testsupport::AttesaMassimaMs));
    casella()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(casella(), Gtin1);
    QSignalSpy premuto(controllo<QToolButton>("cmdFindProd"), &QAbstractButton::clicked);
    QTest::keyClick(casella(), Qt::Key_R, Qt::AltModifier);
    // Once the button has acted and what it queued has run: one opening, of the GTIN's product.
    ASSERT_TRUE(QTest::qWaitFor([&] { return premuto.count() > 0; }, testsupport::AttesaMassimaMs));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(aperti(), QStringList({"P001"}));
}

TEST_F(RicercaMain, AModalWindowTakingTheFocusStartsNoSearch)
{
    casella()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(casella(), "P001");
    QFocusEvent uscita(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(casella(), &uscita);
    QApplication::processEvents();
    EXPECT_TRUE(stampa.aperture.isEmpty());
    EXPECT_EQ(casella()->text(), "P001");
}

TEST_F(RicercaMain, TheListIsReadAgainAfterThePrintForm)
{
    // The print form changes the product while it is open: the narrowed list comes back fresh.
    stampa.durante = [](const QString&) {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Prodotti SET Descrizione1 = 'Stampato' WHERE Codice = 'P002'");
    };
    scansiona(Gtin2);
    ASSERT_EQ(codiciInGriglia(), QStringList({"P002", "P003"}));
    EXPECT_EQ(main->ricerca().tipoRicerca(), "1");
    EXPECT_EQ(main->elenco().valore(0, 1).toString(), "Descrizione P002");

    // The record selector of the first row hands P002 over.
    QTableView* g = griglia();
    const QRect riga = g->verticalHeader()->geometry();
    const int y = g->verticalHeader()->sectionViewportPosition(0) + 3;
    QTest::mouseClick(g->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(riga.width() / 2, y));
    QApplication::processEvents();
    ASSERT_EQ(aperti(), QStringList({"P002"}));
    EXPECT_EQ(stampa.aperture.first().fldBarCode, "P002");
    EXPECT_EQ(codiciInGriglia(), QStringList({"P002", "P003"}));
    EXPECT_EQ(main->elenco().valore(0, 1).toString(), "Stampato");
    EXPECT_EQ(QApplication::focusWidget(), casella());

    // A release further right, in the rows, does not.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(40, y));
    QApplication::processEvents();
    EXPECT_EQ(stampa.aperture.size(), 1);

    // The all-products button shows every product again.
    QTest::mouseClick(controllo<QToolButton>("cmdFindAll"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(codiciInGriglia().size(), 7);
    EXPECT_EQ(casella()->text(), "");
}

TEST_F(RicercaMain, TheSearchButtonHandsOverTheCodeAndCleansLongEntries)
{
    griglia()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    casella()->setText("ab P-0:01");
    QTest::mouseClick(controllo<QToolButton>("cmdFindProd"), Qt::LeftButton);
    QApplication::processEvents();
    // Short entries are handed over as they stand.
    ASSERT_EQ(aperti(), QStringList({"ab P-0:01"}));

    // An entry of 15 characters or more is cleaned when the button gets the focus.
    griglia()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    casella()->setText("(01)" + Gtin1 + " lotto");
    controllo<QToolButton>("cmdFindProd")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(aperti(), QStringList({"ab P-0:01", "01" + Gtin1}));
    EXPECT_EQ(casella()->text(), "");
}

TEST_F(RicercaMain, AFailureAfterThePrintFormIsShown)
{
    // The database becomes unreadable while the print form is open.
    stampa.durante = [this](const QString&) {
        main->elenco().chiudi();
        QFile::remove(Percorsi().PathDatabase + "-wal");
        QFile::remove(Percorsi().PathDatabase + "-shm");
        testsupport::writeAll(Percorsi().PathDatabase, QByteArray(4096, 'x'));
    };
    scansiona("P001");
    ASSERT_EQ(stampa.aperture.size(), 1);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, "Stivora");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(messaggi.messages[0].text.contains("DataBase.mdb")) << messaggi.messages[0].text.toStdString();

    // The all-products button reports it the same way; a GTIN look-up reports nothing.
    QTest::mouseClick(controllo<QToolButton>("cmdFindAll"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[1].title, "Stivora");
    scansiona(Gtin1);
    EXPECT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(stampa.aperture.size(), 1);
    EXPECT_EQ(main->elenco().rowCount(), 0);
}

} // namespace

// The product grid frmProdo0: the code box and Nuovo, the hand-over of a row by the record selector,
// what the grid reads again once the product form closes, the selection mode, and the window itself.

#include "ProdottiFixture.h"
#include "common/Schermate.h"
#include "common/TestSupport.h"

#include "products/FrmProdo0.h"
#include "model/Unita.h"
#include "grid/GrigliaSfoglia.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using prodtest::ProdottiFixture;

class Prodo0Test : public ProdottiFixture
{
protected:
    std::unique_ptr<LogicaProdo0> logica(const QString& tipo = QStringLiteral("Prodotti"))
    {
        auto l = std::make_unique<LogicaProdo0>(
            registra(), [] { return ApriDataBase(); }, tipo);
        l->apri();
        return l;
    }
    static void aggiungi(const QString& codice)
    {
        platform::Database db = ApriDataBase();
        SalvaProdotto(db, prodtest::prodotto(codice, "Nuovo", "ALFA", 1));
    }
};

TEST_F(Prodo0Test, AnUnknownCodeWaitsForNuovoWhichOpensItUpperCased)
{
    auto l = logica();
    EXPECT_EQ(l->titolo(), "Ricerca Prodotti per Manutenzione");
    // Nuovo with an empty hand-over field does nothing.
    l->nuovo();
    EXPECT_TRUE(aperti.isEmpty());

    l->impostaChiave("nuovo-codice-lungo-oltre-venti");
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::FuocoNuovo);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_EQ(l->lblCode(), "nuovo-codice-lungo-oltre-venti");

    // A code is only ever a bound value.
    l->impostaChiave("' OR 1=1 --");
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::FuocoNuovo);
    l->impostaChiave("*%_*");
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::FuocoNuovo);
    EXPECT_TRUE(messaggi.messages.isEmpty());
    l->impostaChiave("nuovo-codice-lungo-oltre-venti");
    l->chiaveLasciata();

    durante = [](const QString& c) { aggiungi(c); };
    l->nuovo();
    EXPECT_EQ(aperti, QStringList({"NUOVO-CODICE-LUNGO-O"}));
    // The form empties both boxes; the list is read again and shows the new product.
    EXPECT_EQ(l->lblCode(), "");
    EXPECT_EQ(l->txtKey(), "");
    EXPECT_EQ(l->modello().rowCount(), 6);
}

// A new code cut to 20 characters never keeps half of an emoji (two UTF-16 units) at the cut.
TEST_F(Prodo0Test, NuovoCutsTheCodeBetweenCharacters)
{
    auto l = logica();
    l->impostaChiave(QString(19, QLatin1Char('n')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::FuocoNuovo);
    l->nuovo();
    EXPECT_EQ(aperti, QStringList({QString(19, QLatin1Char('N'))}));
}

TEST_F(Prodo0Test, AKnownCodeOpensTheFormAndLeavesTheListAsItWas)
{
    auto l = logica();
    durante = [](const QString&) { aggiungi("B9"); };
    l->impostaChiave("a3"); // codes compare without regard to case
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::Niente);
    EXPECT_EQ(aperti, QStringList({"a3"}));
    EXPECT_EQ(l->modello().rowCount(), 5); // until ReQuery
    l->ricerca().apriTutte();
    EXPECT_EQ(l->modello().rowCount(), 6);
    // An empty code box does nothing.
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::Niente);
    EXPECT_EQ(aperti.size(), 1);
}

TEST_F(Prodo0Test, ARowOpensTheFormAndTheFilterStaysAfterwards)
{
    auto l = logica();
    l->ricerca().filtra(3, "ALFA");
    ASSERT_EQ(codici(l->modello()), QStringList({"A2", "A4"}));
    durante = [](const QString&) {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Prodotti SET Brand = 'ALFA' WHERE Codice = 'A1'");
    };
    l->impostaChiave("tenuto");
    esito = EsitoProdotto::Eliminato;
    EXPECT_EQ(l->rigaScelta(1), LogicaProdo0::Dopo::Niente);
    EXPECT_EQ(aperti, QStringList({"A4"}));
    EXPECT_EQ(codici(l->modello()), QStringList({"A1", "A2", "A4"}));
    // After a deletion only the hand-over field is emptied.
    EXPECT_EQ(l->lblCode(), "");
    EXPECT_EQ(l->txtKey(), "tenuto");
    // No row: nothing opens.
    EXPECT_EQ(l->rigaScelta(-1), LogicaProdo0::Dopo::Niente);
    EXPECT_EQ(aperti.size(), 1);
}

TEST_F(Prodo0Test, SelectionModeHandsTheCodeBack)
{
    auto l = logica("Stampa");
    EXPECT_FALSE(l->manutenzione());
    EXPECT_EQ(l->titolo(), "Ricerca Prodotti per Stampa Etichette");
    EXPECT_EQ(l->rigaScelta(2), LogicaProdo0::Dopo::Chiudi);
    EXPECT_EQ(Passaggio().CodiceScelto, "A3");

    l->impostaChiave("ZZ");
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::FuocoChiave);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Codice non trovato");
    EXPECT_EQ(messaggi.messages[0].title, "Ricerca codice");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);

    l->impostaChiave("A5");
    EXPECT_EQ(l->chiaveLasciata(), LogicaProdo0::Dopo::Niente);
    EXPECT_EQ(Passaggio().CodiceScelto, "A5");
    l->annullaScelta();
    EXPECT_EQ(Passaggio().CodiceScelto, QString(QChar(255)));
    EXPECT_TRUE(aperti.isEmpty());
}

// ---------------------------------------------------------------- the window

class FrmProdo0Test : public ProdottiFixture
{
protected:
    FrmProdo0Test()
    {
        principale.setGeometry(50, 60, Pixel(9735), Pixel(7320));
        finestra = std::make_unique<FrmProdo0>(
            &principale,
            [this](QWidget* griglia, const QString& codice) {
                EXPECT_EQ(griglia, finestra.get());
                aperti.append(codice);
                return EsitoProdotto::Chiuso;
            },
            QStringLiteral("Prodotti"));
        finestra->show();
        QApplication::setActiveWindow(finestra.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(finestra.get(), testsupport::AttesaMassimaMs));
    }
    ~FrmProdo0Test() override { finestra.reset(); }

    template <typename T>
    T* controllo(const char* nome)
    {
        T* w = finestra->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static void attendi()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A click on the grid's cell in `colonna` of row `riga`.
    void cliccaCella(int colonna, int riga)
    {
        auto* vista = controllo<QTableView>("grdDataGrid");
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          QPoint(vista->columnViewportPosition(colonna) + 5, vista->rowViewportPosition(riga) + 2));
        attendi();
    }

    QWidget principale;
    std::unique_ptr<FrmProdo0> finestra;
};

TEST_F(FrmProdo0Test, OpensOverTheMainWindowWithTheCodeBoxFocused)
{
    EXPECT_EQ(finestra->windowTitle(), "Ricerca Prodotti per Manutenzione");
    EXPECT_EQ(finestra->geometry().size(), principale.geometry().size());
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("txtKey"));
    EXPECT_TRUE(controllo<QToolButton>("btnNuovo")->isVisible());
    EXPECT_FALSE(controllo<QToolButton>("btnElimina")->isVisible());
    for (const char* nascosto : {"lblCerca", "txtCerca", "btnCerca", "btnSel", "ColWidth", "lblWait", "lblCode"})
        EXPECT_FALSE(finestra->findChild<QWidget*>(nascosto)->isVisible()) << nascosto;
    EXPECT_EQ(controllo<QTableView>("grdDataGrid")->model()->rowCount(), 5);
    EXPECT_EQ(controllo<QLabel>("lblTitoloGriglia")->text(), "Archivio Anagrafica Prodotti");
}

TEST_F(FrmProdo0Test, EnterInTheCodeBoxThenNuovoOpensTheNewCode)
{
    QLineEdit* txtKey = controllo<QLineEdit>("txtKey");
    QTest::keyClicks(txtKey, "nuovo1");
    QTest::keyClick(txtKey, Qt::Key_Return);
    attendi();
    // Enter moved the focus to Chiudi; the look-up found nothing and moved it to Nuovo.
    EXPECT_EQ(QApplication::focusWidget(), controllo<QToolButton>("btnNuovo"));
    EXPECT_EQ(controllo<QLineEdit>("lblCode")->text(), "nuovo1");
    EXPECT_TRUE(aperti.isEmpty());
    QTest::mouseClick(controllo<QToolButton>("btnNuovo"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(aperti, QStringList({"NUOVO1"}));
    EXPECT_EQ(txtKey->text(), "");
    EXPECT_EQ(controllo<QLineEdit>("lblCode")->text(), "");
}

TEST_F(FrmProdo0Test, OnlyTheRecordSelectorBandHandsTheRowOver)
{
    auto* vista = controllo<QTableView>("grdDataGrid");
    const int y = vista->rowViewportPosition(2) + 2;
    // A release over a cell: the column becomes the search column, no form.
    cliccaCella(3, 2);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_TRUE(controllo<QLabel>("lblCerca")->isVisible());
    EXPECT_EQ(controllo<QLabel>("lblCerca")->text(), "\nBrand");
    EXPECT_EQ(controllo<QLineEdit>("txtCerca")->maxLength(), 20);
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("txtCerca"));
    // Over the record selector band: the row goes to the product form.
    QTest::mouseClick(vista->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, y));
    attendi();
    EXPECT_EQ(aperti, QStringList({"A3"}));
    // Back from the form, the code box has the focus; Esc does not close the grid.
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("txtKey"));
    QTest::keyClick(controllo<QLineEdit>("txtKey"), Qt::Key_Escape);
    EXPECT_TRUE(finestra->isVisible());
}

TEST_F(FrmProdo0Test, CercaFromTheSearchBoxMovesTheCurrentRow)
{
    auto* vista = controllo<QTableView>("grdDataGrid");
    cliccaCella(17, 0);
    auto* txtCerca = controllo<QLineEdit>("txtCerca");
    QTest::keyClicks(txtCerca, "12,5");
    QTest::mouseClick(controllo<QToolButton>("btnCerca"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(txtCerca->text(), "00012.000");
    EXPECT_EQ(vista->currentIndex().row(), 1); // A2
    QTest::mouseClick(controllo<QToolButton>("btnSel"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(vista->model()->rowCount(), 2);
    QTest::mouseClick(controllo<QToolButton>("btnRequery"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(vista->model()->rowCount(), 5);
    EXPECT_FALSE(txtCerca->isVisible());
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// A number column's search value is written in the column's format, longer than the 8 characters the
// operator may type: it stays whole through Cerca and Seleziona and shows whole in its box, while
// typing keeps to 8 characters.
TEST_F(FrmProdo0Test, ANumberColumnsFormattedSearchShowsWholeWhileTypingKeepsItsLimit)
{
    testsupport::CarattereApplicazione carattere;
    auto* vista = controllo<QTableView>("grdDataGrid");
    cliccaCella(17, 0);
    auto* txtCerca = controllo<QLineEdit>("txtCerca");
    QTest::keyClicks(txtCerca, "12");
    for (const char* pulsante : {"btnCerca", "btnSel", "btnCerca"}) {
        SCOPED_TRACE(pulsante);
        QTest::mouseClick(controllo<QToolButton>(pulsante), Qt::LeftButton);
        attendi();
        EXPECT_EQ(txtCerca->text(), "00012.000");
        EXPECT_LE(testsupport::LarghezzaTesto(txtCerca, txtCerca->text()), testsupport::SpazioTesto(txtCerca));
    }
    EXPECT_EQ(vista->model()->rowCount(), 2);
    txtCerca->setFocus(Qt::TabFocusReason);
    txtCerca->selectAll();
    QTest::keyClicks(txtCerca, "123456789");
    EXPECT_EQ(txtCerca->text(), "12345678");
}

// The operator filters on "Descrizione 1" and goes on searching it: Cerca looks in "Descrizione 1", as
// the search group says, also once a row has gone to the form and the list has been read again.
TEST_F(FrmProdo0Test, CercaAfterAFilterSearchesTheColumnChosen)
{
    auto* vista = controllo<QTableView>("grdDataGrid");
    cliccaCella(1, 0);
    EXPECT_EQ(controllo<QLabel>("lblCerca")->text(), "\nDescrizione 1");
    auto* txtCerca = controllo<QLineEdit>("txtCerca");
    QTest::keyClicks(txtCerca, "Olio*");
    QTest::mouseClick(controllo<QToolButton>("btnSel"), Qt::LeftButton);
    attendi();
    ASSERT_EQ(vista->model()->rowCount(), 4); // A1, A2, A4, A5
    QTest::mouseClick(controllo<QToolButton>("btnCerca"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(vista->currentIndex().row(), 1);
    EXPECT_EQ(vista->currentIndex().column(), 1);

    // The row found to the form; back from it the list is read again.
    QTest::mouseClick(vista->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, vista->rowViewportPosition(1) + 2));
    attendi();
    EXPECT_EQ(aperti, QStringList({"A2"}));
    EXPECT_EQ(vista->currentIndex(), vista->model()->index(0, 1));
    txtCerca->setText("olio*");
    QTest::mouseClick(controllo<QToolButton>("btnCerca"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(vista->currentIndex().row(), 1);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << messaggi.messages.value(0).title.toStdString();
}

} // namespace

// The print form's window over its logic: control names, what the boxes show, the keys and focus
// rules that start the run or rewrite a box, and the production-date button.
#include "StampaFixture.h"

#include "common/Schermate.h"
#include "common/TestSupport.h"
#include "labels/FrmStampa.h"

#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class FrmStampaTest : public StampaFixture
{
protected:
    std::unique_ptr<FrmStampa> nuovoForm(FrmStampa::SceltaData scelta = {})
    {
        return std::make_unique<FrmStampa>(ambiente(), std::move(scelta));
    }
    QLineEdit* casella(FrmStampa& f, const char* nome) { return f.findChild<QLineEdit*>(QLatin1String(nome)); }
    // Box `nome` focused, its text selected and typed over with `testo`, as the operator does.
    QLineEdit* riscrivi(FrmStampa& f, const char* nome, const QString& testo)
    {
        QLineEdit* e = casella(f, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        return e;
    }
};

TEST_F(FrmStampaTest, TheControlsCarryTheFormsNamesAndShowThePallet)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    EXPECT_EQ(f->objectName(), "frmStampa");
    EXPECT_EQ(f->windowTitle(), "STIVORA - Visualizza Dati Prima di Stampa - Versione 00.01.00");
    for (const char* nome : {"txtCodice",
                             "txtDescrizione1",
                             "txtDescrizione2",
                             "txtCodiceITF_0",
                             "txtCodiceITF_1",
                             "txtCodiceArticolo",
                             "txtTipoLotto",
                             "txtTipoStampaProduzione",
                             "txtTipoStampaScadenza",
                             "txtTipoTMC",
                             "txtValoreTMC",
                             "txtFineMese",
                             "txtCartoni",
                             "txtPezzi",
                             "txtFormato",
                             "txtStrati",
                             "txtVariante",
                             "txtPesoN",
                             "txtPesoL",
                             "txtVolume",
                             "txtAgg_0",
                             "txtAgg_2",
                             "txtDisp_0",
                             "txtDisp_4",
                             "txtDataProd",
                             "txtBrand",
                             "txtLotto_0",
                             "txtScadenza",
                             "txtQuantita"})
        EXPECT_NE(casella(*f, nome), nullptr) << nome;
    EXPECT_EQ(casella(*f, "txtCodiceITF_1")->text(), "08001234567897");
    EXPECT_EQ(casella(*f, "txtLotto_0")->text(), "L24065");
    EXPECT_TRUE(casella(*f, "txtLotto_0")->isReadOnly());
    EXPECT_TRUE(casella(*f, "txtDataProd")->isReadOnly());
    EXPECT_FALSE(casella(*f, "txtCartoni")->isReadOnly());
    EXPECT_EQ(casella(*f, "txtCartoni")->maxLength(), 4);
    // Blue bold data; light cyan where the operator may type, white where not.
    for (const auto& [nome, sfondo] :
         {std::pair{"txtCartoni", QColor(0xC0, 0xFF, 0xFF)}, std::pair{"txtLotto_0", QColor(0xFF, 0xFF, 0xFF)}}) {
        const QLineEdit* e = casella(*f, nome);
        EXPECT_EQ(e->palette().color(QPalette::Base), sfondo) << nome;
        EXPECT_EQ(e->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xFF)) << nome;
        EXPECT_TRUE(e->font().bold()) << nome;
    }
    EXPECT_EQ(f->findChild<QLabel*>("txtPezziPallet")->text(), "240");
    EXPECT_EQ(f->findChild<QLabel*>("txtDBrand")->text(), "Marchio dimostrativo");
    EXPECT_EQ(f->findChild<QPushButton*>("cmdStampa")->text(), "&Stampa");
    EXPECT_EQ(f->findChild<QPushButton*>("cmdAnnulla")->text(), "&Annulla");
    EXPECT_EQ(f->findChild<QPushButton*>("cmdModificaData")->text(), "&Data");
    EXPECT_TRUE(f->findChild<QPushButton*>("cmdRicalcola")->isHidden());
    EXPECT_TRUE(casella(*f, "txtAgg_0")->isHidden());
    EXPECT_TRUE(casella(*f, "txtDisp_0")->isHidden()); // no caption in init.set
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), testsupport::AttesaMassimaMs));
    testsupport::SalvaSchermata(f.get(), QStringLiteral("stampa"));
}

TEST_F(FrmStampaTest, EnterInThePalletCountPrintsAndClosesTheForm)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    QLineEdit* quantita = riscrivi(*f, "txtQuantita", QStringLiteral("2"));
    EXPECT_EQ(f->logica().campi().txtQuantita, "2");
    QTest::keyClick(quantita, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(archivio().size(), 2);
    EXPECT_EQ(stampante.etichette.size(), 2);
}

TEST_F(FrmStampaTest, LeavingTheCaseCountByTabRewritesItButAMessageBoxDoesNot)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    QLineEdit* cartoni = riscrivi(*f, "txtCartoni", QStringLiteral("25x"));
    QFocusEvent perdita(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(cartoni, &perdita);
    EXPECT_EQ(cartoni->text(), "25x");
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(cartoni, &tab);
    EXPECT_EQ(cartoni->text(), "25");
    EXPECT_EQ(f->findChild<QLabel*>("txtPezziPallet")->text(), "150");
}

// Alt+S prints without the focus leaving the case count being edited: the count is rewritten first, so
// the label's pieces and the archive's agree with the count the operator typed.
TEST_F(FrmStampaTest, PrintingByItsAccessKeyTakesTheBoxBeingEditedAsLeft)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), testsupport::AttesaMassimaMs));
    QLineEdit* cartoni = riscrivi(*f, "txtCartoni", QStringLiteral("25"));
    QTest::keyClick(cartoni, Qt::Key_S, Qt::AltModifier);
    // An access key presses its button at once.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(stampante.etichette.size(), 1);
    ASSERT_EQ(archivio().size(), 1);
    const DatiEtichetta& dati = stampante.etichette[0].dati;
    // 25 cases of 6 pieces
    EXPECT_EQ(dati[35], "150");
    EXPECT_EQ(dati[37], "025");
    EXPECT_EQ(dati[57], "25");
    EXPECT_EQ(dati[58], "150");
    EXPECT_EQ(archivio()[0].Quantita, 25);
    EXPECT_EQ(archivio()[0].PezziTotale, 150);
}

TEST_F(FrmStampaTest, TheDateButtonOpensTheDialogFromTheMainWindowsDate)
{
    QString daCui;
    auto f = nuovoForm([&](QWidget*, const QString& dataMainWindow) -> std::optional<QString> {
        daCui = dataMainWindow;
        return QStringLiteral("01/03/2024");
    });
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    dataMain = QStringLiteral("04/03/2024"); // the main window's date now, not the form's
    f->findChild<QPushButton*>("cmdModificaData")->click();
    EXPECT_EQ(daCui, "04/03/2024");
    EXPECT_EQ(casella(*f, "txtDataProd")->text(), "01/03/2024");
    EXPECT_EQ(casella(*f, "txtLotto_0")->text(), "L24061");
}

// A refused run keeps the form open with one message, and the box holding the value refused takes the
// focus back: "&Stampa" clicked once the box is left, or pressed by its access key while the box is
// being edited.
TEST_F(FrmStampaTest, ARefusedRunKeepsTheFormOpenWithTheFocusOnTheRefusedBox)
{
    struct Caso
    {
        const char* casella;
        const char* testo;
        const char* messaggio;
    } casi[] = {
        {"txtCartoni", "0", "Inserire quantita' "},
        {"txtCartoni", "-5", "Il campo Confezioni per Pallet non può essere negativo"},
        {"txtStrati", "-1", "Il campo Strati non può essere negativo"},
        {"txtPesoN", "-5", "Il campo Peso Netto non può essere negativo"},
        {"txtVolume", "1,2,3", "Il campo Volume non contiene un numero valido: \"1,2,3\""},
    };
    for (const bool tasto : {false, true})
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.casella) + " " + c.testo + (tasto ? ", Alt+S" : ", click"));
            messaggi->messages.clear();
            auto f = nuovoForm();
            ASSERT_TRUE(f->prepara(CodiceEsempio));
            f->show();
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), testsupport::AttesaMassimaMs));
            QLineEdit* e = riscrivi(*f, c.casella, QString::fromUtf8(c.testo));
            if (tasto) {
                QTest::keyClick(e, Qt::Key_S, Qt::AltModifier);
                QApplication::processEvents();
            } else {
                QTest::keyClick(e, Qt::Key_Tab);
                QTest::mouseClick(f->findChild<QPushButton*>("cmdStampa"), Qt::LeftButton);
            }
            EXPECT_TRUE(f->isVisible());
            ASSERT_EQ(messaggi->messages.size(), 1);
            EXPECT_EQ(messaggi->messages[0].text, QString::fromUtf8(c.messaggio));
            EXPECT_TRUE(casella(*f, c.casella)->hasFocus())
                << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "");
            EXPECT_TRUE(archivio().isEmpty());
        }
}

// The case count refused while it has the focus (its access key prints without leaving it) keeps the
// focus with its text selected: the count typed next replaces it (9 gave 09, or 90).
TEST_F(FrmStampaTest, TheCaseCountRefusedKeepsTheFocusWithItsTextSelected)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), testsupport::AttesaMassimaMs));
    QLineEdit* cartoni = riscrivi(*f, "txtCartoni", QStringLiteral("0"));
    // The entry's own selection is over: the operator has typed the count.
    QApplication::processEvents();
    cartoni->end(false);
    QTest::keyClick(cartoni, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(testiMessaggi(), QStringList{"Inserire quantita' "});
    QApplication::processEvents();
    ASSERT_TRUE(cartoni->hasFocus());
    EXPECT_EQ(cartoni->selectedText(), "0");
    QTest::keyClicks(cartoni, QStringLiteral("9"));
    EXPECT_EQ(cartoni->text(), "9");
}

// Alt with a letter that is no access letter types nothing, as on Windows: the case count 40 became
// "g", then 0, and a free field printed the letter.
TEST_F(FrmStampaTest, AnAltKeyThatIsNoAccessLetterTypesNothing)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get(), testsupport::AttesaMassimaMs));
    for (const char* nome : {"txtCartoni", "txtQuantita"}) {
        SCOPED_TRACE(nome);
        QLineEdit* e = casella(*f, nome);
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        const QString prima = e->text();
        QTest::keyClick(e, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(e->text(), prima);
        EXPECT_EQ(*CampoDiCasella(f->logica().campi(), QString::fromLatin1(nome)), prima);
    }
}

// An emoji typed where a free field reaches its 50 characters is refused whole: the archive keeps valid
// text, never half a character.
TEST_F(FrmStampaTest, AnEmojiTypedAtAFreeFieldsLimitIsNotArchivedAsHalfACharacter)
{
    auto f = nuovoForm();
    ASSERT_TRUE(f->prepara(CodiceEsempio));
    f->show();
    const QString testo(49, QLatin1Char('x'));
    QLineEdit* libero = riscrivi(*f, "txtDisp_0", testo);
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(libero, &emoji);
    EXPECT_EQ(f->logica().campi().txtDisp[0], testo);
    QLineEdit* quantita = riscrivi(*f, "txtQuantita", QStringLiteral("1"));
    QTest::keyClick(quantita, Qt::Key_Return);
    ASSERT_EQ(archivio().size(), 1);
    platform::Database db = ApriAttivita();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT hex(Disp1) FROM Attivita")).toString(),
              QString(testo.toLatin1().toHex().toUpper()));
}

// The form stands in the middle of the screen, as the other forms do, whatever its size (the boxes a
// brand shows) and wherever the main window that opens it stands.
TEST_F(FrmStampaTest, TheFormStandsInTheMiddleOfTheScreenWhateverItsSize)
{
    testsupport::CarattereApplicazione carattere; // the station's font: the form fits the test's screen
    QWidget main;
    main.setGeometry(30, 20, 500, 400);
    main.show();
    for (const bool tutti : {false, true}) {
        SCOPED_TRACE(tutti ? "every optional box" : "the example's boxes");
        if (tutti)
            sqlDataBase(QStringLiteral("UPDATE Brand SET Strati = 1, Var = 1, PesoN = 1, PesoL = 1, Volume = 1, "
                                       "Agg1 = 1, Agg2 = 1, Agg3 = 1, AggD1 = 'Cliente', AggD2 = 'Ordine', "
                                       "AggD3 = 'Destinazione'"));
        auto f = std::make_unique<FrmStampa>(ambiente(), FrmStampa::SceltaData{}, &main);
        ASSERT_TRUE(f->prepara(CodiceEsempio));
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), testsupport::AttesaMassimaMs));
        const QRect schermo = f->screen()->availableGeometry();
        testsupport::SalvaSchermata(f.get(), QStringLiteral("stampa-al-centro"));
        const QPointF scarto = QRectF(f->frameGeometry()).center() - QRectF(schermo).center();
        EXPECT_LE(scarto.manhattanLength(), 1)
            << f->geometry().x() << "," << f->geometry().y() << " " << f->width() << "x" << f->height();
    }
}

} // namespace

// The edit-label dialog frmEdit: loading a text or each kind of barcode caption into its boxes and lists,
// keeping the lists in step, the captions OK builds (and reopens to the same), and the checks that keep
// the dialog open.

#include "designer/FrmEdit.h"
#include "designer/LogicaEdit.h"
#include "platform/Messenger.h"

#include "common/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

struct Caricamento
{
    const char* nome;
    const char* caption;
    bool barcode;
    int tipo; // list index, -1 none
    const char* txtBC;
    // classe is compared with txtTipo; in the rows it is 1 for the linear types, 2 for type 21 and
    // 3 for type 22.
    const char* classe;
    const char* altezza;
    const char* lblBarra;
    const char* voceBarra; // "" none
    int rotazione;         // list index, -1 none
    const char* dati;
};

class LoadCases : public ::testing::TestWithParam<Caricamento>
{
};

// Loads the row's caption into a fresh LogicaEdit and compares each field it sets; in every row
// the type list has 23 entries and the rotation list 4, whatever the caption.
TEST_P(LoadCases, BoxesAndListsShowTheCaption)
{
    const Caricamento& c = GetParam();
    LogicaEdit l;
    l.carica(QString::fromUtf8(c.caption));
    EXPECT_EQ(l.barcode, c.barcode);
    EXPECT_EQ(l.vociTipo.size(), 23);
    EXPECT_EQ(l.indiceTipo, c.tipo);
    EXPECT_EQ(l.txtBC, QString::fromUtf8(c.txtBC));
    EXPECT_EQ(l.txtTipo, QString::fromUtf8(c.classe));
    EXPECT_EQ(l.txtAltezza, QString::fromUtf8(c.altezza));
    EXPECT_EQ(l.lblBarra, QString::fromUtf8(c.lblBarra));
    // The bar list holds widths or sizes depending on the type, so the chosen entry is compared by
    // its text; index -1 reads as an empty string, matching "" in the table.
    EXPECT_EQ(l.indiceBarra >= 0 ? l.vociBarra[l.indiceBarra] : QString(), QString::fromUtf8(c.voceBarra));
    EXPECT_EQ(l.vociRotazione.size(), 4);
    EXPECT_EQ(l.indiceRotazione, c.rotazione);
    EXPECT_EQ(l.txtDati, QString::fromUtf8(c.dati));
}

// A barcode caption in these rows is "<BC", two type digits, two height digits, one width or size
// digit, the rotation in degrees and ">", then the data: "<BC1530390>12345" is type 15, height 30,
// width 3, rotation 90 (list index 1), data 12345. Text without the marker is kept but cut to 50
// characters. Type 20 is read as 21, an unknown code such as 25 keeps its digits with no list
// entry, a width of 0 shows as 2, and a missing rotation reads as index 0.
const Caricamento Casi[] = {
    {"NewField", "", false, -1, "", "", "", "", "", -1, ""},
    {"PlainText", "Lotto <10>", false, -1, "", "", "", "", "", -1, "Lotto <10>"},
    {"LongTextKeepsFifty", "12345678901234567890123456789012345678901234567890XYZ", false, -1, "", "", "", "", "", -1,
     "12345678901234567890123456789012345678901234567890"},
    {"Ean13", "<BC1530390>12345", true, 15, "15", "1", "30", "Larghezza Barra", "3", 1, "12345"},
    {"Gs1_128Rotated270", "<BC06409270>(01)<02>", true, 6, "06", "1", "40", "Larghezza Barra", "9", 3, "(01)<02>"},
    {"DataMatrix", "<BC212030><00>", true, 21, "21", "2", "20", "Scala Misura", "16 x 16", 0, "<00>"},
    {"QrCode180", "<BC22250180>x", true, 22, "22", "3", "25", "Scala Misura", "21 x 21", 2, "x"},
    {"HeadingCodeMovesToDataMatrix", "<BC20109><00>", true, 21, "21", "2", "10", "Scala Misura", "32 x 32", 0, "<00>"},
    {"UnknownTypeKeepsItsCode", "<BC2510490>A", true, -1, "25", "1", "10", "Larghezza Barra", "4", 1, "A"},
    {"WidthBelowTwoSelectsTwo", "<BC0015090>A", true, 0, "00", "1", "15", "Larghezza Barra", "2", 1, "A"},
    {"EmptyRotationReadsZero", "<BC000520>A", true, 0, "00", "1", "05", "Larghezza Barra", "2", 0, "A"},
    {"ShortHeaderNoRotation", "<BC30>dati", true, -1, "30", "1", "00", "Larghezza Barra", "2", 0, "dati"},
    // Not built by the dialog: a type that is no number reads as 0, as the dialog always read it.
    {"BarcodeMarkerWithoutHeader", "<BCabc", true, 0, "00", "1", "00", "Larghezza Barra", "2", 0, ""},
    {"HeaderMarkInTheType", "<BC>x", true, 0, "00", "1", "00", "Larghezza Barra", "2", 0, "x"},
};

// Names each instance after the row's nome, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Table, LoadCases, ::testing::ValuesIn(Casi),
                         [](const ::testing::TestParamInfo<Caricamento>& i) { return std::string(i.param.nome); });

// The messenger is a member so each test starts with an empty record of the messages the checks
// raise.
class FrmEditLogic : public ::testing::Test
{
protected:
    platform::RecordingMessenger messaggi;
};

// Loading and then building must give back the same text for these captions, and none of them
// trips a check, so nothing is recorded.
TEST_F(FrmEditLogic, ReopenedCaptionsComeBackUnchanged)
{
    for (const char* testo : {"<BC1530390>12345", "<BC212030><00>", "<BC22250180>x", "<BC2510490>A",
                              "<BC06409270>(01)<02>", "Lotto <10>"}) {
        const QString caption = QString::fromUtf8(testo);
        LogicaEdit l;
        l.carica(caption);
        ASSERT_TRUE(l.ok()) << testo;
        EXPECT_EQ(l.risultato(), caption);
    }
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// In text mode OK trims the blanks at both ends but keeps the inner space and the <01> tag.
TEST_F(FrmEditLogic, TextModeTrimsBlanks)
{
    LogicaEdit l;
    l.carica(QString());
    l.setDati(QStringLiteral("  ABC <01>  "));
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.risultato(), QStringLiteral("ABC <01>"));
}

// Choosing type 15 fills the bar list and picks "2" by itself, but no rotation is chosen, so the
// built header ends after the width: type 15, height 30, width 2, then ">" and the trimmed data.
TEST_F(FrmEditLogic, NewBarcodeWithoutRotationChosen)
{
    LogicaEdit l;
    l.carica(QString());
    l.sceltaModo(true);
    l.sceltaTipo(15);
    EXPECT_EQ(l.vociBarra.value(l.indiceBarra), QStringLiteral("2")); // chosen by itself with the type
    l.setAltezza(QStringLiteral("30"));
    l.setDati(QStringLiteral(" 12345 "));
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.risultato(), QStringLiteral("<BC15302>12345"));
}

// The caption loads as type 00 with width 3 and rotation 90.
TEST_F(FrmEditLogic, ListsFollowTheTypeAndCarryTheWidth)
{
    LogicaEdit l;
    l.carica(QStringLiteral("<BC0010390>A"));
    // List entry 20 moves the choice to 21, and the width digit 3 becomes size index 3 in the 2D
    // list, "16 x 16"; type 22 keeps index 3, but its list gives "33 x 33".
    l.sceltaTipo(20); // "Barcode 2D"
    EXPECT_EQ(l.indiceTipo, 21);
    EXPECT_EQ(l.txtBC, QStringLiteral("21"));
    ASSERT_FALSE(l.vociBarra.isEmpty());
    EXPECT_EQ(l.vociBarra.first(), QStringLiteral("10 x 10"));
    EXPECT_EQ(l.vociBarra.last(), QStringLiteral("32 x 32"));
    EXPECT_EQ(l.vociBarra.value(l.indiceBarra), QStringLiteral("16 x 16")); // width 3 as size index 3
    l.sceltaTipo(22);
    EXPECT_EQ(l.vociBarra.value(l.indiceBarra), QStringLiteral("33 x 33"));
    // Picking size index 0 and then the linear type 5 turns that index back into width 2 and
    // relabels the list.
    l.sceltaBarra(0);
    l.sceltaTipo(5);
    EXPECT_EQ(l.lblBarra, QStringLiteral("Larghezza Barra"));
    EXPECT_EQ(l.txtBarra, QStringLiteral("2")); // size index 0 becomes width 2
    // Switching to text and back leaves the type code at 05.
    l.sceltaModo(false);
    l.sceltaModo(true); // the mode keeps the fields
    EXPECT_EQ(l.txtBC, QStringLiteral("05"));
}

// Leaving the height box pads it to two digits: "7" becomes "07", empty becomes "00", "-5" becomes
// "-05" with the sign kept ahead of the padding, and "42" stays as it is.
TEST_F(FrmEditLogic, HeightBoxIsFormattedWhenLeft)
{
    LogicaEdit l;
    for (auto [scritto, letto] :
         {std::pair{"7", "07"}, std::pair{"", "00"}, std::pair{"-5", "-05"}, std::pair{"42", "42"}}) {
        l.setAltezza(QString::fromUtf8(scritto));
        l.altezzaLasciata();
        EXPECT_EQ(l.txtAltezza, QString::fromUtf8(letto));
    }
}

// Each case starts from an empty text caption and applies its setup; OK must then refuse with
// exactly one information message titled "Controllo label" and name the box to fix as the focus.
TEST_F(FrmEditLogic, OkIsRefusedForEmptyContentLowHeightAndMissingType)
{
    struct Caso
    {
        const char* nome;
        std::function<void(LogicaEdit&)> prepara;
        const char* messaggio;
        const char* fuoco;
    };
    // The height cases load a valid EAN13 caption first, so only the height is wrong: zero, empty
    // and negative are all refused. NoTypeChosen fills in the height and data in barcode mode but
    // leaves the type unset, so the type check is the one that fires.
    const Caso casi[] = {
        {"EmptyContent", [](LogicaEdit&) {}, "Inserire contenuto campo", "txtDati"},
        {"BlankContent", [](LogicaEdit& l) { l.setDati(QStringLiteral("   ")); }, "Inserire contenuto campo",
         "txtDati"},
        {"HeightZero",
         [](LogicaEdit& l) {
             l.carica(QStringLiteral("<BC1530390>1"));
             l.setAltezza(QStringLiteral("00"));
         },
         "Inserire valore Altezza Barcode", "txtAltezza"},
        {"HeightEmpty",
         [](LogicaEdit& l) {
             l.carica(QStringLiteral("<BC1530390>1"));
             l.setAltezza(QString());
         },
         "Inserire valore Altezza Barcode", "txtAltezza"},
        {"HeightNegative",
         [](LogicaEdit& l) {
             l.carica(QStringLiteral("<BC1530390>1"));
             l.setAltezza(QStringLiteral("-5"));
         },
         "Inserire valore Altezza Barcode", "txtAltezza"},
        {"NoTypeChosen",
         [](LogicaEdit& l) {
             l.sceltaModo(true);
             l.setAltezza(QStringLiteral("20"));
             l.setDati(QStringLiteral("123"));
         },
         "Selezionare il Tipo Barcode", "cboTipo"},
    };
    for (const Caso& c : casi) {
        // Cleared for each case because one messenger serves all the cases in this test.
        messaggi.messages.clear();
        LogicaEdit l;
        l.carica(QString());
        c.prepara(l);
        EXPECT_FALSE(l.ok()) << c.nome;
        ASSERT_EQ(messaggi.messages.size(), 1) << c.nome;
        EXPECT_EQ(messaggi.messages[0].text, QString::fromUtf8(c.messaggio)) << c.nome;
        EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("Controllo label"));
        EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(l.fuoco(), QString::fromUtf8(c.fuoco)) << c.nome;
    }
    // A height of 1 is enough, written with its zero.
    LogicaEdit l;
    l.carica(QStringLiteral("<BC1530390>1"));
    l.setAltezza(QStringLiteral("1"));
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.risultato(), QStringLiteral("<BC1501390>1"));
}

// Text mode does not look for the barcode marker, so "<BC text" is built unchanged; loaded back,
// the marker is taken as a barcode header whose type is no number, giving type 00 and no data.
TEST_F(FrmEditLogic, PlainTextStartingLikeABarcodeIsKeptAsTyped)
{
    LogicaEdit l;
    l.carica(QString());
    l.setDati(QStringLiteral("<BC text"));
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.risultato(), QStringLiteral("<BC text"));
    // Reopened, it is read as a barcode caption, without failing.
    LogicaEdit r;
    r.carica(l.risultato());
    EXPECT_TRUE(r.barcode);
    EXPECT_EQ(r.txtBC, QStringLiteral("00"));
    EXPECT_EQ(r.txtDati, QString());
}

// ---- The window -----------------------------------------------------------------------------------------

class FrmEditWindow : public ::testing::Test
{
protected:
    // Looks up a child widget by its object name and records a failure, naming it, when none is
    // found.
    template <typename T>
    T* trova(FrmEdit& f, const char* nome)
    {
        T* w = f.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    platform::RecordingMessenger messaggi;
};

TEST_F(FrmEditWindow, ShowsABarcodeCaptionAndRebuildsIt)
{
    // The caption passed to the constructor is already in the widgets when the window first shows.
    FrmEdit f(nullptr, QStringLiteral("<BC1530390>12345"));
    f.show();
    f.activateWindow();
    // Waits until the window is active, because the focus and key checks later depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Edit label"));
    EXPECT_EQ(f.size(), QSize(525, 216));
    EXPECT_TRUE(trova<QRadioButton>(f, "opt1_1")->isChecked());
    EXPECT_TRUE(trova<QWidget>(f, "fraBarcode")->isVisible());
    EXPECT_EQ(trova<QComboBox>(f, "cboTipo")->currentText(), QStringLiteral("15 - EAN13"));
    EXPECT_EQ(trova<QLineEdit>(f, "txtAltezza")->text(), QStringLiteral("30"));
    EXPECT_EQ(trova<QComboBox>(f, "cboBarra")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(trova<QLabel>(f, "lblBarra")->text(), QStringLiteral("Larghezza Barra"));
    // Rotation list index 1 shows as "90°".
    EXPECT_EQ(trova<QComboBox>(f, "cboRotazione")->currentText(), QStringLiteral("90°"));
    EXPECT_EQ(trova<QLineEdit>(f, "txtDati")->text(), QStringLiteral("12345"));

    // Choosing "Barcode 2D" in the list: DataMatrix and its sizes.
    QComboBox* tipo = trova<QComboBox>(f, "cboTipo");
    // setCurrentIndex does not emit activated, so the signal is emitted by hand; its handler then
    // moves the selection from 20 to 21.
    tipo->setCurrentIndex(20);
    Q_EMIT tipo->activated(20);
    EXPECT_EQ(tipo->currentIndex(), 21);
    EXPECT_EQ(trova<QLabel>(f, "lblBarra")->text(), QStringLiteral("Scala Misura"));
    EXPECT_EQ(trova<QComboBox>(f, "cboBarra")->currentText(), QStringLiteral("16 x 16"));

    // A height typed as "7" and OK by its access key: the box's leaving step runs first.
    QLineEdit* altezza = trova<QLineEdit>(f, "txtAltezza");
    // Typing replaces the selected "30". Alt+O is sent while the box still has focus, and the
    // result shows the box's leaving step padded "7" to "07" before the caption was built: type
    // 21, height 07, size index 3, rotation 90.
    altezza->setFocus();
    altezza->selectAll();
    QTest::keyClicks(altezza, QStringLiteral("7"));
    QTest::keyClick(altezza, Qt::Key_O, Qt::AltModifier); // pressed at once
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.risultato(), QStringLiteral("<BC2107390>12345"));
}

TEST_F(FrmEditWindow, RefusedOkKeepsTheDialogOpenWithTheFocusOnTheBox)
{
    // An empty caption opens in text mode with the barcode frame hidden.
    FrmEdit f(nullptr, QString());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    EXPECT_TRUE(trova<QRadioButton>(f, "opt1_0")->isChecked());
    EXPECT_FALSE(trova<QWidget>(f, "fraBarcode")->isVisible());
    // OK with empty data is refused: one message, the dialog stays shown and the focus goes to the
    // data box.
    trova<QToolButton>(f, "cmdOK")->click();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Inserire contenuto campo"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(trova<QLineEdit>(f, "txtDati")->hasFocus());

    // Switching to barcode shows the frame, and with no type chosen the bar list has no current
    // text.
    trova<QRadioButton>(f, "opt1_1")->click();
    EXPECT_TRUE(trova<QWidget>(f, "fraBarcode")->isVisible());
    EXPECT_TRUE(trova<QComboBox>(f, "cboBarra")->currentText().isEmpty());
    QTest::keyClicks(trova<QLineEdit>(f, "txtDati"), QStringLiteral("ABC"));
    trova<QToolButton>(f, "cmdOK")->click();
    // With the data typed but neither height nor type set, the height message is the one shown, so
    // the height is checked before the type.
    EXPECT_EQ(messaggi.messages.last().text, QStringLiteral("Inserire valore Altezza Barcode"));
    EXPECT_TRUE(trova<QLineEdit>(f, "txtAltezza")->hasFocus());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrmEditWindow, CancelAndEscapeLeaveTheCaptionAsTheCallerSetIt)
{
    // Runs once with Cancel and once with Escape; both leave the dialog rejected and risultato
    // empty even after the data box was edited.
    for (bool esc : {false, true}) {
        FrmEdit f(nullptr, QStringLiteral("<BC212030><00>"));
        f.show();
        QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("txtDati")), QStringLiteral("changed"));
        if (esc)
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            f.findChild<QToolButton*>(QStringLiteral("cmdCancel"))->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(f.risultato().isEmpty());
    }
}

} // namespace

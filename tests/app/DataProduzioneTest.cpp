// The production-date dialog on a fixed clock (05/03/2024): the two boxes in step, the refusals of
// dates that are no dates or later than today, OK in its two uses, and the window's controls.
#include "common/Schermate.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include "app/DataProduzione.h"
#include "app/FrmDataProduzione.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

class DataProduzioneTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30))); }

    DataProduzione dialogo(DataProduzione::Uso uso = DataProduzione::Uso::ModuloStampa,
                           const QString& dataMain = "01/03/2024")
    {
        return DataProduzione(uso, dataMain, QStringLiteral("00.01.00"));
    }

    platform::RecordingMessenger messaggi;
};

TEST_F(DataProduzioneTest, ItStartsFromTheMainWindowsWorkingDate)
{
    const DataProduzione d = dialogo();
    EXPECT_EQ(d.titolo(), "STIVORA - Modifica Data Produzione - Versione 00.01.00");
    EXPECT_EQ(d.captionOggi(), "O&ggi\n05/03/2024"); // Alt+O is OK's
    EXPECT_EQ(d.txtData, "01/03/2024");
    EXPECT_EQ(d.txtDataJ, "061/24");
    EXPECT_EQ(d.chkTemp(), 1);
    EXPECT_EQ(dialogo(DataProduzione::Uso::Main).chkTemp(), 0);
}

struct CasoGiorno
{
    const char* giorno;
    const char* data;      // the date box afterwards
    const char* messaggio; // "" when accepted
    const char* giornoDopo;
};

TEST_F(DataProduzioneTest, TheDayOfTheYearSetsTheDate)
{
    const CasoGiorno casi[] = {
        {"060/24", "29/02/2024", "", "060/24"},
        {"060/23", "01/03/2023", "", "060/23"},
        // A day outside its year is refused, and the date box shows the day it lands on.
        {"366/23", "01/01/2024", "Data non valida, controllare digitazione", "366/23"},
        {"000/24", "31/12/2023", "Data non valida, controllare digitazione", "000/24"},
        {"065/2_", "06/03/2002", "Data non valida, controllare digitazione", "065/2_"},
        {"066/24", "05/03/2024", "Data non valida, superiore a data odierna", "065/24"},
        {"___/__", "01/03/2024", "", "061/24"},
    };
    for (const CasoGiorno& k : casi) {
        SCOPED_TRACE(k.giorno);
        messaggi.messages.clear();
        DataProduzione d = dialogo();
        d.txtDataJ = QString::fromLatin1(k.giorno);
        const bool accettata = d.esciGiorno();
        EXPECT_EQ(accettata, *k.messaggio == '\0');
        EXPECT_EQ(d.txtData, QString::fromLatin1(k.data));
        EXPECT_EQ(d.txtDataJ, QString::fromLatin1(k.giornoDopo));
        if (!accettata) {
            ASSERT_EQ(messaggi.messages.size(), 1);
            EXPECT_EQ(messaggi.messages[0].text, QString::fromLatin1(k.messaggio));
            EXPECT_EQ(messaggi.messages[0].title, "Controllo Data Produzione");
            EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
            EXPECT_EQ(d.fuoco, "txtDataJ");
        }
    }
}

TEST_F(DataProduzioneTest, LeavingTheDateBoxChecksItAndSetsTheDayOfTheYear)
{
    DataProduzione d = dialogo();
    d.txtData = QStringLiteral("29/02/2024");
    EXPECT_TRUE(d.esciData());
    EXPECT_EQ(d.txtDataJ, "060/24");

    d.txtData = DataProduzione::DataVuota; // emptied: the main window's date again
    EXPECT_TRUE(d.esciData());
    EXPECT_EQ(d.txtData, "01/03/2024");

    d.txtData = QStringLiteral("31/02/2024");
    EXPECT_FALSE(d.esciData());
    EXPECT_EQ(d.fuoco, "txtData");
    d.txtData = QStringLiteral("06/03/2024");
    EXPECT_FALSE(d.esciData());
    EXPECT_EQ(d.txtData, "05/03/2024");
    EXPECT_EQ(d.txtDataJ, "065/24");
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[0].text, "Data non valida, controllare digitazione");
    EXPECT_EQ(messaggi.messages[1].text, "Data non valida, superiore a data odierna");
}

TEST_F(DataProduzioneTest, OggiPutsTodayInBothBoxes)
{
    DataProduzione d = dialogo();
    d.oggi();
    EXPECT_EQ(d.txtData, "05/03/2024");
    EXPECT_EQ(d.txtDataJ, "065/24");
    EXPECT_EQ(d.fuoco, "txtData");
}

TEST_F(DataProduzioneTest, OkInThePrintFormsUseAsksNothing)
{
    DataProduzione d = dialogo();
    EXPECT_EQ(d.ok(), (RisultatoDataProduzione{"01/03/2024", "061"}));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(DataProduzioneTest, OkInTheMainWindowsUseAsksBeforeFixingAnotherDate)
{
    DataProduzione oggi = dialogo(DataProduzione::Uso::Main, "05/03/2024");
    EXPECT_EQ(oggi.ok(), (RisultatoDataProduzione{"05/03/2024", "065"}));
    EXPECT_TRUE(messaggi.messages.isEmpty());

    DataProduzione d = dialogo(DataProduzione::Uso::Main);
    messaggi.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_FALSE(d.ok().has_value());
    EXPECT_EQ(d.ok(), (RisultatoDataProduzione{"01/03/2024", "061"}));
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[0].title, "Cambio data di produzione");
    EXPECT_EQ(messaggi.messages[0].text,
              "Attenzione !!! La data di produzione sarà cambiata per tutto il ciclo di lavoro !!! Continuare ?");
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::YesNo);
}

// OK hands back the day of the year of the date it accepts, whatever the other box holds.
TEST_F(DataProduzioneTest, OkHandsBackTheDayOfTheYearOfTheDateAccepted)
{
    DataProduzione d = dialogo();
    d.txtData = QStringLiteral("01/03/2024");
    d.txtDataJ = QStringLiteral("6__/24");
    EXPECT_EQ(d.ok(), (RisultatoDataProduzione{"01/03/2024", "061"}));
    EXPECT_EQ(d.txtDataJ, "061/24");
}

TEST_F(DataProduzioneTest, OkRefusesADateLaterThanToday)
{
    DataProduzione d = dialogo();
    d.txtData = QStringLiteral("06/03/2024");
    EXPECT_FALSE(d.ok().has_value());
    EXPECT_EQ(d.txtData, "05/03/2024");
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Data non valida, superiore a data odierna");
}

TEST_F(DataProduzioneTest, TheWindowShowsTheMaskedBoxesAndClosesWithTheDate)
{
    FrmDataProduzione f(DataProduzione::Uso::ModuloStampa, QStringLiteral("01/03/2024"));
    EXPECT_EQ(f.objectName(), "frmData");
    auto* data = f.findChild<QLineEdit*>("txtData");
    auto* giorno = f.findChild<QLineEdit*>("txtDataJ");
    ASSERT_TRUE(data && giorno);
    EXPECT_EQ(data->displayText(), "01/03/2024");
    EXPECT_EQ(giorno->displayText(), "061/24");
    EXPECT_TRUE(f.findChild<QCheckBox*>("chkTemp")->isChecked());
    EXPECT_EQ(f.findChild<QPushButton*>("cmdOggi")->text(), "O&ggi\n05/03/2024");
    data->clear();
    EXPECT_EQ(data->displayText(), "__/__/____");
    data->setText(QStringLiteral("28/02/2024"));
    f.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(f.risultato().has_value());
    EXPECT_EQ(f.risultato()->data, "28/02/2024");
}

// From the date box Tab reaches OK before "Oggi" (which would put today back), and Alt+O presses OK
// with the date as typed, without leaving the box; the dialog stands in the middle of the screen.
TEST_F(DataProduzioneTest, TabAndAltOFromTheDateBoxConfirmTheDateTyped)
{
    FrmDataProduzione f(DataProduzione::Uso::ModuloStampa, QStringLiteral("01/03/2024"));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    const QRect schermo = f.screen()->availableGeometry();
    EXPECT_LE((f.geometry().center() - schermo.center()).manhattanLength(), 4);

    auto* data = f.findChild<QLineEdit*>("txtData");
    data->setFocus();
    QTest::keyClick(data, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QLineEdit*>("txtDataJ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QPushButton*>("cmdOK"));
    QApplication::processEvents();
    EXPECT_EQ(data->displayText(), "01/03/2024");

    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "28022024");
    QTest::keyClick(data, Qt::Key_O, Qt::AltModifier); // pressed at once
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.risultato(), (RisultatoDataProduzione{"28/02/2024", "059"}));
}

// The keyboard alone: a date typed, Tab to OK, Enter on it confirms the date.
TEST_F(DataProduzioneTest, EnterOnTheFocusedOkConfirmsTheDate)
{
    FrmDataProduzione f(DataProduzione::Uso::ModuloStampa, QStringLiteral("01/03/2024"));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    auto* data = f.findChild<QLineEdit*>("txtData");
    data->setFocus(Qt::TabFocusReason);
    data->selectAll();
    QTest::keyClicks(data, "28022024");
    QTest::keyClick(data, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* ok = f.findChild<QPushButton*>("cmdOK");
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.risultato(), (RisultatoDataProduzione{"28/02/2024", "059"}));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// OK pressed by a click (its press and release delivered together, before the event loop turns) or by
// Alt+O while a box is still being edited: the box's leaving check runs first. A refused entry keeps
// the dialog open with one message and the focus in its box; a day of the year becomes the date.
// Main-window use, so a date other than today's asks its question (answered Yes).
TEST_F(DataProduzioneTest, OkByClickOrAccessLetterChecksTheBoxBeingEditedFirst)
{
    struct Caso
    {
        const char* casella;
        const char* battuto;
        const char* messaggio; // "" when accepted
        const char* data;      // the date confirmed
    };
    const Caso casi[] = {
        {"txtDataJ", "06024", "", "29/02/2024"},
        {"txtDataJ", "06023", "", "01/03/2023"},
        {"txtDataJ", "00024", "Data non valida, controllare digitazione", ""},
        {"txtDataJ", "36623", "Data non valida, controllare digitazione", ""},
        {"txtDataJ", "06624", "Data non valida, superiore a data odierna", ""},
        {"txtData", "29022024", "", "29/02/2024"},
        {"txtData", "31022024", "Data non valida, controllare digitazione", ""},
        {"txtData", "06032024", "Data non valida, superiore a data odierna", ""},
    };
    const QString domanda =
        "Attenzione !!! La data di produzione sarà cambiata per tutto il ciclo di lavoro !!! Continuare ?";
    for (const bool clic : {true, false}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(clic ? "click, " : "Alt+O, ") + k.casella + " " + k.battuto);
            FrmDataProduzione f(DataProduzione::Uso::Main, QStringLiteral("01/03/2024"));
            f.show();
            QApplication::setActiveWindow(&f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
            auto* casella = f.findChild<QLineEdit*>(QLatin1String(k.casella));
            casella->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            messaggi.messages.clear();
            messaggi.answers = {MsgAnswer::Yes};
            casella->selectAll();
            QTest::keyClicks(casella, k.battuto);
            if (clic)
                QTest::mouseClick(f.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            else
                QTest::keyClick(casella, Qt::Key_O, Qt::AltModifier);
            QApplication::processEvents();
            QStringList testi;
            for (const platform::Message& m : messaggi.messages)
                testi.append(m.text);
            if (*k.messaggio == '\0') {
                EXPECT_EQ(testi, QStringList({domanda}));
                EXPECT_EQ(f.result(), QDialog::Accepted);
                ASSERT_TRUE(f.risultato().has_value());
                EXPECT_EQ(f.risultato()->data, QString::fromLatin1(k.data));
            } else {
                EXPECT_EQ(testi, QStringList({QString::fromLatin1(k.messaggio)}));
                EXPECT_TRUE(f.isVisible());
                EXPECT_FALSE(f.risultato().has_value());
                EXPECT_EQ(QApplication::focusWidget(), casella);
            }
        }
    }
}

// A day of the year refused on leaving by Tab, then a click on OK: the same refusal once more, alone,
// and the date it landed on is never confirmed.
TEST_F(DataProduzioneTest, AClickOnOkAfterARefusedDayRefusesItAgainAlone)
{
    FrmDataProduzione f(DataProduzione::Uso::Main, QStringLiteral("01/03/2024"));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    testsupport::SalvaSchermata(&f, QStringLiteral("data-produzione"));
    auto* giorno = f.findChild<QLineEdit*>("txtDataJ");
    giorno->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    giorno->selectAll();
    QTest::keyClicks(giorno, "36623");
    QTest::keyClick(giorno, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), giorno);
    messaggi.messages.clear();
    messaggi.answers = {MsgAnswer::Yes};
    QTest::mouseClick(f.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Data non valida, controllare digitazione");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.risultato().has_value());
    EXPECT_EQ(QApplication::focusWidget(), giorno);
}

} // namespace

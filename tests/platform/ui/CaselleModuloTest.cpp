// The box watcher every form uses: which focus-outs count as the operator leaving a box, when the
// leaving step runs, the whole text selected on entry, Enter and a scanner's end character ending an
// entry, a button's entry step, a command waiting for the box it leaves, and the focus given by a
// box's name.

#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::CaselleModulo;

namespace {

class CaselleModuloTest : public ::testing::Test
{
protected:
    CaselleModuloTest()
    {
        auto* v = new QVBoxLayout(&modulo);
        for (const char* nome : {"txtUno", "txtDue", "txtBloccata"}) {
            auto* e = new QLineEdit(QStringLiteral("testo"), &modulo);
            e->setObjectName(QLatin1String(nome));
            v->addWidget(e);
        }
        pulsante = new QPushButton(QStringLiteral("&Oggi"), &modulo);
        v->addWidget(pulsante);
        casella("txtBloccata")->setReadOnly(true);
        modulo.show();
        QApplication::setActiveWindow(&modulo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&modulo, testsupport::AttesaMassimaMs));
    }

    QLineEdit* casella(const char* nome) { return modulo.findChild<QLineEdit*>(QLatin1String(nome)); }
    static void esce(QLineEdit* e, Qt::FocusReason motivo)
    {
        QFocusEvent uscita(QEvent::FocusOut, motivo);
        QApplication::sendEvent(e, &uscita);
    }

    QWidget modulo;
    QPushButton* pulsante = nullptr;
    CaselleModulo sorveglianza{&modulo};
};

TEST_F(CaselleModuloTest, OnlyTheReasonsOfTheOperatorLeavingRunTheStep)
{
    const QList<std::pair<Qt::FocusReason, bool>> casi = {
        {Qt::TabFocusReason, true},      {Qt::BacktabFocusReason, true},
        {Qt::MouseFocusReason, true},    {Qt::OtherFocusReason, true},
        {Qt::ShortcutFocusReason, true}, {Qt::ActiveWindowFocusReason, false}, // a modal window, a message box
        {Qt::PopupFocusReason, false},   {Qt::MenuBarFocusReason, false},
    };
    int subito = 0;
    int dopo = 0;
    sorveglianza.sorveglia(
        casella("txtUno"), [&] { ++subito; }, CaselleModulo::Quando::Subito);
    sorveglianza.sorveglia(casella("txtDue"), [&] { ++dopo; });
    for (const auto& [motivo, conta] : casi) {
        SCOPED_TRACE(int(motivo));
        subito = dopo = 0;
        esce(casella("txtUno"), motivo);
        esce(casella("txtDue"), motivo);
        // At once, or only once the focus change is over.
        EXPECT_EQ(subito, conta ? 1 : 0);
        EXPECT_EQ(dopo, 0);
        QApplication::processEvents();
        EXPECT_EQ(dopo, conta ? 1 : 0);
    }
}

TEST_F(CaselleModuloTest, EntrySelectsTheWholeTextOfAnEditableBoxOnly)
{
    sorveglianza.sorveglia(casella("txtUno"));
    sorveglianza.sorveglia(casella("txtBloccata"));
    pulsante->setFocus(Qt::OtherFocusReason);
    int entrate = 0;
    sorveglianza.allEntrata(pulsante, [&] { ++entrate; });
    for (const char* nome : {"txtUno", "txtBloccata"}) {
        casella(nome)->deselect();
        // The program moves the focus: Qt selects nothing by itself then (it does for Tab).
        casella(nome)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(casella(nome)->selectedText(), QString(casella(nome)->isReadOnly() ? "" : "testo")) << nome;
    }
    pulsante->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entrate, 0);
    QApplication::processEvents();
    EXPECT_EQ(entrate, 1);
}

TEST_F(CaselleModuloTest, EnterOrAnEndCharacterEndsTheEntryAndIsNotTyped)
{
    QLineEdit* e = casella("txtUno");
    QStringList passi;
    sorveglianza.allInvio(e, [&] { passi.append(e->text()); }, {QStringLiteral("}")});
    e->setFocus(Qt::OtherFocusReason);
    e->clear();
    QTest::keyClicks(e, "P1}");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Enter);
    QTest::keyClicks(e, "{");
    EXPECT_EQ(passi, QStringList({"P1", "P1", "P1"}));
    EXPECT_EQ(e->text(), "P1{");
}

// A command by a click (press and release delivered together, before the steps of the press have had
// their turn) or by its access letter: the box being left runs its check first, once; a refusal stops
// the command and keeps the focus in the box, with its text selected.
TEST_F(CaselleModuloTest, ACommandWaitsForTheCheckOfTheBoxItLeaves)
{
    QPushButton* ok = platform::Pulsante(&modulo, QStringLiteral("cmdOK"), QStringLiteral("&Conferma"));
    modulo.layout()->addWidget(ok);
    QLineEdit* e = casella("txtUno");
    bool accetta = true;
    int controlli = 0;
    int entrate = 0;
    int comandi = 0;
    sorveglianza.controlla(e, [&] {
        ++controlli;
        // The button's entry step waits behind the box's check.
        EXPECT_EQ(entrate, 0);
        return accetta;
    });
    sorveglianza.allEntrata(ok, [&] { ++entrate; });
    sorveglianza.comando(ok, [&] {
        EXPECT_EQ(entrate, 1);
        ++comandi;
    });
    for (const bool clic : {true, false}) {
        for (const bool accettata : {true, false}) {
            SCOPED_TRACE(std::string(clic ? "click" : "Alt+C") + (accettata ? ", accepted" : ", refused"));
            e->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            e->deselect();
            accetta = accettata;
            controlli = entrate = comandi = 0;
            if (clic)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(e, Qt::Key_C, Qt::AltModifier);
            EXPECT_EQ(controlli, 1);
            EXPECT_EQ(comandi, accettata ? 1 : 0);
            QApplication::processEvents();
            EXPECT_EQ(controlli, 1);
            EXPECT_EQ(comandi, accettata ? 1 : 0);
            EXPECT_EQ(QApplication::focusWidget(), accettata && clic ? static_cast<QWidget*>(ok) : e);
            if (!accettata) {
                EXPECT_EQ(e->selectedText(), "testo");
            }
        }
    }
}

// A refused box takes the focus back from the box the operator went to, which was not left and runs
// no step of its own, whether its step would run at once or once the focus change is over; a check that
// refuses at once does the same. A step that takes the command's button away stops the command.
TEST_F(CaselleModuloTest, ARefusedBoxTakesTheFocusBackAndAButtonTakenAwayDoesNotAct)
{
    QLineEdit* uno = casella("txtUno");
    QLineEdit* due = casella("txtDue");
    QStringList passi;
    const auto nome = [](CaselleModulo::Quando q) {
        return q == CaselleModulo::Quando::Subito ? "at once" : "after the focus change";
    };
    for (const auto quandoUno : {CaselleModulo::Quando::DopoIlCambioDiFuoco, CaselleModulo::Quando::Subito}) {
        for (const auto quandoDue : {CaselleModulo::Quando::DopoIlCambioDiFuoco, CaselleModulo::Quando::Subito}) {
            SCOPED_TRACE(std::string("refused ") + nome(quandoUno) + ", taken back from a box checked "
                         + nome(quandoDue));
            sorveglianza.controlla(
                uno,
                [&] {
                    passi.append("uno");
                    return false;
                },
                quandoUno);
            sorveglianza.controlla(
                due,
                [&] {
                    passi.append("due");
                    return true;
                },
                quandoDue);
            passi.clear();
            uno->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QTest::keyClick(uno, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(passi, QStringList({"uno"}));
            EXPECT_EQ(QApplication::focusWidget(), uno);
        }
    }

    int comandi = 0;
    sorveglianza.sorveglia(uno, [this] { pulsante->hide(); });
    sorveglianza.comando(pulsante, [&] { ++comandi; });
    uno->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    pulsante->click();
    EXPECT_EQ(comandi, 0);
    EXPECT_TRUE(pulsante->isHidden());
}

TEST_F(CaselleModuloTest, TheFocusGoesByNameOnlyToABoxThatCanTakeIt)
{
    for (const char* nome : {"txtUno", "txtDue", "txtBloccata"})
        sorveglianza.sorveglia(casella(nome));
    casella("txtDue")->hide();
    casella("txtBloccata")->setFocusPolicy(Qt::NoFocus);
    pulsante->setFocus(Qt::OtherFocusReason);
    for (const char* nome : {"txtDue", "txtBloccata", "txtManca", ""})
        EXPECT_FALSE(sorveglianza.daiFuoco(QLatin1String(nome))) << nome;
    EXPECT_EQ(QApplication::focusWidget(), pulsante);
    EXPECT_TRUE(sorveglianza.daiFuoco(QStringLiteral("txtUno")));
    EXPECT_EQ(QApplication::focusWidget(), casella("txtUno"));
    // A box to mend has its text selected, also when it had the focus already (no focus change selects
    // it then): what the operator types replaces it.
    casella("txtUno")->deselect();
    EXPECT_TRUE(sorveglianza.daiFuoco(QStringLiteral("txtUno")));
    EXPECT_EQ(casella("txtUno")->selectedText(), "testo");
}

} // namespace

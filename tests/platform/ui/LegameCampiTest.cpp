// The binding of the master-data forms' controls to their logic's fields: what each kind of control
// shows and reads, and the order of read, step and show when the operator leaves a box, clicks a check
// box or picks a list's entry.

#include "platform/ui/LegameCampi.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::LegameCampi;

namespace {

// Fields of the logic that the controls are bound to; their starting values are what the first
// call to mostra puts on screen.
struct Campi
{
    QString codice = QStringLiteral("A1");
    QString descrizione = QStringLiteral("Passata");
    QString anteprima = QStringLiteral("x");
    bool spunta = false;
    // The list index itself: 1 selects the second of the three items added in the constructor, and
    // picking index 2 reads back 2.
    int copie = 1;
    QStringList voci{QStringLiteral("01"), QStringLiteral("02")};
    int scelta = 0;
    bool visibile = true;
};

class LegameCampiTest : public ::testing::Test
{
protected:
    // Binds each kind of control, lays the controls out, and calls mostra once before showing the
    // window.
    LegameCampiTest()
    {
        auto* v = new QVBoxLayout(&modulo);
        codice = legame.bloccata(QStringLiteral("cdprod"), &c.codice);
        // Casella with a 10-character limit; its step records the description it saw and derives
        // anteprima, so the test can tell whether the read happened before the step and the show
        // after it.
        descrizione = legame.casella(QStringLiteral("txtDescrizione1"), 10, &c.descrizione, [this] {
            passi.append(QStringLiteral("uscita ") + c.descrizione);
            c.anteprima = c.descrizione.toUpper();
        });
        anteprima = legame.etichetta(&modulo, QStringLiteral("txtLotto"), QStringLiteral("x"), &c.anteprima);
        spunta = legame.spunta(&modulo, QStringLiteral("chkStrati"), QStringLiteral("Strati"), &c.spunta);
        copie = legame.lista(QStringLiteral("cmbCopieA"), nullptr, &c.copie);
        copie->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        formati = legame.lista(QStringLiteral("cboTipoLotto"), &c.voci, &c.scelta, [this] {
            passi.append(QStringLiteral("scelta %1 %2").arg(c.scelta).arg(c.descrizione));
            c.voci.append(QStringLiteral("03"));
        });
        legame.visibile(descrizione, &c.visibile);
        for (QWidget* w : std::initializer_list<QWidget*>{codice, descrizione, anteprima, spunta, copie, formati})
            v->addWidget(w);
        legame.mostra();
        modulo.show();
        // The window must be active for setFocus and hasFocus on the boxes to take effect.
        QApplication::setActiveWindow(&modulo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&modulo, testsupport::AttesaMassimaMs));
    }

    QWidget modulo;
    // Declared after modulo because the members are built in order and both take its address.
    platform::CaselleModulo caselle{&modulo};
    LegameCampi legame{&modulo, caselle};
    Campi c;
    QStringList passi;
    QLineEdit* codice = nullptr;
    QLineEdit* descrizione = nullptr;
    QLabel* anteprima = nullptr;
    QCheckBox* spunta = nullptr;
    QComboBox* copie = nullptr;
    QComboBox* formati = nullptr;
};

TEST_F(LegameCampiTest, EachControlShowsItsFieldAndTheEditsAreReadBack)
{
    EXPECT_EQ(codice->text(), "A1");
    EXPECT_TRUE(codice->isReadOnly());
    EXPECT_EQ(codice->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(descrizione->text(), "Passata");
    EXPECT_EQ(descrizione->maxLength(), 10);
    EXPECT_EQ(descrizione->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(copie->currentIndex(), 1);
    EXPECT_EQ(formati->count(), 2);
    EXPECT_EQ(formati->currentIndex(), 0);

    descrizione->setText(QStringLiteral("Salsa"));
    spunta->setChecked(true);
    copie->setCurrentIndex(2);
    formati->setCurrentIndex(1); // not by the operator: a list with the logic's entries is written on a pick only
    legame.leggi();
    EXPECT_EQ(c.descrizione, "Salsa");
    EXPECT_TRUE(c.spunta);
    EXPECT_EQ(c.copie, 2);
    EXPECT_EQ(c.scelta, 0);

    formati->setFocus(); // away from the box about to be hidden
    c.descrizione = QStringLiteral("Sugo");
    c.anteprima = QStringLiteral("L24065");
    // voci is replaced by a single entry, so mostra refills the list to one item with index 0.
    c.voci = QStringList{QStringLiteral("05")};
    c.visibile = false;
    legame.mostra();
    EXPECT_EQ(descrizione->text(), "Sugo");
    EXPECT_EQ(anteprima->text(), "L24065");
    EXPECT_EQ(formati->count(), 1);
    EXPECT_EQ(formati->currentIndex(), 0);
    EXPECT_TRUE(descrizione->isHidden());
}

TEST_F(LegameCampiTest, LeavingABoxOrPickingAnEntryReadsTheBoxesRunsTheStepAndShowsThemAgain)
{
    descrizione->setFocus();
    ASSERT_TRUE(descrizione->hasFocus());
    descrizione->setText(QStringLiteral("Salsa"));
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    // The focus-out event is sent straight to the box, and the test expects the step to have seen
    // "Salsa" and the derived "SALSA" to be shown afterwards.
    QApplication::sendEvent(descrizione, &uscita);
    EXPECT_EQ(passi, QStringList{"uscita Salsa"});
    EXPECT_EQ(anteprima->text(), "SALSA");

    descrizione->setText(QStringLiteral("Sugo"));
    // A pick reads the boxes first, so the step sees "Sugo", then shows the list again with the
    // appended entry and the picked index 1 kept.
    Q_EMIT formati->activated(1);
    ASSERT_FALSE(passi.isEmpty());
    EXPECT_EQ(passi.last(), "scelta 1 Sugo");
    EXPECT_EQ(formati->count(), 3);
    EXPECT_EQ(formati->currentIndex(), 1);

    // A check box without a step of its own is only read: nothing is shown again.
    c.anteprima = QStringLiteral("nuova");
    // The click sets c.spunta, but the new anteprima is not shown because nothing is shown again.
    spunta->click();
    EXPECT_TRUE(c.spunta);
    EXPECT_EQ(anteprima->text(), "SALSA");
}

} // namespace

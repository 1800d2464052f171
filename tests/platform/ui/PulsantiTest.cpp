// The forms' buttons and the message boxes, keyboard as on Windows: Enter presses the focused button
// (a command button or a graphical one, once per press, never the dialog's other buttons), an access
// letter presses its button at once, a focused button shows its focus mark however it got the focus,
// and a question's answers carry their access letters, pressed with or without Alt.

#include "platform/ui/Pulsanti.h"
#include "platform/ui/WidgetMessenger.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class PulsantiTest : public ::testing::Test
{
protected:
    PulsantiTest()
    {
        auto* v = new QVBoxLayout(&dialogo);
        casella = new QLineEdit(&dialogo);
        v->addWidget(casella);
        ok = platform::Pulsante(&dialogo, QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
        annulla = platform::Pulsante(&dialogo, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"));
        chiudi = platform::PulsanteGrafico(&dialogo, QStringLiteral("cmdClose"), QStringLiteral("&Chiudi"), {},
                                           QStyle::SP_DialogCloseButton);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(ok), static_cast<QAbstractButton*>(annulla),
                                   static_cast<QAbstractButton*>(chiudi)}) {
            v->addWidget(b);
            QObject::connect(b, &QAbstractButton::clicked, &dialogo, [this, b] { premuti.append(b->objectName()); });
        }
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo, testsupport::AttesaMassimaMs));
    }

    QDialog dialogo;
    QLineEdit* casella = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
    QToolButton* chiudi = nullptr;
    QStringList premuti;
};

TEST_F(PulsantiTest, EnterPressesTheFocusedButtonOnce)
{
    ok->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(premuti, QStringList({"cmdOK"}));

    annulla->setFocus(Qt::TabFocusReason);
    QTest::keyClick(annulla, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(premuti, QStringList({"cmdOK", "cmdAnnulla"}));

    chiudi->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chiudi, Qt::Key_Return);
    EXPECT_EQ(premuti, QStringList({"cmdOK", "cmdAnnulla", "cmdClose"}));

    // A key held down presses once; Enter in a box presses no button of the dialog.
    premuti.clear();
    QTest::keyPress(ok, Qt::Key_Return);
    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(ok, &ripetuto);
    QTest::keyRelease(ok, Qt::Key_Return);
    EXPECT_EQ(premuti, QStringList({"cmdOK"}));
    premuti.clear();
    casella->setFocus(Qt::TabFocusReason);
    QTest::keyClick(casella, Qt::Key_Return);
    EXPECT_TRUE(premuti.isEmpty());
    EXPECT_TRUE(dialogo.isVisible());

    // A disabled button takes no key at all.
    ok->setFocus(Qt::TabFocusReason);
    ok->setEnabled(false);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(premuti.isEmpty());
}

// A button's access letter presses it at once, as on Windows, not after an animated click; a letter held
// down presses it once. Both kinds of button, pressed from a box.
TEST_F(PulsantiTest, AnAccessLetterPressesItsButtonAtOnceAndOncePerPress)
{
    casella->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(casella, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(premuti, QStringList({"cmdOK"}));
    QTest::keyClick(casella, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(premuti, QStringList({"cmdOK", "cmdClose"}));

    // Held down: the platform's repeats, each through the shortcuts first as a real key's, spaced wider
    // than Qt's animated click.
    premuti.clear();
    QTest::keyPress(casella, Qt::Key_A, Qt::AltModifier);
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(150);
        if (!qt_sendShortcutOverrideEvent(casella, 0, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), true)) {
            QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), true);
            QApplication::sendEvent(casella, &ripetuto);
        }
    }
    QTest::keyRelease(casella, Qt::Key_A, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(premuti, QStringList({"cmdAnnulla"}));
    EXPECT_EQ(QApplication::focusWidget(), casella);

    // The next press presses it again.
    QTest::keyClick(casella, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(premuti, QStringList({"cmdAnnulla", "cmdAnnulla"}));
}

// Two buttons with one access letter, as on Windows: the letter presses neither, it moves the focus
// from one to the other (both kinds of button), and Enter then presses the one it reached.
TEST_F(PulsantiTest, ALetterSharedByTwoButtonsMovesTheFocusBetweenThem)
{
    QPushButton* cerca = platform::Pulsante(&dialogo, QStringLiteral("cmdCerca"), QStringLiteral("&Cerca"));
    dialogo.layout()->addWidget(cerca);
    QObject::connect(cerca, &QPushButton::clicked, &dialogo, [this] { premuti.append("cmdCerca"); });
    casella->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QStringList fuochi;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTest::qWait(150); // longer than Qt's animated click
        fuochi.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_TRUE(premuti.isEmpty()) << premuti.join(", ").toStdString();
    ASSERT_EQ(fuochi.size(), 3);
    EXPECT_EQ(QSet<QString>(fuochi.begin(), fuochi.end()), QSet<QString>({"cmdClose", "cmdCerca"}));
    EXPECT_NE(fuochi[0], fuochi[1]);
    EXPECT_EQ(fuochi[0], fuochi[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(premuti, QStringList({fuochi[2]}));
}

// The mark is drawn for the focus however it came: by Tab, or given by the form (the reprint form's
// "&Stampa" after a look-up). It is compared with the same button without the focus.
TEST_F(PulsantiTest, AFocusedButtonShowsItsFocusMark)
{
    casella->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QImage okSenza = ok->grab().toImage();
    const QImage chiudiSenza = chiudi->grab().toImage();

    ok->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(ok->grab().toImage() != okSenza);
    chiudi->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(chiudi->grab().toImage() != chiudiSenza);
    EXPECT_TRUE(ok->grab().toImage() == okSenza);
}

// The message box's answers by their letters: S and N alone, as in a Windows message box, and with Alt.
TEST(MessaggiTest, TheAnswersCarryTheirAccessLetters)
{
    platform::WidgetMessenger messenger;
    struct Caso
    {
        const char* nome;
        platform::MsgButtons pulsanti;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        platform::MsgAnswer risposta;
    };
    const QList<Caso> casi{
        {"S", platform::MsgButtons::YesNo, Qt::Key_S, Qt::NoModifier, platform::MsgAnswer::Yes},
        {"N", platform::MsgButtons::YesNo, Qt::Key_N, Qt::NoModifier, platform::MsgAnswer::No},
        {"Alt+N", platform::MsgButtons::YesNo, Qt::Key_N, Qt::AltModifier, platform::MsgAnswer::No},
        {"Alt+S", platform::MsgButtons::YesNoCancel, Qt::Key_S, Qt::AltModifier, platform::MsgAnswer::Yes},
        {"A for Annulla", platform::MsgButtons::YesNoCancel, Qt::Key_A, Qt::NoModifier, platform::MsgAnswer::Cancel},
        {"R for Riprova", platform::MsgButtons::RetryCancel, Qt::Key_R, Qt::NoModifier, platform::MsgAnswer::Retry},
        // Interrompi and Ignora begin alike: Ignora takes its second letter, as on Windows.
        {"I for Interrompi", platform::MsgButtons::AbortRetryIgnore, Qt::Key_I, Qt::NoModifier,
         platform::MsgAnswer::Abort},
        {"G for Ignora", platform::MsgButtons::AbortRetryIgnore, Qt::Key_G, Qt::NoModifier,
         platform::MsgAnswer::Ignore},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList testi;
        bool premuto = false;
        bool subito = false;
        bool scaduto = false;
        QObject contesto;
        QTimer::singleShot(0, &contesto, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QApplication::setActiveWindow(box);
            if (!QTest::qWaitForWindowActive(box, testsupport::AttesaMassimaMs))
                return;
            for (QAbstractButton* b : box->buttons())
                testi.append(b->text());
            QWidget* fuoco = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(fuoco, c.tasto, c.modificatori);
            premuto = true;
            // The letter answers at once, without an animated click first.
            subito = !box->isVisible();
            // Should nothing answer, the box is closed for the next case.
            QTimer::singleShot(2000, box, [box, &scaduto] {
                scaduto = true;
                box->done(-1);
            });
        });
        const platform::MsgAnswer risposta = messenger.show(
            {platform::MsgIcon::Question, QStringLiteral("Titolo"), QStringLiteral("Domanda ?"), c.pulsanti, 0});
        EXPECT_TRUE(premuto);
        EXPECT_TRUE(subito);
        EXPECT_FALSE(scaduto);
        EXPECT_EQ(risposta, c.risposta);
        if (c.pulsanti == platform::MsgButtons::YesNo) {
            EXPECT_EQ(testi.size(), 2);
            EXPECT_TRUE(testi.contains(QStringLiteral("&Sì")) && testi.contains(QStringLiteral("&No")))
                << testi.join(QLatin1Char(',')).toStdString();
        }
    }
}

} // namespace

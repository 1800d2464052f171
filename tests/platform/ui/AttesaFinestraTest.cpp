// The station's wait over its windows: while the work runs, a box over the window in use shows what the
// station waits for, painted, with the wait cursor; the work runs on the calling thread (the station's
// connections are the thread's); afterwards neither box nor cursor is left.

#include "common/TestSupport.h"
#include "platform/ui/AttesaFinestra.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>

namespace {

QWidget* riquadroAttesa()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("AttesaFinestra") && w->isVisible())
            return w;
    }
    return nullptr;
}

// A window in use, active, over which the station's wait shows.
class AttesaFinestra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        finestra.resize(600, 400);
        finestra.show();
        finestra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra, testsupport::AttesaMassimaMs));
    }
    QWidget finestra;
};

TEST_F(AttesaFinestra, TheWaitIsShownOverTheWindowWhileTheWorkRunsAndGoneAfter)
{
    platform::ui::AttesaFinestra attesa;
    bool eseguito = false;
    attesa.esegui(QStringLiteral("Eliminazione del pallet SSCC 380123450010000427: attendere"), [&] {
        eseguito = true;
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        QWidget* riquadro = riquadroAttesa();
        ASSERT_NE(riquadro, nullptr);
        const auto* testo = riquadro->findChild<QLabel*>(QStringLiteral("lblAttesa"));
        ASSERT_NE(testo, nullptr);
        EXPECT_EQ(testo->text(), QStringLiteral("Eliminazione del pallet SSCC 380123450010000427: attendere"));
        EXPECT_TRUE(riquadro->geometry().intersects(finestra.frameGeometry()));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    });
    EXPECT_TRUE(eseguito);
    EXPECT_EQ(riquadroAttesa(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A question box just closed leaves no window active for a moment (the window manager gives the
// activation back later): the wait shows over the form that waits, the modal one, not at the screen's
// corner.
TEST_F(AttesaFinestra, WithNoWindowActiveTheWaitShowsOverTheFormThatWaits)
{
    QDialog form(&finestra);
    form.setWindowModality(Qt::ApplicationModal);
    form.setGeometry(finestra.frameGeometry().right() + 100, finestra.frameGeometry().bottom() + 80, 400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    platform::ui::AttesaFinestra attesa;
    bool eseguito = false;
    attesa.esegui(QStringLiteral("Eliminazione del pallet SSCC 380123450010000427: attendere"), [&] {
        eseguito = true;
        QWidget* riquadro = riquadroAttesa();
        ASSERT_NE(riquadro, nullptr);
        // Centred over it, to the pixel that halving an odd size leaves.
        const QPoint scarto = riquadro->frameGeometry().center() - form.frameGeometry().center();
        EXPECT_LE(scarto.manhattanLength(), 2) << scarto.x() << ", " << scarto.y();
    });
    EXPECT_TRUE(eseguito);
}

// A step that is over at once as a rule, such as an operation's end, runs on a thread of its own while the
// window waits for it; once it lasts a moment the same box shows, and it goes with the step. Here the step lasts
// until the box has been seen, from the one pass of events the box takes to be painted.
TEST_F(AttesaFinestra, AStepThatLastsAMomentShowsTheWaitAndRunsOnAThreadOfItsOwn)
{
    std::atomic<bool> visto = false;
    QString testoVisto;
    QTimer::singleShot(0, &finestra, [&] {
        if (QWidget* riquadro = riquadroAttesa()) {
            if (const auto* testo = riquadro->findChild<QLabel*>(QStringLiteral("lblAttesa")))
                testoVisto = testo->text();
            visto = true;
        }
    });
    platform::ui::AttesaFinestra attesa;
    QThread* filo = nullptr;
    attesa.eseguiSeDura(QStringLiteral("Registrazione dei dati nel database: attendere"), [&] {
        filo = QThread::currentThread();
        EXPECT_TRUE(testsupport::Finche([&] { return visto.load(); }));
    });
    EXPECT_NE(filo, QCoreApplication::instance()->thread());
    EXPECT_EQ(testoVisto, QStringLiteral("Registrazione dei dati nel database: attendere"));
    EXPECT_EQ(riquadroAttesa(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

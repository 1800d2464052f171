// The station's wait over its windows: while the work runs, a box over the window in use shows what the
// station waits for, painted, with the wait cursor; afterwards neither box nor cursor is left. The work of
// esegui runs on the calling thread (the station's connections are the thread's); a step of eseguiSeDura runs on
// a thread of its own, the box shown only once it has lasted a moment, and the window goes on meanwhile (its
// timers, its paints), the calling thread's database left to the step until it ends.

#include "common/AtteseVirtuali.h"
#include "common/LetturaTenuta.h"
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/ui/AttesaFinestra.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QWidget* riquadroAttesa()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("AttesaFinestra") && w->isVisible())
            return w;
    }
    return nullptr;
}

// Every showing of the wait's box while it lives.
class MostraRiquadro : public QObject
{
public:
    MostraRiquadro() { QApplication::instance()->installEventFilter(this); }
    ~MostraRiquadro() override { QApplication::instance()->removeEventFilter(this); }
    int volte = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("AttesaFinestra"))
            ++volte;
        return false;
    }
};

// A widget that counts its paints.
class Dipinto : public QWidget
{
public:
    using QWidget::QWidget;
    int volte = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++volte; }
};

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

// A step over within the moment shows nothing: the box would only flash by. The moment is set long here, so that
// however loaded the machine the step is over well within it.
TEST_F(AttesaFinestra, AStepOverWithinTheMomentShowsNoWait)
{
    const MostraRiquadro mostrato;
    platform::ui::AttesaFinestra attesa(testsupport::AttesaMassimaMs);
    bool eseguito = false;
    attesa.eseguiSeDura(QStringLiteral("Registrazione dei dati nel database: attendere"), [&] { eseguito = true; });
    EXPECT_TRUE(eseguito);
    EXPECT_EQ(mostrato.volte, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A step that lasts shows the box once the moment is over, and the box stays up, with the wait cursor, until the
// step ends: the window's timer sees it, and sees it again when the step, still running, asks.
TEST_F(AttesaFinestra, TheWaitStaysUpUntilTheStepEnds)
{
    std::atomic<bool> visto = false;
    std::atomic<bool> chiesto = false;
    std::atomic<bool> risposto = false;
    bool ancora = false;
    QTimer guardia;
    guardia.setInterval(1);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        const bool su = riquadroAttesa() != nullptr && QApplication::overrideCursor() != nullptr;
        if (su)
            visto = true;
        if (chiesto && !risposto) {
            ancora = su;
            risposto = true;
        }
    });
    guardia.start();
    platform::ui::AttesaFinestra attesa;
    attesa.eseguiSeDura(QStringLiteral("Registrazione dei dati nel database: attendere"), [&] {
        EXPECT_TRUE(testsupport::Finche([&] { return visto.load(); }));
        chiesto = true;
        EXPECT_TRUE(testsupport::Finche([&] { return risposto.load(); }));
    });
    guardia.stop();
    EXPECT_TRUE(ancora);
    EXPECT_EQ(riquadroAttesa(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// An operation's end on a slow disk: the step cuts the journal of the calling thread through that thread's
// connections, held here by another program's read. Meanwhile the window goes on: its clock ticks and it is
// painted. A read of the database by that thread meanwhile (a timer's, a grid's page) waits until the step has
// given the connections back, never using them beside it, and then reads what is there.
TEST_F(AttesaFinestra, TheWindowGoesOnWhileAStepWorksWithItsThreadsConnections)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("DataBase.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, {"CREATE TABLE t (x INTEGER)"});
        db.exec("INSERT INTO t (x) VALUES (1)");
    }
    testsupport::LetturaTenuta lettore(percorso, "SELECT count(*) FROM t");
    testsupport::AtteseVirtuali attese;
    Dipinto dipinto(&finestra);
    dipinto.setGeometry(10, 10, 100, 30);
    dipinto.show();

    const quint64 attesePrima = platform::Database::lendWaits();
    std::atomic<bool> letto = false;
    std::atomic<bool> lettoNelTaglio = false;
    std::atomic<bool> primaPausa = true;
    attese.allaPausa([&](int) {
        if (!primaPausa.exchange(false))
            return;
        EXPECT_TRUE(testsupport::Finche([&] { return letto.load() || platform::Database::lendWaits() > attesePrima; }));
        lettoNelTaglio = letto.load();
        lettore.finisci();
    });
    int battiti = 0;
    int dipintiAlPrimo = 0;
    int righe = -1;
    QTimer orologio;
    orologio.setInterval(5);
    QObject::connect(&orologio, &QTimer::timeout, [&] {
        if (++battiti == 1)
            dipintiAlPrimo = dipinto.volte;
        dipinto.update();
        if (battiti >= 3 && dipinto.volte > dipintiAlPrimo && righe < 0) {
            righe = platform::Database(percorso).scalar("SELECT count(*) FROM t").toInt();
            letto = true;
        }
    });
    orologio.start();
    platform::ui::AttesaFinestra attesa;
    const std::thread::id questo = std::this_thread::get_id();
    QList<platform::JournalLeft> rimasti;
    attesa.eseguiSeDura(QStringLiteral("Registrazione dei dati nel database: attendere"), [&] {
        rimasti = platform::Database::cutJournals(platform::Database::WrittenJournalsWaitMs, {}, questo);
    });
    orologio.stop();
    EXPECT_GE(battiti, 3);
    EXPECT_TRUE(letto);
    EXPECT_FALSE(lettoNelTaglio);
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(rimasti, QList<platform::JournalLeft>{});
    EXPECT_EQ(QFileInfo(percorso + "-wal").size(), 0);
}

} // namespace

#include "common/Modale.h"
#include "model/StatoCondiviso.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "platform/ui/CaratteriConAlt.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// No test waits on a modal window until CTest's timeout: one that stays up half a minute (no test
// answers it, or its answer never closed it) fails the test with its texts and is closed. A test that
// drives windows which open others keeps its own GuardiaModali, which fails at once on a window it does
// not expect.
class NessunaModaleDimenticata : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        guardia_ = std::make_unique<testsupport::GuardiaModali>([](QWidget*) { return true; }, 30000);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { guardia_.reset(); }

    std::unique_ptr<testsupport::GuardiaModali> guardia_;
};

// Qt remembers an end of the program asked for while no loop ran (QCoreApplication::exit outside
// exec): the next loop to start, a later test's modal window included, would end at once. Such a request
// is taken here by a run of the application's own loop, the one loop that clears it.
void ScartaFineProgrammaInSospeso()
{
    QEventLoop prova;
    QTimer::singleShot(0, &prova, [&] { prova.exit(0); });
    if (prova.exec() != -1)
        return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Takes the simulated input it is sent, so that sending it raises no warning.
class Ricevitore : public QWidget
{
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
};

// Qt keeps the mouse buttons and keyboard modifiers of the last input event for the whole process, and a
// simulated double click ends on a press: a button left down makes a later test's column resize look like
// a drag of its divider, whose widths wait for the button's release. Whatever is held down is let go.
void LasciaPulsantiETasti()
{
    const Qt::MouseButtons premuti = QGuiApplication::mouseButtons();
    const bool modificatori = QGuiApplication::keyboardModifiers() != Qt::NoModifier;
    if (premuti == Qt::NoButton && !modificatori)
        return;
    Ricevitore ricevitore;
    for (quint32 pulsante = 1; pulsante != 0; pulsante <<= 1) {
        if (premuti.testFlag(Qt::MouseButton(pulsante)))
            QTest::mouseRelease(&ricevitore, Qt::MouseButton(pulsante));
    }
    if (modificatori)
        QTest::keyRelease(&ricevitore, Qt::Key_Shift);
}

// Every test ends on a clean station, whatever it changed and however it ended: the shared state, the
// clock, the messenger, the user-settings store and the current printer are the process's own again, the
// database connections the test left for later use are closed, no mouse button or key is left down and no
// end of the program is left pending, so no test depends on the order the tests run in.
class RipristinoDopoOgniTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        AzzeraStato();
        platform::Clock::reset();
        platform::Messenger::setCurrent(nullptr);
        platform::UserSettings::setStoreFile({});
        Stampanti::Azzera();
        platform::Database::closeIdle();
        LasciaPulsantiETasti();
        ScartaFineProgrammaInSospeso();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Tests never need a display: widgets and painting run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The station runs with Italian regional settings; tests see the same separators.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("StivoraTest"));
    // The station's keyboard: no box takes a character from a key with Alt held.
    platform::IgnoraCaratteriConAlt();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NessunaModaleDimenticata);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RipristinoDopoOgniTest);
    const int esito = RUN_ALL_TESTS();
    platform::Database::closeIdle();
    return esito;
}

#include "common/Modale.h"
#include "model/StatoCondiviso.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "platform/ui/CaratteriConAlt.h"

#include <QApplication>
#include <QLocale>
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

// Every test ends on a clean station, whatever it changed and however it ended: the shared state, the
// clock, the messenger and the user-settings store are the process's own again, and the database
// connections the test left for later use are closed, so no test depends on the order the tests run in.
class RipristinoDopoOgniTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        AzzeraStato();
        platform::Clock::reset();
        platform::Messenger::setCurrent(nullptr);
        platform::UserSettings::setStoreFile({});
        platform::Database::closeIdle();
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

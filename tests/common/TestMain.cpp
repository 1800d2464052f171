#include "common/Modale.h"
#include "common/TestSupport.h"
#include "model/StatoCondiviso.h"
#include "platform/Attesa.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/DiskSpace.h"
#include "platform/IniFile.h"
#include "platform/Messenger.h"
#include "platform/UserSettings.h"
#include "platform/ui/CaratteriConAlt.h"
#include "print/LumoPrint.h"
#include "print/Mod_Funzioni.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

// No test waits on a modal window until CTest's timeout: one that stays up as long as a test waits for
// anything (no test answers it, or its answer never closed it) fails the test with its texts and is
// closed. A test that drives windows which open others keeps its own GuardiaModali, which fails at once
// on a window it does not expect.
class NessunaModaleDimenticata : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        guardia_ = std::make_unique<testsupport::GuardiaModali>([](QWidget*) { return true; },
                                                                testsupport::AttesaMassimaMs);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { guardia_.reset(); }

    std::unique_ptr<testsupport::GuardiaModali> guardia_;
};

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

// The process's private temporary folder holds nothing of a test for the next (a test print's file, a
// picture taken out of a layout): the product keeps what it puts there for the process, and a later
// test would find it.
void SvuotaCartellaTemporanea()
{
    const QDir cartella(GetTempDir());
    for (const QFileInfo& voce :
         cartella.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (voce.isDir() && !voce.isSymLink())
            QDir(voce.filePath()).removeRecursively();
        else
            QFile::remove(voce.filePath());
    }
}

// Every test ends on a clean station, whatever it changed and however it ended: the timers on the test's
// own context are gone, the shared state, the clock, the messenger, the user-settings store, the disk's
// free space, the settings files' write hook, the current printer and the engine's windows (preview,
// designer, printer dialog) are the process's own again, the process's temporary folder is empty, the
// database connections the test left for later use are closed, no mouse button or key is left down and no
// end of the program is left pending, so no test depends on the order the tests run in.
// Whether a test broke the journals' invariant: the run then fails, naming it.
bool invarianteViolata = false;

class RipristinoDopoOgniTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        testsupport::FineContestoDelTest();
        AzzeraStato();
        platform::Clock::reset();
        platform::Messenger::setCurrent(nullptr);
        platform::Attesa::setCurrent(nullptr);
        platform::UserSettings::setStoreFile({});
        platform::DiskSpace::reset();
        platform::IniFile::setDuranteScrittura({});
        LumoPrint::ImpostaFinestraAnteprima({});
        LumoPrint::ImpostaFinestraDesigner({});
        LumoPrint::ImpostaDialogoStampante({});
        Stampanti::Azzera();
        SvuotaCartellaTemporanea();
        platform::Database::setWaitClock({});
        // The journals' invariant held throughout the test, and holds as it ends.
        QStringList violate = platform::Database::checkJournals();
        // As the station's end: a journal a test left held for a file moved away goes with it, so that no
        // later test's operation finds it.
        platform::Database::closeAll();
        violate += platform::Database::checkJournals();
        if (!violate.isEmpty()) {
            std::fprintf(stderr, "%s.%s: %s\n", info.test_suite_name(), info.name(),
                         qPrintable(violate.join(QStringLiteral("; "))));
            invarianteViolata = true;
        }
        LasciaPulsantiETasti();
        testsupport::ScartaFineProgrammaInSospeso();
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
    return invarianteViolata ? 1 : esito;
}

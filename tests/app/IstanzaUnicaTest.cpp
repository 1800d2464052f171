// One running copy: the real program holds the lock, a second start is refused before it reads or
// writes anything, and the first copy goes on loading.

#include "app/FrmSplash.h"
#include "app/IstanzaUnica.h"
#include "model/StatoCondiviso.h"
#include "platform/Attesa.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

TEST(IstanzaUnica, OneOwnerAtATime)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString percorso = cartella.file("Stivora.lock");
    IstanzaUnica prima(percorso);
    EXPECT_TRUE(prima.acquisisci());
    EXPECT_TRUE(prima.acquisisci()); // already held
    {
        IstanzaUnica seconda(percorso);
        EXPECT_TRUE(seconda.altraIstanzaAttiva());
        EXPECT_FALSE(seconda.tenuta());
    }
    EXPECT_TRUE(prima.tenuta());
    // A lock that cannot be made at all does not keep the program from starting.
    IstanzaUnica senzaCartella(cartella.file("manca/del/tutto/Stivora.lock"));
    EXPECT_FALSE(senzaCartella.altraIstanzaAttiva());
}

TEST(IstanzaUnica, ASecondStartIsRefused)
{
    // The program in a scratch program folder of its own, with its own runtime folder.
    testsupport::ProgramFolderFixture cartella;
    QTemporaryDir esecuzione;
    const QString programma = cartella.file("stivora");
    ASSERT_TRUE(QFile::copy(QStringLiteral(STIVORA_ESEGUIBILE), programma));
    QFile::setPermissions(programma, QFile::permissions(programma) | QFile::ExeOwner);

    QProcess primo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("XDG_RUNTIME_DIR", esecuzione.path());
    primo.setProcessEnvironment(ambiente);
    primo.setWorkingDirectory(cartella.path());
    primo.start(programma, {});
    ASSERT_TRUE(primo.waitForStarted(testsupport::AttesaMassimaMs));

    // The lock is the station's: in its program folder, whatever the session's runtime folder.
    const QString lock = cartella.file("Stivora.lock");
    qint64 pid = 0;
    QString host, applicazione;
    ASSERT_TRUE(testsupport::Finche(
        [&] { return QLockFile(lock).getLockInfo(&pid, &host, &applicazione) && pid == primo.processId(); }));

    // The second start, as the splash makes it, in this process.
    const QByteArray initPrima = testsupport::readAll(cartella.file("init.set"));
    platform::RecordingMessenger messaggi;
    IstanzaUnica seconda(lock);
    bool mainCreata = false;
    FrmSplash splash(seconda, [&]() -> QWidget* {
        mainCreata = true;
        return nullptr;
    });
    EXPECT_FALSE(splash.carica());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Il programma risulta già caricato in memoria");
    EXPECT_EQ(messaggi.messages[0].title, "Stivora");
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_FALSE(splash.timerAvvio()->isActive());
    EXPECT_FALSE(mainCreata);
    EXPECT_TRUE(Percorsi().IniFile.isEmpty()); // no settings read

    // The first copy is not disturbed: 2.2 seconds after its start it loads its main window, which
    // makes its databases.
    EXPECT_TRUE(testsupport::Finche([&] { return QFile::exists(cartella.file("DataBase/Attivita.mdb")); }));
    EXPECT_EQ(primo.state(), QProcess::Running);
    EXPECT_EQ(testsupport::readAll(cartella.file("init.set")), initPrima);
    primo.kill();
    primo.waitForFinished(testsupport::AttesaMassimaMs);

    // Once the first copy is gone, its lock is stale and a new start goes ahead.
    IstanzaUnica dopo(lock);
    EXPECT_TRUE(dopo.acquisisci());
}

// A lock file that no running copy holds never keeps the station from starting, whatever it holds; one
// that a running copy holds always does.
TEST(IstanzaUnica, ALockNoRunningCopyHoldsIsStale)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString percorso = cartella.file("Stivora.lock");
    // A process id that no process has: the kernel never hands out ids this high by default.
    const QByteArray proprietarioMorto = QByteArray::number(4194303 + 1000) + "\nstivora\n"
                                         + QSysInfo::machineHostName().toUtf8() + "\n";
    const struct
    {
        const char* nome;
        QByteArray contenuto;
    } casi[] = {
        {"vuoto", ""},
        {"illeggibile", "\xff\xfe garbage \x01\x02"},
        {"proprietario morto", proprietarioMorto},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        testsupport::writeAll(percorso, caso.contenuto);
        IstanzaUnica istanza(percorso);
        EXPECT_TRUE(istanza.acquisisci());
        EXPECT_TRUE(istanza.tenuta());
        qint64 pid = 0;
        EXPECT_TRUE(QLockFile(percorso).getLockInfo(&pid, nullptr, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }

    // A live owner, even one whose file reads as garbage, keeps the lock.
    QLockFile vivo(percorso);
    ASSERT_TRUE(vivo.tryLock(0));
    testsupport::writeAll(percorso, "garbage");
    IstanzaUnica seconda(percorso);
    EXPECT_TRUE(seconda.altraIstanzaAttiva());
}

TEST(FrmSplash, TimersAndAnimationAtStart)
{
    testsupport::ProgramFolderFixture cartella(false);
    platform::RecordingMessenger messaggi;
    IstanzaUnica istanza(cartella.file("Stivora.lock"));
    FrmSplash splash(istanza, [] { return nullptr; });
    ASSERT_TRUE(splash.carica());
    EXPECT_TRUE(istanza.tenuta());
    EXPECT_EQ(splash.timerAvvio()->interval(), 2200);
    EXPECT_TRUE(splash.timerAvvio()->isSingleShot());
    EXPECT_TRUE(splash.timerAvvio()->isActive());
    EXPECT_EQ(splash.timerAnimazione()->interval(), 200);
    EXPECT_EQ(splash.animazione().testo(), "Caricamento");
    EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "Versione 00.01");
    EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Stivora");
    EXPECT_EQ(splash.size(), QSize(454, 343));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// While the main window loads, a long step of the load (an older database being upgraded) runs beside
// the splash: the splash's own events go on (it repaints, its animation turns) and it shows what is
// being done, until the step is over.
TEST(FrmSplash, ALongStepOfTheLoadRunsWhileTheSplashShowsWhatItDoesAndKeepsTurning)
{
    testsupport::ProgramFolderFixture cartella(false);
    platform::RecordingMessenger messaggi;
    IstanzaUnica istanza(cartella.file("Stivora.lock"));
    const QString parola = QStringLiteral("Aggiornamento archivio stampe (3 di 11): attendere");
    QString mostrata;
    std::atomic<bool> vista{false};
    bool finita = false;
    FrmSplash* finestra = nullptr;
    FrmSplash splash(istanza, [&]() -> QWidget* {
        // The load's steps wait through the splash.
        EXPECT_EQ(&platform::Attesa::current(), finestra);
        // The splash's thread reads its word while the step is still at work, and the step waits for it.
        QTimer::singleShot(0, finestra, [&] {
            const QLabel* l = finestra->findChild<QLabel*>("lblAttesa");
            mostrata = l->isVisible() ? l->text() : QString();
            vista = true;
        });
        platform::inAttesa(parola, [&] { finita = testsupport::Finche([&] { return bool(vista); }); });
        EXPECT_TRUE(finita);
        return nullptr;
    });
    finestra = &splash;
    ASSERT_TRUE(splash.carica());
    splash.show();
    splash.avvia();
    EXPECT_TRUE(vista);
    EXPECT_EQ(mostrata, parola);
    EXPECT_FALSE(splash.findChild<QLabel*>("lblAttesa")->isVisible());
    EXPECT_NE(&platform::Attesa::current(), static_cast<platform::Attesa*>(&splash));
}

// Holds a thread at its end, once its storage has begun to go, until it is let go. Armed afresh by each
// test that uses it (a repeated run included), which then sees whether it held the thread.
struct FermoAllaFine
{
    static inline std::mutex mutex;
    static inline std::condition_variable cambiato;
    static inline bool libero = false;
    static inline bool raggiunto = false;  // a thread reached its end
    static inline bool trattenuto = false; // ... and was held there

    ~FermoAllaFine()
    {
        std::unique_lock lock(mutex);
        raggiunto = true;
        trattenuto = !libero;
        cambiato.wait(lock, [] { return libero; });
    }
    static void arma()
    {
        const std::lock_guard lock(mutex);
        libero = raggiunto = trattenuto = false;
    }
    static void lascia()
    {
        {
            const std::lock_guard lock(mutex);
            libero = true;
        }
        cambiato.notify_all();
    }
    static bool raggiuntoLaFine()
    {
        const std::lock_guard lock(mutex);
        return raggiunto;
    }
    static bool haTrattenuto()
    {
        const std::lock_guard lock(mutex);
        return trattenuto;
    }
};

// A connection the step opened was kept in its thread's store and closed only as the thread's storage
// went: after the splash had been told the step was over and had thrown its QThread away, while the load
// went on (the next step's thread, the main thread's own openings), Qt SQL tore the connection down on a
// thread it no longer knew. The step's connections are closed on its thread before the load goes on.
TEST(FrmSplash, AStepOfTheLoadClosesItsConnectionsOnItsThreadBeforeTheLoadGoesOn)
{
    testsupport::ProgramFolderFixture cartella(false);
    const QString percorso = cartella.file("Prova.mdb");
    {
        platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
    }
    platform::Database::closeIdle();
    IstanzaUnica istanza(cartella.file("Stivora.lock"));
    FrmSplash splash(istanza, {});
    const QStringList prima = QSqlDatabase::connectionNames();
    FermoAllaFine::arma();
    struct Lascia
    {
        ~Lascia() { FermoAllaFine::lascia(); }
    } lascia;
    splash.esegui(QStringLiteral("Aggiornamento archivio stampe: attendere"), [&] {
        platform::Database db(percorso);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
        // Made after the thread's store of connections, so it goes before it.
        thread_local FermoAllaFine fermo;
        (void)fermo;
    });
    EXPECT_EQ(QSqlDatabase::connectionNames(), prima);
    // The step's thread was held at its end while the names were looked at: its storage had not gone yet.
    ASSERT_TRUE(testsupport::Finche([] { return FermoAllaFine::raggiuntoLaFine(); }));
    EXPECT_TRUE(FermoAllaFine::haTrattenuto());
}

// A load that ends the program asks the application's own loop to end, and nothing else: with no such
// loop running (the splash driven on its own), no request is left behind for the next window's loop to
// take, which would close that window the moment it opens.
TEST(FrmSplash, ALoadThatEndsTheProgramEndsOnlyTheApplicationsLoop)
{
    testsupport::ProgramFolderFixture cartella(false);
    platform::RecordingMessenger messaggi;
    IstanzaUnica istanza(cartella.file("Stivora.lock"));
    const auto esitoDiUnCiclo = [] {
        QEventLoop ciclo;
        QTimer::singleShot(0, &ciclo, [&] { ciclo.exit(7); });
        return ciclo.exec();
    };

    {
        FrmSplash splash(istanza, [] { return nullptr; });
        ASSERT_TRUE(splash.carica());
        splash.avvia();
        EXPECT_EQ(esitoDiUnCiclo(), 7) << "a later loop ended at once";
    }

    // In the program the start tick comes inside the application's loop, which the failed load ends.
    FrmSplash splash(istanza, [] { return nullptr; });
    ASSERT_TRUE(splash.carica());
    QTimer::singleShot(0, &splash, [&] { splash.avvia(); });
    // Should the load not end the loop, the test's longest wait does, on the splash: the watchdog goes
    // with the test, whatever the outcome.
    QTimer::singleShot(testsupport::AttesaMassimaMs, &splash, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(esitoDiUnCiclo(), 7);
}

} // namespace

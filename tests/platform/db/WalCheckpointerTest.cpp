// The journal folded back into the database file by a thread of its own, while the connection that
// writes makes no checkpoint of its own.
#include "common/AtteseVirtuali.h"
#include "common/DatabaseEstraneo.h"
#include "common/LetturaTenuta.h"
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/WalCheckpointer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

TEST(WalCheckpointer, FoldsTheJournalOfAConnectionWithoutCheckpointsBackIntoTheFile)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("Attivita.mdb");
    platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
    db.exec("PRAGMA wal_autocheckpoint = 0");
    const auto dimensione = [&] { return QFileInfo(percorso).size(); };
    const qint64 prima = dimensione();
    {
        platform::Transaction t(db);
        for (int i = 0; i < 2000; ++i)
            db.exec("INSERT INTO t (x) VALUES (?)", {QString(200, QChar(u'a' + i % 26))});
        t.commit();
    }
    // Some megabyte in the journal, nothing yet in the file: the writer folds nothing back.
    ASSERT_EQ(dimensione(), prima);

    platform::WalCheckpointer riportatore(percorso, 5);
    testsupport::Finche([&] { return riportatore.checkpoints() > 0; });
    ASSERT_GT(riportatore.checkpoints(), 0);
    EXPECT_GT(dimensione(), prima + 400 * 1024);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2000);
}

// A writer turns its own checkpoints off only once the thread has the file open. A file missing when
// the thread opens it (an archive taken away meanwhile) is never made there.
TEST(WalCheckpointer, SaysItIsOpenOnlyOnAFileThatIsThereAndNeverMakesOne)
{
    QTemporaryDir cartella;
    const QString presente = cartella.filePath("Attivita.mdb");
    {
        platform::Database db(presente, {"CREATE TABLE t (x TEXT)"});
    }
    const QString mancante = cartella.filePath("Mancante.mdb");
    {
        platform::WalCheckpointer riportatore(presente, 5);
        testsupport::Finche([&] { return riportatore.open(); });
        EXPECT_TRUE(riportatore.open());
    }
    {
        platform::WalCheckpointer riportatore(mancante, 5);
        riportatore.stop();
    } // its thread has ended, its opening tried
    EXPECT_FALSE(QFileInfo::exists(mancante));
}

// The start-up purge's thread cuts the journal it finds before anything else: a checkpoint that holds the station's
// writers back while it waits for other programs, so that a pallet's commit beside another program's read (a backup
// under way) waits for it, with nothing shown. It waits for them no longer than an operation's end does, a moment
// the operator hardly notices, and lets the writers go. Measured on the cut's own clock, without waiting: at each of
// its pauses, whether another connection's write would be refused.
TEST(WalCheckpointer, TheFirstCutHoldsTheStationsWritesBackNoLongerThanAnOperationsEnd)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("Attivita.mdb");
    platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
    db.exec("INSERT INTO t (x) VALUES ('1')");
    testsupport::LetturaTenuta lettore(percorso, "SELECT count(*) FROM t");
    sqlite3* scrittore = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(percorso).constData(), &scrittore, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    testsupport::AtteseVirtuali attese;
    std::atomic<int> trattenutoMs = 0;
    attese.allaPausa([&](int ms) {
        if (sqlite3_exec(scrittore, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_exec(scrittore, "ROLLBACK", nullptr, nullptr, nullptr);
        else
            trattenutoMs = std::max(trattenutoMs.load(), attese.attesoMs() + ms);
    });
    {
        platform::WalCheckpointer riportatore(percorso, 20, true);
        EXPECT_TRUE(testsupport::Finche([&] { return riportatore.open(); }));
    }
    sqlite3_close_v2(scrittore);
    EXPECT_GT(trattenutoMs, 0);
    EXPECT_LE(trattenutoMs, platform::Database::WrittenJournalsWaitMs);
}

// A file under a watched name that is out of WAL mode (an empty file, another program's database) has no
// journal to fold back or cut: the checkpointer's and the truncator's openings switched it to WAL, writing
// into a file that was not the station's. They leave it byte for byte, and make no journal beside it.
TEST(IdleWalTruncator, NeitherItNorTheCheckpointerSwitchesAFileOutOfWalModeToWal)
{
    QTemporaryDir cartella;
    const QString vuoto = cartella.filePath("Attivita.mdb");
    const QString estraneo = cartella.filePath("DataBase.mdb");
    testsupport::writeAll(vuoto, {});
    testsupport::CreaDatabaseEstraneo(estraneo, {"CREATE TABLE Note (Testo TEXT)"});
    const testsupport::FileSottoIlNome primoPrima = testsupport::FileSotto(vuoto);
    const testsupport::FileSottoIlNome secondoPrima = testsupport::FileSotto(estraneo);
    {
        platform::IdleWalTruncator troncatore({vuoto, estraneo}, 5);
        platform::WalCheckpointer primo(vuoto, 5);
        platform::WalCheckpointer secondo(estraneo, 5, true);
        testsupport::Finche(
            [&] { return troncatore.truncations() >= 2 && primo.checkpoints() > 0 && secondo.checkpoints() > 0; });
        EXPECT_GE(troncatore.truncations(), 2);
        EXPECT_GT(primo.checkpoints(), 0);
        EXPECT_GT(secondo.checkpoints(), 0);
    }
    platform::Database::closeIdle();
    EXPECT_EQ(testsupport::FileSotto(vuoto), primoPrima);
    EXPECT_EQ(testsupport::FileSotto(estraneo), secondoPrima);
}

// The start-up purge runs a checkpointer beside the truncation: its checkpoints write no data of their
// own, so they neither put the cut off nor leave the file waiting for one. A write made meanwhile is cut
// once the writes pause, while the checkpointer goes on.
TEST(IdleWalTruncator, ACheckpointerBesideItPutsNoCutOff)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("Attivita.mdb");
    const auto giornale = [&] { return QFileInfo(percorso + "-wal").size(); };
    platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
    platform::WalCheckpointer riportatore(percorso, 1);
    ASSERT_TRUE(testsupport::Finche([&] { return riportatore.open(); }));
    platform::IdleWalTruncator troncatore({percorso}, 50);
    ASSERT_TRUE(testsupport::Finche([&] { return troncatore.truncations() >= 1; }));
    const int prima = troncatore.truncations();
    const int checkpointPrima = riportatore.checkpoints();
    db.exec("INSERT INTO t (x) VALUES ('durante')");
    EXPECT_TRUE(testsupport::Finche([&] { return troncatore.truncations() > prima && giornale() == 0; })) << giornale();
    EXPECT_GT(riportatore.checkpoints(), checkpointPrima);
    EXPECT_TRUE(platform::Database::cutWrittenJournals().isEmpty());
}

// A watched file's journal is folded back into the file and cut to nothing on the truncator's thread
// once it has begun (what a killed run left there waits no longer), and again whenever the writes to the
// file pause; the writer goes on with its own connection. A file not watched keeps its journal.
TEST(IdleWalTruncator, CutsTheJournalOfAWatchedFileToNothingOnceItsWritesPause)
{
    QTemporaryDir cartella;
    const QString scritto = cartella.filePath("Attivita.mdb");
    const QString fermo = cartella.filePath("DataBase.mdb");
    const QString altro = cartella.filePath("Altro.mdb");
    const auto giornale = [](const QString& percorso) { return QFileInfo(percorso + "-wal").size(); };
    for (const QString& percorso : {scritto, fermo, altro}) {
        platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
        db.exec("INSERT INTO t (x) VALUES ('prima')");
    }
    platform::IdleWalTruncator troncatore({scritto, fermo}, 50);
    // Until the journal of `percorso` is cut after `troncature` cuts in all.
    const auto tagliato = [&](const QString& percorso, int troncature) {
        return testsupport::Finche([&] { return troncatore.truncations() >= troncature && giornale(percorso) == 0; });
    };
    EXPECT_TRUE(tagliato(scritto, 2));
    EXPECT_TRUE(tagliato(fermo, 2));
    EXPECT_GT(giornale(altro), 0);

    platform::Database db(scritto, {"CREATE TABLE t (x TEXT)"});
    const int prima = troncatore.truncations();
    for (int i = 0; i < 20; ++i)
        db.exec("INSERT INTO t (x) VALUES (?)", {QString::number(i)});
    EXPECT_TRUE(tagliato(scritto, prima + 1));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 21);
    const int primaDellaTransazione = troncatore.truncations();
    {
        platform::Transaction t(db);
        db.exec("INSERT INTO t (x) VALUES ('dopo')");
        t.commit();
    }
    // The commit leaves its write in the journal, until the truncation (however soon it comes on a busy
    // machine) cuts it.
    EXPECT_TRUE(giornale(scritto) > 0 || troncatore.truncations() > primaDellaTransazione);
    EXPECT_TRUE(tagliato(scritto, primaDellaTransazione + 1));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 22);
    EXPECT_GT(giornale(altro), 0);
}

// The truncation meets another connection's read (a program reading the file, a backup under way): it
// waits a moment, leaves the journal and tries again later, further apart each time; a write to the file
// brings the next try forward to the quiet time after it, however far apart the tries have gone. Either
// way the journal is cut once the read is over.
TEST(IdleWalTruncator, ACutHeldBackByAReaderIsTriedAgainAndAWriteBringsTheNextTryForward)
{
    const struct
    {
        const char* nome;
        int primaPausaMs; // before the try after the first one held back
        bool scrive;      // a write once the read is over
    } casi[] = {
        {"tried again after a pause", 40, false},
        {"brought forward by a write, the next try an hour away", 3600 * 1000, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("Attivita.mdb");
        const auto giornale = [&] { return QFileInfo(percorso + "-wal").size(); };
        platform::Database scrittore(percorso, {"CREATE TABLE t (x TEXT)"});
        scrittore.exec("INSERT INTO t (x) VALUES ('prima')");
        platform::Database lettore(percorso);
        lettore.exec("BEGIN");
        EXPECT_EQ(lettore.scalar("SELECT count(*) FROM t").toInt(), 1);

        platform::IdleWalTruncator troncatore({percorso}, 20, k.primaPausaMs);
        const QString assoluto = QFileInfo(percorso).absoluteFilePath();
        EXPECT_TRUE(testsupport::Finche([&] { return troncatore.attempts() > 0; }));
        EXPECT_EQ(troncatore.truncations(), 0);
        EXPECT_GT(giornale(), 0);
        // The first try again comes after the pause given, the next ones twice as far apart each.
        EXPECT_EQ(troncatore.retryMs(assoluto), k.primaPausaMs);
        if (!k.scrive) {
            EXPECT_TRUE(testsupport::Finche([&] { return troncatore.attempts() > 1; }));
            EXPECT_EQ(troncatore.retryMs(assoluto), 2 * k.primaPausaMs);
            EXPECT_EQ(troncatore.truncations(), 0);
        }
        lettore.exec("COMMIT");
        if (k.scrive)
            scrittore.exec("INSERT INTO t (x) VALUES ('dopo')");
        EXPECT_TRUE(testsupport::Finche([&] { return troncatore.truncations() > 0 && giornale() == 0; })) << giornale();
        EXPECT_EQ(scrittore.scalar("SELECT count(*) FROM t").toInt(), k.scrive ? 2 : 1);
    }
}

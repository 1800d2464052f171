// The journal folded back into the database file by a thread of its own, while the connection that
// writes makes no checkpoint of its own.
#include "platform/Database.h"
#include "platform/WalCheckpointer.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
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

    platform::WalCheckpointer ripiegatore(percorso, 5);
    for (int i = 0; i < 1000 && ripiegatore.checkpoints() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(ripiegatore.checkpoints(), 0);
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
        platform::WalCheckpointer ripiegatore(presente, 5);
        for (int i = 0; i < 1000 && !ripiegatore.open(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(ripiegatore.open());
    }
    {
        platform::WalCheckpointer ripiegatore(mancante, 5);
        ripiegatore.stop();
    } // its thread has ended, its opening tried
    EXPECT_FALSE(QFileInfo::exists(mancante));
}

// Once the writes to a watched file pause, its journal is folded back into the file and cut to nothing
// on the truncator's thread, and the writer goes on with its own connection. A watched file not written
// since, and a file not watched, keep their journals.
TEST(IdleWalTruncator, CutsTheJournalOfAWrittenFileToNothingOnceItsWritesPause)
{
    QTemporaryDir cartella;
    const QString scritto = cartella.filePath("Attivita.mdb");
    const QString fermo = cartella.filePath("DataBase.mdb");
    const QString altro = cartella.filePath("Altro.mdb");
    const auto giornale = [](const QString& percorso) { return QFileInfo(percorso + "-wal").size(); };
    for (const QString& percorso : {scritto, fermo}) {
        platform::Database db(percorso, {"CREATE TABLE t (x TEXT)"});
        db.exec("INSERT INTO t (x) VALUES ('prima')");
    }
    platform::IdleWalTruncator troncatore({scritto, fermo}, 50);
    const auto attendi = [&](int troncature) {
        for (int i = 0; i < 500 && troncatore.truncations() < troncature; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return troncatore.truncations();
    };
    {
        platform::Database db(altro, {"CREATE TABLE t (x TEXT)"});
        db.exec("INSERT INTO t (x) VALUES ('altro')");
    }
    platform::Database db(scritto, {"CREATE TABLE t (x TEXT)"});
    for (int i = 0; i < 20; ++i)
        db.exec("INSERT INTO t (x) VALUES (?)", {QString::number(i)});
    ASSERT_EQ(attendi(1), 1);
    EXPECT_EQ(giornale(scritto), 0);
    EXPECT_GT(giornale(fermo), 0);
    EXPECT_GT(giornale(altro), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 21);

    platform::Transaction t(db);
    db.exec("INSERT INTO t (x) VALUES ('dopo')");
    t.commit();
    EXPECT_GT(giornale(scritto), 0);
    ASSERT_EQ(attendi(2), 2);
    EXPECT_EQ(giornale(scritto), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 22);
}

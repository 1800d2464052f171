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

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

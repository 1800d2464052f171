// A thread's connections lent to another thread that works with them for it: an operation's end, run on a thread of
// its own through the connections of the thread whose operation it ends, while that thread goes on handling its
// window's events. The engine's connections are not safe to use from two threads at once, so that thread's own uses
// of the database meanwhile (a timer's, a paint's) wait until the connections are given back.
#include "common/AtteseVirtuali.h"
#include "common/LetturaTenuta.h"
#include "common/TestSupport.h"
#include "platform/db/Database.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

using platform::Database;

// The cut of the thread's journal is held by another program's read until the thread's own use of the database
// waits for it (or, the fault, has run meanwhile): then that read ends and the cut goes through. The use reads what
// is there once the cut is over: an opening, a statement of a Database the thread had open since before (a grid's),
// a read through the engine's handle, each on the very connection that the cut uses.
TEST(ConnessioniPrestate, AThreadsUseOfTheDatabaseWaitsWhileAnotherThreadCutsItsJournalThroughItsConnections)
{
    // The thread's use, with the Database it has open since before (a grid's), if any.
    using Uso = std::function<int(const QString& percorso, std::optional<Database>& aperto)>;
    const struct
    {
        const char* nome;
        bool aperto; // a Database of the thread stays open; otherwise the thread keeps its connection
        Uso leggi;
    } casi[] = {
        {"an opening", false,
         [](const QString& percorso, std::optional<Database>&) {
             return Database(percorso).scalar("SELECT count(*) FROM Pallet").toInt();
         }},
        {"a statement of a Database open since before", true,
         [](const QString&, std::optional<Database>& aperto) {
             return aperto->scalar("SELECT count(*) FROM Pallet").toInt();
         }},
        {"a read through the engine's handle", true,
         [](const QString&, std::optional<Database>& aperto) {
             sqlite3_stmt* s = nullptr;
             int righe = -1;
             if (sqlite3_prepare_v2(aperto->handle(), "SELECT count(*) FROM Pallet", -1, &s, nullptr) == SQLITE_OK
                 && sqlite3_step(s) == SQLITE_ROW)
                 righe = sqlite3_column_int(s, 0);
             sqlite3_finalize(s);
             return righe;
         }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir cartella;
        const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
        std::optional<Database> aperto(std::in_place, percorso,
                                       QStringList{"CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY)"});
        aperto->exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
        if (!k.aperto)
            aperto.reset();
        testsupport::LetturaTenuta lettore(percorso, "SELECT count(*) FROM Pallet");
        testsupport::AtteseVirtuali attese;
        const quint64 attesePrima = Database::lendWaits();
        std::atomic<bool> nelTaglio = false;
        std::atomic<bool> letto = false;
        std::atomic<bool> lettoNelTaglio = false;
        attese.allaPausa([&](int) {
            if (nelTaglio.exchange(true))
                return;
            EXPECT_TRUE(testsupport::Finche([&] { return letto.load() || Database::lendWaits() > attesePrima; }));
            lettoNelTaglio = letto.load();
            lettore.finisci();
        });
        const std::thread::id questo = std::this_thread::get_id();
        QList<platform::JournalLeft> rimasti;
        std::thread taglio([&] { rimasti = Database::cutJournals(Database::WrittenJournalsWaitMs, {}, questo); });
        EXPECT_TRUE(testsupport::Finche([&] { return nelTaglio.load(); }));
        const int righe = k.leggi(percorso, aperto);
        letto = true;
        taglio.join();
        EXPECT_FALSE(lettoNelTaglio);
        EXPECT_EQ(righe, 1);
        EXPECT_EQ(rimasti, QList<platform::JournalLeft>{});
        EXPECT_EQ(QFileInfo(percorso + "-wal").size(), 0);
    }
}

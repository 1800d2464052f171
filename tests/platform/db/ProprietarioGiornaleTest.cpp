// One owner of each database's journal in the process: the cut that ends an operation waits for the
// station's own checkpoints and tries again while another program checkpoints, until its limit; a journal
// whose frames are not all in their file (a file moved away while another program reads it) is never let
// go of, and is folded into the file wherever it went.
#include "common/AtteseVirtuali.h"
#include "common/LetturaEsterna.h"
#include "common/LetturaTenuta.h"
#include "common/ManoNelSync.h"
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/WalCheckpointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using platform::Database;
using platform::DatabaseError;

namespace {

const QStringList schema{QStringLiteral("CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY)")};

qint64 giornale(const QString& percorso)
{
    return QFileInfo(percorso + "-wal").size();
}

// Another program's connection (SQLite alone, without the station's database layer).
struct AltroProgramma
{
    explicit AltroProgramma(const QString& percorso, int flags = SQLITE_OPEN_READWRITE)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(percorso).constData(), &h, flags, nullptr), SQLITE_OK);
    }
    ~AltroProgramma() { sqlite3_close_v2(h); }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;

    void esegui(const char* sql) { EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // A read transaction held open on what the file holds now.
    void leggi()
    {
        esegui("BEGIN");
        esegui("SELECT count(*) FROM Pallet");
    }
    sqlite3* h = nullptr;
};

std::optional<QStringList> contaEsterna(const QString& percorso)
{
    return testsupport::LetturaEsterna("SELECT count(*) FROM Pallet", {percorso});
}

} // namespace

// The station's idle truncation and a checkpointer of its own each fold the journal back on a thread of
// their own; another program may checkpoint too. A checkpoint takes a lock for which SQLite calls no busy
// handler: an operation's cut that meets one must wait for the station's own to end, and try again while
// another program's lasts, up to its limit, before it tells the operator the file is in use. Here the
// station's checkpoints sync the file slowly (a slow disk), and another program's waits a while for a reader
// that has gone by the time the cut comes.
TEST(ProprietarioGiornale, AnOperationsCutWaitsForTheStationsOwnCheckpointAndRetriesAnotherProgramsUntilItsLimit)
{
    enum class Chi { Troncatore, Riportatore, AltroProgramma };
    struct Caso
    {
        const char* nome;
        Chi chi;
    };
    const Caso casi[] = {
        {"the station's idle truncation", Chi::Troncatore},
        {"the start-up purge's checkpointer", Chi::Riportatore},
        {"another program's checkpoint", Chi::AltroProgramma},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir cartella;
        const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
        testsupport::ManoNelSync mano;
        Database::closeIdle();
        {
            Database db(percorso, schema);
            db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
        }
        std::atomic<bool> dentro = false;
        // A wait of its own, told as it begins.
        const auto attendi = [&dentro] {
            dentro = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        };
        std::unique_ptr<platform::IdleWalTruncator> troncatore;
        std::unique_ptr<platform::WalCheckpointer> riportatore;
        std::optional<AltroProgramma> lettore;
        std::optional<testsupport::AtteseVirtuali> attese;
        std::atomic<bool> lascia = false;
        std::atomic<bool> lasciato = false;
        std::thread altro;
        switch (k.chi) {
        case Chi::Troncatore:
            mano.alProssimoSync(percorso, attendi);
            troncatore = std::make_unique<platform::IdleWalTruncator>(QStringList{percorso}, 1);
            break;
        case Chi::Riportatore:
            mano.alProssimoSync(percorso, attendi);
            riportatore = std::make_unique<platform::WalCheckpointer>(percorso, 1);
            break;
        case Chi::AltroProgramma:
            // Its checkpoint waits in its busy handler for a read, holding the checkpoint lock meanwhile, until the
            // station's cut has been refused once and pauses: then it gives up, and the cut's next try goes
            // through. No clock decides: the cut waits on a clock of its own (AtteseVirtuali), moved on only
            // once the other program has let go.
            lettore.emplace(percorso);
            lettore->leggi();
            attese.emplace();
            attese->allaPausa([&](int) {
                if (!lascia.exchange(true)) {
                    EXPECT_TRUE(testsupport::Finche([&] { return lasciato.load(); }));
                }
            });
            altro = std::thread([&] {
                AltroProgramma p(percorso);
                p.esegui("SELECT count(*) FROM Pallet"); // SQLite opens the journal at the first read
                std::function<void()> inAttesa = [&] {
                    dentro = true;
                    EXPECT_TRUE(testsupport::Finche([&] { return lascia.load(); }));
                };
                sqlite3_busy_handler(
                    p.h,
                    [](void* a, int) {
                        (*static_cast<std::function<void()>*>(a))();
                        return 0;
                    },
                    &inAttesa);
                EXPECT_NE(sqlite3_wal_checkpoint_v2(p.h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
                          SQLITE_OK);
                lasciato = true;
            });
            break;
        }
        ASSERT_TRUE(testsupport::Finche([&] { return dentro.load(); }));
        lettore.reset();
        EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
        EXPECT_EQ(giornale(percorso), 0);
        lascia = true;
        if (altro.joinable())
            altro.join();
        if (attese) {
            EXPECT_GE(attese->pause(), 1);
        }
        troncatore.reset();
        riportatore.reset();
        Database::closeIdle();
    }
}

// The archive moved away while a pallet's commit is written, and another program reads it meanwhile (a
// backup under way): the pallet's frames cannot be folded into the moved file while that read holds. The
// commit says so, not that the pallet is in the moved file; the journal that holds the frames goes beside the
// moved file and is never let go of, even once the connection that wrote them is no longer used, and once the
// read ends the frames go into the moved file, where the pallet then is.
TEST(ProprietarioGiornale, APalletCommittedIntoAMovedFileThatAReaderHoldsIsFoldedThereOnceTheReadEnds)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    const QString spostato = QFileInfo(cartella.filePath("Spostato.mdb")).absoluteFilePath();
    testsupport::ManoNelSync mano;
    Database::closeIdle();
    {
        Database db(percorso, schema);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
    }
    ASSERT_EQ(Database::cutWrittenJournals(), QStringList{});
    auto lettore = std::make_unique<AltroProgramma>(percorso);
    lettore->leggi();
    {
        Database db(percorso, schema);
        mano.alProssimoSync(percorso + "-wal", [&] {
            ASSERT_EQ(std::rename(QFile::encodeName(percorso).constData(), QFile::encodeName(spostato).constData()), 0);
        });
        platform::Transaction t(db);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('2')");
        try {
            t.commit();
            ADD_FAILURE() << "the commit was not told as made elsewhere";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::CommittedElsewhere);
            EXPECT_EQ(e.movedTo(), spostato);
            EXPECT_TRUE(e.pending());
            EXPECT_FALSE(e.text().contains(QStringLiteral("registrata in"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(spostato))) << e.text().toStdString();
        }
    }
    // Not folded yet: the operation's end names the file where it is now, and the journal waits beside it,
    // nothing of it left under the old name.
    EXPECT_EQ(Database::cutWrittenJournals(100), QStringList{spostato});
    EXPECT_GT(giornale(spostato), 0);
    EXPECT_FALSE(QFileInfo::exists(percorso + "-wal"));
    Database::closeIdle(percorso);
    EXPECT_GT(giornale(spostato), 0);

    lettore.reset();
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    Database::closeIdle();
    EXPECT_EQ(contaEsterna(spostato), QStringList{"2"});
    EXPECT_FALSE(QFileInfo::exists(percorso + "-wal"));
}

// A file moved away after its last commit, its last frames still in the journal under the name that a
// connection of the thread holds, kept or still in use by an operation (a print run's): the operation's end
// folds them into the moved file through that connection rather than taking the empty name for nothing to
// cut, whether the name stays empty or a copy is put back under it meanwhile (the copy then opens as it is).
TEST(ProprietarioGiornale, AFileMovedAfterItsCommitGetsItsLastWritesAtTheOperationsEnd)
{
    for (const bool copia : {false, true}) {
        for (const bool inUso : {false, true}) {
            SCOPED_TRACE(copia ? "a copy put back under the name" : "nothing under the name");
            SCOPED_TRACE(inUso ? "the connection still in use" : "the connection kept");
            QTemporaryDir cartella;
            const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
            const QString spostato = QFileInfo(cartella.filePath("Spostato.mdb")).absoluteFilePath();
            const QString altra = QFileInfo(cartella.filePath("Copia.mdb")).absoluteFilePath();
            Database::closeIdle();
            if (copia) {
                AltroProgramma p(altra, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                p.esegui("CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY)");
            }
            std::optional<Database> db(std::in_place, percorso, schema);
            db->exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
            db->exec("INSERT INTO Pallet (SSCC) VALUES ('2')");
            if (!inUso)
                db.reset();
            ASSERT_GT(giornale(percorso), 0);
            ASSERT_EQ(std::rename(QFile::encodeName(percorso).constData(), QFile::encodeName(spostato).constData()), 0);
            if (copia) {
                ASSERT_EQ(std::rename(QFile::encodeName(altra).constData(), QFile::encodeName(percorso).constData()),
                          0);
            }

            EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
            EXPECT_EQ(contaEsterna(spostato), QStringList{"2"});
            if (copia) {
                EXPECT_EQ(contaEsterna(percorso), QStringList{"0"});
            }
            db.reset();
            Database::closeIdle();
            EXPECT_EQ(contaEsterna(spostato), QStringList{"2"});
        }
    }
}

// A message shown while the thread holds a write transaction (a label's warning within a pallet's commit):
// the cut would wait its whole limit on the thread's own lock and blame another program. It is left for
// later, the file still marked, and made once the transaction is over.
TEST(ProprietarioGiornale, NoCutIsTriedWhileTheThreadHoldsAWriteTransaction)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    Database db(percorso, schema);
    db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
    {
        platform::Transaction t(db);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('2')");
        EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
        EXPECT_GT(giornale(percorso), 0);
        t.commit();
    }
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    EXPECT_EQ(giornale(percorso), 0);
}

// A cut while the thread itself is inside a read of the file (a statement of its own not finished): the cut
// would wait for that read, on itself, its whole limit, and blame another program. It waits for nothing and
// tells nothing: what can be is folded into the file, and the journal is cut once the read is over.
TEST(ProprietarioGiornale, ACutBesideAReadOfTheThreadsOwnNeitherWaitsOnItNorBlamesAnotherProgram)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    Database db(percorso, schema);
    db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
    Database lettura(percorso, schema);
    lettura.exec("BEGIN");
    EXPECT_EQ(lettura.scalar("SELECT count(*) FROM Pallet").toInt(), 1);
    testsupport::AtteseVirtuali attese;
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    EXPECT_EQ(attese.attesoMs(), 0);
    lettura.exec("COMMIT");
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    EXPECT_EQ(giornale(percorso), 0);
}

// A cut that another program's read holds back waits for it until its limit, trying again meanwhile, and
// not a moment longer; it leaves the connection waiting its whole busy timeout again for the next statement
// (another station's write on the file), whether the cut went through or not.
TEST(ProprietarioGiornale, ACutWaitsForAnotherProgramUntilItsLimitAndLeavesTheBusyTimeoutAsItWas)
{
    for (const bool tenuto : {true, false}) {
        SCOPED_TRACE(tenuto ? "another program holds the journal" : "nobody holds the journal");
        QTemporaryDir cartella;
        const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
        Database db(percorso, schema);
        std::optional<testsupport::LetturaTenuta> lettore;
        if (tenuto)
            lettore.emplace(percorso, "SELECT count(*) FROM Pallet");
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
        testsupport::AtteseVirtuali attese;
        EXPECT_EQ(Database::cutWrittenJournals(700), tenuto ? QStringList{percorso} : QStringList{});
        if (tenuto) {
            EXPECT_GE(attese.attesoMs(), 700);
            EXPECT_LE(attese.attesoMs(), 700 + 16);
            EXPECT_GT(attese.pause(), 5);
        } else {
            EXPECT_EQ(attese.attesoMs(), 0);
        }
        EXPECT_EQ(db.scalar("PRAGMA busy_timeout").toInt(), Database::BusyTimeoutMs);
        lettore.reset();
    }
}

// After a large commit SQLite folds the journal back by itself: that checkpoint is taken in the turn of the
// file's journal like the station's others. An operation's cut that meets it, however long the disk takes to
// sync it, waits for it and goes through, rather than being refused by it and told as another program's.
TEST(ProprietarioGiornale, SqlitesOwnCheckpointAfterALargeCommitIsTakenInTheJournalsTurn)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    const QStringList schemaGrande{"CREATE TABLE Grande (Dati BLOB)"};
    testsupport::ManoNelSync mano;
    Database::closeIdle();
    {
        Database db(percorso, schemaGrande);
    }
    ASSERT_EQ(Database::cutWrittenJournals(), QStringList{});
    // The operation's own write, which its cut is for.
    Database(percorso, schemaGrande).exec("INSERT INTO Grande (Dati) VALUES (randomblob(10))");
    // A cut refused by the checkpoint under way gives up at once, on a clock that never waits.
    testsupport::AtteseVirtuali attese;
    std::atomic<bool> dentro = false;
    std::atomic<bool> taglio = false;
    // The file's sync within that checkpoint lasts until the operation's cut has met it: waiting for its turn,
    // or refused by it.
    const quint64 turniPrima = Database::journalTurnWaits();
    mano.alProssimoSync(percorso, [&] {
        dentro = true;
        EXPECT_TRUE(testsupport::Finche([&] { return taglio.load(); }));
        EXPECT_TRUE(
            testsupport::Finche([&] { return Database::journalTurnWaits() > turniPrima || attese.pause() > 0; }));
    });
    std::thread scrittore([&] {
        Database db(percorso, schemaGrande);
        platform::Transaction t(db);
        // Past the engine's own threshold (1,000 pages) as well as the station's.
        for (int i = 0; i < 1200; ++i)
            db.exec("INSERT INTO Grande (Dati) VALUES (randomblob(4000))");
        t.commit();
    });
    ASSERT_TRUE(testsupport::Finche([&] { return dentro.load(); }));
    taglio = true;
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    EXPECT_EQ(attese.pause(), 0);
    EXPECT_GT(Database::journalTurnWaits(), turniPrima);
    scrittore.join();
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
    EXPECT_EQ(giornale(percorso), 0);
}

// The journal of a database file that left its name while the station had it open: moved away, removed,
// or replaced by a copy put back over it. Nothing of that file's journal or WAL index stays under the name
// once the station has seen it go, so that no program opening the name lays the old file's pages over a
// copy put back there; a journal that still holds frames its file has not got goes with the file, beside
// it, and is never let go of until they are folded in, however the station ends.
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
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Database;
using platform::DatabaseError;

namespace {

const QStringList schema{QStringLiteral("CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY)")};
const QString elenco = QStringLiteral("SELECT group_concat(SSCC) FROM (SELECT SSCC FROM Pallet ORDER BY SSCC)");

void rinomina(const QString& da, const QString& a)
{
    ASSERT_EQ(std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()), 0) << qPrintable(da);
}

std::optional<ino_t> inode(const QString& percorso)
{
    struct stat st;
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return std::nullopt;
    return st.st_ino;
}

// Another database holding the pallet C alone, made beside `percorso` by another program: "<percorso>.copia",
// with its own journal "<percorso>.copia-wal" when `conGiornale` (a copy of both taken while it was open).
void copiaAccanto(const QString& percorso, bool conGiornale)
{
    const QString copia = percorso + QStringLiteral(".copia");
    sqlite3* h = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(copia).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "PRAGMA journal_mode = WAL; CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY); "
                           "INSERT INTO Pallet VALUES ('C');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (conGiornale) {
        // Its journal holds the row: copied aside while the file is still open.
        ASSERT_TRUE(QFile::copy(copia + QStringLiteral("-wal"), copia + QStringLiteral(".giornale")));
        ASSERT_TRUE(QFile::copy(copia, copia + QStringLiteral(".file")));
    }
    sqlite3_close(h);
    if (conGiornale) {
        ASSERT_TRUE(QFile::remove(copia));
        rinomina(copia + QStringLiteral(".file"), copia);
        rinomina(copia + QStringLiteral(".giornale"), copia + QStringLiteral("-wal"));
    }
}

// The copy put back under the name, as a backup is put back: its journal first, then the file.
void rimettiCopia(const QString& percorso)
{
    if (QFileInfo::exists(percorso + QStringLiteral(".copia-wal")))
        rinomina(percorso + QStringLiteral(".copia-wal"), percorso + QStringLiteral("-wal"));
    rinomina(percorso + QStringLiteral(".copia"), percorso);
}

class GiornaleFuoriNome : public ::testing::Test
{
protected:
    GiornaleFuoriNome() { Database::closeIdle(); }
    ~GiornaleFuoriNome() override { Database::closeAll(); }

    // The file made with the pallet 1, its journal cut.
    void SetUp() override
    {
        {
            Database db(percorso, schema);
            db.exec("INSERT INTO Pallet (SSCC) VALUES ('1')");
        }
        ASSERT_EQ(Database::cutWrittenJournals(), QStringList{});
    }

    // The station closed and the files of `nomi` (each with its journal and index) removed, as before a case of a
    // test's table: SetUp makes the file again.
    void azzera(const QStringList& nomi)
    {
        TearDown();
        Database::closeAll();
        for (const QString& p : nomi)
            for (const char* resto : {"", "-wal", "-shm"})
                QFile::remove(p + QLatin1String(resto));
    }

    // Pallet 2 committed through `db` while `mano` acts on the files, right after its frames are written:
    // the error the commit throws.
    // The journal synced is the one beside the file the database's name leads to.
    std::optional<DatabaseError> commitConMano(Database& db, const std::function<void()>& mano)
    {
        sync.alProssimoSync(db.filePath() + QStringLiteral("-wal"), mano);
        platform::Transaction t(db);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('2')");
        try {
            t.commit();
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(sync.fatto());
            return e;
        }
        return std::nullopt;
    }

    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    const QString spostato = QFileInfo(cartella.filePath("Spostato.mdb")).absoluteFilePath();
    testsupport::ManoNelSync sync;
    // The waits for the reader that holds the fold back, without waiting.
    testsupport::AtteseVirtuali attese;
};

} // namespace

// A copy renamed over the file while a commit into the file is written, as a backup is put back at the
// wrong moment: the commit is in a file no name leads to any more. The station goes on holding that file
// (a print run keeps its connection for its next pallet), but from the commit's report on, the name holds
// the copy alone: neither the old file's journal nor its WAL index is left beside it, for another program
// to read the old rows through, or to fold them into the copy for good.
TEST_F(GiornaleFuoriNome, ACopyPutBackDuringACommitFindsNothingOfTheOldFileUnderTheName)
{
    for (const bool conGiornale : {false, true}) {
        SCOPED_TRACE(conGiornale ? "the copy put back with its own journal" : "the copy put back alone");
        azzera({percorso});
        SetUp();
        copiaAccanto(percorso, conGiornale);
        std::optional<Database> db(std::in_place, percorso, schema);
        const std::optional<ino_t> indice = inode(percorso + QStringLiteral("-shm"));
        const std::optional<DatabaseError> e = commitConMano(*db, [&] { rimettiCopia(percorso); });
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind(), DatabaseError::Kind::CommittedElsewhere);
        EXPECT_TRUE(e->movedTo().isEmpty());

        // The connection still open: the name is the copy's alone.
        EXPECT_NE(inode(percorso + QStringLiteral("-shm")), indice);
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{"C"});
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {percorso}), QStringList{"ok"});
        EXPECT_EQ(Database::cutWrittenJournals(), QStringList{});
        db.reset();
        Database::closeAll();
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{"C"});
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {percorso}), QStringList{"ok"});
    }
}

// The file moved away while a commit into it is written, and another program reads it meanwhile (a backup
// under way): the commit's frames cannot be folded into the moved file while that read holds, and the
// station says the pallet waits in the journal. That journal goes beside the moved file, under its name,
// at once: whatever comes next, by the station's messages and the README, the name carries nothing of it,
// a copy put back there opens as the copy, and the pallet reaches the moved file once the read is over.
TEST_F(GiornaleFuoriNome, AJournalHeldForAMovedFileGoesBesideItAndReachesItHoweverTheStationEnds)
{
    enum class Fine { Chiusa, FiloFinito, Uccisa, CopiaApertaPoiChiusa };
    struct Caso
    {
        const char* nome;
        Fine fine;
    };
    const Caso casi[] = {
        {"the station closed, then a copy put back under the name", Fine::Chiusa},
        {"the commit's thread ended, the station closed, then a copy put back", Fine::FiloFinito},
        {"the station killed: the moved file put back by hand, its journal first", Fine::Uccisa},
        {"a copy put back while the station runs, opened by it, then the station closed", Fine::CopiaApertaPoiChiusa},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        azzera({percorso, spostato, percorso + QStringLiteral(".rimesso")});
        SetUp();
        copiaAccanto(percorso, false);
        auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
        std::optional<Database> db;
        std::optional<DatabaseError> e;
        if (k.fine == Fine::FiloFinito) {
            // Committed on a thread of its own, which ends with its connections.
            std::thread([&] {
                Database suo(percorso, schema);
                e = commitConMano(suo, [&] { rinomina(percorso, spostato); });
            }).join();
        } else if (k.fine == Fine::Uccisa) {
            // Committed by a station in a process of its own, killed as soon as the commit has reported: what is on
            // the disk then is what the station left.
            Database::closeAll();
            QProcess stazione;
            stazione.start(QStringLiteral(STAZIONE_ESTERNA), {percorso, spostato});
            ASSERT_TRUE(testsupport::Finche([&] {
                stazione.waitForReadyRead(10);
                return stazione.bytesAvailable() > 0 && stazione.peek(1 << 16).count('\n') >= 2;
            })) << stazione.readAllStandardError().toStdString();
            const QStringList riga = QString::fromUtf8(stazione.readLine()).trimmed().split(QLatin1Char(' '));
            const QString testo = QString::fromUtf8(stazione.readLine()).trimmed();
            ASSERT_EQ(riga.size(), 3);
            e.emplace(DatabaseError::Kind(riga.at(0).toInt()), testo, QString(), riga.at(2), riga.at(1) == "1");
            stazione.kill();
            ASSERT_TRUE(stazione.waitForFinished(testsupport::AttesaMassimaMs));
        } else {
            db.emplace(percorso, schema);
            // Nothing of the journal is left under the name while the commit waits for the reader to fold it.
            attese.allaPausa([&](int) { EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-wal"))); });
            e = commitConMano(*db, [&] { rinomina(percorso, spostato); });
            attese.allaPausa({});
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind(), DatabaseError::Kind::CommittedElsewhere);
        EXPECT_EQ(e->movedTo(), spostato);
        EXPECT_TRUE(e->pending());
        EXPECT_TRUE(e->text().contains(spostato + QStringLiteral("-wal"))) << e->text().toStdString();
        // Nothing of it under the name any more.
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-shm")));
        EXPECT_TRUE(QFileInfo::exists(spostato + QStringLiteral("-wal")));
        db.reset();

        switch (k.fine) {
        case Fine::Chiusa:
        case Fine::FiloFinito: {
            const QList<platform::JournalLeft> rimasti = Database::closeAll();
            ASSERT_EQ(rimasti.size(), 1);
            EXPECT_EQ(rimasti.first().file, spostato);
            EXPECT_EQ(rimasti.first().journal, spostato + QStringLiteral("-wal"));
            EXPECT_FALSE(rimasti.first().inFile);
            rimettiCopia(percorso);
            break;
        }
        case Fine::Uccisa:
            // What the kill left on the disk: the moved file and the journal beside it, put back.
            ASSERT_TRUE(QFile::copy(spostato + QStringLiteral("-wal"), percorso + QStringLiteral(".rimesso-wal")));
            ASSERT_TRUE(QFile::copy(spostato, percorso + QStringLiteral(".rimesso")));
            EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso + QStringLiteral(".rimesso")}), QStringList{"1,2"});
            rimettiCopia(percorso);
            break;
        case Fine::CopiaApertaPoiChiusa:
            rimettiCopia(percorso);
            {
                Database copia(percorso, schema);
                EXPECT_EQ(copia.scalar(elenco).toString(), QStringLiteral("C"));
            }
            Database::closeAll();
            break;
        }
        // The name opens as the copy, whole.
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{"C"});
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {percorso}), QStringList{"ok"});
        // The read over, the moved file holds the pallet.
        lettore.reset();
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {spostato}), QStringList{"1,2"});
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {spostato}), QStringList{"ok"});
    }
}

// The station left idle after such a commit: once the other program's read is over, the idle truncation folds
// the kept journal into the moved file from its own thread, with no operation to wait for.
TEST_F(GiornaleFuoriNome, TheIdleTruncationFoldsAKeptJournalIntoItsMovedFileOnceTheReadIsOver)
{
    auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
    {
        Database db(percorso, schema);
        const std::optional<DatabaseError> e = commitConMano(db, [&] { rinomina(percorso, spostato); });
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(e->pending());
    }
    ASSERT_EQ(Database::waitingJournals().size(), 1);
    const platform::IdleWalTruncator troncatore(QStringList{percorso}, 10);
    lettore.reset();
    EXPECT_TRUE(testsupport::Finche([] { return Database::waitingJournals().isEmpty(); }));
    const QString soloIlFile = spostato + QStringLiteral(".solo");
    ASSERT_TRUE(QFile::copy(spostato, soloIlFile));
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {soloIlFile}), QStringList{"1,2"});
}

// The moved file put back under the name without all that the station said goes with it, and then written by
// another program (another station, in a process of its own) before the reader lets go: that program made a
// journal or an index of its own beside the file, whose locks the station's connections do not see. The journal
// the station keeps is never folded into the file then, which would lay its pages over what that program wrote:
// the file stays whole with everything that program wrote, and what the station's journal still holds is told,
// naming it.
TEST_F(GiornaleFuoriNome, AKeptJournalIsNeverFoldedBesideAnotherProgramsJournalOrIndex)
{
    struct Caso
    {
        const char* nome;
        bool conGiornale;       // the moved file put back with its journal (not its index)
        const char* elencoFine; // what the name holds at the end
    };
    const Caso casi[] = {
        // The other program read the station's journal with an index of its own: the pallet is in its view.
        {"put back with its journal but not its index", true, "1,2,X"},
        // It made a journal of its own: the pallet is only in the station's, which it never read.
        {"put back without its journal", false, "1,X"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        azzera({percorso, spostato});
        SetUp();
        auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
        {
            Database db(percorso, schema);
            ASSERT_TRUE(commitConMano(db, [&] { rinomina(percorso, spostato); }).has_value());
        }
        ASSERT_TRUE(QFileInfo::exists(spostato + QStringLiteral("-wal")));
        if (k.conGiornale)
            rinomina(spostato + QStringLiteral("-wal"), percorso + QStringLiteral("-wal"));
        rinomina(spostato, percorso);
        EXPECT_EQ(testsupport::LetturaEsterna("INSERT INTO Pallet (SSCC) VALUES ('X')", {percorso}), QStringList{});
        lettore.reset();
        EXPECT_TRUE(Database::foldKeptJournals(percorso, 0) == false);
        const QList<platform::JournalLeft> rimasti = Database::closeAll();
        ASSERT_EQ(rimasti.size(), 1);
        EXPECT_EQ(rimasti.first().file, percorso);
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{k.elencoFine});
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {percorso}), QStringList{"ok"});
    }
}

namespace {

// What a station's close leaves beside a database it had open: its journal cut to nothing and its WAL index,
// which connections no longer delete. Made here under `nome`, then the file itself moved away from it (by its
// .mdb alone, as a user moves it), so that only those two stay behind under that name; `quali` keeps only some
// of them.
enum class Avanzi { GiornaleEIndice, SoloIndice, SoloGiornale };
void lasciaAvanzi(const QString& nome, Avanzi quali)
{
    {
        Database db(nome, schema);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('Z')");
    }
    Database::closeAll();
    ASSERT_EQ(QFileInfo(nome + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(QFileInfo::exists(nome + QStringLiteral("-shm")));
    rinomina(nome, nome + QStringLiteral(".altrove"));
    if (quali == Avanzi::SoloIndice) {
        ASSERT_TRUE(QFile::remove(nome + QStringLiteral("-wal")));
    }
    if (quali == Avanzi::SoloGiornale) {
        ASSERT_TRUE(QFile::remove(nome + QStringLiteral("-shm")));
    }
}

} // namespace

// The file moved, while a commit into it is written and another program reads it, to a name where a close once
// left a cut journal and an index that no program holds. Those are what a close leaves, not another program's:
// the station's journal and index take their place, at once, also when the idle truncation opens the old name
// while the commit is still syncing; nothing of the journal waits under the old name; and the pallet reaches the
// moved file, folded in while the station runs once the read is over, or by the next program after its close.
TEST_F(GiornaleFuoriNome, WhatACloseLeftBesideTheNameAFileIsMovedToIsReplacedAndThePalletReachesTheFile)
{
    struct Caso
    {
        const char* nome;
        Avanzi avanzi;
        bool chiusaPrima; // the station closed before the read ends
    };
    const Caso casi[] = {
        {"a cut journal and its index left there, the read over while the station runs", Avanzi::GiornaleEIndice,
         false},
        {"a cut journal and its index left there, the station closed first", Avanzi::GiornaleEIndice, true},
        {"an index alone left there", Avanzi::SoloIndice, false},
        {"a cut journal alone left there", Avanzi::SoloGiornale, true},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        azzera({percorso, spostato, spostato + QStringLiteral(".altrove")});
        lasciaAvanzi(spostato, k.avanzi);
        SetUp();
        const std::optional<ino_t> giornale = inode(percorso + QStringLiteral("-wal"));
        const std::optional<ino_t> indice = inode(percorso + QStringLiteral("-shm"));
        auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
        std::optional<DatabaseError> e;
        {
            Database db(percorso, schema);
            e = commitConMano(db, [&] {
                rinomina(percorso, spostato);
                // The idle truncation's thread opens the name while the commit still syncs its journal.
                std::thread([&] {
                    try {
                        Database(percorso, {}, Database::IfMissing::Refuse);
                    } catch (const DatabaseError&) {
                    }
                    Database::closeIdle();
                }).join();
            });
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->movedTo(), spostato);
        EXPECT_TRUE(e->pending());
        EXPECT_TRUE(e->text().contains(spostato + QStringLiteral("-wal"))) << e->text().toStdString();
        // The journal and index are the station's, beside the moved file; nothing of them under the old name.
        EXPECT_EQ(inode(spostato + QStringLiteral("-wal")), giornale);
        EXPECT_EQ(inode(spostato + QStringLiteral("-shm")), indice);
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-shm")));
        if (k.chiusaPrima) {
            const QList<platform::JournalLeft> rimasti = Database::closeAll();
            ASSERT_EQ(rimasti.size(), 1);
            EXPECT_EQ(rimasti.first().journal, spostato + QStringLiteral("-wal"));
            EXPECT_EQ(rimasti.first().why, platform::JournalLeft::Why::InUse);
            lettore.reset();
            EXPECT_EQ(testsupport::LetturaEsterna(elenco, {spostato}), QStringList{"1,2"});
        } else {
            lettore.reset();
            EXPECT_TRUE(Database::foldKeptJournals(percorso, 0));
            const QString soloIlFile = spostato + QStringLiteral(".solo");
            ASSERT_TRUE(QFile::copy(spostato, soloIlFile));
            EXPECT_EQ(testsupport::LetturaEsterna(elenco, {soloIlFile}), QStringList{"1,2"});
            QFile::remove(soloIlFile);
        }
        EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {spostato}), QStringList{"ok"});
    }
}

// The file moved, while a commit into it is written and another program reads it, beside a journal of another
// file that is not what a close leaves (it holds frames): the station's journal, which holds the pallet, is never
// put over it nor removed. It stays under the old name, held, and is told as kept away from its file by that
// journal, not as another program's; it still holds the pallet when the station closes.
TEST_F(GiornaleFuoriNome, AJournalWhosePlaceBesideTheMovedFileIsTakenIsKeptWithThePalletAndToldSo)
{
    // Another file's journal holding frames, under the name the file is moved to.
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(spostato + QStringLiteral(".altro")).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL; CREATE TABLE T (x); INSERT INTO T VALUES (1);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFile::copy(spostato + QStringLiteral(".altro-wal"), spostato + QStringLiteral("-wal")));
        sqlite3_close(h);
    }
    ASSERT_GT(QFileInfo(spostato + QStringLiteral("-wal")).size(), 32);
    const std::optional<ino_t> giornale = inode(percorso + QStringLiteral("-wal"));
    const std::optional<ino_t> altro = inode(spostato + QStringLiteral("-wal"));
    auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
    {
        Database db(percorso, schema);
        const std::optional<DatabaseError> e = commitConMano(db, [&] { rinomina(percorso, spostato); });
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(e->pending());
    }
    EXPECT_EQ(inode(spostato + QStringLiteral("-wal")), altro);
    EXPECT_EQ(inode(percorso + QStringLiteral("-wal")), giornale);
    const QList<platform::JournalLeft> rimasti = Database::closeAll();
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_EQ(rimasti.first().file, spostato);
    EXPECT_EQ(rimasti.first().journal, percorso + QStringLiteral("-wal"));
    EXPECT_EQ(rimasti.first().why, platform::JournalLeft::Why::PlaceTaken);
    lettore.reset();
    // The pallet is in that journal: the moved file read with it, as its own, holds it.
    const QString conIlSuo = cartella.filePath("ConIlSuo.mdb");
    ASSERT_TRUE(QFile::copy(spostato, conIlSuo));
    ASSERT_TRUE(QFile::copy(percorso + QStringLiteral("-wal"), conIlSuo + QStringLiteral("-wal")));
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {conIlSuo}), QStringList{"1,2"});
}

namespace {

// A folder whose path is longer than the system gives back for a descriptor of a file in it (the kernel's
// PATH_MAX): where a file in it is cannot be looked at by path, as in a folder the station may not search or on
// a share that does not answer. Reached only through its descriptor; removed, empty, when it goes.
class CartellaIrraggiungibile
{
public:
    explicit CartellaIrraggiungibile(const QString& dentro)
    {
        fd_ = ::open(QFile::encodeName(dentro).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd_, 0);
        const std::string nome(200, 'c');
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(::mkdirat(fd_, nome.c_str(), 0700), 0);
            const int sotto = ::openat(fd_, nome.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            EXPECT_GE(sotto, 0);
            catena_.push_back(fd_);
            fd_ = sotto;
        }
    }
    ~CartellaIrraggiungibile()
    {
        const std::string nome(200, 'c');
        ::close(fd_);
        while (!catena_.empty()) {
            ::unlinkat(catena_.back(), nome.c_str(), AT_REMOVEDIR);
            if (catena_.size() > 1)
                ::close(catena_.back());
            catena_.pop_back();
        }
    }
    CartellaIrraggiungibile(const CartellaIrraggiungibile&) = delete;
    CartellaIrraggiungibile& operator=(const CartellaIrraggiungibile&) = delete;

    // `percorso` moved in, under `nome`; and back out.
    void dentro(const QString& percorso, const char* nome)
    {
        EXPECT_EQ(::renameat(AT_FDCWD, QFile::encodeName(percorso).constData(), fd_, nome), 0);
    }
    void fuori(const char* nome, const QString& percorso)
    {
        EXPECT_EQ(::renameat(fd_, nome, AT_FDCWD, QFile::encodeName(percorso).constData()), 0);
    }

private:
    int fd_ = -1;
    std::vector<int> catena_;
};

} // namespace

// The file moved, while a commit into it is written and another program reads it, to a place the station cannot
// look at. That is not a file that no name leads to: nothing of its journal is removed or moved on a guess. The
// journal stays where it was, held with the pallet, and the station says it cannot tell where the file is and
// which journal holds what it lacks; once the file is where it can be seen again, the journal follows it and the
// pallet reaches it.
TEST_F(GiornaleFuoriNome, AFileMovedWhereTheStationCannotLookKeepsItsJournalAndIsToldAsSuch)
{
    const std::optional<ino_t> giornale = inode(percorso + QStringLiteral("-wal"));
    CartellaIrraggiungibile lontana(cartella.path());
    auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
    {
        Database db(percorso, schema);
        const std::optional<DatabaseError> e = commitConMano(db, [&] { lontana.dentro(percorso, "Spostato.mdb"); });
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind(), DatabaseError::Kind::CommittedElsewhere);
        EXPECT_TRUE(e->placeUnknown());
        EXPECT_TRUE(e->text().contains(percorso + QStringLiteral("-wal"))) << e->text().toStdString();
        EXPECT_FALSE(e->text().contains(QStringLiteral("nessuno"))) << e->text().toStdString();
    }
    // Kept, and told as where it is.
    EXPECT_EQ(inode(percorso + QStringLiteral("-wal")), giornale);
    const QList<platform::JournalLeft> inAttesa = Database::waitingJournals();
    ASSERT_EQ(inAttesa.size(), 1);
    EXPECT_EQ(inAttesa.first().why, platform::JournalLeft::Why::UnknownPlace);
    EXPECT_EQ(inAttesa.first().journal, percorso + QStringLiteral("-wal"));
    // Nothing is folded into a file that cannot be looked at, even once the read is over.
    lettore.reset();
    EXPECT_FALSE(Database::foldKeptJournals(percorso, 0));
    EXPECT_EQ(inode(percorso + QStringLiteral("-wal")), giornale);
    // Back in sight: the journal goes beside it and is folded in.
    lontana.fuori("Spostato.mdb", spostato);
    EXPECT_TRUE(Database::foldKeptJournals(percorso, 0));
    EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-wal")));
    const QString soloIlFile = spostato + QStringLiteral(".solo");
    ASSERT_TRUE(QFile::copy(spostato, soloIlFile));
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {soloIlFile}), QStringList{"1,2"});
}

// The database's name a symbolic link to the file elsewhere, as a technician may set it up: SQLite keeps the
// journal beside the file the link leads to, and so does the station. The real file moved, while a commit is
// written and another program reads it: the messages name the files that are there, the journal goes beside the
// moved file, nothing of it stays beside the link's old target, and the pallet reaches the moved file; a copy
// put back at the target opens as the copy.
TEST_F(GiornaleFuoriNome, ADatabaseNameLinkedToAFileElsewhereFollowsThatFilesJournal)
{
    Database::closeAll();
    QDir(cartella.path()).mkpath(QStringLiteral("reale"));
    const QString reale = QFileInfo(cartella.filePath("reale/Attivita.mdb")).absoluteFilePath();
    const QString realeSpostato = QFileInfo(cartella.filePath("reale/Spostato.mdb")).absoluteFilePath();
    for (const char* resto : {"", "-wal", "-shm"})
        rinomina(percorso + QLatin1String(resto), reale + QLatin1String(resto));
    ASSERT_TRUE(QFile::link(reale, percorso));
    copiaAccanto(reale, false);
    auto lettore = std::make_unique<testsupport::LetturaTenuta>(reale, "SELECT count(*) FROM Pallet");
    {
        Database db(percorso, schema);
        EXPECT_EQ(db.filePath(), reale);
        const std::optional<DatabaseError> e = commitConMano(db, [&] { rinomina(reale, realeSpostato); });
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->movedTo(), realeSpostato);
        EXPECT_TRUE(e->pending());
        EXPECT_TRUE(e->text().contains(realeSpostato + QStringLiteral("-wal"))) << e->text().toStdString();
        EXPECT_TRUE(QFileInfo::exists(realeSpostato + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(reale + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(reale + QStringLiteral("-shm")));
    }
    const QList<platform::JournalLeft> rimasti = Database::closeAll();
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_EQ(rimasti.first().file, realeSpostato);
    EXPECT_EQ(rimasti.first().journal, realeSpostato + QStringLiteral("-wal"));
    rimettiCopia(reale);
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{"C"});
    EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA integrity_check", {percorso}), QStringList{"ok"});
    lettore.reset();
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {realeSpostato}), QStringList{"1,2"});
}

// The file moved to another disk between a commit and the operation's end, as a move across disks does it: a
// copy of the file made there (without the journal the station still writes to), then the file removed. What the
// journal held that the file lacked reached no file under any name: the operation's end says so, once, naming the
// file, and tells which commits those were.
TEST_F(GiornaleFuoriNome, WritesWhoseFileLeftForAnotherDiskBeforeTheyWereFoldedAreToldAsInNoFile)
{
    platform::CommitMark primo;
    platform::CommitMark secondo;
    {
        Database db(percorso, schema);
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('2')");
        primo = db.lastCommit();
        ASSERT_TRUE(db.truncateJournal(0));
        db.exec("INSERT INTO Pallet (SSCC) VALUES ('3')");
        secondo = db.lastCommit();
    }
    EXPECT_GT(secondo.count, primo.count);
    ASSERT_TRUE(QFile::copy(percorso, spostato));
    ASSERT_TRUE(QFile::remove(percorso));
    const QList<platform::JournalLeft> rimasti = Database::cutJournals();
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_EQ(rimasti.first().why, platform::JournalLeft::Why::Lost);
    EXPECT_EQ(rimasti.first().file, percorso);
    EXPECT_FALSE(Database::reachedNoFile(primo));
    EXPECT_TRUE(Database::reachedNoFile(secondo));
    // Told once.
    EXPECT_EQ(Database::cutJournals(), QList<platform::JournalLeft>{});
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {spostato}), QStringList{"1,2"});
}

// The file moved away while a commit into it is written and another program reads it, its journal kept; a new
// file then made and written under the same name. The two are two files, each with its own journal: the new one's
// writes are cut into it, the kept journal still waits for the moved file alone, and once the read is over it is
// folded there, not into the file under the name.
TEST_F(GiornaleFuoriNome, ANewFileUnderTheNameOfAMovedOneHasAJournalOfItsOwn)
{
    auto lettore = std::make_unique<testsupport::LetturaTenuta>(percorso, "SELECT count(*) FROM Pallet");
    {
        Database db(percorso, schema);
        ASSERT_TRUE(commitConMano(db, [&] { rinomina(percorso, spostato); }).has_value());
    }
    ASSERT_EQ(Database::waitingJournals().size(), 1);
    {
        Database nuovo(percorso, schema);
        nuovo.exec("INSERT INTO Pallet (SSCC) VALUES ('N')");
    }
    EXPECT_EQ(Database::cutWrittenJournals(), QStringList{spostato});
    EXPECT_EQ(QFileInfo(percorso + QStringLiteral("-wal")).size(), 0);
    const QList<platform::JournalLeft> inAttesa = Database::waitingJournals();
    ASSERT_EQ(inAttesa.size(), 1);
    EXPECT_EQ(inAttesa.first().file, spostato);
    lettore.reset();
    EXPECT_TRUE(Database::foldKeptJournals(percorso, 0));
    Database::closeAll();
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), QStringList{"N"});
    EXPECT_EQ(testsupport::LetturaEsterna(elenco, {spostato}), QStringList{"1,2"});
}

// The file moved away while the station holds it, nothing of it waiting in the journal: the last connection that
// holds it, let go of, takes its journal and index along beside the file, leaving nothing of them under the name;
// whether its thread ends, or it is let go of on another thread than the one that opened it.
TEST_F(GiornaleFuoriNome, TheLastConnectionOfAMovedFileTakesItsJournalAlongAsItGoes)
{
    for (const bool altroFilo : {false, true}) {
        SCOPED_TRACE(altroFilo ? "let go of on another thread" : "its thread ends");
        azzera({percorso, spostato});
        SetUp();
        Database::closeAll();
        std::optional<Database> tenuto;
        std::thread([&] {
            Database db(percorso, schema);
            EXPECT_EQ(db.scalar(elenco).toString(), QStringLiteral("1"));
            rinomina(percorso, spostato);
            if (altroFilo)
                tenuto.emplace(std::move(db));
        }).join();
        tenuto.reset();
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral("-shm")));
        EXPECT_TRUE(QFileInfo::exists(spostato + QStringLiteral("-wal")));
        EXPECT_EQ(Database::checkJournals(), QStringList{});
    }
}

#include "common/AttesaDiBlocco.h"
#include "common/DatabaseEstraneo.h"
#include "common/FileSolaLettura.h"
#include "common/LetturaEsterna.h"
#include "common/LimiteFile.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "common/TracciaMotore.h"
#include "platform/db/Database.h"
#include "platform/DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/stat.h>

using platform::Database;
using platform::DatabaseError;
using platform::DiskSpace;
using platform::Transaction;

namespace {

const QStringList schemaProva{
    QStringLiteral("CREATE TABLE Padre (Nome TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Testo TEXT)"),
    QStringLiteral("CREATE TABLE Figlio (Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                   "Padre TEXT COLLATE NOCASE REFERENCES Padre (Nome), Valore REAL)"),
};

class DatabaseTest : public ::testing::Test
{
protected:
    QString file(const QString& name = QStringLiteral("Sotto/Prova.mdb")) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

DatabaseError::Kind tipoErrore(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.text().isEmpty());
        return e.kind();
    }
    ADD_FAILURE() << "no DatabaseError thrown";
    return DatabaseError::Kind::Other;
}

} // namespace

// An opening that must not create its file: a missing one is refused without a file, folder or journal
// being made, and an existing one, whatever its name holds, opens as the creating opening does (its
// schema is never run on it).
TEST_F(DatabaseTest, AnOpeningThatMustNotCreateRefusesAMissingFileAndOpensAnExistingOne)
{
    for (const QString& nome : {QStringLiteral("Sotto/Prova.mdb"), QStringLiteral("Con spazi #1 ?%20 è/Prova.mdb")}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(tipoErrore([&] { Database db(file(nome), schemaProva, Database::IfMissing::Refuse); }),
                  DatabaseError::Kind::Missing);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(file(nome)).path()));

        QDir().mkpath(QFileInfo(file(nome)).path());
        {
            Database db(file(nome), schemaProva);
            db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {"A", "uno"});
        }
        Database db(file(nome), schemaProva, Database::IfMissing::Refuse);
        EXPECT_EQ(db.scalar("SELECT Testo FROM Padre WHERE Nome = 'A'").toString(), "uno");
        db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {"B", "due"});
        EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_EQ(QDir(QFileInfo(file(nome)).path()).entryList(QDir::Files),
                  QStringList({"Prova.mdb", "Prova.mdb-shm", "Prova.mdb-wal"}));
    }
    // A file without a schema (another program's, or one cut short) is opened as it is.
    testsupport::writeAll(file(QStringLiteral("Vuoto.mdb")), {});
    Database vuoto(file(QStringLiteral("Vuoto.mdb")), schemaProva, Database::IfMissing::Refuse);
    EXPECT_EQ(vuoto.scalar("SELECT count(*) FROM sqlite_master").toInt(), 0);
}

TEST_F(DatabaseTest, MissingFileIsCreatedWithSchemaAndNeverRewritten)
{
    {
        Database db(file(), schemaProva);
        EXPECT_EQ(db.columns("Figlio"), QStringList({"Codice", "Padre", "Valore"}));
        db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {"A", "uno"});
        EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_EQ(db.scalar("PRAGMA foreign_keys").toInt(), 1);
        EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 2); // FULL
        EXPECT_GE(db.scalar("PRAGMA busy_timeout").toInt(), 1000);
    }
    // The next opening finds the file: the schema is not run again and the row is still there.
    Database db(file(), schemaProva);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);
}

TEST_F(DatabaseTest, EmptyFileLeftByAnInterruptedCreationGetsTheSchema)
{
    QFile f(file("Vuoto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Database db(file("Vuoto.mdb"), schemaProva);
    EXPECT_EQ(db.columns("Padre"), QStringList({"Nome", "Testo"}));
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseIsAnOpenErrorAndStaysUntouched)
{
    const QByteArray spazzatura(4096, 'x');
    QFile f(file("Rotto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(spazzatura);
    f.close();
    EXPECT_EQ(tipoErrore([&] { Database db(file("Rotto.mdb"), schemaProva); }), DatabaseError::Kind::Open);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), spazzatura);
}

// A file out of WAL mode that the caller did not make (an empty file, another program's database, a copy
// made by SQLite's backup) was switched to WAL by its opening, which writes its header: a file that was
// not the caller's did not stay as it was, whoever opened it (a caller looking at its tables, a checkpoint).
// Opened, read and checkpointed it keeps every byte and gets no journal; the first write switches it.
TEST_F(DatabaseTest, AFileOutOfWalModeKeepsEveryByteUntilTheFirstWrite)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString&)> prepara;
        QStringList schema; // of the second opening, which creates a file without a schema
    } casi[] = {
        {"empty file", [](const QString& p) { testsupport::writeAll(p, {}); }, {}},
        {"another program's database",
         [](const QString& p) {
             testsupport::CreaDatabaseEstraneo(p, {"CREATE TABLE Note (Testo TEXT)", "INSERT INTO Note VALUES ('a')"});
         },
         schemaProva},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = file(QStringLiteral("%1.mdb").arg(&c - casi));
        QDir().mkpath(QFileInfo(p).path());
        c.prepara(p);
        const testsupport::FileSottoIlNome prima = testsupport::FileSotto(p);
        {
            Database db(p, {}, Database::IfMissing::Refuse);
            Database altra(p, c.schema);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master").toInt(), c.schema.isEmpty() ? 0 : 1);
            EXPECT_NE(altra.scalar("PRAGMA journal_mode").toString(), "wal");
            db.scalar("PRAGMA wal_checkpoint(PASSIVE)");
            EXPECT_TRUE(altra.truncateJournal(0));
        }
        Database::closeIdle();
        EXPECT_EQ(testsupport::FileSotto(p), prima);
    }
    // A write switches it: the station's own file put back as a backup copy goes on in WAL mode.
    const QString p = file(QStringLiteral("1.mdb"));
    Database db(p, {}, Database::IfMissing::Refuse);
    db.exec("INSERT INTO Note VALUES (?)", {"b"});
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Note").toInt(), 2);
}

TEST_F(DatabaseTest, ErrorKindsTellRelatedRowsFromUniqueKeyFromOthers)
{
    Database db(file(), schemaProva);
    db.exec("INSERT INTO Padre (Nome) VALUES (?)", {"ACME"});
    db.exec("INSERT INTO Figlio (Codice, Padre) VALUES (?, ?)", {"P1", "acme"}); // NOCASE relation

    EXPECT_EQ(tipoErrore([&] { db.exec("DELETE FROM Padre WHERE Nome = ?", {"Acme"}); }),
              DatabaseError::Kind::RelatedRows);
    EXPECT_EQ(tipoErrore([&] { db.exec("INSERT INTO Padre (Nome) VALUES (?)", {"acme"}); }),
              DatabaseError::Kind::UniqueKey);
    EXPECT_EQ(tipoErrore([&] { db.exec("SELECT Manca FROM Padre"); }), DatabaseError::Kind::Other);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);

    db.exec("DELETE FROM Figlio");
    EXPECT_EQ(db.exec("DELETE FROM Padre WHERE Nome = ?", {"acme"}), 1);
}

TEST_F(DatabaseTest, CommonFailuresAreToldInItalianWithTheEnginesTextInTheDetail)
{
    Database db(file(), schemaProva);
    db.exec("PRAGMA query_only = 1"); // plays a database that cannot be written
    try {
        db.exec("INSERT INTO Padre (Nome) VALUES (?)", {"ACME"});
        ADD_FAILURE() << "no DatabaseError thrown";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8("Il database è in sola lettura: impossibile scrivere."));
        EXPECT_TRUE(e.detail().contains("readonly", Qt::CaseInsensitive)) << e.detail().toStdString();
    }
    try {
        db.exec("SELECT Manca FROM Padre");
        ADD_FAILURE() << "no DatabaseError thrown";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().startsWith("Errore del database: ")) << e.text().toStdString();
    }
}

TEST_F(DatabaseTest, ValuesAreBoundNeverPastedPositionalOrNamed)
{
    Database db(file(), schemaProva);
    const QString nome = QStringLiteral("O'Brien'); DROP TABLE Padre; --");
    db.exec("INSERT INTO Padre (Nome, Testo) VALUES (:nome, :testo)", QVariantMap{{"nome", nome}, {":testo", "x'y"}});
    const auto r = db.first("SELECT * FROM Padre WHERE Nome = ?", {nome});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("Testo").toString(), "x'y");
    EXPECT_EQ(db.records("SELECT * FROM Padre WHERE Testo = :t", QVariantMap{{"t", "x'y"}}).size(), 1);
}

// A connection runs a statement text again without preparing it anew: each call still takes only its
// own values, a failed run does not spoil the next one, a pragma acts every time, and a query read in
// part holds no read open (a write elsewhere is seen, VACUUM finds no statement in progress).
TEST_F(DatabaseTest, AStatementRunAgainTakesOnlyItsOwnValuesAndHoldsNoReadOpen)
{
    Database db(file(), schemaProva);
    const QString inserisci = QStringLiteral("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)");
    db.exec(inserisci, {"A", "uno"});
    db.exec(inserisci, {"B", "due"});
    EXPECT_EQ(tipoErrore([&] { db.exec(inserisci, {"A", "ancora"}); }), DatabaseError::Kind::UniqueKey);
    db.exec(inserisci, {"C", QVariant()});
    EXPECT_EQ(tipoErrore([&] { db.exec(inserisci, {"D"}); }), DatabaseError::Kind::Other);
    EXPECT_FALSE(db.first("SELECT * FROM Padre WHERE Nome = ?", {"D"}));

    const QString testo = QStringLiteral("SELECT Testo FROM Padre WHERE Nome = :nome");
    EXPECT_EQ(db.scalar("SELECT Testo FROM Padre WHERE Nome = ?", {"A"}).toString(), "uno");
    EXPECT_EQ(db.scalar("SELECT Testo FROM Padre WHERE Nome = ?", {"B"}).toString(), "due");
    EXPECT_TRUE(db.scalar("SELECT Testo FROM Padre WHERE Nome = ?", {"C"}).isNull());
    EXPECT_EQ(db.records(testo, QVariantMap{{"nome", "B"}}).value(0).value(0).toString(), "due");
    EXPECT_TRUE(db.records(testo, QVariantMap{{":nome", "Z"}}).isEmpty());

    for (const char* livello : {"NORMAL", "FULL", "NORMAL"}) {
        db.exec(QStringLiteral("PRAGMA synchronous = ") + QLatin1String(livello));
        EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), qstrcmp(livello, "FULL") == 0 ? 2 : 1) << livello;
    }

    const QString primo = QStringLiteral("SELECT Nome FROM Padre ORDER BY Nome");
    EXPECT_EQ(db.first(primo)->value(0).toString(), "A");
    {
        Database altro(file(), schemaProva);
        altro.exec(inserisci, {"0", "zero"});
    }
    EXPECT_EQ(db.first(primo)->value(0).toString(), "0");
    EXPECT_NO_THROW(db.compact());
}

// A table that gains a column while a connection reads it: "*" reads every column of every row, a
// read of named columns run again keeps reading them.
TEST_F(DatabaseTest, ReadsFollowAChangeOfTheTablesColumns)
{
    Database db(file(), schemaProva);
    db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {"A", "uno"});
    const QString tutto = QStringLiteral("SELECT * FROM Padre");
    const QString nominate = QStringLiteral("SELECT Nome, Testo FROM Padre WHERE Nome = ?");
    ASSERT_EQ(db.snapshot(tutto).columnCount(), 2);
    ASSERT_EQ(db.snapshot(nominate, {"A"}).rowCount(), 1);
    db.exec("ALTER TABLE Padre ADD COLUMN Nota TEXT DEFAULT 'n'");
    const platform::Snapshot s = db.snapshot(tutto);
    EXPECT_EQ(s.columns, QStringList({"Nome", "Testo", "Nota"}));
    ASSERT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.rows.at(0), QVariantList({"A", "uno", "n"}));
    const platform::Snapshot n = db.snapshot(nominate, {"A"});
    EXPECT_EQ(n.columns, QStringList({"Nome", "Testo"}));
    ASSERT_EQ(n.rowCount(), 1);
    EXPECT_EQ(n.rows.at(0), QVariantList({"A", "uno"}));
}

// A read whose step fails part way (here a function's error on the second row) is an error, never a
// shorter list or "no row", whichever way it is read.
TEST_F(DatabaseTest, AReadThatFailsPartWayIsAnErrorNotFewerRows)
{
    Database db(file(), schemaProva);
    const QString dueRighe = QStringLiteral(
        "SELECT abs(v) AS v FROM (SELECT 1 AS v UNION ALL SELECT -9223372036854775807 - 1)");
    const QString primaSbagliata = QStringLiteral("SELECT abs(-9223372036854775807 - 1)");
    const QList<std::function<void()>> letture{
        [&] { db.records(dueRighe); },
        [&] { db.snapshot(dueRighe); },
        [&] {
            db.rowIds({QStringLiteral("(SELECT abs(v) AS rowid FROM (SELECT 1 AS v UNION ALL SELECT "
                                      "-9223372036854775807 - 1))"),
                       {},
                       {},
                       {},
                       0});
        },
        [&] { db.first(primaSbagliata); },
        [&] { db.scalar(primaSbagliata); },
    };
    for (qsizetype i = 0; i < letture.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tipoErrore(letture.at(i)), DatabaseError::Kind::Other);
    }
    // The connection reads on afterwards.
    EXPECT_EQ(db.scalar("SELECT abs(-5)").toInt(), 5);
}

// A list read with thousands of values bound (the values a filter matches, a page's row ids) reaches the
// engine with its "?" as written, each numbered as it is read, and is prepared once. Renamed ":0", ":1",
// ... the engine would look each name up in a list walked from its start, which costs the square of their
// number, and prepare the statement again once its LIKE pattern was bound.
TEST_F(DatabaseTest, AListWithThousandsOfValuesReachesTheEngineAsWrittenAndIsPreparedOnce)
{
    Database db(file(), {QStringLiteral("CREATE TABLE Voci (Codice INTEGER PRIMARY KEY, Testo TEXT COLLATE NOCASE)"),
                         QStringLiteral("CREATE INDEX Voci_Testo ON Voci (Testo COLLATE NOCASE, Codice)")});
    {
        Transaction t(db);
        for (int i = 0; i < 3000; ++i)
            db.exec("INSERT INTO Voci (Testo) VALUES (?)", {QStringLiteral("voce %1").arg(i)});
        t.commit();
    }
    QVariantList valori;
    for (int i = 0; i < 3000; i += 2)
        valori.append(QStringLiteral("VOCE %1").arg(i));
    const QString segni = QStringList(valori.size(), QStringLiteral("?")).join(QLatin1Char(','));
    testsupport::TracciaMotore traccia(db);
    const QList<qint64> ids = db.rowIds(
        {QStringLiteral("Voci"),
         QStringLiteral("Testo COLLATE NOCASE IN (") + segni + QStringLiteral(") AND Testo LIKE ? ESCAPE '\\'"),
         valori + QVariantList{QStringLiteral("voce%")}, QStringLiteral("Codice")});
    ASSERT_EQ(ids.size(), 1500);
    const platform::Snapshot righe = db.rowsByIds(QStringLiteral("Voci"), ids.mid(100, 200));
    ASSERT_EQ(righe.rowCount(), 200);
    EXPECT_EQ(righe.value(0, QStringLiteral("Testo")).toString(), "voce 200");
    ASSERT_GE(traccia.statement().size(), 2);
    for (const testsupport::TracciaMotore::Statement& s : traccia.statement()) {
        SCOPED_TRACE(s.sql.left(80).toStdString());
        EXPECT_FALSE(s.sql.contains(QLatin1Char(':')));
        EXPECT_EQ(s.ripreparato, 0);
    }
}

// Every connection has a collation that compares texts by Unicode's full case folding, for keys that
// must match whatever the case of any letter (SQLite's NOCASE folds A to Z only).
TEST_F(DatabaseTest, TheFoldCaseCollationComparesWithFullUnicodeCaseFolding)
{
    Database db(file(), schemaProva);
    const QString uguali = QStringLiteral("SELECT ? = ? COLLATE ") + Database::FoldCase;
    const std::tuple<const char*, const char*, bool> casi[] = {
        {"łódź", "ŁÓDŹ", true}, {"straße", "STRASSE", true}, {"ﬁle", "FILE", true}, {"ς", "Σ", true},
        {"Ab", "aB", true},     {"a", "b", false},           {"é", "e", false},     {"a", "a ", false},
    };
    for (const auto& [a, b, atteso] : casi) {
        SCOPED_TRACE(std::string(a) + " " + b);
        EXPECT_EQ(db.scalar(uguali, {QString::fromUtf8(a), QString::fromUtf8(b)}).toBool(), atteso);
    }
    // An order too (an index or ORDER BY may use it), and on every connection.
    Database altra(file(), schemaProva);
    EXPECT_TRUE(altra.scalar(QStringLiteral("SELECT 'a' < 'B' COLLATE ") + Database::FoldCase).toBool());
    EXPECT_TRUE(altra.scalar(QStringLiteral("SELECT 'ź' > 'Z' COLLATE ") + Database::FoldCase).toBool());
}

TEST_F(DatabaseTest, SnapshotHoldsColumnsAndRowsAfterTheConnectionIsGone)
{
    platform::Snapshot s;
    {
        Database db(file(), schemaProva);
        db.exec("INSERT INTO Padre (Nome, Testo) VALUES ('b', NULL), ('A', 'uno')");
        s = db.snapshot("SELECT * FROM Padre ORDER BY Nome");
    }
    EXPECT_EQ(s.columns, QStringList({"Nome", "Testo"}));
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.value(0, "nome").toString(), "A"); // NOCASE order, case-insensitive column name
    EXPECT_TRUE(s.value(1, 1).isNull());
    EXPECT_EQ(s.columnIndex("Manca"), -1);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    Database db(file(), schemaProva);
    {
        Transaction t(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 0);
    {
        Transaction t(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);
}

TEST_F(DatabaseTest, InnerTransactionsAreSavepointsOfTheOuterOne)
{
    Database db(file(), schemaProva);
    {
        Transaction esterna(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
        {
            Transaction interna(db);
            db.exec("INSERT INTO Padre (Nome) VALUES ('B')");
        } // rolled back alone
        {
            Transaction interna(db);
            db.exec("INSERT INTO Padre (Nome) VALUES ('C')");
            interna.commit();
        }
        EXPECT_EQ(db.scalar("SELECT group_concat(Nome) FROM Padre").toString(), "A,C");
    } // the outer one rolls everything back, the committed inner part included
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 0);
    {
        Transaction esterna(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('D')");
        esterna.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);
}

TEST_F(DatabaseTest, CompactDropsFreePagesAndKeepsRows)
{
    Database db(file(), schemaProva);
    {
        Transaction t(db);
        for (int i = 0; i < 2000; ++i)
            db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {QString::number(i), QString(200, 'x')});
        t.commit();
    }
    db.exec("DELETE FROM Padre WHERE Nome <> '7'");
    EXPECT_GT(db.scalar("PRAGMA freelist_count").toInt(), 0);
    db.compact();
    EXPECT_EQ(db.scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Padre").toString(), "7");
    // Rewritten in the file itself: the journal is folded back and cut to nothing.
    EXPECT_EQ(QFileInfo(file() + "-wal").size(), 0);
}

TEST_F(DatabaseTest, ReaderOpenElsewhereDoesNotBlockAWriter)
{
    Database scrittore(file(), schemaProva);
    Database lettore(file(), schemaProva);
    scrittore.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    lettore.exec("BEGIN");
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Padre").toInt(), 1);
    scrittore.exec("INSERT INTO Padre (Nome) VALUES ('B')"); // WAL: the open read does not hold it up
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Padre").toInt(), 1);
    lettore.exec("ROLLBACK");
}

namespace {

// The inode of a file, 0 when there is none.
ino_t inode(const QString& percorso)
{
    struct stat st;
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// The process keeps its lock on a database for as long as it holds it open, whatever else it opens
// meanwhile: another program that opens and closes the file may fold the journal back into it, but
// never deletes the journal under this process's connection, which goes on reading and writing the one
// journal every program sees. The second opening comes while the journal holds frames (the opening's
// free-space check then wants the file's page size); the first connection is held by its Database, or
// kept after it.
TEST_F(DatabaseTest, AnotherProgramClosingTheFileNeverDeletesTheJournalOfAConnectionStillOpen)
{
    const QString conta = QStringLiteral("SELECT group_concat(Nome) FROM (SELECT Nome FROM Padre ORDER BY Nome)");
    for (const bool tenuta : {true, false}) {
        SCOPED_TRACE(tenuta ? "held by its Database" : "kept after its Database");
        const QString percorso = file(QStringLiteral("Tenuta%1/Prova.mdb").arg(tenuta));
        std::optional<Database> primo(std::in_place, percorso, schemaProva);
        primo->exec("INSERT INTO Padre (Nome) VALUES ('A')");
        ASSERT_GT(QFileInfo(percorso + "-wal").size(), 32);
        {
            Database secondo(percorso, schemaProva);
            EXPECT_EQ(secondo.scalar(conta).toString(), "A");
        }
        if (!tenuta)
            primo.reset();
        const ino_t giornale = inode(percorso + "-wal");
        ASSERT_EQ(testsupport::LetturaEsterna(conta, {percorso}), QStringList{"A"});
        EXPECT_EQ(inode(percorso + "-wal"), giornale);
        EXPECT_NE(inode(percorso + "-shm"), ino_t(0));

        if (!primo)
            primo.emplace(percorso, schemaProva);
        primo->exec("INSERT INTO Padre (Nome) VALUES ('B')");
        EXPECT_EQ(primo->scalar(conta).toString(), "A,B");
        EXPECT_EQ(testsupport::LetturaEsterna(conta, {percorso}), QStringList{"A,B"});
        primo.reset();
    }
}

// A database stays open between the operations of a thread: the next Database of the file takes the
// same connection, and the journal is not deleted and made anew in between.
TEST_F(DatabaseTest, TheConnectionOfAFileIsKeptForTheNextOperationOfTheThread)
{
    {
        Database db(file(), schemaProva);
        db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    }
    const QStringList connessioni = QSqlDatabase::connectionNames();
    const ino_t giornale = inode(file() + "-wal");
    EXPECT_NE(giornale, ino_t(0));
    for (int i = 0; i < 3; ++i) {
        Database db(file(), schemaProva);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);
        EXPECT_EQ(QSqlDatabase::connectionNames(), connessioni);
    }
    EXPECT_EQ(inode(file() + "-wal"), giornale);

    // Closed on demand: the journal is folded back and cut to nothing first; the close itself deletes nothing
    // (by a name that could be another file's by then).
    Database::closeIdle();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connessioni.size() - 1);
    EXPECT_EQ(QFileInfo(file() + "-wal").size(), 0);
}

// A kept connection is taken again only on the files it opened, as writable as they were: a database
// removed, replaced, left without its journal or made read-only is opened afresh, and what the next
// operation reads and writes is the file there now, as another program sees it.
TEST_F(DatabaseTest, AKeptConnectionIsNeverTakenAgainOnFilesThatAreNoLongerItsOwn)
{
    const QString conta = QStringLiteral("SELECT group_concat(Nome) FROM (SELECT Nome FROM Padre ORDER BY Nome)");
    const auto rimuovi = [](const QString& percorso, const QStringList& resti) {
        for (const QString& resto : resti)
            QFile::remove(percorso + resto);
    };
    std::optional<Database> inCorso; // an operation on the old file, still under way
    // The database's name given to another database, made aside and renamed over it.
    const auto sostituisci = [](const QString& p) {
        const QString altro = p + QStringLiteral(".nuovo");
        {
            Database db(altro, schemaProva);
            db.exec("INSERT INTO Padre (Nome) VALUES ('X')");
        }
        Database::closeIdle(altro);
        // Over the old file at once, as mv does.
        ASSERT_EQ(std::rename(QFile::encodeName(altro).constData(), QFile::encodeName(p).constData()), 0);
    };
    const struct
    {
        const char* nome;
        std::function<void(const QString&)> cambia;
        const char* letto;   // what the next opening reads
        const char* scritto; // after it adds N; nothing when it may not write
    } casi[] = {
        {"removed: made anew",
         [&](const QString& p) {
             rimuovi(p, {"", "-wal", "-shm"});
         },
         "", "N"},
        {"replaced by another database",
         [&](const QString& p) {
             rimuovi(p, {"", "-wal", "-shm"});
             sostituisci(p);
         },
         "X", "N,X"},
        // A backup put back over the file alone: the old file's journal, its row A still unfolded, is
        // never laid over it, whether the kept connection goes alone or another operation still holds the
        // old file meanwhile.
        {"replaced by another database, its journal left",
         [&](const QString& p) {
             ASSERT_TRUE(QFileInfo::exists(p + "-wal"));
             sostituisci(p);
         },
         "X", "N,X"},
        // A copy taken with its journal, which holds its last row: that journal stays, only the old
        // journal's index beside it goes.
        {"replaced by a copy with its own journal",
         [&](const QString& p) {
             const QString altro = p + QStringLiteral(".nuovo");
             {
                 Database db(altro, schemaProva);
                 db.exec("INSERT INTO Padre (Nome) VALUES ('X')");
             }
             ASSERT_TRUE(QFile::copy(altro + "-wal", p + ".copia-wal"));
             ASSERT_TRUE(QFile::copy(altro, p + ".copia"));
             Database::closeIdle(altro);
             ASSERT_EQ(std::rename(QFile::encodeName(p + ".copia-wal").constData(),
                                   QFile::encodeName(p + "-wal").constData()),
                       0);
             ASSERT_EQ(std::rename(QFile::encodeName(p + ".copia").constData(), QFile::encodeName(p).constData()), 0);
         },
         "X", "N,X"},
        {"replaced by another database while an operation holds the old one",
         [&](const QString& p) {
             inCorso.emplace(p, schemaProva);
             sostituisci(p);
         },
         "X", "N,X"},
        // The row was in the journal only, which the kept connection still holds: folded into the file,
        // still the one it wrote to, it is not lost.
        {"journal removed",
         [&](const QString& p) {
             rimuovi(p, {"-wal", "-shm"});
         },
         "A", "A,N"},
        {"made read-only", {}, "A", nullptr},
    };
    int numero = 0;
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString percorso = file(QStringLiteral("Caso%1/Prova.mdb").arg(++numero));
        {
            Database db(percorso, schemaProva);
            db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
        }
        if (k.cambia)
            k.cambia(percorso);
        std::optional<FileSolaLettura> solaLettura;
        if (!k.scritto) {
            solaLettura.emplace(percorso);
            if (!solaLettura->valido())
                continue; // this process writes a read-only file all the same
        }
        Database db(percorso, schemaProva);
        EXPECT_EQ(db.scalar(conta).toString(), k.letto);
        try {
            db.exec("INSERT INTO Padre (Nome) VALUES ('N')");
            ASSERT_TRUE(k.scritto);
            EXPECT_EQ(testsupport::LetturaEsterna(conta, {percorso}), QStringList{k.scritto});
        } catch (const DatabaseError& e) {
            EXPECT_FALSE(k.scritto) << e.text().toStdString();
            EXPECT_EQ(e.text(), QString::fromUtf8("Il database è in sola lettura: impossibile scrivere."));
        }
        inCorso.reset();
    }
}

namespace {

// What another program's hand does to a database's files while a connection of this process has them
// open, as a copy is put back or the file is taken away, and what the name holds afterwards for another
// program once this process has let go of them (nothing: no database there).
struct Sostituzione
{
    const char* nome;
    std::function<void(const QString&)> fai;
    std::optional<QStringList> letto;
};

// Renames `da` over `a` at once, as mv does.
void rinomina(const QString& da, const QString& a)
{
    ASSERT_EQ(std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()), 0) << qPrintable(da);
}

// A copy of another database that holds the row X, made beside `p`: the file alone (p.copia, as SQLite's
// backup makes one), or the file with the journal that holds the row (p.copia and p.copia-wal, as a copy
// of both taken while the database was open).
void copiaAccanto(const QString& p, bool conGiornale)
{
    const QString origine = p + QStringLiteral(".origine");
    {
        Database db(origine, schemaProva);
        db.exec("INSERT INTO Padre (Nome) VALUES ('X')");
        if (conGiornale) {
            ASSERT_TRUE(QFile::copy(origine + "-wal", p + ".copia-wal"));
            ASSERT_TRUE(QFile::copy(origine, p + ".copia"));
        }
    }
    Database::closeIdle(origine);
    if (!conGiornale)
        rinomina(origine, p + ".copia");
}

QList<Sostituzione> sostituzioni()
{
    return {
        {"a copy with its journal put back, journal first",
         [](const QString& p) {
             copiaAccanto(p, true);
             rinomina(p + ".copia-wal", p + "-wal");
             rinomina(p + ".copia", p);
         },
         QStringList{"X"}},
        {"a copy without a journal put back",
         [](const QString& p) {
             copiaAccanto(p, false);
             rinomina(p + ".copia", p);
         },
         QStringList{"X"}},
        {"moved away", [](const QString& p) { rinomina(p, p + ".altrove"); }, std::nullopt},
    };
}

const QString elenco = QStringLiteral("SELECT group_concat(Nome) FROM (SELECT Nome FROM Padre ORDER BY Nome)");

} // namespace

// A write is committed only into the files under the database's name: once they are no longer the ones
// the connection opened (a copy put back over them, the file moved away or removed, its journal alone
// replaced), a transaction's commit and a write of its own are refused with an error that names the file,
// and the row reaches no file under the name.
TEST_F(DatabaseTest, AWriteIsRefusedOnceTheFilesUnderItsNameAreNoLongerTheOnesItOpened)
{
    QList<Sostituzione> casi = sostituzioni();
    casi.append({"removed",
                 [](const QString& p) {
                     for (const char* resto : {"", "-wal", "-shm"})
                         QFile::remove(p + resto);
                 },
                 std::nullopt});
    casi.append({"its journal alone replaced (the first of two renames)",
                 [](const QString& p) {
                     copiaAccanto(p, true);
                     rinomina(p + ".copia-wal", p + "-wal");
                 },
                 QStringList{}});
    int numero = 0;
    for (const Sostituzione& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString percorso = file(QStringLiteral("Scrittura%1/Prova.mdb").arg(++numero));
        std::optional<Database> db(std::in_place, percorso, schemaProva);
        db->exec("INSERT INTO Padre (Nome) VALUES ('A')");
        const auto rifiutata = [&](const std::function<void()>& scrittura) {
            try {
                scrittura();
                ADD_FAILURE() << "written into files that left the name";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.kind(), DatabaseError::Kind::Replaced) << e.what();
                EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(percorso))) << e.what();
            }
        };
        db->begin();
        db->exec("INSERT INTO Padre (Nome) VALUES ('B')");
        k.fai(percorso);
        rifiutata([&] { db->commit(); });
        db->rollback();
        rifiutata([&] { db->exec("INSERT INTO Padre (Nome) VALUES ('C')"); });
        db.reset();
        Database::closeIdle();
        // A file moved away holds what was committed before it left, folded in as the connection went:
        // neither write reached it, since both were refused before they were made.
        if (QFileInfo::exists(percorso + ".altrove")) {
            EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso + ".altrove"}), QStringList{"A"});
        }
        if (k.letto && k.letto->isEmpty())
            continue; // a database beside another's journal: what it reads is not told
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), k.letto);
        EXPECT_FALSE(k.letto && !QFileInfo::exists(percorso));
    }
}

// A commit refused before it is made (here the database moved away with its journal, as a folder is
// moved elsewhere) leaves its transaction open for the rollback; once the Transaction goes it is rolled
// back, while its Database lives on (a print run keeps its connection for its next pallet): its write
// lock is free at once for another station on the file, which finds nothing of it.
TEST_F(DatabaseTest, ATransactionWhoseCommitWasRefusedIsRolledBackAndFreesTheFileWhenItGoes)
{
    const QString percorso = file();
    const QString altrove = file(QStringLiteral("Altrove/Prova.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(altrove).absolutePath()));
    Database db(percorso, schemaProva);
    db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    {
        Transaction t(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('B')");
        for (const char* resto : {"", "-wal", "-shm"})
            rinomina(percorso + resto, altrove + resto);
        EXPECT_EQ(tipoErrore([&] { t.commit(); }), DatabaseError::Kind::Replaced);
    }
    Database altra(altrove, {}, Database::IfMissing::Refuse);
    altra.exec("PRAGMA busy_timeout = 0");
    Transaction t(altra);
    altra.exec("INSERT INTO Padre (Nome) VALUES ('C')");
    t.commit();
    EXPECT_EQ(altra.scalar(elenco).toString(), "A,C");
}

// A connection that closes on files that left its name (a copy put back, the file moved away) leaves no
// journal or WAL index of its own under the name: the next program that opens the name reads the copy
// with its own journal, intact, never the old file's pages laid over it. What the old journal held is
// folded into a file that was moved away, which stays whole wherever it went.
TEST_F(DatabaseTest, AConnectionClosingOnFilesThatLeftTheirNameLeavesNoJournalOfItsOwnBesideThem)
{
    int numero = 0;
    for (const Sostituzione& k : sostituzioni()) {
        SCOPED_TRACE(k.nome);
        const QString percorso = file(QStringLiteral("Chiusura%1/Prova.mdb").arg(++numero));
        {
            Database db(percorso, schemaProva);
            for (const char* nome : {"A", "B", "C"})
                db.exec("INSERT INTO Padre (Nome) VALUES (?)", {QString::fromLatin1(nome)});
        }
        ASSERT_GT(QFileInfo(percorso + "-wal").size(), 32);
        const ino_t giornale = inode(percorso + "-wal");
        const ino_t indice = inode(percorso + "-shm");
        k.fai(percorso);
        Database::closeIdle();
        EXPECT_NE(inode(percorso + "-wal"), giornale);
        EXPECT_NE(inode(percorso + "-shm"), indice);
        EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso}), k.letto);
        if (k.letto)
            EXPECT_EQ(testsupport::LetturaEsterna("PRAGMA quick_check", {percorso}), QStringList{"ok"});
        else
            EXPECT_EQ(testsupport::LetturaEsterna(elenco, {percorso + ".altrove"}), QStringList{"A,B,C"});
    }
}

// The journals of the files this process has written since they were last cut are folded back into their
// files and cut to nothing at once, each cut waiting a moment at most for another connection's read: a
// read that ends while the cut waits lets it through, one held longer leaves the journal, and the file
// is named. A file is named until its journal is cut.
TEST_F(DatabaseTest, TheJournalsOfTheFilesWrittenAreCutAtOnceWaitingAMomentForAReader)
{
    const auto giornale = [](const QString& p) { return QFileInfo(p + "-wal").size(); };
    for (const bool lasciaAndare : {true, false}) {
        SCOPED_TRACE(lasciaAndare ? "the read ends while the cut waits" : "the read is held longer");
        const QString scritto = file(QStringLiteral("Lettura%1/Scritto.mdb").arg(lasciaAndare));
        {
            Database db(scritto, schemaProva);
            db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
        }
        EXPECT_GT(giornale(scritto), 0);
        EXPECT_EQ(Database::cutWrittenJournals(200), QStringList{});
        EXPECT_EQ(giornale(scritto), 0);
        EXPECT_EQ(Database::cutWrittenJournals(200), QStringList{});

        testsupport::AttesaDiBlocco attesa; // this thread's cut, waiting for the read
        Database::closeIdle();
        // The writer stays open: the last connection to close would fold its journal back itself.
        std::optional<Database> scrittore(std::in_place, scritto, schemaProva);
        scrittore->exec("INSERT INTO Padre (Nome) VALUES ('B')");
        std::mutex mutex;
        std::condition_variable cambio;
        bool inLettura = false;
        bool fine = false;
        std::thread lettore([&] {
            Database l(scritto, {}, Database::IfMissing::Refuse);
            l.exec("BEGIN");
            EXPECT_EQ(l.scalar("SELECT count(*) FROM Padre").toInt(), 2);
            std::unique_lock<std::mutex> blocco(mutex);
            inLettura = true;
            cambio.notify_all();
            if (lasciaAndare) {
                blocco.unlock();
                EXPECT_TRUE(attesa.aspetta());
            } else {
                cambio.wait(blocco, [&] { return fine; });
            }
            l.exec("COMMIT");
        });
        {
            std::unique_lock<std::mutex> blocco(mutex);
            cambio.wait(blocco, [&] { return inLettura; });
        }
        const QStringList rimasti = Database::cutWrittenJournals(200);
        const qint64 dopoIlTaglio = giornale(scritto);
        {
            const std::lock_guard<std::mutex> blocco(mutex);
            fine = true;
        }
        cambio.notify_all();
        attesa.finisci();
        lettore.join();
        EXPECT_EQ(rimasti, lasciaAndare ? QStringList{} : QStringList{QFileInfo(scritto).absoluteFilePath()});
        EXPECT_EQ(dopoIlTaglio == 0, lasciaAndare);
        EXPECT_EQ(Database::cutWrittenJournals(200), QStringList{});
        EXPECT_EQ(giornale(scritto), 0);
        EXPECT_EQ(scrittore->scalar("SELECT count(*) FROM Padre").toInt(), 2);
        // Every connection opened through the wrapped file layer closed before it goes.
        scrittore.reset();
        Database::closeIdle();
    }
}

// What an operation leaves on its connection does not reach the next one: a setting changed by its own
// pragma (the next one writes with synchronous=FULL again), a transaction left open (rolled back).
TEST_F(DatabaseTest, TheNextOperationFindsTheConnectionAsOpened)
{
    const struct
    {
        const char* nome;
        std::function<void(Database&)> lascia;
    } casi[] = {
        {"synchronous lowered", [](Database& db) { db.exec("PRAGMA synchronous = NORMAL"); }},
        {"writes refused", [](Database& db) { db.exec("PRAGMA query_only = 1"); }},
        {"foreign keys off", [](Database& db) { db.exec("PRAGMA foreign_keys = OFF"); }},
        {"transaction open",
         [](Database& db) {
             db.begin();
             db.exec("INSERT INTO Padre (Nome) VALUES ('mai')");
         }},
        {"savepoint open",
         [](Database& db) {
             db.begin();
             db.begin();
             db.exec("INSERT INTO Padre (Nome) VALUES ('mai')");
         }},
        {"transaction begun by hand", [](Database& db) { db.exec("BEGIN"); }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        {
            Database db(file(), schemaProva);
            k.lascia(db);
        }
        Database db(file(), schemaProva);
        EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 2);
        EXPECT_EQ(db.scalar("PRAGMA foreign_keys").toInt(), 1);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre WHERE Nome = 'mai'").toInt(), 0);
        Transaction t(db);
        db.exec("INSERT INTO Padre (Nome) VALUES ('ok')");
        t.commit();
        EXPECT_EQ(db.exec("DELETE FROM Padre WHERE Nome = 'ok'"), 1);
    }
}

// A thread of its own (a worker) has connections of its own, closed when the thread ends.
TEST_F(DatabaseTest, AThreadsConnectionsCloseWhenItEnds)
{
    {
        Database db(file(), schemaProva);
    }
    const QStringList connessioni = QSqlDatabase::connectionNames();
    std::thread lavoro([this] {
        Database db(file(), schemaProva);
        db.exec("INSERT INTO Padre (Nome) VALUES ('dal lavoro')");
    });
    lavoro.join();
    EXPECT_EQ(QSqlDatabase::connectionNames(), connessioni);
    Database db(file(), schemaProva);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Padre").toString(), "dal lavoro");
}

namespace {

constexpr qint64 Mega = 1024 * 1024;

// The disk reports `libero` bytes free for every file while it lives.
class DiscoCon
{
public:
    explicit DiscoCon(qint64 libero)
    {
        DiskSpace::setProbe([libero](const QString&) { return libero; });
    }
    ~DiscoCon() { DiskSpace::reset(); }
};

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The free space of a database is its disk's, whether the file exists yet or not (nor its folders).
TEST_F(DatabaseTest, FreeSpaceIsTheDisksForAFileAndForOneNotYetMade)
{
    {
        Database db(file(), schemaProva);
    }
    const qint64 cartella = DiskSpace::available(dir.path());
    ASSERT_GT(cartella, 0);
    for (const QString& percorso : {file(), file("Nuova/Altra/Prova.mdb")}) {
        const qint64 libero = DiskSpace::available(percorso);
        EXPECT_GT(libero, 0) << qPrintable(percorso);
        EXPECT_LT(std::llabs(libero - cartella), 64 * Mega) << qPrintable(percorso);
    }
}

// A killed run leaves its journal behind (-wal, -shm): on a disk with no room SQLite would map the
// WAL index at the opening and could end the program with SIGBUS. Below the room an opening needs (the
// WAL index: 32 KB for a journal of up to 4,062 pages), the opening is refused first, with the disk-full
// error, and the files stay exactly as they were. A missing database is a write: it is not created below
// the write margin. With room to open (a few hundred KB do), or when the system cannot tell the free
// space, a database opens; with the write margin it is created. Free space under 1 MB is told in KB.
TEST_F(DatabaseTest, AFullDiskRefusesTheOpeningAndLeavesTheJournalOfAKilledRunUntouched)
{
    const QStringList resti{"", "-wal", "-shm"};
    {
        Database db(file("Corsa/Prova.mdb"), schemaProva);
        db.exec("PRAGMA wal_autocheckpoint = 0");
        db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
        // The files as a run killed now would leave them: the row only in the journal.
        QDir().mkpath(file("Lasciato"));
        for (const QString& r : resti)
            ASSERT_TRUE(QFile::copy(file("Corsa/Prova.mdb") + r, file("Lasciato/Prova.mdb") + r)) << r.toStdString();
    }
    QList<QByteArray> prima;
    for (const QString& r : resti)
        prima.append(contenuto(file("Lasciato/Prova.mdb") + r));
    ASSERT_FALSE(prima[1].isEmpty());
    constexpr qint64 Kilo = 1024;
    EXPECT_EQ(Database::roomToOpen(file("Lasciato/Prova.mdb")), 32 * Kilo);

    const struct
    {
        const char* nome;
        qint64 libero;
        bool apre;          // an existing database
        bool crea;          // a missing one
        const char* spazio; // the free space and the room needed, as the messages tell them
    } casi[] = {
        {"nothing", 0, false, false, "0 KB"},
        {"just under the room to open", 32 * Kilo - 1, false, false, "31 KB"},
        {"the room to open", 32 * Kilo, true, false, "32 KB"},
        {"a few hundred KB", 300 * Kilo, true, false, "300 KB"},
        {"just under the write margin", Database::MinimumFreeBytes - 1, true, false, "7 MB"},
        {"the write margin", Database::MinimumFreeBytes, true, true, ""},
        {"unknown", -1, true, true, ""},
    };
    int nuove = 0;
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const DiscoCon disco(k.libero);
        const QString nuova = file(QStringLiteral("Nuova%1/Nuova.mdb").arg(++nuove));
        const struct
        {
            QString percorso;
            bool riesce;
            QString testo;
            QString margine;
        } aperture[] = {
            {file("Lasciato/Prova.mdb"), k.apre, QString::fromUtf8("Il disco è pieno: impossibile aprire il database."),
             "32 KB"},
            {nuova, k.crea, QString::fromUtf8("Il disco è pieno: impossibile scrivere nel database."), "8 MB"},
        };
        for (const auto& a : aperture) {
            SCOPED_TRACE(a.percorso.toStdString());
            try {
                Database db(a.percorso, schemaProva);
                EXPECT_TRUE(a.riesce) << "opened on a full disk";
            } catch (const DatabaseError& e) {
                EXPECT_FALSE(a.riesce) << e.text().toStdString();
                EXPECT_EQ(e.kind(), DatabaseError::Kind::DiskFull);
                EXPECT_TRUE(e.text().startsWith(a.testo)) << e.text().toStdString();
                EXPECT_TRUE(e.text().endsWith(QStringLiteral(": %1, ne servono almeno %2.").arg(k.spazio, a.margine)))
                    << e.text().toStdString();
            }
        }
        EXPECT_EQ(QFileInfo::exists(nuova), k.crea);
        if (!k.apre) {
            for (int i = 0; i < resti.size(); ++i)
                EXPECT_EQ(contenuto(file("Lasciato/Prova.mdb") + resti[i]), prima[i]) << resti[i].toStdString();
        }
    }
    // Opened, the database holds the row its journal kept.
    Database db(file("Lasciato/Prova.mdb"), schemaProva);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Padre").toString(), "A");
}

// The WAL index grows by 32 KB for every 4,096 pages of journal past the first 4,062: a longer journal
// left by a killed run needs that much more room to be opened, and opens with it.
TEST_F(DatabaseTest, TheRoomToOpenIsTheWalIndexThatTheJournalLeftBehindNeeds)
{
    constexpr qint64 Kilo = 1024;
    const QString corsa = file("Corsa/Lunga.mdb");
    QDir().mkpath(file("Corsa"));
    QDir().mkpath(file("Lasciato"));
    const QString lasciato = file("Lasciato/Lunga.mdb");
    {
        // Small pages and one commit per row: a journal of thousands of pages in a few megabytes.
        QSqlDatabase grezzo = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("giornale-lungo"));
        grezzo.setDatabaseName(corsa);
        ASSERT_TRUE(grezzo.open());
        QSqlQuery q(grezzo);
        for (const char* istruzione :
             {"PRAGMA page_size = 512", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = OFF",
              "PRAGMA wal_autocheckpoint = 0", "CREATE TABLE T (Testo TEXT)"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(istruzione))) << istruzione;
        for (int i = 0; QFileInfo(corsa + "-wal").size() < 4500 * (512 + 24); ++i)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T VALUES ('riga %1')").arg(i)));
        EXPECT_EQ(Database::roomToOpen(corsa), 64 * Kilo);
        for (const QString r : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(corsa + r, lasciato + r)) << r.toStdString();
        const qsizetype righe = [&] {
            QSqlQuery c(grezzo);
            c.exec("SELECT count(*) FROM T");
            return c.next() ? c.value(0).toLongLong() : -1;
        }();
        q = QSqlQuery();
        grezzo.close();
        grezzo = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("giornale-lungo"));

        const QByteArray giornale = contenuto(lasciato + "-wal");
        {
            const DiscoCon disco(64 * Kilo - 1);
            try {
                Database db(lasciato);
                ADD_FAILURE() << "opened without room for its WAL index";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.kind(), DatabaseError::Kind::DiskFull);
                EXPECT_TRUE(e.text().endsWith("63 KB, ne servono almeno 64 KB.")) << e.text().toStdString();
            }
        }
        EXPECT_TRUE(contenuto(lasciato + "-wal") == giornale);
        const DiscoCon disco(64 * Kilo);
        Database db(lasciato);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toLongLong(), righe);
    }
}

// The WAL index's first region holds 4,062 pages of journal beside the index's header, each further
// region 4,096: the room to open grows by a region at the first page past each region's last.
TEST_F(DatabaseTest, TheRoomToOpenGrowsByARegionAtTheFirstPagePastEachRegion)
{
    constexpr qint64 Kilo = 1024;
    const QString percorso = file();
    qint64 pagina = 0;
    {
        Database db(percorso, schemaProva);
        pagina = db.scalar("PRAGMA page_size").toLongLong();
    }
    Database::closeIdle(percorso);
    ASSERT_GT(pagina, 0);
    const struct
    {
        qint64 pagine;
        qint64 spazio;
    } casi[] = {
        {0, 32 * Kilo},    {1, 32 * Kilo},    {4062, 32 * Kilo},  {4063, 64 * Kilo},
        {8158, 64 * Kilo}, {8159, 96 * Kilo}, {12254, 96 * Kilo}, {12255, 128 * Kilo},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.pagine);
        // A journal of that many pages as its size tells them: its header, then each page with its own.
        QFile giornale(percorso + "-wal");
        ASSERT_TRUE(giornale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(giornale.resize(32 + k.pagine * (pagina + 24)));
        giornale.close();
        EXPECT_EQ(Database::roomToOpen(percorso), k.spazio);
    }
}

// Below the write margin a database is read, but nothing is written: a statement that writes and the
// begin of a transaction are refused with the disk-full error, and nothing changes. A transaction begun
// with room goes on and ends, whichever way, after the disk filled up. At the margin writes go on.
TEST_F(DatabaseTest, BelowTheWriteMarginADatabaseIsReadButNotWritten)
{
    Database db(file(), schemaProva);
    db.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    {
        const DiscoCon disco(6 * Mega);
        Database altra(file(), schemaProva);
        EXPECT_EQ(altra.scalar("SELECT Nome FROM Padre").toString(), "A");
        const std::function<void()> scritture[] = {
            [&] { altra.exec("INSERT INTO Padre (Nome) VALUES ('B')"); },
            [&] { altra.exec("UPDATE Padre SET Nome = 'C'"); },
            [&] { altra.begin(); },
        };
        for (const auto& scrivi : scritture) {
            try {
                scrivi();
                ADD_FAILURE() << "a write below the margin";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.kind(), DatabaseError::Kind::DiskFull);
                EXPECT_TRUE(
                    e.text().startsWith(QString::fromUtf8("Il disco è pieno: impossibile scrivere nel database.")))
                    << e.text().toStdString();
                EXPECT_TRUE(e.text().contains("6 MB, ne servono almeno 8 MB")) << e.text().toStdString();
            }
        }
        EXPECT_EQ(altra.scalar("SELECT group_concat(Nome) FROM Padre").toString(), "A");
    }
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "commit" : "rollback");
        db.begin();
        const DiscoCon disco(6 * Mega);
        db.exec("INSERT INTO Padre (Nome) VALUES (?)", {conferma ? "B" : "X"});
        EXPECT_NO_THROW(conferma ? db.commit() : db.rollback());
    }
    {
        const DiscoCon disco(Database::MinimumFreeBytes);
        db.exec("INSERT INTO Padre (Nome) VALUES ('C')");
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(Nome) FROM (SELECT Nome FROM Padre ORDER BY Nome)").toString(), "A,B,C");
}

// A write that finds no room fails with the disk-full error however the system says so (here a
// file-size limit: SQLite reports an I/O error whose cause is the full file), and what was committed
// before stays.
TEST_F(DatabaseTest, AWriteThatFindsNoRoomIsADiskFullErrorAndKeepsWhatWasCommitted)
{
    Database db(file(), schemaProva);
    db.exec("INSERT INTO Padre (Nome) VALUES ('primo')");
    const qint64 giornale = QFileInfo(file() + "-wal").size();
    int scritti = 1;
    {
        const LimiteFile disco(rlim_t(giornale + 20000));
        try {
            for (; scritti < 1000; ++scritti)
                db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)",
                        {QString::number(scritti), QString(3000, 'x')});
            ADD_FAILURE() << "every write found room";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::DiskFull) << e.what();
            EXPECT_EQ(e.text(), QString::fromUtf8("Il disco è pieno: impossibile scrivere nel database."));
        }
    }
    EXPECT_GT(scritti, 1);
    Database altra(file(), schemaProva);
    EXPECT_EQ(altra.scalar("SELECT count(*) FROM Padre").toInt(), scritti);
}

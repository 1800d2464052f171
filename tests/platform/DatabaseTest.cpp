/*
 * Tests of platform::Database. Each test opens a file in its own temporary directory with a
 * two-table schema, where Figlio points at Padre by a case-insensitive name. The tests then check
 * the wrapper's calls (exec, scalar, first, records, snapshot, columns, compact) and the
 * Transaction guard. Failures are judged by the DatabaseError they throw: its kind, its Italian
 * text and the engine's detail. Some tests reopen the file after the first connection closes, or
 * hold two connections on it at once, to see what persists and what blocks.
 */
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Database;
using platform::DatabaseError;
using platform::Transaction;

namespace {

// Both key columns are NOCASE, so a Figlio row naming "acme" refers to the Padre row "ACME". With
// foreign keys on, that reference is what makes deleting the parent fail.
const QStringList schemaProva{
    QStringLiteral("CREATE TABLE Padre (Nome TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Testo TEXT)"),
    QStringLiteral("CREATE TABLE Figlio (Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                   "Padre TEXT COLLATE NOCASE REFERENCES Padre (Nome), Valore REAL)"),
};

class DatabaseTest : public ::testing::Test
{
protected:
    // The default name lies in a subfolder that a fresh temporary directory does not have. Every
    // test using it therefore also requires the constructor to open a file whose folder is
    // missing.
    QString file(const QString& name = QStringLiteral("Sotto/Prova.mdb")) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Runs f and returns the kind of the DatabaseError it throws, also requiring a non-empty text.
// Other exceptions pass through to the test.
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

TEST_F(DatabaseTest, MissingFileIsCreatedWithSchemaAndNeverRewritten)
{
    {
        Database db(file(), schemaProva);
        EXPECT_EQ(db.columns("Figlio"), QStringList({"Codice", "Padre", "Valore"}));
        db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {"A", "uno"});
        EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
        EXPECT_EQ(db.scalar("PRAGMA foreign_keys").toInt(), 1);
        EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 2); // FULL
        // The timeout is in milliseconds, so connections on the same file wait at least a second
        // for a lock.
        EXPECT_GE(db.scalar("PRAGMA busy_timeout").toInt(), 1000);
    }
    // The next opening finds the file: the schema is not run again and the row is still there.
    Database db(file(), schemaProva);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);
}

TEST_F(DatabaseTest, EmptyFileLeftByAnInterruptedCreationGetsTheSchema)
{
    // A zero-byte file, as an interrupted creation leaves it: the constructor must treat it as new
    // and run the schema.
    QFile f(file("Vuoto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Database db(file("Vuoto.mdb"), schemaProva);
    EXPECT_EQ(db.columns("Padre"), QStringList({"Nome", "Testo"}));
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseIsAnOpenErrorAndStaysUntouched)
{
    // 4096 bytes with no database header. Reading them back afterwards proves the failed open
    // neither emptied nor initialised the file.
    const QByteArray spazzatura(4096, 'x');
    QFile f(file("Rotto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(spazzatura);
    f.close();
    // The constructor runs inside the lambda so that its throw reaches tipoErrore.
    EXPECT_EQ(tipoErrore([&] { Database db(file("Rotto.mdb"), schemaProva); }), DatabaseError::Kind::Open);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), spazzatura);
}

TEST_F(DatabaseTest, ErrorKindsTellRelatedRowsFromUniqueKeyFromOthers)
{
    Database db(file(), schemaProva);
    db.exec("INSERT INTO Padre (Nome) VALUES (?)", {"ACME"});
    db.exec("INSERT INTO Figlio (Codice, Padre) VALUES (?, ?)", {"P1", "acme"}); // NOCASE relation

    // "Acme" matches "ACME" under NOCASE, and the child row still refers to it.
    EXPECT_EQ(tipoErrore([&] { db.exec("DELETE FROM Padre WHERE Nome = ?", {"Acme"}); }),
              DatabaseError::Kind::RelatedRows);
    // "acme" repeats the primary key "ACME" under NOCASE.
    EXPECT_EQ(tipoErrore([&] { db.exec("INSERT INTO Padre (Nome) VALUES (?)", {"acme"}); }),
              DatabaseError::Kind::UniqueKey);
    EXPECT_EQ(tipoErrore([&] { db.exec("SELECT Manca FROM Padre"); }), DatabaseError::Kind::Other);
    // The three failed statements changed nothing.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Padre").toInt(), 1);

    db.exec("DELETE FROM Figlio");
    // exec returns the number of rows changed: 1 once no child refers to the parent.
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
        // The text is a fixed message for the operator; the engine's own wording goes only into
        // detail.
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
    // Quotes and SQL inside the name must come back as data, which holds only if the value is
    // bound.
    const QString nome = QStringLiteral("O'Brien'); DROP TABLE Padre; --");
    // The map key is accepted both with and without its leading colon.
    db.exec("INSERT INTO Padre (Nome, Testo) VALUES (:nome, :testo)", QVariantMap{{"nome", nome}, {":testo", "x'y"}});
    const auto r = db.first("SELECT * FROM Padre WHERE Nome = ?", {nome});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("Testo").toString(), "x'y");
    EXPECT_EQ(db.records("SELECT * FROM Padre WHERE Testo = :t", QVariantMap{{"t", "x'y"}}).size(), 1);
}

TEST_F(DatabaseTest, SnapshotHoldsColumnsAndRowsAfterTheConnectionIsGone)
{
    // Declared outside the block so that it outlives the connection.
    platform::Snapshot s;
    {
        Database db(file(), schemaProva);
        db.exec("INSERT INTO Padre (Nome, Testo) VALUES ('b', NULL), ('A', 'uno')");
        s = db.snapshot("SELECT * FROM Padre ORDER BY Nome");
    }
    EXPECT_EQ(s.columns, QStringList({"Nome", "Testo"}));
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.value(0, "nome").toString(), "A"); // NOCASE order, case-insensitive column name
    // Reads by column position; a SQL NULL stays a null QVariant.
    EXPECT_TRUE(s.value(1, 1).isNull());
    EXPECT_EQ(s.columnIndex("Manca"), -1);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    Database db(file(), schemaProva);
    {
        // The guard is destroyed without commit, so the insert is undone.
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
            // Nested guards act as savepoints: rolling one back undoes only what it did.
            Transaction interna(db);
            db.exec("INSERT INTO Padre (Nome) VALUES ('B')");
        } // rolled back alone
        {
            Transaction interna(db);
            db.exec("INSERT INTO Padre (Nome) VALUES ('C')");
            interna.commit();
        }
        // Inside the outer transaction, the rows of the committed inner savepoint are visible.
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
        // 2000 rows of about 200 characters fill many pages. Deleting all but one row frees them,
        // and compact must give them back.
        for (int i = 0; i < 2000; ++i)
            db.exec("INSERT INTO Padre (Nome, Testo) VALUES (?, ?)", {QString::number(i), QString(200, 'x')});
        t.commit();
    }
    db.exec("DELETE FROM Padre WHERE Nome <> '7'");
    EXPECT_GT(db.scalar("PRAGMA freelist_count").toInt(), 0);
    db.compact();
    EXPECT_EQ(db.scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT Nome FROM Padre").toString(), "7");
}

TEST_F(DatabaseTest, ReaderOpenElsewhereDoesNotBlockAWriter)
{
    Database scrittore(file(), schemaProva);
    Database lettore(file(), schemaProva);
    scrittore.exec("INSERT INTO Padre (Nome) VALUES ('A')");
    // The explicit BEGIN makes the reader's first SELECT fix its view of the file until the
    // ROLLBACK.
    lettore.exec("BEGIN");
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Padre").toInt(), 1);
    scrittore.exec("INSERT INTO Padre (Nome) VALUES ('B')"); // WAL: the open read does not hold it up
    // Still 1: the reader keeps its own view while the writer's second row is committed.
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Padre").toInt(), 1);
    lettore.exec("ROLLBACK");
}

// A list of one table, read whole or a page at a time from one description (ListQuery): the same rows
// in the same order either way, values bound, the paged list's rows fixed while open (values read as
// they stand, a deleted row empty) and fresh after a re-query, no transaction held between pages, and
// a failed opening that leaves it closed and empty.

#include "platform/db/Database.h"
#include "platform/db/PagedList.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Database;
using platform::ListQuery;
using platform::PagedList;

namespace {

const QStringList Schema{
    QStringLiteral("CREATE TABLE Voci (Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Gruppo TEXT, Valore REAL)"),
};

class PagedListTest : public ::testing::Test
{
protected:
    PagedListTest()
    {
        Database db(percorso(), Schema);
        platform::Transaction t(db);
        // More than two pages, inserted out of code order; every tenth row in group "x".
        for (int i = Righe; i > 0; --i)
            db.exec("INSERT INTO Voci VALUES (?, ?, ?)", {codice(i), i % 10 == 0 ? "x" : "y", i});
        t.commit();
    }

    static constexpr int Righe = PagedList::PageRows * 2 + 50;
    static QString codice(int i) { return QStringLiteral("V%1").arg(i, 4, 10, QChar('0')); }
    QString percorso() const { return dir.filePath(QStringLiteral("Voci.mdb")); }
    PagedList::Opener apertura()
    {
        return [this] { return Database(percorso(), Schema); };
    }

    QTemporaryDir dir;
};

TEST_F(PagedListTest, ReadWholeOrByPagesTheListIsTheSame)
{
    const QList<ListQuery> casi = {
        {"Voci", {}, {}, "Codice"},
        {"Voci", "Gruppo = ?", {"x"}, "Valore DESC"},
        {"Voci", "Gruppo = ?", {"x"}, "Codice", 7},
        {"Voci", "Gruppo = ?", {"x' OR '1'='1"}, "Codice"}, // a value is bound, never pasted
    };
    for (const ListQuery& q : casi) {
        SCOPED_TRACE(QString(q.where + " / " + q.orderBy).toStdString());
        platform::Snapshot tutto;
        {
            Database db(percorso(), Schema);
            tutto = db.snapshot(q);
        }
        PagedList elenco(apertura());
        elenco.open(q);
        ASSERT_EQ(elenco.size(), tutto.rowCount());
        EXPECT_EQ(tutto.columns, QStringList({"Codice", "Gruppo", "Valore"}));
        for (qsizetype r = 0; r < tutto.rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(elenco.value(r, c), tutto.value(r, c)) << r << "," << c;
    }

    Database db(percorso(), Schema);
    const platform::Snapshot decrescente = db.snapshot(casi[1]);
    ASSERT_FALSE(decrescente.rows.isEmpty());
    EXPECT_EQ(decrescente.value(0, "Codice").toString(), codice(Righe - Righe % 10));
    EXPECT_EQ(db.snapshot(casi[2]).rowCount(), 7);
    EXPECT_EQ(db.snapshot(casi[3]).rowCount(), 0);
    // Rows by ids come back in the order asked; an id without a row is left out.
    const QList<qint64> ids = db.rowIds({"Voci", "Codice IN (?, ?)", {codice(3), codice(1)}, "Codice DESC"});
    ASSERT_EQ(ids.size(), 2);
    const platform::Snapshot righe = db.rowsByIds("Voci", {ids[1], 999999, ids[0]});
    ASSERT_EQ(righe.rowCount(), 2);
    EXPECT_EQ(righe.value(0, "Codice").toString(), codice(1));
    EXPECT_EQ(righe.value(1, "Codice").toString(), codice(3));
    EXPECT_EQ(db.rowsByIds("Voci", {}).columns, QStringList({"Codice", "Gruppo", "Valore"}));
}

TEST_F(PagedListTest, RowsFixedWhileOpenValuesAsReadFreshRowsAfterARequery)
{
    PagedList elenco(apertura());
    elenco.open({"Voci", {}, {}, "Codice"});
    ASSERT_EQ(elenco.size(), Righe);
    EXPECT_EQ(elenco.value(0, 0).toString(), codice(1));
    EXPECT_FALSE(elenco.value(Righe, 0).isValid());
    EXPECT_FALSE(elenco.value(0, 3).isValid());

    // Another connection changes the table, pages not yet read included: the open list keeps its rows
    // in their places, a page read now shows its values as they stand and a deleted row empty.
    {
        Database db(percorso(), Schema);
        db.exec("DELETE FROM Voci WHERE Codice = ?", {codice(Righe - 1)});
        db.exec("UPDATE Voci SET Gruppo = 'nuovo' WHERE Codice = ?", {codice(Righe)});
        db.exec("INSERT INTO Voci VALUES ('V0000', 'y', 0)");
    }
    EXPECT_EQ(elenco.size(), Righe);
    EXPECT_EQ(elenco.value(Righe - 3, 0).toString(), codice(Righe - 2));
    EXPECT_FALSE(elenco.value(Righe - 2, 0).isValid());
    EXPECT_EQ(elenco.value(Righe - 1, 0).toString(), codice(Righe));
    EXPECT_EQ(elenco.value(Righe - 1, 1).toString(), "nuovo");

    elenco.requery();
    EXPECT_EQ(elenco.size(), Righe);
    EXPECT_EQ(elenco.value(0, 0).toString(), "V0000");
    EXPECT_EQ(elenco.value(Righe - 1, 1).toString(), "nuovo");
}

// A list open in a grid holds no transaction between its reads: a writer's checkpoint folds the whole
// journal back into the database and empties it while the list stays open, before and after it reads
// a page.
TEST_F(PagedListTest, AnOpenListLetsACheckpointEmptyTheJournal)
{
    PagedList elenco(apertura());
    elenco.open({"Voci", {}, {}, "Codice"});
    Database scrittore(percorso(), Schema);
    for (int letta : {-1, 0, Righe - 1}) {
        SCOPED_TRACE(letta);
        if (letta >= 0) {
            EXPECT_EQ(elenco.value(letta, 0).toString(), codice(letta + 1));
        }
        scrittore.exec("UPDATE Voci SET Valore = Valore + 1");
        const auto esito = scrittore.first("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_TRUE(esito);
        EXPECT_EQ(esito->value(0).toInt(), 0); // not held up by a reader
        EXPECT_EQ(QFileInfo(percorso() + "-wal").size(), 0);
    }
    EXPECT_EQ(elenco.size(), Righe);
}

TEST_F(PagedListTest, AFailedOpeningLeavesItClosedAndEmptyAndTheQueryKept)
{
    PagedList elenco(apertura());
    elenco.requery(); // nothing asked yet: an empty list, no error
    EXPECT_FALSE(elenco.isOpen());
    EXPECT_EQ(elenco.size(), 0);

    const ListQuery q{"Voci", "Gruppo = ?", {"x"}, "Codice"};
    EXPECT_THROW(elenco.open({"Voci", "Manca = ?", {"x"}, "Codice"}), platform::DatabaseError);
    EXPECT_FALSE(elenco.isOpen());
    elenco.open(q);
    ASSERT_EQ(elenco.size(), Righe / 10);
    elenco.close();
    EXPECT_FALSE(elenco.isOpen());
    EXPECT_EQ(elenco.size(), 0);

    // The file is no database any more: the re-query fails, and succeeds with the same query once the
    // file is back. The connection kept for later goes first, folding its journal into the file.
    Database::closeIdle();
    QFile::rename(percorso(), percorso() + ".bak");
    for (const char* resto : {"-wal", "-shm"})
        QFile::remove(percorso() + resto);
    {
        QFile f(percorso());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_THROW(elenco.requery(), platform::DatabaseError);
    EXPECT_FALSE(elenco.isOpen());
    EXPECT_EQ(elenco.query(), q);
    QFile::remove(percorso());
    QFile::rename(percorso() + ".bak", percorso());
    elenco.requery();
    EXPECT_EQ(elenco.size(), Righe / 10);
}

} // namespace

// The main window's product list: read a page at a time, static while it is open, fresh after a
// re-query, and narrowed by a GTIN look-up.

#include "AppFixture.h"

#include "app/ModelloProdotti.h"

#include <QDir>
#include <QFile>

using namespace apptest;

namespace {

class ModelloProdottiTest : public ::testing::Test
{
protected:
    ModelloProdottiTest()
    {
        Stato() = {};
        QList<Prodotto> prodotti;
        // More than two pages, inserted out of code order.
        for (int i = ModelloProdotti::RighePagina * 2 + 50; i > 0; --i)
            prodotti.append(prodotto(QString("P%1").arg(i, 4, 10, QChar('0')), i % 100 == 0 ? "08001234567897" : ""));
        aggiungiProdotti(prodotti);
    }
    ~ModelloProdottiTest() override { Stato() = {}; }

    testsupport::ProgramFolderFixture cartella;
};

TEST_F(ModelloProdottiTest, PagesInCodeOrderOfAStaticList)
{
    ModelloProdotti m;
    m.apriTutti();
    const int n = ModelloProdotti::RighePagina * 2 + 50;
    ASSERT_EQ(m.rowCount(), n);
    for (int r : {0, 1, ModelloProdotti::RighePagina - 1, ModelloProdotti::RighePagina, n - 1})
        EXPECT_EQ(m.codice(r), QString("P%1").arg(r + 1, 4, 10, QChar('0'))) << r;
    EXPECT_EQ(m.valore(n - 1, 1).toString(), "Descrizione P0450");
    EXPECT_EQ(m.data(m.index(0, 13)).toString(), "40");
    EXPECT_FALSE(m.valore(n, 0).isValid());

    // Another window changes the table: the open list still shows it as it was.
    {
        platform::Database db = ApriDataBase();
        db.exec("DELETE FROM Prodotti WHERE Codice = 'P0449'");
        db.exec("UPDATE Prodotti SET Descrizione1 = 'Nuova' WHERE Codice = 'P0450'");
        SalvaProdotto(db, prodotto("P0000"));
    }
    EXPECT_EQ(m.rowCount(), n);
    EXPECT_EQ(m.codice(n - 2), "P0449");
    EXPECT_EQ(m.valore(n - 1, 1).toString(), "Descrizione P0450");

    m.riesegui();
    EXPECT_EQ(m.rowCount(), n);
    EXPECT_EQ(m.codice(0), "P0000");
    EXPECT_EQ(m.codice(n - 2), "P0448");
    EXPECT_EQ(m.valore(n - 1, 1).toString(), "Nuova");
}

TEST_F(ModelloProdottiTest, GtinSearchAndRequeryStayNarrowed)
{
    ModelloProdotti m;
    m.apriGtin(1, "08001234567897");
    EXPECT_EQ(m.origine(), ModelloProdotti::Origine::Gtin);
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.codice(0), "P0100");
    EXPECT_EQ(m.codice(3), "P0400");
    m.riesegui();
    EXPECT_EQ(m.rowCount(), 4);
    m.apriGtin(2, "08001234567897");
    EXPECT_EQ(m.rowCount(), 0);

    // A database that cannot be opened leaves the list closed and empty, and says why.
    m.chiudi();
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(PercorsoDataBase() + resto);
    QDir().mkpath(PercorsoDataBase()); // a folder where the file should be
    EXPECT_THROW(m.apriTutti(), platform::DatabaseError);
    EXPECT_FALSE(m.aperta());
    EXPECT_EQ(m.rowCount(), 0);
}

} // namespace

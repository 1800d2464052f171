// The main window's product list: read a page at a time, its rows fixed while it is open (their values
// as read, a deleted row empty), fresh after a re-query, narrowed by a GTIN look-up, and open through a
// long print run without making the database's journal grow.

#include "AppFixture.h"

#include "app/ModelloProdotti.h"
#include "grid/ModelloGriglia.h"
#include "products/GrigliaProdotti.h"
#include "model/TabellaNumeratori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace apptest;

namespace {

class ModelloProdottiTest : public ::testing::Test
{
protected:
    ModelloProdottiTest()
    {
        QList<Prodotto> prodotti;
        // More than two pages, inserted out of code order.
        for (int i = ModelloProdotti::RighePagina * 2 + 50; i > 0; --i)
            prodotti.append(prodotto(QString("P%1").arg(i, 4, 10, QChar('0')), i % 100 == 0 ? "08001234567897" : ""));
        aggiungiProdotti(prodotti);
    }

    testsupport::ProgramFolderFixture cartella;
};

TEST_F(ModelloProdottiTest, PagesInCodeOrderOfAListWhoseRowsStayPut)
{
    ModelloProdotti m;
    m.apriTutti();
    const int n = ModelloProdotti::RighePagina * 2 + 50;
    ASSERT_EQ(m.rowCount(), n);
    // The second page is left unread until the table has changed.
    for (int r : {0, 1, ModelloProdotti::RighePagina - 1, n - 1})
        EXPECT_EQ(m.codice(r), QString("P%1").arg(r + 1, 4, 10, QChar('0'))) << r;
    EXPECT_EQ(m.valore(n - 1, 1).toString(), "Descrizione P0450");
    EXPECT_EQ(m.data(m.index(0, 13)).toString(), "40");
    EXPECT_FALSE(m.valore(n, 0).isValid());

    // Another window changes the table: the open list keeps its rows in their places; a page not read
    // yet shows the values as they stand now, a row deleted meanwhile empty.
    {
        platform::Database db = ApriDataBase();
        db.exec("DELETE FROM Prodotti WHERE Codice = 'P0249'");
        db.exec("UPDATE Prodotti SET Descrizione1 = 'Nuova' WHERE Codice = 'P0250'");
        SalvaProdotto(db, prodotto("P0000"));
    }
    EXPECT_EQ(m.rowCount(), n);
    EXPECT_EQ(m.codice(0), "P0001");
    EXPECT_EQ(m.codice(ModelloProdotti::RighePagina), "P0201");
    EXPECT_EQ(m.codice(247), "P0248");
    EXPECT_EQ(m.codice(248), "");
    EXPECT_EQ(m.data(m.index(248, 1)).toString(), "");
    EXPECT_EQ(m.valore(249, 1).toString(), "Nuova");

    m.riesegui();
    EXPECT_EQ(m.rowCount(), n);
    EXPECT_EQ(m.codice(0), "P0000");
    EXPECT_EQ(m.codice(249), "P0250");
    EXPECT_EQ(m.valore(249, 1).toString(), "Nuova");
}

// The main window's list stays open through a print run that writes the numerator's last serial and
// the product's last date back for every pallet: the journal of DataBase.mdb is folded back into it as
// it goes and stays small (a list that held its read open let it grow by every write, for good).
TEST_F(ModelloProdottiTest, AListOpenThroughALongRunLeavesTheJournalSmall)
{
    ModelloProdotti m;
    m.apriTutti();
    const int n = ModelloProdotti::RighePagina * 2 + 50;
    ASSERT_EQ(m.codice(0), "P0001");

    platform::Database corsa = ApriDataBase();
    corsa.exec("PRAGMA synchronous = NORMAL"); // as the print run writes DataBase.mdb
    ASSERT_TRUE(SalvaNumeratore(corsa, {"DEMO", "Prova", "3", "80", "12345", "001", 0}));
    qint64 giornaleMassimo = 0;
    for (int pallet = 1; pallet <= 2000; ++pallet) {
        ImpostaNumero(corsa, "DEMO", pallet);
        ImpostaUltimoUtilizzo(corsa, QString("P%1").arg(pallet % n + 1, 4, 10, QChar('0')),
                              QString("%1/03/2024").arg(pallet % 28 + 1, 2, 10, QChar('0')));
        if (pallet % 500 == 0) { // the operator scrolls meanwhile
            EXPECT_EQ(m.codice(pallet / 500 * 100), QString("P%1").arg(pallet / 500 * 100 + 1, 4, 10, QChar('0')));
        }
        giornaleMassimo = qMax(giornaleMassimo, QFileInfo(PercorsoDataBase() + "-wal").size());
    }
    EXPECT_LT(giornaleMassimo, 2 * 1024 * 1024);

    EXPECT_EQ(m.rowCount(), n);
    EXPECT_EQ(m.codice(n - 1), "P0450");
    EXPECT_EQ(m.valore(n - 1, 29).toString(), "08/03/2024"); // written by pallet 1799, read at 2000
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

// The main window's list is in Italian order, as the product grid of the same table is: an accented
// letter with its letter ("Età" before "Etichetta", "àncora" before "bianco"), a control character
// (a GS scanned into a code) in no place of its own before the letters; the GTIN look-up too.
TEST_F(ModelloProdottiTest, TheListIsInTheProductGridsItalianOrder)
{
    const QStringList codici{"Etichetta", "Età", QString::fromUtf8("àncora"), "bianco", QStringLiteral("\x1dP0150"),
                             "ZZ"};
    {
        QList<Prodotto> altri;
        for (const QString& c : codici)
            altri.append(prodotto(c, "08001234567897"));
        aggiungiProdotti(altri);
    }
    const auto elenco = [](const ModelloGriglia& m) {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.codice(r));
        return out;
    };
    ModelloGriglia griglia(DefinizioneGrigliaProdotti(), [] { return ApriDataBase(); });
    griglia.apriTutte();
    const QStringList attesi = elenco(griglia);
    // Where the engine's own order would have put them otherwise.
    ASSERT_LT(attesi.indexOf("Età"), attesi.indexOf("Etichetta"));
    ASSERT_LT(attesi.indexOf(QString::fromUtf8("àncora")), attesi.indexOf("bianco"));

    ModelloProdotti m;
    m.apriTutti();
    EXPECT_EQ(elenco(m), attesi);

    QStringList conGtin;
    for (const QString& c : attesi) {
        if (c.startsWith(QLatin1Char('P')) ? c.mid(1).toInt() % 100 == 0 : codici.contains(c))
            conGtin.append(c);
    }
    m.apriGtin(1, "08001234567897");
    EXPECT_EQ(elenco(m), conGtin);
}

} // namespace

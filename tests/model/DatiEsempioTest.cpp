// The example master data of a first start: made only with a new DataBase.mdb, and enough to scan
// the case GTIN and print with the shipped layout.
#include "common/StampaQString.h"

#include "common/TestSupport.h"
#include "model/DatiEsempio.h"
#include "model/Gs1.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(DatiEsempio, ANewDataBaseGetsOneNumeratorBrandAndProduct)
{
    testsupport::ProgramFolderFixture cartella;
    ASSERT_FALSE(QFileInfo::exists(PercorsoDataBase()));
    EXPECT_TRUE(CreaDatiEsempioSeNuovo());
    EXPECT_FALSE(CreaDatiEsempioSeNuovo()); // an existing file is never touched

    platform::Database db = ApriDataBase();
    const std::optional<Prodotto> p = TrovaProdotto(db, QStringLiteral("ART001"));
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(CodiceGs1Valido(p->CodiceITF1, 14));
    EXPECT_TRUE(CodiceGs1Valido(p->CodiceITF2, 14));
    EXPECT_EQ(p->CodiceITF2, "08001234567897");
    EXPECT_EQ(ElencoProdottiPerGtin(db, 2, QStringLiteral("08001234567897")).rowCount(), 1);

    const std::optional<RecordBrand> b = TrovaBrand(db, p->Brand.value_or(QString()));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Layout, QStringLiteral("Logistica.lpp"));
    const std::optional<Numeratore> n = TrovaNumeratore(db, b->Numerazione);
    ASSERT_TRUE(n.has_value());
    EXPECT_TRUE(ComponiSSCC({n->Fisso, n->Nazione, n->Azienda, n->Differ}, 1).ok());
}

// The station's databases are made together, and only with a new DataBase.mdb: the archive of a new
// program folder is made with it (an archive there already is kept as it is), and an archive missing
// beside an existing DataBase.mdb stays missing.
TEST(DatiEsempio, TheArchiveIsMadeOnlyWithANewDataBase)
{
    testsupport::ProgramFolderFixture cartella;
    {
        platform::Database archivio = ApriAttivita();
        archivio.exec(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES ('380123450010000423')"));
    }
    EXPECT_TRUE(CreaDatiEsempioSeNuovo());
    {
        platform::Database archivio = ApriAttivita();
        EXPECT_EQ(archivio.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toInt(), 1);
    }

    ASSERT_TRUE(QFile::remove(PercorsoAttivita()));
    EXPECT_FALSE(CreaDatiEsempioSeNuovo());
    EXPECT_FALSE(QFileInfo::exists(PercorsoAttivita()));

    ASSERT_TRUE(QFile::remove(PercorsoDataBase()));
    EXPECT_TRUE(CreaDatiEsempioSeNuovo());
    platform::Database archivio = ApriAttivita();
    EXPECT_EQ(archivio.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toInt(), 0);
}

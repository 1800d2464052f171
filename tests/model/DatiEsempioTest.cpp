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

// The grids number their columns from "SELECT *" on their table: every column of a grid shows the
// table column it names, so a grid's captions and searches stay with the field they belong to.

#include "brands/GrigliaBrand.h"
#include "model/Tabelle.h"
#include "products/GrigliaProdotti.h"
#include "reprint/LogicaSSCC0.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(ColonneGriglieTest, EveryGridColumnIsTheTableColumnOfItsFieldInANewFile)
{
    testsupport::ProgramFolderFixture cartella(false);
    platform::Database db = ApriDataBase();
    platform::Database archivio = ApriAttivita();
    const std::pair<const char*, DefinizioneGriglia> griglie[] = {
        {"Prodotti", DefinizioneGrigliaProdotti()}, {"Main", DefinizioneGrigliaMain()},
        {"Brand", DefinizioneGrigliaBrand()},       {"Numeratori", DefinizioneGrigliaNumeratori()},
        {"SSCC", DefinizioneGrigliaSSCC()},
    };
    for (const auto& [nome, d] : griglie) {
        SCOPED_TRACE(nome);
        platform::Database& file = d.Tabella == NomeTabellaAttivita ? archivio : db;
        const QStringList colonne = file.snapshot("SELECT * FROM " + d.Tabella).columns;
        ASSERT_FALSE(colonne.isEmpty());
        if (d.Tabella != NomeTabellaAttivita) {
            EXPECT_EQ(d.Colonne.size(), colonne.size()); // every column, in table order
        }
        for (qsizetype i = 0; i < d.Colonne.size(); ++i) {
            const ColonnaGriglia& c = d.Colonne[i];
            EXPECT_EQ(colonne.value(c.IndiceTabella >= 0 ? c.IndiceTabella : i), c.Campo) << i;
        }
    }
}

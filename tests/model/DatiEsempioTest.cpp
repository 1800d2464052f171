// The example master data of a first start: made only with a new DataBase.mdb, and enough to scan
// the case GTIN and print with the shipped layout.
#include "common/StampaQString.h"

#include "common/DatabaseEstraneo.h"
#include "common/TestSupport.h"
#include "model/DatiEsempio.h"
#include "model/Gs1.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <functional>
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

// A DataBase.mdb that holds none of the station's tables is a new station's: an empty file (a first
// start stopped at once) or a database another tool made was taken for a finished station, with empty
// tables, no example and no archive, so that every print run was refused. What the file holds besides
// stays; an archive there already is kept.
TEST(DatiEsempio, ADataBaseFileWithoutTheStationsTablesIsANewStations)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const QString&)> prepara;
    } casi[] = {
        {"empty file", [](const QString& percorso) { testsupport::writeAll(percorso, {}); }},
        {"database of another tool",
         [](const QString& percorso) {
             platform::Database db(percorso);
             db.exec(QStringLiteral("CREATE TABLE Note (Testo TEXT)"));
             db.exec(QStringLiteral("INSERT INTO Note VALUES ('resta')"));
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::ProgramFolderFixture cartella;
        ASSERT_TRUE(QFile::remove(PercorsoAttivita()));
        c.prepara(PercorsoDataBase());
        platform::Database::closeIdle();
        EXPECT_TRUE(CreaDatiEsempioSeNuovo());
        EXPECT_FALSE(CreaDatiEsempioSeNuovo());

        platform::Database db = ApriDataBase();
        EXPECT_TRUE(TrovaProdotto(db, QStringLiteral("ART001")).has_value());
        EXPECT_TRUE(TrovaNumeratore(db, QStringLiteral("DEMO")).has_value());
        platform::Database archivio = ApriAttivita();
        EXPECT_EQ(archivio.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toInt(), 0);
        if (QString(c.nome) != "empty file") {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT Testo FROM Note")).toString(), "resta");
        }
    }
}

// A DataBase.mdb with only some of the station's tables is damaged, not new: it is left as it is, byte for
// byte (its opening switched it to WAL), and whatever opens it says which tables are missing, in place of
// the engine's words at the first query ("la tabella" for one).
TEST(DatiEsempio, ADataBaseMissingSomeOfTheStationsTablesIsToldAndLeftAlone)
{
    const struct
    {
        QStringList tabelle;
        const char* mancanti;
    } casi[] = {
        {{"Prodotti"}, "le tabelle Brand, Numeratori"},
        {{"Prodotti", "Brand"}, "la tabella Numeratori"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.mancanti);
        testsupport::ProgramFolderFixture cartella;
        QStringList istruzioni;
        for (const QString& tabella : c.tabelle)
            istruzioni.append(QStringLiteral("CREATE TABLE %1 (Codice TEXT)").arg(tabella));
        testsupport::CreaDatabaseEstraneo(PercorsoDataBase(), istruzioni);
        const testsupport::FileSottoIlNome prima = testsupport::FileSotto(PercorsoDataBase());
        EXPECT_FALSE(CreaDatiEsempioSeNuovo());
        try {
            ApriDataBase();
            ADD_FAILURE() << "opened";
        } catch (const platform::DatabaseError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Il database %1 non contiene %2 della stazione: "
                                               "non è un database della stazione o è danneggiato.")
                                    .arg(QDir::toNativeSeparators(PercorsoDataBase()), QString(c.mancanti)));
        }
        platform::Database::closeIdle();
        EXPECT_EQ(testsupport::FileSotto(PercorsoDataBase()), prima);
    }
}

#include "model/TabellaAttivita.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"

#include "common/TestSupport.h"
#include "common/TracciaMotore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Database;
using platform::DatabaseError;

namespace {

class TabelleTest : public ::testing::Test
{
protected:
    TabelleTest()
        : cartella(false)
    {
    }

    static Numeratore numeratore(const QString& nome)
    {
        return Numeratore{nome, "Linea 1", "3", "80", "12345", "001", 41};
    }
    static RecordBrand brand(const QString& codice, const QString& numeratore)
    {
        RecordBrand b;
        b.Brand = codice;
        b.DescBrand = "Descrizione " + codice;
        b.Numerazione = numeratore;
        return b;
    }
    static Prodotto prodotto(const QString& codice, const QString& brand)
    {
        Prodotto p;
        p.Codice = codice;
        p.Descrizione1 = "Prodotto " + codice;
        p.Brand = brand;
        p.CodiceITF1 = "08001234567897";
        p.CodiceITF2 = "18001234567894";
        return p;
    }
    static DatabaseError::Kind erroreDi(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no DatabaseError";
        return DatabaseError::Kind::Other;
    }

    testsupport::ProgramFolderFixture cartella;
};

QStringList colonneSelectStar(Database& db, const QString& tabella)
{
    return db.snapshot("SELECT * FROM " + tabella).columns;
}

} // namespace

TEST_F(TabelleTest, FilesAreCreatedWithTheirSchemaAtFirstOpenAndKeptAtTheNext)
{
    QDir(cartella.path()).rmdir("DataBase"); // the folder too is made when missing
    {
        Database db = ApriDataBase();
        SalvaNumeratore(db, numeratore("SSCC1"));
        Database archivio = ApriAttivita();
    }
    EXPECT_TRUE(QFileInfo::exists(cartella.file("DataBase/DataBase.mdb")));
    EXPECT_TRUE(QFileInfo::exists(cartella.file("DataBase/Attivita.mdb")));

    Database db = ApriDataBase();
    EXPECT_TRUE(TrovaNumeratore(db, "SSCC1"));
}

// The one reference list of each table's columns (what the grids number from and every statement is
// built from) is the order the schema creates: "SELECT *" on a new file returns exactly it, every
// column of it (the schema text itself is held below).
TEST_F(TabelleTest, SelectStarReturnsTheColumnsInTableOrder)
{
    Database db = ApriDataBase();
    Database archivio = ApriAttivita();
    const struct
    {
        Database& db;
        const char* tabella;
        const QStringList& colonne;
        qsizetype numero;
    } casi[] = {
        {db, "Prodotti", ColonneProdotti(), 30},
        {db, "Brand", ColonneBrand(), 25},
        {db, "Numeratori", ColonneNumeratori(), 7},
        {archivio, "Attivita", ColonneAttivita(), 41},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tabella);
        EXPECT_EQ(colonneSelectStar(c.db, c.tabella), c.colonne);
        EXPECT_EQ(c.colonne.size(), c.numero);
    }
}

// Stored files keep opening and other tools keep reading them: a new file's tables are created by the
// very text every station's files were created with (the names, their order, types, collations, keys
// and relations), as SQLite keeps it.
TEST_F(TabelleTest, NewFilesAreCreatedWithTheStoredSchemaText)
{
    const std::pair<const char*, const char*> tabelle[] = {
        {"Numeratori", R"(CREATE TABLE Numeratori (
    Nome TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione TEXT,
    Fisso TEXT,
    Nazione TEXT,
    Azienda TEXT,
    Differ TEXT,
    Numero INTEGER
))"},
        {"Brand", R"(CREATE TABLE Brand (
    Brand TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DescBrand TEXT,
    Numerazione TEXT COLLATE NOCASE REFERENCES Numeratori (Nome),
    Id TEXT,
    TipoLotto REAL,
    StampaScadenza REAL,
    StampaProduzione REAL,
    Strati INTEGER,
    Var INTEGER,
    PesoN INTEGER,
    PesoL INTEGER,
    Volume INTEGER,
    Agg1 INTEGER,
    Agg2 INTEGER,
    Agg3 INTEGER,
    Disp1 TEXT,
    Disp2 TEXT,
    Disp3 TEXT,
    Disp4 TEXT,
    Disp5 TEXT,
    Layout TEXT,
    Copie INTEGER,
    AggD1 TEXT,
    AggD2 TEXT,
    AggD3 TEXT
))"},
        {"Prodotti", R"(CREATE TABLE Prodotti (
    Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descrizione1 TEXT,
    Descrizione2 TEXT,
    Brand TEXT COLLATE NOCASE REFERENCES Brand (Brand),
    CodiceITF1 TEXT,
    CodiceITF2 TEXT,
    CodiceArticolo TEXT,
    TipoLotto REAL,
    ValoreTMC REAL,
    TipoTMC INTEGER,
    FineMese TEXT,
    StampaScadenza REAL,
    StampaProduzione REAL,
    Quantita INTEGER,
    Pezzi INTEGER,
    Strati INTEGER,
    Variante REAL,
    PesoNetto INTEGER,
    PesoLordo INTEGER,
    Volume INTEGER,
    Formato TEXT,
    Agg1 INTEGER,
    Agg2 INTEGER,
    Agg3 INTEGER,
    Disp1 TEXT,
    Disp2 TEXT,
    Disp3 TEXT,
    Disp4 TEXT,
    Disp5 TEXT,
    "Update" TEXT
))"},
        {"Attivita", R"(CREATE TABLE Attivita (
    SSCC TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Codice TEXT,
    Descrizione1 TEXT,
    Descrizione2 TEXT,
    CodiceITF1 TEXT,
    CodiceITF2 TEXT,
    Brand TEXT,
    DescBrand TEXT,
    TipoLotto REAL,
    ValoreTMC REAL,
    TipoTMC TEXT,
    FineMese TEXT,
    StampaScadenza REAL,
    StampaProduzione REAL,
    Quantita REAL,
    Pezzi REAL,
    PezziTotale REAL,
    Strati REAL,
    PesoNetto REAL,
    PesoLordo REAL,
    Volume REAL,
    Formato TEXT,
    CodiceArticolo TEXT,
    DataScadenza TEXT,
    DataProduzione TEXT,
    ScadenzaStampata TEXT,
    ProduzioneStampata TEXT,
    Lotto TEXT,
    DataStampa TEXT,
    Stato TEXT,
    RiferimentoEvasione TEXT,
    DataEvasione TEXT,
    Variante REAL,
    Agg1 TEXT,
    Agg2 TEXT,
    Agg3 TEXT,
    Disp1 TEXT,
    Disp2 TEXT,
    Disp3 TEXT,
    Disp4 TEXT,
    Disp5 TEXT
))"},
    };
    Database db = ApriDataBase();
    Database archivio = ApriAttivita();
    for (const auto& [tabella, sql] : tabelle) {
        SCOPED_TRACE(tabella);
        Database& file = QString(tabella) == "Attivita" ? archivio : db;
        EXPECT_EQ(file.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {tabella}).toString(),
                  QString::fromUtf8(sql));
    }
}

// Every field written is read back in its own field: a swapped or missing column in the bindings shows.
TEST_F(TabelleTest, EveryFieldRoundTrips)
{
    Database db = ApriDataBase();
    Numeratore n{"N'1", "Desc", "3", "80", "12345", "001", 999999};
    SalvaNumeratore(db, n);

    RecordBrand b;
    b.Brand = "B'1";
    b.DescBrand = "Descrizione";
    b.Numerazione = "N'1";
    b.Id = "ID";
    b.TipoLotto = 1;
    b.StampaScadenza = 2;
    b.StampaProduzione = 3;
    b.Strati = true;
    b.PesoN = true;
    b.Volume = true;
    b.Agg = {true, false, true};
    b.Disp = {"d1", "d2", "d3", "d4", "d5"};
    b.Layout = "etichetta.lpp";
    b.Copie = 3;
    b.AggD = {"c1", "", "c3"};
    SalvaBrand(db, b);

    Prodotto p;
    p.Codice = "P'1";
    p.Descrizione1 = "Uno ";
    p.Descrizione2 = " ";
    p.Brand = "B'1";
    p.CodiceITF1 = "08001234567897";
    p.CodiceITF2 = "18001234567894";
    p.CodiceArticolo = "ART";
    p.TipoLotto = 4;
    p.ValoreTMC = 2.5;
    p.TipoTMC = 3;
    p.FineMese = "1";
    p.StampaScadenza = 5;
    p.StampaProduzione = 6;
    p.Quantita = 40;
    p.Pezzi = 12;
    p.Strati = 5;
    p.Variante = 7;
    p.PesoNetto = 800;
    p.PesoLordo = 850;
    p.Volume = 2;
    p.Formato = "F";
    p.Agg = {false, true, false};
    p.Disp = {"e1", "e2", "e3", "e4", "e5"};
    p.Update = "05/03/2024";
    SalvaProdotto(db, p);

    EXPECT_EQ(TrovaNumeratore(db, "N'1"), n);
    EXPECT_EQ(TrovaBrand(db, "B'1"), b);
    EXPECT_EQ(TrovaProdotto(db, "P'1"), p);

    Database archivio = ApriAttivita();
    RigaAttivita r;
    r.SSCC = "380123450010000423";
    r.Codice = "P'1";
    r.Descrizione1 = "a";
    r.Descrizione2 = "b";
    r.CodiceITF1 = "c";
    r.CodiceITF2 = "d";
    r.Brand = "e";
    r.DescBrand = "f";
    r.TipoLotto = 1;
    r.ValoreTMC = 2;
    r.TipoTMC = "3";
    r.FineMese = "0";
    r.StampaScadenza = 4;
    r.StampaProduzione = 5;
    r.Quantita = 6;
    r.Pezzi = 7;
    r.PezziTotale = 42;
    r.Strati = 8;
    r.PesoNetto = 12.5;
    r.PesoLordo = 10;
    r.Volume = 11;
    r.Formato = "g";
    r.CodiceArticolo = "h";
    r.DataScadenza = "05/06/2024";
    r.DataProduzione = "05/03/2024";
    r.ScadenzaStampata = "060524";
    r.ProduzioneStampata = "030524";
    r.Lotto = "L'1";
    r.DataStampa = "05/03/2024 10:11:12";
    r.Stato = "P";
    r.RiferimentoEvasione = " ";
    r.DataEvasione = " ";
    r.Variante = 5;
    r.Agg = {"x", "y", "z"};
    r.Disp = {"1", "2", "3", "4", "5"};
    InserisciRigaAttivita(archivio, r);
    EXPECT_EQ(TrovaRigaAttivita(archivio, r.SSCC), r);
}

TEST_F(TabelleTest, KeysCompareWithoutRegardToCaseAndKeepTheStoredCode)
{
    Database db = ApriDataBase();
    EXPECT_TRUE(SalvaNumeratore(db, numeratore("SSCC1")));
    EXPECT_TRUE(SalvaBrand(db, brand("ACME", "sscc1"))); // the relation ignores case too
    EXPECT_TRUE(SalvaProdotto(db, prodotto("ABC", "acme")));

    ASSERT_TRUE(TrovaNumeratore(db, "sscc1"));
    ASSERT_TRUE(TrovaBrand(db, "Acme"));
    ASSERT_TRUE(TrovaProdotto(db, "abc"));

    // A save under another case rewrites the stored row, which keeps its code.
    RecordBrand b = brand("acme", "SSCC1");
    b.DescBrand = "Nuova";
    EXPECT_FALSE(SalvaBrand(db, b));
    const auto letto = TrovaBrand(db, "ACME");
    EXPECT_EQ(letto->Brand, "ACME");
    EXPECT_EQ(letto->DescBrand, "Nuova");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Brand").toInt(), 1);
}

// A brand code is found whatever the case of any of its letters, not only A to Z: the comparison is
// Unicode's full case folding ("straße" is "STRASSE"). Saving and deleting under another case act on
// the stored row, which keeps its code, so no two codes that fold alike are ever stored by a save.
TEST_F(TabelleTest, BrandCodesCompareWithFullUnicodeCaseFolding)
{
    Database db = ApriDataBase();
    SalvaNumeratore(db, numeratore("SSCC1"));
    EXPECT_TRUE(SalvaBrand(db, brand("ŁÓDŹ", "SSCC1")));
    EXPECT_TRUE(SalvaBrand(db, brand("STRASSE", "SSCC1")));
    EXPECT_TRUE(SalvaBrand(db, brand("ÉCLAIR'S", "SSCC1")));

    const std::pair<const char*, const char*> casi[] = {
        {"łódź", "ŁÓDŹ"},       {"Łódź", "ŁÓDŹ"},         {"ŁÓDŹ", "ŁÓDŹ"},  {"straße", "STRASSE"},
        {"strasse", "STRASSE"}, {"éclair's", "ÉCLAIR'S"}, {"lodz", nullptr}, {"łódź ", nullptr},
    };
    for (const auto& [cercato, trovato] : casi) {
        SCOPED_TRACE(cercato);
        const auto b = TrovaBrand(db, QString::fromUtf8(cercato));
        ASSERT_EQ(b.has_value(), trovato != nullptr);
        if (b) {
            EXPECT_EQ(b->Brand, QString::fromUtf8(trovato));
        }
    }

    RecordBrand b = brand("łódź", "SSCC1");
    b.DescBrand = "Nuova";
    EXPECT_FALSE(SalvaBrand(db, b));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Brand").toInt(), 3);
    EXPECT_EQ(TrovaBrand(db, "ŁÓDŹ")->DescBrand, "Nuova");
    EXPECT_EQ(TrovaBrand(db, "ŁÓDŹ")->Brand, "ŁÓDŹ");

    EXPECT_TRUE(EliminaBrand(db, "Straße"));
    EXPECT_FALSE(TrovaBrand(db, "STRASSE"));
    EXPECT_FALSE(EliminaBrand(db, "Straße"));

    // A file written before holds two codes that fold alike: each is found by its own spelling first.
    db.exec("INSERT INTO Brand (Brand, DescBrand) VALUES ('łódź', 'Minuscolo')");
    EXPECT_EQ(TrovaBrand(db, "łódź")->DescBrand, "Minuscolo");
    EXPECT_EQ(TrovaBrand(db, "ŁÓDŹ")->DescBrand, "Nuova");
    EXPECT_TRUE(EliminaBrand(db, "łódź"));
    EXPECT_EQ(TrovaBrand(db, "ŁÓDŹ")->DescBrand, "Nuova");
}

// A product's code and a numerator's name are found whatever the case of any of their letters, as a brand's
// code is (the print form and the product form look up the code typed or scanned): "città1" finds
// "CITTÀ1", "STRASSE" finds "Straße", "J̌" (J and a caron) finds "ǰ", and "ǰ" itself, whose folding is
// its decomposition. Each look-up seeks the key's index, never reads the table through.
// A save or a delete under another case acts on the stored row, which keeps its code.
TEST_F(TabelleTest, ProductAndNumeratorKeysCompareWithFullUnicodeCaseFoldingThroughTheirIndex)
{
    Database db = ApriDataBase();
    SalvaNumeratore(db, numeratore("NUMERAZIONE CITTÀ"));
    SalvaBrand(db, brand("ACME", "NUMERAZIONE CITTÀ"));
    SalvaBrand(db, brand("ZETA", "NUMERAZIONE CITTÀ"));
    for (const char* codice : {"CITTÀ1", "Straße", "\u212A9", "ﬁLO", "ÉCLAIR", "ABC", "\u01F0OTA", "\u1E97\u03B0"})
        SalvaProdotto(db, prodotto(QString::fromUtf8(codice), "ACME"));

    // Each look-up seeks its key's index, the brand's too.
    {
        testsupport::TracciaMotore traccia(db);
        for (const char* cercato : {"città1", "STRASSE", "k9", "abc", "nessuno"})
            TrovaProdotto(db, QString::fromUtf8(cercato));
        TrovaNumeratore(db, "numerazione città");
        TrovaBrand(db, "acme");
        ASSERT_GE(traccia.statement().size(), 7);
        for (const testsupport::TracciaMotore::Statement& s : traccia.statement()) {
            SCOPED_TRACE(s.sql.toStdString());
            EXPECT_EQ(s.passiScansione, 0);
        }
    }

    const std::pair<const char*, const char*> casi[] = {
        {"città1", "CITTÀ1"},
        {"CITTÀ1", "CITTÀ1"},
        {"Città1", "CITTÀ1"},
        {"citta1", nullptr},
        {"STRASSE", "Straße"},
        {"strasse", "Straße"},
        {"STRAẞE", "Straße"},
        {"stras", nullptr},
        {"k9", "\u212A9"},
        {"K9", "\u212A9"},
        {"FILO", "ﬁLO"},
        {"éclair", "ÉCLAIR"},
        {"eclair", nullptr},
        {"abc", "ABC"},
        {"ab", nullptr},
        {"abc ", nullptr},
        {"\u01F0ota", "\u01F0OTA"},
        {"J\u030COTA", "\u01F0OTA"},
        {"\u01F0o", nullptr},
        {"\u1E97\u03B0", "\u1E97\u03B0"},
        {"T\u0308\u03A5\u0308\u0301", "\u1E97\u03B0"},
        {"\u1E97\u1FE3", "\u1E97\u03B0"},
    };
    for (const auto& [cercato, trovato] : casi) {
        SCOPED_TRACE(cercato);
        const auto p = TrovaProdotto(db, QString::fromUtf8(cercato));
        ASSERT_EQ(p.has_value(), trovato != nullptr);
        if (p) {
            EXPECT_EQ(p->Codice, QString::fromUtf8(trovato));
        }
    }
    ASSERT_TRUE(TrovaNumeratore(db, "numerazione città"));
    EXPECT_EQ(TrovaNumeratore(db, "numerazione città")->Nome, "NUMERAZIONE CITTÀ");
    // A numerator named by a letter whose folding is its decomposition: found, saved and deleted by its name.
    SalvaNumeratore(db, numeratore("\u01F0"));
    ASSERT_TRUE(TrovaNumeratore(db, "\u01F0"));
    EXPECT_EQ(TrovaNumeratore(db, "J\u030C")->Nome, "\u01F0");
    Numeratore n = numeratore("\u01F0");
    n.Descrizione = "Linea 2";
    EXPECT_FALSE(SalvaNumeratore(db, n));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Numeratori").toInt(), 2);
    EXPECT_EQ(TrovaNumeratore(db, "\u01F0")->Descrizione, "Linea 2");
    EXPECT_TRUE(EliminaNumeratore(db, "\u01F0"));
    EXPECT_FALSE(TrovaNumeratore(db, "\u01F0"));

    // Saved under another case: the stored row, its code kept.
    Prodotto p = prodotto("città1", "ACME");
    p.Descrizione1 = "Nuova";
    EXPECT_FALSE(SalvaProdotto(db, p));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Prodotti").toInt(), 8);
    EXPECT_EQ(TrovaProdotto(db, "CITTÀ1")->Descrizione1, "Nuova");
    EXPECT_EQ(TrovaProdotto(db, "CITTÀ1")->Codice, "CITTÀ1");
    EXPECT_TRUE(EliminaProdotto(db, "strasse"));
    EXPECT_FALSE(TrovaProdotto(db, "Straße"));
    EXPECT_TRUE(EliminaProdotto(db, "\u01F0ota"));
    EXPECT_FALSE(TrovaProdotto(db, "\u01F0OTA"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Prodotti").toInt(), 6);
}

TEST_F(TabelleTest, UsedBrandOrNumeratorIsNotDeleted)
{
    Database db = ApriDataBase();
    SalvaNumeratore(db, numeratore("SSCC1"));
    SalvaBrand(db, brand("ACME", "SSCC1"));
    SalvaProdotto(db, prodotto("ABC", "ACME"));

    EXPECT_EQ(erroreDi([&] { EliminaBrand(db, "acme"); }), DatabaseError::Kind::RelatedRows);
    EXPECT_EQ(erroreDi([&] { EliminaNumeratore(db, "SSCC1"); }), DatabaseError::Kind::RelatedRows);
    EXPECT_TRUE(TrovaBrand(db, "ACME"));
    EXPECT_TRUE(TrovaNumeratore(db, "SSCC1"));

    EXPECT_TRUE(EliminaProdotto(db, "abc"));
    EXPECT_FALSE(EliminaProdotto(db, "abc"));
    EXPECT_TRUE(EliminaBrand(db, "ACME"));
    EXPECT_TRUE(EliminaNumeratore(db, "SSCC1"));
}

TEST_F(TabelleTest, SsccIsUniqueInTheArchive)
{
    Database archivio = ApriAttivita();
    RigaAttivita r;
    r.SSCC = "380123450010000423";
    r.DataStampa = "05/03/2024 10:11:12";
    InserisciRigaAttivita(archivio, r);
    EXPECT_TRUE(EsisteSSCC(archivio, r.SSCC));
    EXPECT_FALSE(EsisteSSCC(archivio, "380123450010000430"));
    EXPECT_EQ(erroreDi([&] { InserisciRigaAttivita(archivio, r); }), DatabaseError::Kind::UniqueKey);
    EXPECT_EQ(EliminaPalletAttivita(archivio, r.SSCC), 1);
    EXPECT_FALSE(TrovaRigaAttivita(archivio, r.SSCC));
}

// An archive made when SSCCs were trimmed of blanks only: its first opening in the process puts the index
// that trims all white space in the old one's place; an archive already up to date is opened as it is.
TEST_F(TabelleTest, AnOlderArchiveGetsTheWhiteSpaceIndexInPlaceOfTheBlanksOne)
{
    const QString vecchio = cartella.file("DataBase/Vecchio.mdb");
    {
        Database db = CreaAttivita(vecchio);
        db.exec("DROP INDEX Attivita_SSCCSenzaSpazi");
        db.exec("CREATE UNIQUE INDEX Attivita_SSCCNetto ON Attivita (trim(SSCC))");
    }
    const QString copia = cartella.file("DataBase/Copia.mdb");
    Database::closeIdle(vecchio); // the file alone holds the index changes
    ASSERT_TRUE(QFile::copy(vecchio, copia));
    Database db = ApriAttivita(copia);
    const auto indice = [&](const char* nome) {
        return db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {QString(nome)}).isValid();
    };
    EXPECT_TRUE(indice("Attivita_SSCCSenzaSpazi"));
    EXPECT_FALSE(indice("Attivita_SSCCNetto"));
}

// Rows made by other tools may hold Null anywhere but in the key.
TEST_F(TabelleTest, NullFieldsReadAsEmptyZeroOrNotSet)
{
    Database db = ApriDataBase();
    db.exec("INSERT INTO Numeratori (Nome) VALUES ('N')");
    db.exec("INSERT INTO Brand (Brand) VALUES ('B')");
    db.exec("INSERT INTO Prodotti (Codice) VALUES ('P')");

    EXPECT_EQ(TrovaNumeratore(db, "N"), (Numeratore{"N", "", "", "", "", "", 0}));
    RecordBrand b;
    b.Brand = "B";
    EXPECT_EQ(TrovaBrand(db, "B"), b);
    EXPECT_FALSE(TrovaBrand(db, "B")->Layout.has_value());
    EXPECT_FALSE(TrovaBrand(db, "B")->Copie.has_value());
    Prodotto p;
    p.Codice = "P";
    EXPECT_EQ(TrovaProdotto(db, "P"), p);

    Database archivio = ApriAttivita();
    archivio.exec("INSERT INTO Attivita (SSCC) VALUES ('1')");
    RigaAttivita r;
    r.SSCC = "1";
    EXPECT_EQ(TrovaRigaAttivita(archivio, "1"), r);

    // Yes/No: set for any number but 0 (older tools stored True as -1); an empty text stays a text.
    db.exec("UPDATE Brand SET Strati = -1, Var = 0, Copie = 0, Layout = ''");
    b = *TrovaBrand(db, "B");
    EXPECT_TRUE(b.Strati);
    EXPECT_FALSE(b.Var);
    EXPECT_EQ(b.Copie, 0.0);
    EXPECT_EQ(b.Layout, QString(""));
    b.Numerazione = "N"; // the relation takes no empty name
    SalvaBrand(db, b);
    EXPECT_EQ(db.scalar("SELECT typeof(AggD1) || typeof(Layout) || typeof(Strati) FROM Brand").toString(),
              "texttextinteger");

    // The product fields the print form shows otherwise when Null keep their Null through a save; an
    // empty text and a 0 stay themselves.
    EXPECT_FALSE(TrovaProdotto(db, "P")->Quantita.has_value());
    p.Brand = "B";
    p.Descrizione2 = QString("");
    p.Pezzi = 0;
    SalvaProdotto(db, p);
    EXPECT_EQ(TrovaProdotto(db, "P"), p);
    EXPECT_EQ(db.scalar("SELECT typeof(Descrizione1) || typeof(Descrizione2) || typeof(Quantita) || typeof(Pezzi) "
                        "FROM Prodotti")
                  .toString(),
              "nulltextnullinteger");
}

TEST_F(TabelleTest, GtinLookUpByItemThenCaseIsExactAndIndexed)
{
    Database db = ApriDataBase();
    SalvaNumeratore(db, numeratore("SSCC1"));
    SalvaBrand(db, brand("ACME", "SSCC1"));
    Prodotto a = prodotto("A", "ACME");
    Prodotto b = prodotto("B", "ACME");
    b.CodiceITF1 = "08001234567804";
    b.CodiceITF2 = "08001234567897"; // b's case GTIN is a's item GTIN
    SalvaProdotto(db, a);
    SalvaProdotto(db, b);

    const auto perArticolo = ElencoProdottiPerGtin(db, 1, "08001234567897");
    ASSERT_EQ(perArticolo.rowCount(), 1);
    EXPECT_EQ(perArticolo.value(0, "Codice").toString(), "A");
    EXPECT_EQ(perArticolo.columns, ColonneProdotti());
    const auto perCartone = ElencoProdottiPerGtin(db, 2, "08001234567897");
    ASSERT_EQ(perCartone.rowCount(), 1);
    EXPECT_EQ(perCartone.value(0, "Codice").toString(), "B");
    EXPECT_EQ(ElencoProdottiPerGtin(db, 1, "8001234567897").rowCount(), 0); // text equality, no number match
    EXPECT_EQ(ElencoProdottiPerGtin(db, 1, "0800123456789' OR '1'='1").rowCount(), 0);

    // The scan's list as the grid reads it (its row ids) and as it is read whole: each seeks its field's
    // index, and sorts only the few rows found.
    for (const int campo : {1, 2}) {
        for (const char* colonne : {"rowid", "*"}) {
            const platform::ListStatement s = platform::listStatement(InterrogazioneProdottiPerGtin(campo, "x"),
                                                                      QString::fromLatin1(colonne));
            SCOPED_TRACE(s.sql.toStdString());
            const QString piano = testsupport::queryPlan(db, s);
            EXPECT_TRUE(
                piano.startsWith(QStringLiteral("SEARCH Prodotti USING INDEX Prodotti_CodiceITF%1 ").arg(campo)))
                << piano.toStdString();
            EXPECT_FALSE(piano.contains("SCAN")) << piano.toStdString();
        }
    }
}

TEST_F(TabelleTest, WriteBacksOfThePrintRun)
{
    Database db = ApriDataBase();
    SalvaNumeratore(db, numeratore("SSCC1"));
    SalvaBrand(db, brand("ACME", "SSCC1"));
    SalvaProdotto(db, prodotto("ABC", "ACME"));

    EXPECT_TRUE(ImpostaNumero(db, "sscc1", 42));
    EXPECT_EQ(TrovaNumeratore(db, "SSCC1")->Numero, 42);
    EXPECT_FALSE(ImpostaNumero(db, "ALTRO", 1));
    EXPECT_TRUE(ImpostaUltimoUtilizzo(db, "ABC", "05/03/2024"));
    EXPECT_EQ(TrovaProdotto(db, "ABC")->Update, "05/03/2024");
}

// The brand form frmBrand1's logic: the opening of a new and of a stored brand (copies, formats,
// numerator), the previews on a fixed clock, the save checks and what the save writes, the layout name,
// the delete with confirmation, and failures that must leave the table as it was.

#include "BrandFixture.h"

#include "brands/LogicaBrand1.h"

namespace {

using brandtest::BrandFixture;
using platform::MsgAnswer;

class Brand1Test : public BrandFixture
{
protected:
    LogicaBrand1& apri(const QString& codice)
    {
        EXPECT_TRUE(logica.apri(codice));
        return logica;
    }
    LogicaBrand1 logica;
};

TEST_F(Brand1Test, ANewBrandOpensWithItsDefaults)
{
    Impostazioni().EtichetteDisp[2] = QStringLiteral("Origine");
    const CampiBrand& c = apri("NUOVO").campi();
    EXPECT_EQ(c.cdprod, "NUOVO");
    EXPECT_EQ(c.txtDescrizione1, "");
    EXPECT_EQ(c.txtDescrizione2, "");
    EXPECT_FALSE(c.chkStrati || c.chkVar || c.chkPesoN || c.chkPesoL || c.chkVolume);
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{}));
    EXPECT_EQ(c.txtEtich, "Base.lpp");
    EXPECT_EQ(VociCopie.at(c.cmbCopieA), "2");
    EXPECT_EQ(c.cboStampaProduzione.scelta, 0);
    EXPECT_EQ(c.cboStampaScadenza.scelta, 0);
    EXPECT_EQ(c.cboTipoLotto.scelta, 0);
    EXPECT_EQ(c.cboNumerazione.voci, QStringList({"NUM1", "NUM2"}));
    EXPECT_EQ(c.cboNumerazione.scelta, -1);
    EXPECT_EQ(c.txtNumerazione, "");
    EXPECT_EQ(c.visDisp, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(c.Label4[1], "Origine");
    // Save at once: the description first, then the numerator, once the blank identifier is one space.
    EXPECT_FALSE(logica.aggiorna());
    EXPECT_EQ(logica.fuoco(), "txtDescrizione1");
    logica.campi().txtDescrizione1 = "Nuovo";
    EXPECT_FALSE(logica.aggiorna());
    EXPECT_EQ(logica.fuoco(), "cboNumerazione");
    EXPECT_EQ(logica.campi().txtDescrizione2, " ");
    ASSERT_EQ(testi(), QStringList({"Manutenzione Tabella Brand: Immettere Descrizione",
                                    "Manutenzione Tabella Brand: Scegliere la numerazione associata"}));
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(brand("NUOVO"));
}

TEST_F(Brand1Test, StoredCopiesShowAsOneOfTheFourEntries)
{
    struct Caso
    {
        const char* copie; // stored, SQL
        const char* copieEtichetta;
        const char* mostrate;
    } casi[] = {
        {"1", "3", "1"},    {"4", "3", "4"},    {"0", "3", "2"},
        {"-1", "3", "2"},   {"7", "3", "4"}, // more than the form offers: the most it offers
        {"NULL", "3", "3"}, {"NULL", "0", "2"}, {"NULL", "", "2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.copie) + " / " + c.copieEtichetta);
        {
            platform::Database db = ApriDataBase();
            db.exec(QStringLiteral("UPDATE Brand SET Copie = %1 WHERE Brand = 'ALFA'").arg(QLatin1String(c.copie)));
        }
        Impostazioni().CopieEtichetta = NumeroImpostazione(QString::fromLatin1(c.copieEtichetta));
        EXPECT_EQ(VociCopie.at(apri("alfa").campi().cmbCopieA), c.mostrate);
    }
}

TEST_F(Brand1Test, AStoredBrandShowsItsFieldsAndItsNumerator)
{
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Brand SET Strati = 1, Agg2 = 1, AggD2 = 'Colore', Disp3 = 'nascosto', Layout = NULL "
                "WHERE Brand = 'ALFA'");
    }
    const CampiBrand& c = apri("alfa").campi();
    EXPECT_EQ(c.txtDescrizione1, "Alfa");
    EXPECT_TRUE(c.chkStrati);
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(c.txtAgg[1], "Colore");
    EXPECT_EQ(c.txtEtich, "Base.lpp"); // a Null layout shows the default one
    EXPECT_EQ(c.cboNumerazione.testo(), "NUM1");
    EXPECT_EQ(c.txtNumerazione, "Primo");
    EXPECT_EQ(c.cboTipoLotto.testo(), QString::fromUtf8("03  «AA»«JJJ»"));
    EXPECT_EQ(c.cboStampaScadenza.testo(), QString::fromUtf8("02  «AA»«MM»"));
    // A stored numerator compared exactly: another case is no choice.
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Brand SET Numerazione = 'num1' WHERE Brand = 'ALFA'");
    }
    EXPECT_EQ(apri("ALFA").campi().cboNumerazione.scelta, -1);
    EXPECT_EQ(logica.campi().txtNumerazione, "");
    // Choosing one shows its description.
    logica.campi().cboNumerazione.scelta = 1;
    logica.sceltaCambiata("cboNumerazione");
    EXPECT_EQ(logica.campi().txtNumerazione, "Secondo");
}

// A code typed in another case opens the stored brand, accented capitals included, its locked box
// showing the code as stored, and the save rewrites that row under its stored code rather than adding a
// second one.
TEST_F(Brand1Test, ACodeInAnotherCaseOpensAndSavesTheStoredBrand)
{
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Brand SET Brand = 'ŁÓDŹ' WHERE Brand = 'ALFA'");
    }
    CampiBrand& c = apri("łódź").campi();
    EXPECT_EQ(c.cdprod, "ŁÓDŹ");
    EXPECT_EQ(c.txtDescrizione1, "Alfa");
    c.txtDescrizione1 = QStringLiteral("Alfa nuova");
    ASSERT_TRUE(logica.aggiorna()) << testi().join(" | ").toStdString();
    EXPECT_EQ(contenuto("Brand").size(), 2);
    EXPECT_EQ(brand("ŁÓDŹ")->DescBrand, "Alfa nuova");
    EXPECT_EQ(brand("ŁÓDŹ")->Brand, "ŁÓDŹ");
}

TEST_F(Brand1Test, PreviewsUseTheClockAndTheBestBeforeFallsThirtySixMonthsOn)
{
    // 29/02/2024 at 10:30: three years on is 28/02/2027.
    const CampiBrand& c = apri("ALFA").campi();
    EXPECT_EQ(c.txtProduzione, "29/02/2024");
    EXPECT_EQ(c.txtScadenza, "2702");
    EXPECT_EQ(c.txtLotto, "24060");
    logica.campi().cboStampaScadenza.scelta = 0;
    logica.sceltaCambiata("cboStampaScadenza");
    EXPECT_EQ(c.txtScadenza, "28/02/2027");
    // The lot's «DDD» is the production-date preview.
    logica.campi().cboTipoLotto.scelta = 0;
    logica.sceltaCambiata("cboTipoLotto");
    EXPECT_EQ(c.txtLotto, "L29/02/2024");

    // An empty Produzione section: that list is empty, its preview stays "x" and the lot's «DDD»
    // receives it (the expansion puts "00" before a text that is no date).
    testsupport::writeAll(Percorsi().FileFormati, "[Lotto]\r\n03=L\xab"
                                                  "DDD\xbb\r\n");
    const CampiBrand& v = apri("ALFA").campi();
    EXPECT_TRUE(v.cboStampaProduzione.voci.isEmpty());
    EXPECT_EQ(v.txtProduzione, "x");
    EXPECT_EQ(v.txtScadenza, "x");
    EXPECT_EQ(v.txtLotto, "L00x");
}

TEST_F(Brand1Test, ANewBrandIsStoredWithTheBlankAndHiddenRules)
{
    Impostazioni().EtichetteDisp[1] = QStringLiteral("Origine");
    CampiBrand& c = apri("l'olio").campi();
    c.txtDescrizione1 = "Olio d'oliva";
    c.cboNumerazione.scelta = 1;
    c.chkVar = true;
    c.chkAgg = {true, false, true};
    c.txtAgg = {"Colore", "resta solo a video", "  "};
    c.txtDisp = {"Italia", "", "nascosto", " ", ""};
    c.txtEtich = "  ";
    c.cmbCopieA = 3;
    c.cboTipoLotto.scelta = 1;
    Impostazioni().EtichettaBase = QStringLiteral("AlMomento.lpp");
    ASSERT_TRUE(logica.aggiorna()) << testi().join(" | ").toStdString();
    EXPECT_EQ(c.txtAgg[1], ""); // the caption of a cleared flag is emptied

    const std::optional<RecordBrand> b = brand("L'OLIO");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Brand, "l'olio");
    EXPECT_EQ(b->DescBrand, "Olio d'oliva");
    EXPECT_EQ(b->Id, " ");
    EXPECT_EQ(b->Numerazione, "NUM2");
    EXPECT_TRUE(b->Var);
    EXPECT_FALSE(b->Strati);
    EXPECT_EQ(b->Agg, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(b->AggD, (std::array<QString, 3>{"Colore", "", ""}));
    EXPECT_EQ(b->Disp, (std::array<QString, 5>{"Italia", " ", "nascosto", " ", " "}));
    EXPECT_EQ(b->Layout, std::optional<QString>("AlMomento.lpp"));
    EXPECT_EQ(b->Copie, std::optional<double>(4));
    EXPECT_EQ(b->TipoLotto, 3);
    EXPECT_EQ(b->StampaScadenza, 1);
    EXPECT_TRUE(messaggi.messages.isEmpty());

    // Opened again it is found by its code with the apostrophe, rewritten, and deleted after the question.
    apri("L'OLIO").campi().txtDescrizione1 = "Rinominato";
    ASSERT_TRUE(logica.aggiorna());
    EXPECT_EQ(brand("l'olio")->DescBrand, "Rinominato");
    messaggi.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    apri("l'olio");
    EXPECT_EQ(logica.elimina(), std::nullopt);
    EXPECT_TRUE(brand("l'olio"));
    EXPECT_EQ(logica.elimina(), std::optional(EsitoBrand::Eliminato));
    EXPECT_FALSE(brand("l'olio"));
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[0].text, "Conferma eliminazione Brand ?");
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::OkCancel);
}

TEST_F(Brand1Test, ALayoutIsOnlyEverABareNameOfTheLabelFolder)
{
    const auto prima = contenuto("Brand");
    for (const char* nome : {"../Alfa.lpp", "..", "Sotto/Alfa.lpp", "C:\\Label\\Alfa.lpp", "/tmp/Alfa.lpp"}) {
        SCOPED_TRACE(nome);
        messaggi.messages.clear();
        apri("ALFA").campi().txtEtich = QString::fromLatin1(nome);
        EXPECT_FALSE(logica.aggiorna());
        EXPECT_EQ(logica.fuoco(), "txtEtich");
        ASSERT_EQ(messaggi.messages.size(), 1);
        EXPECT_EQ(messaggi.messages[0].title, "Manutenzione Tabella Brand");
        EXPECT_TRUE(messaggi.messages[0].text.contains("cartella Label")) << messaggi.messages[0].text.toStdString();
    }
    EXPECT_EQ(contenuto("Brand"), prima);

    // A file chosen anywhere is recorded by its name, looked for in Label/.
    apri("ALFA");
    logica.layoutScelto("");
    EXPECT_EQ(logica.campi().txtEtich, "Alfa.lpp");
    logica.layoutScelto("/altrove/Pallet Grande.lpp");
    EXPECT_EQ(logica.campi().txtEtich, "Pallet Grande.lpp");
    EXPECT_EQ(logica.fuoco(), "txtEtich");
    ASSERT_TRUE(logica.aggiorna());
    EXPECT_EQ(brand("ALFA")->Layout, std::optional<QString>("Pallet Grande.lpp"));
}

TEST_F(Brand1Test, DeleteRefusesABrandThatProductsUseAndANeverStoredOneClosesAtOnce)
{
    messaggi.answers = {MsgAnswer::Ok};
    apri("ZETA");
    EXPECT_EQ(logica.elimina(), std::nullopt);
    EXPECT_TRUE(brand("ZETA"));
    ASSERT_FALSE(testi().isEmpty());
    EXPECT_EQ(testi().last(), "Integrità referenziale: Codice utilizzato in altra tabella - non eliminabile");

    messaggi.messages.clear();
    apri("MAI");
    EXPECT_EQ(logica.elimina(), std::optional(EsitoBrand::Eliminato));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(Brand1Test, ReadAndWriteFailuresAreShownUnderTheFormsTitleAndWriteNothing)
{
    // A numerator deleted while the form was open: the relation refuses the row.
    apri("NUOVO");
    logica.campi().txtDescrizione1 = "Nuovo";
    logica.campi().cboNumerazione.scelta = 1;
    {
        platform::Database db = ApriDataBase();
        db.exec("DELETE FROM Numeratori WHERE Nome = 'NUM2'");
    }
    const auto prima = contenuto("Brand");
    EXPECT_FALSE(logica.aggiorna());
    EXPECT_EQ(contenuto("Brand"), prima);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, "Manutenzione Tabella Brand");

    // A database that cannot be read: the form does not open, so a stored brand is never shown blank.
    messaggi.messages.clear();
    testsupport::writeAll(Percorsi().PathDatabase + "-x", "");
    Percorsi().PathDatabase = cartella.file("DataBase");
    EXPECT_FALSE(logica.apri("ALFA"));
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, "Manutenzione Tabella Brand");
    EXPECT_FALSE(messaggi.messages[0].text.isEmpty());
}

// A brand code another program stored with a leading blank (" X") is the row the form opened: saved, that
// row is rewritten, never a second brand "X" beside it (whose products would print with the new row
// while their form showed the old one). A new code typed with blanks is stored without them.
TEST_F(Brand1Test, SavingABrandKeepsTheRowItOpened)
{
    {
        platform::Database db = ApriDataBase();
        db.exec("INSERT INTO Brand (Brand, DescBrand, Numerazione) VALUES (' X', 'Con spazio', 'NUM1')");
    }
    apri(" X");
    EXPECT_EQ(logica.campi().txtDescrizione1, "Con spazio");
    logica.campi().txtDescrizione1 = "Corretto";
    EXPECT_TRUE(logica.aggiorna()) << testi().join(" | ").toStdString();
    {
        platform::Database db = ApriDataBase();
        const platform::Snapshot righe = db.snapshot(
            QStringLiteral("SELECT Brand, DescBrand FROM Brand WHERE trim(Brand) = 'X' ORDER BY Brand"));
        ASSERT_EQ(righe.rowCount(), 1);
        EXPECT_EQ(righe.value(0, QStringLiteral("Brand")).toString(), " X");
        EXPECT_EQ(righe.value(0, QStringLiteral("DescBrand")).toString(), "Corretto");
    }

    apri("  NUOVO ");
    logica.campi().txtDescrizione1 = "Nuovo";
    logica.campi().cboNumerazione.scelta = 0;
    EXPECT_TRUE(logica.aggiorna()) << testi().join(" | ").toStdString();
    EXPECT_TRUE(brand("NUOVO"));
    EXPECT_EQ(brand("NUOVO")->Brand, "NUOVO");
}

} // namespace

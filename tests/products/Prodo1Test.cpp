// The product form frmProdo1: opening a new and a stored product, the brand decoding and its defaults,
// the checks of "&Aggiorna" in their order with their messages and focus, the save read back from the
// database, the delete with confirmation, the formats of the number boxes and the previews.

#include "ProdottiFixture.h"

#include "platform/Clock.h"
#include "platform/ui/TestiElisi.h"
#include "products/FrmProdo1.h"
#include "model/Unita.h"
#include "products/LogicaProdo1.h"

#include "common/Schermate.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using prodtest::ProdottiFixture;

class Prodo1Test : public ProdottiFixture
{
protected:
    Prodo1Test()
    {
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
        Impostazioni().EtichetteDisp = {QString(), "Origine", QString(), "  ", "Note", "Uso"};
        platform::Database db = ApriDataBase();
        // A brand that uses every optional field and has defaults for everything a product takes.
        db.exec("INSERT INTO Brand (Brand, DescBrand, TipoLotto, StampaScadenza, StampaProduzione, Strati, Var,"
                " PesoN, PesoL, Volume, Agg1, Agg2, Agg3, Disp1, Disp2, AggD1, AggD2, AggD3)"
                " VALUES ('PIENO', 'Tutti i campi', 4, 2, 3, 1, 1, 1, 1, 1, 1, 0, 1, 'libero', NULL, 'Cliente',"
                " NULL, 'Terzo')");
        // One whose format defaults were left Null by another tool.
        db.exec(
            "INSERT INTO Brand (Brand, DescBrand, TipoLotto, Strati) VALUES ('VUOTO', 'Senza predefiniti', NULL, 1)");
    }

    // A new product whose boxes pass every check: the brand ZETA shows no optional box.
    LogicaProdo1& nuovoValido(const QString& codice = QStringLiteral("N1"))
    {
        l.apri(codice);
        CampiProdotto& c = l.campi();
        c.txtDescrizione1 = "Prodotto nuovo";
        l.brandScelto(int(c.cboBrand.voci.indexOf("ZETA")));
        c.txtCodiceITF = {"08001234567897", "18001234567894"};
        c.txtValoreTMC = "12";
        c.txtQuantita = "40";
        c.txtPezzi = "6";
        return l;
    }
    int scegli(const char* brand) { return int(l.campi().cboBrand.voci.indexOf(QString::fromLatin1(brand))); }

    // The shipped date.set, and product A1's form shown over `griglia`, a main window the operator made
    // narrow: the previews and lists have less room than their longest texts need.
    static std::unique_ptr<FrmProdo1> conFormatiSpediti(QWidget& griglia)
    {
        QFile::remove(Percorsi().FileFormati);
        QFile::copy(testsupport::sourceFile(QStringLiteral("data/date.set")), Percorsi().FileFormati);
        griglia.setGeometry(40, 50, Pixel(9735), Pixel(11520));
        auto form = std::make_unique<FrmProdo1>(&griglia, "A1");
        form->show();
        return form;
    }

    LogicaProdo1 l;
};

TEST_F(Prodo1Test, ANewCodeOpensBlank)
{
    l.apri("nuovo-codice-oltre-i-venti");
    const CampiProdotto& c = l.campi();
    EXPECT_EQ(c.cdprod, "nuovo-codice-oltre-i");
    EXPECT_EQ(c.txtDescrizione1, "");
    EXPECT_EQ(c.txtQuantita, "");
    EXPECT_EQ(c.cboTipoTMC, 2); // Mesi
    EXPECT_FALSE(c.chkFineMese);
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{}));
    EXPECT_EQ(c.cboBrand.scelta, -1);
    EXPECT_EQ(c.cboBrand.voci.size(), 4);
    // The first item of every format list; the items as key, two blanks, pattern.
    EXPECT_EQ(c.cboStampaProduzione.testo(), "01  «GG»/«MM»/«AAAA»");
    EXPECT_EQ(c.cboStampaScadenza.scelta, 0);
    EXPECT_EQ(c.cboTipoLotto.voci.size(), 5);
    EXPECT_FALSE(c.visStrati || c.visVariante || c.visPesoN || c.visPesoL || c.visVolume);
    EXPECT_EQ(c.txtBrand, "");
    // Free fields: a blank caption hides its box.
    EXPECT_EQ(c.visDisp, (std::array<bool, 5>{true, false, false, true, true}));
    EXPECT_EQ(c.Label4[0], "Origine");
    EXPECT_EQ(c.Label4[2], "");
    // Previews on the clock's moment.
    EXPECT_EQ(c.txtProduzione, "31/03/2024");
    EXPECT_EQ(c.txtScadenza, "31/03/2024"); // no period yet
    EXPECT_EQ(c.txtLotto, "L24091");
    EXPECT_EQ(c.txtPezziPallet, "0");
}

TEST_F(Prodo1Test, AStoredProductKeepsItsOwnValuesUntilTheBrandChanges)
{
    {
        platform::Database db = ApriDataBase();
        db.exec("INSERT INTO Prodotti (Codice, Descrizione1, Descrizione2, Brand, CodiceITF1, TipoLotto, ValoreTMC,"
                " TipoTMC, FineMese, StampaScadenza, StampaProduzione, Quantita, Strati, Variante, PesoNetto, Agg2,"
                " Disp1, \"Update\") VALUES ('S1', 'Stored', ' ', 'PIENO', '08001234567897', 2, 10, 1, '1', 9, 0, 40,"
                " 0, 0, 652.6, 1, 'mio', '05/03/2024')");
    }
    l.apri("s1"); // codes compare without regard to case
    CampiProdotto& c = l.campi();
    EXPECT_EQ(c.txtDescrizione2, " ");
    EXPECT_EQ(c.cboBrand.testo(), "PIENO");
    EXPECT_EQ(c.txtBrand, "Tutti i campi");
    EXPECT_EQ(c.cboTipoTMC, 0); // Giorni
    EXPECT_TRUE(c.chkFineMese);
    EXPECT_EQ(c.cboTipoLotto.testo(), "02  «p1»«AA»«MM»«GG»«s1»");
    EXPECT_EQ(c.cboStampaScadenza.scelta, -1); // key 09 is not in date.set
    EXPECT_EQ(c.cboStampaProduzione.scelta, 0);
    EXPECT_EQ(c.txtStrati, "0");
    EXPECT_EQ(c.txtVariante, "00");
    EXPECT_EQ(c.txtPesoN, "653");
    EXPECT_EQ(c.txtPezzi, "0"); // Null
    // The product's own flags and texts, not the brand's defaults.
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(c.txtDisp[0], "mio");
    EXPECT_TRUE(c.visStrati && c.visVariante && c.visPesoN && c.visPesoL && c.visVolume);
    EXPECT_EQ(c.txtAgg, (std::array<QString, 3>{"Cliente", "", "Terzo"}));

    // Choosing the same brand again copies nothing.
    l.brandInFocus();
    l.brandScelto(scegli("PIENO"));
    EXPECT_EQ(c.txtDisp[0], "mio");
    // Another brand copies its defaults; a Null default leaves the choice as it was.
    l.brandScelto(scegli("VUOTO"));
    EXPECT_EQ(c.txtBrand, "Senza predefiniti");
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{}));
    EXPECT_EQ(c.cboTipoLotto.testo().left(2), "02");
    EXPECT_EQ(c.cboStampaProduzione.scelta, 0);
    EXPECT_EQ(c.txtDisp[0], "");
    EXPECT_TRUE(c.visStrati);
    EXPECT_FALSE(c.visPesoN);
    // Back to the first brand: its defaults, not the product's values.
    l.brandScelto(scegli("PIENO"));
    EXPECT_EQ(c.chkAgg, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(c.cboTipoLotto.testo().left(2), "04");
    EXPECT_EQ(c.cboStampaScadenza.testo().left(2), "02");
    EXPECT_EQ(c.cboStampaProduzione.testo().left(2), "03");
    EXPECT_EQ(c.txtProduzione, "2024-03-31"); // the previews follow the new choices
    EXPECT_EQ(c.txtDisp[0], "libero");
}

struct CasoControllo
{
    const char* nome;
    std::function<void(CampiProdotto&)> modifica;
    QString messaggio;
    QString fuoco;
};

void PrintTo(const CasoControllo& c, std::ostream* os)
{
    *os << c.nome;
}

class Controlli : public Prodo1Test, public ::testing::WithParamInterface<CasoControllo>
{
};

TEST_P(Controlli, TheFirstFailureIsShownWithItsFocusAndNothingIsWritten)
{
    const CasoControllo& caso = GetParam();
    nuovoValido();
    if (std::string(caso.nome).find("Pieno") != std::string::npos)
        l.brandScelto(scegli("PIENO"));
    caso.modifica(l.campi());
    EXPECT_FALSE(l.aggiorna());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, caso.messaggio);
    EXPECT_EQ(messaggi.messages[0].title, "Manutenzione Tabella Prodotti");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(l.fuoco(), caso.fuoco);
    platform::Database db = ApriDataBase();
    EXPECT_FALSE(TrovaProdotto(db, "N1"));
}

INSTANTIATE_TEST_SUITE_P(
    Prodotti, Controlli,
    ::testing::Values(CasoControllo{"AllBlank",
                                    [](CampiProdotto& c) {
                                        const ListaScelta brand = c.cboBrand;
                                        c = CampiProdotto();
                                        c.cdprod = "N1";
                                        c.cboBrand = brand;
                                        c.cboBrand.scelta = -1;
                                    },
                                    "Immettere Descrizione 1", "txtDescrizione1"},
                      CasoControllo{"BlankDescription", [](CampiProdotto& c) { c.txtDescrizione1 = "   "; },
                                    "Immettere Descrizione 1", "txtDescrizione1"},
                      CasoControllo{"NoBrand", [](CampiProdotto& c) { c.cboBrand.scelta = -1; },
                                    "Selezionare Brand prodotto", "cboBrand"},
                      CasoControllo{"ItemGtinMissing", [](CampiProdotto& c) { c.txtCodiceITF[0] = "abc"; },
                                    "Immettere Codice ITF Articolo", "txtCodiceITF_0"},
                      CasoControllo{"ItemGtinTooLong", [](CampiProdotto& c) { c.txtCodiceITF[0] = "100000000000000"; },
                                    "Il campo Codice ITF Articolo non contiene un codice valido", "txtCodiceITF_0"},
                      CasoControllo{"ItemGtinWithALetter",
                                    [](CampiProdotto& c) { c.txtCodiceITF[0] = "8001234A67897"; },
                                    "Il campo Codice ITF Articolo non contiene un codice valido", "txtCodiceITF_0"},
                      CasoControllo{"ItemGtinNegative", [](CampiProdotto& c) { c.txtCodiceITF[0] = "-8001234567897"; },
                                    "Il campo Codice ITF Articolo non contiene un codice valido", "txtCodiceITF_0"},
                      CasoControllo{"CaseGtinMissing", [](CampiProdotto& c) { c.txtCodiceITF[1] = ""; },
                                    "Immettere Codice ITF Confezione", "txtCodiceITF_1"},
                      CasoControllo{"CaseGtinInnerBlank",
                                    [](CampiProdotto& c) { c.txtCodiceITF[1] = "1800123 4567894"; },
                                    "Il campo Codice ITF Confezione non contiene un codice valido", "txtCodiceITF_1"},
                      CasoControllo{"TmcZero", [](CampiProdotto& c) { c.txtValoreTMC = "0"; },
                                    "Immettere il valore TMC", "txtValoreTMC"},
                      // A negative shelf life in any unit would print a best-before date before the
                      // production date: refused as the other negative boxes are.
                      CasoControllo{"TmcNegativeMonths", [](CampiProdotto& c) { c.txtValoreTMC = "-3"; },
                                    "Il campo TMC non può essere negativo", "txtValoreTMC"},
                      CasoControllo{"TmcNegativeDays",
                                    [](CampiProdotto& c) {
                                        c.cboTipoTMC = 0;
                                        c.txtValoreTMC = "-5";
                                    },
                                    "Il campo TMC non può essere negativo", "txtValoreTMC"},
                      CasoControllo{"TmcNegativeWeeks",
                                    [](CampiProdotto& c) {
                                        c.cboTipoTMC = 1;
                                        c.txtValoreTMC = "-2";
                                    },
                                    "Il campo TMC non può essere negativo", "txtValoreTMC"},
                      CasoControllo{"MonthsOver99", [](CampiProdotto& c) { c.txtValoreTMC = "100"; },
                                    "Mesi TMC (Max 99)", "txtValoreTMC"},
                      CasoControllo{"WeeksOver520",
                                    [](CampiProdotto& c) {
                                        c.cboTipoTMC = 1;
                                        c.txtValoreTMC = "521";
                                    },
                                    "Settimane TMC (Max 520)", "txtValoreTMC"},
                      CasoControllo{"DaysOver3660",
                                    [](CampiProdotto& c) {
                                        c.cboTipoTMC = 0;
                                        c.txtValoreTMC = "3661";
                                    },
                                    "Giorni TMC (Max 3660)", "txtValoreTMC"},
                      CasoControllo{"CasesZero", [](CampiProdotto& c) { c.txtQuantita = "0"; },
                                    "Immettere la Quantita' colli per pallet", "txtQuantita"},
                      CasoControllo{"CasesNegative", [](CampiProdotto& c) { c.txtQuantita = "-4"; },
                                    "Il campo Confezioni per Pallet non può essere negativo", "txtQuantita"},
                      CasoControllo{"CasesBlank", [](CampiProdotto& c) { c.txtQuantita = " "; },
                                    "Immettere la Quantita' colli per pallet", "txtQuantita"},
                      CasoControllo{"CasesOver9999", [](CampiProdotto& c) { c.txtQuantita = "10000"; },
                                    "Quantita' colli per pallet (Max 9999)", "txtQuantita"},
                      CasoControllo{"PiecesZero", [](CampiProdotto& c) { c.txtPezzi = "0"; },
                                    "Immettere i Pezzi per collo", "txtPezzi"},
                      CasoControllo{"PiecesNegative", [](CampiProdotto& c) { c.txtPezzi = "-1"; },
                                    "Il campo Pezzi per Confezione non può essere negativo", "txtPezzi"},
                      CasoControllo{"PiecesNoNumber", [](CampiProdotto& c) { c.txtPezzi = "abc"; },
                                    "Immettere i Pezzi per collo", "txtPezzi"},
                      CasoControllo{"PiecesOver9999", [](CampiProdotto& c) { c.txtPezzi = "10000"; },
                                    "Pezzi per collo (Max 9999)", "txtPezzi"},
                      CasoControllo{"PienoLayersMissing", [](CampiProdotto& c) { c.txtStrati = ""; },
                                    "Immettere il Numero strati", "txtStrati"},
                      CasoControllo{"PienoLayersOver99", [](CampiProdotto& c) { c.txtStrati = "100"; },
                                    "Numero strati (Max 99)", "txtStrati"},
                      CasoControllo{"PienoLayersNegative", [](CampiProdotto& c) { c.txtStrati = "-2"; },
                                    "Il campo Strati non può essere negativo", "txtStrati"},
                      CasoControllo{"PienoVariantNegative",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtVariante = "-5";
                                    },
                                    "Il campo Variante non può essere negativo", "txtVariante"},
                      CasoControllo{"PienoNetNegative",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtPesoN = "-1";
                                    },
                                    "Il campo Peso Netto non può essere negativo", "txtPesoN"},
                      CasoControllo{"PienoGrossNegative",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtPesoN = "10";
                                        c.txtPesoL = "-0.5";
                                    },
                                    "Il campo Peso Lordo non può essere negativo", "txtPesoL"},
                      CasoControllo{"PienoVolumeNegative",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtPesoN = "10";
                                        c.txtPesoL = "12";
                                        c.txtVolume = "-3";
                                    },
                                    "Il campo Volume non può essere negativo", "txtVolume"},
                      CasoControllo{"PienoGrossOver",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtPesoN = "10";
                                        c.txtPesoL = "100000000";
                                    },
                                    "Peso Lordo (Max 99.999.999)", "txtPesoL"},
                      CasoControllo{"PienoVolumeMissing",
                                    [](CampiProdotto& c) {
                                        c.txtStrati = "5";
                                        c.txtPesoN = "10";
                                        c.txtPesoL = "12";
                                    },
                                    "Immettere il Volume", "txtVolume"}),
    [](const ::testing::TestParamInfo<CasoControllo>& i) { return std::string(i.param.nome); });

TEST_F(Prodo1Test, AGtinIsCompletedAndAWrongCheckDigitIsOfferedCorrected)
{
    nuovoValido();
    CampiProdotto& c = l.campi();
    c.txtCodiceITF[0] = "08001234567890";
    messaggi.answers = {platform::MsgAnswer::Yes};
    EXPECT_FALSE(l.aggiorna());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text,
              "Il campo Codice ITF Articolo ha la cifra di controllo errata, vuoi correggerla?");
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(c.txtCodiceITF[0], "08001234567897");
    EXPECT_EQ(l.fuoco(), "txtCodiceITF_0");
    {
        platform::Database db = ApriDataBase();
        EXPECT_FALSE(TrovaProdotto(db, "N1")); // the question never saves
    }
    // No keeps the code as typed, and still does not save.
    c.txtCodiceITF[1] = "8001234567891";
    messaggi.answers = {platform::MsgAnswer::No};
    EXPECT_FALSE(l.aggiorna());
    EXPECT_EQ(c.txtCodiceITF[1], "08001234567891");
    // Thirteen digits with their check digit are stored with a leading zero.
    c.txtCodiceITF[1] = "8001234567897";
    EXPECT_TRUE(l.aggiorna());
    platform::Database db = ApriDataBase();
    EXPECT_EQ(TrovaProdotto(db, "N1")->CodiceITF2, "08001234567897");
}

TEST_F(Prodo1Test, ANewProductIsStoredWithTheBlankAndHiddenRules)
{
    nuovoValido("O'N%_2");
    CampiProdotto& c = l.campi();
    c.txtStrati = "7";  // hidden: stored as 0
    c.txtPesoN = "12";  // hidden
    c.txtVariante = ""; // blank: "00"
    c.txtDisp[1] = "testo di un campo nascosto";
    c.txtUpdate = "non è una data";
    c.chkAgg = {true, false, true};
    c.cboTipoLotto.scelta = 2;
    ASSERT_TRUE(l.aggiorna());
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_EQ(c.txtStrati, "0");
    EXPECT_EQ(c.txtVariante, "00");

    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 6);
    const Prodotto p = *TrovaProdotto(db, "O'N%_2");
    EXPECT_EQ(p.Descrizione1, "Prodotto nuovo");
    EXPECT_EQ(p.Descrizione2, " ");
    EXPECT_EQ(p.CodiceArticolo, " ");
    EXPECT_EQ(p.Formato, " ");
    EXPECT_EQ(p.Brand, "ZETA");
    EXPECT_EQ(p.TipoLotto, 3);
    EXPECT_EQ(p.ValoreTMC, 12);
    EXPECT_EQ(p.TipoTMC, 3);
    EXPECT_EQ(p.FineMese, "0");
    EXPECT_EQ(p.StampaScadenza, 1);
    EXPECT_EQ(p.Quantita, 40);
    EXPECT_EQ(p.Strati, 0);
    EXPECT_EQ(p.PesoNetto, 0);
    EXPECT_EQ(p.Variante, 0);
    EXPECT_EQ(p.Agg, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(p.Disp, (std::array<QString, 5>{" ", "testo di un campo nascosto", " ", " ", " "}));
    EXPECT_EQ(p.Update, " ");
}

TEST_F(Prodo1Test, AStoredProductIsRewrittenButItsCode)
{
    l.apri("a1");
    CampiProdotto& c = l.campi();
    EXPECT_EQ(c.txtDescrizione1, "Olio 100%");
    c.txtDescrizione1 = "Olio 100% nuovo";
    c.txtUpdate = "5/3/2024";
    ASSERT_TRUE(l.aggiorna());
    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 5);
    const Prodotto p = *TrovaProdotto(db, "A1");
    EXPECT_EQ(p.Codice, "A1");
    EXPECT_EQ(p.Descrizione1, "Olio 100% nuovo");
    EXPECT_EQ(p.Update, "05/03/2024");
}

// A code typed in another case that folds to a stored one opens that product, its locked box showing
// the code as stored, so that the operator sees the row exists; the save rewrites that row.
TEST_F(Prodo1Test, ACodeInAnotherCaseShowsTheStoredCodeAndSavesThatRow)
{
    {
        platform::Database db = ApriDataBase();
        SalvaProdotto(db, prodtest::prodotto("ÀNCORA", "Acciughe", "ZETA", 0));
    }
    l.apri("àncora");
    CampiProdotto& c = l.campi();
    EXPECT_EQ(c.cdprod, "ÀNCORA");
    EXPECT_EQ(c.txtDescrizione1, "Acciughe");
    c.txtDescrizione1 = "Acciughe nuove";
    ASSERT_TRUE(l.aggiorna());
    EXPECT_TRUE(messaggi.messages.isEmpty());
    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 6);
    EXPECT_EQ(TrovaProdotto(db, "ÀNCORA")->Codice, "ÀNCORA");
    EXPECT_EQ(TrovaProdotto(db, "ÀNCORA")->Descrizione1, "Acciughe nuove");
}

// A code typed with blanks around it is the code without them: stored so, the scan and the grid find
// it by that code; typed again with blanks, it opens the stored product rather than a blank one.
TEST_F(Prodo1Test, ACodeTypedWithBlanksIsStoredAndFoundWithout)
{
    nuovoValido("  NEWP1 ");
    EXPECT_EQ(l.campi().cdprod, "NEWP1");
    ASSERT_TRUE(l.aggiorna());
    {
        platform::Database db = ApriDataBase();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Prodotti WHERE Codice LIKE '%NEWP1%'").toInt(), 1);
        ASSERT_TRUE(TrovaProdotto(db, "NEWP1"));
    }
    l.apri("   NEWP1");
    EXPECT_EQ(l.campi().cdprod, "NEWP1");
    EXPECT_EQ(l.campi().txtDescrizione1, "Prodotto nuovo");

    // A row another program stored with its blanks is still opened, rewritten and deleted by that code.
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Prodotti SET Codice = ' A3' WHERE Codice = 'A3'");
    }
    l.apri(" A3");
    CampiProdotto& c = l.campi();
    EXPECT_EQ(c.txtDescrizione1, "L'olio");
    c.txtDescrizione1 = "L'olio nuovo";
    ASSERT_TRUE(l.aggiorna());
    platform::Database db = ApriDataBase();
    EXPECT_EQ(TrovaProdotto(db, " A3")->Descrizione1, "L'olio nuovo");
    EXPECT_FALSE(TrovaProdotto(db, "A3"));
}

TEST_F(Prodo1Test, DeleteAsksAndRefusesARowStillReferredTo)
{
    // Never stored: closes without a question.
    l.apri("MAI");
    EXPECT_EQ(l.elimina(), EsitoProdotto::Eliminato);
    EXPECT_TRUE(messaggi.messages.isEmpty());

    l.apri("A2");
    messaggi.answers = {platform::MsgAnswer::Cancel};
    EXPECT_EQ(l.elimina(), std::nullopt);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Conferma eliminazione prodotto ?");
    EXPECT_EQ(messaggi.messages[0].title, "Manutenzione Tabella Prodotti");
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::OkCancel);
    {
        platform::Database db = ApriDataBase();
        EXPECT_TRUE(TrovaProdotto(db, "A2"));
        // Another table that refers to products.
        db.exec("CREATE TABLE Ordini (Codice TEXT COLLATE NOCASE REFERENCES Prodotti (Codice))");
        db.exec("INSERT INTO Ordini VALUES ('A2')");
    }
    messaggi.answers = {platform::MsgAnswer::Ok};
    EXPECT_EQ(l.elimina(), std::nullopt);
    ASSERT_EQ(messaggi.messages.size(), 3);
    EXPECT_EQ(messaggi.messages[2].text, "Codice utilizzato in altra tabella - non eliminabile");
    EXPECT_EQ(messaggi.messages[2].title, "Integrità referenziale");
    EXPECT_EQ(messaggi.messages[2].icon, platform::MsgIcon::None);
    {
        platform::Database db = ApriDataBase();
        EXPECT_TRUE(TrovaProdotto(db, "A2"));
    }

    l.apri("A3");
    messaggi.answers = {platform::MsgAnswer::Ok};
    EXPECT_EQ(l.elimina(), EsitoProdotto::Eliminato);
    platform::Database db = ApriDataBase();
    EXPECT_FALSE(TrovaProdotto(db, "A3"));
}

TEST_F(Prodo1Test, NumberBoxesTakeTheirFormatsAndThePreviewsFollow)
{
    l.apri("N3");
    CampiProdotto& c = l.campi();
    c.txtQuantita = "";
    l.casellaLasciata("txtQuantita");
    EXPECT_EQ(c.txtQuantita, "0");
    EXPECT_EQ(c.txtPezziPallet, "0");
    c.txtQuantita = "40";
    c.txtPezzi = "6,5"; // the comma ends the number
    l.casellaLasciata("txtPezzi");
    EXPECT_EQ(c.txtPezzi, "6");
    EXPECT_EQ(c.txtPezziPallet, "240");
    c.txtPesoN = "12,5";
    l.casellaLasciata("txtPesoN");
    EXPECT_EQ(c.txtPesoN, "12");
    c.txtVariante = "7";
    l.casellaLasciata("txtVariante");
    EXPECT_EQ(c.txtVariante, "07");
    c.txtStrati = "-3";
    l.casellaLasciata("txtStrati");
    EXPECT_EQ(c.txtStrati, "-3");
    // A negative variant keeps its sign within the box's two characters ("-05" would be cut to "-0").
    c.txtVariante = "-5";
    l.casellaLasciata("txtVariante");
    EXPECT_EQ(c.txtVariante, "-5");

    // One month from 31 March: 30 April.
    c.txtValoreTMC = "1";
    l.casellaLasciata("txtValoreTMC");
    EXPECT_EQ(c.txtScadenza, "30/04/2024");
    // Ten days with the end of the month: 30 April.
    c.cboTipoTMC = 0;
    c.txtValoreTMC = "10";
    c.chkFineMese = true;
    l.sceltaCambiata("chkFineMese");
    EXPECT_EQ(c.txtScadenza, "30/04/2024");
    // A negative count of months has no date: the preview says so, nothing fails.
    c.cboTipoTMC = 2;
    c.txtValoreTMC = "-2";
    l.sceltaCambiata("cboTipoTMC");
    EXPECT_NE(c.txtScadenza, "30/04/2024");
    // No best-before format: the preview keeps what it shows.
    c.cboStampaScadenza.scelta = -1;
    c.txtValoreTMC = "1";
    l.sceltaCambiata("cboStampaScadenza");
    EXPECT_NE(c.txtScadenza, "30/04/2024");
}

TEST_F(Prodo1Test, TheLotPreviewReadsTheProductionPreview)
{
    testsupport::writeAll(Percorsi().FileFormati, "[Lotto]\r\n01=L\xAB"
                                                  "DDD\xBB\r\n");
    l.apri("N4");
    const CampiProdotto& c = l.campi();
    // No production formats: the production preview keeps "x", which the lot takes.
    EXPECT_EQ(c.cboStampaProduzione.voci.size(), 0);
    EXPECT_EQ(c.txtProduzione, "x");
    EXPECT_EQ(c.txtLotto, "L00x");
}

// ---------------------------------------------------------------- the window

TEST_F(Prodo1Test, TheWindowSavesFromItsBoxesAndClosesOrKeepsTheFocusOnTheBoxToMend)
{
    QWidget griglia;
    griglia.setGeometry(40, 50, 820, 580);
    FrmProdo1 form(&griglia, "W1");
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs));
    EXPECT_EQ(form.windowTitle(), "Manutenzione Tabella Prodotti");
    EXPECT_EQ(form.geometry().size(), griglia.geometry().size());
    EXPECT_EQ(form.findChild<QLineEdit*>("cdprod")->text(), "W1");
    EXPECT_FALSE(form.findChild<QLineEdit*>("txtStrati")->isVisible());
    EXPECT_EQ(form.findChild<QLabel*>("Label4_0")->text(), "Origine");

    auto* btnAggiorna = form.findChild<QPushButton*>("btnAggiorna");
    QTest::mouseClick(btnAggiorna, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Immettere Descrizione 1");
    EXPECT_EQ(QApplication::focusWidget(), form.findChild<QLineEdit*>("txtDescrizione1"));

    QTest::keyClicks(form.findChild<QLineEdit*>("txtDescrizione1"), "Dalla finestra");
    QComboBox* brand = form.findChild<QComboBox*>("cboBrand");
    brand->setFocus();
    brand->setCurrentIndex(brand->findText("PIENO"));
    Q_EMIT brand->activated(brand->currentIndex());
    EXPECT_TRUE(form.findChild<QLineEdit*>("txtStrati")->isVisible());
    EXPECT_EQ(form.findChild<QLabel*>("txtBrand")->text(), "Tutti i campi");
    form.findChild<QLineEdit*>("txtCodiceITF_0")->setText("8001234567897");
    form.findChild<QLineEdit*>("txtCodiceITF_1")->setText("18001234567894");
    form.findChild<QLineEdit*>("txtValoreTMC")->setText("6");
    auto* quantita = form.findChild<QLineEdit*>("txtQuantita");
    quantita->setFocus();
    QTest::keyClicks(quantita, "50");
    form.findChild<QLineEdit*>("txtPezzi")->setFocus(); // leaving the box runs the preview
    QApplication::processEvents();
    QTest::keyClicks(form.findChild<QLineEdit*>("txtPezzi"), "4");
    for (const char* nome : {"txtStrati", "txtPesoN", "txtPesoL", "txtVolume"})
        form.findChild<QLineEdit*>(nome)->setText("5");
    QTest::mouseClick(btnAggiorna, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(form.findChild<QLabel*>("txtPezziPallet")->text(), "200");
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.esito(), EsitoProdotto::Chiuso);
    platform::Database db = ApriDataBase();
    const auto p = TrovaProdotto(db, "W1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Brand, "PIENO");
    EXPECT_EQ(p->CodiceITF1, "08001234567897");
    EXPECT_EQ(p->Quantita, 50);
    EXPECT_EQ(p->Pezzi, 4);
    EXPECT_EQ(p->Strati, 5);
}

} // namespace

namespace {

// Shows the form active, as the grid opens it, and types `testo` over the text of its box `nome`, as the
// operator does; nullptr when the window never becomes active.
QLineEdit* riscriviInFormAttivo(FrmProdo1& form, const char* nome, const QString& testo)
{
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs))
        return nullptr;
    auto* casella = form.findChild<QLineEdit*>(QLatin1String(nome));
    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, testo);
    return casella;
}

// "&Aggiorna" by its access key with the count of cases still being edited: the box's leave step (its
// pieces-per-pallet preview) runs first and the product is saved with the count as typed.
TEST_F(Prodo1Test, SavingByItsAccessKeyTakesTheBoxBeingEditedAsLeft)
{
    QWidget griglia;
    griglia.setGeometry(40, 50, 820, 580);
    FrmProdo1 form(&griglia, "A1");
    QLineEdit* quantita = riscriviInFormAttivo(form, "txtQuantita", QStringLiteral("12"));
    ASSERT_NE(quantita, nullptr);
    const double pezzi = form.findChild<QLineEdit*>("txtPezzi")->text().toDouble();
    QTest::keyClick(quantita, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.result() == QDialog::Accepted; }, testsupport::AttesaMassimaMs))
        << messaggi.messages.size();
    EXPECT_EQ(form.findChild<QLabel*>("txtPezziPallet")->text(), QString::number(12 * pezzi));
    platform::Database db = ApriDataBase();
    EXPECT_EQ(TrovaProdotto(db, "A1")->Quantita, 12);
}

// An emoji typed where Descrizione 2 reaches its 35 characters is refused whole: the table stores valid
// text, never half a character.
TEST_F(Prodo1Test, AnEmojiTypedAtTheLimitIsNotStoredAsHalfACharacter)
{
    QWidget griglia;
    griglia.setGeometry(40, 50, 820, 580);
    FrmProdo1 form(&griglia, "A1");
    const QString testo(34, QLatin1Char('d'));
    QLineEdit* descrizione = riscriviInFormAttivo(form, "txtDescrizione2", testo);
    ASSERT_NE(descrizione, nullptr);
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(descrizione, &emoji);
    QTest::mouseClick(form.findChild<QPushButton*>("btnAggiorna"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(form.result(), QDialog::Accepted) << messaggi.messages.size();
    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar("SELECT hex(Descrizione2) FROM Prodotti WHERE Codice = 'A1'").toString(),
              QString(testo.toLatin1().toHex().toUpper()));
}

// The blue previews change width with the format chosen, the brand's description with the brand: the
// boxes of the second column never move sideways, and every preview shows whole.
TEST_F(Prodo1Test, ThePreviewsNeverMoveTheSecondColumn)
{
    testsupport::CarattereApplicazione carattere;
    QWidget griglia;
    const std::unique_ptr<FrmProdo1> finestra = conFormatiSpediti(griglia);
    FrmProdo1& form = *finestra;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    // (the rows a brand shows or hides lie below these)
    const QStringList seconda{"lblITF_1", "txtCodiceITF_1", "txtFormato", "cboTipoTMC", "chkFineMese", "txtPezzi"};
    auto posti = [&] { // left edge and width
        QList<std::pair<int, int>> out;
        for (const QString& nome : seconda) {
            QWidget* w = form.findChild<QWidget*>(nome);
            EXPECT_TRUE(w) << nome.toStdString();
            out.append(w ? std::pair(w->x(), w->width()) : std::pair(-1, -1));
        }
        return out;
    };
    const auto prima = posti();
    for (const char* nome : {"cboStampaScadenza", "cboStampaProduzione", "cboTipoLotto", "cboBrand"}) {
        auto* lista = form.findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_TRUE(lista);
        for (int i = 0; i < lista->count(); ++i) {
            lista->setCurrentIndex(i);
            Q_EMIT lista->activated(i);
            QApplication::processEvents();
            EXPECT_EQ(posti(), prima) << nome << " " << lista->itemText(i).toStdString();
            for (const char* anteprima : {"txtScadenza", "txtProduzione", "txtLotto", "txtBrand"}) {
                auto* l = form.findChild<QLabel*>(QString::fromLatin1(anteprima));
                // whole, on as many lines as it needs
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << anteprima << " " << l->text().toStdString();
                EXPECT_LE(l->mapTo(&form, QPoint(l->width(), 0)).x(), form.width()) << anteprima;
            }
        }
        testsupport::SalvaSchermata(&form, QStringLiteral("prodotto-%1").arg(QString::fromLatin1(nome)));
    }
}

// At the program's font the closed format lists show each entry of the shipped date.set whole, or its
// start and "…" when the list is narrower than the entry: never cut through a character.
TEST_F(Prodo1Test, TheClosedFormatListsShowTheirEntryWholeOrElided)
{
    testsupport::CarattereApplicazione carattere;
    QWidget griglia;
    const std::unique_ptr<FrmProdo1> finestra = conFormatiSpediti(griglia);
    FrmProdo1& form = *finestra;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    int elise = 0;
    for (const char* nome : {"cboStampaScadenza", "cboStampaProduzione", "cboTipoLotto"}) {
        auto* lista = form.findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_TRUE(lista);
        ASSERT_GT(lista->count(), 2) << nome;
        for (int i = 0; i < lista->count(); ++i) {
            lista->setCurrentIndex(i);
            QApplication::processEvents();
            const QString voce = lista->itemText(i);
            const QString mostrato = platform::TestoMostrato(lista);
            SCOPED_TRACE(std::string(nome) + " " + voce.toStdString() + " shown as " + mostrato.toStdString());
            EXPECT_LE(testsupport::LarghezzaTesto(lista, mostrato), testsupport::SpazioTesto(lista));
            if (mostrato != voce) {
                ++elise;
                EXPECT_TRUE(mostrato.endsWith(QChar(0x2026)));
                EXPECT_TRUE(voce.startsWith(mostrato.chopped(1)));
            }
        }
        testsupport::SalvaSchermata(&form, QStringLiteral("prodotto-elenchi-%1").arg(QString::fromLatin1(nome)));
    }
    EXPECT_GT(elise, 0); // the long best-before format does not fit
}

} // namespace

namespace {

// A variant typed as -5 in the form's two-character box, or stored so by another program: the box shows
// -5 (never "-0", which read as 0 and was saved as 0 with no word), and the save refuses it, naming it,
// with the focus on it. A brand that hides the variant saves no negative one either: the hidden box is
// set to "00", as the hidden weights are set to "0".
TEST_F(Prodo1Test, ANegativeVariantIsShownWithItsSignAndRefused)
{
    {
        platform::Database db = ApriDataBase();
        Prodotto p = prodtest::prodotto("V1", "Variante negativa", "PIENO", 10);
        p.Strati = 5;
        p.PesoLordo = 12;
        p.Volume = 3;
        p.Variante = -5;
        SalvaProdotto(db, p);
        p.Codice = "V2";
        SalvaProdotto(db, p);
        p.Codice = "V3";
        p.Brand = "ZETA";
        SalvaProdotto(db, p);
    }
    QWidget griglia;
    griglia.setGeometry(40, 50, 820, 580);
    const struct
    {
        const char* codice;
        const char* digitato; // nullptr: as stored
    } casi[] = {{"V1", nullptr}, {"V2", "-5"}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.codice);
        messaggi.messages.clear();
        FrmProdo1 form(&griglia, QString::fromLatin1(k.codice));
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs));
        auto* variante = form.findChild<QLineEdit*>("txtVariante");
        ASSERT_TRUE(variante->isVisible());
        EXPECT_EQ(variante->text(), "-5");
        if (k.digitato) {
            variante->setFocus();
            variante->selectAll();
            QTest::keyClicks(variante, QString::fromLatin1(k.digitato));
            form.findChild<QLineEdit*>("txtFormato")->setFocus(); // leaving the box formats it
            QApplication::processEvents();
            EXPECT_EQ(variante->text(), "-5");
        }
        QTest::mouseClick(form.findChild<QPushButton*>("btnAggiorna"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(messaggi.messages.size(), 1);
        EXPECT_EQ(messaggi.messages[0].text, "Il campo Variante non può essere negativo");
        EXPECT_EQ(QApplication::focusWidget(), variante);
        EXPECT_NE(form.result(), QDialog::Accepted);
        platform::Database db = ApriDataBase();
        EXPECT_EQ(TrovaProdotto(db, QString::fromLatin1(k.codice))->Variante, -5);
    }

    // Hidden by the brand: saved, its variant 0.
    messaggi.messages.clear();
    l.apri("V3");
    EXPECT_FALSE(l.campi().visVariante);
    EXPECT_TRUE(l.aggiorna()) << messaggi.messages.size();
    EXPECT_EQ(l.campi().txtVariante, "00");
    platform::Database db = ApriDataBase();
    EXPECT_EQ(TrovaProdotto(db, "V3")->Variante, 0);
}

} // namespace

// The print form's opening, recompute and box rules, driven through its logic on the example station:
// product ART001 of brand DEMO, 40 cases of 6 pieces, best-before 18 months, lot L«AA»«JJJ».
#include "StampaFixture.h"

#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"

using platform::MsgIcon;

namespace {

// This is an empty subclass, so these cases report under their own suite name while sharing
// StampaFixture's set-up.
class AperturaStampaTest : public StampaFixture
{
};

TEST_F(AperturaStampaTest, TheOpeningShowsTheProductAndItsBrandAsOnePallet)
{
    // c is a reference into the logic that apri() returns, so it shows that opening's boxes.
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(logica->titolo(), "STIVORA - Visualizza Dati Prima di Stampa - Versione 00.01.00");
    EXPECT_EQ(c.txtCodice, "ART001");
    EXPECT_EQ(c.txtDescrizione1, "Passata di pomodoro");
    EXPECT_EQ(c.txtDescrizione2, "Bottiglia 700 g");
    EXPECT_EQ(c.txtCodiceITF[0], "08001234000011");
    EXPECT_EQ(c.txtCodiceITF[1], "08001234567897");
    EXPECT_EQ(c.txtCodiceArticolo, "CL-4471");
    // The format boxes show the two-digit code, two blanks, then the pattern; a format with no
    // pattern leaves only "99  " (see the blank-format case).
    EXPECT_EQ(c.txtTipoLotto, "01  L«AA»«JJJ»");
    EXPECT_EQ(c.txtTipoStampaProduzione, "01  «GG»/«MM»/«AAAA»");
    EXPECT_EQ(c.txtTipoStampaScadenza, "01  «GG»/«MM»/«AAAA»");
    EXPECT_EQ(c.txtTipoTMC, "Mesi");
    EXPECT_EQ(c.txtCodiceTipoTMC, "3");
    EXPECT_EQ(c.txtValoreTMC, "18");
    EXPECT_EQ(c.txtFineMese, "N");
    EXPECT_EQ(c.txtCartoni, "40");
    EXPECT_EQ(c.txtPezzi, "6");
    // The pieces per pallet come from 40 cases × 6 pieces = 240.
    EXPECT_EQ(c.txtPezziPallet, "240");
    EXPECT_EQ(c.txtFormato, "12 x 700 g");
    EXPECT_EQ(c.txtStrati, "5");
    EXPECT_EQ(c.txtVariante, "01");
    EXPECT_EQ(c.txtPesoN, "600");
    EXPECT_EQ(c.txtPesoL, "652");
    EXPECT_EQ(c.txtVolume, "1");
    EXPECT_EQ(c.txtBrand, "DEMO");
    EXPECT_EQ(c.txtDBrand, "Marchio dimostrativo");
    EXPECT_EQ(c.txtID, "DEMO01");
    EXPECT_EQ(c.txtCopie, "1");
    EXPECT_EQ(c.txtEtichetta, "Logistica.lpp");
    EXPECT_EQ(c.txtNumerazione, "DEMO");
    // AMG is year, month and day in two digits each: 05/03/2024 gives 240305.
    EXPECT_EQ(c.txtDataProd, "05/03/2024");
    EXPECT_EQ(c.txtProduzioneAMG, "240305");
    EXPECT_EQ(c.txtDataProduzione, "05/03/2024");
    // The shelf life is 18 in unit code 3, months: 05/03/2024 plus 18 months gives 05/09/2025.
    EXPECT_EQ(c.txtScadenza, "05/09/2025");
    EXPECT_EQ(c.txtScadenzaAMG, "250905");
    EXPECT_EQ(c.txtScadenzaGMA, "05/09/2025");
    // The lot follows L«AA»«JJJ»: year 24 and day of year 31 + 29 + 5 = 065 in leap 2024.
    EXPECT_EQ(c.txtLotto, "L24065");
    // The lot is computed here, so it is locked; a manual lot leaves it open (see the manual-lot
    // case).
    EXPECT_TRUE(c.lottoBloccato);
    EXPECT_EQ(c.txtQuantita, "1");
    EXPECT_TRUE(c.visStrati && c.visVariante && c.visPesoN && c.visPesoL && c.visVolume);
    EXPECT_EQ(c.visAgg, (std::array<bool, 3>{false, false, false})); // the product asks for no extra field
    // With an automatic lot the focus goes to the pallet count; with a manual lot it goes to
    // txtLotto_0.
    EXPECT_EQ(logica->fuoco(), "txtQuantita");
    EXPECT_EQ(stampante.stampantiImpostate, 1);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(AperturaStampaTest, ACodeWithoutProductClosesWithoutMessage)
{
    logica = nuovaLogica();
    logica->carica();
    // An unknown code gives ProdottoMancante and shows no message.
    EXPECT_EQ(logica->attiva(QStringLiteral("NESSUNO")), LogicaStampa::Attivazione::ProdottoMancante);
    // The code is compared without regard to case, but as handed over: blanks count.
    EXPECT_EQ(logica->attiva(QStringLiteral(" art001")), LogicaStampa::Attivazione::ProdottoMancante);
    // The same code in lower case matches, while the leading blank above does not.
    EXPECT_EQ(logica->attiva(QStringLiteral("art001")), LogicaStampa::Attivazione::Riempita);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(AperturaStampaTest, EmptyProductFieldsShowAsTheFormShowsThem)
{
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Descrizione2 = NULL, CodiceITF1 = NULL, Quantita = NULL, "
                               "FineMese = NULL, Variante = NULL, TipoTMC = NULL, ValoreTMC = NULL, Strati = NULL"));
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(c.txtDescrizione2, " ");
    EXPECT_EQ(c.txtCodiceITF[0], "");
    EXPECT_EQ(c.txtCartoni, "");
    EXPECT_EQ(c.txtPezziPallet, "0");
    EXPECT_EQ(c.txtFineMese, "N");
    EXPECT_EQ(c.txtVariante, " ");
    EXPECT_EQ(c.txtCodiceTipoTMC, " ");
    EXPECT_EQ(c.txtTipoTMC, "???");
    EXPECT_EQ(c.txtValoreTMC, " ");
    EXPECT_EQ(c.txtStrati, " ");
    // No unit: the best-before date is the production date itself.
    EXPECT_EQ(c.txtScadenza, "05/03/2024");
}

TEST_F(AperturaStampaTest, TheBrandDecidesTheOptionalFieldsTheCopiesAndTheNumerator)
{
    // Brand Strati = 0 and a null Volume hide those boxes, a Copie of 0 is kept, and AggD2
    // captions the extra field the product asks for with Agg2.
    sqlDataBase(QStringLiteral("UPDATE Brand SET Strati = 0, Volume = NULL, Copie = 0, AggD2 = 'Cliente'"));
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Agg2 = 1"));
    const CampiStampa& c = apri().campi();
    EXPECT_FALSE(c.visStrati);
    EXPECT_EQ(c.txtStrati, "5"); // hidden, still printed
    EXPECT_FALSE(c.visVolume);
    EXPECT_TRUE(c.visPesoN);
    EXPECT_EQ(c.txtCopie, "0"); // 0 is kept: only blank copies take the setting
    EXPECT_EQ(c.visAgg, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(c.lblAgg[1], "Cliente");

    sqlDataBase(QStringLiteral("UPDATE Brand SET Copie = NULL"));
    // The CopieEtichetta setting is read only now that the brand's Copie is null.
    Impostazioni().CopieEtichetta = 3;
    EXPECT_EQ(apri().campi().txtCopie, "3");
}

TEST_F(AperturaStampaTest, AProductWithoutBrandRowHidesTheBrandFields)
{
    {
        platform::Database db = ApriDataBase();
        // With foreign keys off, the product can name brand ALTRO with no Brand row.
        db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.exec(QStringLiteral("UPDATE Prodotti SET Agg1 = 1, Brand = ?"), {QStringLiteral("ALTRO")});
    }
    Impostazioni().CopieEtichetta = 2;
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(c.txtDBrand, "");
    EXPECT_EQ(c.txtID, "");
    // With no brand row, every optional box stays hidden, even the Agg1 the product asks for, and
    // the copies come from the setting, 2.
    EXPECT_FALSE(c.visStrati || c.visVariante || c.visPesoN || c.visPesoL || c.visVolume);
    EXPECT_EQ(c.visAgg, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(c.visLblAgg, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(c.txtCopie, "2");
    EXPECT_EQ(c.txtEtichetta, "");
    EXPECT_EQ(c.txtNumerazione, "");
}

TEST_F(AperturaStampaTest, FreeFieldsFollowTheirCaptionsButKeepTheirText)
{
    // Setting index 1 shows as Label4 and visDisp index 0, so only the first free field has a
    // caption and is visible; Disp2 keeps its text while hidden.
    Impostazioni().EtichetteDisp[1] = QStringLiteral("Cliente");
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Disp1 = 'Rossi', Disp2 = 'nascosto'"));
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(c.Label4[0], "Cliente");
    EXPECT_EQ(c.visDisp, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(c.txtDisp[0], "Rossi");
    EXPECT_EQ(c.txtDisp[1], "nascosto");
    EXPECT_EQ(c.Label4[1], "");
}

TEST_F(AperturaStampaTest, MemoDataProposesTheLastPrintedDateWhenItIsADate)
{
    Impostazioni().MemoData = true;
    // Update holds " ", which is no date, so the main window's date stays.
    EXPECT_EQ(apri().campi().txtDataProd, "05/03/2024"); // Update " "
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET \"Update\" = '01/02/2024'"));
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(c.txtDataProd, "01/02/2024");
    // 01/02/2024 is day 32 of the year, so the lot becomes L24032.
    EXPECT_EQ(c.txtLotto, "L24032");
    Impostazioni().MemoData = false;
    EXPECT_EQ(apri().campi().txtDataProd, "05/03/2024");
}

// Best-before date and lot as the form shows them, from the product's shelf life and the production date.
struct CasoScadenza
{
    const char* nome;
    const char* data;
    // The cases use 1 for days, 2 for weeks, 3 for months and 0 for no unit; fineMese "1" moves
    // the result to the month's last day.
    int tipoTMC;
    double valore;
    const char* fineMese;
    const char* scadenza;
};

TEST_F(AperturaStampaTest, BestBeforeDatesAsShown)
{
    // A month step clamps to the target month's length: 31/01/2024 + 1 month gives 29/02/2024 and
    // 31/03 gives 30/04. In the end-of-month case, 15/01/2023 + 1 month gives 15/02 and then
    // 28/02/2023. Two weeks from 10/04/2023 gives 24/04 and then 30/04.
    const CasoScadenza casi[] = {
        {"giorni", "05/03/2024", 1, 10, "0", "15/03/2024"},
        {"settimane a cavallo d'anno", "31/12/2023", 2, 2, "0", "14/01/2024"},
        {"mese verso febbraio bisestile", "31/01/2024", 3, 1, "0", "29/02/2024"},
        {"mese verso febbraio", "31/01/2023", 3, 1, "0", "28/02/2023"},
        {"mese di 30 giorni", "31/03/2024", 3, 1, "0", "30/04/2024"},
        {"29 febbraio piu' un anno", "29/02/2024", 3, 12, "0", "28/02/2025"},
        {"fine mese", "15/01/2023", 3, 1, "1", "28/02/2023"},
        {"fine mese in giorni", "10/04/2023", 2, 2, "1", "30/04/2023"},
        {"nessuna unita'", "05/03/2024", 0, 5, "0", "05/03/2024"},
    };
    for (const CasoScadenza& k : casi) {
        SCOPED_TRACE(k.nome);
        // The case's production date is set through dataMain before each opening.
        dataMain = QString::fromLatin1(k.data);
        sqlDataBase(QStringLiteral("UPDATE Prodotti SET TipoTMC = ?, ValoreTMC = ?, FineMese = ?"),
                    {k.tipoTMC, k.valore, QString::fromLatin1(k.fineMese)});
        const CampiStampa& c = apri().campi();
        EXPECT_EQ(c.txtScadenza, QString::fromLatin1(k.scadenza));
        EXPECT_EQ(c.txtScadenzaGMA, QString::fromLatin1(k.scadenza));
        // A clamped day does not count as a date error.
        EXPECT_TRUE(logica->erroreDate().isEmpty());
    }
}

TEST_F(AperturaStampaTest, ABlankFormatLeavesItsPrintedTextAsItWas)
{
    // Format 99 has no pattern: the printed dates and the automatic lot stay empty, the box ends in two blanks.
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET StampaScadenza = 99, StampaProduzione = 99, TipoLotto = 99"));
    const CampiStampa& c = apri().campi();
    EXPECT_EQ(c.txtTipoLotto, "99  ");
    EXPECT_EQ(c.txtDataProduzione, "");
    EXPECT_EQ(c.txtScadenzaGMA, "");
    // The best-before date is still computed and shown even though its printed text is empty.
    EXPECT_EQ(c.txtScadenza, "05/09/2025");
    EXPECT_EQ(c.txtLotto, "");
    // The lot stays locked even though its pattern left it empty.
    EXPECT_TRUE(c.lottoBloccato);
}

TEST_F(AperturaStampaTest, AManualLotIsTypedAndNeverRecomputed)
{
    Impostazioni().LottoManuale = true;
    LogicaStampa& l = apri();
    EXPECT_EQ(l.campi().txtLotto, "");
    EXPECT_FALSE(l.campi().lottoBloccato);
    EXPECT_EQ(l.fuoco(), "txtLotto_0");
    l.campi().txtLotto = QStringLiteral("ab-12 X");
    l.dataScelta(QStringLiteral("01/03/2024"));
    // Picking a date recomputes the dates but never touches a typed lot.
    EXPECT_EQ(l.campi().txtLotto, "ab-12 X");
}

TEST_F(AperturaStampaTest, TheProductionDateDialogHandsItsDateBackAndTheFormRecomputes)
{
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("4");
    l.dataScelta(QStringLiteral("01/03/2024"));
    EXPECT_EQ(l.campi().txtDataProd, "01/03/2024");
    // 01/03/2024 is day 31 + 29 + 1 = 61, giving L24061, and plus 18 months gives 01/09/2025; the
    // quantity and focus are kept.
    EXPECT_EQ(l.campi().txtLotto, "L24061");
    EXPECT_EQ(l.campi().txtScadenza, "01/09/2025");
    EXPECT_EQ(l.campi().txtQuantita, "4");
    EXPECT_EQ(l.fuoco(), "txtQuantita");

    l.dataScelta(std::nullopt); // Annulla: the dates are recomputed from the unchanged date
    EXPECT_EQ(l.campi().txtDataProd, "01/03/2024");
    // After Annulla the lot is computed again from the same date, so it stays L24061.
    EXPECT_EQ(l.campi().txtLotto, "L24061");
}

TEST_F(AperturaStampaTest, TheBoxesAreFilledOncePerOpening)
{
    LogicaStampa& l = apri();
    l.campi().txtCartoni = QStringLiteral("12");
    l.campi().txtPesoN = QStringLiteral("610");
    l.dataScelta(QStringLiteral("01/03/2024"));
    // A second activation with the same code returns GiaRiempita and leaves the edited boxes and
    // date as they were.
    EXPECT_EQ(l.attiva(CodiceEsempio), LogicaStampa::Attivazione::GiaRiempita);
    EXPECT_EQ(l.campi().txtCartoni, "12");
    EXPECT_EQ(l.campi().txtPesoN, "610");
    EXPECT_EQ(l.campi().txtDataProd, "01/03/2024");
}

TEST_F(AperturaStampaTest, LeavingTheCaseCountRewritesItAndThePieces)
{
    LogicaStampa& l = apri();
    l.campi().txtCartoni = QStringLiteral("250abc");
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "250");
    // Only the leading digits are kept, 250, and 250 × 6 = 1500 is shown with a dot grouping the
    // thousands.
    EXPECT_EQ(l.campi().txtPezziPallet, "1.500");
    l.campi().txtCartoni.clear();
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "0");
    // An empty count is rewritten as 0, and so are the pieces.
    EXPECT_EQ(l.campi().txtPezziPallet, "0");
    // A fraction is not made a whole count: it stays for the print run to refuse.
    l.campi().txtCartoni = QStringLiteral("12,5");
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "12,5");
}

TEST_F(AperturaStampaTest, AProductionDateThatIsNoDateGoesBackToTheMainWindowsDate)
{
    LogicaStampa& l = apri();
    l.campi().txtDataProd = QStringLiteral("31/02/2024");
    l.esciDataProd();
    ASSERT_EQ(messaggi->messages.size(), 1);
    // An impossible day shows one critical message, then the box takes the main window's date
    // again.
    EXPECT_EQ(messaggi->messages[0].text, "Data Produzione non valida");
    EXPECT_EQ(messaggi->messages[0].title, "Controllo data");
    EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(l.campi().txtDataProd, "05/03/2024");
}

TEST_F(AperturaStampaTest, EnterInAnEmptyPalletCountDoesNothing)
{
    LogicaStampa& l = apri();
    l.campi().txtQuantita.clear();
    // An empty pallet count returns no result and prints nothing; a count of 1 prints one label
    // and asks the form to close.
    EXPECT_FALSE(l.invioQuantita().has_value());
    EXPECT_TRUE(stampante.etichette.isEmpty());
    l.campi().txtQuantita = QStringLiteral("1");
    const std::optional<EsitoCorsa> esito = l.invioQuantita();
    ASSERT_TRUE(esito.has_value());
    EXPECT_TRUE(esito->chiudi);
    EXPECT_EQ(stampante.etichette.size(), 1);
}

TEST_F(AperturaStampaTest, TheOpeningReadsThePreviewFlagAndThePrinterAgain)
{
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("Anteprima"), QStringLiteral("1"),
                       Percorsi().IniFile);
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), QStringLiteral("  Zebra  "),
                       Percorsi().IniFile);
    apri();
    EXPECT_EQ(Impostazioni().AnteprimaStampa, std::optional<bool>(true));
    // The opening reads the settings again: Anteprima "1" becomes true, and the blanks around the
    // printer name are trimmed.
    EXPECT_EQ(Impostazioni().StampanteEtichette, "Zebra");
    EXPECT_EQ(stampante.stampantiImpostate, 1);
}

} // namespace

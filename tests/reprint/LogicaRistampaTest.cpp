// The reprint form's logic on a station whose pallets the print form printed: the code's normalisation
// and check, the archive row on the boxes with its Null rules, the pallet states, the recompute in
// today's formats, the field rules, the reprint's checks, label data and archive update, and the delete.
#include "RistampaFixture.h"
#include "common/OggettiModulo.h"
#include "common/Modale.h"
#include "common/Schermate.h"
#include "common/TestSupport.h"
#include "labels/EtichetteSospese.h"
#include "platform/ui/TestiElisi.h"
#include "platform/ui/WidgetMessenger.h"
#include "reprint/FrmRistampa.h"

#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"

#include "model/Testo.h"
#include "model/Unita.h"
#include "platform/Clock.h"

#include <QFile>
#include <QLocale>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

QString conCheck(const QString& diciassette)
{
    QString s = diciassette;
    CalcolaCheckSSCC(s);
    return s;
}

const QString SSCCValido = conCheck(QStringLiteral("38001234000000001"));

} // namespace

TEST(NormalizzaSSCC, TypedAndScannedFormsAreNormalisedAndChecked)
{
    const QString s = SSCCValido;
    QString sbagliato = s;
    sbagliato[17] = QLatin1Char(sbagliato[17] == QLatin1Char('9') ? '0' : '9');
    struct Caso
    {
        const char* nome;
        QString testo;
        QString codice; // "" when refused
        const char* errore;
    };
    const QString nonValido = QStringLiteral("Codice SSCC inserito non è valido");
    const QString nonFormale = QStringLiteral("Codice SSCC inserito non è formalmente valido");
    const QList<Caso> casi{
        {"bare 18 digits", s, "00" + s, ""},
        {"with its AI", "00" + s, "00" + s, ""},
        {"bracketed AI, as printed under the symbol", "(00)" + s, "00" + s, ""},
        {"bracketed AI with blanks", "(00) " + s.left(9) + " " + s.mid(9), "00" + s, ""},
        {"hyphen inside", s.left(5) + "-" + s.mid(5), "00" + s, ""},
        {"lower-case letters dropped", "ab" + s, "00" + s, ""},
        {"any two leading characters", "XY" + s, "XY" + s, ""},
        // A pallet label's GS1-128 scanned whole: the SSCC first, then the GTIN and the count, with or
        // without the symbology identifier the scanner puts in front.
        {"scanned symbol with more element strings", "00" + s + "02" + "08001234567897" + "37" + "48", "00" + s, ""},
        {"scanned symbol with its identifier", "]C100" + s + "02" + "08001234567897" + "37" + "48", "00" + s, ""},
        {"identifier and the SSCC alone", "]C100" + s, "00" + s, ""},
        {"human-readable line of the whole symbol", "(00) " + s + " (02) 08001234567897 (37) 48", "00" + s, ""},
        {"21 characters: the first 20 are the code", "00" + s + "7", "00" + s, ""},
        {"17 digits", s.left(17), "", "v"},
        {"19 characters", "0" + s, "", "v"},
        {"wrong check digit", sbagliato, "", "f"},
        {"bracketed with a wrong check digit", "(00)" + sbagliato, "", "f"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const CodiceSSCC r = NormalizzaSSCC(c.testo);
        if (c.codice.isEmpty()) {
            EXPECT_EQ(r.errore, QLatin1String(c.errore) == QLatin1String("v") ? nonValido : nonFormale);
        } else {
            EXPECT_TRUE(r.ok()) << r.errore.toStdString();
            EXPECT_EQ(r.codice, c.codice);
            EXPECT_EQ(r.sscc(), s);
        }
    }
}

TEST_F(RistampaFixture, RefusedOrUnknownCodesShowTheirMessageAndKeepWaiting)
{
    stampaPallet(1);
    messaggi->messages.clear();
    struct Caso
    {
        QString testo;
        QString messaggio;
        QString titolo;
        QString box; // what the SSCC box holds afterwards
    };
    const QList<Caso> casi{
        {"123", "Codice SSCC inserito non è valido", "Controllo SSCC", "123"},
        {"(00)" + SSCCValido.left(17) + "0", "", "", ""},
        {SSCCValido, "Codice SSCC immesso non trovato tra etichette precedentemente elaborate", "Controllo Codice SSCC",
         "00" + SSCCValido},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        messaggi->messages.clear();
        LogicaRistampa& l = cerca(c.testo);
        ASSERT_EQ(messaggi->messages.size(), 1);
        const platform::Message& m = messaggi->messages.first();
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(m.text, c.messaggio);
            EXPECT_EQ(m.title, c.titolo);
            EXPECT_EQ(l.campi().txtSSCCCode, c.box);
        }
        EXPECT_EQ(dopo.fuoco, "txtSSCCCode");
        EXPECT_FALSE(l.campi().datiVisibili);
        EXPECT_FALSE(l.campi().visStampa);
        EXPECT_FALSE(l.campi().ssccBloccato);
    }

    // An empty box shows the search button, without a message.
    messaggi->messages.clear();
    cerca(QString());
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_EQ(dopo.fuoco, "cmdTrova_0");
    EXPECT_TRUE(ristampa->campi().visTrova);
}

TEST_F(RistampaFixture, ThePalletShowsAsPrintedAndAnEnterLaterOnlyMovesToStampa)
{
    const QStringList sscc = stampaPallet(2);
    ASSERT_EQ(sscc.size(), 2);
    const CampiStampa prima = logica->campi();
    LogicaRistampa& l = cerca("(00)" + sscc[1]);
    EXPECT_TRUE(testiMessaggi().isEmpty()) << testiMessaggi().join(" | ").toStdString();
    const CampiRistampa& c = l.campi();
    EXPECT_EQ(c.txtSSCCCode, "00" + sscc[1]);
    EXPECT_TRUE(c.datiVisibili);
    EXPECT_FALSE(c.visTrova);
    EXPECT_TRUE(c.ssccBloccato);
    EXPECT_EQ(dopo.fuoco, "cmdStampa");
    for (auto campo :
         {&CampiStampa::txtCodice, &CampiStampa::txtDescrizione1, &CampiStampa::txtCartoni, &CampiStampa::txtPezzi,
          &CampiStampa::txtPezziPallet, &CampiStampa::txtStrati, &CampiStampa::txtVariante, &CampiStampa::txtPesoN,
          &CampiStampa::txtLotto, &CampiStampa::txtDataProd, &CampiStampa::txtScadenza, &CampiStampa::txtTipoLotto,
          &CampiStampa::txtTipoTMC, &CampiStampa::txtFineMese, &CampiStampa::txtID, &CampiStampa::txtDataProduzione,
          &CampiStampa::txtScadenzaGMA, &CampiStampa::txtDBrand})
        EXPECT_EQ(c.*campo, prima.*campo);
    EXPECT_EQ(c.txtCodiceITF, prima.txtCodiceITF);
    EXPECT_EQ(c.lblOraStampa, "05/03/2024 09:07:30");
    EXPECT_EQ(c.txtQuantita, QString::number(Impostazioni().CopieRistampa));

    EXPECT_EQ(l.cerca().fuoco, "cmdStampa");
}

TEST_F(RistampaFixture, NullColumnsShowAsTheFormShowsThem)
{
    sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, DataProduzione, Stato) VALUES (?, '04/03/2024', 'P')"),
                {SSCCValido});
    LogicaRistampa& l = cerca(SSCCValido);
    const CampiRistampa& c = l.campi();
    ASSERT_TRUE(c.datiVisibili) << testiMessaggi().join(" | ").toStdString();
    const QList<std::pair<const char*, QString>> attesi{
        {"txtCodice", c.txtCodice},
        {"", QString()},
        {"txtCartoni", c.txtCartoni},
        {"", QString()},
        {"txtPezzi", c.txtPezzi},
        {"", QString()},
        {"txtStrati", c.txtStrati},
        {"", " "},
        {"txtVariante", c.txtVariante},
        {"", " "},
        {"txtPesoN", c.txtPesoN},
        {"", " "},
        {"txtVolume", c.txtVolume},
        {"", " "},
        {"txtCodiceArticolo", c.txtCodiceArticolo},
        {"", " "},
        {"txtFormato", c.txtFormato},
        {"", " "},
        {"txtCodiceTipoTMC", c.txtCodiceTipoTMC},
        {"", " "},
        {"txtTipoTMC", c.txtTipoTMC},
        {"", "???"},
        {"txtFineMese", c.txtFineMese},
        {"", "N"},
        {"txtValoreTMC", c.txtValoreTMC},
        {"", QString()},
        {"txtStampaLotto", c.txtStampaLotto},
        {"", "00"},
        {"lblOraStampa", c.lblOraStampa},
        {"", " "},
        {"txtLotto", c.txtLotto},
        {"", QString()},
        {"txtPezziPallet", c.txtPezziPallet},
        {"", "0"},
    };
    for (qsizetype i = 0; i < attesi.size(); i += 2)
        EXPECT_EQ(attesi[i].second, attesi[i + 1].second) << attesi[i].first;
    // No unit: the best-before date is the production date itself.
    EXPECT_EQ(c.txtScadenza, "04/03/2024");

    // Numbers through their masks.
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Quantita = 7, Pezzi = 12, Strati = 3, Variante = 4, "
                               "PesoNetto = 12.5, PesoLordo = 812.6, Volume = 2.5, TipoTMC = '3', ValoreTMC = 18, "
                               "FineMese = '1', TipoLotto = 4"));
    ristampa.reset();
    const CampiRistampa& d = cerca(SSCCValido).campi();
    EXPECT_EQ(d.txtCartoni, "7");
    EXPECT_EQ(d.txtPezzi, "12");
    EXPECT_EQ(d.txtPezziPallet, "84");
    EXPECT_EQ(d.txtStrati, "3");
    EXPECT_EQ(d.txtVariante, "04");
    // Weights and volume keep their decimals, as the first label printed them.
    EXPECT_EQ(d.txtPesoN, "12,5");
    EXPECT_EQ(d.txtPesoL, "812,6");
    EXPECT_EQ(d.txtVolume, "2,5");
    EXPECT_EQ(d.txtTipoTMC, "Mesi");
    EXPECT_EQ(d.txtValoreTMC, "18");
    EXPECT_EQ(d.txtFineMese, "S");
    EXPECT_EQ(d.txtStampaLotto, "04");
    EXPECT_EQ(d.txtTipoLotto, QString::fromUtf8("04  L«AA»«MM»«GG»"));
    EXPECT_EQ(d.txtScadenza, "30/09/2025");
}

TEST_F(RistampaFixture, ThePalletStateDecidesButtonsAndBoxes)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    Impostazioni().LottoManuale = true;
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("LottoManuale"), QStringLiteral("1"),
                       Percorsi().IniFile);
    using A = AspettoCasella;
    struct Caso
    {
        const char* nome;
        QVariant stato;
        bool stampa, elimina;
        A cartoni, aggDisp, misure;
        bool lottoBloccato;
    };
    const QList<Caso> casi{
        {"no value", QVariant(QMetaType::fromType<QString>()), false, false, A::BloccatoFinestra, A::BloccatoFinestra,
         A::Modificabile, true},
        {"P", "P", true, true, A::Modificabile, A::Modificabile, A::Modificabile, false},
        {"A", "A", false, false, A::BloccatoBianco, A::BloccatoBianco, A::BloccatoBianco, true},
        {"another state", "S", true, false, A::BloccatoBianco, A::BloccatoBianco, A::BloccatoBianco, true},
        {"P with blanks", " P", true, false, A::BloccatoBianco, A::BloccatoBianco, A::BloccatoBianco, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sqlAttivita(QStringLiteral("UPDATE Attivita SET Stato = ?"), {c.stato});
        const CampiRistampa& r = cerca(sscc).campi();
        ASSERT_TRUE(r.datiVisibili);
        EXPECT_EQ(r.visStampa, c.stampa);
        EXPECT_EQ(r.visElimina, c.elimina);
        EXPECT_EQ(r.aspettoCartoni, c.cartoni);
        EXPECT_EQ(r.aspettoAggDisp, c.aggDisp);
        EXPECT_EQ(r.aspettoMisure, c.misure);
        EXPECT_EQ(r.lottoBloccato, c.lottoBloccato);
        EXPECT_EQ(dopo.fuoco, c.stampa ? "cmdStampa" : "");
    }
    // Automatic lots: the lot box is locked whatever the state.
    Impostazioni().LottoManuale = false;
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Stato = 'P'"));
    ristampa->impostaCampi();
    EXPECT_TRUE(ristampa->campi().lottoBloccato);
}

TEST_F(RistampaFixture, AMissingProductIsToldAndAMissingBrandHidesItsFields)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Codice = 'NESSUNO'"));
    messaggi->messages.clear();
    {
        const CampiRistampa& c = cerca(sscc).campi();
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_EQ(messaggi->messages[0].text, "Articolo non più esistente nel DataBase");
        EXPECT_EQ(messaggi->messages[0].title, "Segnalazione DataBase");
        EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Information);
        EXPECT_TRUE(c.datiVisibili);
        EXPECT_TRUE(c.visStampa);
        EXPECT_TRUE(c.visStrati); // the brand's flags still
    }
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Brand = 'ALTRO'"));
    messaggi->messages.clear();
    const CampiRistampa& c = cerca(sscc).campi();
    EXPECT_TRUE(c.datiVisibili);
    EXPECT_FALSE(c.visStrati || c.visVariante || c.visPesoN || c.visPesoL || c.visVolume);
    EXPECT_EQ(c.visAgg, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(c.txtID.isEmpty());
    EXPECT_TRUE(c.txtEtichetta.isEmpty());
}

TEST_F(RistampaFixture, AFailureAfterTheCheckReturnsToWaitingWithItsReason)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    for (const QVariant& data : {QVariant(QMetaType::fromType<QString>()), QVariant(" "), QVariant("31/02/2024")}) {
        SCOPED_TRACE(data.toString().toStdString());
        sqlAttivita(QStringLiteral("UPDATE Attivita SET DataProduzione = ?"), {data});
        messaggi->messages.clear();
        const CampiRistampa& c = cerca(sscc).campi();
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_TRUE(messaggi->messages[0].text.startsWith("Data di produzione del pallet non valida"));
        EXPECT_FALSE(c.datiVisibili);
        EXPECT_FALSE(c.visStampa || c.visElimina || c.ssccBloccato);
        EXPECT_TRUE(c.txtCodice.isEmpty());
    }

    // An archive that cannot be read.
    const QString percorso = PercorsoAttivita();
    QFile::remove(percorso);
    QFile::remove(percorso + "-wal");
    QFile::remove(percorso + "-shm");
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    messaggi->messages.clear();
    const CampiRistampa& c = cerca(sscc).campi();
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_TRUE(messaggi->messages[0].text.startsWith("Impossibile leggere il pallet SSCC " + sscc));
    EXPECT_FALSE(c.datiVisibili || c.visStampa);
}

TEST_F(RistampaFixture, TheRecomputeUsesTodaysFormatsOnTheArchivedDate)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    const QString lottoPrima = archivio().first().Lotto;
    const QString dateSet = Percorsi().FileFormati;

    // A lot format changed since: the new lot; hours and minutes of the reprint's time.
    ScriviImpostazione("Lotto", "01", QString::fromUtf8("X«GG»«hh»«mm»"), dateSet);
    platform::Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(14, 25, 0)));
    EXPECT_EQ(cerca(sscc).campi().txtLotto, "X051425");
    EXPECT_TRUE(ristampa->campi().lottoBloccato);

    // No format for the archived number: the archived lot stays, still locked.
    ScriviImpostazione("Lotto", "01", QString(), dateSet);
    EXPECT_EQ(cerca(sscc).campi().txtLotto, lottoPrima);
    EXPECT_TRUE(ristampa->campi().lottoBloccato);

    // Lots typed by hand: the archived lot stays and the box is free.
    ScriviImpostazione("Lotto", "01", QString::fromUtf8("Y«GG»"), dateSet);
    Impostazioni().LottoManuale = true;
    EXPECT_EQ(cerca(sscc).campi().txtLotto, lottoPrima);
    EXPECT_FALSE(ristampa->campi().lottoBloccato);

    // A unit other than 1-3: the production date is the best-before date.
    sqlAttivita(QStringLiteral("UPDATE Attivita SET TipoTMC = '7'"));
    EXPECT_EQ(cerca(sscc).campi().txtScadenza, "05/03/2024");
    EXPECT_EQ(ristampa->campi().txtScadenzaAMG, "240305");
    EXPECT_EQ(ristampa->campi().txtProduzioneAMG, "240305");

    // The default copies are the reprint's.
    Impostazioni().CopieRistampa = 2;
    EXPECT_EQ(cerca(sscc).campi().txtQuantita, "2");
}

TEST_F(RistampaFixture, CopiesAndCasesRules)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    LogicaRistampa& l = cerca(sscc);
    Impostazioni().CopieRistampa = 3;
    for (const QString& copie : {QStringLiteral("3"), QString(), QStringLiteral("0")}) {
        messaggi->messages.clear();
        l.campi().txtQuantita = copie;
        EXPECT_EQ(l.esciQuantita().fuoco, "txtQuantita");
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_EQ(messaggi->messages[0].text, "Quantità etichette immessa non valida");
        EXPECT_EQ(messaggi->messages[0].title, "Controllo numero etichette");
        EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(l.campi().txtQuantita, "3");
    }
    messaggi->messages.clear();
    // Left again with the refused default: the same message.
    EXPECT_EQ(l.esciQuantita().fuoco, "txtQuantita");
    l.campi().txtQuantita = QStringLiteral("2");
    EXPECT_EQ(l.esciQuantita().fuoco, "");
    EXPECT_EQ(messaggi->messages.size(), 1);

    l.campi().txtCartoni = QStringLiteral("12ab");
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "12");
    EXPECT_EQ(l.campi().txtPezziPallet, QLocale().toString(12 * ValoreNumerico(l.campi().txtPezzi), 'f', 0));
    l.campi().txtCartoni.clear();
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "0");
    EXPECT_EQ(l.campi().txtPezziPallet, "0");
    l.campi().txtCartoni = QStringLiteral("12,5");
    l.esciCartoni();
    EXPECT_EQ(l.campi().txtCartoni, "12,5");

    // A setting the properties dialog stored as "0" (no choice made) starts the form at one copy.
    Impostazioni().CopieRistampa = 0;
    EXPECT_EQ(cerca(sscc).campi().txtQuantita, "1");
}

TEST_F(RistampaFixture, EveryRefusalNamesItsReasonAndNothingIsPrintedOrWritten)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    const QVariantMap riga = rigaGrezza(sscc);
    struct Caso
    {
        const char* nome;
        std::function<void(CampiRistampa&)> cambia;
        QString testo;
        QString titolo;
        QString fuoco;
    };
    const QString controllo = QStringLiteral("Controllo informazioni per la stampa");
    // A box the form never lets the operator change holds the archive's value: no box takes the focus.
    const QString archivio = QStringLiteral(
        "\nIl valore è quello registrato nell'archivio: la ristampa non può cambiarlo.");
    const QList<Caso> casi{
        {"no cases", [](CampiRistampa& c) { c.txtCartoni = "0"; }, "Inserire quantita' ", controllo, "txtCartoni"},
        // Negative counts, as the print run refuses them.
        {"negative cases", [](CampiRistampa& c) { c.txtCartoni = "-4"; },
         "Il campo Confezioni per Pallet non può essere negativo", controllo, "txtCartoni"},
        {"negative layers", [](CampiRistampa& c) { c.txtStrati = "-1"; }, "Il campo Strati non può essere negativo",
         controllo, "txtStrati"},
        {"negative pieces", [](CampiRistampa& c) { c.txtPezzi = "-6"; },
         "Il campo Pezzi per Confezione non può essere negativo" + archivio, controllo, ""},
        // A variant, shelf life or weight stored negative by another program: the print run's words.
        {"negative variant", [](CampiRistampa& c) { c.txtVariante = "-5"; },
         "Il campo Variante non può essere negativo" + archivio, controllo, ""},
        {"negative shelf life", [](CampiRistampa& c) { c.txtValoreTMC = "-5"; },
         "Il campo TMC non può essere negativo" + archivio, controllo, ""},
        {"negative volume", [](CampiRistampa& c) { c.txtVolume = "-1"; }, "Il campo Volume non può essere negativo",
         controllo, "txtVolume"},
        {"cases with a fraction", [](CampiRistampa& c) { c.txtCartoni = "12,5"; },
         "Il campo Confezioni per Pallet deve contenere un numero intero: \"12,5\"", controllo, "txtCartoni"},
        {"no lot", [](CampiRistampa& c) { c.txtLotto = "  "; }, "Inserire il lotto", controllo, ""},
        // The lot's format missing from date.set (an empty file): the file is named.
        {"no lot and no lot format",
         [](CampiRistampa& c) {
             c.txtLotto = "  ";
             c.DescTipoLotto.clear();
         },
         QStringLiteral("Lotto non calcolato: il file %1 non contiene il formato del lotto 01 (sezione Lotto). "
                        "Aggiungere il formato al file, poi riaprire la finestra.")
             .arg(QDir::toNativeSeparators(Percorsi().FileFormati)),
         controllo, ""},
        {"no copies", [](CampiRistampa& c) { c.txtQuantita = " "; }, "Inserire numero copie da ristampare", controllo,
         "txtQuantita"},
        {"no SSCC", [](CampiRistampa& c) { c.txtSSCCCode.clear(); }, "Immettere Codice SSCC",
         "Controllo dati per ristampa", "txtSSCCCode"},
        {"missing layout", [](CampiRistampa& c) { c.txtEtichetta = "Manca.lpp"; }, "Errore stampa",
         "Messaggio attenzione", ""},
        {"layout outside Label", [](CampiRistampa& c) { c.txtEtichetta = "../init.set"; },
         "Nome del modulo etichetta non valido: \"../init.set\" (deve essere un file della cartella Label)", controllo,
         ""},
        {"weight not a number", [](CampiRistampa& c) { c.txtPesoL = "12kg"; },
         "Il campo Peso Lordo non contiene un numero valido: \"12kg\"", controllo, "txtPesoL"},
        {"an object off the page",
         [this](CampiRistampa& c) {
             Modulo fuori = oggettimodulo::ModuloA4({oggettimodulo::Testo(5, 300, 30, 5, QStringLiteral("Fuori"))});
             ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/Fuori.lpp")), fuori));
             c.txtEtichetta = "Fuori.lpp";
         },
         "L'etichetta Fuori.lpp non può stampare l'oggetto 1 (testo \"Fuori\"): sta tutto fuori dalla pagina di "
         "210,0 x 297,0 mm",
         controllo, ""},
        // A first description in a script no installed font draws: the first print took it from another
        // station, or before its font was removed.
        {"a description no installed font draws",
         [this](CampiRistampa& c) {
             scriviModulo("Descrizione.lpp", {"<91>", "Prodotto: <52>"});
             c.txtEtichetta = "Descrizione.lpp";
             c.txtDescrizione1 = QStringLiteral("Passata தமிழ்");
         },
         "L'etichetta Descrizione.lpp non può stampare il carattere \"த\" (U+0BA4) nell'oggetto 2 (testo \"Prodotto: "
         "<52>\"): nessun carattere installato lo disegna, e al suo posto si stamperebbe un riquadro vuoto.",
         controllo, ""},
        // Last: the layout stays changed.
        {"a lot the label's barcode cannot carry",
         [this](CampiRistampa& c) {
             scriviModulo("Logistica.lpp", {"<91>", "<BC0015300>LOTTO <80>"});
             c.txtLotto = "L24_A";
         },
         "L'etichetta Logistica.lpp non può stampare il codice a barre <BC0015300>LOTTO <80>:\n31005- Barcode Code39: "
         "dati non codificabili \"LOTTO L24_A\": il carattere \"_\" in posizione 10 non è ammesso (il codice accetta: "
         "cifre, lettere A-Z, spazio e - . $ / + %)",
         controllo, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        LogicaRistampa& l = cerca(sscc);
        c.cambia(l.campi());
        messaggi->messages.clear();
        const LogicaRistampa::Dopo d = l.stampa();
        EXPECT_FALSE(d.chiudi);
        EXPECT_EQ(d.fuoco, c.fuoco);
        // One box each: a missing layout says "Errore stampa" alone.
        ASSERT_EQ(messaggi->messages.size(), 1);
        const platform::Message& m = messaggi->messages.last();
        EXPECT_EQ(m.text, c.testo);
        EXPECT_EQ(m.title, c.titolo);
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    EXPECT_EQ(stampante.etichette.size(), 1); // the first print only
    EXPECT_EQ(rigaGrezza(sscc), riga);
}

TEST_F(RistampaFixture, TheReprintChangesExactlyTheListedColumns)
{
    const QStringList stampati = stampaPallet(2);
    ASSERT_EQ(stampati.size(), 2);
    const QString sscc = stampati[1];
    const QVariantMap prima = rigaGrezza(sscc);
    Impostazioni().LottoManuale = true;
    LogicaRistampa& l = cerca(sscc);
    CampiRistampa& c = l.campi();
    c.txtCartoni = QStringLiteral("12");
    c.txtStrati = QStringLiteral("4");
    c.txtPesoN = QStringLiteral("500");
    c.txtPesoL = QStringLiteral("612");
    c.txtVolume = QStringLiteral("2");
    c.txtLotto = QStringLiteral("ab-12/X ");
    c.txtAgg = {QStringLiteral(" uno "), QString(), QStringLiteral("tre")};
    c.txtDisp = {QStringLiteral("d1"), QString(), QString(), QString(), QStringLiteral("d5")};
    c.txtQuantita = QStringLiteral("2");
    ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();

    const QVariantMap dopo = rigaGrezza(sscc);
    const double pezzi = prima.value("Pezzi").toDouble();
    const QVariantMap cambiati{
        {"Quantita", 12.0},   {"PezziTotale", 12 * pezzi},
        {"Strati", 4.0},      {"PesoNetto", 500.0},
        {"PesoLordo", 612.0}, {"Volume", 2.0},
        {"Lotto", "ab-12/X"}, {"Agg1", "uno"},
        {"Agg2", " "},        {"Agg3", "tre"},
        {"Disp1", "d1"},      {"Disp2", " "},
        {"Disp3", " "},       {"Disp4", " "},
        {"Disp5", "d5"},
    };
    for (auto it = prima.constBegin(); it != prima.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (cambiati.contains(it.key())) {
            EXPECT_EQ(dopo.value(it.key()).toString(), cambiati.value(it.key()).toString());
        } else if (it.key() != "Pezzi") {
            EXPECT_EQ(dopo.value(it.key()), it.value());
        }
    }
    EXPECT_EQ(dopo.value("Pezzi").toDouble(), pezzi);

    ASSERT_EQ(stampante.etichette.size(), 3);
    const DatiEtichetta& d = stampante.etichette.last().dati;
    EXPECT_EQ(d[0], sscc);
    EXPECT_EQ(d[10], "12X");
    EXPECT_EQ(d[80], "ab-12/X");
    EXPECT_EQ(d[88], "0002");
    EXPECT_EQ(d[64], "09:07"); // the first print's time
    EXPECT_EQ(stampante.etichette.last().copie, 2);
    EXPECT_EQ(archivio().size(), 2);
}

TEST_F(RistampaFixture, ZeroCopiesPrintNothingButTheArchiveIsUpdatedAndPreviewPrintsOnce)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    LogicaRistampa& l = cerca(sscc);
    l.campi().txtQuantita = QStringLiteral("0");
    l.campi().txtCartoni = QStringLiteral("9");
    ASSERT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 2);
    EXPECT_EQ(stampante.etichette.last().copie, 0);
    EXPECT_EQ(rigaGrezza(sscc).value("Quantita").toDouble(), 9.0);

    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("Anteprima"), QStringLiteral("1"),
                       Percorsi().IniFile);
    LogicaRistampa& p = cerca(sscc);
    EXPECT_EQ(Impostazioni().AnteprimaStampa, std::optional<bool>(true));
    p.campi().txtQuantita = QStringLiteral("2");
    ASSERT_TRUE(p.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 3);
    EXPECT_EQ(stampante.etichette.last().copie, 1);
    EXPECT_EQ(stampante.etichette.last().dati[88], "1");
}

TEST_F(RistampaFixture, AnArchiveErrorAtTheUpdateIsReportedAndTheFormStays)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    LogicaRistampa& l = cerca(sscc);
    sqlAttivita(
        QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON Attivita BEGIN SELECT RAISE(ABORT, 'no'); END"));
    messaggi->messages.clear();
    const LogicaRistampa::Dopo d = l.stampa();
    EXPECT_FALSE(d.chiudi);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_TRUE(messaggi->messages[0].text.contains("l'archivio non è stato aggiornato"));
    EXPECT_TRUE(l.campi().visStampa);
}

// The layers a label prints are the layers its archive row keeps, as the reprint shows them: a blank
// box printed "STRATI " where its archived 0 reprinted "STRATI 0", and "05" reprinted as 5.
TEST_F(RistampaFixture, ALabelAndItsReprintPrintTheSameLayers)
{
    struct Caso
    {
        const char* strati;
        const char* stampati;
        double archiviati;
    };
    const Caso casi[] = {{"", "0", 0}, {" ", "0", 0}, {"05", "5", 5}, {"+3", "3", 3}, {"12", "12", 12}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string("\"") + k.strati + "\"");
        sqlAttivita(QStringLiteral("DELETE FROM Attivita"));
        stampante.etichette.clear();
        LogicaStampa& l = apri();
        l.campi().txtStrati = QString::fromUtf8(k.strati);
        l.campi().txtQuantita = QStringLiteral("1");
        ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_EQ(stampante.etichette.size(), 1);
        const QString sscc = stampante.etichette[0].dati[0];
        EXPECT_EQ(stampante.etichette[0].dati[66], QString::fromUtf8(k.stampati));
        EXPECT_EQ(rigaGrezza(sscc).value("Strati").toDouble(), k.archiviati);

        ASSERT_TRUE(cerca(sscc).stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_EQ(stampante.etichette.size(), 2);
        EXPECT_EQ(stampante.etichette[1].dati[66], stampante.etichette[0].dati[66]);
        EXPECT_EQ(rigaGrezza(sscc).value("Strati").toDouble(), k.archiviati);
    }
}

TEST_F(RistampaFixture, TheDeleteAsksTwiceAndTakesEveryRowOfTheSSCC)
{
    const QStringList sscc = stampaPallet(2);
    ASSERT_EQ(sscc.size(), 2);
    struct Caso
    {
        QList<MsgAnswer> risposte;
        bool eliminato;
    };
    for (const Caso& c : {Caso{{MsgAnswer::Cancel}, false}, Caso{{MsgAnswer::Ok, MsgAnswer::No}, false},
                          Caso{{MsgAnswer::Ok, MsgAnswer::Yes}, true}}) {
        LogicaRistampa& l = cerca(sscc[0]);
        messaggi->messages.clear();
        messaggi->answers = c.risposte;
        EXPECT_EQ(l.elimina().chiudi, c.eliminato);
        ASSERT_EQ(messaggi->messages.size(), c.risposte.size());
        EXPECT_EQ(messaggi->messages[0].text, "Eliminazione SSCC, sei sicuro ?");
        EXPECT_EQ(messaggi->messages[0].title, "Attenzione !!!!!");
        EXPECT_EQ(messaggi->messages[0].buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(messaggi->messages[0].defaultButton, 1); // Annulla: Enter declines
        if (c.risposte.size() > 1) {
            EXPECT_EQ(messaggi->messages[1].text, "Sei sicuro ?");
            EXPECT_EQ(messaggi->messages[1].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(messaggi->messages[1].defaultButton, 1); // No
        }
        EXPECT_EQ(archivio().size(), c.eliminato ? 1 : 2);
    }
    const QList<RigaAttivita> rimaste = archivio();
    ASSERT_EQ(rimaste.size(), 1);
    EXPECT_EQ(rimaste[0].SSCC, sscc[1]);
}

// The label of a reprint is the label of the first print, under either regional settings.
// The reprint comes the next afternoon: every slot is the first print's, the time of slot 64 too.
TEST_F(RistampaFixture, TheReprintGivesTheFirstPrintsLabelData)
{
    const QDateTime primaStampa(QDate(2024, 3, 5), QTime(9, 7, 30));
    const QDateTime ristampa(QDate(2024, 3, 6), QTime(14, 41, 12));
    for (const char* locale : {"it_IT", "C"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        platform::Clock::setFixed(primaStampa);
        sqlAttivita(QStringLiteral("DELETE FROM Attivita"));
        sqlDataBase(QStringLiteral("UPDATE Prodotti SET PesoLordo = 1234, PesoNetto = 1100, Volume = 2"));
        stampante.etichette.clear();
        const QStringList sscc = stampaPallet(3);
        ASSERT_EQ(sscc.size(), 3);
        ASSERT_EQ(stampante.etichette.size(), 3);
        const StampaRegistrata::Etichetta prima = stampante.etichette[1];
        EXPECT_EQ(prima.dati[64], "09:07");
        platform::Clock::setFixed(ristampa);
        LogicaRistampa& l = cerca("(00) " + sscc[1]);
        l.campi().txtQuantita = QString::number(ValoreNumerico(prima.dati[88]));
        ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        const StampaRegistrata::Etichetta& ristampata = stampante.etichette.last();
        EXPECT_EQ(ristampata.percorsoModulo, prima.percorsoModulo);
        for (int slot = 0; slot < 100; ++slot)
            EXPECT_EQ(ristampata.dati[slot], prima.dati[slot]) << "slot " << slot;
        EXPECT_EQ(archivio().size(), 3);
        // The first label made under the mark of the pallet's archive row, which a held label must
        // carry to be published for it; the reprint under none, as nothing of it may be published.
        EXPECT_EQ(prima.marca, MarcaEtichetta(archivio()[1]));
        EXPECT_FALSE(prima.marca.isEmpty());
        EXPECT_EQ(ristampata.marca, "");
    }
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
}

// Slot 64 from a print date the archive holds without its time (midnight, as a date alone reads), and
// from one that is no date (the time of the reprint, the only one there is).
TEST_F(RistampaFixture, TheFirstPrintsTimeFromADateWithoutTimeOrNoDate)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(14, 41, 12)));
    struct Caso
    {
        const char* dataStampa;
        const char* ora;
    };
    for (const Caso& c : {Caso{"05/03/2024", "00:00"}, Caso{"ieri sera", "14:41"}}) {
        SCOPED_TRACE(c.dataStampa);
        sqlAttivita(QStringLiteral("UPDATE Attivita SET DataStampa = ?"), {QString::fromUtf8(c.dataStampa)});
        LogicaRistampa& l = cerca(sscc);
        ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_FALSE(stampante.etichette.isEmpty());
        EXPECT_EQ(stampante.etichette.last().dati[64], c.ora);
    }
}

namespace {

// The form shown and active, `testo` typed into its SSCC box and ended with Enter.
bool cercaNelModulo(FrmRistampa& form, const QString& testo)
{
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs))
        return false;
    auto* codice = form.findChild<QLineEdit*>(QStringLiteral("txtSSCCCode"));
    codice->setFocus();
    QTest::keyClicks(codice, testo);
    QTest::keyClick(codice, Qt::Key_Return);
    return true;
}

// A variant below zero that another program archived shows with its sign, as the product form shows one
// (its two-character box cut "-05" to "-0"), and the reprint refuses it saying that the value is the
// archive's, which no box of the form changes: no box takes the focus.
TEST_F(RistampaFixture, ANegativeArchivedVariantIsShownWithItsSignAndRefusedAsTheArchives)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Variante = -5"));
    FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
    ASSERT_TRUE(cercaNelModulo(form, sscc));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("txtVariante"))->text(), "-5");
    messaggi->messages.clear();
    form.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].text, "Il campo Variante non può essere negativo\nIl valore è quello registrato "
                                          "nell'archivio: la ristampa non può cambiarlo.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(stampante.etichette.size(), 1); // the first print only
}

// "&Stampa" pressed by its access key with a box still being edited: the box's leave
// step runs first, so the label and the archive row carry the count as typed.
TEST_F(RistampaFixture, TheAccessKeysTakeTheBoxBeingEditedAsLeft)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    const double pezzi = rigaGrezza(sscc).value("Pezzi").toDouble();
    FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
    ASSERT_TRUE(cercaNelModulo(form, sscc));
    auto* cartoni = form.findChild<QLineEdit*>(QStringLiteral("txtCartoni"));
    cartoni->setFocus();
    cartoni->selectAll();
    QTest::keyClicks(cartoni, QStringLiteral("12ab"));
    QTest::keyClick(cartoni, Qt::Key_S, Qt::AltModifier);
    // An access key presses its button at once.
    EXPECT_EQ(form.result(), QDialog::Accepted) << testiMessaggi().join(" | ").toStdString();
    const QVariantMap riga = rigaGrezza(sscc);
    EXPECT_EQ(riga.value("Quantita").toDouble(), 12.0);
    EXPECT_EQ(riga.value("PezziTotale").toDouble(), 12 * pezzi);
    ASSERT_EQ(stampante.etichette.size(), 2);
    EXPECT_EQ(stampante.etichette.last().dati[37].toDouble(), 12.0);
}

// "&Stampa" pressed by a click (press and release delivered together) or by Alt+S while the copies box
// is still being edited: the box's check runs first. A count other than 1 or 2 gives its one message,
// the box shows the default and keeps the focus, and nothing is printed or written; 1 or 2 print as
// many copies with no message.
TEST_F(RistampaFixture, StampaChecksTheCopiesBeingTypedBeforeItPrints)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    Impostazioni().CopieRistampa = 1;
    struct Caso
    {
        const char* copie;
        int stampate; // copies sent, 0: refused
    };
    const Caso casi[] = {{"3", 0}, {"0", 0}, {"", 0}, {"2", 2}, {"1", 1}};
    for (const bool clic : {true, false}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(clic ? "click, " : "Alt+S, ") + "\"" + k.copie + "\"");
            FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
            ASSERT_TRUE(cercaNelModulo(form, sscc));
            QApplication::processEvents();
            auto* stampa = form.findChild<QPushButton*>(QStringLiteral("cmdStampa"));
            ASSERT_TRUE(stampa->isVisible()) << testiMessaggi().join(" | ").toStdString();
            auto* copie = form.findChild<QLineEdit*>(QStringLiteral("txtQuantita"));
            copie->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), copie);
            copie->selectAll();
            copie->del();
            QTest::keyClicks(copie, QString::fromLatin1(k.copie));
            messaggi->messages.clear();
            const qsizetype prima = stampante.etichette.size();
            if (clic)
                QTest::mouseClick(stampa, Qt::LeftButton);
            else
                QTest::keyClick(copie, Qt::Key_S, Qt::AltModifier);
            QApplication::processEvents();
            if (k.stampate > 0) {
                ASSERT_EQ(stampante.etichette.size(), prima + 1);
                EXPECT_EQ(stampante.etichette.last().copie, k.stampate);
                EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();
                EXPECT_EQ(form.result(), QDialog::Accepted);
                continue;
            }
            EXPECT_EQ(stampante.etichette.size(), prima);
            EXPECT_EQ(testiMessaggi(), QStringList({"Quantità etichette immessa non valida"}));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(copie->text(), "1");
            EXPECT_EQ(QApplication::focusWidget(), copie);
        }
    }
}

// The operator's keys only: the pallet's whole symbol scanned with its end character, then Enter on
// "&Stampa", which the look-up left with the focus (and its focus mark).
TEST_F(RistampaFixture, AfterTheLookUpEnterOnStampaPrints)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    testsupport::SalvaSchermata(&form, QStringLiteral("ristampa-attesa"));
    ASSERT_TRUE(cercaNelModulo(form, "]C100" + sscc + "0208001234567897" + "3748"));
    auto* stampa = form.findChild<QPushButton*>(QStringLiteral("cmdStampa"));
    ASSERT_TRUE(stampa->isVisible()) << testiMessaggi().join(" | ").toStdString();
    testsupport::SalvaSchermata(&form, QStringLiteral("ristampa"));
    ASSERT_TRUE(stampa->hasFocus());
    const int prima = int(stampante.etichette.size());
    QTest::keyClick(stampa, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(stampante.etichette.size(), prima + 1);
}

// A pallet that another program archived with blanks or a tab around its SSCC is found through the form
// by the SSCC alone, printed again with its own row corrected, and deleted, its row gone.
TEST_F(RistampaFixture, AnSSCCArchivedWithBlanksOrATabAroundItIsFoundReprintedAndDeleted)
{
    const QStringList sscc = stampaPallet(3);
    const QStringList archiviati{" " + sscc[0] + "  ", "\t" + sscc[1], sscc[2] + "\t "};
    for (int i = 0; i < 3; ++i)
        sqlAttivita(QStringLiteral("UPDATE Attivita SET SSCC = ? WHERE SSCC = ?"), {archiviati[i], sscc[i]});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(archiviati[i].toStdString());
        {
            FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
            ASSERT_TRUE(cercaNelModulo(form, sscc[i]));
            auto* stampa = form.findChild<QPushButton*>(QStringLiteral("cmdStampa"));
            ASSERT_TRUE(stampa->isVisible()) << testiMessaggi().join(" | ").toStdString();
            auto* cartoni = form.findChild<QLineEdit*>(QStringLiteral("txtCartoni"));
            cartoni->setFocus();
            cartoni->selectAll();
            QTest::keyClicks(cartoni, QStringLiteral("7"));
            stampa->click();
            EXPECT_EQ(form.result(), QDialog::Accepted) << testiMessaggi().join(" | ").toStdString();
        }
        EXPECT_EQ(stampante.etichette.last().dati[0], sscc[i]);
        EXPECT_EQ(rigaGrezza(archiviati[i]).value("Quantita").toDouble(), 7.0);
        {
            FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
            ASSERT_TRUE(cercaNelModulo(form, sscc[i]));
            auto* elimina = form.findChild<QPushButton*>(QStringLiteral("cmdElimina"));
            ASSERT_TRUE(elimina->isVisible()) << testiMessaggi().join(" | ").toStdString();
            messaggi->answers = {MsgAnswer::Ok, MsgAnswer::Yes};
            elimina->click();
            EXPECT_EQ(form.result(), QDialog::Accepted) << testiMessaggi().join(" | ").toStdString();
        }
        EXPECT_TRUE(rigaGrezza(archiviati[i]).isEmpty());
        EXPECT_EQ(archivio().size(), 2 - i);
    }
}

namespace {

// The program's own message boxes for the guard's lifetime, each answered with the next of the keys
// the test gives (the operator's keys, in order), the texts of the questions kept; a box beyond the
// keys fails the test (GuardiaModali). The keys left when the boxes are gone go to the form.
class RisposteDaTastiera
{
public:
    struct Tasto
    {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori = Qt::NoModifier;
        const char* pulsante = nullptr; // a click on the box's button with this text, rather than a key
    };

    explicit RisposteDaTastiera(QList<Tasto> tasti)
        : tasti_(std::move(tasti))
        , precedente_(&platform::Messenger::current())
        , guardia_([this](QWidget* w) { return rispondi(w); })
    {
        platform::Messenger::setCurrent(&finestre_);
    }
    ~RisposteDaTastiera() { platform::Messenger::setCurrent(precedente_); }

    // The keys no box took, pressed on the form, active again, where it has the focus.
    void premiIRestanti(QWidget& form)
    {
        while (!tasti_.isEmpty() && form.isVisible()) {
            QApplication::setActiveWindow(&form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs));
            const Tasto t = tasti_.takeFirst();
            QWidget* fuoco = form.focusWidget();
            QTest::keyClick(fuoco ? fuoco : &form, t.tasto, t.modificatori);
            QApplication::processEvents();
        }
    }

    QStringList domande;
    QList<int> predefinite; // the default button of each box, by its place (0 first)

private:
    bool rispondi(QWidget* w)
    {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The reprint form itself is modal: it is left to the keys of premiIRestanti.
        if (!box)
            return w->objectName() == QLatin1String("frmRistampa");
        if (tasti_.isEmpty())
            return false;
        if (risposte_.contains(box))
            return true;
        risposte_.append(box);
        domande.append(box->text());
        predefinite.append(int(box->buttons().indexOf(box->defaultButton())));
        QApplication::setActiveWindow(box);
        if (!QTest::qWaitForWindowActive(box, testsupport::AttesaMassimaMs))
            return false;
        testsupport::SalvaSchermata(box, QStringLiteral("ristampa-domanda-%1").arg(risposte_.size()));
        const Tasto t = tasti_.takeFirst();
        if (t.pulsante) {
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == QString::fromUtf8(t.pulsante))
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            return true;
        }
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco && box->isAncestorOf(fuoco) ? fuoco : box, t.tasto, t.modificatori);
        return true;
    }

    QList<Tasto> tasti_;
    platform::WidgetMessenger finestre_;
    platform::Messenger* precedente_;
    QList<QPointer<QMessageBox>> risposte_;
    testsupport::GuardiaModali guardia_;
};

} // namespace

// "&Elimina" is the form's cancel button: Escape presses it, and its questions come up. An operator
// who presses Escape then Enter, as to leave any box, deleted the pallet with a second Enter: both
// questions took Enter as their first button's, OK and "&Sì". They now take it as "&Annulla" and
// "&No": Escape and Enter ask once and delete nothing, and the second Enter presses the button the
// form had the focus on, "&Stampa" after the look-up, which prints the label again. The delete itself
// is still one click or letter per question away: by its access key with a box being edited, OK
// clicked and "&Sì" by its letter; by a click, and Escape then declines.
TEST_F(RistampaFixture, EscapeThenEnterDeletesNoPallet)
{
    const QString sscc = stampaPallet(1).value(0);
    ASSERT_FALSE(sscc.isEmpty());
    using T = RisposteDaTastiera::Tasto;
    {
        FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
        ASSERT_TRUE(cercaNelModulo(form, sscc));
        ASSERT_TRUE(form.findChild<QPushButton*>(QStringLiteral("cmdElimina"))->isVisible());
        const qsizetype etichette = stampante.etichette.size();
        RisposteDaTastiera risposte({T{Qt::Key_Return}, T{Qt::Key_Return}});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        risposte.premiIRestanti(form);
        EXPECT_EQ(risposte.domande, QStringList({"Eliminazione SSCC, sei sicuro ?"}));
        EXPECT_EQ(risposte.predefinite, QList<int>({1}));
        ASSERT_FALSE(rigaGrezza(sscc).isEmpty());
        EXPECT_EQ(stampante.etichette.size(), etichette + 1);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    {
        // Enter at the second question declines too.
        FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
        ASSERT_TRUE(cercaNelModulo(form, sscc));
        auto* elimina = form.findChild<QPushButton*>(QStringLiteral("cmdElimina"));
        {
            RisposteDaTastiera risposte({T{Qt::Key_Return, Qt::NoModifier, "OK"}, T{Qt::Key_Return}});
            QTest::mouseClick(elimina, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(risposte.domande, QStringList({"Eliminazione SSCC, sei sicuro ?", "Sei sicuro ?"}));
            EXPECT_EQ(risposte.predefinite, QList<int>({1, 1}));
            EXPECT_FALSE(rigaGrezza(sscc).isEmpty());
            EXPECT_TRUE(form.isVisible());
        }
        // Clicked again, Escape at the first question.
        RisposteDaTastiera risposte({T{Qt::Key_Escape}});
        QTest::mouseClick(elimina, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(risposte.domande, QStringList({"Eliminazione SSCC, sei sicuro ?"}));
        EXPECT_FALSE(rigaGrezza(sscc).isEmpty());
        EXPECT_TRUE(form.isVisible());
    }
    {
        FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
        ASSERT_TRUE(cercaNelModulo(form, sscc));
        auto* cartoni = form.findChild<QLineEdit*>(QStringLiteral("txtCartoni"));
        cartoni->setFocus();
        cartoni->selectAll();
        QTest::keyClicks(cartoni, QStringLiteral("7"));
        RisposteDaTastiera risposte({T{Qt::Key_Return, Qt::NoModifier, "OK"}, T{Qt::Key_S}});
        QTest::keyClick(cartoni, Qt::Key_E, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(risposte.domande, QStringList({"Eliminazione SSCC, sei sicuro ?", "Sei sicuro ?"}));
        EXPECT_TRUE(rigaGrezza(sscc).isEmpty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(archivio().isEmpty());
}

// The form has one size, 9615 x 8895 twips, in the middle of the screen, whether it waits for a code or
// shows a pallet with every optional box: it does not grow around its corner, so with its title bar it
// fits a 1024 x 768 screen and every control it shows lies inside it; its picture stands at the bottom.
TEST_F(RistampaFixture, TheFormKeepsOneSizeInTheMiddleOfTheScreen)
{
    testsupport::CarattereApplicazione carattere;
    const QString sscc = stampaPallet(1).first();
    // Every optional box shown: layers, variant, weights and volume, the three extra and the five spare fields.
    sqlDataBase(QStringLiteral("UPDATE Brand SET Strati = 1, Var = 1, PesoN = 1, PesoL = 1, Volume = 1, "
                               "AggD1 = 'Cliente finale', AggD2 = 'Ordine', AggD3 = 'Destinazione'"));
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Agg1 = 1, Agg2 = 1, Agg3 = 1"));
    for (int i = 1; i <= 5; ++i)
        Impostazioni().EtichetteDisp[i] = QStringLiteral("Disponibile %1").arg(i);

    FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    const QSize dimensione(Pixel(9615), Pixel(8895));
    const auto controlla = [&](const char* quando) {
        SCOPED_TRACE(quando);
        QApplication::processEvents();
        EXPECT_EQ(form.size(), dimensione);
        const QRect schermo = form.screen()->availableGeometry();
        EXPECT_LE((form.geometry().center() - schermo.center()).manhattanLength(), 4);
        // With a title bar of up to 40 pixels it fits a 1024 x 768 screen.
        EXPECT_LE(form.width(), 1024);
        EXPECT_LE(form.height() + 40, 768);
        for (const QWidget* w : form.findChildren<QWidget*>()) {
            if (w->isVisibleTo(&form) && !w->objectName().isEmpty()) {
                EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())))
                    << w->objectName().toStdString();
            }
        }
        const auto* figura = form.findChild<QLabel*>(QStringLiteral("imgRistampa"));
        ASSERT_TRUE(figura);
        EXPECT_TRUE(figura->isVisibleTo(&form));
        EXPECT_FALSE(figura->pixmap().isNull());
        EXPECT_GE(figura->mapTo(&form, QPoint(0, figura->height())).y(), form.height() - 15);
    };
    controlla("waiting for a code");
    const QPoint posto = form.pos();
    ASSERT_TRUE(cercaNelModulo(form, sscc));
    ASSERT_TRUE(form.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->isVisible())
        << testiMessaggi().join(" | ").toStdString();
    for (const char* nome : {"txtAgg_2", "txtDisp_4", "txtVolume", "lblOraStampa"})
        EXPECT_TRUE(form.findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(&form)) << nome;
    controlla("with a pallet");
    EXPECT_EQ(form.pos(), posto);
    testsupport::SalvaSchermata(&form, QStringLiteral("ristampa-pieno"));
}

// The longest captions the brand and the settings allow (20 characters) and texts longer than their
// boxes: the form keeps its one size, every caption shows whole or elided ("…" at its end, never cut
// through a letter), and every box shows its text from the first character.
TEST_F(RistampaFixture, LongCaptionsAndTextsShowWholeOrElidedFromTheirStart)
{
    testsupport::CarattereApplicazione carattere;
    const QString sscc = stampaPallet(1).first();
    sqlDataBase(QStringLiteral("UPDATE Brand SET Strati = 1, Var = 1, PesoN = 1, PesoL = 1, Volume = 1, "
                               "AggD1 = 'WWWWWWWWWWWWWWWWWWWW', AggD2 = 'Destinazione merce N', "
                               "AggD3 = 'MMMMMMMMMMMMMMMMMMMM'"));
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Agg1 = 1, Agg2 = 1, Agg3 = 1"));
    const QString lungo = QStringLiteral("Consegna in giornata presso il magazzino centrale di Verona");
    sqlAttivita(QStringLiteral("UPDATE Attivita SET Codice = 'ABCDEFGHIJKLMNOPQRST', Descrizione1 = ?, Agg1 = ?, "
                               "Disp1 = ?, StampaScadenza = 4"),
                {lungo, lungo, lungo});
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET Codice = 'ABCDEFGHIJKLMNOPQRST'"));
    for (int i = 1; i <= 5; ++i)
        Impostazioni().EtichetteDisp[i] = i % 2 ? QStringLiteral("WWWWWWWWWWWWWWWWWWWW")
                                                : QStringLiteral("Campo libero numero%1").arg(i);

    FrmRistampa form({QStringLiteral("00.01.00"), &stampante}, nullptr);
    ASSERT_TRUE(cercaNelModulo(form, sscc));
    QApplication::processEvents();
    ASSERT_TRUE(form.findChild<QPushButton*>(QStringLiteral("cmdStampa"))->isVisible())
        << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(form.size(), QSize(Pixel(9615), Pixel(8895)));
    testsupport::SalvaSchermata(&form, QStringLiteral("ristampa-didascalie-lunghe"));
    int elise = 0;
    for (const QLabel* l : form.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&form) || l->text().isEmpty() || l->objectName() == QLatin1String("imgRistampa"))
            continue;
        SCOPED_TRACE(l->objectName().toStdString() + ": " + l->text().toStdString());
        const QString mostrato = platform::TestoMostrato(l);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(mostrato), l->contentsRect().width());
        if (mostrato != l->text()) {
            ++elise;
            EXPECT_TRUE(mostrato.endsWith(QChar(0x2026)));
            EXPECT_TRUE(l->text().startsWith(mostrato.chopped(1)));
        }
    }
    EXPECT_GT(elise, 0); // the captions of twenty capital W do not fit
    for (const QLineEdit* e : form.findChildren<QLineEdit*>()) {
        if (e->isVisibleTo(&form) && testsupport::LarghezzaTesto(e, e->text()) > testsupport::SpazioTesto(e)) {
            EXPECT_EQ(e->cursorPosition(), 0) << e->objectName().toStdString() << ": " << e->text().toStdString();
        }
    }
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("txtTipoStampaScadenza"))->text().startsWith("04  "));
}

} // namespace

// The print run on the example station: numerator DEMO (3 80 12345 001), layout Logistica.lpp, a
// recording printer. Covers the pallets, copies and preview, the archive rows, the numerator's last
// serial, the status text, the skip of archived SSCCs, the wrap at one million, and every refusal
// with nothing written.
#include "StampaFixture.h"
#include "common/DatabaseEstraneo.h"
#include "common/OggettiModulo.h"

#include "labels/CorsaStampa.h"
#include "model/Impostazioni.h"
#include "model/PercorsoModulo.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Testo.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <limits>

#include <functional>
#include <iostream>
#include <utility>

using platform::MsgIcon;

namespace {

class CorsaStampaTest : public StampaFixture
{
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 41"));
    }

    // Nothing of a pallet was written: no row, no label, no status, numerator and product untouched.
    void nienteScritto()
    {
        EXPECT_TRUE(archivio().isEmpty());
        EXPECT_TRUE(stampante.etichette.isEmpty());
        EXPECT_TRUE(testiStato.isEmpty());
        EXPECT_EQ(numeroNumeratore(), 41);
        EXPECT_EQ(ultimoUtilizzo(), " ");
    }

    // Another station's run of three pallets of the example product, on the fixture's printer.
    void altraStazioneStampaTre()
    {
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("3");
        EXPECT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    }

    // The SSCCs of the labels `stampa` made, in order.
    static QStringList ssccEtichette(const StampaRegistrata& stampa)
    {
        QStringList codici;
        for (const StampaRegistrata::Etichetta& e : stampa.etichette)
            codici.append(e.dati[0]);
        return codici;
    }
};

TEST_F(CorsaStampaTest, ThreePalletsOfTwoCopiesAreNumberedArchivedAndPrinted)
{
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("3");
    l.campi().txtCopie = QStringLiteral("2");
    l.campi().txtAgg[0] = QStringLiteral(" extra ");
    const EsitoCorsa esito = l.stampa();

    EXPECT_TRUE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 3);
    EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(sscc(42), "380123450010000423");

    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].SSCC, sscc(42));
    EXPECT_EQ(righe[1].SSCC, sscc(43));
    EXPECT_EQ(righe[2].SSCC, sscc(44));
    EXPECT_EQ(numeroNumeratore(), 44);
    EXPECT_EQ(testiStato, (QStringList{"Numero prossimo pallet : 000042", "Numero prossimo pallet : 000043",
                                       "Numero prossimo pallet : 000044"}));
    EXPECT_EQ(Impostazioni().NumeroPallet, "44");
    EXPECT_EQ(ultimoUtilizzo(), "05/03/2024");
    EXPECT_EQ(Impostazioni().EtichettaBase, "Logistica.lpp");

    // The whole archive row of the first pallet.
    RigaAttivita atteso;
    atteso.SSCC = sscc(42);
    atteso.Codice = "ART001";
    atteso.Descrizione1 = "Passata di pomodoro";
    atteso.Descrizione2 = "Bottiglia 700 g";
    atteso.CodiceITF1 = "08001234000011";
    atteso.CodiceITF2 = "08001234567897";
    atteso.Brand = "DEMO";
    atteso.DescBrand = "Marchio dimostrativo";
    atteso.TipoLotto = 1;
    atteso.ValoreTMC = 18;
    atteso.TipoTMC = "3";
    atteso.FineMese = "0";
    atteso.StampaScadenza = 1;
    atteso.StampaProduzione = 1;
    atteso.Quantita = 40;
    atteso.Pezzi = 6;
    atteso.PezziTotale = 240;
    atteso.Strati = 5;
    atteso.PesoNetto = 600;
    atteso.PesoLordo = 652;
    atteso.Volume = 1;
    atteso.Formato = "12 x 700 g";
    atteso.CodiceArticolo = "CL-4471";
    atteso.DataScadenza = "05/09/2025";
    atteso.DataProduzione = "05/03/2024";
    atteso.ScadenzaStampata = "05/09/2025";
    atteso.ProduzioneStampata = "05/03/2024";
    atteso.Lotto = "L24065";
    atteso.DataStampa = "05/03/2024 09:07:30";
    atteso.Stato = "P";
    atteso.RiferimentoEvasione = " ";
    atteso.DataEvasione = " ";
    atteso.Variante = 1;
    atteso.Agg = {"extra", " ", " "};
    atteso.Disp = {" ", " ", " ", " ", " "};
    EXPECT_EQ(righe[0], atteso);

    // One label per pallet, two copies each, with that pallet's SSCC.
    ASSERT_EQ(stampante.etichette.size(), 3);
    const StampaRegistrata::Etichetta& e = stampante.etichette[0];
    EXPECT_EQ(QFileInfo(e.percorsoModulo).fileName(), "Logistica.lpp");
    EXPECT_EQ(e.copie, 2);
    EXPECT_FALSE(e.anteprima);
    EXPECT_EQ(e.dati[0], sscc(42));
    EXPECT_EQ(e.dati[60], "3 80 12345 001 000042 3");
    EXPECT_EQ(e.dati[70], "1000042");
    EXPECT_EQ(e.dati[88], "0002");
    EXPECT_EQ(e.dati[2], "08001234567897");
    EXPECT_EQ(e.dati[10], "L24065");
    EXPECT_EQ(e.dati[11], "240305");
    EXPECT_EQ(e.dati[15], "250905");
    EXPECT_EQ(e.dati[37], "040");
    EXPECT_EQ(e.dati[58], "240");
    EXPECT_EQ(e.dati[64], "09:07");
    EXPECT_EQ(e.dati[96], "extra");
    EXPECT_EQ(stampante.etichette[2].dati[0], sscc(44));
    EXPECT_EQ(stampante.etichette[2].dati[60], "3 80 12345 001 000044 " + sscc(44).right(1));
}

// The reprint form takes the pallet's record through the same steps: the label data and the archive row
// come out as the run printed and archived them.
TEST_F(CorsaStampaTest, ThePalletsRecordGivesAgainTheLabelDataAndRowOfTheRun)
{
    LogicaStampa& l = apri();
    ASSERT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 1);

    Pallet pallet = PalletDaCampi(l.campi());
    pallet.SSCC = sscc(42);
    pallet.Copie = int(ValoreNumerico(l.campi().txtCopie));
    const std::optional<ModuloEtichetta> modulo = ApriModuloEtichetta(l.campi().txtEtichetta);
    ASSERT_TRUE(modulo.has_value());
    DatiEtichetta dati;
    EXPECT_EQ(DatiEtichettaPallet(pallet, *modulo, dati), "");
    for (int slot = 0; slot < DatiEtichetta::NumeroSlot; ++slot)
        EXPECT_EQ(dati[slot], stampante.etichette[0].dati[slot]) << "slot " << slot;
    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(RigaArchivio(pallet, platform::Clock::now()), righe[0]);
}

// A recording printer that, once its first label is handed over, lets another station's run go through.
class StampaConAltraStazione : public StampaRegistrata
{
public:
    EsitoStampaEtichetta ConsegnaEtichetta() override
    {
        const EsitoStampaEtichetta esito = StampaRegistrata::ConsegnaEtichetta();
        if (altraStazione)
            std::exchange(altraStazione, {})();
        return esito;
    }
    std::function<void()> altraStazione;
};

// Two stations on one database folder, one's run in the middle of the other's: the first keeps the
// serials it took for its run, the second takes the next ones, none is shared, and the numerator ends at
// the last serial issued.
TEST_F(CorsaStampaTest, TwoStationsPrintingAtOnceNeverShareASerial)
{
    StampaConAltraStazione prima;
    const std::unique_ptr<LogicaStampa> primaStazione = apriSu(prima);
    primaStazione->campi().txtQuantita = QStringLiteral("5");
    prima.altraStazione = [this] { altraStazioneStampaTre(); };
    EXPECT_TRUE(primaStazione->stampa().chiudi) << testiMessaggi().join(" | ").toStdString();

    EXPECT_EQ(ssccEtichette(prima), (QStringList{sscc(42), sscc(43), sscc(44), sscc(45), sscc(46)}));
    EXPECT_EQ(ssccEtichette(stampante), (QStringList{sscc(47), sscc(48), sscc(49)}));
    EXPECT_EQ(archivio().size(), 8);
    EXPECT_EQ(numeroNumeratore(), 49);
}

// A run stopped before it used the serials it took sets the numerator back to the last serial it issued,
// past any it skipped as archived, and only while nobody took serials after the run's: another station's
// serials are never given back.
TEST_F(CorsaStampaTest, ARunStoppedEarlyGivesBackOnlyTheSerialsNobodyTookAfterIt)
{
    const struct
    {
        const char* nome;
        QList<int> archiviati; // by another program, before the run
        int etichetteFatte;    // labels made before one fails
        bool altraStazione;    // another station's run of three pallets after the first label
        qint64 numero;         // the numerator after the run
        QStringList stampati;  // the run's labels
    } casi[] = {
        {"the first label fails after an archived serial", {42}, 0, false, 42, {}},
        {"the second label fails after another station's run", {}, 1, true, 49, {sscc(42)}},
        {"the second label fails, nobody else printing", {}, 1, false, 42, {sscc(42)}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        for (int s : k.archiviati)
            sqlAttivita(
                QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '01/03/2024 10:00:00', "
                               "'X')"),
                {sscc(s)});
        StampaConAltraStazione prima;
        prima.erroreStampa = QStringLiteral("Carta esaurita");
        prima.falliscaDopo = k.etichetteFatte;
        if (k.altraStazione)
            prima.altraStazione = [this] { altraStazioneStampaTre(); };
        const std::unique_ptr<LogicaStampa> corsa = apriSu(prima);
        corsa->campi().txtQuantita = QStringLiteral("5");
        EXPECT_FALSE(corsa->stampa().chiudi);
        EXPECT_EQ(ssccEtichette(prima), k.stampati);
        EXPECT_EQ(numeroNumeratore(), k.numero);
    }
}

// DataBase.mdb's write lock is the pallet's only while its numerator is read and written: another
// station's numerator step never waits for this station's label to be drawn and written, or for its
// pallet to be archived.
TEST_F(CorsaStampaTest, DataBaseIsFreeWhileALabelIsMadeAndItsPalletArchived)
{
    struct StampaCheProva : StampaRegistrata
    {
        EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                              const QString& marca) override
        {
            try {
                platform::Database altra(PercorsoDataBase());
                altra.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                altra.begin();
                altra.rollback();
                ++libera;
            } catch (const platform::DatabaseError& e) {
                occupata.append(e.text());
            }
            return StampaRegistrata::PreparaEtichetta(modulo, dati, marca);
        }
        int libera = 0;
        QStringList occupata;
    } stampa;
    const std::unique_ptr<LogicaStampa> corsa = apriSu(stampa);
    corsa->campi().txtQuantita = QStringLiteral("3");
    EXPECT_TRUE(corsa->stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(stampa.libera, 3);
    EXPECT_TRUE(stampa.occupata.isEmpty()) << stampa.occupata.join(" | ").toStdString();
}

TEST_F(CorsaStampaTest, AnArchivedSSCCIsSkipped)
{
    sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '01/03/2024 10:00:00', 'X')"),
                {sscc(42)});
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("2");
    EXPECT_TRUE(l.stampa().chiudi);
    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[1].SSCC, sscc(43));
    EXPECT_EQ(righe[2].SSCC, sscc(44));
    EXPECT_EQ(numeroNumeratore(), 44);
    ASSERT_FALSE(testiStato.isEmpty());
    EXPECT_EQ(testiStato.last(), "Numero prossimo pallet : 000044");
}

// Rows written by another program with white space around their SSCC (blanks, tabs, line ends) hold
// those SSCCs all the same: the run skips them, and the archive refuses the same SSCC without it.
TEST_F(CorsaStampaTest, AnArchivedSSCCWithBlanksAroundItIsSkippedToo)
{
    const QStringList intorno{QStringLiteral(" ") + sscc(42), sscc(43) + QStringLiteral("  "),
                              sscc(44) + QStringLiteral("\t"), QStringLiteral("\r\n") + sscc(45) + QStringLiteral("\r"),
                              QStringLiteral("\t ") + sscc(46) + QStringLiteral("\n")};
    for (const QString& s : intorno)
        sqlAttivita(
            QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '01/03/2024 10:00:00', 'X')"),
            {s});
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("2");
    EXPECT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(ssccEtichette(stampante), (QStringList{sscc(47), sscc(48)}));

    platform::Database db = ApriAttivita();
    for (int seriale = 42; seriale <= 46; ++seriale) {
        SCOPED_TRACE(seriale);
        EXPECT_TRUE(EsisteSSCC(db, sscc(seriale)));
        RigaAttivita doppia;
        doppia.SSCC = sscc(seriale);
        EXPECT_THROW(InserisciRigaAttivita(db, doppia), platform::DatabaseError);
    }
}

TEST_F(CorsaStampaTest, TheSerialWrapsAtOneMillion)
{
    sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 999998"));
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("2");
    EXPECT_TRUE(l.stampa().chiudi);
    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].SSCC, sscc(999999));
    EXPECT_EQ(righe[1].SSCC, sscc(1));
    EXPECT_EQ(numeroNumeratore(), 1);
    EXPECT_EQ(testiStato, (QStringList{"Numero prossimo pallet : 999999", "Numero prossimo pallet : 000001"}));
}

TEST_F(CorsaStampaTest, TheSearchForAFreeSerialIsBounded)
{
    sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES (?), (?), (?)"), {sscc(42), sscc(43), sscc(44)});
    platform::Database att = ApriAttivita();
    const PartiSSCC parti{"3", "80", "12345", "001"};
    EXPECT_FALSE(CercaSerialeLibero(att, parti, 41, 3).has_value());
    const std::optional<SerialeLibero> libero = CercaSerialeLibero(att, parti, 41, 4);
    ASSERT_TRUE(libero.has_value());
    EXPECT_EQ(libero->seriale, 45);
    EXPECT_EQ(libero->sscc, sscc(45));
}

// Thousands of archived serials in a row, read a page at a time: the first gap after them is found,
// also past the wrap at one million; rows in the range that are no SSCC are passed over.
TEST_F(CorsaStampaTest, TheFirstFreeSerialIsFoundAfterThousandsOfArchivedOnes)
{
    platform::Database att = ApriAttivita();
    {
        platform::Transaction t(att);
        const auto archivia = [&](const QString& codice) {
            att.exec(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES (?)"), {codice});
        };
        for (int n = 100000; n < 105000; ++n)
            archivia(sscc(n));
        for (int n = 995000; n <= 999999; ++n)
            archivia(sscc(n));
        for (int n = 1; n <= 3000; ++n)
            archivia(sscc(n));
        const QString libero = sscc(105000);
        archivia(libero.left(17));                       // 17 digits
        archivia(libero.left(17) + QStringLiteral("X")); // not a digit
        const int controllo = libero.right(1).toInt();
        archivia(libero.left(17) + QString::number((controllo + 1) % 10)); // serial 105000, wrong check digit
        t.commit();
    }
    const PartiSSCC parti{"3", "80", "12345", "001"};
    const auto seriale = [&](qint64 ultimo, int candidati = 999999) {
        const std::optional<SerialeLibero> libero = CercaSerialeLibero(att, parti, ultimo, candidati);
        if (libero) {
            EXPECT_EQ(libero->sscc, sscc(libero->seriale));
        }
        return libero ? libero->seriale : -1;
    };
    EXPECT_EQ(seriale(99999), 105000);
    EXPECT_EQ(seriale(994999), 3001);
    EXPECT_EQ(seriale(999999), 3001);
    EXPECT_EQ(seriale(2000), 3001);
    EXPECT_EQ(seriale(994999, 8000), -1);
    EXPECT_EQ(seriale(994999, 8001), 3001);
    att.exec(QStringLiteral("DELETE FROM Attivita WHERE SSCC = ?"), {sscc(104500)});
    EXPECT_EQ(seriale(99999), 104500);
    EXPECT_EQ(seriale(104500), 105000);
}

TEST_F(CorsaStampaTest, PreviewShowsEachPalletOnceAndStillArchivesIt)
{
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("Anteprima"), QStringLiteral("1"),
                       Percorsi().IniFile);
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("3");
    l.campi().txtCopie = QStringLiteral("2");
    EXPECT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 3);
    for (const StampaRegistrata::Etichetta& e : stampante.etichette) {
        EXPECT_TRUE(e.anteprima);
        EXPECT_EQ(e.copie, 1);
        EXPECT_EQ(e.dati[88], "1");
    }
    EXPECT_EQ(archivio().size(), 3);
    EXPECT_EQ(numeroNumeratore(), 44);
}

TEST_F(CorsaStampaTest, ZeroCopiesPrintNothingButArchiveThePallet)
{
    LogicaStampa& l = apri();
    l.campi().txtCopie = QStringLiteral("0");
    EXPECT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 1);
    EXPECT_EQ(stampante.etichette[0].copie, 0);
    EXPECT_EQ(archivio().size(), 1);
}

// Copies from the settings (the brand gives none) outside 1 to 4 print one copy: the properties dialog
// stores "0" when its list has no choice, and "7" may stand in a hand-edited file.
TEST_F(CorsaStampaTest, SettingsCopiesOutsideOneToFourPrintOneLabel)
{
    sqlDataBase(QStringLiteral("UPDATE Brand SET Copie = NULL"));
    for (const char* copie : {"0", "7", "", "x", "-2"}) {
        SCOPED_TRACE(copie);
        stampante.etichette.clear();
        Impostazioni().CopieEtichetta = NumeroImpostazione(QString::fromLatin1(copie));
        LogicaStampa& l = apri();
        EXPECT_EQ(l.campi().txtCopie, "1");
        ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_EQ(stampante.etichette.size(), 1);
        EXPECT_EQ(stampante.etichette[0].copie, 1);
    }
    Impostazioni().CopieEtichetta = 3;
    EXPECT_EQ(apri().campi().txtCopie, "3");
}

// The label's pieces per pallet come from the counts the archive keeps, whatever the pieces caption
// showed when the run started.
TEST_F(CorsaStampaTest, TheLabelsPiecesAreTheArchivedCountsProduct)
{
    LogicaStampa& l = apri();
    l.campi().txtCartoni = QStringLiteral("25"); // typed, its box not left: the caption still shows 240
    ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    ASSERT_EQ(stampante.etichette.size(), 1);
    EXPECT_EQ(stampante.etichette[0].dati[35], "150");
    EXPECT_EQ(stampante.etichette[0].dati[58], "150");
    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].Quantita, 25);
    EXPECT_EQ(righe[0].PezziTotale, 150);
}

// A product row that the product form did not write: its GTIN-12 is padded to 14 with its own check
// digit ((02)00036000291452, not (02)00360002914522), an empty GTIN becomes "00", no code.
TEST_F(CorsaStampaTest, GtinBoxesArePaddedBeforeTheyArePrintedAndArchived)
{
    scriviModulo(QStringLiteral("Logistica.lpp"), {QStringLiteral("<91>"), QStringLiteral("<BC062540>02<02>37<37>"),
                                                   QStringLiteral("<BC062550>00<00>")});
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET CodiceITF1 = NULL, CodiceITF2 = ' 036000291452'"));
    LogicaStampa& l = apri();
    ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(l.campi().txtCodiceITF[0], "00");
    EXPECT_EQ(l.campi().txtCodiceITF[1], "00036000291452");
    const QList<RigaAttivita> righe = archivio();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].CodiceITF1, "00");
    EXPECT_EQ(righe[0].CodiceITF2, "00036000291452");
    ASSERT_EQ(stampante.etichette.size(), 1);
    EXPECT_EQ(stampante.etichette[0].dati[2], "00036000291452");
    EXPECT_EQ(stampante.etichette[0].dati[74], "036000291452");
}

// Every pallet of a run carries the same data: an empty item GTIN printed 00 on the first pallet and
// 00000000000000 on the later ones, which the archive kept too.
TEST_F(CorsaStampaTest, EveryPalletOfARunCarriesTheSameGtins)
{
    sqlDataBase(QStringLiteral("UPDATE Prodotti SET CodiceITF1 = ''"));
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("3");
    ASSERT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
    ASSERT_EQ(stampante.etichette.size(), 3);
    for (const StampaRegistrata::Etichetta& e : std::as_const(stampante.etichette)) {
        SCOPED_TRACE(e.dati[0].toStdString());
        for (const auto& [slot, atteso] : {std::pair{3, "00"}, std::pair{73, "0"}, std::pair{75, ""}, std::pair{77, ""},
                                           std::pair{2, "08001234567897"}})
            EXPECT_EQ(e.dati[slot], QString::fromUtf8(atteso)) << "slot " << slot;
    }
    for (const RigaAttivita& r : archivio())
        EXPECT_EQ(r.CodiceITF1, "00") << r.SSCC.toStdString();
}

TEST_F(CorsaStampaTest, TheLayoutIsTheBrandsOrTheDefaultFoundWithoutRegardToCase)
{
    sqlDataBase(QStringLiteral("UPDATE Brand SET Layout = NULL"));
    Impostazioni().EtichettaBase = QStringLiteral("LOGISTICA.LPP");
    LogicaStampa& l = apri();
    EXPECT_TRUE(l.stampa().chiudi);
    EXPECT_EQ(l.campi().txtEtichetta, "LOGISTICA.LPP");
    ASSERT_EQ(stampante.etichette.size(), 1);
    EXPECT_EQ(stampante.etichette[0].percorsoModulo, cartella->file("Label/Logistica.lpp"));

    // The folder's name does not count either.
    QDir(cartella->path()).rename(QStringLiteral("Label"), QStringLiteral("label"));
    const PercorsoModuloEsito p = PercorsoModulo(QStringLiteral("logistica.LPP"));
    EXPECT_TRUE(p.esiste);
    EXPECT_EQ(p.percorso, cartella->file("label/Logistica.lpp"));
}

// A label that cannot be made (the printer out of paper, a document that cannot be written) refuses its
// pallet before it is archived: the run stops with the pallet's SSCC, and the next run issues that
// serial, which no label carries.
TEST_F(CorsaStampaTest, ALabelThatCannotBeMadeRefusesItsPalletBeforeItIsArchived)
{
    stampante.erroreStampa = QStringLiteral("Carta esaurita");
    stampante.falliscaDopo = 1;
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("3");
    const EsitoCorsa esito = l.stampa();
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 1);
    EXPECT_EQ(stampante.etichette.size(), 1);
    EXPECT_FALSE(stampante.pronta.has_value());
    EXPECT_EQ(archivio().size(), 1);
    EXPECT_EQ(numeroNumeratore(), 42); // the serials the run took and did not use, given back
    EXPECT_EQ(testiStato, QStringList{"Numero prossimo pallet : 000042"});
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].title, TitoloAttenzione);
    EXPECT_EQ(messaggi->messages[0].text,
              QString::fromUtf8("L'etichetta del pallet SSCC %1 non è stata stampata: Carta esaurita\nIl pallet non è "
                                "stato archiviato.\nPallet completati: 1 di 3; stampa interrotta.")
                  .arg(sscc(43)));

    stampante.erroreStampa.clear();
    l.campi().txtQuantita = QStringLiteral("1");
    EXPECT_TRUE(l.stampa().chiudi);
    EXPECT_EQ(archivio().last().SSCC, sscc(43));
    EXPECT_EQ(stampante.etichette.last().dati[0], sscc(43));
}

// A hand-over that fails (a document that cannot take its name in PDF/, a printer queue that refuses it)
// leaves its pallet archived: the run stops and names the SSCC, to be printed again from the archive,
// and the next run goes on after it.
TEST_F(CorsaStampaTest, AHandOverThatFailsIsReportedWithItsArchivedSSCC)
{
    LogicaStampa& l = apri();
    l.campi().txtQuantita = QStringLiteral("3");
    stampante.erroreConsegna = QStringLiteral("Coda di stampa rifiutata");
    const EsitoCorsa esito = l.stampa();
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 1);
    EXPECT_TRUE(stampante.etichette.isEmpty());
    EXPECT_EQ(archivio().size(), 1);
    EXPECT_EQ(numeroNumeratore(), 42);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].title, TitoloAttenzione);
    EXPECT_EQ(messaggi->messages[0].text,
              QString::fromUtf8("L'etichetta del pallet SSCC %1 non è stata stampata: Coda di stampa rifiutata\nIl "
                                "pallet è archiviato: la sua etichetta si può ristampare dall'archivio.\nPallet "
                                "completati: 0 di 3; stampa interrotta.")
                  .arg(sscc(42)));

    stampante.erroreConsegna.clear();
    l.campi().txtQuantita = QStringLiteral("1");
    EXPECT_TRUE(l.stampa().chiudi);
    const QList<RigaAttivita> dopo = archivio();
    ASSERT_EQ(dopo.size(), 2);
    EXPECT_EQ(dopo.last().SSCC, sscc(43));
}

TEST_F(CorsaStampaTest, AMissingLayoutStopsTheRunBeforeThePalletIsWritten)
{
    QFile::remove(cartella->file("Label/Logistica.lpp"));
    LogicaStampa& l = apri();
    EXPECT_FALSE(l.stampa().chiudi);
    ASSERT_EQ(messaggi->messages.size(), 2);
    EXPECT_EQ(messaggi->messages[0].title, "Etichetta non trovata");
    EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messaggi->messages[0].text, QDir::toNativeSeparators(cartella->file("Label/Logistica.lpp")));
    EXPECT_EQ(messaggi->messages[1].text, "Errore stampa");
    EXPECT_EQ(messaggi->messages[1].title, "Messaggio attenzione");
    nienteScritto();
}

TEST_F(CorsaStampaTest, AMeasureTooLargeIsRefusedOnlyWhenTheLayoutPrintsIt)
{
    LogicaStampa& l = apri();
    l.campi().txtVolume = QStringLiteral("1200");
    // Logistica.lpp of this station prints no measure slot: the pallet goes through.
    EXPECT_TRUE(l.stampa().chiudi);
    ASSERT_EQ(stampante.etichette.size(), 1);
    EXPECT_EQ(stampante.etichette.at(0).dati[24], "");
    EXPECT_EQ(stampante.etichette.at(0).dati[23], "120000");

    scriviModulo(QStringLiteral("Logistica.lpp"),
                 {QStringLiteral("<BC062540>02<02>37<37>"), QStringLiteral("Volume <24>")});
    messaggi->messages.clear();
    testiStato.clear();
    const qsizetype archiviati = archivio().size();
    LogicaStampa& m = apri();
    m.campi().txtVolume = QStringLiteral("1200");
    const EsitoCorsa esito = m.stampa();
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.fuoco, "txtVolume");
    // One slot or several, and what becomes of the pallet: the slots do not "stay empty" on a label.
    EXPECT_EQ(testiMessaggi(), QStringList{"Volume 1200 troppo grande per la misura a 6 cifre <24> dell'etichetta "
                                           "Logistica.lpp: la stampa non viene eseguita."});
    EXPECT_EQ(archivio().size(), archiviati);
    EXPECT_TRUE(testiStato.isEmpty());

    scriviModulo(QStringLiteral("Logistica.lpp"),
                 {QStringLiteral("<BC062540>02<02>37<37>"), QStringLiteral("Volume <22> <23> <24>")});
    messaggi->messages.clear();
    LogicaStampa& n = apri();
    n.campi().txtVolume = QStringLiteral("12.000");
    EXPECT_FALSE(n.stampa().chiudi);
    EXPECT_EQ(testiMessaggi(), QStringList{"Volume 12.000 troppo grande per le misure a 6 cifre <23> <24> "
                                           "dell'etichetta Logistica.lpp: la stampa non viene eseguita."});
    EXPECT_EQ(archivio().size(), archiviati);
}

// A blank measure, or one too small for a slot's decimals, prints a zero only where the layout does not
// print that slot; a zero typed is the operator's.
TEST_F(CorsaStampaTest, ABlankOrTinyMeasureIsRefusedOnlyWhereTheLayoutPrintsItAsZero)
{
    struct Caso
    {
        const char* caption;
        const char* volume;
        const char* stampato; // the slot's text on the label, "" when refused
    } casi[] = {
        {"Peso <42> kg", "", "000000"}, // the layout prints no volume: the slot 21 stays 000000 unread
        {"Volume <24> m3", "0,001", "000001"}, {"Volume <41> m3", "0,001", "000001"}, {"Volume <21> m3", "0", "000000"},
        {"Volume <21> m3", "0,001", ""},       {"Volume <38> m3", "0,4", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.caption) + " / " + c.volume);
        scriviModulo(QStringLiteral("Logistica.lpp"), {QStringLiteral("<91>"), QString::fromUtf8(c.caption)});
        messaggi->messages.clear();
        stampante.etichette.clear();
        LogicaStampa& l = apri();
        l.campi().txtVolume = QString::fromUtf8(c.volume);
        const bool stampato = l.stampa().chiudi;
        EXPECT_EQ(stampato, *c.stampato != 0) << testiMessaggi().join(" | ").toStdString();
        if (stampato) {
            ASSERT_EQ(stampante.etichette.size(), 1);
            EXPECT_EQ(stampante.etichette[0].dati[21], QStringLiteral("000000"));
            EXPECT_EQ(stampante.etichette[0].dati[24], QString::fromUtf8(c.stampato));
        } else {
            ASSERT_EQ(messaggi->messages.size(), 1);
            EXPECT_TRUE(messaggi->messages[0].text.startsWith("Immettere il Volume: " + QString::fromUtf8(c.volume)))
                << messaggi->messages[0].text.toStdString();
        }
    }
}

// A text that no installed font can draw (Chinese in a description on a station without the fonts, a
// character no font has, a script whose shaping finds no font for it and draws each character as a filled
// box) printed as boxes with no word: the pallet is refused before it is numbered, naming the first
// character drawn as a box and the object. Texts in the scripts the station's fonts draw print.
TEST_F(CorsaStampaTest, ATextNoInstalledFontDrawsIsRefusedNamingTheCharacter)
{
    const struct
    {
        const char* nome;
        const char* descrizione;
        char32_t carattere;
        QFontDatabase::WritingSystem scrittura; // a machine with a font for it draws the row: skipped
    } casi[] = {
        {"Chinese", "Caffè 咖啡", U'\u5496', QFontDatabase::SimplifiedChinese},
        {"no font has it", "Caffè \u0378", U'\u0378', QFontDatabase::Any},
        {"Devanagari", "Passata हिन्दी", U'\u0939', QFontDatabase::Devanagari},
        {"Bengali", "Passata বাংলা", U'\u09AC', QFontDatabase::Bengali},
        {"Tamil", "Passata தமிழ்", U'\u0BA4', QFontDatabase::Tamil},
        {"Khmer", "Passata ខ្មែរ", U'\u1781', QFontDatabase::Khmer},
        {"Syriac", "Passata ܫܠܡܐ", U'\u072B', QFontDatabase::Syriac},
    };
    scriviModulo(QStringLiteral("Logistica.lpp"), {QStringLiteral("<91>"), QStringLiteral("Prodotto: <52>")});
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        if (k.scrittura != QFontDatabase::Any && !QFontDatabase::families(k.scrittura).isEmpty()) {
            std::cout << "a font of this machine draws " << k.nome << ": row skipped\n";
            continue;
        }
        sqlDataBase(QStringLiteral("UPDATE Prodotti SET Descrizione1 = ?"), {QString::fromUtf8(k.descrizione)});
        messaggi->messages.clear();
        LogicaStampa& l = apri();
        const EsitoCorsa esito = l.stampa();
        EXPECT_FALSE(esito.chiudi);
        EXPECT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        if (messaggi->messages.size() != 1)
            continue;
        EXPECT_EQ(messaggi->messages[0].title, TitoloControlloStampa);
        EXPECT_EQ(messaggi->messages[0].text,
                  QStringLiteral("L'etichetta Logistica.lpp non può stampare il carattere \"%1\" (U+%2) nell'oggetto 2 "
                                 "(testo \"Prodotto: <52>\"): nessun carattere installato lo disegna, e al suo posto "
                                 "si stamperebbe un riquadro vuoto.")
                      .arg(QString::fromUcs4(&k.carattere, 1),
                           QString::number(quint32(k.carattere), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        nienteScritto();
    }
    // What the station's fonts draw: accented Italian, Greek, Cyrillic, Hebrew, Arabic, Georgian, Armenian,
    // and a variation selector no font has, which the engine shows as nothing.
    const char* stampabili[] = {"Caffè già tostato, perché più ẞ € ° ±",
                                "Ελληνικά",
                                "Русский",
                                "עברית",
                                "العربية",
                                "ქართული",
                                "Հայերեն",
                                "Caffè\U000E0100"};
    for (const char* descrizione : stampabili) {
        SCOPED_TRACE(descrizione);
        sqlDataBase(QStringLiteral("UPDATE Prodotti SET Descrizione1 = ?"), {QString::fromUtf8(descrizione)});
        messaggi->messages.clear();
        stampante.etichette.clear();
        EXPECT_TRUE(apri().stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        ASSERT_EQ(stampante.etichette.size(), 1);
        EXPECT_EQ(stampante.etichette[0].dati[52], QString::fromUtf8(descrizione));
    }
}

// Every check that stops the run: its message, its title, the box that takes the focus, and nothing
// numbered, printed or written.
struct CasoRifiuto
{
    const char* nome;
    std::function<void(CorsaStampaTest&, CampiStampa&)> prepara;
    QString testo; // the message, or a part of it when `parte`
    bool parte = false;
    QString titolo = TitoloControlloStampa;
    QString fuoco = {};
    bool archivioLeggibile = true; // false: the archive cannot be read back, only the numerator is checked
};

// The station's layout with values changed as the designer never writes them.
void guastaModulo(StampaFixture& t, const std::function<void(Modulo&)>& guasta)
{
    const QString file = t.cartella->file(QStringLiteral("Label/Logistica.lpp"));
    std::optional<Modulo> m = LeggiModuloDaFile(file);
    ASSERT_TRUE(m.has_value());
    guasta(*m);
    ASSERT_TRUE(SalvaModulo(file, *m));
}

TEST_F(CorsaStampaTest, EveryRefusalWritesNothing)
{
    using C = CampiStampa;
    using T = CorsaStampaTest;
    const CasoRifiuto casi[] = {
        {.nome = "cartoni 0",
         .prepara = [](T&, C& c) { c.txtCartoni = "0"; },
         .testo = "Inserire quantita' ",
         .fuoco = "txtCartoni"},
        {.nome = "cartoni vuoto",
         .prepara = [](T&, C& c) { c.txtCartoni = ""; },
         .testo = "Inserire quantita' ",
         .fuoco = "txtCartoni"},
        {.nome = "senza numeratore",
         .prepara = [](T&, C& c) { c.txtNumerazione = " "; },
         .testo = "Il prodotto non è associato ad alcuna numerazione SSCC"},
        {.nome = "numeratore assente",
         .prepara = [](T&, C& c) { c.txtNumerazione = "ALTRO"; },
         .testo = "Numerazione SSCC associata al prodotto non trovata"},
        {.nome = "lotto vuoto", .prepara = [](T&, C& c) { c.txtLotto = "  "; }, .testo = "Inserire il lotto"},
        {.nome = "lotto manuale vuoto",
         .prepara =
             [](T&, C& c) {
                 c.txtLotto = "";
                 c.lottoBloccato = false;
             },
         .testo = "Inserire il lotto",
         .fuoco = "txtLotto_0"},
        {.nome = "pallet non numerico",
         .prepara = [](T&, C& c) { c.txtQuantita = "tre"; },
         .testo = "N. Pallet da etichettare non valido: \"tre\" non è un numero",
         .fuoco = "txtQuantita"},
        // A character that shows nothing, pasted into the box, is named by its code.
        {.nome = "pallet con carattere di controllo",
         .prepara = [](T&, C& c) { c.txtQuantita = "12\a"; },
         .testo = "N. Pallet da etichettare non valido: \"12<U+0007>\" non è un numero",
         .fuoco = "txtQuantita"},
        {.nome = "pallet vuoto",
         .prepara = [](T&, C& c) { c.txtQuantita = " "; },
         .testo = "N. Pallet da etichettare non valido: \"\" non è un numero",
         .fuoco = "txtQuantita"},
        {.nome = "pallet troppi",
         .prepara = [](T&, C& c) { c.txtQuantita = "40000"; },
         .testo = "N. Pallet da etichettare fuori dai limiti: al massimo 32767 pallet per volta",
         .fuoco = "txtQuantita"},
        // A count of pallets is whole: 1,5 numbered and archived 2 pallets, 1,4 one and 1e1 ten.
        {.nome = "pallet con frazione",
         .prepara = [](T&, C& c) { c.txtQuantita = "1,5"; },
         .testo = "N. Pallet da etichettare non valido: \"1,5\" non è un numero intero",
         .fuoco = "txtQuantita"},
        {.nome = "pallet con frazione per difetto",
         .prepara = [](T&, C& c) { c.txtQuantita = "1,4"; },
         .testo = "N. Pallet da etichettare non valido: \"1,4\" non è un numero intero",
         .fuoco = "txtQuantita"},
        {.nome = "pallet con esponente",
         .prepara = [](T&, C& c) { c.txtQuantita = "1e1"; },
         .testo = "N. Pallet da etichettare non valido: \"1e1\" non è un numero",
         .fuoco = "txtQuantita"},
        {.nome = "pallet zero",
         .prepara = [](T&, C& c) { c.txtQuantita = "0"; },
         .testo = "Errore stampa",
         .titolo = TitoloAttenzione},
        {.nome = "pallet negativi",
         .prepara = [](T&, C& c) { c.txtQuantita = "-2"; },
         .testo = "Errore stampa",
         .titolo = TitoloAttenzione},
        {.nome = "volume illeggibile",
         .prepara = [](T&, C& c) { c.txtVolume = "1,2,3"; },
         .testo = "Il campo Volume non contiene un numero valido: \"1,2,3\"",
         .fuoco = "txtVolume"},
        // A count is whole: 12,5 cases printed (37)012.
        {.nome = "cartoni con frazione",
         .prepara = [](T&, C& c) { c.txtCartoni = "12,5"; },
         .testo = "Il campo Confezioni per Pallet deve contenere un numero intero: \"12,5\"",
         .fuoco = "txtCartoni"},
        {.nome = "cartoni con frazione col punto",
         .prepara = [](T&, C& c) { c.txtCartoni = "12.5"; },
         .testo = "Il campo Confezioni per Pallet deve contenere un numero intero: \"12.5\"",
         .fuoco = "txtCartoni"},
        // Layers are whole too: printed as typed ("2,", "ab", "1e") where the archive kept 2, 0 and 1.
        {.nome = "strati con frazione",
         .prepara = [](T&, C& c) { c.txtStrati = "2,"; },
         .testo = "Il campo Strati deve contenere un numero intero: \"2,\"",
         .fuoco = "txtStrati"},
        {.nome = "strati non numerici",
         .prepara = [](T&, C& c) { c.txtStrati = "ab"; },
         .testo = "Il campo Strati deve contenere un numero intero: \"ab\"",
         .fuoco = "txtStrati"},
        {.nome = "strati con esponente",
         .prepara = [](T&, C& c) { c.txtStrati = "1e"; },
         .testo = "Il campo Strati deve contenere un numero intero: \"1e\"",
         .fuoco = "txtStrati"},
        // A negative count was printed and archived: -5 cases as "-005" and -150 pieces, -1 layers.
        {.nome = "cartoni negativi",
         .prepara = [](T&, C& c) { c.txtCartoni = "-5"; },
         .testo = "Il campo Confezioni per Pallet non può essere negativo",
         .fuoco = "txtCartoni"},
        {.nome = "strati negativi",
         .prepara = [](T&, C& c) { c.txtStrati = "-1"; },
         .testo = "Il campo Strati non può essere negativo",
         .fuoco = "txtStrati"},
        {.nome = "pezzi negativi nel prodotto",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET Pezzi = -6");
                 t.apri();
             },
         .testo = "Il campo Pezzi per Confezione non può essere negativo\nIl valore è quello del prodotto: "
                  "correggerlo in Manutenzione Prodotti."},
        // Layers the brand hides are the product's as stored, as locked as the pieces.
        {.nome = "strati negativi nel prodotto, nascosti dal brand",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Brand SET Strati = 0");
                 t.sqlDataBase("UPDATE Prodotti SET Strati = -1");
                 t.apri();
             },
         .testo = "Il campo Strati non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        // A measure in exponent form was read as 1000.
        {.nome = "volume con esponente",
         .prepara = [](T&, C& c) { c.txtVolume = "1e3"; },
         .testo = "Il campo Volume non contiene un numero valido: \"1e3\"",
         .fuoco = "txtVolume"},
        // A measure the layout prints, left blank or too small for its decimals, printed a zero.
        {.nome = "volume vuoto stampato",
         .prepara =
             [](T& t, C& c) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "Volume <41> m3"});
                 c.txtVolume = " ";
             },
         .testo = "Immettere il Volume: l'etichetta Logistica.lpp lo stampa in <41>",
         .fuoco = "txtVolume"},
        {.nome = "peso netto che si arrotonda a zero",
         .prepara =
             [](T& t, C& c) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC062540>3102<32>", "Netto <46> kg"});
                 c.txtPesoN = "0,4";
             },
         .testo = "Immettere il peso Netto: 0,4 si stamperebbe 0 in <46> dell'etichetta Logistica.lpp",
         .fuoco = "txtPesoN"},
        {.nome = "peso negativo",
         .prepara = [](T&, C& c) { c.txtPesoN = "-5"; },
         .testo = "Il campo Peso Netto non può essere negativo",
         .fuoco = "txtPesoN"},
        {.nome = "numeratore malformato",
         .prepara = [](T& t, C&) { t.sqlDataBase("UPDATE Numeratori SET Differ = '01'"); },
         .testo = "Numerazione SSCC \"DEMO\" non valida: ",
         .parte = true},
        {.nome = "numeratore con parti nulle",
         .prepara = [](T& t, C&) { t.sqlDataBase("UPDATE Numeratori SET Fisso = NULL"); },
         .testo = "Numerazione SSCC \"DEMO\" non valida: ",
         .parte = true},
        {.nome = "stampante non pronta",
         .prepara = [](T& t, C&) { t.stampante.erroreStampante = "La stampante \"Zebra\" segnala un errore"; },
         .testo = "La stampante \"Zebra\" segnala un errore"},
        {.nome = "modulo fuori dalla cartella",
         .prepara = [](T&, C& c) { c.txtEtichetta = "../init.set"; },
         .testo = "Nome del modulo etichetta non valido: ",
         .parte = true},
        {.nome = "modulo danneggiato",
         .prepara =
             [](T& t, C&) {
                 testsupport::writeAll(t.cartella->file("Label/Logistica.lpp"),
                                       QByteArray("LUMOPRINTPREVIEW") + QByteArray(20, '\xff'));
             },
         .testo = "Logistica.lpp:\nIl file del modulo è danneggiato",
         .parte = true},
        // An empty file: the path, then why, each in its place.
        {.nome = "modulo di 0 byte",
         .prepara = [](T& t, C&) { testsupport::writeAll(t.cartella->file("Label/Logistica.lpp"), {}); },
         .testo = "Logistica.lpp:\nFile non riconosciuto: il file è vuoto.",
         .parte = true},
        // Values the print engine would refuse only while drawing the label of a pallet already archived.
        {.nome = "modulo con orientamento non valido",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Testata.Orientation = 3; }); },
         .testo = "Logistica.lpp:\nIl file del modulo è danneggiato: l'orientamento della pagina (3) non è valido.",
         .parte = true},
        {.nome = "modulo con bordo di spessore 0",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Oggetti[2].BorderWidth = 0; }); },
         .testo = "Il file del modulo è danneggiato: lo spessore del bordo dell'oggetto 3 (0) non è valido.",
         .parte = true},
        {.nome = "modulo con stile del bordo fuori elenco",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Oggetti[4].BorderStyle = 9; }); },
         .testo = "Il file del modulo è danneggiato: lo stile del bordo dell'oggetto 5 (9) non è valido.",
         .parte = true},
        {.nome = "modulo con carattere di 0 punti",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Oggetti[1].FontSize = 0; }); },
         .testo = "Il file del modulo è danneggiato: la dimensione del carattere dell'oggetto 2 (0) non è valida.",
         .parte = true},
        {.nome = "modulo con carattere che non è un numero",
         .prepara =
             [](T& t, C&) {
                 guastaModulo(t, [](Modulo& m) { m.Oggetti[3].FontSize = std::numeric_limits<float>::quiet_NaN(); });
             },
         .testo = "Il file del modulo è danneggiato: la dimensione del carattere dell'oggetto 4 non è valida.",
         .parte = true},
        {.nome = "modulo con carattere enorme",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Oggetti[0].FontSize = 5000; }); },
         .testo = "Il file del modulo è danneggiato: la dimensione del carattere dell'oggetto 1 (5000)",
         .parte = true},
        // An empty label would print nothing and the run would report the pallet printed.
        {.nome = "modulo senza oggetti",
         .prepara = [](T& t, C&) { guastaModulo(t, [](Modulo& m) { m.Oggetti.clear(); }); },
         .testo = "Logistica.lpp:\nIl file del modulo è danneggiato: non contiene alcun oggetto.",
         .parte = true},
        {.nome = "modulo senza oggetti di tipo conosciuto",
         .prepara =
             [](T& t, C&) {
                 guastaModulo(t, [](Modulo& m) {
                     for (OggettoModulo& o : m.Oggetti)
                         o.Shape = 50;
                 });
             },
         .testo = "Il file del modulo è danneggiato: nessun oggetto è di un tipo conosciuto.",
         .parte = true},
        // The engine draws it where no one sees it: the label would go out without it.
        {.nome = "oggetto tutto fuori dalla pagina",
         .prepara =
             [](T& t, C&) {
                 guastaModulo(t, [](Modulo& m) {
                     m.Testata = {QString(), 0, 1, 256, 5953, 8391}; // A6
                     m.Oggetti[1].Left = 106;
                 });
             },
         .testo = "L'etichetta Logistica.lpp non può stampare l'oggetto 2 (testo \"<52> <53>\"): sta tutto fuori "
                  "dalla pagina di 105,0 x 148,0 mm"},
        // A shelf life another program stored negative, in any unit: the best-before date came before the
        // production date. The box is locked: the product's to correct.
        {.nome = "TMC negativo",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET ValoreTMC = -2");
                 t.apri(); // the shelf life is read at the opening
             },
         .testo = "Il campo TMC non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        {.nome = "TMC negativo in giorni",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET ValoreTMC = -5, TipoTMC = 1");
                 t.apri();
             },
         .testo = "Il campo TMC non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        {.nome = "TMC negativo in settimane",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET ValoreTMC = -2, TipoTMC = 2");
                 t.apri();
             },
         .testo = "Il campo TMC non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        // Printed "-05" on a text label, and refused by a GS1 symbol in the engine's words.
        {.nome = "variante negativa nel prodotto",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET Variante = -5");
                 t.apri();
             },
         .testo = "Il campo Variante non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        // A weight or volume in a box the brand hides is the product's as stored: said so, and no box that
        // is not on the form takes the focus.
        {.nome = "peso netto negativo nel prodotto, nascosto dal brand",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Brand SET PesoN = 0");
                 t.sqlDataBase("UPDATE Prodotti SET PesoNetto = -3");
                 t.apri();
             },
         .testo = "Il campo Peso Netto non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        {.nome = "volume negativo nel prodotto, nascosto dal brand",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Brand SET Volume = 0");
                 t.sqlDataBase("UPDATE Prodotti SET Volume = -1");
                 t.apri();
             },
         .testo = "Il campo Volume non può essere negativo\nIl valore è quello del prodotto: correggerlo in "
                  "Manutenzione Prodotti."},
        // A lot that keeps nothing for a barcode (no digit, no capital letter) leaves the symbol's (10)
        // empty: the lot is named, not the barcode engine's error.
        {.nome = "lotto senza cifre né maiuscole in un codice GS1",
         .prepara =
             [](T& t, C&) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC062540>10<10>"});
                 Impostazioni().LottoManuale = true;
                 t.apri().campi().txtLotto = QString::fromUtf8("àè-c");
             },
         .testo = QString::fromUtf8(
             "Il lotto \"àè-c\" non contiene cifre né lettere maiuscole (A-Z), i soli caratteri "
             "del lotto che vanno nel codice a barre: l'etichetta Logistica.lpp non può stampare "
             "il codice a barre <BC062540>10<10>."),
         .fuoco = "txtLotto_0"},
        // "00", which no (02) element carries: the box is named, not the barcode engine's error.
        {.nome = "codice a barre di un GTIN vuoto",
         .prepara = [](T&, C& c) { c.txtCodiceITF[1] = ""; },
         .testo = "Il Codice ITF Confezione del prodotto è vuoto: l'etichetta Logistica.lpp non può stampare il "
                  "codice a barre <BC062540>02<02>37<37>."},
        // A row the product form did not write: its wrong check digit was put right unseen.
        {.nome = "GTIN con cifra di controllo errata",
         .prepara =
             [](T& t, C&) {
                 t.sqlDataBase("UPDATE Prodotti SET CodiceITF2 = '036000291453'");
                 t.apri();
             },
         .testo = "Il campo Codice ITF Confezione ha la cifra di controllo errata: 036000291453"},
        {.nome = "GTIN troppo lungo",
         .prepara = [](T&, C& c) { c.txtCodiceITF[0] = "800123456789012"; },
         .testo = "Il campo Codice ITF Articolo non contiene un codice valido: 800123456789012"},
        // Symbols that would read other than their data.
        {.nome = "EAN-8 con cifra di controllo errata",
         .prepara =
             [](T& t, C&) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC1615200>34000028"});
             },
         .testo = "L'etichetta Logistica.lpp non può stampare il codice a barre <BC1615200>34000028:\n31005- Barcode "
                  "EAN8: dati non codificabili \"34000028\": cifra di controllo errata",
         .parte = true},
        {.nome = "FNC1 in un DataMatrix",
         .prepara =
             [](T& t, C&) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC211800>§10<10>"});
             },
         .testo = "il carattere \"§\" (FNC1) vale solo nei codici GS1-128",
         .parte = true},
        {.nome = "AI vietati insieme",
         .prepara =
             [](T& t, C&) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC062540>3100<30>3101<31>"});
             },
         .testo = "gli AI (3100) e (3101) non possono stare nello stesso codice",
         .parte = true},
        // A symbol that would not carry the data as the label gives them.
        {.nome = "carattere che il codice non porta",
         .prepara =
             [](T& t, C& c) {
                 t.scriviModulo("Logistica.lpp", {"<91>", "<BC0015300>LOTTO <80>"}); // the lot as typed
                 c.txtLotto = "L24_A";
             },
         .testo = "L'etichetta Logistica.lpp non può stampare il codice a barre <BC0015300>LOTTO <80>:\n31005- Barcode "
                  "Code39: dati non codificabili \"LOTTO L24_A\": il carattere \"_\" in posizione 10 non è ammesso",
         .parte = true},
        {.nome = "QR più grande del suo campo",
         .prepara =
             [](T& t, C&) {
                 guastaModulo(t, [](Modulo& m) {
                     m.Oggetti.append(oggettimodulo::Testo(5, 60, 30, 30, QStringLiteral("<BC2230200><00>")));
                 });
             },
         .testo = "non può stampare il codice a barre <BC2230200><00>:\n31007- Barcode QR Code: simbolo di 39,9 x "
                  "39,9 mm in un campo di 30,0 x 30,0 mm", // 29 modules of 11 dots of the 203 dpi PDF printer
         .parte = true},
        {.nome = "archivio illeggibile",
         .prepara =
             [](T&, C&) {
                 QFile::remove(PercorsoAttivita() + "-wal");
                 QFile::remove(PercorsoAttivita() + "-shm");
                 testsupport::writeAll(PercorsoAttivita(), QByteArray(4096, 'x'));
             },
         .testo = "Errore nell'archivio: ",
         .parte = true,
         .archivioLeggibile = false},
        // A file under the archive's name that is not the station's archive was refused with the engine's
        // "no such table: Attivita", and switched to WAL.
        {.nome = "archivio vuoto",
         .prepara =
             [](T&, C&) {
                 platform::Database::closeIdle();
                 testsupport::writeAll(PercorsoAttivita(), {});
             },
         .testo = "Attivita.mdb è vuoto: non contiene la tabella Attivita della stazione.",
         .parte = true,
         .archivioLeggibile = false},
        {.nome = "archivio di un altro programma",
         .prepara =
             [](T&, C&) {
                 platform::Database::closeIdle();
                 QFile::remove(PercorsoAttivita());
                 testsupport::CreaDatabaseEstraneo(PercorsoAttivita(), {"CREATE TABLE Note (Testo TEXT)"});
             },
         .testo = "Attivita.mdb non è l'archivio delle stampe della stazione: non contiene la tabella Attivita.",
         .parte = true,
         .archivioLeggibile = false},
        // An empty date.set leaves the automatic lot empty, in a box the operator cannot type into.
        {.nome = "date.set vuoto",
         .prepara =
             [](T& t, C&) {
                 testsupport::writeAll(Percorsi().FileFormati, {});
                 t.apri();
             },
         .testo = "date.set non contiene il formato del lotto 01 (sezione Lotto). Aggiungere il formato al file, "
                  "poi riaprire la finestra.",
         .parte = true},
        {.nome = "date.set vuoto, il lotto non è da inserire",
         .prepara =
             [](T& t, C&) {
                 testsupport::writeAll(Percorsi().FileFormati, {});
                 t.apri();
             },
         .testo = "Lotto non calcolato: il file ",
         .parte = true},
        // Typed by hand, the lot is asked for, whatever date.set holds.
        {.nome = "date.set vuoto, lotto manuale",
         .prepara =
             [](T& t, C&) {
                 testsupport::writeAll(Percorsi().FileFormati, {});
                 Impostazioni().LottoManuale = true;
                 t.apri();
             },
         .testo = "Inserire il lotto",
         .fuoco = "txtLotto_0"},
    };
    for (const CasoRifiuto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        apri();
        k.prepara(*this, logica->campi());
        const EsitoCorsa esito = logica->stampa();
        EXPECT_FALSE(esito.chiudi);
        EXPECT_EQ(esito.palletCompletati, 0);
        EXPECT_EQ(esito.fuoco, k.fuoco);
        ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        const platform::Message& m = messaggi->messages[0];
        if (k.parte)
            EXPECT_TRUE(m.text.contains(k.testo)) << m.text.toStdString();
        else
            EXPECT_EQ(m.text, k.testo);
        EXPECT_EQ(m.title, k.titolo);
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(stampante.etichette.isEmpty());
        EXPECT_TRUE(testiStato.isEmpty());
        if (k.archivioLeggibile)
            nienteScritto();
        else
            EXPECT_EQ(numeroNumeratore(), 41);
    }
}

// The counts are the run's first checks, refused before any pallet is numbered: a negative count of
// cases, pieces or layers, like no cases at all, with the box that holds it.
TEST_F(CorsaStampaTest, TheCountsAreRefusedByTheChecksBeforeAnyPalletIsNumbered)
{
    struct Caso
    {
        QString CampiStampa::*casella;
        const char* testo;
        const char* rifiuto;
        const char* fuoco;
    };
    const Caso casi[] = {
        {&CampiStampa::txtCartoni, "", "Inserire quantita' ", "txtCartoni"},
        {&CampiStampa::txtCartoni, "-5", "Il campo Confezioni per Pallet non può essere negativo", "txtCartoni"},
        {&CampiStampa::txtPezzi, "-6", "Il campo Pezzi per Confezione non può essere negativo", "txtPezzi"},
        {&CampiStampa::txtStrati, "-1", "Il campo Strati non può essere negativo", "txtStrati"},
        {&CampiStampa::txtStrati, "2,", "Il campo Strati deve contenere un numero intero: \"2,\"", "txtStrati"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.testo);
        CampiStampa c = apri().campi();
        c.*k.casella = QString::fromUtf8(k.testo);
        const ControlloCorsa controllo = ControllaCorsa(PalletDaCampi(c),
                                                        {c.txtNumerazione, "1", c.txtCopie, {}, false}, stampante);
        EXPECT_EQ(controllo.rifiuto, QString::fromUtf8(k.rifiuto));
        EXPECT_EQ(controllo.fuoco, QString::fromUtf8(k.fuoco));
        EXPECT_FALSE(controllo.db || controllo.attivita);
    }
    nienteScritto();
}

// A run takes at most 32767 pallets, and as many copies of each label: the largest count is taken, the
// next refused with its box.
TEST_F(CorsaStampaTest, APalletOrCopyCountIsTakenUpTo32767AndRefusedFrom32768)
{
    struct Caso
    {
        const char* pallet;
        const char* copie;
        const char* rifiuto; // "" taken
        const char* fuoco;
    };
    const Caso casi[] = {
        {"32767", "1", "", ""},
        {"32768", "1", "N. Pallet da etichettare fuori dai limiti: al massimo 32767 pallet per volta", "txtQuantita"},
        {"1", "32767", "", ""},
        {"1", "32768", "Numero di copie per pallet non valido: 32768", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.pallet) + " x " + k.copie);
        CampiStampa c = apri().campi();
        const ControlloCorsa controllo = ControllaCorsa(
            PalletDaCampi(c), {c.txtNumerazione, QString::fromUtf8(k.pallet), QString::fromUtf8(k.copie), {}, false},
            stampante);
        EXPECT_EQ(controllo.rifiuto, QString::fromUtf8(k.rifiuto));
        EXPECT_EQ(controllo.fuoco, QString::fromUtf8(k.fuoco));
        if (controllo.ok()) {
            EXPECT_EQ(controllo.pallet, QString::fromUtf8(k.pallet).toInt());
            EXPECT_EQ(controllo.copie, QString::fromUtf8(k.copie).toInt());
        }
    }
    nienteScritto();
}

// A stop after a pallet's archive row tells how many pallets are printed and archived. A numerator that
// refuses its new serial stops the run before the pallet is archived: no pallet is left without its label.
TEST_F(CorsaStampaTest, AWriteBackThatFailsStopsTheRunAndSaysHowFarItGot)
{
    struct Caso
    {
        const char* nome;
        const char* trigger; // a table that refuses its update
        QString inizio;      // the message's first words
        int archiviati;
        int stampati;
    };
    const Caso casi[] = {
        {"ultimo utilizzo del prodotto", "Prodotti", "Errore nell'archivio: ", 1, 1},
        {"numeratore", "Numeratori", "Impossibile aggiornare il numeratore SSCC \"DEMO\"", 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        sqlDataBase(
            QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'bloccato'); END")
                .arg(QString::fromLatin1(k.trigger)));
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("3");
        EXPECT_FALSE(l.stampa().chiudi);
        EXPECT_EQ(archivio().size(), k.archiviati);
        EXPECT_EQ(stampante.etichette.size(), k.stampati);
        ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        const QString& testo = messaggi->messages[0].text;
        EXPECT_TRUE(testo.startsWith(k.inizio)) << testo.toStdString();
        EXPECT_TRUE(testo.endsWith(QStringLiteral("\nPallet completati: %1 di 3; stampa interrotta.").arg(k.stampati)))
            << testo.toStdString();
    }
}

// A messenger that, while its box is open, adds a row to the archive through a connection of its own,
// as another station's print run would.
class ScrittoreAttivita : public platform::Messenger
{
public:
    ScrittoreAttivita()
        : precedente_(&platform::Messenger::current())
    {
        platform::Messenger::setCurrent(this);
    }
    ~ScrittoreAttivita() override { platform::Messenger::setCurrent(precedente_); }

    platform::MsgAnswer show(const platform::Message& m) override
    {
        testi.append(m.text);
        try {
            platform::Database altra = ApriAttivita();
            altra.exec(QStringLiteral("INSERT INTO Attivita (SSCC) VALUES (?)"),
                       {StampaFixture::sscc(900000 + int(testi.size()))});
        } catch (const platform::DatabaseError& e) {
            errori.append(e.text());
        }
        return platform::MsgAnswer::Ok;
    }

    QStringList testi;
    QStringList errori;

private:
    platform::Messenger* precedente_;
};

// A pallet refused once its serial is found (its label data, a slot the layout cannot hold, a barcode the
// data make unprintable) holds no lock on the archive while the operator reads why.
TEST_F(CorsaStampaTest, TheArchiveIsFreeWhileARefusalIsShown)
{
    using C = CampiStampa;
    using T = CorsaStampaTest;
    const std::pair<const char*, std::function<void(T&, C&)>> casi[] = {
        {"volume illeggibile", [](T&, C& c) { c.txtVolume = "1,2,3"; }},
        {"misura oltre il campo",
         [](T& t, C& c) {
             t.scriviModulo(QStringLiteral("Logistica.lpp"), {QStringLiteral("Volume <24>")});
             c.txtVolume = "1200";
         }},
        {"codice a barre rifiutato", [](T&, C& c) { c.txtCodiceITF[1] = "12345"; }},
    };
    for (const auto& [nome, prepara] : casi) {
        SCOPED_TRACE(nome);
        TearDown();
        SetUp();
        apri();
        prepara(*this, logica->campi());
        ScrittoreAttivita scrittore;
        EXPECT_FALSE(logica->stampa().chiudi);
        ASSERT_EQ(scrittore.testi.size(), 1);
        EXPECT_TRUE(scrittore.errori.isEmpty()) << scrittore.errori.join(" | ").toStdString();
        const QList<RigaAttivita> righe = archivio();
        ASSERT_EQ(righe.size(), 1); // the other writer's row, nothing of the pallet
        EXPECT_EQ(righe[0].SSCC, sscc(900001));
        EXPECT_EQ(numeroNumeratore(), 41);
        EXPECT_TRUE(stampante.etichette.isEmpty());
    }
}

} // namespace

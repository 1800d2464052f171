// The printer list, the one current printer and its settings.

#include "MotoreFixture.h"
#include "model/StatoCondiviso.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

using StampantiProva = MotoreFixture;

TEST_F(StampantiProva, ListEndsWithThePdfPrinterAndNamesMatchExactly)
{
    const QStringList elenco = Stampanti::Elenco();
    ASSERT_GE(elenco.size(), 2);
    EXPECT_EQ(elenco.last(), QStringLiteral("Stivora PDF"));
    EXPECT_EQ(elenco.at(elenco.size() - 2), NomeStampante);

    EXPECT_FALSE(Stampanti::ImpostaCorrente(QStringLiteral("stivora pdf")));
    EXPECT_FALSE(Stampanti::ImpostaCorrente(QStringLiteral("Nessuna")));
    EXPECT_EQ(Stampanti::NomeCorrente(), NomeStampante);
    EXPECT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
    EXPECT_EQ(Stampanti::NomeCorrente(), Stampanti::NomeStampantePdf);
}

TEST_F(StampantiProva, EngineTakesTheConfiguredPrinterWhenInstalled)
{
    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    Impostazioni().StampanteEtichette = QStringLiteral("prova 4,2 mm"); // letter case counts: not installed
    LumoPrint altro;
    EXPECT_EQ(Stampanti::NomeCorrente(), Stampanti::NomeStampantePdf);
    // The offsets are those of the printer in use: none for the PDF printer, and not -0.
    EXPECT_EQ(altro.AreaNonStampabileX(), 0.0f);
    EXPECT_FALSE(std::signbit(altro.AreaNonStampabileY()));

    Impostazioni().StampanteEtichette = NomeStampante;
    LumoPrint configurato;
    EXPECT_EQ(Stampanti::NomeCorrente(), NomeStampante);
    EXPECT_NEAR(configurato.AreaNonStampabileY(), -4.2f, 0.05f);
    EXPECT_EQ(configurato.ColoreGrigliaAnteprima(), 0x00C0C0C0);
    EXPECT_EQ(configurato.ColoreCursori(), 0x000000FF);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(StampantiProva, LoadComboPrintersSelectsTheCurrentPrinter)
{
    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    Impostazioni().StampanteEtichette.clear();
    ElencoStampanti elenco = motore->LoadComboPrinters();
    EXPECT_EQ(elenco.nomi, Stampanti::Elenco());
    EXPECT_EQ(elenco.nomi.at(elenco.selezionato), Stampanti::NomeStampantePdf);

    Impostazioni().StampanteEtichette = NomeStampante;
    elenco = motore->LoadComboPrinters();
    EXPECT_EQ(Stampanti::NomeCorrente(), NomeStampante);
    EXPECT_EQ(elenco.nomi.at(elenco.selezionato), NomeStampante);
}

TEST_F(StampantiProva, OffsetsFollowThePrinterMadeCurrentByTheList)
{
    // The engine is created on a printer without margins; the forms later make the configured label
    // printer current through the list, and its margins must then move every drawing.
    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    Impostazioni().StampanteEtichette.clear();
    LumoPrint motorePdf;
    EXPECT_EQ(motorePdf.AreaNonStampabileY(), 0.0f);
    Impostazioni().StampanteEtichette = NomeStampante;
    motorePdf.LoadComboPrinters();
    EXPECT_NEAR(motorePdf.AreaNonStampabileX(), -4.2f, 0.05f);
    EXPECT_NEAR(motorePdf.AreaNonStampabileY(), -4.2f, 0.05f);
}

TEST_F(StampantiProva, SettingsUseWindowsCodesAndRefuseWhatThePrinterCannotTake)
{
    EXPECT_EQ(motore->PaperSize(), 9);    // A4
    EXPECT_EQ(Stampanti::Width(), 11906); // 210 mm in twips
    motore->setOrientation(2);
    EXPECT_EQ(Stampanti::Orientation(), 2);
    EXPECT_NEAR(motore->PageWidth(), 297.0f, 0.2f);
    motore->setOrientation(1);
    motore->setPaperSize(11);
    EXPECT_EQ(motore->PaperSize(), 11); // A5
    motore->setCopies(3);
    EXPECT_EQ(motore->Copies(), 3);
    motore->setColorMode(1);
    EXPECT_EQ(Stampanti::ColorMode(), 1);

    // A user-defined size in twips; the code reads 256.
    Stampanti::setWidth(1440 * 4);
    Stampanti::setHeight(1440 * 6);
    EXPECT_EQ(Stampanti::PaperSize(), 256);
    EXPECT_EQ(Stampanti::Width(), 1440 * 4);
    EXPECT_EQ(Stampanti::Height(), 1440 * 6);

    for (const auto& rifiuto : std::initializer_list<std::function<void()>>{
             [&] { motore->setPaperSize(9999); }, [&] { motore->setOrientation(3); }, [&] { motore->setCopies(0); },
             [&] { motore->setColorMode(0); }, [&] { motore->setPaperSize(70000); }}) {
        try {
            rifiuto();
            ADD_FAILURE() << "accepted";
        } catch (const ErroreStampa& e) {
            EXPECT_TRUE(e.numero() == 380 || e.numero() == 6) << e.numero();
        }
    }
    EXPECT_EQ(Stampanti::Orientation(), 1);
    EXPECT_EQ(motore->Copies(), 3);
}

TEST_F(StampantiProva, ThePrinterCannotChangeWhileADocumentIsOpen)
{
    motore->PrintLeft(10, 10, QStringLiteral("aperto"));
    EXPECT_TRUE(Stampanti::DocumentoAperto());
    EXPECT_FALSE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
    motore->EndDoc();
    EXPECT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
}

// A fresh start of the printers: what the process had before any use, whatever a document and a printer
// made current left behind. With no system printer the first use takes "Stivora PDF".
TEST_F(StampantiProva, AzzeraBringsThePrintersBackToTheProcesssStart)
{
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "the machine has a default printer, which the first use would take";
    motore->setOrientation(2);
    motore->PrintLeft(10, 10, QStringLiteral("aperto"));
    ASSERT_TRUE(Stampanti::DocumentoAperto());

    Stampanti::Azzera();
    EXPECT_FALSE(Stampanti::DocumentoAperto());
    EXPECT_FALSE(Stampanti::Esiste(NomeStampante));
    EXPECT_EQ(Stampanti::NomeCorrente(), Stampanti::NomeStampantePdf);
    EXPECT_EQ(Stampanti::Orientation(), 1);
    EXPECT_EQ(Stampanti::Risoluzione(), Stampanti::RisoluzionePdfPredefinita);
    EXPECT_TRUE(
        QDir(Stampanti::CartellaPdf() + QStringLiteral("/.in-corso")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

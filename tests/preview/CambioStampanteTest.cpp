// A change of printer carries the five settings where the new printer takes them; a paper size it lacks
// gives the warning with the code and the printer's name.
#include "AnteprimaFixture.h"
#include "common/Modale.h"
#include "common/OggettiModulo.h"
#include "model/DatiEtichetta.h"
#include "preview/FrmSelPagine.h"
#include "preview/PaginaConRighelli.h"
#include "print/ClsImpostaPrinter.h"
#include "print/Stampanti.h"

#include <QComboBox>
#include <QPushButton>
#include <QPageSize>

namespace {

class Proprietario : public ProprietarioStampante
{
public:
    QString nome;
    int rilayout = 0;
    QString TestoListaStampanti() const override { return nome; }
    QString Caption() const override { return QStringLiteral("Anteprima di Stampa"); }
    void ReimpostaPrinter() override { ++rilayout; }
};

const QString EtichetteA6 = QStringLiteral("Etichette A6");
const QString UfficioA4 = QStringLiteral("Ufficio A4");

} // namespace

class CambioStampante : public AnteprimaFixture
{
protected:
    void SetUp() override
    {
        AnteprimaFixture::SetUp();
        Stampanti::DefinisciStampantePdf(EtichetteA6, QPageSize(QPageSize::A6), {}, 203,
                                         {QPageSize::A6, QPageSize::A5});
        Stampanti::DefinisciStampantePdf(UfficioA4, QPageSize(QPageSize::A4), QMarginsF(5, 5, 5, 5), 300,
                                         {QPageSize::A4});
    }
};

TEST_F(CambioStampante, TheSettingsTravelAndAMissingPaperIsNamed)
{
    Proprietario p;
    ClsImpostaPrinter imposta(*motore, p);
    ASSERT_TRUE(motore->ImpostaStampanteCorrente(EtichetteA6));
    motore->setOrientation(2);
    motore->setPaperSize(11); // A5
    motore->setCopies(3);
    motore->setPrintQuality(-2);
    motore->setColorMode(1);

    p.nome = UfficioA4;
    imposta.SelezionaPrinter();
    EXPECT_EQ(Stampanti::NomeCorrente(), UfficioA4);
    EXPECT_EQ(p.rilayout, 1);
    EXPECT_EQ(Stampanti::Orientation(), 2);
    EXPECT_EQ(Stampanti::Copies(), 3);
    EXPECT_EQ(Stampanti::PrintQuality(), -2);
    EXPECT_EQ(Stampanti::ColorMode(), 1);
    EXPECT_EQ(Stampanti::PaperSize(), 9); // its own A4 stays
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].text,
              QStringLiteral("Impossibile impostare il formato di carta codice 11 su Ufficio A4"));
    EXPECT_EQ(messaggi->messages[0].title, QStringLiteral("Anteprima di Stampa"));
    EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Exclamation);
    // The new printer's own margins: the engine measures them anew.
    EXPECT_NEAR(motore->AreaNonStampabileX(), -5.0f, 0.1f);
}

TEST_F(CambioStampante, ValuesOutsideTheirRangesAreNotWrittenBack)
{
    Proprietario p;
    ClsImpostaPrinter imposta(*motore, p);
    ASSERT_TRUE(motore->ImpostaStampanteCorrente(UfficioA4));
    motore->setPrintQuality(600); // a resolution, not a quality level
    p.nome = EtichetteA6;
    imposta.SelezionaPrinter();
    EXPECT_EQ(Stampanti::NomeCorrente(), EtichetteA6);
    EXPECT_EQ(imposta.Param().PrintQuality, 600);
    EXPECT_EQ(Stampanti::PrintQuality(), -4); // its own
    EXPECT_EQ(Stampanti::Risoluzione(), 203);
    // A4 is not among its rolls.
    ASSERT_FALSE(messaggi->messages.isEmpty());
    EXPECT_EQ(messaggi->messages.last().text,
              QStringLiteral("Impossibile impostare il formato di carta codice 9 su Etichette A6"));
}

TEST_F(CambioStampante, ThePreviewsPrinterListSwitchesAndRelaysThePage)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        auto* lista = f.findChild<QComboBox*>(QStringLiteral("CmbPrinter"));
        EXPECT_EQ(lista->currentText(), NomeStampante);
        auto* zoom = f.findChild<QComboBox*>(QStringLiteral("CmbZoom"));
        zoom->setCurrentIndex(0);
        lista->setCurrentIndex(lista->findText(EtichetteA6));
        EXPECT_EQ(Stampanti::NomeCorrente(), EtichetteA6);
        EXPECT_EQ(pannello(f, 1), EtichetteA6 + QStringLiteral("  "));
        EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
        EXPECT_NEAR(f.superficie().altezzaPaginaMm(), 148.0, 0.5);
        // The fixture's printer had A4: the label printer refuses it.
        ASSERT_FALSE(messaggi->messages.isEmpty());
        EXPECT_EQ(messaggi->messages.last().text,
                  QStringLiteral("Impossibile impostare il formato di carta codice 9 su Etichette A6"));
    });
}

// The preview's printer list makes the label printer current anew, upright on its own paper: the
// preview of a landscape layout still shows it in landscape and prints it so, text and all, and the
// page selection dialog, which fills a printer list of its own, prints it in landscape too.
TEST_F(CambioStampante, APreviewShowsAndPrintsALayoutOnThePageItWasDrawnFor)
{
    Modulo orizzontale = oggettimodulo::ModuloA4({oggettimodulo::Testo(10, 10, 30, 5, QStringLiteral("PRIMO")),
                                                  oggettimodulo::Testo(240, 180, 30, 5, QStringLiteral("SECONDO"))});
    orizzontale.Testata.Orientation = 2;
    motore->setAnteprima(true);
    motore->PrintModulo(orizzontale, DatiEtichetta());
    inAnteprima([&](FrmAnteprima& f) {
        EXPECT_NEAR(f.superficie().larghezzaPaginaMm(), 297.0, 0.5);
        EXPECT_NEAR(f.superficie().altezzaPaginaMm(), 210.0, 0.5);
        f.ButtonMenuClick(1);
        EXPECT_EQ(pagineUltimoPdf(), QStringList{QStringLiteral("PRIMO SECONDO")});
        testsupport::AllaModale([](QWidget* finestra) {
            auto* dialogo = qobject_cast<FrmSelPagine*>(finestra);
            ASSERT_NE(dialogo, nullptr);
            dialogo->findChild<QPushButton*>(QStringLiteral("command1_0"))->click();
            dialogo->close();
        });
        f.ButtonClick(QStringLiteral("Stampa"));
        EXPECT_EQ(pagineUltimoPdf(), QStringList{QStringLiteral("PRIMO SECONDO")});
    });
}

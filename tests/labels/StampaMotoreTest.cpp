// The print form's printing through the real print engine on the PDF printer: a copy of which the
// engine skipped a step is taken back, and a failed copy says how many copies went out before it.
#include "StampaFixture.h"

#include "model/Gs1.h"
#include "labels/PassiStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class StampaMotoreTest : public StampaFixture
{
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        ASSERT_TRUE(Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf));
        DatiEtichetta& d = dati;
        d[91] = QStringLiteral("Pallet");
        d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
        d[2] = QStringLiteral("08001234567897");
        d[37] = QStringLiteral("40");
        d[88] = QStringLiteral("1");
    }

    QStringList pdf() const { return QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // The station's Logistica.lpp as it stands now, read as a run reads it.
    ModuloEtichetta layout()
    {
        std::optional<ModuloEtichetta> modulo = ApriModuloEtichetta(QStringLiteral("Logistica.lpp"));
        EXPECT_TRUE(modulo.has_value());
        return modulo.value_or(ModuloEtichetta{});
    }

    StampaMotore motore;
    DatiEtichetta dati;
};

// The layout's case barcode stands after a plain text, so the engine skips it when its data are refused
// and a later plain text hides its message: the copy must still not go out.
TEST_F(StampaMotoreTest, ACopyMissingABarcodeTheEngineSkippedIsTakenBack)
{
    scriviModulo(QStringLiteral("Logistica.lpp"),
                 {QStringLiteral("<91>"), QStringLiteral("<BC062540>02<02>37<37>"), QStringLiteral("SSCC <00>")});
    const ModuloEtichetta modulo = layout();
    EXPECT_TRUE(motore.PrintDati(modulo, dati).ok());
    ASSERT_EQ(pdf().size(), 1);

    dati[2] = QStringLiteral("0123457"); // a GTIN of seven digits: no (02) element
    const EsitoStampaEtichetta esito = motore.PrintDati(modulo, dati);
    EXPECT_EQ(esito.errore, "elementi dell'etichetta non stampabili: 1 (copia 1 di 1)");
    EXPECT_EQ(pdf().size(), 1);
    EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();

    // The engine goes on printing whole labels afterwards.
    dati[2] = QStringLiteral("08001234567897");
    EXPECT_TRUE(motore.PrintDati(modulo, dati).ok());
    EXPECT_EQ(pdf().size(), 2);
}

// Three copies, the second of which cannot open its document: the message says that one copy went out.
TEST_F(StampaMotoreTest, AFailedCopySaysHowManyCopiesWentOutBeforeIt)
{
    const ModuloEtichetta modulo = layout();
    ASSERT_TRUE(motore.PrintDati(modulo, dati).ok());
    // The PDF printer numbers its files one after the other and writes each under the same name in its
    // folder of documents in progress: a folder standing there keeps the second copy from being written.
    const QString primo = Stampanti::UltimoFilePdf();
    const qsizetype trattino = primo.lastIndexOf(QLatin1Char('-'));
    ASSERT_GT(trattino, 0);
    const int numero = primo.mid(trattino + 1, 3).toInt();
    const QString secondaCopia = QFileInfo(primo).path() + QStringLiteral("/.in-corso/")
                                 + QFileInfo(primo.left(trattino + 1)).fileName()
                                 + QStringLiteral("%1.pdf").arg(numero + 2, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(QDir().mkpath(secondaCopia));

    dati[88] = QStringLiteral("3");
    const EsitoStampaEtichetta esito = motore.PrintDati(modulo, dati);
    EXPECT_FALSE(esito.ok());
    EXPECT_TRUE(esito.errore.endsWith(QStringLiteral("\nCopie stampate prima dell'errore: 1 di 3.")))
        << esito.errore.toStdString();
    EXPECT_TRUE(esito.errore.contains(QStringLiteral("482"))) << esito.errore.toStdString();
    EXPECT_EQ(pdf().size(), 2); // the first label and the first copy
}

} // namespace

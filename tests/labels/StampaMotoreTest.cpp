// The print form's printing through the real print engine on the PDF printer: a copy of which the
// engine skipped a step or whose drawing failed part way is taken back, and a failed copy says how many
// copies went out before it.
#include "StampaFixture.h"

#include "common/OggettiModulo.h"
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

// A drawing member that fails part way (a rounded box too narrow for its corners, after a text and the
// box's first side) leaves half a label: it must not be sent to the printer, or a reprint would give the
// operator a second label.
TEST_F(StampaMotoreTest, ACopyWhoseDrawingFailedPartWayIsTakenBack)
{
    using namespace oggettimodulo;
    ErroreModulo e;
    ASSERT_TRUE(SalvaModulo(cartella->file(QStringLiteral("Label/Guasto.lpp")),
                            ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("SSCC <00>")),
                                      Forma(FormaModulo::RettangoloArrotondato, 10, 30, -20, 10),
                                      Testo(10, 50, 80, 6, QStringLiteral("Dopo"))}),
                            {}, &e))
        << e.testo.toStdString();
    const std::optional<ModuloEtichetta> guasto = ApriModuloEtichetta(QStringLiteral("Guasto.lpp"));
    ASSERT_TRUE(guasto.has_value());

    dati[88] = QStringLiteral("2");
    const EsitoStampaEtichetta esito = motore.PrintDati(*guasto, dati);
    EXPECT_EQ(esito.errore, "errore 5 nella stampa della copia 1 di 2");
    EXPECT_TRUE(pdf().isEmpty()) << pdf().join(' ').toStdString();
    // The engine's own report of the failing member.
    ASSERT_FALSE(messaggi->messages.isEmpty());
    EXPECT_TRUE(messaggi->messages[0].text.startsWith(QStringLiteral("Errore nella routine di stampa")));

    // The engine goes on with whole labels.
    dati[88] = QStringLiteral("1");
    EXPECT_TRUE(motore.PrintDati(layout(), dati).ok());
    EXPECT_EQ(pdf().size(), 1);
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

// The run checks each pallet's barcodes once per distinct filling: a symbol is built again whenever
// anything its caption reaches changed, also a slot reached only through another slot's value.
TEST(BarcodeVerificatiTest, ASymbolIsTakenAsCheckedOnlyWithTheSameFilling)
{
    using namespace oggettimodulo;
    const Modulo modulo = ModuloA4({Testo(10, 10, 80, 20, QStringLiteral("<BC062540>02<02>37<37>")),
                                    Testo(10, 40, 80, 20, QStringLiteral("<BC062540>00<00>"))});
    DatiEtichetta d;
    d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
    d[2] = QStringLiteral("08001234567897");
    d[37] = QStringLiteral("<40>");
    d[40] = QStringLiteral("40");
    BarcodeVerificati verificati;
    EXPECT_FALSE(BarcodeNonStampabile(modulo, d, &verificati));
    EXPECT_EQ(verificati.size(), 2);

    d[0] = ComponiSSCC({"3", "80", "12345", "001"}, 43).sscc; // the next pallet: only the SSCC symbol is new
    EXPECT_FALSE(BarcodeNonStampabile(modulo, d, &verificati));
    EXPECT_EQ(verificati.size(), 3);

    d[40] = QStringLiteral("quaranta"); // reached through slot 37's value only
    const std::optional<BarcodeRifiutato> rifiutato = BarcodeNonStampabile(modulo, d, &verificati);
    ASSERT_TRUE(rifiutato);
    EXPECT_EQ(rifiutato->caption, "<BC062540>02<02>37<37>");
    EXPECT_EQ(BarcodeNonStampabile(modulo, d).has_value(), true); // without a cache, the same answer
}

#include "common/StampaQString.h"
#include "print/barcode/DatiGs1.h"
#include "print/barcode/FiltroBarcode.h"
#include "print/barcode/SimboloBarcode.h"
#include "print/barcode/TipiBarcode.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString caption(int tipo, const QString& altezza, int barra, const QString& dati, const QString& rotazione = "0")
{
    return QStringLiteral("<BC%1%2%3%4>%5")
        .arg(tipo, 2, 10, QLatin1Char('0'))
        .arg(altezza)
        .arg(barra)
        .arg(rotazione, dati);
}

void tuttoNelRiquadro(const SimboloBarcode& s)
{
    ASSERT_FALSE(s.barre.isEmpty());
    const QRectF riquadro(QPointF(0, 0), s.dimensione);
    for (const QRectF& r : s.barre) {
        EXPECT_GE(r.left(), -1e-6);
        EXPECT_GE(r.top(), -1e-6);
        EXPECT_LE(r.right(), riquadro.right() + 1e-6);
        EXPECT_LE(r.bottom(), riquadro.bottom() + 1e-6);
    }
}

// ---------------------------------------------------------------------------------------------------
// Every type of the list, from its caption: a symbol of the exact size (the data each type refuses are
// in FiltroBarcodeTest's table).

struct CasoSimbolo
{
    const char* nome;
    int tipo;
    QString dati;
    int moduli; // width in modules when known, 0 otherwise
};

void PrintTo(const CasoSimbolo& c, std::ostream* os)
{
    *os << c.nome;
}

class TuttiITipi : public ::testing::TestWithParam<CasoSimbolo>
{
};

TEST_P(TuttiITipi, ASymbolAtItsExactSize)
{
    const CasoSimbolo& c = GetParam();
    const bool duePuntiD = c.tipo == CodiceBarcode::DataMatrix || c.tipo == CodiceBarcode::QrCode;
    // Linear: 15 mm bars of 0.3 mm; DataMatrix 18 / 18 and QR 21 / 21: modules of 1 mm, smallest size.
    const QString altezza = c.tipo == CodiceBarcode::DataMatrix ? "18" : c.tipo == CodiceBarcode::QrCode ? "21" : "15";
    const int barra = duePuntiD ? 0 : 3;
    const auto esito = SimboloDaCaption(caption(c.tipo, altezza, barra, c.dati), 95);
    ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
    const SimboloBarcode& s = esito.valore;
    const double modulo = duePuntiD ? 1.0 : 0.3;
    EXPECT_NEAR(s.dimensione.height(), duePuntiD ? c.moduli : 15.0, 1e-4);
    if (c.moduli > 0) {
        EXPECT_NEAR(s.dimensione.width(), c.moduli * modulo, 1e-4);
    }
    // Whole modules across, whatever the symbology.
    const double moduliLarghezza = s.dimensione.width() / modulo;
    EXPECT_NEAR(moduliLarghezza, std::round(moduliLarghezza), 1e-3);
    tuttoNelRiquadro(s);
}

INSTANTIATE_TEST_SUITE_P(
    Elenco, TuttiITipi,
    ::testing::Values(CasoSimbolo{"Code39", 0, "abc-1", 0}, CasoSimbolo{"Code39Extended", 1, "Lotto 1", 0},
                      CasoSimbolo{"Code128A", 2, "AB", 57}, CasoSimbolo{"Code128B", 3, "Ab", 57},
                      CasoSimbolo{"Code128C", 4, "12345678", 79}, CasoSimbolo{"Code128Auto", 5, "Abc 123", 0},
                      CasoSimbolo{"Gs1_128", 6, u"§02080123456789073724§10AB"_qs, 0},
                      CasoSimbolo{"Interleaved2di5", 7, "1234", 45}, CasoSimbolo{"Standard2di5", 8, "12345", 0},
                      CasoSimbolo{"Code93", 9, "ABC-12", 0}, CasoSimbolo{"Code11", 10, "123-45", 0},
                      CasoSimbolo{"Codabar", 11, "123", 0}, CasoSimbolo{"MsiPlessey", 12, "12345", 0},
                      CasoSimbolo{"UpcA", 13, "03600029145", 95}, CasoSimbolo{"UpcE", 14, "0123456", 51},
                      CasoSimbolo{"Ean13", 15, "400638133393", 95}, CasoSimbolo{"Ean8", 16, "9638507", 67},
                      CasoSimbolo{"IntelligentMail", 17, "01234567094987654321", 0},
                      CasoSimbolo{"PostNet", 18, "12345", 0}, CasoSimbolo{"RoyalMail", 19, "SN34RD1A", 0},
                      CasoSimbolo{"DataMatrix", 21, "123456", 10}, CasoSimbolo{"QrCode", 22, "HELLO", 21},
                      CasoSimbolo{"Ean8Intero", 16, "34000021", 67}),
    [](const ::testing::TestParamInfo<CasoSimbolo>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------------
// A refusal of the data tells the operator why in Italian, and only in Italian: when the barcode library
// is the one that refused, its error number follows, never its English text.

struct CasoMotivo
{
    const char* nome;
    int tipo;
    QString dati;
    QString motivo;
    bool dettaglio = true; // refused by libzint, whose error number follows
};

void PrintTo(const CasoMotivo& c, std::ostream* os)
{
    *os << c.nome;
}

class MotiviInItaliano : public ::testing::TestWithParam<CasoMotivo>
{
};

TEST_P(MotiviInItaliano, TheReasonIsItalianWithTheLibrarysErrorNumberOnly)
{
    const CasoMotivo& c = GetParam();
    RichiestaBarcode r;
    r.tipo = c.tipo;
    r.dati = c.dati; // as the encoder is given them, past the filters
    r.altezza = 18;
    r.barra = c.tipo == CodiceBarcode::DataMatrix || c.tipo == CodiceBarcode::QrCode ? 0 : 3;
    const auto esito = CreaSimboloBarcode(r);
    ASSERT_FALSE(esito.ok());
    EXPECT_EQ(esito.errore.numero(), 31005);
    const QString& d = esito.errore.descrizione;
    const QString inizio = "Barcode " + NomeTipoBarcode(c.tipo) + ": dati non codificabili \"";
    ASSERT_TRUE(d.startsWith(inizio)) << qPrintable(d);
    const qsizetype motivo = d.indexOf("\": " + c.motivo, inizio.size());
    ASSERT_GE(motivo, 0) << qPrintable(d);
    const QString resto = d.mid(motivo + 3 + c.motivo.size());
    if (c.dettaglio) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ \\(codice di errore [0-9]+\\)$")).match(resto).hasMatch())
            << qPrintable(d);
    } else {
        EXPECT_EQ(resto, "") << qPrintable(d);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Elenco, MotiviInItaliano,
    ::testing::Values(
        CasoMotivo{"CarattereNonAmmesso", CodiceBarcode::Code39, "*ABC*", "caratteri non ammessi dal codice a barre"},
        CasoMotivo{"LettereDoveVannoCifre", CodiceBarcode::Ean13, "40063813339X",
                   "caratteri non ammessi dal codice a barre"},
        CasoMotivo{"TroppoLungo", CodiceBarcode::Code39, QString(90, QLatin1Char('A')),
                   "dati troppo lunghi per il codice a barre"},
        CasoMotivo{"LunghezzaErrata", CodiceBarcode::UpcE, "0123456789", "lunghezza dei dati non ammessa"},
        CasoMotivo{"LunghezzaDelTracciamento", CodiceBarcode::IntelligentMail, "123", "lunghezza dei dati non ammessa"},
        CasoMotivo{"LunghezzaNonStandard", CodiceBarcode::PostNet, "1234", "lunghezza dei dati non ammessa"},
        CasoMotivo{"CifraDiControllo", CodiceBarcode::Ean13, "4006381333932", "cifra di controllo errata"},
        CasoMotivo{"CifraDiControlloUpcA", CodiceBarcode::UpcA, "036000291453", "cifra di controllo errata"},
        CasoMotivo{"CifraDiControlloGs1", CodiceBarcode::Gs1_128, QChar(MarcaFnc1) + QStringLiteral("0208012345678901"),
                   "cifra di controllo errata"},
        CasoMotivo{"TroppoPerLaDimensioneDataMatrix", CodiceBarcode::DataMatrix, "HELLO WORLD HELLO WORLD HELLO",
                   "troppi dati per la dimensione del simbolo"},
        CasoMotivo{"TroppoPerLaDimensioneQr", CodiceBarcode::QrCode, QString(40, QLatin1Char('x')),
                   "troppi dati per la dimensione del simbolo"},
        CasoMotivo{"DatiNonAmmessi", CodiceBarcode::Codabar, "123", "dati non ammessi dal codice a barre"},
        CasoMotivo{"NessunDato", CodiceBarcode::Codabar, "", "nessun dato da codificare"},
        CasoMotivo{"TroppoCorto", CodiceBarcode::Codabar, "AA", "lunghezza dei dati non ammessa"},
        // The program's own encoders give their reason in Italian already, with nothing to add.
        CasoMotivo{"Code128CDispari", CodiceBarcode::Code128C, "123", "il set C codifica coppie di cifre: 3 cifre",
                   false},
        CasoMotivo{"Gs1SenzaAi", CodiceBarcode::Gs1_128, QChar(MarcaFnc1) + QStringLiteral("5512"),
                   "identificatore di applicazione (AI) non valido in \"5512\"", false}),
    [](const ::testing::TestParamInfo<CasoMotivo>& info) { return std::string(info.param.nome); });

TEST(Simbolo, CifraDiControlloGs1ErrataNominataNelRifiuto)
{
    const auto esito = SimboloDaCaption(u"<BC0615300>§02<02>"_qs, 95,
                                        [](const QString& d) { return QString(d).replace("<02>", "08012345678901"); });
    ASSERT_FALSE(esito.ok());
    EXPECT_TRUE(esito.errore.descrizione.contains("cifra di controllo errata")) << qPrintable(esito.errore.descrizione);
    EXPECT_TRUE(esito.errore.descrizione.contains("08012345678901"));
}

TEST(Simbolo, TwoDimensionalSizesFromTheSizeCode)
{
    for (int indice = 0; indice <= 9; ++indice) {
        const auto dm = SimboloDaCaption(caption(21, "18", indice, "1"), 95);
        ASSERT_TRUE(dm.ok()) << qPrintable(dm.errore.descrizione);
        EXPECT_NEAR(dm.valore.dimensione.width(), LatoDataMatrix(indice), 1e-3);
        const auto qr = SimboloDaCaption(caption(22, "21", indice, "1"), 95);
        ASSERT_TRUE(qr.ok()) << qPrintable(qr.errore.descrizione);
        EXPECT_NEAR(qr.valore.dimensione.width(), LatoQrCode(indice), 1e-3);
    }
    // The module is the basis over 18 (DataMatrix) or 21 (QR Code), whatever the size.
    const auto dm = SimboloDaCaption(caption(21, "20", 3, "1"), 95);
    EXPECT_NEAR(dm.valore.dimensione.width(), 16 * 20.0 / 18.0, 1e-4);
}

// A 2-D symbol made for a printer has modules of whole dots, as a linear one has bars of whole dots: the
// largest number of dots not wider than the module its height gives (height / 18, height / 21), so the
// symbol never outgrows the square that height sizes. Drawn on a target of that resolution, at a place
// between dots, every module is the same number of dots.
TEST(Simbolo, TwoDimensionalModulesAreWholeDotsOfThePrinter)
{
    const struct
    {
        int tipo;
        const char* altezza;
        double base; // mm: the module the height gives
    } casi[] = {{CodiceBarcode::QrCode, "30", 30.0 / 21},
                {CodiceBarcode::QrCode, "20", 20.0 / 21},
                {CodiceBarcode::DataMatrix, "18", 1.0},
                {CodiceBarcode::DataMatrix, "20", 20.0 / 18}};
    for (const int dpi : {203, 300}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(
                QStringLiteral("type %1, height %2, %3 dpi").arg(c.tipo).arg(c.altezza).arg(dpi).toStdString());
            const auto esito = SimboloDaCaption(caption(c.tipo, c.altezza, 0, "12345"), 95, {}, dpi);
            ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
            const SimboloBarcode& s = esito.valore;
            const int lato = c.tipo == CodiceBarcode::QrCode ? LatoQrCode(0) : LatoDataMatrix(0);
            const double punti = s.dimensione.width() / lato * dpi / 25.4;
            EXPECT_NEAR(punti, std::round(punti), 1e-3);
            EXPECT_LE(std::round(punti), c.base * dpi / 25.4);
            EXPECT_GT(std::round(punti) + 1, c.base * dpi / 25.4);
            EXPECT_EQ(s.dpi, dpi);

            QImage img(1000, 1000, QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(dpi / 0.0254));
            img.setDotsPerMeterY(qRound(dpi / 0.0254));
            img.fill(Qt::white);
            QPainter p(&img);
            DisegnaSimboloBarcode(p, s, QPointF(3.37, 4.81), dpi / 25.4);
            p.end();
            // Every run of one colour across the symbol's rows is a whole number of modules.
            const int modulo = int(std::round(punti));
            const int sinistra = int(std::round(3.37 * dpi / 25.4));
            const int alto = int(std::round(4.81 * dpi / 25.4));
            for (int riga = 0; riga < lato; ++riga) {
                const int y = alto + riga * modulo + modulo / 2;
                int x = sinistra;
                while (x < sinistra + lato * modulo) {
                    const bool nero = qGray(img.pixel(x, y)) < 128;
                    int fine = x;
                    while (fine < sinistra + lato * modulo && (qGray(img.pixel(fine, y)) < 128) == nero)
                        ++fine;
                    ASSERT_EQ((fine - x) % modulo, 0) << "row " << riga << " at dot " << x;
                    x = fine;
                }
            }
        }
    }
}

// A refusal shows the data as the layout and the label gave them: "§" where the operator put an FNC1,
// never the mark the encoder takes it as.
TEST(Simbolo, ARefusalShowsTheDataAsTyped)
{
    const auto esito = SimboloDaCaption(caption(6, "15", 3, u"§3100<30>§3101<31>"_qs), 95, [](const QString& d) {
        return QString(d).replace("<30>", "000600").replace("<31>", "006000");
    });
    ASSERT_FALSE(esito.ok());
    EXPECT_EQ(esito.errore.descrizione, u"Barcode GS1-128: dati non codificabili \"§3100000600§3101006000\": gli AI "
                                        u"(3100) e (3101) non possono stare nello stesso codice"_qs);
}

// The encoder itself never writes a character as another: data it is handed directly (not through a
// field's preparation) with a character its bytes cannot hold are refused, not carried as "?".
TEST(Simbolo, TheEncoderNeverCarriesACharacterAsAnother)
{
    for (const int tipo : {CodiceBarcode::Code93, CodiceBarcode::Code128B, CodiceBarcode::Code128A,
                           CodiceBarcode::Code39Extended, CodiceBarcode::DataMatrix}) {
        SCOPED_TRACE(tipo);
        RichiestaBarcode r;
        r.tipo = tipo;
        r.dati = u"AŁB"_qs;
        r.altezza = 18;
        r.barra = tipo == CodiceBarcode::DataMatrix ? 3 : 2;
        const auto esito = CreaSimboloBarcode(r);
        ASSERT_FALSE(esito.ok());
        EXPECT_EQ(esito.errore.numero(), 31005);
        EXPECT_TRUE(esito.errore.descrizione.contains(u"\"Ł\""_qs)) << qPrintable(esito.errore.descrizione);
    }
}

TEST(Simbolo, RichiestaFuoriElencoRifiutata)
{
    RichiestaBarcode r;
    r.dati = "1";
    r.tipo = CodiceBarcode::Intestazione2D;
    EXPECT_EQ(CreaSimboloBarcode(r).errore.codice, CodiceErroreBarcode::TipoNonValido);
    r.tipo = CodiceBarcode::Code128B;
    r.barra = 0;
    EXPECT_EQ(CreaSimboloBarcode(r).errore.codice, CodiceErroreBarcode::DimensioneNonValida);
    r.barra = 2;
    r.altezza = 0;
    EXPECT_EQ(CreaSimboloBarcode(r).errore.codice, CodiceErroreBarcode::AltezzaNonValida);
}

// ---------------------------------------------------------------------------------------------------
// Our single-set Code 128 against libzint's general encoder, which picks the same single set for these
// data: identical bars prove the pattern table, the set values and the modulo-103 check.

QList<QRectF> barre(int tipo, const QString& dati)
{
    RichiestaBarcode r;
    r.tipo = tipo;
    r.dati = dati;
    r.altezza = 10;
    r.barra = 2;
    const auto esito = CreaSimboloBarcode(r);
    EXPECT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
    return esito.valore.barre;
}

TEST(Code128, SetCUgualeAlCodificatoreGenerale)
{
    // Every pair 00-99, in two symbols (the general encoder stops at 60 symbol characters).
    QString coppie[2];
    for (int i = 0; i < 100; ++i)
        coppie[i / 50] += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& dati : {coppie[0], coppie[1], QStringLiteral("1234"), QStringLiteral("9876543210")})
        EXPECT_EQ(barre(CodiceBarcode::Code128C, dati), barre(CodiceBarcode::Code128Auto, dati)) << qPrintable(dati);
}

TEST(Code128, SetAUgualeAlCodificatoreGenerale)
{
    // Every character of set A, codes 0-95, in two symbols; the digits apart from one another, so that
    // the general encoder has no run of digits to take into set C.
    QString tutti[2];
    for (int k = 0; k < 48; ++k)
        tutti[0] += QChar(k);
    tutti[1] += QChar(1);
    for (int k = 0; k < 10; ++k)
        tutti[1] += QChar('0' + k) + QChar(':' + k);
    for (int k = ':' + 10; k < 96; ++k)
        tutti[1] += QChar(k);
    for (const QString& dati : {tutti[0], tutti[1], QStringLiteral("\tPALLET\r")})
        EXPECT_EQ(barre(CodiceBarcode::Code128A, dati), barre(CodiceBarcode::Code128Auto, dati));
}

TEST(Code128, SetCTieneLeCifreAnchePocheOInizialiZero)
{
    // The general encoder would start "12" or "0012ab"-like data in set B; ours stays in set C.
    const auto esito = SimboloDaCaption(caption(4, "10", 2, "12"), 95);
    ASSERT_TRUE(esito.ok());
    EXPECT_NEAR(esito.valore.dimensione.width(), (11 * 3 + 13) * 0.2, 1e-4);
}

// ---------------------------------------------------------------------------------------------------
// Rotation: counter-clockwise, the symbol kept in its box at the box's top-left corner.

TEST(Rotazione, ASymbolTurnedCounterClockwiseInItsBox)
{
    RichiestaBarcode r;
    r.tipo = CodiceBarcode::Code128C;
    r.dati = "12345678"; // 79 modules
    r.altezza = 15;
    r.barra = 3;
    const double w = 79 * 0.3;
    // The start character begins with a bar of two modules at the left edge of the upright symbol.
    const QRectF primaBarra(0, 0, 0.6, 15);
    struct Atteso
    {
        int rotazione;
        QSizeF dimensione;
        QRectF primaBarra;
    };
    const Atteso attesi[] = {
        {0, {w, 15}, primaBarra},
        {90, {15, w}, QRectF(0, w - 0.6, 15, 0.6)},  // reads from the bottom up
        {180, {w, 15}, QRectF(w - 0.6, 0, 0.6, 15)}, // upside down
        {270, {15, w}, QRectF(0, 0, 15, 0.6)},       // reads from the top down
        {45, {w, 15}, primaBarra},                   // not a quarter turn: upright
    };
    for (const Atteso& a : attesi) {
        r.rotazione = a.rotazione;
        const auto esito = CreaSimboloBarcode(r);
        ASSERT_TRUE(esito.ok());
        EXPECT_NEAR(esito.valore.dimensione.width(), a.dimensione.width(), 1e-4) << a.rotazione;
        EXPECT_NEAR(esito.valore.dimensione.height(), a.dimensione.height(), 1e-4) << a.rotazione;
        tuttoNelRiquadro(esito.valore);
        bool trovata = false;
        for (const QRectF& b : esito.valore.barre)
            trovata = trovata
                      || (std::abs(b.x() - a.primaBarra.x()) < 1e-4 && std::abs(b.y() - a.primaBarra.y()) < 1e-4
                          && std::abs(b.width() - a.primaBarra.width()) < 1e-4
                          && std::abs(b.height() - a.primaBarra.height()) < 1e-4);
        EXPECT_TRUE(trovata) << a.rotazione;
    }
}

// ---------------------------------------------------------------------------------------------------
// Quiet zones: the blank margin each symbology asks beside its bars (around a 2-D code), turned with
// the symbol, and the page a symbol must lie on together with it.

TEST(ZonaDiRispetto, EachSymbologysQuietZoneTurnsWithTheSymbol)
{
    struct Caso
    {
        const char* nome;
        int tipo;
        QString dati;
        float altezza;
        int barra;
        int rotazione;
        QMarginsF zona; // mm
    } casi[] = {
        // Bars of 0.3 mm: ten modules each side for Code 128.
        {"code128_diritto", CodiceBarcode::Code128C, "12345678", 15, 3, 0, {3, 0, 3, 0}},
        {"gs1_128_diritto", CodiceBarcode::Gs1_128, "0208001234567897", 15, 3, 0, {3, 0, 3, 0}},
        // EAN-13: 11 modules before the bars, 7 after; a turn takes them along.
        {"ean13_diritto", CodiceBarcode::Ean13, "5901234123457", 15, 3, 0, {3.3, 0, 2.1, 0}},
        {"ean13_90", CodiceBarcode::Ean13, "5901234123457", 15, 3, 90, {0, 2.1, 0, 3.3}}, // read from the bottom up
        {"ean13_180", CodiceBarcode::Ean13, "5901234123457", 15, 3, 180, {2.1, 0, 3.3, 0}},
        {"ean13_270", CodiceBarcode::Ean13, "5901234123457", 15, 3, 270, {0, 3.3, 0, 2.1}}, // from the top down
        {"upca", CodiceBarcode::UpcA, "012345678905", 15, 3, 0, {2.7, 0, 2.7, 0}},
        // UPC-E: 9 modules before, 7 after; EAN-8: 7 each side.
        {"upce", CodiceBarcode::UpcE, "0123456", 15, 3, 0, {2.7, 0, 2.1, 0}},
        {"ean8", CodiceBarcode::Ean8, "96385074", 15, 3, 0, {2.1, 0, 2.1, 0}},
        // A postal code: 1/8 inch each side, whatever its bars.
        {"postnet", CodiceBarcode::PostNet, "12345", 15, 3, 0, {3.175, 0, 3.175, 0}},
        // 2-D codes, modules of 1 mm: one module around a DataMatrix, four around a QR Code.
        {"datamatrix", CodiceBarcode::DataMatrix, "ABC", 18, 0, 0, {1, 1, 1, 1}},
        {"qrcode", CodiceBarcode::QrCode, "ABC", 21, 0, 0, {4, 4, 4, 4}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto esito = CreaSimboloBarcode(
            {.tipo = c.tipo, .dati = c.dati, .altezza = c.altezza, .barra = c.barra, .rotazione = c.rotazione});
        ASSERT_TRUE(esito.ok()) << esito.errore.descrizione.toStdString();
        const QMarginsF& z = esito.valore.zonaRispetto;
        EXPECT_NEAR(z.left(), c.zona.left(), 1e-4);
        EXPECT_NEAR(z.top(), c.zona.top(), 1e-4);
        EXPECT_NEAR(z.right(), c.zona.right(), 1e-4);
        EXPECT_NEAR(z.bottom(), c.zona.bottom(), 1e-4);
    }
    // Modules fitted to a 203 dpi printer's dots: 0.5 mm bars are four dots, and so is the zone's module.
    const auto adattato = CreaSimboloBarcode(
        {.tipo = CodiceBarcode::Gs1_128, .dati = "00380123450010000423", .altezza = 32, .barra = 5, .dpi = 203});
    ASSERT_TRUE(adattato.ok());
    EXPECT_NEAR(adattato.valore.zonaRispetto.left(), 10 * 4 * 25.4 / 203, 1e-4);
}

TEST(ZonaDiRispetto, ASymbolMustLieOnThePageWithItsQuietZones)
{
    // 79 modules of 0.3 mm: 23.7 mm wide, 15 mm high, 3 mm of quiet zone each side; a page of 40 x 30 mm.
    const auto diritto = CreaSimboloBarcode(
        {.tipo = CodiceBarcode::Code128C, .dati = "12345678", .altezza = 15, .barra = 3});
    const auto girato = CreaSimboloBarcode(
        {.tipo = CodiceBarcode::Code128C, .dati = "12345678", .altezza = 15, .barra = 3, .rotazione = 90});
    ASSERT_TRUE(diritto.ok() && girato.ok());
    const QSizeF pagina(40, 30);
    const QString rimedio = QStringLiteral(
        "; accorciare i dati del codice (ad esempio il lotto) o modificare l'etichetta");
    struct Caso
    {
        const char* nome;
        const SimboloBarcode& simbolo;
        QPointF posizione;
        QString errore; // "" when it fits
    } casi[] = {
        {"al_margine_sinistro", diritto.valore, {3, 0}, ""},
        {"al_margine_destro", diritto.valore, {13.3, 15}, ""},
        {"oltre_il_margine_destro",
         diritto.valore,
         {13.4, 5},
         "Barcode Code128 C: simbolo largo 23,7 mm, spazio per 23,6 mm (pagina larga 40,0 mm, simbolo a 13,4 mm "
         "dal bordo sinistro, zona di rispetto di 3,0 mm a destra)"
             + rimedio},
        {"zona_sinistra_persa",
         diritto.valore,
         {2.9, 5},
         "Barcode Code128 C: simbolo a 2,9 mm dal bordo sinistro della pagina, meno della sua zona di rispetto di "
         "3,0 mm; spostare il codice nell'etichetta"},
        // Figures that the nearest tenth would show alike are the lesser rounded down and the greater up:
        // a symbol at 2,96 mm never misses a zone of 3,0 mm "at 3,0 mm".
        {"zona_sinistra_persa_di_poco",
         diritto.valore,
         {2.96, 5},
         "Barcode Code128 C: simbolo a 2,9 mm dal bordo sinistro della pagina, meno della sua zona di rispetto di "
         "3,0 mm; spostare il codice nell'etichetta"},
        {"oltre_il_margine_destro_di_poco",
         diritto.valore,
         {13.33, 5},
         "Barcode Code128 C: simbolo largo 23,7 mm, spazio per 23,6 mm (pagina larga 40,0 mm, simbolo a 13,3 mm "
         "dal bordo sinistro, zona di rispetto di 3,0 mm a destra)"
             + rimedio},
        {"fuori_dalla_pagina",
         diritto.valore,
         {45, 5},
         "Barcode Code128 C: simbolo largo 23,7 mm, spazio per 0,0 mm (pagina larga 40,0 mm, simbolo a 45,0 mm "
         "dal bordo sinistro, zona di rispetto di 3,0 mm a destra)"
             + rimedio},
        {"oltre_il_fondo",
         diritto.valore,
         {5, 16},
         "Barcode Code128 C: simbolo alto 15,0 mm, spazio per 14,0 mm (pagina alta 30,0 mm, simbolo a 16,0 mm "
         "dal bordo superiore, zona di rispetto di 0,0 mm in basso)"
             + rimedio},
        // Turned, its zones lie above and below.
        {"girato", girato.valore, {0, 3}, ""},
        {"girato_zona_persa",
         girato.valore,
         {0, 2},
         "Barcode Code128 C: simbolo a 2,0 mm dal bordo superiore della pagina, meno della sua zona di rispetto di "
         "3,0 mm; spostare il codice nell'etichetta"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ErroreBarcode e = ControllaSimboloNellaPagina(c.simbolo, c.posizione, pagina);
        EXPECT_EQ(e.descrizione, c.errore);
        EXPECT_EQ(e.numero(), c.errore.isEmpty() ? 0 : 31006);
    }
}

// A 2-D symbol larger than its field names both sizes; a side that misses the field by less than the
// nearest tenth shows is rounded up, the field's down, so that the figures never read alike.
TEST(ZonaDiRispetto, ASymbolLargerThanItsFieldNamesSizesThatDiffer)
{
    // 21 modules of 1 mm.
    const auto qr = CreaSimboloBarcode({.tipo = CodiceBarcode::QrCode, .dati = "1", .altezza = 21, .barra = 0});
    ASSERT_TRUE(qr.ok());
    ASSERT_NEAR(qr.valore.dimensione.width(), 21, 1e-4);
    const QString rimedio = QStringLiteral("; scegliere una dimensione minore o ingrandire il campo nell'etichetta");
    const std::pair<QSizeF, QString> casi[] = {
        {{21, 21}, ""},
        {{20.96, 30}, "Barcode QR Code: simbolo di 21,0 x 21,0 mm in un campo di 20,9 x 30,0 mm" + rimedio},
        {{15, 20.99}, "Barcode QR Code: simbolo di 21,0 x 21,0 mm in un campo di 15,0 x 20,9 mm" + rimedio},
    };
    for (const auto& [campo, errore] : casi) {
        SCOPED_TRACE(errore.toStdString());
        EXPECT_EQ(ControllaSimboloNelCampo(qr.valore, campo).descrizione, errore);
    }
}

QRect areaNera(const QImage& img)
{
    QRect area;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST(Rotazione, DrawnAtItsPlaceAndSizeInMillimetres)
{
    // 10 pixels to the millimetre; the symbol's box at (5, 5) mm.
    for (const int rotazione : {0, 90, 180, 270}) {
        for (const QString& c : {caption(4, "15", 3, "12345678", QString::number(rotazione)),
                                 caption(22, "21", 0, "HELLO", QString::number(rotazione))}) {
            const int shape = (rotazione == 90 || rotazione == 270) ? 96 : 95;
            const auto esito = SimboloDaCaption(c, shape);
            ASSERT_TRUE(esito.ok());
            const QSizeF mm = esito.valore.dimensione;
            QImage img(600, 600, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            DisegnaSimboloBarcode(p, esito.valore, QPointF(5, 5), 10.0);
            p.end();
            const QRect area = areaNera(img);
            EXPECT_EQ(area.left(), 50) << qPrintable(c);
            EXPECT_EQ(area.top(), 50) << qPrintable(c);
            EXPECT_NEAR(area.width(), mm.width() * 10, 1.0) << qPrintable(c);
            EXPECT_NEAR(area.height(), mm.height() * 10, 1.0) << qPrintable(c);
        }
    }
}

// ---------------------------------------------------------------------------------------------------

TEST(Simbolo, EveryFieldASymbolOfItsOwn)
{
    // The same field on two labels: the second label's data never show the first's symbol, and making
    // the second leaves the first as it was.
    const QString c = caption(5, "10", 2, "<00>");
    const auto primo = SimboloDaCaption(c, 95, [](const QString& d) { return QString(d).replace("<00>", "PALLET1"); });
    const QList<QRectF> barrePrimo = primo.valore.barre;
    const auto secondo = SimboloDaCaption(c, 95,
                                          [](const QString& d) { return QString(d).replace("<00>", "PALLET2"); });
    ASSERT_TRUE(primo.ok() && secondo.ok());
    EXPECT_NE(primo.valore.barre, secondo.valore.barre);
    EXPECT_EQ(primo.valore.barre, barrePrimo);
    EXPECT_EQ(secondo.valore.dati, "PALLET2");
}

// "§" marks FNC1 only in GS1-128: in a DataMatrix or a QR Code it became a byte 0xCA, a symbol that
// looks GS1 and is not, and other types dropped it. Written in the caption or brought by a slot.
TEST(Simbolo, TheFnc1MarkIsRefusedInEveryTypeButGs1_128)
{
    const auto slot = [](const QString& d) { return QString(d).replace("<10>", u"§10L24"_qs); };
    for (const QString& c : {caption(21, "18", 0, u"§10L24"_qs), caption(22, "21", 0, "<10>"),
                             caption(5, "15", 3, u"§10L24"_qs), caption(0, "15", 3, "<10>")}) {
        SCOPED_TRACE(c.toStdString());
        const auto esito = SimboloDaCaption(c, 95, slot);
        ASSERT_FALSE(esito.ok());
        EXPECT_EQ(esito.errore.numero(), 31005);
        EXPECT_TRUE(esito.errore.descrizione.endsWith(u"\": il carattere \"§\" (FNC1) vale solo nei codici GS1-128"_qs))
            << esito.errore.descrizione.toStdString();
    }
    EXPECT_TRUE(SimboloDaCaption(caption(6, "15", 3, "<10>"), 95, slot).ok());
}

TEST(Simbolo, DatiConParagrafoArrivanoComeFnc1)
{
    const auto esito = SimboloDaCaption(u"<BC0615300>§00380123451234567891"_qs, 95);
    ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
    EXPECT_EQ(esito.valore.dati, QString(QChar(MarcaFnc1)) + "00380123451234567891");
}

// ---------------------------------------------------------------------------------------------------

struct CasoGs1
{
    QString dati;
    QString atteso; // "" when refused
};

TEST(DatiGs1, ElementiDalleMarcheFnc1EDalleLunghezzePredefinite)
{
    const QString F = QString(QChar(MarcaFnc1));
    const CasoGs1 casi[] = {
        {F + "020801234567890737" + "24" + F + "10LOT" + F + "15250630", "[02]08012345678907[37]24[10]LOT[15]250630"},
        {"00380123451234567891", "[00]380123451234567891"},
        {"0208012345678907" + F + "3724", "[02]08012345678907[37]24"}, // a mark after a fixed element is harmless
        {"310300123415250630", "[3103]001234[15]250630"},
        {"4101234567890128"
         "2110",
         "[410]1234567890128[21]10"},
        {"7003250630"
         "1200",
         "[7003]2506301200"}, // variable: up to the next mark or the end
        {"71012345", "[710]12345"},
        {"02123", "[02]123"}, // short: the encoder refuses the length
        {F + F + "10A" + F, "[10]A"},
        {F, ""},
        {"", ""},
        {"5512", ""},   // no AI begins with 55
        {"10AB[C", ""}, // brackets would be read as AIs
        {"0208012345678907"
         "3",
         ""}, // an AI cut short
    };
    for (const CasoGs1& c : casi) {
        const auto esito = ElementiGs1ConParentesi(c.dati);
        if (c.atteso.isEmpty()) {
            EXPECT_FALSE(esito.ok()) << qPrintable(c.dati);
            EXPECT_EQ(esito.errore.codice, CodiceErroreBarcode::DatiNonValidi);
        } else {
            EXPECT_EQ(esito.valore, c.atteso) << qPrintable(esito.errore.descrizione);
        }
    }
}

// Pairs of AIs that GS1 forbids in one element string are refused, naming both: the same measure in two
// decimals, and the GTIN of a trade item beside the contents of a logistic unit or their count. The same
// AI twice is not such a pair.
TEST(DatiGs1, PairsOfAisThatGs1ForbidsTogetherAreRefused)
{
    const QString F = QString(QChar(MarcaFnc1));
    const struct
    {
        QString dati;
        QString coppia; // "" when the element string is accepted
    } casi[] = {
        {"3100000600"
         "3101006000",
         "(3100) e (3101)"},
        {"3361000012"
         "3363012000",
         "(3361) e (3363)"},
        {"0108001234567897"
         "0208001234567897",
         "(01) e (02)"},
        {"0208001234567897" + F + "3724" + F + "0108001234567897", "(02) e (01)"},
        {"0108001234567897"
         "3724",
         "(01) e (37)"},
        {"3100000600"
         "3300000652", // net and gross weight
         ""},
        {"0208001234567897"
         "3724"
         "3100000600",
         ""},
        {"3100000600"
         "3100000600", // one AI given twice is no pair: the encoder judges the repeat
         ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dati.toStdString());
        const auto esito = ElementiGs1ConParentesi(c.dati);
        if (c.coppia.isEmpty()) {
            EXPECT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
            continue;
        }
        ASSERT_FALSE(esito.ok());
        EXPECT_EQ(esito.errore.descrizione, "gli AI " + c.coppia + " non possono stare nello stesso codice");
    }
    // The field's refusal, as the run shows it before numbering.
    const auto simbolo = SimboloDaCaption(caption(6, "15", 3, "3100<30>3101<31>"), 95, [](const QString& d) {
        return QString(d).replace("<30>", "000600").replace("<31>", "006000");
    });
    ASSERT_FALSE(simbolo.ok());
    EXPECT_EQ(simbolo.errore.numero(), 31005);
}

} // namespace

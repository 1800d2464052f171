// Label layouts printed through the engine. The layouts are written by the tests with the .lpp writer,
// on the A4 PDF printer of MotoreFixture (4.2 mm non-printable border), and read back as a user would
// read the label: texts with pdftotext, ink with pdftoppm, barcodes rasterised at a 203 dpi thermal
// printer's resolution in black and white and read with zbarimg (DataMatrix with dmtxread).
// Recorded pages show what each barcode and picture command carries.

#include "MotoreFixture.h"
#include "common/LetturaPdf.h"
#include "common/OggettiModulo.h"
#include "common/StampaQString.h"
#include "model/ModuloFile.h"
#include "platform/Cp1252.h"
#include "print/Caratteri.h"
#include "print/ErroreStampa.h"
#include "print/Mod_Funzioni.h"
#include "print/ModuloStampa.h"
#include "print/Stampanti.h"
#include "print/barcode/FiltroBarcode.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <unistd.h>

using namespace letturapdf;
using namespace oggettimodulo;
using platform::MsgIcon;

namespace {

// An EAN-13 of 0.3 mm bars on the fixture's 300 dpi printer: modules of 4 whole dots, 95 of them.
constexpr double LarghezzaEan13A300Dpi = 95 * 4 * 25.4 / 300;

// ---- Layouts ------------------------------------------------------------------------------------------------

QByteArray png(const QColor& colore, int larghezza = 40, int altezza = 20)
{
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    img.fill(colore);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Pictures go into the PDF compressed: a colour comes back close to, not exactly, what was drawn.
bool rosso(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// ---- Fixture -------------------------------------------------------------------------------------------------

class ModuloStampaTest : public MotoreFixture
{
protected:
    void SetUp() override
    {
        MotoreFixture::SetUp();
        QDir().mkpath(cartella->file(QStringLiteral("Label")));
        DatiEtichetta& d = dati;
        d[0] = QStringLiteral("380123451234567891");
        d[2] = QStringLiteral("08012345678907");
        d[3] = QStringLiteral("8001234567897");
        d[10] = QStringLiteral("L2401A");
        d[15] = QStringLiteral("250630");
        d[37] = QStringLiteral("24");
    }

    QString scrivi(const Modulo& m, const ImmaginiModulo& immagini = {},
                   const QString& nome = QStringLiteral("Prova.lpp"))
    {
        const QString percorso = cartella->file(QStringLiteral("Label/") + nome);
        ErroreModulo errore;
        EXPECT_TRUE(SalvaModulo(percorso, m, immagini, &errore)) << errore.testo.toStdString();
        return percorso;
    }

    // Prints the layout as one document on the PDF printer; the document's file.
    QString stampaPdf(const QString& percorso)
    {
        motore->PrintModuloDaFileCfg(percorso, dati);
        motore->EndDoc();
        const QString pdf = Stampanti::UltimoFilePdf();
        EXPECT_TRUE(QFileInfo::exists(pdf));
        return pdf;
    }

    QList<ClsComandi> comandi() const
    {
        QList<ClsComandi> tutti;
        if (const auto* pagine = motore->Pagine()) {
            for (const auto& p : *pagine)
                tutti += p->Param();
        }
        if (motore->PaginaCorrente() && (!motore->Pagine() || !motore->Pagine()->contains(motore->PaginaCorrente())))
            tutti += motore->PaginaCorrente()->Param();
        return tutti;
    }

    QList<ClsComandi> comandi(CodiceComando codice) const
    {
        QList<ClsComandi> scelti;
        for (const ClsComandi& c : comandi()) {
            if (c.Comando() == qint16(codice))
                scelti.append(c);
        }
        return scelti;
    }

    QStringList testiRegistrati() const
    {
        QStringList t;
        for (const ClsComandi& c : comandi(CodiceComando::PrintLeft))
            t.append(comeTesto(c.P3()));
        return t;
    }

    QList<std::shared_ptr<OggettoBarcode>> simboli() const
    {
        QList<std::shared_ptr<OggettoBarcode>> s;
        for (const ClsComandi& c : comandi(CodiceComando::PrintPicture)) {
            if (auto b = std::dynamic_pointer_cast<OggettoBarcode>(comeImmagine(c.P3())))
                s.append(b);
        }
        return s;
    }

    DatiEtichetta dati;
    QTemporaryDir lavoro;
};

// Prepared data as a reader returns it: Windows-1252 bytes; for GS1-128 the FNC1 in front is the
// symbology's own and every later one reads as the GS character.
QByteArray comeLetto(const QString& datiPreparati)
{
    QString d = datiPreparati;
    if (d.startsWith(QChar(MarcaFnc1)))
        d.remove(0, 1);
    d.replace(QChar(MarcaFnc1), QChar(0x1D));
    return platform::cp1252::encode(d);
}

} // namespace

// ---- The whole label on paper -------------------------------------------------------------------------------------

// Every kind of object, placeholders in texts and barcodes, an embedded picture whose designed file is
// not on this computer, barcodes of several types and one on a vertical field: what the printed page
// shows, and what a scanner reads from it at a thermal printer's resolution.
TEST_F(ModuloStampaTest, ALabelWithEveryKindOfObjectPrintsItsSlotsPicturesAndReadableBarcodes)
{
    ASSERT_TRUE(ProgrammiPresenti({"pdftotext", "pdftoppm", "pdffonts", "zbarimg", "dmtxread"}));

    OggettoModulo rettangolo = Forma(FormaModulo::Rettangolo, 10, 10, 90, 40);
    rettangolo.BorderColor = 0x0000FF; // red
    rettangolo.BorderWidth = 6;        // half a millimetre at 300 dpi
    OggettoModulo cerchio = Forma(FormaModulo::Cerchio, 110, 10, 30, 30);
    cerchio.BorderColor = 0xFF0000; // blue
    cerchio.BorderWidth = 6;
    OggettoModulo arrotondato = Forma(FormaModulo::RettangoloArrotondato, 150, 10, 45, 30);
    arrotondato.BorderStyle = 1; // dashed
    OggettoModulo orizzontale = Forma(FormaModulo::LineaOrizzontale, 10, 55, 185, 0);
    orizzontale.BorderWidth = 6;
    OggettoModulo verticale = Forma(FormaModulo::LineaVerticale, 105, 60, 0, 40);
    verticale.BorderWidth = 6;
    OggettoModulo sscc = Testo(12, 13, 80, 6, QStringLiteral("SSCC <00>"), 12);
    OggettoModulo lotto = Testo(12, 22, 80, 6, QStringLiteral("Lotto <10> Scad. <15>"));
    OggettoModulo colli = Testo(12, 30, 80, 6, QStringLiteral("  <37> colli  "));
    colli.FontName = QStringLiteral("Tahoma");
    colli.FontBold = true;
    OggettoModulo ruotato = TestoVerticale(190, 100, 8, 60, QStringLiteral("Verticale <10>"));
    const OggettoModulo logo = Immagine(60, 36, 20, 10, QStringLiteral("C:\\Loghi\\logo.png"));

    const Modulo m = ModuloA4({
        rettangolo,
        cerchio,
        arrotondato,
        orizzontale,
        verticale,
        sscc,
        lotto,
        colli,
        ruotato,
        logo,
        Testo(10, 62, 40, 15, QStringLiteral("<BC0620300>§00<00>")),
        Testo(10, 90, 40, 15, QStringLiteral("<BC0620300>02<02>37<37>§10<10>§15<15>")),
        Testo(115, 62, 40, 15, QStringLiteral("<BC0515300>Stivora <10>")),
        Testo(10, 118, 40, 15, QStringLiteral("<BC0015300>lot-<10>")),
        Testo(10, 145, 40, 15, QStringLiteral("<BC1520300><03>")),
        Testo(70, 145, 40, 15, QStringLiteral("<BC0715300><02>")),
        Testo(130, 145, 40, 15, QStringLiteral("<BC1320300>03600029145")),
        Testo(10, 185, 30, 30, QStringLiteral("<BC2230000><00>")), // a 2-D field is the square its height gives
        Testo(70, 185, 20, 20, QStringLiteral("<BC2120300><00>")),
        TestoVerticale(150, 180, 40, 15, QStringLiteral("<BC0515390>VERT<10>")),
    });
    const QString pdf = stampaPdf(scrivi(m, {{9, png(Qt::red)}}));
    EXPECT_TRUE(messaggi->messages.isEmpty()) << messaggi->messages.value(0).text.toStdString();

    // Texts carry their slots; blanks at either end of a substituted text are dropped.
    const QString testi = Testo(pdf);
    EXPECT_TRUE(testi.contains(QStringLiteral("SSCC 380123451234567891"))) << testi.toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("Lotto L2401A Scad. 250630")));
    EXPECT_TRUE(testi.contains(QStringLiteral("24 colli")));
    EXPECT_TRUE(testi.contains(QRegularExpression(QStringLiteral("Verticale\\s+L2401A")))) << testi.toStdString();
    EXPECT_FALSE(testi.contains(QStringLiteral("<BC"))); // a barcode field prints no text
    bool trovato = false;
    for (const Parola& p : Parole(pdf)) {
        if (p.testo == QStringLiteral("SSCC")) {
            trovato = true;
            EXPECT_NEAR(p.riquadroMm.left(), 12.0, 0.5);
            EXPECT_NEAR(p.riquadroMm.top(), 13.0, 1.0);
        }
        if (p.testo == QStringLiteral("Verticale")) {
            // Turned by 90 degrees about the bottom-left corner of its box: it runs up from y = 160.
            EXPECT_NEAR(p.riquadroMm.bottom(), 160.0, 1.0);
            EXPECT_GT(p.riquadroMm.height(), p.riquadroMm.width());
        }
    }
    EXPECT_TRUE(trovato);

    // Tahoma falls back to DejaVu Sans, Arial to its metric twin.
    const QString font = QString::fromUtf8(Esegui(QStringLiteral("pdffonts"), {pdf}));
    EXPECT_TRUE(font.contains(QStringLiteral("DejaVuSans-Bold"))) << font.toStdString();
    EXPECT_TRUE(font.contains(QStringLiteral("LiberationSans"))) << font.toStdString();

    // Shapes in their colours, the embedded picture stretched over its box, a barcode at its exact size.
    const QImage img = Pagina(pdf, lavoro.path());
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(rosso(Colore(img, 55, 10)));
    EXPECT_EQ(Colore(img, 110, 25), QColor(Qt::blue));
    EXPECT_TRUE(Inchiostro(img, 150, 25));
    EXPECT_TRUE(Inchiostro(img, 150, 55));
    EXPECT_TRUE(Inchiostro(img, 105, 80));
    EXPECT_TRUE(rosso(Colore(img, 61, 37)));
    EXPECT_TRUE(rosso(Colore(img, 79, 45)));
    EXPECT_FALSE(Inchiostro(img, 81, 47));
    // EAN-13 with 0.3 mm modules made whole dots of the 300 dpi printer (4 dots, 0.3387 mm): 95 modules,
    // 32.17 mm from x = 10, bars 20 mm tall from y = 145.
    const double fine = 10 + LarghezzaEan13A300Dpi;
    EXPECT_TRUE(Inchiostro(img, 10.1, 150));
    EXPECT_TRUE(Inchiostro(img, fine - 0.1, 150));
    EXPECT_FALSE(Inchiostro(img, fine + 0.2, 150));
    EXPECT_FALSE(Inchiostro(img, 9.8, 150));
    EXPECT_TRUE(Inchiostro(img, 10.1, 164.8));
    EXPECT_FALSE(Inchiostro(img, 10.1, 165.3));

    // What the scanner reads: exactly the filtered data, the GS1 elements with their AIs.
    const QChar fnc1(MarcaFnc1);
    QList<Letto> attesi = {
        {QStringLiteral("CODE-128 GS1"), comeLetto(fnc1 + QStringLiteral("00380123451234567891"))},
        {QStringLiteral("CODE-128 GS1"), comeLetto(QStringLiteral("0208012345678907") + QStringLiteral("3724") + fnc1
                                                   + QStringLiteral("10L2401A") + fnc1 + QStringLiteral("15250630"))},
        {QStringLiteral("CODE-128"), "Stivora L2401A"},
        {QStringLiteral("CODE-39"), "LOT-L2401A"},
        {QStringLiteral("EAN-13"), "8001234567897"},
        {QStringLiteral("I2/5"), "08012345678907"},
        {QStringLiteral("UPC-A"), "036000291452"},
        {QStringLiteral("QR-Code"), "380123451234567891"},
        {QStringLiteral("CODE-128"), "VERTL2401A"},
        {QStringLiteral("DATAMATRIX"), "380123451234567891"},
    };
    QList<Letto> letti = LeggiBarcode(pdf, lavoro.path());
    const auto ordine = [](const Letto& a, const Letto& b) {
        return std::tie(a.tipo, a.dati) < std::tie(b.tipo, b.dati);
    };
    std::sort(attesi.begin(), attesi.end(), ordine);
    std::sort(letti.begin(), letti.end(), ordine);
    EXPECT_EQ(letti, attesi);
}

// The same layout recorded for the preview records what the printer draws: the vector symbol at its
// size, the texts with their slots, the vertical text at the bottom-left corner of its box.
TEST_F(ModuloStampaTest, ThePreviewRecordsTheSameLabel)
{
    OggettoModulo ruotato = TestoVerticale(190, 100, 8, 60, QStringLiteral("Lotto <10>"));
    const QString percorso = scrivi(ModuloA4({
        Testo(12, 13, 80, 6, QStringLiteral("SSCC <00>")),
        ruotato,
        Testo(10, 145, 40, 15, QStringLiteral("<BC1520300><03>")),
        TestoVerticale(150, 180, 40, 15, QStringLiteral("<BC0515290>VERT")),
    }));
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(percorso, dati);

    // A barcode field draws its emptied caption as text of its kind.
    EXPECT_EQ(testiRegistrati(), (QStringList{"SSCC 380123451234567891", ""}));
    const QList<ClsComandi> ruotati = comandi(CodiceComando::PrintRuotato);
    ASSERT_EQ(ruotati.size(), 2);
    EXPECT_EQ(comeTesto(ruotati[1].P4()), "");
    EXPECT_EQ(comeSingle(ruotati[0].P1()), 190.0f);
    EXPECT_EQ(comeSingle(ruotati[0].P2()), 160.0f);
    EXPECT_EQ(comeIntero16(ruotati[0].P3()), 90);
    EXPECT_EQ(comeTesto(ruotati[0].P4()), "Lotto L2401A");

    const QList<ClsComandi> figure = comandi(CodiceComando::PrintPicture);
    ASSERT_EQ(figure.size(), 2);
    EXPECT_EQ(comeSingle(figure[0].P1()), 10.0f);
    EXPECT_EQ(comeSingle(figure[0].P2()), 145.0f);
    EXPECT_FLOAT_EQ(comeSingle(figure[0].P4()), 20.0f);                   // height
    EXPECT_NEAR(comeSingle(figure[0].P5()), LarghezzaEan13A300Dpi, 1e-4); // width
    // A vertical field's symbol is turned: 15 mm tall bars lie across, its length runs down the page.
    EXPECT_FLOAT_EQ(comeSingle(figure[1].P5()), 15.0f);
    const auto s = simboli();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0]->simbolo().dati, "8001234567897");
    EXPECT_EQ(s[1]->simbolo().dati, "VERT");
    EXPECT_FLOAT_EQ(s[1]->Height(), comeSingle(figure[1].P4()));
}

// ---- Every symbology through the layout printer --------------------------------------------------------------------

struct CasoTipo
{
    const char* nome;
    QString caption;
    QString atteso; // the data the symbol encodes, when it renders
    int errore = 0; // the number of the routine box, when it is refused
};

void PrintTo(const CasoTipo& c, std::ostream* os)
{
    *os << c.nome;
}

class TipiBarcode : public ModuloStampaTest, public ::testing::WithParamInterface<CasoTipo>
{
};

// Each type behind a plain text, so a refusal is skipped and shown at the end, as the operator sees it.
TEST_P(TipiBarcode, RendersTheFieldsDataOrIsRefusedWithTheRoutineBox)
{
    const CasoTipo& c = GetParam();
    const QString percorso = scrivi(
        ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Etichetta")), Testo(10, 30, 40, 15, c.caption),
                  Forma(FormaModulo::Rettangolo, 5, 5, 100, 60)}));
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(percorso, dati);

    EXPECT_EQ(testiRegistrati(), (QStringList{"Etichetta", ""}));
    EXPECT_EQ(comandi(CodiceComando::PrintShape).size(), 1);
    const auto s = simboli();
    if (c.errore == 0) {
        EXPECT_TRUE(messaggi->messages.isEmpty()) << messaggi->messages.value(0).text.toStdString();
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0]->simbolo().dati, c.atteso);
        EXPECT_GT(s[0]->simbolo().barre.size(), 0);
    } else {
        EXPECT_TRUE(s.isEmpty());
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messaggi->messages[0].title, "LumoPrint.PrintModulo");
        EXPECT_TRUE(messaggi->messages[0].text.startsWith(QString::number(c.errore) + "- "))
            << messaggi->messages[0].text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moduli, TipiBarcode,
    ::testing::Values(
        CasoTipo{"code39", "<BC0010200>abc-1/x", "ABC-1/X"},
        CasoTipo{"code39_carattere_non_ammesso", "<BC0010200>abc-1/x_", {}, 31005},
        CasoTipo{"code39_esteso", "<BC0110200>Ext 1", "Ext 1"},
        CasoTipo{"code128a", "<BC0210200>PALLET <37>", "PALLET 24"},
        CasoTipo{"code128a_senza_dati", "<BC0210200>abc", {}, 31005},
        CasoTipo{"code128b", "<BC0310200>Pallet <37>", "Pallet 24"},
        CasoTipo{"code128c", "<BC0410200>123456", "123456"},
        CasoTipo{"code128c_cifre_dispari", "<BC0410200>12345", {}, 31005},
        CasoTipo{"code128_auto", "<BC0510200>Auto-5", "Auto-5"},
        CasoTipo{"gs1_128", "<BC0610200>02<02>37<37>", "02080123456789073724"},
        CasoTipo{"gs1_128_cifra_di_controllo_errata", "<BC0610200>0208012345678900", {}, 31005},
        CasoTipo{"interleaved_2_5", "<BC0710200>123456", "123456"},
        CasoTipo{"interleaved_2_5_cifre_dispari", "<BC0710200>12345", {}, 31005},
        CasoTipo{"standard_2_5", "<BC0810200>12345", "12345"}, CasoTipo{"code93", "<BC0910200>CODE93", "CODE93"},
        CasoTipo{"code11", "<BC1010200>123-45", "123-45"}, CasoTipo{"codabar", "<BC1110200>123", "A123A"},
        CasoTipo{"msi_plessey", "<BC1210200>12345", "12345"},
        CasoTipo{"upc_a", "<BC1320200>03600029145", "036000291452"}, CasoTipo{"upc_e", "<BC1420200>0123456", "0123456"},
        CasoTipo{"upc_e_sistema_8", "<BC1420200>8123456", {}, 31005},
        CasoTipo{"ean13", "<BC1520200>400638133393", "4006381333931"},
        CasoTipo{"ean8", "<BC1620200>9638507", "96385074"},
        CasoTipo{"intelligent_mail", "<BC1710200>01234567094987654321", "01234567094987654321"},
        CasoTipo{"intelligent_mail_lettere", "<BC1710200>ABC", {}, 31005},
        CasoTipo{"postnet", "<BC1810200>12345", "12345"}, CasoTipo{"royal_mail", "<BC1910200>LE28HS9Z", "LE28HS9Z"},
        CasoTipo{"intestazione_2d_come_code39", "<BC2010200>tipo20", "TIPO20"},
        CasoTipo{"datamatrix", "<BC2120000>DM<37>", "DM24"},
        CasoTipo{"datamatrix_troppi_dati", "<BC2120000>0123456789012345678901234567890123456789", {}, 31005},
        CasoTipo{"qr_code", "<BC2215000>QR <00>", "QR 380123451234567891"},
        CasoTipo{"tipo_23_come_code39", "<BC2310200>X", "X"},
        CasoTipo{"caption_senza_maggiore", "<BC0510200 senza fine", {}, 31001}),
    [](const ::testing::TestParamInfo<CasoTipo>& info) { return std::string(info.param.nome); });

// A 2-D symbol is as large as its size and its height make it: one larger than its field would print over
// what lies beside the field, and is refused. The square the designer gives a 2-D field (its height)
// holds a symbol of the first size; a larger size needs a larger field.
TEST_F(ModuloStampaTest, ATwoDimensionalSymbolLargerThanItsFieldIsRefused)
{
    const struct
    {
        const char* nome;
        OggettoModulo campo;
        QString errore; // "" when it fits
    } casi[] = {
        {"qr_prima_dimensione", Testo(10, 10, 30, 30, QStringLiteral("<BC2230000><00>")), ""},
        // 29 modules of 16 dots at 300 dpi, within the module 30 / 21 mm gives.
        {"qr_29_moduli", Testo(10, 10, 30, 30, QStringLiteral("<BC2230200><00>")),
         "Barcode QR Code: simbolo di 39,3 x 39,3 mm in un campo di 30,0 x 30,0 mm; scegliere una dimensione "
         "minore o ingrandire il campo nell'etichetta"},
        {"qr_29_moduli_campo_grande", Testo(10, 10, 40, 40, QStringLiteral("<BC2230200><00>")), ""},
        {"qr_girato", TestoVerticale(10, 10, 30, 30, QStringLiteral("<BC22302270><00>")),
         "Barcode QR Code: simbolo di 39,3 x 39,3 mm in un campo di 30,0 x 30,0 mm; scegliere una dimensione "
         "minore o ingrandire il campo nell'etichetta"},
        {"datamatrix_16", Testo(10, 10, 20, 20, QStringLiteral("<BC2120300><00>")), ""},
        {"datamatrix_32", Testo(10, 10, 20, 20, QStringLiteral("<BC2120900><00>")),
         "Barcode DataMatrix: simbolo di 35,2 x 35,2 mm in un campo di 20,0 x 20,0 mm; scegliere una dimensione "
         "minore o ingrandire il campo nell'etichetta"},
        // A linear symbol's length follows its data: its field is only where it starts.
        {"lineare_oltre_il_campo", Testo(10, 10, 5, 5, QStringLiteral("<BC0620300>§00<00>")), ""},
    };
    ASSERT_EQ(Stampanti::Risoluzione(), 300);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto esito = SimboloCampoBarcode(ModuloA4({c.campo}), c.campo, dati);
        EXPECT_EQ(esito.errore.descrizione, c.errore) << qPrintable(esito.errore.descrizione);
        EXPECT_EQ(esito.errore.numero(), c.errore.isEmpty() ? 0 : 31007);
    }
}

// ---- Every barcode and picture keeps its own symbol -------------------------------------------------------------------

// Two labels of eleven barcodes and a picture in one preview document: every recorded barcode command
// holds a symbol of its own with its own label's data, and the first label's picture stays as it was
// printed after its file changed for the second.
TEST_F(ModuloStampaTest, EveryBarcodeAndPictureOfAPreviewKeepsItsOwnSymbol)
{
    const QString logo = lavoro.filePath(QStringLiteral("logo.png"));
    testsupport::writeAll(logo, png(Qt::red));
    QList<OggettoModulo> oggetti{Testo(10, 5, 80, 6, QStringLiteral("Pallet <00>"))};
    for (int n = 1; n <= 11; ++n)
        oggetti.append(
            Testo(10, 10 + 20 * n, 40, 15, QStringLiteral("<BC0510200>B%1 <00>").arg(n, 2, 10, QLatin1Char('0'))));
    oggetti.append(Immagine(150, 10, 20, 10, logo));
    const QString percorso = scrivi(ModuloA4(oggetti));

    QList<std::shared_ptr<OggettoImmagine>> elementi;
    motore->setAnteprima(true);
    dati[0] = QStringLiteral("PRIMO");
    motore->PrintModuloDaFileCfg(percorso, dati, elementi);
    const std::shared_ptr<OggettoImmagine> primaImmagine = elementi.value(0);
    motore->NewPage();
    testsupport::writeAll(logo, png(Qt::blue, 40, 21));
    dati[0] = QStringLiteral("SECONDO");
    motore->PrintModuloDaFileCfg(percorso, dati, elementi);
    motore->EndDoc();

    const auto s = simboli();
    ASSERT_EQ(s.size(), 22);
    QSet<const OggettoBarcode*> distinti;
    for (int i = 0; i < 22; ++i) {
        const QString etichetta = i < 11 ? QStringLiteral("PRIMO") : QStringLiteral("SECONDO");
        EXPECT_EQ(s[i]->simbolo().dati,
                  QStringLiteral("B%1 %2").arg(i % 11 + 1, 2, 10, QLatin1Char('0')).arg(etichetta));
        distinti.insert(s[i].get());
    }
    EXPECT_EQ(distinti.size(), 22);

    QList<std::shared_ptr<OggettoImmagine>> figure;
    for (const ClsComandi& c : comandi(CodiceComando::PrintPicture)) {
        auto f = comeImmagine(c.P3());
        if (!std::dynamic_pointer_cast<OggettoBarcode>(f))
            figure.append(f);
    }
    ASSERT_EQ(figure.size(), 2);
    EXPECT_EQ(figure[0], primaImmagine);
    EXPECT_EQ(figure[0]->Picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(figure[1]->Picture().pixelColor(0, 0), QColor(Qt::blue));
    ASSERT_EQ(elementi.size(), 1);
    EXPECT_EQ(elementi[0], figure[1]);
}

// ---- A layout in memory ------------------------------------------------------------------------------------------------

// The designer draws the layout it holds, with its sample data, and no file: the embedded picture comes
// from the layout's own bytes and, drawn again, is not decoded again.
TEST_F(ModuloStampaTest, ALayoutInMemoryIsDrawnWithTheDataItIsGiven)
{
    const std::optional<QByteArray> bytes = ScriviModulo(
        ModuloA4({Testo(12, 13, 80, 6, QStringLiteral("SSCC <00>")),
                  Immagine(60, 36, 20, 10, QStringLiteral("C:\\Loghi\\logo.png"))}),
        {{1, png(Qt::red)}});
    ASSERT_TRUE(bytes.has_value());
    const std::optional<Modulo> modulo = LeggiModulo(*bytes);
    ASSERT_TRUE(modulo.has_value());
    DatiEtichetta prova;
    prova[0] = QStringLiteral("PROVA");

    motore->setAnteprima(true);
    QList<std::shared_ptr<OggettoImmagine>> elementi;
    motore->PrintModulo(*modulo, prova, elementi);
    EXPECT_EQ(testiRegistrati(), QStringList{"SSCC PROVA"});
    ASSERT_EQ(elementi.size(), 1);
    EXPECT_EQ(elementi[0]->Picture().pixelColor(0, 0), QColor(Qt::red));
    const qint64 decodificata = elementi[0]->Picture().cacheKey();

    motore->PrintModulo(*modulo, prova, elementi);
    EXPECT_EQ(elementi[0]->Picture().cacheKey(), decodificata);
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_TRUE(QDir(cartella->file(QStringLiteral("Label"))).isEmpty());
}

// ---- Placeholders ---------------------------------------------------------------------------------------------------------

TEST(EspandiVarEtichetta, FirstOccurrenceOfEachSlotInSlotOrder)
{
    DatiEtichetta d;
    d[7] = QStringLiteral("A");
    const struct
    {
        const char* caso;
        QString testo;
        QString atteso;
    } casi[] = {
        {"second occurrence stays", "<07>-<07>", "A-<07>"},
        {"malformed placeholders", "<7> <007> < 07> <07 >", "<7> <007> < 07> <07 >"},
        {"empty slot", "<08> kg", " kg"},
        {"no placeholder", "Pallet", "Pallet"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(EspandiVarEtichetta(c.testo, d), c.atteso) << c.caso;

    // A slot that brings in a higher slot has it filled; a lower one stays as text.
    d[7] = QStringLiteral("<09>");
    d[9] = QStringLiteral("X");
    EXPECT_EQ(EspandiVarEtichetta(QStringLiteral("<07>"), d), "X");
    d[9] = QStringLiteral("<07>");
    d[7] = QStringLiteral("Y");
    EXPECT_EQ(EspandiVarEtichetta(QStringLiteral("<09>"), d), "<07>");
    // ... also one that the value makes with the text after it.
    d[7] = QStringLiteral("<1");
    d[12] = QStringLiteral("Z");
    EXPECT_EQ(EspandiVarEtichetta(QStringLiteral("<07>2>"), d), "Z");
}

TEST_F(ModuloStampaTest, ATextIsTrimmedAndCutTo255CharactersAfterItsSlotsAreFilled)
{
    dati[20] = QString(20, QLatin1Char('v'));
    dati[21] = QString();
    const QString lungo = QString(246, QLatin1Char('a')) + QStringLiteral("<20>") + QStringLiteral("zzzz");
    const QString percorso = scrivi(
        ModuloA4({Testo(10, 10, 80, 6, lungo), Testo(10, 20, 80, 6, QStringLiteral("<21> kg"))}));
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(percorso, dati);
    const QStringList t = testiRegistrati();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], QString(246, QLatin1Char('a')) + QString(9, QLatin1Char('v')));
    EXPECT_EQ(t[1], "kg");

    // A character outside the basic plane across the 255th place goes whole: half of it is no text.
    dati[20] = QString(8, QLatin1Char('v')) + QStringLiteral("\U0001F600");
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(scrivi(ModuloA4({Testo(10, 10, 80, 6, lungo)}), {}, QStringLiteral("Coppia.lpp")),
                                 dati);
    ASSERT_EQ(testiRegistrati().size(), 1);
    EXPECT_EQ(testiRegistrati()[0], QString(246, QLatin1Char('a')) + QString(8, QLatin1Char('v')));
}

// ---- The printer follows the layout ----------------------------------------------------------------------------------------

TEST_F(ModuloStampaTest, ALandscapeLayoutTurnsThePrinterAlsoWhileRecording)
{
    Modulo m = ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Orizzontale"))});
    m.Testata.Orientation = 2;
    m.Testata.Width = 5000; // a standard paper size keeps its page whatever the layout says
    const QString percorso = scrivi(m);
    ASSERT_EQ(Stampanti::Orientation(), 1);
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(percorso, dati);
    EXPECT_EQ(Stampanti::Orientation(), 2);
    EXPECT_EQ(Stampanti::PaperSize(), 9);
    EXPECT_EQ(Stampanti::Width(), 16838);
    EXPECT_EQ(testiRegistrati(), QStringList{"Orizzontale"});
}

TEST_F(ModuloStampaTest, AUserDefinedPageTakesTheLayoutsSizeInWholeTwipsHalvesToEven)
{
    const QString nome = QStringLiteral("Prova 100 x 150");
    Stampanti::DefinisciStampantePdf(nome, QPageSize(QSizeF(100, 150), QPageSize::Millimeter), QMarginsF(0, 0, 0, 0));
    ASSERT_TRUE(Stampanti::ImpostaCorrente(nome));
    ASSERT_EQ(Stampanti::PaperSize(), 256);
    Modulo m = ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("A6"))});
    m.Testata.Width = 5952.5f;  // 105 mm less half a twip: 5952
    m.Testata.Height = 8391.5f; // 8392
    motore->PrintModuloDaFileCfg(scrivi(m), dati);
    motore->KillDoc();
    EXPECT_EQ(Stampanti::Width(), 5952);
    EXPECT_EQ(Stampanti::Height(), 8392);
}

// ---- Files that cannot be printed ---------------------------------------------------------------------------------------------

TEST_F(ModuloStampaTest, AMissingForeignOrDamagedFileDrawsNothingAndLeavesThePrinterAlone)
{
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(cartella->file(QStringLiteral("Label/Manca.lpp")), dati);
    EXPECT_TRUE(messaggi->messages.isEmpty());

    Modulo orizzontale = ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Mai"))});
    orizzontale.Testata.Orientation = 2;
    QByteArray bytes = ScriviModulo(orizzontale).value();
    bytes.replace(0, 16, "LumoPrintPreview"); // the magic's case counts
    const QString straniero = cartella->file(QStringLiteral("Label/Straniero.lpp"));
    testsupport::writeAll(straniero, bytes);
    motore->PrintModuloDaFileCfg(straniero, dati);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messaggi->messages[0].title, "Stivora");
    EXPECT_EQ(messaggi->messages[0].text, "File non riconosciuto");

    bytes = ScriviModulo(orizzontale).value();
    bytes[16] = 2; // two records declared, one present
    const QString troncato = cartella->file(QStringLiteral("Label/Troncato.lpp"));
    testsupport::writeAll(troncato, bytes);
    motore->PrintModuloDaFileCfg(troncato, dati);
    ASSERT_EQ(messaggi->messages.size(), 2);
    EXPECT_TRUE(messaggi->messages[1].text.contains(QStringLiteral("danneggiato")))
        << messaggi->messages[1].text.toStdString();

    Modulo nan = orizzontale;
    nan.Oggetti[0].Left = std::numeric_limits<float>::quiet_NaN();
    motore->PrintModuloDaFileCfg(scrivi(nan), dati);
    ASSERT_EQ(messaggi->messages.size(), 3);
    EXPECT_TRUE(messaggi->messages[2].text.contains(QStringLiteral("oggetto 1")))
        << messaggi->messages[2].text.toStdString();

    EXPECT_TRUE(comandi().isEmpty());
    EXPECT_EQ(Stampanti::Orientation(), 1);
}

TEST_F(ModuloStampaTest, AFileThatCannotBeReadReachesTheCaller)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const QString percorso = scrivi(ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Segreto"))}));
    QFile::setPermissions(percorso, QFileDevice::WriteOwner);
    try {
        motore->PrintModuloDaFileCfg(percorso, dati);
        FAIL() << "an unreadable layout is refused";
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), 70);
        EXPECT_EQ(e.descrizione(), "Autorizzazione negata");
    }
}

// ---- Failing steps -------------------------------------------------------------------------------------------------------------

// Before the first plain text a failing step ends the layout and reaches the caller; what was drawn stays.
TEST_F(ModuloStampaTest, ABarcodeThatFailsBeforeAnyTextReachesTheCaller)
{
    const QString percorso = scrivi(ModuloA4({
        Forma(FormaModulo::Rettangolo, 10, 10, 20, 20),
        Testo(10, 40, 40, 15, QStringLiteral("<BC1510200>400638133393")),     // fine
        Testo(10, 60, 40, 15, QStringLiteral("<BC0610200>0208012345678900")), // wrong check digit
        Testo(10, 90, 80, 6, QStringLiteral("Mai")),
    }));
    motore->setAnteprima(true);
    try {
        motore->PrintModuloDaFileCfg(percorso, dati);
        FAIL() << "the refused barcode reaches the caller";
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), 31005);
        EXPECT_TRUE(e.descrizione().contains(QStringLiteral("GS1-128"))) << e.descrizione().toStdString();
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_EQ(comandi(CodiceComando::PrintShape).size(), 1);
    EXPECT_EQ(simboli().size(), 1);
    EXPECT_EQ(testiRegistrati(), QStringList{""});
}

// After a plain text failures are skipped; the last one is shown at the end, unless a later plain text
// forgot it. A picture that does not load draws nothing.
TEST_F(ModuloStampaTest, FailuresAfterAPlainTextAreSkippedAndTheLastOneShownAtTheEnd)
{
    const QString logo = QStringLiteral("/non/esiste/logo.png");
    QList<OggettoModulo> oggetti{
        Testo(10, 10, 80, 6, QStringLiteral("Primo")),
        Testo(10, 20, 40, 15, QStringLiteral("<BC1710200>ABC")), // forgotten by the next text
        Testo(10, 40, 80, 6, QStringLiteral("Secondo")),
        Immagine(10, 50, 20, 10, logo), // not a picture
        Forma(FormaModulo::Rettangolo, 10, 70, 20, 20),
    };
    oggetti.append(Testo(10, 100, 80, 6, QStringLiteral("Terzo")));
    oggetti.append(Testo(10, 110, 40, 15, QStringLiteral("<BC0510200>OK")));
    // A font size of 0 the target refuses (the text is still drawn): a file cannot hold it, since reading
    // refuses it, so it is set on the layout in memory.
    std::optional<Modulo> modulo = LeggiModuloDaFile(scrivi(ModuloA4(oggetti), {{3, QByteArray("non un'immagine")}}));
    ASSERT_TRUE(modulo.has_value());
    ASSERT_EQ(modulo->Oggetti.size(), oggetti.size());
    modulo->Oggetti[5].FontSize = 0;
    motore->setAnteprima(true);
    motore->PrintModulo(*modulo, dati);

    EXPECT_EQ(testiRegistrati(), (QStringList{"Primo", "", "Secondo", "Terzo", ""}));
    EXPECT_EQ(comandi(CodiceComando::PrintShape).size(), 1);
    const auto s = simboli();
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0]->simbolo().dati, "OK");
    EXPECT_EQ(comandi(CodiceComando::PrintPicture).size(), 1); // the failed picture draws nothing
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi->messages[0].title, "LumoPrint.PrintModulo");
    EXPECT_EQ(messaggi->messages[0].text, "380- Valore della proprietà non valido");
    EXPECT_EQ(motore->PassiSaltati(), 3); // the barcode, the picture and the font size
}

// A skipped step counts even when a later plain text forgot its message, so a caller can tell that the
// label misses it; every call counts afresh.
TEST_F(ModuloStampaTest, ASkippedBarcodeIsCountedEvenWhenALaterTextForgetsIt)
{
    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(
        scrivi(ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Primo")),
                         Testo(10, 20, 40, 15, QStringLiteral("<BC0610200>0212345")), // GTIN too short
                         Testo(10, 40, 80, 6, QStringLiteral("Secondo"))})),
        dati);
    EXPECT_TRUE(simboli().isEmpty());
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_EQ(motore->PassiSaltati(), 1);

    motore->setAnteprima(true);
    motore->PrintModuloDaFileCfg(
        scrivi(ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Primo")),
                         Testo(10, 20, 40, 15, QStringLiteral("<BC0610200>0208012345678907"))}),
               {}, QStringLiteral("Altro.lpp")),
        dati);
    EXPECT_EQ(simboli().size(), 1);
    EXPECT_EQ(motore->PassiSaltati(), 0);
}

// A failure the engine reports itself ends the layout after the object it happened in.
TEST_F(ModuloStampaTest, AnEngineFailureStopsTheLayoutAfterThatObject)
{
    disegnaSuRegistro();
    OggettoModulo storto = Forma(FormaModulo::RettangoloArrotondato, 10, 30, -20, 10); // no arc fits
    const QString percorso = scrivi(ModuloA4({
        Forma(FormaModulo::Rettangolo, 10, 10, 20, 10),
        Testo(10, 25, 80, 6, QStringLiteral("Prima")),
        storto,
        Testo(10, 50, 80, 6, QStringLiteral("Dopo")),
        Forma(FormaModulo::Rettangolo, 10, 60, 20, 10),
    }));
    motore->PrintModuloDaFileCfg(percorso, dati);
    ASSERT_GE(messaggi->messages.size(), 1);
    EXPECT_TRUE(messaggi->messages[0].text.startsWith(QStringLiteral("Errore nella routine di stampa")));
    QStringList testi;
    for (const Tratto& t : registro->di(Tratto::Testo))
        testi.append(t.testo);
    EXPECT_EQ(testi, QStringList{"Prima"});
    EXPECT_EQ(registro->di(Tratto::Rettangolo).size(), 1);
}

TEST_F(ModuloStampaTest, APictureObjectWithoutPictureDrawsNothingAndTheLabelGoesOn)
{
    const QString percorso = scrivi(
        ModuloA4({Immagine(10, 10, 20, 10, QString()), Testo(10, 30, 80, 6, QStringLiteral("Dopo")),
                  Forma(50, 10, 40, 0, 10) /* no such kind */, Testo(10, 60, 80, 6, QStringLiteral("Fine"))}));
    motore->setAnteprima(true);
    QList<std::shared_ptr<OggettoImmagine>> elementi;
    motore->PrintModuloDaFileCfg(percorso, dati, elementi);
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_TRUE(comandi(CodiceComando::PrintPicture).isEmpty());
    EXPECT_EQ(testiRegistrati(), (QStringList{"Dopo", "Fine"}));
    ASSERT_EQ(elementi.size(), 1);
    EXPECT_TRUE(elementi[0]->vuota());
}

// An object wholly off the page refuses the layout only when it would print something there: a kind
// the designer does not make, a picture object naming none, a blank text, a line in the transparent
// style or of no length are lost nowhere, and refused the whole layout.
TEST(OggettoFuoriPagina, OnlyAnObjectThatPrintsSomethingRefusesTheLayout)
{
    const auto tratto = [](OggettoModulo o, qint16 stile) {
        o.BorderStyle = stile;
        return o;
    };
    struct Caso
    {
        const char* nome;
        OggettoModulo oggetto;
        QString rifiuto; // "" when the layout prints
    };
    const QString fuori = QStringLiteral(
        "L'etichetta Prova.lpp non può stampare l'oggetto 2 (%1): sta tutto fuori dalla pagina di 210,0 x 297,0 mm");
    const Caso casi[] = {
        {"unknown kind", Forma(50, 300, 10, 10, 10), {}},
        {"picture object naming none", Immagine(300, 10, 20, 10, QString()), {}},
        {"blank text", Testo(300, 10, 20, 6, QStringLiteral("   ")), {}},
        {"transparent box", tratto(Forma(FormaModulo::Rettangolo, 300, 10, 10, 10), 5), {}},
        {"transparent line", tratto(Forma(FormaModulo::LineaOrizzontale, 300, 10, 10, 0), 5), {}},
        {"line of no length", Forma(FormaModulo::LineaVerticale, 10, 300, 0, 0), {}},
        {"box", Forma(FormaModulo::Rettangolo, 300, 10, 10, 10), fuori.arg("rettangolo")},
        {"dotted line", tratto(Forma(FormaModulo::LineaVerticale, 10, 300, 0, 10), 2), fuori.arg("linea verticale")},
        {"text", Testo(300, 10, 20, 6, QStringLiteral("Fuori")), fuori.arg("testo \"Fuori\"")},
        {"text of placeholders", Testo(10, -20, 20, 6, QStringLiteral("<07>")), fuori.arg("testo \"<07>\"")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Modulo m = ModuloA4({Testo(10, 10, 80, 6, QStringLiteral("Etichetta")), c.oggetto});
        EXPECT_EQ(ModuloNonStampabile(QStringLiteral("Prova.lpp"), m), c.rifiuto);
    }
}

// ---- Embedded pictures -----------------------------------------------------------------------------------------------------------

TEST_F(ModuloStampaTest, AnEmbeddedPictureGoesToAFileOfItsOwnInThePrivateTemporaryFolder)
{
    const QByteArray contenuto = QByteArray("0123456789ABCDEF");
    OggettoModulo o = Immagine(0, 0, 10, 10, QStringLiteral("  C:\\Loghi\\logo.bmp  "));
    o.InizioImmagine = 0; // read from the first byte
    o.LunghezzaImmagine = 4;
    const QString primo = ExtractEmbeddedImage(o, contenuto);
    EXPECT_EQ(o.InizioImmagine, 1);
    EXPECT_EQ(QFileInfo(primo).absolutePath() + QLatin1Char('/'), GetTempDir());
    EXPECT_TRUE(QFileInfo(primo).fileName().startsWith(QStringLiteral("logo-")));
    EXPECT_TRUE(primo.endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(testsupport::readAll(primo), "0123");

    o.InizioImmagine = 11;
    o.LunghezzaImmagine = 6;
    const QString secondo = ExtractEmbeddedImage(o, contenuto);
    EXPECT_NE(secondo, primo);
    EXPECT_EQ(testsupport::readAll(secondo), "ABCDEF");
    EXPECT_EQ(testsupport::readAll(primo), "0123");

    o.LunghezzaImmagine = 0;
    EXPECT_EQ(QFileInfo(ExtractEmbeddedImage(o, contenuto)).size(), 0);

    // A stored path without a name part never leads out of the temporary folder.
    OggettoModulo senzaNome = Immagine(0, 0, 10, 10, QStringLiteral("..\\..\\"));
    senzaNome.LunghezzaImmagine = 1;
    const QString copia = ExtractEmbeddedImage(senzaNome, contenuto);
    EXPECT_EQ(QFileInfo(copia).absolutePath() + QLatin1Char('/'), GetTempDir());

    o.LunghezzaImmagine = 7; // past the end of the bytes
    EXPECT_THROW(ExtractEmbeddedImage(o, contenuto), ErroreStampa);

    // The designed file wins when it exists; no picture names nothing.
    const QString designato = lavoro.filePath(QStringLiteral("logo.bmp"));
    testsupport::writeAll(designato, "BM");
    OggettoModulo presente = Immagine(0, 0, 10, 10, designato);
    EXPECT_EQ(ExtractEmbeddedImage(presente, contenuto), designato);
    OggettoModulo vuoto = Immagine(0, 0, 10, 10, QString());
    EXPECT_EQ(ExtractEmbeddedImage(vuoto, contenuto), QString());
}

// ---- Fonts ------------------------------------------------------------------------------------------------------------------------------

TEST(Caratteri, WindowsFontsFallBackThroughTheOneTable)
{
    InstallaSostituzioniCaratteri();
    const struct
    {
        const char* nome;
        const char* atteso;
    } casi[] = {{"Tahoma", "DejaVu Sans"},
                {"Verdana", "DejaVu Sans"},
                {"MS Sans Serif", "DejaVu Sans"},
                {"Arial", "Liberation Sans"},
                {"Times New Roman", "Liberation Serif"},
                {"Courier New", "Liberation Mono"}};
    for (const auto& c : casi) {
        EXPECT_EQ(
            QFont::substitute(QString::fromLatin1(c.nome)).compare(QString::fromLatin1(c.atteso), Qt::CaseInsensitive),
            0)
            << c.nome;
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.nome))).family(), QString::fromLatin1(c.atteso)) << c.nome;
    }
}

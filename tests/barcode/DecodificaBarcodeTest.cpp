// Symbols printed to PDF, rasterised as a 203 dpi label printer would print them, and read back with
// the decoders a scanner would stand for: zbarimg (linear codes, QR Code) and dmtxread (DataMatrix).
// What they read must be exactly the data of the field, GS1 elements with their AIs and FNC1.

#include "common/LetturaPdf.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "print/barcode/FiltroBarcode.h"
#include "print/barcode/SimboloBarcode.h"
#include "platform/Cp1252.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString espandi(const QString& dati)
{
    QString d = dati;
    d.replace("<00>", "380123451234567891");
    d.replace("<02>", "08012345678907");
    d.replace("<37>", "24");
    d.replace("<10>", "L2401A");
    d.replace("<15>", "250630");
    return d;
}

// What a reader returns for the encoded data: Windows-1252 bytes; for GS1-128 the FNC1 in front is
// the symbology's own and every later one reads as the GS character.
QByteArray attesoDaiDati(const QString& dati, bool gs1)
{
    QString d = dati;
    if (gs1) {
        if (d.startsWith(QChar(MarcaFnc1)))
            d.remove(0, 1);
        d.replace(QChar(MarcaFnc1), QChar(0x1D));
    }
    return platform::cp1252::encode(d);
}

class Decodifica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(letturapdf::ProgrammiPresenti({"pdftoppm", "zbarimg", "dmtxread"}));
        ASSERT_TRUE(dir_.isValid());
    }

    // The symbol drawn at (15, 15) mm on a page 30 mm larger each way, rasterised at 203 dpi, black and white.
    QString stampa(const SimboloBarcode& s, const QString& nome)
    {
        const QString pdf = dir_.filePath(nome + ".pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(s.dimensione + QSizeF(30, 30), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            DisegnaSimboloBarcode(p, s, QPointF(15, 15), writer.resolution() / 25.4);
        }
        const QString base = dir_.filePath(nome);
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", "203", "-mono", "-singlefile", pdf, base});
        EXPECT_TRUE(pdftoppm.waitForFinished(testsupport::AttesaMassimaMs));
        EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        return base + ".pbm";
    }

    // The symbol made for `dpi` and drawn at `posizione` (mm) on a page printed at that resolution, then
    // rasterised at the same resolution, black and white: what a thermal printer of `dpi` would print.
    QString stampaA(const SimboloBarcode& s, const QString& nome, int dpi, QPointF posizione)
    {
        const QString pdf = dir_.filePath(nome + ".pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(dpi);
            writer.setPageSize(QPageSize(s.dimensione + QSizeF(40, 40), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            DisegnaSimboloBarcode(p, s, posizione, dpi / 25.4);
        }
        const QString base = dir_.filePath(nome);
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-mono", "-singlefile", pdf, base});
        EXPECT_TRUE(pdftoppm.waitForFinished(testsupport::AttesaMassimaMs));
        EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        return base + ".pbm";
    }

    QByteArray dmtx(const QString& immagine)
    {
        QProcess dmtxread;
        dmtxread.start("dmtxread", {"-N1", immagine});
        EXPECT_TRUE(dmtxread.waitForFinished(testsupport::AttesaMassimaMs));
        return dmtxread.readAllStandardOutput();
    }

    QTemporaryDir dir_;
};

struct CasoLettura
{
    const char* nome;
    QString caption;
    int shape;
    QString tipoLetto; // zbar's symbology name
    QByteArray atteso; // what the reader must return
};

TEST_F(Decodifica, LinearAndQrReadAsTheFilteredData)
{
    const CasoLettura casi[] = {
        {"code128a", "<BC0215300>PALLET\t42", 95, "CODE-128", "PALLET\t42"},
        {"code128b", "<BC0315300>Lotto abc-123", 95, "CODE-128", "Lotto abc-123"},
        // DEL, the last character of Code 128 B's set.
        {"code128bDel",
         "<BC0315300>Ab\x7F"
         "1",
         95, "CODE-128",
         "Ab\x7F"
         "1"},
        {"code128c", "<BC0415300>0123456789", 95, "CODE-128", "0123456789"},
        {"code128auto", "<BC0515300>Abc123456789xyz", 95, "CODE-128", "Abc123456789xyz"},
        {"gs1", u"<BC0615300>§02<02>37<37>§10<10>§15<15>"_qs, 95, "CODE-128",
         "02080123456789073724\x1D"
         "10L2401A\x1D"
         "15250630"},
        {"sscc", u"<BC0615300>§00<00>"_qs, 95, "CODE-128", "00380123451234567891"},
        {"gs1Verticale", u"<BC06153270>§00<00>"_qs, 96, "CODE-128", "00380123451234567891"},
        {"code128cVerticale", "<BC0415390>0123456789", 96, "CODE-128", "0123456789"},
        {"code128cCapovolto", "<BC04153180>0123456789", 95, "CODE-128", "0123456789"},
        {"ean13", "<BC1525300>400638133393", 95, "EAN-13", "4006381333931"},
        {"code39", "<BC0015300>abc-1/x", 95, "CODE-39", "ABC-1/X"},
        {"interleaved", "<BC0715300>1234567890", 95, "I2/5", "1234567890"},
        {"qr", "<BC2221200>Stivora <00>", 95, "QR-Code", "Stivora 380123451234567891"},
        {"qrVerticale", "<BC22212270>Stivora <00>", 96, "QR-Code", "Stivora 380123451234567891"},
    };
    for (const CasoLettura& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto esito = SimboloDaCaption(c.caption, c.shape, espandi);
        ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
        const bool gs1 = c.caption.startsWith("<BC06");
        EXPECT_EQ(attesoDaiDati(esito.valore.dati, gs1), c.atteso);
        const QList<letturapdf::Letto> letti = letturapdf::LeggiZbar(stampa(esito.valore, c.nome));
        ASSERT_EQ(letti.size(), 1);
        EXPECT_EQ(letti[0].simbologia(), c.tipoLetto);
        EXPECT_EQ(letti[0].dati, c.atteso);
        EXPECT_EQ(letti[0].gs1(), gs1); // FNC1 first marks GS1-128, and only there
    }
}

TEST_F(Decodifica, DataMatrixReadWithDmtxread)
{
    // Modules of 20 / 18 mm: 16 x 16 (index 3) and 22 x 22 (index 6).
    const struct
    {
        QString caption;
        QByteArray atteso;
    } casi[] = {
        {"<BC2120300>0208012345678907", "0208012345678907"},
        {"<BC21206270>0208012345678907 Lotto L2401A", "0208012345678907 Lotto L2401A"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(qPrintable(c.caption));
        const auto esito = SimboloDaCaption(c.caption, 96);
        ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
        const QString immagine = stampa(esito.valore, "datamatrix");
        QProcess dmtxread;
        dmtxread.start("dmtxread", {"-N1", immagine});
        ASSERT_TRUE(dmtxread.waitForFinished(testsupport::AttesaMassimaMs));
        EXPECT_EQ(dmtxread.readAllStandardOutput(), c.atteso);
    }
}

// Text in a 2-D symbol reads back as the text: a QR Code carries text beyond ISO 8859-1 as UTF-8 under
// its ECI (26), which readers follow; ISO 8859-1 text goes as its bytes in both 2-D types, which a reader
// takes as ISO 8859-1 when no ECI says otherwise. Windows-1252's own characters (the euro sign, curly
// quotes) are not ISO 8859-1: as bytes they would read as control characters.
TEST_F(Decodifica, TwoDimensionalSymbolsReadBackAsTheTextGiven)
{
    const QString qr[] = {u"Пассата 番茄"_qs, u"Passata 🍅"_qs, u"Caffè Ørsted ŁÓDŹ straße"_qs, u"€ 5 „x“"_qs,
                          u"Caffè 20°C"_qs};
    for (const QString& testo : qr) {
        SCOPED_TRACE(testo.toStdString());
        const auto esito = SimboloDaCaption("<BC2221300><10>", 95, [&testo](const QString&) { return testo; });
        ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
        // zbarimg's plain output: its XML gives such data in a base64 it gets wrong.
        const QByteArray letto = letturapdf::Esegui("zbarimg", {"--raw", "--nodbus", "-q", stampa(esito.valore, "qr")});
        EXPECT_EQ(QString::fromUtf8(letto), testo + "\n");
    }
    const QString datamatrix = u"Caffè 20°C Ørsted"_qs;
    const auto esito = SimboloDaCaption("<BC2118600><10>", 95, [&datamatrix](const QString&) { return datamatrix; });
    ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
    EXPECT_EQ(QString::fromLatin1(dmtx(stampa(esito.valore, "datamatrix"))), datamatrix);
}

// Every symbology a scanner here can read, at the narrowest bar its caption allows (0.1 mm, made a whole
// dot of the printer), printed at 203 and at 300 dpi, at a place on whole dots and at one between them:
// each reads back as its data. Standard 2 of 5, Code 11, MSI and the postal codes have no reader here;
// zbar reads UPC-A and UPC-E as the EAN-13 they stand for.
struct CasoStampante
{
    const char* nome;
    QString caption;
    QString tipoLetto; // zbar's symbology name; "" for DataMatrix, read with dmtxread
    QByteArray atteso;
};

void PrintTo(const CasoStampante& c, std::ostream* os)
{
    *os << c.nome;
}

class DecodificaAllaStampante : public Decodifica, public ::testing::WithParamInterface<CasoStampante>
{
};

TEST_P(DecodificaAllaStampante, EverySymbolAtTheNarrowestBarReads)
{
    const CasoStampante& c = GetParam();
    for (const int dpi : {203, 300}) {
        for (const QPointF posizione : {QPointF(15, 15), QPointF(15.37, 16.81)}) {
            SCOPED_TRACE(
                QStringLiteral("%1 dpi at (%2, %3)").arg(dpi).arg(posizione.x()).arg(posizione.y()).toStdString());
            const auto esito = SimboloDaCaption(c.caption, 95, espandi, dpi);
            ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
            const QString immagine = stampaA(esito.valore, QString::fromLatin1(c.nome), dpi, posizione);
            if (c.tipoLetto.isEmpty()) {
                EXPECT_EQ(dmtx(immagine), c.atteso);
                continue;
            }
            const QList<letturapdf::Letto> letti = letturapdf::LeggiZbar(immagine);
            ASSERT_EQ(letti.size(), 1);
            EXPECT_EQ(letti[0].simbologia(), c.tipoLetto);
            EXPECT_EQ(letti[0].dati, c.atteso);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Simbologie, DecodificaAllaStampante,
    ::testing::Values(CasoStampante{"code39", "<BC0015100>PALLET-42", "CODE-39", "PALLET-42"},
                      CasoStampante{"code39esteso", "<BC0115100>PALLET", "CODE-39", "PALLET"},
                      CasoStampante{"code128a", "<BC0215100>PALLET 42", "CODE-128", "PALLET 42"},
                      CasoStampante{"code128b", "<BC0315100>Lotto abc-123", "CODE-128", "Lotto abc-123"},
                      CasoStampante{"code128c", "<BC0415100>0123456789", "CODE-128", "0123456789"},
                      CasoStampante{"code128auto", "<BC0515100>Abc123456789xyz", "CODE-128", "Abc123456789xyz"},
                      CasoStampante{"gs1", u"<BC0615100>§00<00>"_qs, "CODE-128", "00380123451234567891"},
                      CasoStampante{"gs1Verticale", u"<BC06151270>§02<02>37<37>"_qs, "CODE-128",
                                    "02080123456789073724"},
                      CasoStampante{"interleaved", "<BC0715100>1234567890", "I2/5", "1234567890"},
                      CasoStampante{"code93", "<BC0915100>PALLET-42", "CODE-93", "PALLET-42"},
                      CasoStampante{"codabar", "<BC1115100>A123456B", "Codabar", "A123456B"},
                      // Codabar's own characters between its start and stop, its own or the A it is given.
                      CasoStampante{"codabarSegni", "<BC1115100>B12-34$5:6/7.8+9C", "Codabar", "B12-34$5:6/7.8+9C"},
                      CasoStampante{"codabarSegniInizioDato", "<BC1115100>1-2$3:4/5.6+7", "Codabar", "A1-2$3:4/5.6+7A"},
                      CasoStampante{"upca", "<BC1315100>01234567890", "EAN-13", "0012345678905"},
                      CasoStampante{"upce", "<BC1415100>0123456", "EAN-13", "0012345000065"},
                      CasoStampante{"ean13", "<BC1515100>400638133393", "EAN-13", "4006381333931"},
                      CasoStampante{"ean8", "<BC1615100>9638507", "EAN-8", "96385074"},
                      CasoStampante{"qr", "<BC2210000>Stivora", "QR-Code", "Stivora"},
                      CasoStampante{"datamatrix", "<BC2110300>0208012345678907", "", "0208012345678907"}),
    [](const ::testing::TestParamInfo<CasoStampante>& info) { return std::string(info.param.nome); });

} // namespace

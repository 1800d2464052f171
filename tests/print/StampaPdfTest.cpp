// The whole road to paper: the engine draws on the PDF printer with 4.2 mm margins, and the document it
// writes is read back with poppler (text boxes with pdftotext -bbox, ink with pdftoppm at 10 pixels per
// millimetre), so every mark is found at its paper millimetres.

#include "MotoreFixture.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr double PtPerMm = 72.0 / 25.4;

struct Parola
{
    QString testo;
    QRectF riquadroMm;
};

QByteArray esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << programma.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QString bbox(const QString& pdf)
{
    return QString::fromUtf8(esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
}

QList<Parola> parole(const QString& pdf)
{
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Parola> trovate;
    auto it = re.globalMatch(bbox(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble() / PtPerMm, m.captured(2).toDouble() / PtPerMm);
        const QPointF b(m.captured(3).toDouble() / PtPerMm, m.captured(4).toDouble() / PtPerMm);
        trovate.append({m.captured(5), QRectF(a, b)});
    }
    return trovate;
}

// Page 1 in grey at 254 dpi: pixel (x, y) is the paper's millimetre (x / 10, y / 10).
QImage raster(const QString& pdf, const QString& cartella)
{
    const QString base = cartella + QStringLiteral("/pagina");
    esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                        QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, base});
    return QImage(base + QStringLiteral(".pgm"));
}

bool inchiostro(const QImage& pagina, double xMm, double yMm)
{
    return qGray(pagina.pixel(qRound(xMm * 10), qRound(yMm * 10))) < 128;
}

} // namespace

using StampaPdf = MotoreFixture;

TEST_F(StampaPdf, TextShapesAndPicturesLandAtTheirPaperMillimetres)
{
    motore->setFontName(QStringLiteral("Liberation Sans"));
    motore->setFontSize(12);
    motore->PrintLeft(20, 30, QStringLiteral("Prova"));
    motore->PrintRight(190, 30, QStringLiteral("Destra"));
    motore->setDrawWidth(6); // half a millimetre at 300 dpi
    motore->PrintShape(40, 60, 50, 30, 0);
    motore->PrintShape(120, 60, 40, 40, 20); // a circle about (140, 80)
    QImage nero(30, 20, QImage::Format_RGB32);
    nero.fill(Qt::black);
    motore->PrintPicture(40, 120, std::make_shared<OggettoImmagine>(nero), 20, 30);
    motore->EndDoc();

    const QString pdf = Stampanti::UltimoFilePdf();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(cartella->file(QStringLiteral("PDF"))).absolutePath());

    const QList<Parola> testo = parole(pdf);
    ASSERT_EQ(testo.size(), 2);
    EXPECT_EQ(testo[0].testo, QStringLiteral("Prova"));
    EXPECT_NEAR(testo[0].riquadroMm.left(), 20.0, 0.1);
    EXPECT_NEAR(testo[0].riquadroMm.top(), 30.0, 0.3);
    EXPECT_EQ(testo[1].testo, QStringLiteral("Destra"));
    EXPECT_NEAR(testo[1].riquadroMm.right(), 190.0, 0.3);

    const QImage pagina = raster(pdf, cartella->path());
    ASSERT_FALSE(pagina.isNull());
    // Box (40, 60) - (90, 90): ink on its four sides, none a millimetre away or inside.
    EXPECT_TRUE(inchiostro(pagina, 40, 75));
    EXPECT_TRUE(inchiostro(pagina, 90, 75));
    EXPECT_TRUE(inchiostro(pagina, 65, 60));
    EXPECT_TRUE(inchiostro(pagina, 65, 90));
    EXPECT_FALSE(inchiostro(pagina, 39, 75));
    EXPECT_FALSE(inchiostro(pagina, 41, 75));
    EXPECT_FALSE(inchiostro(pagina, 65, 75));
    EXPECT_FALSE(inchiostro(pagina, 65, 59));
    // Circle of radius 20 about (140, 80).
    EXPECT_TRUE(inchiostro(pagina, 140, 60));
    EXPECT_TRUE(inchiostro(pagina, 160, 80));
    EXPECT_TRUE(inchiostro(pagina, 140, 100));
    EXPECT_TRUE(inchiostro(pagina, 120, 80));
    EXPECT_TRUE(inchiostro(pagina, 140 + 20 * M_SQRT1_2, 80 - 20 * M_SQRT1_2));
    EXPECT_FALSE(inchiostro(pagina, 140, 80));
    EXPECT_FALSE(inchiostro(pagina, 121, 61));
    // Picture stretched over (40, 120) - (70, 140).
    EXPECT_TRUE(inchiostro(pagina, 40.5, 120.5));
    EXPECT_TRUE(inchiostro(pagina, 69.5, 139.5));
    EXPECT_FALSE(inchiostro(pagina, 71, 130));
    EXPECT_FALSE(inchiostro(pagina, 55, 141));
    EXPECT_FALSE(inchiostro(pagina, 39, 130));
}

TEST_F(StampaPdf, EachDocumentIsAFileOfItsOwnWithItsPages)
{
    motore->PrintLeft(20, 20, QStringLiteral("Uno"));
    motore->NewPage();
    EXPECT_EQ(motore->Page(), 2);
    motore->PrintLeft(20, 20, QStringLiteral("Due"));
    motore->EndDoc();
    const QString primo = Stampanti::UltimoFilePdf();
    motore->PrintLeft(20, 20, QStringLiteral("Tre"));
    motore->EndDoc();
    const QString secondo = Stampanti::UltimoFilePdf();

    EXPECT_NE(primo, secondo);
    EXPECT_EQ(QDir(cartella->file(QStringLiteral("PDF"))).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(bbox(primo).count(QStringLiteral("<page ")), 2);
    EXPECT_EQ(bbox(secondo).count(QStringLiteral("<page ")), 1);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(StampaPdf, KillDocLeavesNoFileAndAnEmptyDocumentWritesNone)
{
    motore->PrintLeft(20, 20, QStringLiteral("Annullato"));
    motore->KillDoc();
    motore->EndDoc();
    EXPECT_TRUE(QDir(cartella->file(QStringLiteral("PDF"))).entryList(QDir::Files).isEmpty());
}

TEST_F(StampaPdf, APrinterThatCannotStartADocumentIsReported)
{
    // A file where the PDF folder should be: no document can be written.
    testsupport::writeAll(cartella->file(QStringLiteral("PDF")), "occupato");
    motore->PrintLeft(20, 20, QStringLiteral("Niente"));
    ASSERT_EQ(messaggi->messages.size(), 2);
    EXPECT_EQ(messaggi->messages[0].text,
              QStringLiteral("Errore nella routine di stampa\nErrore numero: 482\nErrore della stampante"));
    EXPECT_EQ(motore->UltimoErrore(), 482);
    // Members without their own handling pass it on.
    EXPECT_THROW(motore->NewPage(), ErroreStampa);
    EXPECT_FALSE(Stampanti::DocumentoAperto());
}

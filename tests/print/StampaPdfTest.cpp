// The whole road to paper: the engine draws on the PDF printer with 4.2 mm margins, and the document it
// writes is read back with poppler (text boxes with pdftotext -bbox, ink with pdftoppm at 10 pixels per
// millimetre), so every mark is found at its paper millimetres.

#include "MotoreFixture.h"
#include "common/LetturaPdf.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace letturapdf;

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

    const QList<Parola> testo = Parole(pdf);
    ASSERT_EQ(testo.size(), 2);
    EXPECT_EQ(testo[0].testo, QStringLiteral("Prova"));
    EXPECT_NEAR(testo[0].riquadroMm.left(), 20.0, 0.1);
    EXPECT_NEAR(testo[0].riquadroMm.top(), 30.0, 0.3);
    EXPECT_EQ(testo[1].testo, QStringLiteral("Destra"));
    EXPECT_NEAR(testo[1].riquadroMm.right(), 190.0, 0.3);

    const QImage pagina = Pagina(pdf, cartella->path(), Resa::Grigio);
    ASSERT_FALSE(pagina.isNull());
    // Box (40, 60) - (90, 90): ink on its four sides, none a millimetre away or inside.
    EXPECT_TRUE(Inchiostro(pagina, 40, 75));
    EXPECT_TRUE(Inchiostro(pagina, 90, 75));
    EXPECT_TRUE(Inchiostro(pagina, 65, 60));
    EXPECT_TRUE(Inchiostro(pagina, 65, 90));
    EXPECT_FALSE(Inchiostro(pagina, 39, 75));
    EXPECT_FALSE(Inchiostro(pagina, 41, 75));
    EXPECT_FALSE(Inchiostro(pagina, 65, 75));
    EXPECT_FALSE(Inchiostro(pagina, 65, 59));
    // Circle of radius 20 about (140, 80).
    EXPECT_TRUE(Inchiostro(pagina, 140, 60));
    EXPECT_TRUE(Inchiostro(pagina, 160, 80));
    EXPECT_TRUE(Inchiostro(pagina, 140, 100));
    EXPECT_TRUE(Inchiostro(pagina, 120, 80));
    EXPECT_TRUE(Inchiostro(pagina, 140 + 20 * M_SQRT1_2, 80 - 20 * M_SQRT1_2));
    EXPECT_FALSE(Inchiostro(pagina, 140, 80));
    EXPECT_FALSE(Inchiostro(pagina, 121, 61));
    // Picture stretched over (40, 120) - (70, 140).
    EXPECT_TRUE(Inchiostro(pagina, 40.5, 120.5));
    EXPECT_TRUE(Inchiostro(pagina, 69.5, 139.5));
    EXPECT_FALSE(Inchiostro(pagina, 71, 130));
    EXPECT_FALSE(Inchiostro(pagina, 55, 141));
    EXPECT_FALSE(Inchiostro(pagina, 39, 130));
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
    EXPECT_EQ(Riquadri(primo).count(QStringLiteral("<page ")), 2);
    EXPECT_EQ(Riquadri(secondo).count(QStringLiteral("<page ")), 1);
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

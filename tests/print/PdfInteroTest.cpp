// A PDF label counts as printed only when its file is whole. The disk filling up during the write is
// injected with a file-size limit on the process (writes past it fail, as on a full disk): the document
// then fails with the printer's error and PDF/ holds no cut or empty file.

#include "MotoreFixture.h"
#include "common/LimiteFile.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList pdfScritti()
{
    return QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden);
}

} // namespace

using PdfIntero = MotoreFixture;

TEST_F(PdfIntero, ADocumentTheDiskCannotHoldIsAFailureAndLeavesNoFile)
{
    motore->setFontName(QStringLiteral("Liberation Sans"));
    motore->setFontSize(12);
    for (int riga = 0; riga < 40; ++riga)
        motore->PrintLeft(20, 10 + riga * 6, QStringLiteral("Riga %1 della prova di un disco pieno").arg(riga));
    // A test before this one in the same process may have left its own last document.
    const QString ultimoPrima = Stampanti::UltimoFilePdf();
    {
        const LimiteFile disco(4096);
        EXPECT_THROW(motore->EndDoc(), ErroreStampa);
    }
    EXPECT_TRUE(pdfScritti().isEmpty()) << pdfScritti().join(' ').toStdString();
    EXPECT_EQ(Stampanti::UltimoFilePdf(), ultimoPrima);
    EXPECT_TRUE(QDir(Stampanti::CartellaPdf() + "/.in-corso").entryList(QDir::Files | QDir::Hidden).isEmpty());

    // With room again, the next document is written whole under its own name.
    motore->PrintLeft(20, 10, QStringLiteral("Dopo"));
    motore->EndDoc();
    ASSERT_EQ(pdfScritti().size(), 1);
    EXPECT_EQ(QFileInfo(Stampanti::UltimoFilePdf()).fileName(), pdfScritti().first());
    EXPECT_GT(QFileInfo(Stampanti::UltimoFilePdf()).size(), 1000);
}

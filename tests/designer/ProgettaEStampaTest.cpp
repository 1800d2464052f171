// End to end: a label designed from a blank page with the designer's own commands (a title, the SSCC
// and lot as text, a GS1-128 symbol of the SSCC, a frame), saved into the Label folder, set on the
// example product's brand, and printed by the real print run on the PDF printer: the label shows its
// fields filled and its symbol scans at 203 dpi to the SSCC the run archived.

#include "PaginaFinta.h"

#include "common/LetturaPdf.h"
#include "common/Modale.h"
#include "common/OggettiModulo.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "designer/FileDesigner.h"
#include "designer/FrmCreaModulo.h"
#include "designer/LbShape.h"
#include "designer/OggettiDesigner.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DatiEsempio.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaBrand.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "preview/FrmAnteprima.h"
#include "preview/InstallaAnteprima.h"
#include "preview/PaginaConRighelli.h"
#include "print/MotoreStampa.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgettaEStampa, ALayoutDesignedFromABlankPagePrintsFilledAndScans)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    testsupport::StazionePdf stazione;

    // ---- Designed on a 100 x 150 mm page with no margins ----------------------------------------------------
    PaginaFinta pagina(100, 150);
    pagina.pagina.show();
    OggettiDesigner oggetti(pagina);
    FileDesigner files(pagina, oggetti);
    auto testo = [&](const QString& caption, float left, float top) {
        pagina.dialoghi.caption = caption;
        LbShape* o = oggetti.AddShape(FormaModulo::Testo);
        pagina.dialoghi.caption.reset();
        EXPECT_NE(o, nullptr);
        if (o) {
            o->setLeft(left);
            o->setTop(top);
        }
        return o;
    };
    testo(QStringLiteral("ETICHETTA DI PROVA"), 10, 8);
    testo(QStringLiteral("SSCC <00>"), 10, 20);
    testo(QStringLiteral("LOTTO <10>"), 10, 30);
    testo(QStringLiteral("<BC062520>00<00>"), 10, 45); // GS1-128, 25 mm bars, 0.2 mm modules
    LbShape* cornice = oggetti.AddShape(FormaModulo::Rettangolo);
    ASSERT_NE(cornice, nullptr);
    cornice->setBox(5, 5, 90, 90);
    const QString file = platform::ProgramFolder::file(QStringLiteral("Label/Progettata.lpp"));
    ASSERT_TRUE(files.ExpCodeSuFile(file, true));
    EXPECT_FALSE(pagina.Modificato());

    // ---- Set on the example product's brand and printed ------------------------------------------------------
    {
        platform::Database db = ApriDataBase();
        const std::optional<Prodotto> prodotto = TrovaProdotto(db, QStringLiteral("ART001"));
        ASSERT_TRUE(prodotto);
        std::optional<RecordBrand> brand = TrovaBrand(db, prodotto->Brand.value_or(QString()));
        ASSERT_TRUE(brand);
        brand->Layout = QStringLiteral("Progettata.lpp");
        SalvaBrand(db, *brand);
    }
    const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 1, QStringLiteral("Progettata.lpp"));
    ASSERT_EQ(esito.palletCompletati, 1) << stazione.testiMessaggi().toStdString();

    QString sscc, lotto;
    {
        platform::Database db = ApriAttivita();
        const QList<QSqlRecord> righe = db.records(QStringLiteral("SELECT * FROM Attivita"));
        ASSERT_EQ(righe.size(), 1);
        const RigaAttivita riga = RigaAttivitaDaRecord(righe[0]);
        sscc = riga.SSCC;
        lotto = riga.Lotto;
    }
    const QStringList pdf = QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdf.size(), 1);
    const QString percorsoPdf = Stampanti::CartellaPdf() + QLatin1Char('/') + pdf[0];
    const QString testoPdf = letturapdf::Testo(percorsoPdf);
    EXPECT_TRUE(testoPdf.contains(QStringLiteral("ETICHETTA DI PROVA"))) << testoPdf.toStdString();
    EXPECT_TRUE(testoPdf.contains(QStringLiteral("SSCC ") + sscc)) << testoPdf.toStdString();
    EXPECT_TRUE(testoPdf.contains(QStringLiteral("LOTTO ") + lotto)) << testoPdf.toStdString();
    QTemporaryDir lavoro;
    QStringList letti;
    for (const letturapdf::Letto& l :
         letturapdf::LeggiBarcode(percorsoPdf, lavoro.path(), letturapdf::CercaDataMatrix::No))
        letti.append(QString::fromLatin1(l.dati));
    EXPECT_EQ(letti, QStringList({QStringLiteral("00") + sscc}));
}

// The page size of a PDF's first page in millimetres, as pdfinfo gives it.
QSizeF PaginaPdf(const QString& pdf)
{
    const QString info = QString::fromUtf8(letturapdf::Esegui(QStringLiteral("pdfinfo"), {pdf}));
    static const QRegularExpression riga(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = riga.match(info);
    if (!m.hasMatch())
        return {};
    return QSizeF(m.captured(1).toDouble() / letturapdf::PtPerMm, m.captured(2).toDouble() / letturapdf::PtPerMm);
}

// The brand of the example product prints `layout`.
void ModuloDelBrand(const QString& layout)
{
    platform::Database db = ApriDataBase();
    const std::optional<Prodotto> prodotto = TrovaProdotto(db, QStringLiteral("ART001"));
    ASSERT_TRUE(prodotto);
    std::optional<RecordBrand> brand = TrovaBrand(db, prodotto->Brand.value_or(QString()));
    ASSERT_TRUE(brand);
    brand->Layout = layout;
    SalvaBrand(db, *brand);
}

// A landscape layout on a user-defined 297 x 210 mm page, with a text near each corner, opened in the
// designer on the A4 PDF printer: the designer shows it in landscape, its test print shows and prints it
// in landscape with both texts, "Salva con nome" writes the layout's own orientation, paper and size with
// the objects where they were, and a pallet printed with the saved file has both texts on its page.
TEST(ProgettaEStampa, ALandscapeLayoutIsTestPrintedAndSavedAsTheDesignerShowsIt)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    testsupport::StazionePdf stazione;
    InstallaAnteprima();
    Modulo orizzontale;
    orizzontale.Testata.Orientation = 2;
    orizzontale.Testata.PaperSize = 256;
    orizzontale.Testata.Width = 16838;  // 297 mm
    orizzontale.Testata.Height = 11906; // 210 mm
    orizzontale.Oggetti = {oggettimodulo::Testo(5, 5, 30, 5, QStringLiteral("PRIMO")),
                           oggettimodulo::Testo(240, 190, 40, 5, QStringLiteral("SECONDO"))};
    const QString originale = platform::ProgramFolder::file(QStringLiteral("Label/Orizzontale.lpp"));
    ASSERT_TRUE(SalvaModulo(originale, orizzontale));

    DialoghiFinti dialoghi;
    FrmCreaModulo designer;
    designer.setDialoghi(&dialoghi);
    designer.Init(MotoreStampa());
    dialoghi.file = {originale};
    designer.ButtonClick(QStringLiteral("Apri"));
    ASSERT_EQ(designer.NumObj(), 2);
    EXPECT_GT(designer.superficie().larghezzaPaginaMm(), designer.superficie().altezzaPaginaMm());

    // The test print, printed from its preview.
    QSizeF paginaAnteprima;
    testsupport::AllaModale([&](QWidget* finestra) {
        auto* anteprima = qobject_cast<FrmAnteprima*>(finestra);
        ASSERT_NE(anteprima, nullptr) << testsupport::DescriviFinestra(finestra);
        paginaAnteprima = {anteprima->superficie().larghezzaPaginaMm(), anteprima->superficie().altezzaPaginaMm()};
        anteprima->ButtonMenuClick(1);
        anteprima->ButtonClick(QStringLiteral("close"));
    });
    designer.ButtonClick(QStringLiteral("Stampa"));
    EXPECT_NEAR(paginaAnteprima.width(), 297, 0.5);
    EXPECT_NEAR(paginaAnteprima.height(), 210, 0.5);
    const QString prova = Stampanti::UltimoFilePdf();
    ASSERT_FALSE(prova.isEmpty());
    EXPECT_NEAR(PaginaPdf(prova).width(), 297, 0.5);
    EXPECT_TRUE(letturapdf::Testo(prova).contains(QStringLiteral("SECONDO"))) << letturapdf::Testo(prova).toStdString();
    QFile::remove(prova);

    const QString salvata = platform::ProgramFolder::file(QStringLiteral("Label/Salvata.lpp"));
    dialoghi.file = {salvata};
    designer.ButtonMenuClick(3, 1); // "Salva con nome"
    const std::optional<Modulo> letta = LeggiModuloDaFile(salvata);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->Testata.Orientation, 2);
    EXPECT_EQ(letta->Testata.PaperSize, 256);
    EXPECT_EQ(letta->Testata.Width, 16838.0f);
    EXPECT_EQ(letta->Testata.Height, 11906.0f);
    ASSERT_EQ(letta->Oggetti.size(), 2);
    EXPECT_EQ(letta->Oggetti[1].Left, 240.0f);
    EXPECT_EQ(letta->Oggetti[1].Top, 190.0f);

    // The pallet printed with the saved layout.
    ASSERT_NO_FATAL_FAILURE(ModuloDelBrand(QStringLiteral("Salvata.lpp")));
    const QString etichetta = stazione.etichetta(QStringLiteral("ART001"));
    ASSERT_FALSE(etichetta.isEmpty());
    EXPECT_NEAR(PaginaPdf(etichetta).width(), 297, 0.5);
    const QString testo = letturapdf::Testo(etichetta);
    EXPECT_TRUE(testo.contains(QStringLiteral("PRIMO")) && testo.contains(QStringLiteral("SECONDO")))
        << testo.toStdString();
    EXPECT_TRUE(stazione.testiMessaggi().isEmpty()) << stazione.testiMessaggi().toStdString();
}

} // namespace

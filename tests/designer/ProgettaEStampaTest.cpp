// End to end: a label designed from a blank page with the designer's own commands (a title, the SSCC
// and lot as text, a GS1-128 symbol of the SSCC, a frame), saved into the Label folder, set on the
// example product's brand, and printed by the real print run on the PDF printer: the label shows its
// fields filled and its symbol scans at 203 dpi to the SSCC the run archived.

#include "PaginaFinta.h"

#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "designer/FileDesigner.h"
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
#include "print/Stampanti.h"

#include <QDir>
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

} // namespace

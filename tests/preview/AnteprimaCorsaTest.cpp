// The print form with "Anteprima" on, end to end on a first-start station: the example GTIN scanned,
// three pallets printed. Each pallet opens the preview once, on its one label; printed from there, each
// label reaches the PDF printer, and its SSCC symbol scans at 203 dpi with the SSCC archived for it.
// STIVORA_KEEP_PNG=folder keeps the first preview's screenshots at 100 % and at fit, to look at them.
#include "common/StampaQString.h"

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "app/StampaCollegata.h"
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "labels/FrmStampa.h"
#include "model/Impostazioni.h"
#include "model/Tabelle.h"
#include "preview/FrmAnteprima.h"
#include "preview/InstallaAnteprima.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(AnteprimaCorsa, EachPalletIsPreviewedOnceAndPrintsFromThePreviewWithItsSscc)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());

    testsupport::StazionePdf stazione([](const testsupport::ProgramFolderFixture& cartella) {
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("Anteprima"), QStringLiteral("1"),
                           cartella.file(QStringLiteral("init.set")));
    });
    InstallaAnteprima();

    ModuloStampaCollegato stampa;
    FinestreMenuCollegate finestre;
    FrmMain principale(stampa, finestre);
    ASSERT_TRUE(principale.carica());
    principale.show();
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale, testsupport::AttesaMassimaMs));

    bool stampato = false;
    QList<int> pagineViste;
    const QString png = qEnvironmentVariable("STIVORA_KEEP_PNG");
    // The print form once (three pallets, "Stampa"), then each pallet's preview; the form closes once its
    // run is over, and no other window is expected.
    const auto operatore = [&](QWidget* modale) {
        if (auto* anteprima = qobject_cast<FrmAnteprima*>(modale)) {
            pagineViste.append(anteprima->logica().PagineTot());
            if (!png.isEmpty() && pagineViste.size() == 1) {
                QDir().mkpath(png);
                anteprima->grab().save(png + QStringLiteral("/anteprima-100.png"));
                anteprima->ButtonClick(QStringLiteral("Adatta"));
                anteprima->grab().save(png + QStringLiteral("/anteprima-adatta.png"));
            }
            anteprima->ButtonMenuClick(1); // "Pagina corrente"
            anteprima->ButtonClick(QStringLiteral("close"));
            return true;
        }
        auto* modulo = qobject_cast<FrmStampa*>(modale);
        if (!modulo || stampato)
            return false;
        stampato = true;
        auto* quantita = modulo->findChild<QLineEdit*>(QStringLiteral("txtQuantita"));
        quantita->selectAll();
        QTest::keyClicks(quantita, QStringLiteral("3"));
        // Clicked from a fresh event: the run waits in each preview, and this handler must be free
        // to see them.
        QPushButton* cmdStampa = modulo->findChild<QPushButton*>(QStringLiteral("cmdStampa"));
        QTimer::singleShot(0, cmdStampa, [cmdStampa] { cmdStampa->click(); });
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(testsupport::Scansiona(principale, QStringLiteral("08001234567897"), operatore, stampato));
    LumoPrint::ImpostaFinestraAnteprima({});
    LumoPrint::ImpostaDialogoStampante({});

    ASSERT_TRUE(stampato);
    EXPECT_EQ(pagineViste, (QList<int>{1, 1, 1}));
    EXPECT_TRUE(stazione.testiMessaggi().isEmpty()) << stazione.testiMessaggi().toStdString();

    const QSet<QString> archiviate = testsupport::SsccArchiviati();
    ASSERT_EQ(archiviate.size(), 3);

    const QStringList pdf =
        QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdf.size(), 3);
    QSet<QString> lette;
    for (const QString& file : pdf) {
        const QString simboli = letturapdf::SimboliPagina(Stampanti::CartellaPdf() + QLatin1Char('/') + file, 203,
                                                          letturapdf::Resa::BiancoNero)
                                    .join(QLatin1Char('\n'));
        for (const QString& sscc : archiviate) {
            if (simboli.contains(QStringLiteral("00") + sscc))
                lette.insert(sscc);
        }
    }
    EXPECT_EQ(lette, archiviate);
}

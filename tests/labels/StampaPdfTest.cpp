// End to end through the real print engine: on a first-start station (example data, the shipped
// Logistica.lpp, the PDF printer) the example case GTIN is scanned in the main window, the print form
// prints three pallets, and every SSCC symbol on the PDFs reads back (zbarimg) as an archived SSCC
// with a valid check digit.
#include "common/StampaQString.h"

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "app/StampaCollegata.h"
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "model/DatiEsempio.h"
#include "labels/FrmStampa.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The symbols zbarimg reads on the first page of a PDF rendered at 300 dpi, as "CODE-128:data".
QStringList simboli(const QString& pdf)
{
    QTemporaryDir cartella;
    const QString pagina = letturapdf::Rasterizza(pdf, cartella.path(), 300, letturapdf::Resa::Colore);
    return QString::fromLatin1(letturapdf::Esegui(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pagina}, false))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(StampaPdf, TheScannedExampleGtinPrintsPalletsWhoseSSCCSymbolsAreArchived)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed";

    Stato() = {};
    testsupport::ProgramFolderFixture cartella;
    const QString ini = cartella.file(QStringLiteral("init.set"));
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), Stampanti::NomeStampantePdf, ini);
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("RagSociale1"), QStringLiteral("Stivora S.p.A."),
                       ini);
    ASSERT_TRUE(CreaDatiEsempioSeNuovo());
    platform::RecordingMessenger messaggi;

    ModuloStampaCollegato stampa;
    FinestreProvvisorie finestre;
    FrmMain principale(stampa, finestre);
    ASSERT_TRUE(principale.carica());
    principale.show();
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale));

    // The print form is modal: once it is up, three pallets and "Stampa".
    bool stampato = false;
    QTimer operatore;
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        auto* modulo = qobject_cast<FrmStampa*>(QApplication::activeModalWidget());
        if (!modulo || stampato)
            return;
        stampato = true;
        auto* quantita = modulo->findChild<QLineEdit*>(QStringLiteral("txtQuantita"));
        quantita->selectAll();
        QTest::keyClicks(quantita, QStringLiteral("3"));
        modulo->findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
    });
    operatore.start(20);
    auto* codice = principale.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
    ASSERT_NE(codice, nullptr);
    codice->setFocus();
    QTest::keyClicks(codice, QStringLiteral("08001234567897"));
    QTest::keyClick(codice, Qt::Key_Return);
    // The search runs once the box has lost the focus; the print form then runs modally.
    for (int i = 0; i < 3000 && !(stampato && !QApplication::activeModalWidget()); ++i)
        QTest::qWait(10);
    operatore.stop();

    ASSERT_TRUE(stampato);
    QStringList testi;
    for (const platform::Message& m : messaggi.messages)
        testi.append(m.title + ": " + m.text);
    EXPECT_TRUE(testi.isEmpty()) << testi.join(" | ").toStdString();

    QSet<QString> archiviate;
    {
        platform::Database db = ApriAttivita();
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT SSCC FROM Attivita")))
            archiviate.insert(r.value(0).toString());
    }
    EXPECT_EQ(archiviate.size(), 3);

    const QStringList pdf =
        QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdf.size(), 3);
    QSet<QString> lette;
    for (const QString& file : pdf) {
        SCOPED_TRACE(file.toStdString());
        const QStringList letti = simboli(Stampanti::CartellaPdf() + QLatin1Char('/') + file);
        EXPECT_EQ(letti.size(), 3) << letti.join(" | ").toStdString();
        for (const QString& s : letti) {
            // A GS1-128 with the SSCC: (00) and 18 digits.
            if (!s.startsWith(QLatin1String("CODE-128:00")))
                continue;
            const QString sscc = s.mid(11);
            EXPECT_TRUE(CodiceGs1Valido(sscc, 18)) << s.toStdString();
            EXPECT_TRUE(archiviate.contains(sscc)) << s.toStdString();
            lette.insert(sscc);
        }
    }
    EXPECT_EQ(lette, archiviate);
    principale.hide();
}

} // namespace

// End to end through the real print engine on the PDF printer: three pallets printed from the print
// form, the second reprinted from the reprint form by typing its SSCC as printed under the symbol,
// "(00)" and all. The reprint's SSCC symbol scans (zbarimg at 203 dpi) to the same SSCC, its label reads
// as the first print's, the archive row keeps every value, and no SSCC is issued.
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "labels/FrmStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/Tabelle.h"
#include "print/Stampanti.h"
#include "reprint/FrmRistampa.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList pdfStampati()
{
    return QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString ssccLetto(const QString& pdf)
{
    for (const QString& l : letturapdf::SimboliPagina(pdf, 203, letturapdf::Resa::BiancoNero)) {
        static const QRegularExpression sscc(QStringLiteral("^CODE-128:00(\\d{18})$"));
        if (const QRegularExpressionMatch m = sscc.match(l); m.hasMatch())
            return m.captured(1);
    }
    return {};
}

QList<QVariantList> righeArchivio()
{
    platform::Database db = ApriAttivita();
    QList<QVariantList> righe;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT * FROM Attivita ORDER BY rowid"))) {
        QVariantList v;
        for (int i = 0; i < r.count(); ++i)
            v.append(r.value(i));
        righe.append(v);
    }
    return righe;
}

} // namespace

TEST(RistampaPdf, AReprintTypedAsPrintedGivesTheFirstPrintsLabel)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());

    testsupport::StazionePdf stazione([](const testsupport::ProgramFolderFixture& cartella) {
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("RagSociale1"), QStringLiteral("Stivora S.p.A."),
                           cartella.file(QStringLiteral("init.set")));
    });
    StampaMotore stampa;

    // Three pallets from the print form.
    {
        LogicaStampa::Ambiente ambiente;
        ambiente.versione = QStringLiteral("00.01.00");
        ambiente.dataProduzioneMain = [] { return platform::Clock::today().toString(QStringLiteral("dd/MM/yyyy")); };
        ambiente.stampa = &stampa;
        FrmStampa modulo(std::move(ambiente), nullptr);
        ASSERT_TRUE(modulo.prepara(QStringLiteral("ART001")));
        modulo.logica().campi().txtQuantita = QStringLiteral("3");
        ASSERT_EQ(modulo.logica().stampa().palletCompletati, 3);
    }
    const QList<QVariantList> archivioPrima = righeArchivio();
    ASSERT_EQ(archivioPrima.size(), 3);
    const QString secondo = archivioPrima[1].first().toString();
    qint64 numeratore = 0;
    {
        platform::Database db = ApriDataBase();
        numeratore = db.scalar(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = 'DEMO'")).toLongLong();
    }
    const QStringList primi = pdfStampati();
    ASSERT_EQ(primi.size(), 3);
    QString primaStampa;
    for (const QString& f : primi) {
        const QString percorso = Stampanti::CartellaPdf() + QLatin1Char('/') + f;
        if (ssccLetto(percorso) == secondo)
            primaStampa = percorso;
    }
    ASSERT_FALSE(primaStampa.isEmpty()) << "no first label of " << secondo.toStdString();

    // The reprint: the SSCC typed as printed under the symbol, Enter, "&Stampa".
    FrmRistampa ristampa({QStringLiteral("00.01.00"), &stampa}, nullptr);
    ristampa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ristampa));
    auto* sscc = ristampa.findChild<QLineEdit*>(QStringLiteral("txtSSCCCode"));
    sscc->setFocus();
    QTest::keyClicks(sscc, QStringLiteral("(00) ") + secondo);
    QTest::keyClick(sscc, Qt::Key_Return);
    auto* cmdStampa = ristampa.findChild<QPushButton*>(QStringLiteral("cmdStampa"));
    ASSERT_TRUE(cmdStampa->isVisible());
    EXPECT_EQ(sscc->text(), QStringLiteral("00") + secondo);
    cmdStampa->click();
    EXPECT_EQ(ristampa.result(), QDialog::Accepted);

    EXPECT_TRUE(stazione.testiMessaggi().isEmpty()) << stazione.testiMessaggi().toStdString();

    QStringList nuovi = pdfStampati();
    for (const QString& f : primi)
        nuovi.removeAll(f);
    ASSERT_EQ(nuovi.size(), 1);
    const QString seconda = Stampanti::CartellaPdf() + QLatin1Char('/') + nuovi.first();
    EXPECT_EQ(ssccLetto(seconda), secondo);
    EXPECT_EQ(letturapdf::Testo(seconda), letturapdf::Testo(primaStampa));

    // Nothing issued, nothing changed: the corrections are the values the row held.
    EXPECT_EQ(righeArchivio(), archivioPrima);
    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = 'DEMO'")).toLongLong(), numeratore);
}

// End to end through the real print engine on the PDF printer: three pallets printed from the print
// form, the second reprinted from the reprint form by typing its SSCC as printed under the symbol,
// "(00)" and all. The reprint's SSCC symbol scans (zbarimg at 203 dpi) to the same SSCC, its label reads
// as the first print's, the archive row keeps every value, and no SSCC is issued.
#include "common/EtichettaTrattenuta.h"
#include "common/FileSolaLettura.h"
#include "common/LetturaPdf.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "labels/FrmStampa.h"
#include "labels/EtichetteSospese.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/Tabelle.h"
#include "print/Stampanti.h"
#include "common/OggettiModulo.h"
#include "model/ModuloFile.h"
#include "reprint/FrmRistampa.h"
#include "reprint/LogicaRistampa.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ristampa, testsupport::AttesaMassimaMs));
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

// Weights and volume typed with decimals and a thousands separator: "600,5" net, "1.234" gross (one
// thousand two hundred and thirty-four kilograms), "1,5" cubic metres. The first label and its reprint
// carry the same GS1 measures, and the archive keeps the values both printed.
TEST(RistampaPdf, DecimalMeasuresReprintAsFirstPrintedAndAreArchivedAsPrinted)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());

    testsupport::StazionePdf stazione([](const testsupport::ProgramFolderFixture& cartella) {
        using oggettimodulo::Testo;
        Modulo m;
        m.Testata.Orientation = 1;
        m.Testata.PaperSize = 256;
        m.Testata.Width = 5953; // A6
        m.Testata.Height = 8391;
        m.Oggetti = {Testo(8, 10, 90, 32, QStringLiteral("<BC06324>3101<31>3302<27>3361<22>")),
                     Testo(8, 60, 90, 32, QStringLiteral("<BC06324>3103<33>"))};
        ErroreModulo e;
        ASSERT_TRUE(SalvaModulo(cartella.file(QStringLiteral("Label/Logistica.lpp")), m, {}, &e))
            << e.testo.toStdString();
    });
    StampaMotore stampa;
    {
        LogicaStampa::Ambiente ambiente;
        ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
        ambiente.stampa = &stampa;
        LogicaStampa logica(ambiente);
        logica.carica();
        ASSERT_EQ(logica.attiva(QStringLiteral("ART001")), LogicaStampa::Attivazione::Riempita);
        logica.campi().txtPesoN = QStringLiteral("600,5");
        logica.campi().txtPesoL = QStringLiteral("1.234");
        logica.campi().txtVolume = QStringLiteral("1,5");
        logica.campi().txtQuantita = QStringLiteral("1");
        ASSERT_EQ(logica.stampa().palletCompletati, 1) << stazione.testiMessaggi().toStdString();
    }
    const QStringList primi = pdfStampati();
    ASSERT_EQ(primi.size(), 1);
    const QString sscc = righeArchivio().value(0).value(0).toString();

    const auto misure = [](const QString& pdf) {
        QTemporaryDir cartella;
        QStringList letti;
        for (const letturapdf::Letto& l : letturapdf::LeggiBarcode(Stampanti::CartellaPdf() + QLatin1Char('/') + pdf,
                                                                   cartella.path(), letturapdf::CercaDataMatrix::No))
            letti.append(QString::fromLatin1(l.dati));
        letti.sort();
        return letti;
    };
    const QStringList attese{QStringLiteral("3101006005330212340033610000"
                                            "15"),
                             QStringLiteral("3103600500")};
    EXPECT_EQ(misure(primi.first()), attese);

    const auto archiviate = [&sscc] {
        platform::Database db = ApriAttivita();
        const std::optional<QSqlRecord> r = db.first(
            QStringLiteral("SELECT PesoNetto, PesoLordo, Volume FROM Attivita WHERE SSCC = ?"), {sscc});
        return r ? QList<double>{r->value(0).toDouble(), r->value(1).toDouble(), r->value(2).toDouble()}
                 : QList<double>{};
    };
    EXPECT_EQ(archiviate(), (QList<double>{600.5, 1234, 1.5}));

    // The reprint, as the operator leaves the boxes.
    LogicaRistampa ristampa({QStringLiteral("00.01.00"), &stampa});
    ristampa.carica();
    ristampa.attiva();
    ristampa.campi().txtSSCCCode = sscc;
    ristampa.cerca();
    ASSERT_TRUE(ristampa.campi().visStampa) << stazione.testiMessaggi().toStdString();
    EXPECT_EQ(ristampa.campi().txtPesoN, "600,5");
    EXPECT_EQ(ristampa.campi().txtPesoL, "1234");
    EXPECT_EQ(ristampa.campi().txtVolume, "1,5");
    ASSERT_TRUE(ristampa.stampa().chiudi) << stazione.testiMessaggi().toStdString();
    QStringList nuovi = pdfStampati();
    nuovi.removeAll(primi.first());
    ASSERT_EQ(nuovi.size(), 1);
    EXPECT_EQ(misure(nuovi.first()), attese);
    EXPECT_EQ(archiviate(), (QList<double>{600.5, 1234, 1.5}));
    EXPECT_TRUE(stazione.testiMessaggi().isEmpty()) << stazione.testiMessaggi().toStdString();
}

// A reprint with a corrected lot whose label cannot be handed over (the PDF folder stops taking files
// after the label is made) is told as not done and leaves the archive as it was: nothing of its label
// waits for the next start, which would publish a label the operator was told was not printed, carrying
// a lot the archive never took.
TEST(RistampaPdf, AReprintWhoseHandOverFailsLeavesNothingForTheNextStart)
{
    testsupport::StazionePdf stazione;
    ASSERT_EQ(stazione.stampa(QStringLiteral("ART001")).palletCompletati, 1);
    const QList<QVariantList> archivioPrima = righeArchivio();
    ASSERT_EQ(archivioPrima.size(), 1);
    const QString sscc = archivioPrima[0].first().toString();
    const QStringList primi = pdfStampati();
    ASSERT_EQ(primi.size(), 1);

    // The engine, with the PDF folder made read-only between the label's making and its hand-over.
    class StampaBloccata : public StampaMotore
    {
    public:
        EsitoStampaEtichetta ConsegnaEtichetta() override
        {
            bloccata.emplace(Stampanti::CartellaPdf());
            return StampaMotore::ConsegnaEtichetta();
        }
        std::optional<FileSolaLettura> bloccata;
    } stampa;
    LogicaRistampa ristampa({QStringLiteral("00.01.00"), &stampa});
    ristampa.carica();
    ristampa.attiva();
    ristampa.campi().txtSSCCCode = QStringLiteral("00") + sscc;
    ristampa.cerca();
    ristampa.campi().txtLotto = QStringLiteral("L2");
    const LogicaRistampa::Dopo dopo = ristampa.stampa();
    QFile prova(Stampanti::CartellaPdf() + QStringLiteral("/prova"));
    ASSERT_TRUE(stampa.bloccata) << stazione.testiMessaggi().toStdString();
    if (prova.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "the file system lets this process write into a folder made read-only";

    EXPECT_FALSE(dopo.chiudi);
    ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
    EXPECT_TRUE(stazione.messaggi.messages[0].text.endsWith(QString::fromUtf8("L'archivio non è stato modificato.")))
        << stazione.testiMessaggi().toStdString();
    EXPECT_EQ(righeArchivio(), archivioPrima);
    EXPECT_TRUE(QDir(testsupport::CartellaTrattenute()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    stampa.bloccata.reset();
    EXPECT_EQ(SistemaEtichetteSospese().pubblicate, 0);
    EXPECT_EQ(pdfStampati(), primi);
}

// Printing through CUPS as a station does: a private scheduler (CupsPrivato.h) with label printer queues
// at 203 and 300 dpi, whose file devices receive each job rasterised at the queue's resolution, as the
// printer would. The example label printed through the print form's run is read back from there:
//  - the SSCC symbol's bars and spaces are whole modules of the queue's own dots (X of 4 dots at 203 dpi,
//    6 at 300 dpi for the example's 0.5 mm bar), whether the queue is the one chosen in the settings or
//    the system's default when the station starts, and it scans as the SSCC archived;
//  - a label reaches its queue only once its pallet is archived;
//  - a queue that is stopped or rejects jobs refuses the run before any pallet is numbered, and one that
//    rejects the label at its hand-over has the run name the archived SSCC to print again;
//  - the printer list shows the queues;
//  - after any change of printer (PDF printer, queues, through the settings, the designer's and the
//    preview's printer lists) each label, new or reprinted, goes to the printer current when it prints.
// Each test starts where the process started, with no current printer yet (the test main puts the
// printers back after every test), so the system's default is taken "when the station starts".
#include "common/CupsPrivato.h"
#include "common/LetturaPdf.h"
#include "common/Modale.h"
#include "common/StampaQString.h"
#include "designer/FrmCreaModulo.h"
#include "labels/StazionePdf.h"
#include "model/ModuloFile.h"
#include "model/Testo.h"
#include "model/Unita.h"
#include "preview/FrmAnteprima.h"
#include "preview/InstallaAnteprima.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/MotoreStampa.h"
#include "print/Stampanti.h"
#include "print/barcode/CaptionBarcode.h"
#include "reprint/LogicaRistampa.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <numeric>

namespace {

using testsupport::CupsPrivato;

const QString Coda203 = QStringLiteral("Etichette203");
const QString Coda300 = QStringLiteral("Etichette300");
const QString CodaFerma = QStringLiteral("Ferma");
const QString CodaCheRifiuta = QStringLiteral("Rifiuta");

class StampaCupsTest : public ::testing::Test
{
protected:
    // The scheduler with its four queues, `predefinita` the system's default one ("" none). Skips the
    // test, or fails it where the scheduler is required, when it cannot start.
    void avvia(const QString& predefinita = {})
    {
        cups.emplace(QList<CupsPrivato::Coda>{
            {.nome = Coda203, .dpi = 203, .predefinita = predefinita == Coda203},
            {.nome = Coda300, .dpi = 300, .predefinita = predefinita == Coda300},
            {.nome = CodaFerma, .ferma = true},
            {.nome = CodaCheRifiuta, .rifiuta = true},
        });
        if (cups->motivo().isEmpty())
            return;
        if (CupsPrivato::Richiesto())
            FAIL() << "the CUPS scheduler does not start: " << cups->motivo().toStdString();
        GTEST_SKIP() << "the CUPS scheduler does not start: " << cups->motivo().toStdString();
    }

    // A station whose label printer (PrtNome) is `stampante`.
    void stazione(const QString& stampante)
    {
        s.emplace([&](const testsupport::ProgramFolderFixture& cartella) {
            ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), stampante,
                               cartella.file(QStringLiteral("init.set")));
        });
    }

    qint64 numeroDemo()
    {
        platform::Database db = ApriDataBase();
        const QList<QSqlRecord> righe = db.records(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = ?"),
                                                   {QStringLiteral("DEMO")});
        return righe.isEmpty() ? -1 : righe[0].value(0).toLongLong();
    }

    void TearDown() override
    {
        // The process's current printer leaves the queues before their scheduler goes.
        Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
        s.reset();
        cups.reset();
    }

    std::optional<CupsPrivato> cups;
    std::optional<testsupport::StazionePdf> s;
};

// The example layout's SSCC field: where it lies, how tall and how wide its bars are asked.
struct CampoSscc
{
    double leftMm = 0;
    double topMm = 0;
    double altezzaMm = 0;
    int barra = 0; // tenths of a millimetre
};

std::optional<CampoSscc> campoSscc(const QString& layout)
{
    const std::optional<Modulo> modulo = LeggiModuloDaFile(layout);
    if (!modulo)
        return std::nullopt;
    for (const OggettoModulo& o : modulo->Oggetti) {
        const QString caption = TrimSpazi(o.Caption);
        if ((o.Shape != FormaModulo::Testo && o.Shape != FormaModulo::TestoVerticale) || !CaptionDiBarcode(caption))
            continue;
        const EsitoBarcode<ParametriBarcode> b = LeggiParametriBarcode(caption, o.Shape);
        if (b.ok() && b.valore.dati.startsWith(QLatin1String("00")))
            return CampoSscc{o.Left, o.Top, b.valore.altezza, b.valore.barra};
    }
    return std::nullopt;
}

// The widths in dots of the bars and spaces along row `y` of the page between `daX` and `aX`, from the
// first bar to the last.
QList<int> elementi(const QImage& pagina, int y, int daX, int aX)
{
    QList<int> larghezze;
    bool inchiostro = false;
    for (int x = std::max(daX, 0); x < std::min(aX, pagina.width()); ++x) {
        const bool nero = qGray(pagina.pixel(x, y)) < 128;
        if (larghezze.isEmpty() && !nero)
            continue;
        if (larghezze.isEmpty() || nero != inchiostro)
            larghezze.append(0);
        ++larghezze.back();
        inchiostro = nero;
    }
    if (!larghezze.isEmpty() && !inchiostro)
        larghezze.removeLast(); // the space after the last bar
    return larghezze;
}

std::string comeTesto(const QList<int>& larghezze)
{
    std::string testo;
    for (const int l : larghezze)
        testo += std::to_string(l) + ' ';
    return testo;
}

struct CasoRisoluzione
{
    const char* nome;
    QString coda;
    bool predefinita; // the queue is the system's default, and PrtNome names no printer
    int dpi;
    int modulo; // X in dots
};

void PrintTo(const CasoRisoluzione& caso, std::ostream* os)
{
    *os << caso.nome;
}

class RisoluzioneCodaTest : public StampaCupsTest, public ::testing::WithParamInterface<CasoRisoluzione>
{
};

TEST_P(RisoluzioneCodaTest, TheExampleLabelsSsccBarsAndSpacesAreWholeModulesOfTheQueuesDots)
{
    const CasoRisoluzione& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(avvia(caso.predefinita ? caso.coda : QString()));
    if (IsSkipped())
        return;
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    stazione(caso.predefinita ? QString() : caso.coda);
    const EsitoCorsa esito = s->stampa(QStringLiteral("ART001"));
    if (caso.predefinita) {
        EXPECT_EQ(Stampanti::NomeCorrente(), caso.coda);
    }
    EXPECT_TRUE(esito.chiudi) << s->testiMessaggi().toStdString();
    const QSet<QString> archiviati = testsupport::SsccArchiviati();
    ASSERT_EQ(archiviati.size(), 1);

    const QString uscita = cups->uscita(caso.coda);
    ASSERT_FALSE(uscita.isEmpty());
    const testsupport::RasterCups raster = testsupport::LeggiRasterCups(uscita);
    ASSERT_FALSE(raster.pagina.isNull()) << "not a CUPS raster of one bit per dot: " << uscita.toStdString();
    EXPECT_EQ(raster.dpiX, caso.dpi);
    EXPECT_EQ(raster.dpiY, caso.dpi);

    const std::optional<CampoSscc> campo = campoSscc(s->cartella.file(QStringLiteral("Label/Logistica.lpp")));
    ASSERT_TRUE(campo.has_value());
    // The station fits the layout's bar width to whole dots of the printer: the nearest whole number.
    EXPECT_EQ(caso.modulo, std::lround(campo->barra / 10.0 * caso.dpi / MmPerPollice));
    const auto punti = [&](double mm) { return int(std::lround(mm * caso.dpi / MmPerPollice)); };
    // Across the middle of the bars, from half the quiet zone before them to half of it after them: a
    // GS1-128 SSCC is 156 modules (start C, FNC1, ten digit pairs, check and stop).
    const int moduli = 156;
    const QList<int> larghezze = elementi(raster.pagina, punti(campo->topMm + campo->altezzaMm / 2),
                                          punti(campo->leftMm) - 5 * caso.modulo,
                                          punti(campo->leftMm) + (moduli + 5) * caso.modulo);
    SCOPED_TRACE("bars and spaces in dots: " + comeTesto(larghezze));
    ASSERT_FALSE(larghezze.isEmpty());
    for (const int l : larghezze) {
        EXPECT_EQ(l % caso.modulo, 0) << l << " dots is no whole number of modules of " << caso.modulo;
        EXPECT_TRUE(l >= caso.modulo && l <= 4 * caso.modulo) << l << " dots";
    }
    EXPECT_EQ(std::accumulate(larghezze.begin(), larghezze.end(), 0), moduli * caso.modulo);

    // What the queue printed is the archived pallet's label.
    QTemporaryDir cartella;
    const QString immagine = cartella.filePath(QStringLiteral("etichetta.png"));
    ASSERT_TRUE(raster.pagina.save(immagine));
    QStringList letti;
    for (const letturapdf::Letto& l : letturapdf::LeggiZbar(immagine))
        letti.append(QString::fromLatin1(l.dati));
    EXPECT_TRUE(letti.contains(QStringLiteral("00") + *archiviati.begin())) << letti.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Code, RisoluzioneCodaTest,
                         ::testing::Values(CasoRisoluzione{"QueueAt300DpiChosenInTheSettings", Coda300, false, 300, 6},
                                           CasoRisoluzione{"QueueAt203DpiTheSystemDefaultAtStart", Coda203, true, 203,
                                                           4}),
                         [](const ::testing::TestParamInfo<CasoRisoluzione>& p) { return std::string(p.param.nome); });

// The run's own printing, watched from the queue: what it holds when the label is made and when it is
// handed over. `rifiutaAllaConsegna` makes the queue reject jobs just before the hand-over.
class StampaOsservata : public StampaMotore
{
public:
    StampaOsservata(const CupsPrivato& cups, QString coda)
        : cups_(cups)
        , coda_(std::move(coda))
    {
    }

    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override
    {
        EsitoStampaEtichetta esito = StampaMotore::PreparaEtichetta(modulo, dati, marca);
        sscc = dati[0];
        lavoriDopoPreparazione = cups_.lavori(coda_);
        return esito;
    }

    EsitoStampaEtichetta ConsegnaEtichetta() override
    {
        archiviataAllaConsegna = testsupport::SsccArchiviati().contains(sscc);
        lavoriPrimaDellaConsegna = cups_.lavori(coda_);
        if (rifiutaAllaConsegna) {
            EXPECT_TRUE(cups_.rifiutaLavori(coda_));
        }
        return StampaMotore::ConsegnaEtichetta();
    }

    bool rifiutaAllaConsegna = false;
    QString sscc;
    int lavoriDopoPreparazione = -1;
    int lavoriPrimaDellaConsegna = -1;
    bool archiviataAllaConsegna = false;

private:
    const CupsPrivato& cups_;
    QString coda_;
};

TEST_F(StampaCupsTest, ALabelReachesItsQueueOnlyOnceItsPalletIsArchived)
{
    ASSERT_NO_FATAL_FAILURE(avvia());
    if (IsSkipped())
        return;
    stazione(Coda203);
    StampaOsservata stampa(*cups, Coda203);
    const EsitoCorsa esito = s->stampa(QStringLiteral("ART001"), 1, {}, &stampa);
    EXPECT_TRUE(esito.chiudi) << s->testiMessaggi().toStdString();
    EXPECT_FALSE(stampa.sscc.isEmpty());
    EXPECT_EQ(stampa.lavoriDopoPreparazione, 0) << "the label went to the queue before its pallet was archived";
    EXPECT_EQ(stampa.lavoriPrimaDellaConsegna, 0);
    EXPECT_TRUE(stampa.archiviataAllaConsegna);
    EXPECT_EQ(cups->lavori(Coda203), 1);
    EXPECT_FALSE(cups->uscita(Coda203).isEmpty());
}

TEST_F(StampaCupsTest, AStoppedOrRejectingQueueRefusesTheRunBeforeAnyPalletIsNumbered)
{
    ASSERT_NO_FATAL_FAILURE(avvia());
    if (IsSkipped())
        return;
    struct Caso
    {
        QString coda;
        QString messaggio;
    };
    for (const Caso& caso : {Caso{CodaFerma, QStringLiteral("La stampante \"Ferma\" è ferma")},
                             Caso{CodaCheRifiuta, QStringLiteral("La stampante \"Rifiuta\" non accetta stampe")}}) {
        SCOPED_TRACE(caso.coda.toStdString());
        stazione(caso.coda);
        const qint64 numero = numeroDemo();
        const EsitoCorsa esito = s->stampa(QStringLiteral("ART001"));
        EXPECT_FALSE(esito.chiudi);
        EXPECT_EQ(esito.palletCompletati, 0);
        EXPECT_TRUE(s->testiMessaggi().startsWith(TitoloControlloStampa + QStringLiteral(": ") + caso.messaggio))
            << s->testiMessaggi().toStdString();
        EXPECT_EQ(numeroDemo(), numero);
        EXPECT_TRUE(testsupport::SsccArchiviati().isEmpty());
        EXPECT_EQ(cups->lavori(caso.coda), 0);
        Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
        s.reset();
    }
}

TEST_F(StampaCupsTest, AQueueThatRejectsTheLabelAtItsHandOverIsReportedWithTheArchivedSscc)
{
    ASSERT_NO_FATAL_FAILURE(avvia());
    if (IsSkipped())
        return;
    stazione(Coda300);
    StampaOsservata stampa(*cups, Coda300);
    stampa.rifiutaAllaConsegna = true;
    const EsitoCorsa esito = s->stampa(QStringLiteral("ART001"), 2, {}, &stampa);
    EXPECT_FALSE(esito.chiudi);
    const QSet<QString> archiviati = testsupport::SsccArchiviati();
    ASSERT_EQ(archiviati.size(), 1);
    const QString sscc = *archiviati.begin();
    EXPECT_EQ(stampa.sscc, sscc);
    const QString messaggi = s->testiMessaggi();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("L'etichetta del pallet SSCC %1 non è stata stampata").arg(sscc)))
        << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("la sua etichetta si può ristampare dall'archivio")))
        << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("La stampante \"%1\" non ha accettato il documento").arg(Coda300)))
        << messaggi.toStdString();
    EXPECT_EQ(cups->lavori(Coda300), 0);
}

TEST_F(StampaCupsTest, ThePrinterListShowsTheQueuesBeforeThePdfPrinter)
{
    ASSERT_NO_FATAL_FAILURE(avvia(Coda300));
    if (IsSkipped())
        return;
    EXPECT_EQ(Stampanti::Elenco(),
              QStringList({Coda203, Coda300, CodaFerma, CodaCheRifiuta, Stampanti::NomeStampantePdf}));
    stazione(Coda203);
    StampaMotore motore;
    motore.ImpostaStampante();
    EXPECT_EQ(Stampanti::NomeCorrente(), Coda203);
    // It draws for its own resolution, and takes no other.
    EXPECT_EQ(Stampanti::Risoluzione(), 203);
    EXPECT_THROW(Stampanti::setPrintQuality(600), ErroreStampa);
    EXPECT_EQ(Stampanti::Risoluzione(), 203);
}

// ---- Changes of printer ----------------------------------------------------------------------------------

// How the operator makes a printer current before the next label.
enum class Via {
    Proprieta, // File -> Proprieta -> Stampante: PrtNome, which the print and reprint forms make current
    Designer,  // the designer's printer list, on a station whose settings name no label printer (the
               // printer chosen stays current for the forms)
    Anteprima, // the preview's printer list, the label printed from the preview
};

enum class Etichetta { Nuova, Ristampa };

struct PassoCambio
{
    Via via;
    QString stampante;
    Etichetta etichetta = Etichetta::Nuova;
};

struct CasoCambio
{
    const char* nome;
    QList<PassoCambio> passi;
};

void PrintTo(const CasoCambio& caso, std::ostream* os)
{
    *os << caso.nome;
}

class CambioStampanteTest : public StampaCupsTest, public ::testing::WithParamInterface<CasoCambio>
{
protected:
    void impostazione(const QString& chiave, const QString& valore)
    {
        ScriviImpostazione(QStringLiteral("Settings"), chiave, valore, s->cartella.file(QStringLiteral("init.set")));
    }

    static QStringList pdf(const QString& cartella = Stampanti::CartellaPdf())
    {
        return QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The designer opened on the print engine, `stampante` chosen in its printer list, then closed.
    static void sceltaNelDesigner(const QString& stampante)
    {
        FrmCreaModulo designer;
        designer.Init(MotoreStampa());
        auto* lista = designer.findChild<QComboBox*>(QStringLiteral("CmbPrinter"));
        ASSERT_NE(lista, nullptr);
        const int voce = lista->findText(stampante);
        ASSERT_GE(voce, 0);
        lista->setCurrentIndex(voce);
        Q_EMIT lista->activated(voce);
        EXPECT_EQ(Stampanti::NomeCorrente(), stampante);
    }

    // The label of the step: a new pallet through the print form's run, or the last one archived again
    // through the reprint form; the SSCC it carries, "" when it was not printed.
    QString etichetta(Etichetta quale, const QString& ultimo)
    {
        if (quale == Etichetta::Nuova) {
            const QSet<QString> prima = testsupport::SsccArchiviati();
            const EsitoCorsa esito = s->stampa(QStringLiteral("ART001"));
            EXPECT_EQ(esito.palletCompletati, 1) << s->testiMessaggi().toStdString();
            const QSet<QString> nuovi = testsupport::SsccArchiviati() - prima;
            return nuovi.size() == 1 ? *nuovi.begin() : QString();
        }
        StampaMotore stampa;
        LogicaRistampa ristampa({QStringLiteral("00.01.00"), &stampa});
        ristampa.carica();
        ristampa.attiva();
        ristampa.campi().txtSSCCCode = ultimo;
        ristampa.cerca();
        EXPECT_TRUE(ristampa.stampa().chiudi) << s->testiMessaggi().toStdString();
        return ultimo;
    }

    // The symbols of the last job the queue printed, as a scanner reads them.
    QStringList lettiDallaCoda(const QString& coda, int lavori)
    {
        const QString uscita = cups->uscita(coda, lavori);
        const testsupport::RasterCups raster = testsupport::LeggiRasterCups(uscita);
        QTemporaryDir cartella;
        const QString immagine = cartella.filePath(QStringLiteral("etichetta.png"));
        if (raster.pagina.isNull() || !raster.pagina.save(immagine))
            return {};
        QStringList letti;
        for (const letturapdf::Letto& l : letturapdf::LeggiZbar(immagine))
            letti.append(QString::fromLatin1(l.dati));
        return letti;
    }

    static QStringList lettiDalPdf(const QString& pdf)
    {
        QTemporaryDir cartella;
        QStringList letti;
        for (const letturapdf::Letto& l :
             letturapdf::LeggiBarcode(pdf, cartella.path(), letturapdf::CercaDataMatrix::No))
            letti.append(QString::fromLatin1(l.dati));
        return letti;
    }
};

// A label goes to the printer current when it is printed, whichever printer was current before and
// however it became current: one job on the queue for each label, scanning as its pallet's SSCC, and a
// PDF document in PDF/ for each label printed on the PDF printer; nothing is left in PDF/.in-corso.
TEST_P(CambioStampanteTest, EachLabelGoesToThePrinterCurrentWhenItIsPrinted)
{
    ASSERT_NO_FATAL_FAILURE(avvia());
    if (IsSkipped())
        return;
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    stazione(Stampanti::NomeStampantePdf);
    InstallaAnteprima();
    const QList<QString> code{Coda203, Coda300};
    QString ultimo;
    int passo = 0;
    for (const PassoCambio& p : GetParam().passi) {
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(++passo).arg(p.stampante).toStdString());
        QHash<QString, int> lavoriPrima;
        for (const QString& coda : code)
            lavoriPrima[coda] = cups->lavori(coda);
        const QStringList pdfPrima = pdf();

        impostazione(QStringLiteral("Anteprima"), p.via == Via::Anteprima ? QStringLiteral("1") : QStringLiteral("0"));
        switch (p.via) {
        case Via::Proprieta:
            impostazione(QStringLiteral("PrtNome"), p.stampante);
            break;
        case Via::Designer:
            impostazione(QStringLiteral("PrtNome"), QString());
            ASSERT_NO_FATAL_FAILURE(sceltaNelDesigner(p.stampante));
            break;
        case Via::Anteprima:
            testsupport::AllaModale([&](QWidget* finestra) {
                auto* anteprima = qobject_cast<FrmAnteprima*>(finestra);
                ASSERT_NE(anteprima, nullptr) << testsupport::DescriviFinestra(finestra);
                auto* lista = anteprima->findChild<QComboBox*>(QStringLiteral("CmbPrinter"));
                lista->setCurrentIndex(lista->findText(p.stampante));
                EXPECT_EQ(Stampanti::NomeCorrente(), p.stampante);
                anteprima->ButtonMenuClick(1); // the current page
                anteprima->ButtonClick(QStringLiteral("close"));
            });
            break;
        }
        const QString sscc = etichetta(p.etichetta, ultimo);
        ASSERT_FALSE(sscc.isEmpty());
        ultimo = sscc;

        EXPECT_EQ(pdf(Stampanti::CartellaPdf() + QStringLiteral("/.in-corso")), QStringList());
        QStringList nuovi = pdf();
        for (const QString& f : pdfPrima)
            nuovi.removeAll(f);
        for (const QString& coda : code) {
            const int attesi = lavoriPrima[coda] + (coda == p.stampante ? 1 : 0);
            const int lavori = cups->lavori(coda);
            EXPECT_EQ(lavori, attesi) << coda.toStdString();
            if (coda == p.stampante && lavori == attesi) {
                EXPECT_TRUE(lettiDallaCoda(coda, attesi).contains(QStringLiteral("00") + sscc));
            }
        }
        if (p.stampante == Stampanti::NomeStampantePdf) {
            ASSERT_EQ(nuovi.size(), 1);
            EXPECT_TRUE(lettiDalPdf(Stampanti::CartellaPdf() + QLatin1Char('/') + nuovi.first())
                            .contains(QStringLiteral("00") + sscc));
        } else {
            EXPECT_EQ(nuovi, QStringList());
        }
    }
    EXPECT_TRUE(s->testiMessaggi().isEmpty()) << s->testiMessaggi().toStdString();
}

const QString Pdf = Stampanti::NomeStampantePdf;

INSTANTIATE_TEST_SUITE_P(Cambi, CambioStampanteTest,
                         ::testing::Values(CasoCambio{"FromThePdfPrinterToAQueueInTheProperties",
                                                      {{Via::Proprieta, Pdf},
                                                       {Via::Proprieta, Coda203},
                                                       {Via::Proprieta, Coda203, Etichetta::Ristampa}}},
                                           CasoCambio{"FromAQueueToThePdfPrinterAndToAnotherQueue",
                                                      {{Via::Proprieta, Coda300},
                                                       {Via::Proprieta, Pdf, Etichetta::Ristampa},
                                                       {Via::Proprieta, Coda203},
                                                       {Via::Proprieta, Coda300, Etichetta::Ristampa}}},
                                           CasoCambio{"ThroughTheDesignersPrinterList",
                                                      {{Via::Proprieta, Pdf},
                                                       {Via::Designer, Coda300},
                                                       {Via::Designer, Coda203, Etichetta::Ristampa},
                                                       {Via::Designer, Pdf}}},
                                           CasoCambio{"ThroughThePreviewsPrinterList",
                                                      {{Via::Proprieta, Pdf},
                                                       {Via::Anteprima, Coda203},
                                                       {Via::Anteprima, Pdf, Etichetta::Ristampa},
                                                       {Via::Anteprima, Coda300}}}),
                         [](const ::testing::TestParamInfo<CasoCambio>& p) { return std::string(p.param.nome); });

} // namespace

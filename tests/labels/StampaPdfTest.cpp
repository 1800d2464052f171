// End to end through the real print engine: on a first-start station (example data, the shipped
// Logistica.lpp, the PDF printer) the example case GTIN is scanned in the main window, the print form
// prints three pallets, and each label is read back as a GS1 auditor reads it:
//  - every symbol scans (zbarimg at 203 dpi, one bit per dot as a thermal printer prints it, and at
//    300 dpi) with the data of its archived pallet: the SSCC archived with a valid check digit, the
//    case GTIN and count, the best-before date and the lot as the symbol reduces it;
//  - the texts agree with the symbols: the best-before date (15) under its own title, the lot in text
//    equal to the (10) element (the example's lot format holds a "-" and a "/" that symbols drop), the
//    line under each symbol its data with the AIs, and no title naming an AI that no symbol carries;
//  - the SSCC symbol is at least 31.75 mm high, and every symbol keeps ten modules of quiet zone on
//    either side, clear of ink and words, for its modules as a 203 and as a 300 dpi printer fits them;
//  - words do not overlap each other or a symbol, the lines under the symbols are at least 7 pt, and
//    everything lies inside the A6 label's border.
#include "common/StampaQString.h"

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "app/StampaCollegata.h"
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/StazionePdf.h"
#include "labels/FrmStampa.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/ModuloFile.h"
#include "model/SlotEtichetta.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "print/Stampanti.h"
#include "print/barcode/CaptionBarcode.h"
#include "print/barcode/SimboloBarcode.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The width of a module as a printer of `dpi` fits a bar width of `barra` tenths of a millimetre: a
// whole number of dots, never none.
double moduloMm(int barra, int dpi)
{
    return std::max(1.0, std::nearbyint(barra / 10.0 * dpi / MmPerPollice)) * MmPerPollice / dpi;
}

// The page as a printer of `dpi` prints it (the 203 dpi one unless told), read in millimetres.
struct Raster
{
    QImage immagine;
    int dpi = 203;

    int px(double mm) const { return int(std::floor(mm * dpi / MmPerPollice)); }
    double mm(int px) const { return px * MmPerPollice / dpi; }
    bool inchiostro(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < immagine.width() && y < immagine.height() && qGray(immagine.pixel(x, y)) < 128;
    }
    // Whether any dot lying wholly inside the rectangle (mm) is printed.
    bool inchiostroIn(const QRectF& r) const
    {
        const auto primo = [this](double mm) { return int(std::ceil(mm * dpi / MmPerPollice)); };
        for (int y = primo(r.top()); y < px(r.bottom()); ++y)
            for (int x = primo(r.left()); x < px(r.right()); ++x)
                if (inchiostro(x, y))
                    return true;
        return false;
    }
};

// The shipped layout's border.
const QRectF BordoA6(2, 2, 101, 144);

// Every word of a label inside the border, and no two of them touching.
void paroleSeparateNelBordo(const QList<letturapdf::Parola>& parole)
{
    for (qsizetype i = 0; i < parole.size(); ++i) {
        const letturapdf::Parola& p = parole[i];
        EXPECT_TRUE(BordoA6.contains(p.riquadroMm)) << p.testo.toStdString() << " outside the border";
        for (qsizetype j = i + 1; j < parole.size(); ++j)
            EXPECT_FALSE(p.riquadroMm.intersects(parole[j].riquadroMm))
                << p.testo.toStdString() << " overlaps " << parole[j].testo.toStdString();
    }
}

// The label of the archived pallet `riga`, printed from `modulo` on `pdf`, whose symbols read `letti`
// at 203 dpi; see the checks at the top of this file.
void verificaImpaginazione(const QString& pdf, const Modulo& modulo, const RigaAttivita& riga, const QStringList& letti)
{
    QTemporaryDir cartella;
    const Raster pagina{QImage(letturapdf::Rasterizza(pdf, cartella.path(), 203, letturapdf::Resa::BiancoNero))};
    ASSERT_FALSE(pagina.immagine.isNull());
    const QList<letturapdf::Parola> parole = letturapdf::Parole(pdf);
    ASSERT_FALSE(parole.isEmpty());

    // The A6 label inside its border, with a margin to the paper's edge.
    EXPECT_FALSE(pagina.inchiostroIn(QRectF(105, 0, 400, 400)) || pagina.inchiostroIn(QRectF(0, 148, 400, 400))
                 || pagina.inchiostroIn(QRectF(0, 0, 1, 148)) || pagina.inchiostroIn(QRectF(0, 0, 105, 1)))
        << "ink outside the A6 label";
    paroleSeparateNelBordo(parole);

    // The texts beside the data a symbol carries.
    const QStringList righe = letturapdf::Testo(pdf).split(QLatin1Char('\n'));
    const auto valoreDi = [&](const QString& titolo) {
        const qsizetype i = righe.indexOf(titolo);
        return i >= 0 && i + 1 < righe.size() ? righe[i + 1] : QStringLiteral("<no \"%1\">").arg(titolo);
    };
    EXPECT_EQ(valoreDi(QStringLiteral("DA CONSUMARSI PREFERIBILMENTE ENTRO (15)")), riga.DataScadenza);
    EXPECT_EQ(valoreDi(QStringLiteral("LOTTO (10)")), CodiceLotto(riga.Lotto));
    const QSet<QString> aiNeiSimboli{"00", "02", "37", "15", "10"};
    static const QRegularExpression ai(QStringLiteral("\\((\\d{2,4})\\)"));
    for (auto it = ai.globalMatch(righe.join(QLatin1Char('\n'))); it.hasNext();) {
        const QString n = it.next().captured(1);
        EXPECT_TRUE(aiNeiSimboli.contains(n)) << "a title names (" << n.toStdString() << "), which no symbol carries";
    }

    const QString scadenza =
        QDate::fromString(riga.DataScadenza, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyMMdd"));
    // The example product's pallet holds 40 cases.
    const QHash<QString, QString> hri{
        {QStringLiteral("02"), QStringLiteral("(02) %1 (37) 040").arg(riga.CodiceITF2)},
        {QStringLiteral("15"), QStringLiteral("(15) %1 (10) %2").arg(scadenza, CodiceLotto(riga.Lotto))},
        {QStringLiteral("00"), QStringLiteral("(00) %1").arg(riga.SSCC)},
    };
    int simboliVisti = 0;
    for (const OggettoModulo& o : modulo.Oggetti) {
        const QString caption = TrimSpazi(o.Caption);
        if ((o.Shape != FormaModulo::Testo && o.Shape != FormaModulo::TestoVerticale) || !CaptionDiBarcode(caption))
            continue;
        const EsitoBarcode<ParametriBarcode> parametri = LeggiParametriBarcode(caption, o.Shape);
        ASSERT_TRUE(parametri.ok()) << caption.toStdString();
        const ParametriBarcode& b = parametri.valore;
        const QString primoAi = b.dati.left(2);
        SCOPED_TRACE("symbol (" + primoAi.toStdString() + ")");
        ++simboliVisti;
        EXPECT_EQ(b.rotazione, 0);
        QString dati;
        for (const QString& l : letti) {
            if (l.startsWith(QLatin1String("CODE-128:") + primoAi))
                dati = l.mid(9);
        }
        ASSERT_FALSE(dati.isEmpty());
        if (primoAi == QLatin1String("00")) {
            EXPECT_GE(b.altezza, 31.75f);
        }

        // The symbol as printed: its bars where the layout puts them, as tall as asked.
        const auto larghezza = [&](int dpi) {
            const EsitoBarcode<SimboloBarcode> s = CreaSimboloBarcode(
                {.tipo = b.tipo, .dati = dati, .altezza = b.altezza, .barra = b.barra, .dpi = dpi});
            EXPECT_TRUE(s.ok()) << s.errore.descrizione.toStdString();
            return s.valore.dimensione.width();
        };
        const double w203 = larghezza(203);
        const int mezzeria = pagina.px(o.Top + b.altezza / 2);
        int primo = -1;
        int ultimo = -1;
        for (int x = pagina.px(BordoA6.left() + 0.5); x < pagina.px(BordoA6.right() - 0.5); ++x) {
            if (pagina.inchiostro(x, mezzeria)) {
                primo = primo < 0 ? x : primo;
                ultimo = x;
            }
        }
        EXPECT_NEAR(pagina.mm(primo), o.Left, 0.2);
        EXPECT_NEAR(pagina.mm(ultimo + 1), o.Left + w203, 0.2);
        int alta = 0;
        for (int y = pagina.px(o.Top - 1); y < pagina.px(o.Top + b.altezza + 1); ++y)
            alta += pagina.inchiostro(primo, y) ? 1 : 0;
        EXPECT_GE(pagina.mm(alta), b.altezza - 0.2);

        // Ten modules each side, for the modules of either printer, within the border and clear.
        for (const int dpi : {203, 300}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi");
            const double zona = 10 * moduloMm(b.barra, dpi);
            const double w = larghezza(dpi);
            const QRectF sinistra(o.Left - zona, o.Top, zona, b.altezza);
            // The page shows the 203 dpi symbol: where another printer's is narrower, its zone on the
            // right is checked from the end of the bars on the page.
            const QRectF destra(o.Left + std::max(w, w203), o.Top, zona + w - std::max(w, w203), b.altezza);
            for (const QRectF& z : {sinistra, destra}) {
                EXPECT_GT(z.left(), BordoA6.left());
                EXPECT_LT(z.right(), BordoA6.right());
                EXPECT_FALSE(pagina.inchiostroIn(z.adjusted(0, 0.2, 0, -0.2))) << "ink in the quiet zone";
            }
            const QRectF simbolo(sinistra.topLeft(), QPointF(o.Left + w + zona, o.Top + b.altezza));
            for (const letturapdf::Parola& p : parole)
                EXPECT_FALSE(p.riquadroMm.intersects(simbolo)) << p.testo.toStdString() << " on the symbol";
        }

        // The line under the bars: the data with their AIs, legible.
        QStringList sotto;
        for (const letturapdf::Parola& p : parole) {
            if (p.riquadroMm.top() >= o.Top + b.altezza && p.riquadroMm.top() < o.Top + b.altezza + 2) {
                sotto.append(p.testo);
                EXPECT_GE(p.riquadroMm.height(), 7 / letturapdf::PtPerMm) << p.testo.toStdString();
            }
        }
        EXPECT_EQ(sotto.join(QLatin1Char(' ')), hri.value(primoAi));
    }
    EXPECT_EQ(simboliVisti, 3);
}

TEST(StampaPdf, TheScannedExampleGtinPrintsGs1LogisticLabelsOfArchivedPallets)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());

    testsupport::StazionePdf stazione([](const testsupport::ProgramFolderFixture& cartella) {
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("RagSociale1"), QStringLiteral("Stivora S.p.A."),
                           cartella.file(QStringLiteral("init.set")));
        // The example's lot format with characters a symbol drops: the lot as typed is "L-24/065", the one
        // the symbol and the label's text carry "L24065".
        ScriviImpostazione(QStringLiteral("Lotto"), QStringLiteral("01"), QStringLiteral("L-«AA»/«JJJ»"),
                           cartella.file(QStringLiteral("date.set")));
    });

    ModuloStampaCollegato stampa;
    FinestreMenuCollegate finestre;
    FrmMain principale(stampa, finestre);
    ASSERT_TRUE(principale.carica());
    principale.show();
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale, testsupport::AttesaMassimaMs));

    // The print form is modal: once it is up, three pallets and "Stampa", which prints them and closes the
    // form. No other window is expected, nor the form again.
    bool stampato = false;
    const auto operatore = [&](QWidget* finestra) {
        auto* modulo = qobject_cast<FrmStampa*>(finestra);
        if (!modulo || stampato)
            return false;
        stampato = true;
        auto* quantita = modulo->findChild<QLineEdit*>(QStringLiteral("txtQuantita"));
        quantita->selectAll();
        QTest::keyClicks(quantita, QStringLiteral("3"));
        modulo->findChild<QPushButton*>(QStringLiteral("cmdStampa"))->click();
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(testsupport::Scansiona(principale, QStringLiteral("08001234567897"), operatore, stampato));

    ASSERT_TRUE(stampato);
    EXPECT_TRUE(stazione.testiMessaggi().isEmpty()) << stazione.testiMessaggi().toStdString();

    const QSet<QString> archiviate = testsupport::SsccArchiviati();
    EXPECT_EQ(archiviate.size(), 3);

    const QStringList pdf =
        QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdf.size(), 3);
    // STIVORA_KEEP_PDF=folder keeps the printed labels there, to look at them as a user would.
    if (const QString tenere = qEnvironmentVariable("STIVORA_KEEP_PDF"); !tenere.isEmpty()) {
        QDir().mkpath(tenere);
        for (const QString& file : pdf) {
            QFile::remove(tenere + QLatin1Char('/') + file);
            QFile::copy(Stampanti::CartellaPdf() + QLatin1Char('/') + file, tenere + QLatin1Char('/') + file);
        }
    }
    std::optional<Modulo> modulo = LeggiModuloDaFile(stazione.cartella.file(QStringLiteral("Label/Logistica.lpp")));
    ASSERT_TRUE(modulo.has_value());
    QSet<QString> lette;
    for (const QString& file : pdf) {
        SCOPED_TRACE(file.toStdString());
        const QString percorso = Stampanti::CartellaPdf() + QLatin1Char('/') + file;
        const QStringList letti = letturapdf::SimboliPagina(percorso, 203, letturapdf::Resa::BiancoNero);
        const qsizetype sscc = letti.indexOf(QRegularExpression(QStringLiteral("^CODE-128:00\\d{18}$")));
        ASSERT_GE(sscc, 0) << letti.join(" | ").toStdString();
        const QString codice = letti[sscc].mid(11);
        EXPECT_TRUE(CodiceGs1Valido(codice, 18)) << codice.toStdString();
        EXPECT_TRUE(archiviate.contains(codice)) << codice.toStdString();
        lette.insert(codice);
        std::optional<RigaAttivita> riga;
        {
            platform::Database db = ApriAttivita();
            riga = TrovaRigaAttivita(db, codice);
        }
        ASSERT_TRUE(riga.has_value());
        EXPECT_NE(riga->Lotto, CodiceLotto(riga->Lotto)) << "the lot as typed should hold characters symbols drop";

        const QString scadenza =
            QDate::fromString(riga->DataScadenza, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyMMdd"));
        const QSet<QString> attesi{
            QStringLiteral("CODE-128:02%1").arg(riga->CodiceITF2) + QStringLiteral("37040"),
            QStringLiteral("CODE-128:15%1").arg(scadenza) + QStringLiteral("10") + CodiceLotto(riga->Lotto),
            QStringLiteral("CODE-128:00") + codice,
        };
        EXPECT_EQ(QSet<QString>(letti.begin(), letti.end()), attesi) << letti.join(" | ").toStdString();
        EXPECT_EQ(letti.size(), 3);
        const QStringList letti300 = letturapdf::SimboliPagina(percorso, 300, letturapdf::Resa::Colore);
        EXPECT_EQ(QSet<QString>(letti300.begin(), letti300.end()), attesi) << letti300.join(" | ").toStdString();
        if (file == pdf.first())
            verificaImpaginazione(percorso, *modulo, *riga, letti);
    }
    EXPECT_EQ(lette, archiviate);
    principale.hide();
}

// The lot of the shipped layout's (15)(10) symbol: a lot format of prefix, date and suffix may give a
// lot of 20 characters, which AI 10 takes, but whose symbol would run off the A6 label. Such a pallet is
// refused before it is numbered, saying which symbol, how wide and how much room it has; the longest lot
// the label holds at the PDF printer's 203 dpi, six letters, prints and scans.
TEST(StampaPdf, ALotTooLongForTheLabelsSymbolIsRefusedBeforeNumberingAndOneThatFitsPrints)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    struct Caso
    {
        const char* formato; // date.set [Lotto] 01; the production date 05/03/2024 gives AA 24
        const char* lotto;
        bool stampato;
    } casi[] = {
        {"LOTTOABCDEFG«AA»«JJJ»XYZ", "LOTTOABCDEFG24065XYZ", false},
        {"LOTXY«AA»", "LOTXY24", false},
        {"LOTX«AA»", "LOTX24", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lotto);
        testsupport::StazionePdf stazione([&c](const testsupport::ProgramFolderFixture& cartella) {
            ScriviImpostazione(QStringLiteral("Lotto"), QStringLiteral("01"), QString::fromUtf8(c.formato),
                               cartella.file(QStringLiteral("date.set")));
        });
        const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"));
        const QStringList pdf =
            QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        platform::Database db = ApriDataBase();
        const qint64 numero =
            db.scalar(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = 'DEMO'")).toLongLong();
        if (!c.stampato) {
            EXPECT_EQ(esito.palletCompletati, 0);
            EXPECT_TRUE(testsupport::SsccArchiviati().isEmpty());
            EXPECT_EQ(numero, 0);
            EXPECT_TRUE(pdf.isEmpty());
            ASSERT_EQ(stazione.messaggi.messages.size(), 1);
            const QString testo = stazione.messaggi.messages[0].text;
            EXPECT_TRUE(testo.startsWith(QStringLiteral("L'etichetta Logistica.lpp non può stampare il codice a "
                                                        "barre <BC06325>15<15>10<10>:\n31006- Barcode GS1-128: "
                                                        "simbolo largo ")))
                << testo.toStdString();
            EXPECT_TRUE(testo.contains(QStringLiteral(" mm, spazio per ")) && testo.contains(QStringLiteral("lotto")))
                << testo.toStdString();
            continue;
        }
        EXPECT_EQ(esito.palletCompletati, 1) << stazione.testiMessaggi().toStdString();
        EXPECT_EQ(numero, 1);
        ASSERT_EQ(pdf.size(), 1);
        const QStringList letti = letturapdf::SimboliPagina(Stampanti::CartellaPdf() + QLatin1Char('/') + pdf[0], 203,
                                                            letturapdf::Resa::BiancoNero);
        EXPECT_TRUE(letti.contains(QStringLiteral("CODE-128:15") + QStringLiteral("250905") + QStringLiteral("10")
                                   + QString::fromUtf8(c.lotto)))
            << letti.join(" | ").toStdString();
    }
}

// Every format the product and brand forms offer from the shipped date.set prints on the shipped layout
// without touching another text or leaving the label: the best-before format that spells the date out
// ("Da consumarsi preferibilmente entro il 05/09/2025") ran 79 mm across its 40 mm field, over the lot.
// Each run prints the next format of each section, until every one has printed.
TEST(StampaPdf, EveryShippedFormatPrintsOnTheShippedLayoutWithoutTouchingAnotherText)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    testsupport::StazionePdf stazione;
    const auto formati = [&](const char* sezione) {
        QList<int> numeri;
        for (int n = 0; n <= 99; ++n) {
            if (!LeggiImpostazione(QString::fromLatin1(sezione), FormatoZeri(n, 2), QString(),
                                   stazione.cartella.file(QStringLiteral("date.set")))
                     .isEmpty())
                numeri.append(n);
        }
        return numeri;
    };
    const QList<int> produzione = formati("Produzione");
    const QList<int> tmc = formati("TMC");
    const QList<int> lotto = formati("Lotto");
    ASSERT_FALSE(produzione.isEmpty() || tmc.isEmpty() || lotto.isEmpty());
    const qsizetype giri = std::max({produzione.size(), tmc.size(), lotto.size()});
    for (qsizetype i = 0; i < giri; ++i) {
        const QVariantList scelti{produzione[i % produzione.size()], tmc[i % tmc.size()], lotto[i % lotto.size()]};
        SCOPED_TRACE(QStringLiteral("Produzione %1, TMC %2, Lotto %3")
                         .arg(scelti[0].toInt())
                         .arg(scelti[1].toInt())
                         .arg(scelti[2].toInt())
                         .toStdString());
        {
            platform::Database db = ApriDataBase();
            db.exec(QStringLiteral("UPDATE Prodotti SET StampaProduzione = ?, StampaScadenza = ?, TipoLotto = ?"),
                    scelti);
        }
        const QString percorso = stazione.etichetta(QStringLiteral("ART001"));
        ASSERT_FALSE(percorso.isEmpty());
        const QList<letturapdf::Parola> parole = letturapdf::Parole(percorso);
        // STIVORA_KEEP_PDF=folder keeps each label there, named after its formats.
        if (const QString tenere = qEnvironmentVariable("STIVORA_KEEP_PDF"); !tenere.isEmpty()) {
            QDir().mkpath(tenere);
            const QString copia = QStringLiteral("%1/formati-%2-%3-%4.pdf")
                                      .arg(tenere)
                                      .arg(scelti[0].toInt())
                                      .arg(scelti[1].toInt())
                                      .arg(scelti[2].toInt());
            QFile::remove(copia);
            QFile::copy(percorso, copia);
        }
        QFile::remove(percorso);
        ASSERT_FALSE(parole.isEmpty());
        paroleSeparateNelBordo(parole);
    }
}

// The shipped layout against the GS1 logistic label guideline, measured on the label as a 203 dpi and
// a 300 dpi thermal printer print it: each of its three GS1-128 symbols with a module (X) of 0.495 to
// 1.016 mm, bars at least 31.75 mm high (32 mm for the SSCC), quiet zones of ten modules on the label,
// and the digits printed under it at least 3 mm high.
TEST(StampaPdf, TheShippedLayoutMeetsTheGs1LogisticLabelGuidelineAt203And300Dpi)
{
    ASSERT_TRUE(testsupport::LettoriPdfPresenti());
    const QString termica300 = QStringLiteral("Termica 300 dpi");
    Stampanti::DefinisciStampantePdf(termica300, QPageSize(QPageSize::A4), QMarginsF(), 300);
    for (const int dpi : {203, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        testsupport::StazionePdf stazione([&](const testsupport::ProgramFolderFixture& cartella) {
            if (dpi == 300)
                ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), termica300,
                                   cartella.file(QStringLiteral("init.set")));
        });
        const QString percorso = stazione.etichetta(QStringLiteral("ART001"));
        ASSERT_FALSE(percorso.isEmpty());
        QTemporaryDir cartella;
        const Raster pagina{
            QImage(letturapdf::Rasterizza(percorso, cartella.path(), dpi, letturapdf::Resa::BiancoNero)), dpi};
        ASSERT_FALSE(pagina.immagine.isNull());
        const QList<letturapdf::Parola> parole = letturapdf::Parole(percorso);
        const std::optional<Modulo> modulo = LeggiModuloDaFile(
            stazione.cartella.file(QStringLiteral("Label/Logistica.lpp")));
        ASSERT_TRUE(modulo.has_value());

        int simboli = 0;
        for (const OggettoModulo& o : modulo->Oggetti) {
            const QString caption = TrimSpazi(o.Caption);
            if (o.Shape != FormaModulo::Testo || !CaptionDiBarcode(caption))
                continue;
            const EsitoBarcode<ParametriBarcode> b = LeggiParametriBarcode(caption, o.Shape);
            ASSERT_TRUE(b.ok());
            const bool sscc = b.valore.dati.startsWith(QLatin1String("00"));
            SCOPED_TRACE(caption.toStdString());
            ++simboli;

            // Across the middle of the bars, inside the border: every bar and space a whole number of modules.
            const int riga = pagina.px(o.Top + b.valore.altezza / 2);
            QList<int> tratti; // bars and spaces in turn, in dots, from the first bar to the last
            bool nero = false;
            int primo = -1;
            int ultimo = -1;
            for (int x = pagina.px(2.5); x < pagina.px(102.5); ++x) {
                const bool inchiostro = pagina.inchiostro(x, riga);
                if (primo < 0 && !inchiostro)
                    continue;
                if (primo < 0 || inchiostro != nero) {
                    primo = primo < 0 ? x : primo;
                    tratti.append(0);
                    nero = inchiostro;
                }
                ++tratti.last();
                ultimo = inchiostro ? x : ultimo;
            }
            ASSERT_GE(primo, 0);
            if (!nero)
                tratti.removeLast(); // the blank after the last bar
            const int modulo = *std::min_element(tratti.cbegin(), tratti.cend());
            for (const int t : tratti)
                EXPECT_EQ(t % modulo, 0) << t << " dots";
            const double x = pagina.mm(modulo);
            EXPECT_GE(x, 0.495);
            EXPECT_LE(x, 1.016);

            int alta = 0;
            for (int y = pagina.px(o.Top - 2); y < pagina.px(o.Top + b.valore.altezza + 2); ++y)
                alta += pagina.inchiostro(primo, y) ? 1 : 0;
            EXPECT_GE(pagina.mm(alta), sscc ? 32.0 : 31.75);

            const double inizio = pagina.mm(primo);
            const double fine = pagina.mm(ultimo + 1);
            const double fondo = o.Top + b.valore.altezza;
            for (const QRectF& zona : {QRectF(inizio - 10 * x, o.Top, 10 * x, b.valore.altezza),
                                       QRectF(fine, o.Top, 10 * x, b.valore.altezza)}) {
                EXPECT_GE(zona.left(), 0);
                EXPECT_LE(zona.right(), 105);
                EXPECT_FALSE(pagina.inchiostroIn(zona.adjusted(0, 0.2, 0, -0.2))) << "ink in the quiet zone";
            }

            // The digits under the bars, measured by their ink.
            int cifreMisurate = 0;
            for (const letturapdf::Parola& p : parole) {
                const QRectF& r = p.riquadroMm;
                if (r.top() < fondo || r.top() > fondo + 2 || !SoloCifre(p.testo))
                    continue;
                int alto = -1;
                int basso = -1;
                for (int y = pagina.px(r.top() - 0.5); y <= pagina.px(r.bottom() + 0.5); ++y) {
                    for (int xp = pagina.px(r.left()); xp <= pagina.px(r.right()); ++xp) {
                        if (pagina.inchiostro(xp, y)) {
                            alto = alto < 0 ? y : alto;
                            basso = y;
                            break;
                        }
                    }
                }
                ASSERT_GE(alto, 0) << p.testo.toStdString();
                EXPECT_GE(pagina.mm(basso - alto + 1), 3.0) << p.testo.toStdString();
                ++cifreMisurate;
            }
            EXPECT_GE(cifreMisurate, 1);
        }
        EXPECT_EQ(simboli, 3);
    }
    Stampanti::RimuoviStampantiDefinite();
}

} // namespace

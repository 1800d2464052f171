// The operator's waits at the main window with a full station: 100,000 products and 1,000,000
// archived pallets in a scratch program folder.
//  - start-up: the main window's load (settings, archive purge and compaction, product list) until the
//    window is shown; the splash's fixed 2.2 s before it are not counted;
//  - scan: from the Enter that ends a scanned code to the print form being asked to open, for a
//    GTIN-13, a GS1-128 code, a case GTIN (found by the second look-up) and an internal code;
//  - the re-query of the list after the print form has closed.
//
// Usage: bench_scan_startup [products] [pallets]

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "model/Archivi.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "tests/common/Gtin.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer orologio;

// The print form: notes when it was asked to open.
class StampaCronometrata : public ApriModuloStampa
{
public:
    void apri(QWidget*, const QString& codice) override
    {
        aperturaNs = orologio.nsecsElapsed();
        ultimoCodice = codice;
    }
    qint64 aperturaNs = -1;
    QString ultimoCodice;
};

class NessunaFinestra : public FinestreMenu
{
public:
    bool passwordAccettata(QWidget*) override { return false; }
    void manutenzioneBrand(QWidget*) override {}
    void manutenzioneProdotti(QWidget*) override {}
    void proprieta(QWidget*) override {}
    void dataProduzione(QWidget*) override {}
    void ristampa(QWidget*) override {}
    void informazioni(QWidget*) override {}
};

using testsupport::gtin14;

QString gtinArticolo(int i)
{
    return gtin14(QStringLiteral("08") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}
QString gtinCartone(int i)
{
    return gtin14(QStringLiteral("18") + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
}
QString codiceProdotto(int i)
{
    return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0'));
}

void copia(const QString& da, const QString& a)
{
    QFile::remove(a);
    QFile::copy(da, a);
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
}

void riempiProdotti(int quanti)
{
    platform::Database db = ApriDataBase();
    db.exec(QStringLiteral("INSERT INTO Brand (Brand, DescBrand) VALUES (?, ?)"),
            {QStringLiteral("DEMO"), QStringLiteral("Marchio")});
    db.begin();
    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaProdotti, ColonneProdotti()));
    for (int i = 0; i < quanti; ++i) {
        const QVariantList v = {
            codiceProdotto(i),
            QStringLiteral("Passata di pomodoro %1").arg(i),
            QStringLiteral("Bottiglia 700 g"),
            QStringLiteral("DEMO"),
            gtinArticolo(i),
            gtinCartone(i),
            QStringLiteral("CL-%1").arg(i),
            1.0,
            180.0,
            1,
            QStringLiteral("0"),
            1.0,
            1.0,
            40,
            12,
            5,
            1.0,
            8400,
            9000,
            1200,
            QStringLiteral("12 x 700 g"),
            0,
            0,
            0,
            QString(""),
            QString(""),
            QString(""),
            QString(""),
            QString(""),
            QStringLiteral("05/03/2024"),
        };
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v.at(k));
        if (!q.exec()) {
            std::fprintf(stderr, "insert failed\n");
            std::exit(1);
        }
    }
    db.commit();
}

// Pallets printed over the last 94 days, so the purge of a 3-month archive finds one day's worth.
void riempiArchivio(int quanti)
{
    platform::Database db = ApriAttivita();
    const QString adesso = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    db.exec(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Attivita (SSCC, Codice, Descrizione1, Descrizione2, CodiceITF1, CodiceITF2, Brand, DescBrand, "
            "TipoLotto, ValoreTMC, TipoTMC, FineMese, StampaScadenza, StampaProduzione, Quantita, Pezzi, PezziTotale, "
            "Strati, PesoNetto, PesoLordo, Volume, Formato, CodiceArticolo, DataScadenza, DataProduzione, "
            "ScadenzaStampata, ProduzioneStampata, Lotto, DataStampa, Stato) "
            "SELECT printf('38012345%09d0', i), printf('ART%06d', i % 100000), 'Passata di pomodoro', 'Bottiglia 700 "
            "g', "
            "'08001234567897', '18001234567894', 'DEMO', 'Marchio', 1, 180, '1', '0', 1, 1, 40, 12, 480, 5, 8400, "
            "9000, "
            "1200, '12 x 700 g', 'CL-1', '01/09/2024', '05/03/2024', '01/09/24', '05/03/24', 'L24065', "
            "strftime('%d/%m/%Y %H:%M:%S', ?, printf('-%d seconds', (i * 8123) % (94 * 86400))), 'P' FROM n"),
        {quanti, adesso});
}

double ms(qint64 ns)
{
    return ns / 1e6;
}

struct Avvio
{
    double totaleMs = 0;
    double manutenzioneMs = 0;
};

// One start: the main window created, loaded and shown.
Avvio avvia(StampaCronometrata& stampa, NessunaFinestra& finestre, std::unique_ptr<FrmMain>& main)
{
    Stato() = {};
    Avvio a;
    orologio.restart();
    main = std::make_unique<FrmMain>(stampa, finestre);
    if (!main->carica()) {
        std::fprintf(stderr, "load refused\n");
        std::exit(1);
    }
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        std::fprintf(stderr, "window not exposed\n");
    QApplication::processEvents();
    a.totaleMs = ms(orologio.nsecsElapsed());
    return a;
}

struct Misure
{
    std::vector<double> valori;
    void aggiungi(double v) { valori.push_back(v); }
    QString testo()
    {
        std::sort(valori.begin(), valori.end());
        const double mediana = valori[valori.size() / 2];
        return QStringLiteral("median %1 ms, max %2 ms (%3 scans)")
            .arg(mediana, 0, 'f', 2)
            .arg(valori.back(), 0, 'f', 2)
            .arg(valori.size());
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const int prodotti = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int pallet = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;

    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    QDir(cartella.path()).mkpath(QStringLiteral("DataBase"));
    const QString dati = QStringLiteral(STIVORA_SOURCE_DIR "/data/");
    copia(dati + QStringLiteral("init.set"), cartella.path() + QStringLiteral("/init.set"));
    copia(dati + QStringLiteral("date.set"), cartella.path() + QStringLiteral("/date.set"));
    const QString ini = cartella.path() + QStringLiteral("/init.set");

    QElapsedTimer t;
    t.start();
    riempiProdotti(prodotti);
    std::printf("filled %d products in %.1f s\n", prodotti, t.elapsed() / 1000.0);
    t.restart();
    riempiArchivio(pallet);
    std::printf("filled %d archived pallets in %.1f s (Attivita.mdb %.0f MB)\n", pallet, t.elapsed() / 1000.0,
                QFileInfo(cartella.path() + QStringLiteral("/DataBase/Attivita.mdb")).size() / 1e6);

    StampaCronometrata stampa;
    NessunaFinestra finestre;
    std::unique_ptr<FrmMain> main;

    // Start-up as the station ships (no compaction), the first start purging a day's pallets.
    Avvio a = avvia(stampa, finestre, main);
    std::printf("start-up to main window shown, purge, no compaction: %.1f ms\n", a.totaleMs);
    main->hide();
    main.reset();

    // Start-up with both compactions switched on.
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PackProdotti"), QStringLiteral("1"), ini);
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PackPrinted"), QStringLiteral("1"), ini);
    a = avvia(stampa, finestre, main);
    std::printf("start-up to main window shown, purge and compaction of both databases: %.1f ms\n", a.totaleMs);

    // Scans: the code is typed first; the clock runs from its Enter.
    QApplication::setActiveWindow(main.get());
    if (!QTest::qWaitForWindowActive(main.get()))
        std::fprintf(stderr, "the main window did not become active: the scans may not reach it\n");
    auto* casella = main->findChild<QLineEdit*>(QStringLiteral("txtCodice"));
    auto scansiona = [&](const QString& codice, const QString& atteso, Misure& consegna, Misure& rilettura) {
        casella->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        casella->clear();
        QTest::keyClicks(casella, codice);
        stampa.aperturaNs = -1;
        orologio.restart();
        QTest::keyClick(casella, Qt::Key_Return);
        while (stampa.aperturaNs < 0 && orologio.elapsed() < 5000)
            QApplication::processEvents();
        const qint64 fine = orologio.nsecsElapsed();
        if (stampa.ultimoCodice != atteso)
            std::fprintf(stderr, "scan %s reached %s\n", qPrintable(codice), qPrintable(stampa.ultimoCodice));
        consegna.aggiungi(ms(stampa.aperturaNs));
        rilettura.aggiungi(ms(fine - stampa.aperturaNs));
        // Back to the full list, as the operator's next click on "Tutti i prodotti".
        main->elenco().apriTutti();
    };

    Misure gtin13, gs1, cartone, interno, riletturaGtin, riletturaTutti;
    for (int k = 0; k < 30; ++k) {
        const int i = (k * 7919) % prodotti;
        scansiona(gtinArticolo(i).mid(1), codiceProdotto(i), gtin13, riletturaGtin);
        scansiona(QStringLiteral("01") + gtinArticolo(i) + QStringLiteral("10L24065"), codiceProdotto(i), gs1,
                  riletturaGtin);
        scansiona(gtinCartone(i), codiceProdotto(i), cartone, riletturaGtin);
        scansiona(codiceProdotto(i), codiceProdotto(i), interno, riletturaTutti);
    }
    std::printf("scan Enter to print form, GTIN-13 (item GTIN): %s\n", qPrintable(gtin13.testo()));
    std::printf("scan Enter to print form, GS1-128 (AI 01): %s\n", qPrintable(gs1.testo()));
    std::printf("scan Enter to print form, GTIN-14 (case GTIN, second look-up): %s\n", qPrintable(cartone.testo()));
    std::printf("scan Enter to print form, internal code: %s\n", qPrintable(interno.testo()));
    std::printf("re-query after the print form, one-product list: %s\n", qPrintable(riletturaGtin.testo()));
    std::printf("re-query after the print form, full list: %s\n", qPrintable(riletturaTutti.testo()));

    main->hide();
    main.reset();
    // The archive upkeep alone, with both compactions: most of a start that compacts.
    t.restart();
    CompattaArchivi(64);
    std::printf("archive upkeep alone, nothing to purge, compaction of both databases: %lld ms\n", t.elapsed());
    // A start without old pallets to purge, after the compaction above.
    a = avvia(stampa, finestre, main);
    std::printf("start-up again, nothing to purge, compaction of both databases: %.1f ms\n", a.totaleMs);
    main->hide();
    main.reset();
    return 0;
}

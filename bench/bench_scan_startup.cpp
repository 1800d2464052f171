// The operator's waits at the main window with a full station: 100,000 products and 1,000,000
// archived pallets in a scratch program folder.
//  - start-up in process: the main window's load (settings, the archive purge's cut-off, compaction when
//    switched on and due, product list) until the window is shown and painted; the splash's fixed 2.2 s
//    before it are not counted. A start names a compaction only when one ran (the database file shrank).
//    The purge's deletions run in slices once the window shows: their number, the first, the median and
//    the longest (the most a scan can wait for one, commit included) and their sum are printed, also with
//    the disk kept busy by another program's writes and syncs, which slows the commits. Targets: a start
//    with a day's pallets due for the purge is at most 200 ms longer than one with none due; no slice
//    takes longer than 40 ms (a scan that meets one still paints its form within its own worst target);
//  - start-up from the process's launch: the real program (stivora, copied into the scratch program
//    folder, QT_QPA_PLATFORM=offscreen) until its main window's first paint, reported by a probe that
//    Qt's plugin switch loads into it (SondaAvvio.cpp); the splash's fixed 2.2 s shown apart;
//  - scan: from the Enter that ends a scanned code to the real print form (frmStampa, as the main window
//    opens it) painted, for a GTIN-13, a GS1-128 code, a case GTIN (found by the second look-up) and an
//    internal code; the form is then closed unprinted. Target: median under 20 ms, worst under 40 ms. The
//    scan's time is split where it goes: to the form shown (the look-up, the form's fill), from there to
//    its window exposed by the display (mapped), to its first paint event, and that paint's pass. After
//    each scan a bare dialog of the form's size and window flags, made ahead as the form is, is timed
//    from its opening to painted on the same display: target, the form's median at most 10 ms above the
//    bare dialog's, so that what the form itself costs shows apart from what any window costs there;
//  - the re-query of the list after the print form has closed.
// The closing "Obiettivo" line is met only when every target line above it is.
//
// Usage: bench_scan_startup [products] [pallets]
//        bench_scan_startup --scansioni [products]   only the scans, on the display Qt is given: on an X
//                                                    display through bench/scan_x11.sh (Xvfb, xcb)

#include "app/FinestreCollegate.h"
#include "app/FrmMain.h"
#include "app/PuliziaAvvio.h"
#include "app/StampaCollegata.h"
#include "labels/FrmStampa.h"
#include "model/Archivi.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "ProdottiBench.h"
#include "ProcessoBench.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QElapsedTimer orologio;

double ms(qint64 ns)
{
    return ns / 1e6;
}

constexpr double ObiettivoPuliziaMs = 200;
constexpr double ObiettivoPassoMs = 40;

using bench::MessaggiSuErrore;

// A dialog timed until its first paint is over, then closed as the operator's "Annulla" would. On the
// way it notes when the dialog was shown, when the display exposed its window (an X server maps it and
// sends an Expose) and when its first paint began. Times are on `orologio`.
class PrimaPittura : public QObject
{
public:
    PrimaPittura() { qApp->installEventFilter(this); }

    // The dialogs that `misura` (a dialog's class) picks are watched from now on, until one is painted.
    void attendi(std::function<QDialog*(QObject*)> misura)
    {
        misura_ = std::move(misura);
        mostratoNs = espostoNs = pitturaNs = dipintoNs = -1;
        finestra_ = nullptr;
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const qint64 adesso = orologio.nsecsElapsed();
        if (evento->type() == QEvent::Expose && finestra_ && oggetto == finestra_ && espostoNs < 0
            && finestra_->isExposed()) {
            espostoNs = adesso;
            return false;
        }
        QDialog* dialogo = misura_ ? misura_(oggetto) : nullptr;
        if (!dialogo)
            return false;
        if (evento->type() == QEvent::Show && mostratoNs < 0) {
            mostratoNs = adesso;
            finestra_ = dialogo->windowHandle();
            dimensione = dialogo->size();
            return false;
        }
        if (evento->type() != QEvent::Paint || dipintoNs >= 0 || inAttesa_)
            return false;
        // The dialog's own paint event opens the pass that paints its children: the clock stops once
        // the pass is over.
        pitturaNs = adesso;
        inAttesa_ = true;
        QTimer::singleShot(0, this, [this, finestra = QPointer<QDialog>(dialogo)] {
            dipintoNs = orologio.nsecsElapsed();
            inAttesa_ = false;
            if (finestra)
                finestra->reject();
        });
        return false;
    }

    qint64 mostratoNs = -1; // the dialog's show event: its window is about to be mapped
    qint64 espostoNs = -1;  // the display's expose of its window
    qint64 pitturaNs = -1;  // its first paint event
    qint64 dipintoNs = -1;  // that paint's pass over
    QSize dimensione;       // the dialog's size when shown

private:
    std::function<QDialog*(QObject*)> misura_;
    bool inAttesa_ = false;
    QPointer<QWindow> finestra_;
};

// The print form as the main window opens it, timed until its first paint is over; then it is closed
// unprinted.
class StampaCronometrata : public ModuloStampaCollegato
{
public:
    void apri(QWidget* owner, const QString& codice) override
    {
        ultimoCodice = codice;
        chiusoNs = -1;
        pittura.attendi([](QObject* o) -> QDialog* { return qobject_cast<FrmStampa*>(o); });
        ModuloStampaCollegato::apri(owner, codice);
        chiusoNs = orologio.nsecsElapsed();
    }

    PrimaPittura pittura;
    qint64 chiusoNs = -1;
    QString ultimoCodice;
};

// A bare dialog beside the print form: the same size and window flags, no children, made and given its
// window ahead as the print form is. What the form takes beyond it is the form's own.
class DialogoNudo
{
public:
    void prepara(const QSize& dimensione)
    {
        pronto_ = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        pronto_->setWindowTitle(QStringLiteral("Stampa"));
        pronto_->resize(dimensione);
        pronto_->ensurePolished();
        (void)pronto_->winId();
    }

    // From its opening to its first paint over, in milliseconds; negative when it did not paint.
    double apri()
    {
        std::unique_ptr<QDialog> dialogo = std::move(pronto_);
        QDialog* atteso = dialogo.get();
        pittura.attendi([atteso](QObject* o) { return o == atteso ? atteso : nullptr; });
        orologio.restart();
        dialogo->exec();
        return pittura.dipintoNs < 0 ? -1 : ms(pittura.dipintoNs);
    }

    PrimaPittura pittura;

private:
    std::unique_ptr<QDialog> pronto_;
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

using bench::codiceProdotto;
using bench::gtinArticolo;
using bench::gtinCartone;
using bench::riempiProdotti;

void copia(const QString& da, const QString& a)
{
    QFile::remove(a);
    QFile::copy(da, a);
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
}

// Pallets printed over the last 94 days, so the purge of a 3-month archive finds one day's worth.
void riempiArchivio(int quanti)
{
    platform::Database db = CreaAttivita();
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

// What a start's upkeep did, read from the files: the pallets it purged, and whether a compaction ran
// (only a compaction shrinks a database file; a purge leaves its pages free).
struct Pagine
{
    qint64 pagine = 0;
    qint64 libere = 0;
    qint64 byte = 0;
};

Pagine pagine(platform::Database db)
{
    return {db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong(),
            db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong(), QFileInfo(db.path()).size()};
}

struct StatoArchivi
{
    qint64 pallet = 0;
    Pagine prodotti;
    Pagine attivita;
};

StatoArchivi statoArchivi()
{
    StatoArchivi s;
    {
        platform::Database db = ApriAttivita();
        s.pallet = db.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toLongLong();
    }
    s.prodotti = pagine(ApriDataBase());
    s.attivita = pagine(ApriAttivita());
    return s;
}

QString manutenzione(const StatoArchivi& prima, const StatoArchivi& dopo, const QString& ini)
{
    QString testo = QStringLiteral("purge of %1 pallets").arg(prima.pallet - dopo.pallet);
    const auto compattazione = [&](const char* file, const char* chiave, const Pagine& p, const Pagine& d) {
        if (d.pagine < p.pagine) {
            testo += QStringLiteral(", compaction of %1 (%2 -> %3 MB)")
                         .arg(QLatin1String(file))
                         .arg(p.byte / 1e6, 0, 'f', 0)
                         .arg(d.byte / 1e6, 0, 'f', 0);
        } else if (LeggiImpostazione(QStringLiteral("Settings"), QLatin1String(chiave), QString(), ini)
                   == QLatin1String("1")) {
            testo += QStringLiteral(", %1 on but not due for %2 (%3 of %4 pages free)")
                         .arg(QLatin1String(chiave), QLatin1String(file))
                         .arg(d.libere)
                         .arg(d.pagine);
        }
    };
    compattazione("DataBase.mdb", "PackProdotti", prima.prodotti, dopo.prodotti);
    compattazione("Attivita.mdb", "PackPrinted", prima.attivita, dopo.attivita);
    return testo;
}

// One start in process: the main window created, loaded, shown and painted.
double avvia(StampaCronometrata& stampa, NessunaFinestra& finestre, std::unique_ptr<FrmMain>& main)
{
    AzzeraStato();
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
    return ms(orologio.nsecsElapsed());
}

// The purge's longest slice of every start that purged, against its target.
std::vector<double> passiPiuLunghi;

// Another program keeping the disk busy: it writes a few megabytes and syncs them to the disk, again and
// again, in the scratch folder, as long as it lives.
class DiscoOccupato
{
public:
    explicit DiscoOccupato(const QString& file)
        : filo_([this, file] {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                return;
            const QByteArray blocco(4 << 20, 'x');
            while (!fine_) {
                f.seek(0);
                f.write(blocco);
                f.flush();
                ::fsync(f.handle());
            }
        })
    {
    }
    ~DiscoOccupato()
    {
        fine_ = true;
        filo_.join();
    }

private:
    std::atomic<bool> fine_{false};
    std::thread filo_;
};

// A start: the load's time, then the start-up purge's slices run from the event loop until the purge is
// whole (the window stays up meanwhile, as on a line). The load's time is returned.
double avviaERiporta(const char* titolo, StampaCronometrata& stampa, NessunaFinestra& finestre, const QString& ini)
{
    const StatoArchivi prima = statoArchivi();
    std::unique_ptr<FrmMain> main;
    const double tempo = avvia(stampa, finestre, main);
    QElapsedTimer attesa;
    attesa.start();
    while (!main->puliziaAvvio().finita() && attesa.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double attesaMs = ms(attesa.nsecsElapsed());
    const QList<PuliziaAvvio::Misura> misure = main->puliziaAvvio().misure();
    std::vector<double> durate;
    for (const PuliziaAvvio::Misura& m : misure)
        durate.push_back(m.ms);
    main->hide();
    main.reset();
    const StatoArchivi dopo = statoArchivi();
    std::printf("start-up in process, %s, to main window painted: %.1f ms (%s)\n", titolo, tempo,
                qPrintable(manutenzione(prima, dopo, ini)));
    if (!durate.empty()) {
        const double primo = durate.front();
        const double totaleMs = std::accumulate(durate.begin(), durate.end(), 0.0);
        std::sort(durate.begin(), durate.end());
        const double massimoMs = durate.back();
        const auto oltre = std::count_if(durate.begin(), durate.end(), [](double d) { return d > ObiettivoPassoMs; });
        std::printf("  purge slices after the window showed: %d slices, first %.1f ms, median %.1f ms, longest %.1f ms "
                    "(%d over %.0f ms), all %.1f ms, whole %.1f s after the load (a scan meets at most one slice)\n",
                    int(durate.size()), primo, durate[durate.size() / 2], massimoMs, int(oltre), ObiettivoPassoMs,
                    totaleMs, attesaMs / 1000);
        passiPiuLunghi.push_back(massimoMs);
        for (qsizetype i = 0; i < misure.size(); ++i) {
            if (misure[i].ms > ObiettivoPassoMs)
                std::printf("    slice %d over the target: %d pallets in %.1f ms, of which %.1f ms its commit\n",
                            int(i), misure[i].righe, misure[i].ms, misure[i].msCommit);
        }
    }
    return tempo;
}

// The real program started in the scratch program folder, timed from its launch until the probe says
// its main window has painted. Nothing when it did not get there within a minute.
struct AvvioProcesso
{
    double splashMs = 0; // launch to the splash painted
    double mainMs = 0;   // launch to the main window painted
};

std::optional<AvvioProcesso> avviaProcesso(const QString& programma)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(STIVORA_SONDA_DIR));
    ambiente.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sondaavvio"));
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    processo.start(programma, {});
    AvvioProcesso a;
    bool finito = false;
    while (!finito && t.elapsed() < 60000 && processo.state() != QProcess::NotRunning) {
        if (!processo.canReadLine() && !processo.waitForReadyRead(100))
            continue;
        const qint64 adesso = t.nsecsElapsed();
        while (processo.canReadLine()) {
            const QByteArray riga = processo.readLine().trimmed();
            if (riga == "FrmSplash painted")
                a.splashMs = ms(adesso);
            else if (riga == "FrmMain painted") {
                a.mainMs = ms(adesso);
                finito = true;
            }
        }
    }
    processo.kill();
    processo.waitForFinished(5000);
    if (!finito)
        return std::nullopt;
    return a;
}

struct Misure
{
    std::vector<double> valori;
    void aggiungi(double v) { valori.push_back(v); }
    void aggiungi(const Misure& altre) { valori.insert(valori.end(), altre.valori.begin(), altre.valori.end()); }
    double mediana()
    {
        std::sort(valori.begin(), valori.end());
        return valori.empty() ? 0 : valori[valori.size() / 2];
    }
    double massimo()
    {
        std::sort(valori.begin(), valori.end());
        return valori.empty() ? 0 : valori.back();
    }
    QString testo()
    {
        return QStringLiteral("median %1 ms, max %2 ms (%3 scans)")
            .arg(mediana(), 0, 'f', 2)
            .arg(massimo(), 0, 'f', 2)
            .arg(valori.size());
    }
};

// The offscreen platform warns at every fixed-size dialog that it cannot pass size hints on: noise here.
QtMessageHandler predefinito = nullptr;

void messaggiQt(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    if (testo.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (predefinito)
        predefinito(tipo, contesto, testo);
}

// Where a dialog's opening went: to its show, from there to its window exposed by the display, to its
// first paint event, and that paint's pass.
struct Tappe
{
    Misure mostrato, esposto, pittura, passata;

    void aggiungi(const PrimaPittura& p)
    {
        if (p.mostratoNs < 0)
            return;
        mostrato.aggiungi(ms(p.mostratoNs));
        // A display that exposes the window before the show is over counts it at the show.
        const qint64 esposizione = std::max(p.espostoNs, p.mostratoNs);
        if (p.espostoNs >= 0 && esposizione <= p.pitturaNs) {
            esposto.aggiungi(ms(esposizione - p.mostratoNs));
            pittura.aggiungi(ms(p.pitturaNs - esposizione));
        }
        passata.aggiungi(ms(p.dipintoNs - p.pitturaNs));
    }
    void stampa(const char* mostra)
    {
        std::printf("  where it goes: %s %s\n", mostra, qPrintable(mostrato.testo()));
        std::printf("                 shown to its window exposed by the display %s\n", qPrintable(esposto.testo()));
        std::printf("                 exposed to its first paint event %s\n", qPrintable(pittura.testo()));
        std::printf("                 the first paint's pass %s\n", qPrintable(passata.testo()));
    }
};

// The print form may take at most this much longer than a bare dialog of its size to paint.
constexpr double ObiettivoSuNudoMs = 10;

// The scans, each from the Enter that ends the code to the print form painted, with where the time went;
// after each, a bare dialog of the form's size from its opening to painted, on the same display.
void misuraScansioni(int prodotti, StampaCronometrata& stampa, NessunaFinestra& finestre, bench::Obiettivi& obiettivi)
{
    // Scans: the code is typed first; the clock runs from its Enter.
    std::unique_ptr<FrmMain> main;
    avvia(stampa, finestre, main);
    QApplication::setActiveWindow(main.get());
    if (!QTest::qWaitForWindowActive(main.get()))
        std::fprintf(stderr, "the main window did not become active: the scans may not reach it\n");
    // The first scan comes a moment after the window has shown, as on a line: the window's idle work is done.
    QTest::qWait(1000);
    auto* casella = main->findChild<QLineEdit*>(QStringLiteral("txtCodice"));
    Tappe modulo;
    DialogoNudo nudo;
    Tappe tappeNudo;
    Misure nudi;
    // Scans come seconds apart: what the last one left to the event loop (the next form made ahead, the
    // list read again and repainted) is over before the next, and before the bare dialog.
    const auto sosta = [&main] {
        QApplication::setActiveWindow(main.get());
        QTest::qWait(30);
    };
    auto scansiona = [&](const QString& codice, const QString& atteso, Misure& consegna, Misure& rilettura) {
        // The print form just closed: the main window takes the keyboard back, as it does on a desktop.
        casella->setFocus(Qt::OtherFocusReason);
        sosta();
        casella->clear();
        QTest::keyClicks(casella, codice);
        stampa.chiusoNs = -1;
        stampa.ultimoCodice.clear();
        orologio.restart();
        QTest::keyClick(casella, Qt::Key_Return);
        while (stampa.chiusoNs < 0 && orologio.elapsed() < 5000)
            QApplication::processEvents();
        const qint64 fine = orologio.nsecsElapsed();
        const PrimaPittura& p = stampa.pittura;
        if (stampa.ultimoCodice != atteso || p.dipintoNs < 0) {
            std::fprintf(stderr, "scan %s reached %s%s\n", qPrintable(codice), qPrintable(stampa.ultimoCodice),
                         p.dipintoNs < 0 ? ", no form painted" : "");
            return;
        }
        consegna.aggiungi(ms(p.dipintoNs));
        rilettura.aggiungi(ms(fine - stampa.chiusoNs));
        modulo.aggiungi(p);
        // Back to the full list, as the operator's next click on "Tutti i prodotti".
        main->elenco().apriTutti();

        // The bare dialog, made while the station waits as the next form is, then opened.
        nudo.prepara(p.dimensione);
        sosta();
        if (const double nudoMs = nudo.apri(); nudoMs >= 0) {
            nudi.aggiungi(nudoMs);
            tappeNudo.aggiungi(nudo.pittura);
        }
    };

    Misure gtin13, gs1, cartone, interno, riletturaGtin, riletturaTutti;
    for (int k = 0; k < 30; ++k) {
        // A product with both GTINs, as nearly all are.
        int i = (k * 7919) % prodotti;
        while (!bench::haGtin(i))
            i = (i + 1) % prodotti;
        scansiona(gtinArticolo(i).mid(1), codiceProdotto(i), gtin13, riletturaGtin);
        scansiona(QStringLiteral("01") + gtinArticolo(i) + QStringLiteral("10L24065"), codiceProdotto(i), gs1,
                  riletturaGtin);
        scansiona(gtinCartone(i), codiceProdotto(i), cartone, riletturaGtin);
        scansiona(codiceProdotto(i), codiceProdotto(i), interno, riletturaTutti);
    }
    const QString piattaforma = QGuiApplication::platformName();
    std::printf("scan Enter to print form painted (%s), GTIN-13 (item GTIN): %s\n", qPrintable(piattaforma),
                qPrintable(gtin13.testo()));
    std::printf("scan Enter to print form painted (%s), GS1-128 (AI 01): %s\n", qPrintable(piattaforma),
                qPrintable(gs1.testo()));
    std::printf("scan Enter to print form painted (%s), GTIN-14 (case GTIN, second look-up): %s\n",
                qPrintable(piattaforma), qPrintable(cartone.testo()));
    std::printf("scan Enter to print form painted (%s), internal code: %s\n", qPrintable(piattaforma),
                qPrintable(interno.testo()));
    modulo.stampa("Enter to the form shown");
    std::printf("bare dialog of the form's size, each after a scan (%s), opened to painted: %s\n",
                qPrintable(piattaforma), qPrintable(nudi.testo()));
    tappeNudo.stampa("opened to the dialog shown");
    Misure tutte;
    for (const Misure* m : {&gtin13, &gs1, &cartone, &interno})
        tutte.aggiungi(*m);
    const bool obiettivo = tutte.valori.size() == 120 && tutte.mediana() < 20 && tutte.massimo() < 40;
    std::printf("Obiettivo: scan to print form painted (%s), median under 20 ms and worst under 40 ms, with %d "
                "products (all %zu scans: median %.2f ms, max %.2f ms): %s\n",
                qPrintable(piattaforma), prodotti, tutte.valori.size(), tutte.mediana(), tutte.massimo(),
                obiettivi.esito(QStringLiteral("scan to print form painted, median %1 ms, max %2 ms")
                                    .arg(tutte.mediana(), 0, 'f', 2)
                                    .arg(tutte.massimo(), 0, 'f', 2),
                                obiettivo));
    const double oltre = tutte.mediana() - nudi.mediana();
    std::printf("Obiettivo: scan to print form painted at most %.0f ms after a bare dialog of its size opened to "
                "painted (%s; medians %.2f and %.2f ms: %+.2f ms): %s\n",
                ObiettivoSuNudoMs, qPrintable(piattaforma), tutte.mediana(), nudi.mediana(), oltre,
                obiettivi.esito(QStringLiteral("print form %1 ms beyond a bare dialog").arg(oltre, 0, 'f', 2),
                                nudi.valori.size() == tutte.valori.size() && oltre <= ObiettivoSuNudoMs));
    std::printf("re-query after the print form, one-product list: %s\n", qPrintable(riletturaGtin.testo()));
    std::printf("re-query after the print form, full list: %s\n", qPrintable(riletturaTutti.testo()));
    main->hide();
    main.reset();
}

} // namespace

int main(int argc, char** argv)
{
    bench::PreparaProcesso();
    QApplication app(argc, argv);
    predefinito = qInstallMessageHandler(messaggiQt);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QStringList argomenti = app.arguments().mid(1);
    const bool soloScansioni = argomenti.value(0) == QLatin1String("--scansioni");
    if (soloScansioni)
        argomenti.removeFirst();
    const int prodotti = argomenti.size() > 0 ? argomenti.at(0).toInt() : 100000;
    const int pallet = argomenti.size() > 1 ? argomenti.at(1).toInt() : 1000000;
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);

    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    QDir(cartella.path()).mkpath(QStringLiteral("DataBase"));
    const QString dati = QStringLiteral(STIVORA_SOURCE_DIR "/data/");
    copia(dati + QStringLiteral("init.set"), cartella.path() + QStringLiteral("/init.set"));
    copia(dati + QStringLiteral("date.set"), cartella.path() + QStringLiteral("/date.set"));
    const QString ini = cartella.path() + QStringLiteral("/init.set");
    const auto compattazioni = [&ini](const char* valore) {
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PackProdotti"), QLatin1String(valore), ini);
        ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PackPrinted"), QLatin1String(valore), ini);
    };

    QElapsedTimer t;
    t.start();
    riempiProdotti(prodotti);
    std::printf("filled %d products in %.1f s\n", prodotti, t.elapsed() / 1000.0);
    StampaCronometrata stampa;
    NessunaFinestra finestre;
    bench::Obiettivi obiettivi;
    const auto conclusione = [&obiettivi] {
        std::printf("Obiettivo, every target line above: %s\n", qPrintable(obiettivi.verdetto()));
    };
    if (soloScansioni) {
        compattazioni("0");
        misuraScansioni(prodotti, stampa, finestre, obiettivi);
        conclusione();
        return 0;
    }
    t.restart();
    riempiArchivio(pallet);
    std::printf("filled %d archived pallets in %.1f s (Attivita.mdb %.0f MB)\n", pallet, t.elapsed() / 1000.0,
                QFileInfo(cartella.path() + QStringLiteral("/DataBase/Attivita.mdb")).size() / 1e6);

    // As the station ships (compactions off), the first start purging a day's pallets; then with both
    // compactions switched on, which run only once enough of a file is free.
    compattazioni("0");
    // The process's first window pays for Qt's own start (style, fonts): a start with the purge off takes
    // it, so that the two starts compared below differ only by the purge.
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("MesiPulizia"), QStringLiteral("000"), ini);
    avviaERiporta("first of the process, purge off", stampa, finestre, ini);
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("MesiPulizia"), QStringLiteral("003"), ini);
    const double conPulizia = avviaERiporta("as shipped, a day's pallets due for the purge", stampa, finestre, ini);
    const double senzaPulizia = avviaERiporta("as shipped, no pallet due for the purge", stampa, finestre, ini);
    const double aggiunta = conPulizia - senzaPulizia;
    std::printf("Obiettivo: the purge of a day's pallets adds at most %.0f ms to the load with %d pallets "
                "(%.1f ms with a purge due, %.1f ms without: %+.1f ms): %s\n",
                ObiettivoPuliziaMs, pallet, conPulizia, senzaPulizia, aggiunta,
                obiettivi.esito(QStringLiteral("the purge adds %1 ms to the load").arg(aggiunta, 0, 'f', 1),
                                aggiunta <= ObiettivoPuliziaMs));
    {
        // The next day: another day's pallets due, purged while another program keeps the disk busy.
        const QDateTime domani = QDateTime::currentDateTime().addDays(1);
        platform::Clock::setFixed(domani);
        platform::Database db = ApriAttivita();
        db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa) VALUES ('380123459999999990', ?)"),
                {domani.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))});
    }
    {
        DiscoOccupato disco(cartella.path() + QStringLiteral("/occupato.bin"));
        avviaERiporta("as shipped, the next day's pallets due for the purge, the disk busy", stampa, finestre, ini);
    }
    QFile::remove(cartella.path() + QStringLiteral("/occupato.bin"));
    platform::Clock::reset();
    const double passoPiuLungo = passiPiuLunghi.empty()
                                     ? 0
                                     : *std::max_element(passiPiuLunghi.begin(), passiPiuLunghi.end());
    std::printf("Obiettivo: every purge slice, commit included, within %.0f ms (longest %.1f ms): %s\n",
                ObiettivoPassoMs, passoPiuLungo,
                obiettivi.esito(QStringLiteral("longest purge slice %1 ms").arg(passoPiuLungo, 0, 'f', 1),
                                passoPiuLungo <= ObiettivoPassoMs));
    compattazioni("1");
    avviaERiporta("PackProdotti and PackPrinted on", stampa, finestre, ini);

    misuraScansioni(prodotti, stampa, finestre, obiettivi);

    // The first quarter of the archive's rows deleted, as a purge after a long stop leaves it: now a start
    // with the compactions switched on compacts the archive.
    {
        platform::Database db = ApriAttivita();
        db.exec(QStringLiteral("DELETE FROM Attivita WHERE rowid <= ?"),
                {db.scalar(QStringLiteral("SELECT max(rowid) / 4 FROM Attivita"))});
    }
    avviaERiporta("PackProdotti and PackPrinted on, a quarter of the archive deleted before", stampa, finestre, ini);

    // The real program from its launch, as shipped (compactions off), three times.
    compattazioni("0");
    const QString programma = cartella.path() + QStringLiteral("/stivora");
    QFile::remove(programma);
    if (!QFile::copy(QStringLiteral(STIVORA_PROGRAMMA), programma)) {
        std::fprintf(stderr, "cannot copy %s\n", STIVORA_PROGRAMMA);
        return 1;
    }
    QFile::setPermissions(programma, QFile::permissions(programma) | QFile::ExeOwner);
    for (int volta = 1; volta <= 3; ++volta) {
        const std::optional<AvvioProcesso> a = avviaProcesso(programma);
        if (!a) {
            std::printf("start-up from process launch: the main window did not paint within a minute\n");
            continue;
        }
        // The splash's timer starts just before the splash is painted, so its wait covers that paint.
        std::printf("start-up from process launch (stivora, offscreen, as shipped) to main window painted: %.1f ms, "
                    "of which the splash's fixed wait 2200 ms; without it %.1f ms (launch to splash painted "
                    "%.1f ms)\n",
                    a->mainMs, a->mainMs - 2200, a->splashMs);
    }
    conclusione();
    return 0;
}

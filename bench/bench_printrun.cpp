// The cost of one pallet in the print run, against an archive of 1,000,000 printed pallets, in a
// scratch program folder holding the shipped settings, the example product and the shipped layout
// Logistica.lpp. The archive's rows carry every column, as the run writes them (RigaArchivio of the
// example product's pallet), so the file is as large as a station's and its index as deep. Every
// connection of the process goes through a layer that counts what it asks of the disk (DiscoContato.h):
// the syncs (the waits for the disk), the bytes written, and the time the syncs took.
//  - durable commit of a pallet's row: one write transaction on the archive with synchronous=FULL that
//    inserts one pallet's row as the run writes it (its values, its SSCC, the print time of now), so
//    that it enters every index of the archive where the run's rows enter them; 200 of them, taken
//    before the run and again after it. Each pallet of a run makes exactly this commit: it is the
//    floor under any pallet, and what the run adds on top of it is the run's own cost;
//  - smallest commit: the same with a row of three columns inserted and deleted (median of 100), for
//    reference: it writes one page of each index, where a real row also splits pages as it lands;
//  - run without printer: checks, the numerator read, free serial, label data, the label made, archive
//    row committed, the label handed over, the product's last date (a recording printer in place of the
//    engine); the numerator's serials are taken, committed to the disk, 100 pallets at a time;
//  - layout to PDF: one label of Logistica.lpp rendered by the print engine to the PDF printer;
//  - whole run: both together, as the operator's "Stampa" does it.
// Each run is one print run of N pallets; the figures are its counts and time divided by N.
// The targets say whether the run adds work, whatever the disk: per pallet, the run without printer
// asks of the disk at most 1.1 times the syncs and the bytes of the pallet's own row commit, measured
// beside it (its numerator's commit every 100 pallets, the automatic folding back of the journal and
// whatever the run does once at its end fit within that); and the machine's own work per pallet, its
// time apart from the syncs, is at most 2.5 times the row commit's apart from its syncs, measured
// beside it, so that a loaded machine weighs on both alike: the label, the numerator and the checks
// beside the commit take 1.3 to 1.7 times it, and one more commit's worth of work per pallet shows. How the run's time compares with the commits is printed too: on a fast disk the machine's
// work is most of a pallet, on a slow one the syncs are.
//
// Usage: bench_printrun [pallets per run] [archived pallets] [file to keep the first label's PDF in]

#include "ArchivioBench.h"
#include "DiscoContato.h"
#include "ProcessoBench.h"
#include "common/CorsaEsempio.h"
#include "model/DatiEsempio.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/Pallet.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using bench::ArchiviaModello;
using bench::ConteggioDisco;
using bench::DiscoContato;
using bench::MessaggiSuErrore;
using bench::palletEsempio;
using bench::RigaModello;

// Pallets of other stations (Differ 100 onwards) so the numerator DEMO (station 001) searches a full
// archive; the first serials of DEMO are archived too, so the run starts by skipping them. The first
// row is written by the run's own code; the others copy its values, with their own SSCC and a print
// time 8 s apart (1,000,000 pallets over three months).
void riempiArchivio(int pallet)
{
    if (pallet <= 0)
        return;
    Pallet modello = palletEsempio();
    const QDateTime inizio = QDateTime::currentDateTime().addDays(-93);
    std::vector<QString> sscc;
    sscc.reserve(std::size_t(pallet));
    for (int serial = 1; serial <= 1000 && int(sscc.size()) < pallet; ++serial)
        sscc.push_back(ComponiSSCC({"3", "80", "12345", "001"}, serial).sscc);
    for (int stazione = 100; int(sscc.size()) < pallet; ++stazione) {
        const QString differ = QString::number(stazione);
        for (int serial = 1; serial <= 999999 && int(sscc.size()) < pallet; ++serial)
            sscc.push_back(ComponiSSCC({"3", "80", "12345", differ}, serial).sscc);
    }

    platform::Database db = ApriAttivita();
    db.begin();
    const RigaModello primo = ArchiviaModello(db, modello, sscc.front(), inizio);
    const QStringList& colonne = primo.colonne;
    QVariantList valori = primo.valori;
    const int colonnaSSCC = primo.riga.indexOf(QStringLiteral("SSCC"));
    const int colonnaData = primo.riga.indexOf(QStringLiteral("DataStampa"));

    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaAttivita, colonne));
    for (std::size_t i = 1; i < sscc.size(); ++i) {
        valori[colonnaSSCC] = sscc[i];
        valori[colonnaData] = inizio.addSecs(qint64(i) * 8).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        for (int k = 0; k < valori.size(); ++k)
            q.bindValue(k, valori.at(k));
        if (!q.exec()) {
            std::fprintf(stderr, "inserimento fallito: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
    db.commit();
}

// One durable commit on the archive: a write transaction with synchronous=FULL that inserts and
// deletes one row, as small as a commit gets. Median and worst of `volte`.
struct Commit
{
    double tipicoMs = 0; // the median, or the mean where the rare slow commits belong to the figure
    double massimoMs = 0;
    ConteggioDisco disco; // over all of them
    int volte = 0;
};

Commit commitDurevole(int volte)
{
    platform::Database db = ApriAttivita();
    db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    const QString sscc = ComponiSSCC({"3", "80", "12345", "999"}, 999999).sscc;
    std::vector<double> tempi;
    QElapsedTimer t;
    const ConteggioDisco prima = DiscoContato::Letto();
    for (int i = 0; i < volte; ++i) {
        t.start();
        db.begin();
        db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, ?, 'P')"),
                {sscc, QStringLiteral("01/03/2024 08:00:00")});
        db.exec(QStringLiteral("DELETE FROM Attivita WHERE SSCC = ?"), {sscc});
        db.commit();
        tempi.push_back(t.nsecsElapsed() / 1e6);
    }
    const ConteggioDisco disco = DiscoContato::Letto() - prima;
    std::sort(tempi.begin(), tempi.end());
    return {tempi[tempi.size() / 2], tempi.back(), disco, volte};
}

// The commit each pallet of a run makes: its row, as the run writes it, inserted into the archive in
// a transaction of its own with synchronous=FULL. The rows carry SSCCs of a station no numerator uses
// (from `primoSeriale`) and stay in the archive. Mean and worst of `volte`, in milliseconds.
Commit commitRigaPallet(int volte, int primoSeriale)
{
    platform::Database db = ApriAttivita();
    Pallet pallet = palletEsempio();
    std::vector<double> tempi;
    QElapsedTimer t;
    const ConteggioDisco prima = DiscoContato::Letto();
    for (int i = 0; i < volte; ++i) {
        pallet.SSCC = ComponiSSCC({"3", "80", "12345", "998"}, primoSeriale + i).sscc;
        const RigaAttivita riga = RigaArchivio(pallet, QDateTime::currentDateTime());
        t.start();
        db.begin();
        InserisciRigaAttivita(db, riga);
        db.commit();
        tempi.push_back(t.nsecsElapsed() / 1e6);
    }
    const ConteggioDisco disco = DiscoContato::Letto() - prima;
    double somma = 0;
    for (double x : tempi)
        somma += x;
    return {somma / volte, *std::max_element(tempi.begin(), tempi.end()), disco, volte};
}

double megabyte(const QString& file)
{
    return (QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6;
}

struct Misura
{
    double msPerPallet = 0;
    int etichette = 0;
    bool ok = false;
    ConteggioDisco disco; // over the whole run
};

Misura corsa(StampaEtichette& stampa, int pallet)
{
    const std::unique_ptr<LogicaStampa> logica = LogicaCorsaEsempio(stampa, QString::number(pallet));
    if (!logica)
        return {};
    QElapsedTimer t;
    const ConteggioDisco prima = DiscoContato::Letto();
    t.start();
    const EsitoCorsa esito = logica->stampa();
    Misura m;
    m.msPerPallet = double(t.nsecsElapsed()) / 1e6 / pallet;
    m.disco = DiscoContato::Letto() - prima;
    m.ok = esito.chiudi;
    m.etichette = esito.palletCompletati;
    return m;
}

// What a step asks of the disk and of the machine, each per commit or pallet: "n sync, n kB scritti,
// n ms nelle sync", and ", n ms fuori dalle sync" where the step's whole time is known (`msTotali`).
QString suDisco(const ConteggioDisco& d, int volte, std::optional<double> msTotali = std::nullopt)
{
    const double msSync = double(d.nsSync) / 1e6 / volte;
    QString testo = QStringLiteral("%1 sync, %2 kB scritti, %3 ms nelle sync")
                        .arg(double(d.sync) / volte, 0, 'f', 2)
                        .arg(double(d.byteScritti) / 1024.0 / volte, 0, 'f', 1)
                        .arg(msSync, 0, 'f', 3);
    if (msTotali)
        testo += QStringLiteral(", %1 ms fuori dalle sync").arg(*msTotali / volte - msSync, 0, 'f', 3);
    return testo;
}

// The machine's own work in a step, its time apart from the syncs, per commit or pallet.
double msFuoriSync(double msTotali, const ConteggioDisco& d, int volte)
{
    return (msTotali - double(d.nsSync) / 1e6) / volte;
}

// Per pallet of the run without printer, against a pallet's row commit measured beside it: at most this
// many times its syncs and bytes written, and this many times its machine's work apart from the syncs.
constexpr double LavoroDiscoMassimo = 1.1;
constexpr double LavoroMacchinaMassimo = 2.5;

} // namespace

int main(int argc, char** argv)
{
    bench::PreparaProcesso();
    if (!DiscoContato::Installa()) {
        std::fprintf(stderr, "il conteggio delle scritture non si installa\n");
        return 1;
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const int pallet = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int archiviati = argc > 2 ? std::atoi(argv[2]) : 1000000;
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    bench::Obiettivi obiettivi;

    QTemporaryDir cartella;
    if (!bench::ApriCartellaDiProva(cartella.path()))
        return 1;

    QElapsedTimer t;
    t.start();
    riempiArchivio(archiviati);
    std::printf("Archivio: %d pallet, ogni colonna della riga scritta dalla corsa, in %.1f s; Attivita.mdb %.0f MB\n",
                archiviati, t.nsecsElapsed() / 1e9, megabyte(PercorsoAttivita()));
    const Commit minimo = commitDurevole(100);
    std::printf("Commit più piccolo sull'archivio (synchronous=FULL, tre colonne inserite e cancellate): mediana "
                "%.3f ms, massimo %.3f ms su 100\n  per commit: %s\n",
                minimo.tipicoMs, minimo.massimoMs, qPrintable(suDisco(minimo.disco, minimo.volte)));
    const Commit prima = commitRigaPallet(200, 1);
    std::printf("Commit durevole della riga di un pallet, prima della corsa: media %.3f ms, massimo %.3f ms su 200\n"
                "  per commit: %s\n",
                prima.tipicoMs, prima.massimoMs,
                qPrintable(suDisco(prima.disco, prima.volte, prima.tipicoMs * prima.volte)));
    std::printf("Corsa di %d pallet, una copia per pallet\n", pallet);

    StampaRegistrata registrata;
    const Misura senza = corsa(registrata, pallet);
    const Commit dopo = commitRigaPallet(200, 1001);
    std::printf("Commit durevole della riga di un pallet, dopo la corsa: media %.3f ms, massimo %.3f ms su 200\n"
                "  per commit: %s\n",
                dopo.tipicoMs, dopo.massimoMs, qPrintable(suDisco(dopo.disco, dopo.volte, dopo.tipicoMs * dopo.volte)));
    const double commit = (prima.tipicoMs + dopo.tipicoMs) / 2;
    std::printf("  senza stampante        %8.3f ms/pallet (%.2f commit della riga di un pallet, %.2f commit più "
                "piccoli)%s\n    per pallet: %s\n",
                senza.msPerPallet, senza.msPerPallet / commit, senza.msPerPallet / minimo.tipicoMs,
                senza.ok ? "" : "  (corsa interrotta)",
                qPrintable(suDisco(senza.disco, pallet, senza.msPerPallet * pallet)));

    // The pallet's row commit, before and after the run together, against the run's pallet; a commit
    // that counted no sync went past the counting layer, and nothing is measured.
    const ConteggioDisco riga = prima.disco + dopo.disco;
    const int righe = prima.volte + dopo.volte;
    const double syncRiga = double(riga.sync) / righe;
    const double byteRiga = double(riga.byteScritti) / righe;
    const double syncCorsa = double(senza.disco.sync) / pallet;
    const double byteCorsa = double(senza.disco.byteScritti) / pallet;
    std::printf("Obiettivo: corsa senza stampante che non aggiunge lavoro al disco, per pallet al più %.1f volte le "
                "sync e i byte scritti del commit della riga di un pallet (%.2f sync, %.1f kB per pallet contro %.2f "
                "sync, %.1f kB per commit: %.2f e %.2f volte): %s\n",
                LavoroDiscoMassimo, syncCorsa, byteCorsa / 1024.0, syncRiga, byteRiga / 1024.0, syncCorsa / syncRiga,
                byteCorsa / byteRiga,
                obiettivi.esito(QStringLiteral("lavoro al disco per pallet %1 volte le sync, %2 volte i byte del "
                                               "commit della riga")
                                    .arg(syncCorsa / syncRiga, 0, 'f', 2)
                                    .arg(byteCorsa / byteRiga, 0, 'f', 2),
                                senza.ok && riga.sync > 0 && syncCorsa <= LavoroDiscoMassimo * syncRiga
                                    && byteCorsa <= LavoroDiscoMassimo * byteRiga));
    const double macchinaRiga = msFuoriSync(prima.tipicoMs * prima.volte + dopo.tipicoMs * dopo.volte, riga, righe);
    const double macchinaCorsa = msFuoriSync(senza.msPerPallet * pallet, senza.disco, pallet);
    std::printf("Obiettivo: lavoro della macchina per pallet della corsa senza stampante, fuori dalle sync, al più "
                "%.1f volte quello del commit della riga di un pallet (%.3f ms contro %.3f ms: %.2f volte): %s\n",
                LavoroMacchinaMassimo, macchinaCorsa, macchinaRiga, macchinaCorsa / macchinaRiga,
                obiettivi.esito(QStringLiteral("lavoro della macchina per pallet %1 volte quello del commit della riga")
                                    .arg(macchinaCorsa / macchinaRiga, 0, 'f', 2),
                                senza.ok && macchinaCorsa <= LavoroMacchinaMassimo * macchinaRiga));

    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    StampaMotore motore;
    Misura intera = corsa(motore, pallet);
    if (!intera.ok) {
        std::printf("  corsa intera           non misurabile: la stampa del modulo non è riuscita\n");
        return 2;
    }
    std::printf("  corsa intera (PDF)     %8.3f ms/pallet\n    per pallet: %s\n", intera.msPerPallet,
                qPrintable(suDisco(intera.disco, pallet, intera.msPerPallet * pallet)));
    std::printf("  di cui modulo in PDF   %8.3f ms/pallet\n", intera.msPerPallet - senza.msPerPallet);
    std::printf("Archivio dopo le corse: Attivita.mdb %.0f MB\n", megabyte(PercorsoAttivita()));
    std::printf("Obiettivo, ogni riga con un obiettivo qui sopra: %s\n", qPrintable(obiettivi.verdetto()));
    if (argc > 3) {
        const QStringList pdf =
            QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        if (!pdf.isEmpty()) {
            QFile::remove(QString::fromLocal8Bit(argv[3]));
            QFile::copy(Stampanti::CartellaPdf() + QLatin1Char('/') + pdf.first(), QString::fromLocal8Bit(argv[3]));
        }
    }
    return 0;
}

// A print run that a test kills at random moments: it opens the print form's logic on the example
// product of the program folder given and prints the pallets asked for to a printer that appends
// each printed SSCC to a log file, flushed to the disk before the label counts as printed; each label
// made (before its pallet is archived) goes to "<log file>.fatte" the same way. It works as the station
// does at its main window: the product list and the archive stay open all along (the main window's grid,
// the start-up purge between its slices), and the pallets are printed by a scan at a time, each a print
// form of at most 20 pallets.
//
//   corsa_interrotta <program folder> <log file> <pallets>
//   corsa_interrotta <program folder> <log file> <pallets> attendi [<quiet ms>]
//   corsa_interrotta <program folder> <log file> <reprints> ristampa <first count>
//   corsa_interrotta <program folder> pdf <pallets>
//
// The second form stays open after its run, as a station left idle: it makes the file InAttesa() in the
// program folder once the run is over, then waits until it is killed, or until the file Esci() appears
// and it ends as the station ends. With a quiet time, its journals' idle truncation waits that long
// after the last write instead of the station's half second. The third reprints the archived pallets in turn through the reprint
// form's logic, each with a new count of cases (the first count, then one more for each reprint); the
// log line of each label is its SSCC and that count. The fourth prints through the print engine to the
// printer init.set names.
//
// Exit code 0 when the whole run went through; 7 when it did, but a database file or journal it still
// held open had been deleted under it meanwhile (not told by the second form: files put back under an
// idle station are deleted under it on purpose).

#include "common/CorsaEsempio.h"
#include "common/DatabaseCancellati.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "platform/db/PagedList.h"
#include "reprint/LogicaRistampa.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

class StampaSuRegistro : public StampaEtichette
{
public:
    explicit StampaSuRegistro(const QString& percorso)
        : file_(percorso)
        , fatte_(percorso + QStringLiteral(".fatte"))
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)
            || !fatte_.open(QIODevice::WriteOnly | QIODevice::Append))
            std::fprintf(stderr, "registro non apribile\n");
    }
    void ImpostaStampante() override {}
    QString ControllaStampante() override
    {
        return file_.isOpen() && fatte_.isOpen() ? QString() : QStringLiteral("registro non apribile");
    }
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta&, const DatiEtichetta& dati, const QString&) override
    {
        // Drawing the label and syncing its document is most of a pallet's time.
        ::usleep(3000);
        pronta_ = dati[0].toLatin1() + nota + '\n';
        if (!scrivi(fatte_, *pronta_))
            return {QStringLiteral("registro non scritto")};
        return {};
    }
    EsitoStampaEtichetta ConsegnaEtichetta() override
    {
        if (pronta_ && !scrivi(file_, *std::exchange(pronta_, std::nullopt)))
            return {QStringLiteral("registro non scritto")};
        return {};
    }
    void ScartaEtichetta() override { pronta_.reset(); }

    QByteArray nota; // after the SSCC on each line

private:
    static bool scrivi(QFile& file, const QByteArray& riga)
    {
        return file.write(riga) == riga.size() && file.flush() && ::fsync(file.handle()) == 0;
    }

    QFile file_;
    QFile fatte_;
    std::optional<QByteArray> pronta_;
};

// Reprints the archived pallets in turn, `ristampe` times, the first with `cartoni` cases.
int ristampa(StampaSuRegistro& stampante, int ristampe, int cartoni)
{
    QStringList archiviati;
    {
        platform::Database attivita = ApriAttivita();
        for (const QSqlRecord& r : attivita.records(QStringLiteral("SELECT SSCC FROM Attivita ORDER BY rowid")))
            archiviati.append(r.value(0).toString());
    }
    if (archiviati.isEmpty())
        return 5;
    for (int i = 0; i < ristampe; ++i, ++cartoni) {
        LogicaRistampa logica({QStringLiteral("00.00.00"), &stampante});
        logica.carica();
        logica.attiva();
        logica.campi().txtSSCCCode = archiviati.at(i % archiviati.size());
        logica.cerca();
        if (!logica.campi().visStampa)
            return 6;
        logica.campi().txtCartoni = QString::number(cartoni);
        logica.esciCartoni();
        stampante.nota = ' ' + QByteArray::number(cartoni);
        if (!logica.stampa().chiudi)
            return 1;
    }
    return 0;
}

// Every message of the run goes to the standard error: nobody answers a box here.
class MessaggiSuErrore : public platform::Messenger
{
public:
    platform::MsgAnswer show(const platform::Message& m) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return platform::MsgAnswer::Ok;
    }
};

} // namespace

// `pallet` pallets of the example product to `stampa`, a print form of at most PalletPerScansione at a time.
int corsa(StampaEtichette& stampa, const char* pallet)
{
    constexpr int PalletPerScansione = 20;
    const QString testo = QString::fromLocal8Bit(pallet);
    const int tutti = testo.toInt();
    int restano = tutti;
    do {
        const int questi = std::min(restano, PalletPerScansione);
        // A run that fits one form gets the count as it was given; a longer one, each form its share.
        const std::unique_ptr<LogicaStampa> logica = LogicaCorsaEsempio(
            stampa, tutti > PalletPerScansione ? QString::number(questi) : testo);
        if (!logica)
            return 4;
        if (!logica->stampa().chiudi)
            return 1;
        restano -= questi;
    } while (restano > 0);
    return 0;
}

// What the station's main window keeps open while the operator scans and prints: its product list, and
// the archive that the start-up purge holds between its slices; and what it runs beside them, the
// journals' truncation once its writes pause.
struct FinestraPrincipale
{
    explicit FinestraPrincipale(int silenzioMs = platform::IdleWalTruncator::DefaultQuietMs)
        : giornali(std::make_unique<platform::IdleWalTruncator>(QStringList{PercorsoDataBase(), PercorsoAttivita()},
                                                                silenzioMs))
    {
        // A list that cannot be read stays closed, as the main window's does.
        try {
            prodotti.open({NomeTabellaProdotti, {}, {}, {}, 0});
            archivio.open({NomeTabellaAttivita, {}, {}, {}, 500});
        } catch (const platform::DatabaseError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        }
    }

    platform::PagedList prodotti{[] { return ApriDataBase(); }};
    platform::PagedList archivio{[] { return ApriAttivita(); }};
    const std::unique_ptr<platform::IdleWalTruncator> giornali;
};

// A run that went through, with a database or journal deleted under it, says so. Then the mark that the
// run is over: what is deleted from here on, the exit's closing of the databases deletes.
int esito(int codice)
{
    const QStringList cancellati = DatabaseCancellatiAperti(::getpid());
    if (codice == 0 && !cancellati.isEmpty()) {
        std::fprintf(stderr, "cancellati mentre erano aperti: %s\n", qPrintable(cancellati.join(QStringLiteral(", "))));
        codice = 7;
    }
    QFile segno(SegnoUscita(platform::ProgramFolder::path()));
    if (!segno.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "segno di uscita non scritto\n");
    return codice;
}

// After its run, the station left idle until the file Esci() appears (or it is killed).
int attendi(int codice)
{
    const QString cartella = platform::ProgramFolder::path();
    QFile segno(InAttesa(cartella));
    if (!segno.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "segno di attesa non scritto\n");
    segno.close();
    while (!QFile::exists(Esci(cartella)))
        ::usleep(20000);
    return codice;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool ristampe = argc == 6 && qstrcmp(argv[4], "ristampa") == 0;
    const bool inAttesa = (argc == 5 || argc == 6) && qstrcmp(argv[4], "attendi") == 0;
    if (argc != 4 && !ristampe && !inAttesa)
        return 2;
    const int silenzioMs = inAttesa && argc == 6 ? QByteArray(argv[5]).toInt()
                                                 : platform::IdleWalTruncator::DefaultQuietMs;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    platform::ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    if (!CaricaImpostazioni())
        return 3;
    const FinestraPrincipale principale(silenzioMs);

    if (qstrcmp(argv[2], "pdf") == 0) {
        StampaMotore motore;
        return esito(corsa(motore, argv[3]));
    }
    StampaSuRegistro stampante(QString::fromLocal8Bit(argv[2]));
    if (ristampe)
        return esito(ristampa(stampante, QByteArray(argv[3]).toInt(), QByteArray(argv[5]).toInt()));
    if (inAttesa) {
        const int codice = attendi(corsa(stampante, argv[3]));
        // As the station ends: its databases closed before the program goes.
        platform::Database::closeIdle();
        return codice;
    }
    return esito(corsa(stampante, argv[3]));
}

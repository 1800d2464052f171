// A print run that a test kills at random moments: it opens the print form's logic on the example
// product of the program folder given and prints the pallets asked for to a printer that appends
// each printed SSCC to a log file, flushed to the disk before the label counts as printed; each label
// made (before its pallet is archived) goes to "<log file>.fatte" the same way.
//
//   corsa_interrotta <program folder> <log file> <pallets>
//   corsa_interrotta <program folder> <log file> <reprints> ristampa <first count>
//   corsa_interrotta <program folder> pdf <pallets>
//
// The second form reprints the archived pallets in turn through the reprint form's logic, each with a
// new count of cases (the first count, then one more for each reprint); the log line of each label is
// its SSCC and that count. The third prints through the print engine to the printer init.set names.
//
// Exit code 0 when the whole run went through.

#include "common/CorsaEsempio.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "reprint/LogicaRistampa.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QFile>
#include <QLocale>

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

// A run of `pallet` pallets of the example product to `stampa`.
int corsa(StampaEtichette& stampa, const char* pallet)
{
    const std::unique_ptr<LogicaStampa> logica = LogicaCorsaEsempio(stampa, QString::fromLocal8Bit(pallet));
    if (!logica)
        return 4;
    return logica->stampa().chiudi ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool ristampe = argc == 6 && qstrcmp(argv[4], "ristampa") == 0;
    if (argc != 4 && !ristampe)
        return 2;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    platform::ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    if (!CaricaImpostazioni())
        return 3;

    if (qstrcmp(argv[2], "pdf") == 0) {
        StampaMotore motore;
        return corsa(motore, argv[3]);
    }
    StampaSuRegistro stampante(QString::fromLocal8Bit(argv[2]));
    if (ristampe)
        return ristampa(stampante, QByteArray(argv[3]).toInt(), QByteArray(argv[5]).toInt());
    return corsa(stampante, argv[3]);
}

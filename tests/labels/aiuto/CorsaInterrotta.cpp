// A print run that a test kills at random moments: it opens the print form's logic on the example
// product of the program folder given and prints the pallets asked for to a printer that appends
// each printed SSCC to a log file, flushed to the disk before the label counts as printed.
//
//   corsa_interrotta <program folder> <log file> <pallets>
//   corsa_interrotta <program folder> <log file> <reprints> ristampa <first count>
//
// The second form reprints the archived pallets in turn through the reprint form's logic, each with a
// new count of cases (the first count, then one more for each reprint); the log line of each label is
// its SSCC and that count.
//
// Exit code 0 when the whole run went through.

#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "reprint/LogicaRistampa.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {

class StampaSuRegistro : public StampaEtichette
{
public:
    explicit StampaSuRegistro(const QString& percorso)
        : file_(percorso)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
            std::fprintf(stderr, "registro non apribile\n");
    }
    void ImpostaStampante() override {}
    QString ControllaStampante() override
    {
        return file_.isOpen() ? QString() : QStringLiteral("registro non apribile");
    }
    EsitoStampaEtichetta PrintDati(const ModuloEtichetta&, const DatiEtichetta& dati) override
    {
        const QByteArray riga = dati[0].toLatin1() + nota + '\n';
        if (file_.write(riga) != riga.size() || !file_.flush() || ::fsync(file_.handle()) != 0)
            return {QStringLiteral("registro non scritto")};
        return {};
    }

    QByteArray nota; // after the SSCC on each line

private:
    QFile file_;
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool ristampe = argc == 6 && qstrcmp(argv[4], "ristampa") == 0;
    if (argc != 4 && !ristampe)
        return 2;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    platform::ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    if (!CaricaImpostazioni())
        return 3;

    StampaSuRegistro stampante(QString::fromLocal8Bit(argv[2]));
    if (ristampe)
        return ristampa(stampante, QByteArray(argv[3]).toInt(), QByteArray(argv[5]).toInt());
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = QStringLiteral("00.00.00");
    ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
    ambiente.stampa = &stampante;
    LogicaStampa logica(std::move(ambiente));
    logica.carica();
    if (logica.attiva(QStringLiteral("ART001")) != LogicaStampa::Attivazione::Riempita)
        return 4;
    logica.campi().txtQuantita = QString::fromLocal8Bit(argv[3]);
    return logica.stampa().chiudi ? 0 : 1;
}

// A print run that a test kills at random moments: it opens the print form's logic on the example
// product of the program folder given and prints the pallets asked for to a printer that appends
// each printed SSCC to a log file, flushed to the disk before the label counts as printed.
//
//   corsa_interrotta <program folder> <log file> <pallets>
//
// Exit code 0 when the whole run went through.

#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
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
        const QByteArray riga = dati[0].toLatin1() + '\n';
        if (file_.write(riga) != riga.size() || !file_.flush() || ::fsync(file_.handle()) != 0)
            return {QStringLiteral("registro non scritto")};
        return {};
    }

private:
    QFile file_;
};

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
    if (argc != 4)
        return 2;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    platform::ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    if (!CaricaImpostazioni())
        return 3;

    StampaSuRegistro stampante(QString::fromLocal8Bit(argv[2]));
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

// The cost of one pallet in the print run, against an archive of 1,000,000 printed pallets, in a
// scratch program folder holding the shipped settings, the example product and the shipped layout
// Logistica.lpp:
//  - run without printer: checks, free serial, label data, archive row and numerator committed,
//    product write-back (a recording printer in place of the engine);
//  - layout to PDF: one label of Logistica.lpp rendered by the print engine to the PDF printer;
//  - whole run: both together, as the operator's "Stampa" does it.
// Each run is one print run of N pallets; the figure is its time divided by N.
//
// Usage: bench_printrun [pallets per run] [archived pallets] [file to keep the first label's PDF in]

#include "model/DatiEsempio.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class MessaggiSuErrore : public platform::Messenger
{
public:
    platform::MsgAnswer show(const platform::Message& m) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(m.title), qPrintable(m.text));
        ++conteggio;
        return platform::MsgAnswer::Ok;
    }
    int conteggio = 0;
};

void copiaCartella(const QString& da, const QString& a)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sorgente = it.next();
        const QString destinazione = a + QLatin1Char('/') + QDir(da).relativeFilePath(sorgente);
        if (it.fileInfo().isDir())
            QDir().mkpath(destinazione);
        else
            QFile::copy(sorgente, destinazione);
    }
}

// Pallets of other stations (Differ 100 onwards) so the numerator DEMO (station 001) searches a full
// archive; the first serials of DEMO are archived too, so the run starts by skipping them.
void riempiArchivio(int pallet)
{
    platform::Database db = ApriAttivita();
    db.begin();
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("INSERT INTO Attivita (SSCC, Codice, DataStampa, Stato) VALUES (?, 'ART001', ?, 'P')"));
    const QString data = QStringLiteral("01/03/2024 08:00:00");
    int scritti = 0;
    for (int serial = 1; serial <= 1000 && scritti < pallet; ++serial, ++scritti) {
        q.addBindValue(ComponiSSCC({"3", "80", "12345", "001"}, serial).sscc);
        q.addBindValue(data);
        q.exec();
    }
    for (int stazione = 100; scritti < pallet; ++stazione) {
        const QString differ = QString::number(stazione);
        for (int serial = 1; serial <= 999999 && scritti < pallet; ++serial, ++scritti) {
            q.addBindValue(ComponiSSCC({"3", "80", "12345", differ}, serial).sscc);
            q.addBindValue(data);
            q.exec();
        }
    }
    db.commit();
}

struct Misura
{
    double msPerPallet = 0;
    int etichette = 0;
    bool ok = false;
};

Misura corsa(StampaEtichette& stampa, int pallet)
{
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = QStringLiteral("00.00.00");
    ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
    ambiente.stampa = &stampa;
    LogicaStampa logica(std::move(ambiente));
    logica.carica();
    if (logica.attiva(QStringLiteral("ART001")) != LogicaStampa::Attivazione::Riempita)
        return {};
    logica.campi().txtQuantita = QString::number(pallet);
    QElapsedTimer t;
    t.start();
    const EsitoCorsa esito = logica.stampa();
    Misura m;
    m.msPerPallet = double(t.nsecsElapsed()) / 1e6 / pallet;
    m.ok = esito.chiudi;
    m.etichette = esito.palletCompletati;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const int pallet = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int archiviati = argc > 2 ? std::atoi(argv[2]) : 1000000;
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);

    QTemporaryDir cartella;
    copiaCartella(QStringLiteral(STIVORA_SOURCE_DIR "/data"), cartella.path());
    platform::ProgramFolder::setPath(cartella.path());
    if (!CaricaImpostazioni()) {
        std::fprintf(stderr, "impostazioni mancanti\n");
        return 1;
    }
    CreaDatiEsempioSeNuovo();

    QElapsedTimer t;
    t.start();
    riempiArchivio(archiviati);
    std::printf("Archivio: %d pallet in %.1f s\n", archiviati, t.nsecsElapsed() / 1e9);
    std::printf("Corsa di %d pallet, una copia per pallet\n", pallet);

    StampaRegistrata registrata;
    const Misura senza = corsa(registrata, pallet);
    std::printf("  senza stampante        %8.3f ms/pallet%s\n", senza.msPerPallet,
                senza.ok ? "" : "  (corsa interrotta)");

    Stampanti::ImpostaCorrente(Stampanti::NomeStampantePdf);
    StampaMotore motore;
    Misura intera = corsa(motore, pallet);
    if (!intera.ok) {
        std::printf("  corsa intera           non misurabile: la stampa del modulo non è riuscita\n");
        return 2;
    }
    std::printf("  corsa intera (PDF)     %8.3f ms/pallet\n", intera.msPerPallet);
    std::printf("  di cui modulo in PDF   %8.3f ms/pallet\n", intera.msPerPallet - senza.msPerPallet);
    std::printf("Obiettivo: meno di 2 ms per pallet: %s\n", intera.msPerPallet < 2.0 ? "raggiunto" : "NON raggiunto");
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

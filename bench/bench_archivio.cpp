// The reprint form's and the archive grid's waits against an archive of 1,000,000 printed pallets, in a
// scratch program folder holding the shipped settings and the example product. The archive's rows carry
// every column as the print run writes them (RigaArchivio of the example product's pallet); besides
// their SSCC and print time (8 s apart, three months), the columns the grid shows vary as a station's
// do: 60 articles in runs of 40 pallets, the lot and the production and best-before dates of the day,
// the pieces, the format; some descriptions begin with an accented letter or hold accents and signs.
//  - an archive made before the grid's indexes: the grid window's first opening on it (the window
//    builds nothing and lists the newest pallets), then the start that builds them once, behind the
//    splash's "Caricamento" with its word of what is being done. Each is timed with the longest stretch
//    in which the station's event loop did not turn (a frozen window) and what the operator saw. Targets:
//    the first opening under 200 ms; at the start, no stretch without a turn over 200 ms, and the word shown;
//  - reprint form: a typed SSCC (bracketed, with its AI) to the form filled, median and worst of 50
//    pallets spread over the archive, each with its own connections as the form opens them;
//  - archive grid: the opening (the newest 500 by true print time), a sort by every column (texts in
//    Italian order), a filter on every column (an exact text, wildcards, a day), find next within the
//    listed rows.
// Each grid figure is the list as the grid reads it: row ids, then the first page shown (40 rows, every
// column formatted). Targets: the look-up under 20 ms; the opening, every sort, every filter and find
// next under 200 ms. The closing "Obiettivo" line is met only when every target line above it is.
//
// Usage: bench_archivio [archived pallets] [confronto]
// With "confronto" the grid is measured first without its indexes too, as the archive was before them.

#include "ArchivioBench.h"
#include "GrigliaBench.h"
#include "ProcessoBench.h"
#include "grid/ModelloGriglia.h"
#include "grid/RicercaGriglia.h"
#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DatiEsempio.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/Pallet.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "app/FrmSplash.h"
#include "app/IstanzaUnica.h"
#include "reprint/FrmSSCC0.h"
#include "reprint/LogicaRistampa.h"
#include "reprint/LogicaSSCC0.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double ObiettivoRicercaMs = 20;
constexpr double ObiettivoGrigliaMs = 200;
// The longest the station may go without a turn of its event loop while it waits at the start.
constexpr double ObiettivoFermoMs = 200;

using bench::ArchiviaModello;
using bench::MessaggiSuErrore;
using bench::palletEsempio;
using bench::RigaModello;
using bench::tempo;

constexpr int Articoli = 60;
constexpr int PalletPerCorsa = 40;

// The article of pallet i: runs of 40 pallets, the articles in a scrambled order; article 0 is the
// example product, the one the reprint can find in the product table.
int articolo(std::size_t i)
{
    const std::size_t corsa = i / PalletPerCorsa;
    return int((corsa * 7919 + corsa / 3) % Articoli);
}

// The description of article `art` (not 0): most plain, some beginning with an accented letter or with
// accents and signs inside, which Italian order places elsewhere than the engine's.
QString descrizione(int art)
{
    switch (art % 10) {
    case 1:
        return QStringLiteral("Àncora salata %1").arg(100 + art);
    case 2:
        return QStringLiteral("Caffè d'orzo %1").arg(100 + art);
    case 3:
        return QStringLiteral("Perù, riso %1").arg(100 + art);
    default:
        return QStringLiteral("Articolo di prova %1").arg(100 + art);
    }
}

struct Archivio
{
    std::vector<QString> sscc;
    QDateTime inizio;
    QString formatoEsempio;
    QString descrizioneEsempio;
};

QString dataStampa(const Archivio& a, std::size_t i)
{
    return a.inizio.addSecs(qint64(i) * 8).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Pallets of several stations; the first row is written by the run's own code, the others take its
// values with their own SSCC, print time and the grid's varying columns.
Archivio riempiArchivio(int pallet)
{
    Archivio a;
    Pallet modello = palletEsempio();
    a.inizio = QDateTime(QDate::currentDate().addDays(-93), QTime(6, 0));
    a.sscc.reserve(std::size_t(pallet));
    for (int stazione = 100; int(a.sscc.size()) < pallet; ++stazione) {
        const QString differ = QString::number(stazione);
        for (int serial = 1; serial <= 999999 && int(a.sscc.size()) < pallet; ++serial)
            a.sscc.push_back(ComponiSSCC({"3", "80", "12345", differ}, serial).sscc);
    }

    platform::Database db = ApriAttivita();
    db.begin();
    const RigaModello primo = ArchiviaModello(db, modello, a.sscc.front(), a.inizio);
    const QStringList& colonne = primo.colonne;
    QVariantList valori;
    const QVariantList& esempio = primo.valori;
    auto indice = [&](const char* nome) { return primo.riga.indexOf(QString::fromLatin1(nome)); };
    const int cSSCC = indice("SSCC"), cData = indice("DataStampa"), cCodice = indice("Codice"),
              cDescrizione = indice("Descrizione1"), cLotto = indice("Lotto"), cProduzione = indice("DataProduzione"),
              cScadenza = indice("DataScadenza"), cPezzi = indice("PezziTotale"), cFormato = indice("Formato"),
              cCliente = indice("CodiceArticolo");
    a.formatoEsempio = esempio.at(cFormato).toString();
    a.descrizioneEsempio = esempio.at(cDescrizione).toString();

    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaAttivita, colonne));
    for (std::size_t i = 1; i < a.sscc.size(); ++i) {
        const QDateTime momento = a.inizio.addSecs(qint64(i) * 8);
        const QDate giorno = momento.date();
        const int art = articolo(i);
        valori = esempio;
        valori[cSSCC] = a.sscc[i];
        valori[cData] = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (art != 0) {
            valori[cCodice] = QStringLiteral("ART%1").arg(100 + art);
            valori[cDescrizione] = descrizione(art);
            valori[cCliente] = QStringLiteral("CL-%1").arg(100 + art);
            valori[cFormato] = QStringLiteral("%1 x %2 g").arg(6 + art % 4 * 6).arg(250 + art % 5 * 250);
            valori[cPezzi] = 60 + art % 8 * 12;
        }
        valori[cLotto] =
            QStringLiteral("L%1%2").arg(giorno.toString(QStringLiteral("yyMMdd"))).arg(art, 2, 10, QLatin1Char('0'));
        valori[cProduzione] = giorno.toString(QStringLiteral("dd/MM/yyyy"));
        valori[cScadenza] = giorno.addDays(180).toString(QStringLiteral("dd/MM/yyyy"));
        for (int k = 0; k < valori.size(); ++k)
            q.bindValue(k, valori.at(k));
        if (!q.exec()) {
            std::fprintf(stderr, "inserimento fallito: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
    db.commit();
    return a;
}

double megabyte(const QString& file)
{
    return (QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6;
}

// Every target line's verdict; the closing line's is theirs together. The comparison without the
// grid's indexes (confronto) shows how it was before and is no target.
bench::Obiettivi obiettivi;
bool soloConfronto = false;

// ---- The reprint form's look-up ------------------------------------------------------------------------

struct TempiRicerca
{
    double primaMs = 0;
    double medianaMs = 0;
    double massimoMs = 0;
    int riempiti = 0;
    int volte = 0;
};

TempiRicerca ricercaRistampa(const Archivio& a)
{
    // Pallets of the example product spread over the archive, the oldest and newest among them.
    std::vector<std::size_t> righe;
    const std::size_t passo = std::max<std::size_t>(1, a.sscc.size() / 50);
    for (std::size_t i = 0; i < a.sscc.size() && righe.size() < 50; i += passo) {
        std::size_t r = i;
        while (r < a.sscc.size() && articolo(r) != 0)
            ++r;
        if (r < a.sscc.size())
            righe.push_back(r);
    }
    StampaRegistrata stampante;
    TempiRicerca t;
    std::vector<double> tempi;
    for (std::size_t r : righe) {
        LogicaRistampa logica({QStringLiteral("00.00.00"), &stampante});
        logica.carica();
        logica.attiva();
        QElapsedTimer cronometro;
        cronometro.start();
        logica.campi().txtSSCCCode = QStringLiteral("(00)") + a.sscc[r];
        (void)logica.cerca();
        tempi.push_back(cronometro.nsecsElapsed() / 1e6);
        if (logica.campi().datiVisibili && logica.campi().visStampa)
            ++t.riempiti;
    }
    t.volte = int(tempi.size());
    if (tempi.empty())
        return t;
    t.primaMs = tempi.front();
    std::sort(tempi.begin(), tempi.end());
    t.medianaMs = tempi[tempi.size() / 2];
    t.massimoMs = tempi.back();
    return t;
}

// ---- The archive grid ------------------------------------------------------------------------------------

struct Figura
{
    QString cosa;
    double ms = 0;
    int righe = 0;
    double obiettivo = ObiettivoGrigliaMs;
};

std::vector<Figura> figure;

void riporta(const Figura& f)
{
    if (soloConfronto) {
        std::printf("  %-62s %8.1f ms %5d righe  (confronto)\n", qPrintable(f.cosa), f.ms, f.righe);
        return;
    }
    std::printf(
        "  %-62s %8.1f ms %5d righe  (obiettivo %.0f ms: %s)\n", qPrintable(f.cosa), f.ms, f.righe, f.obiettivo,
        obiettivi.esito(QStringLiteral("griglia, %1 %2 ms").arg(f.cosa).arg(f.ms, 0, 'f', 1), f.ms < f.obiettivo));
    figure.push_back(f);
}

void grigliaArchivio(const Archivio& a)
{
    LogicaSSCC0 logica([] { return ApriAttivita(); });
    ModelloGriglia& modello = logica.modello();
    RicercaGriglia& ricerca = logica.ricerca();
    const ColonneGriglia& colonne = modello.colonne();

    bool aperta = false;
    riporta({QStringLiteral("apertura (i 500 piu' recenti)"), tempo(modello, [&] { aperta = logica.apri(); }),
             modello.rowCount()});
    if (!aperta || modello.rowCount() != 500 || modello.codice(0) != a.sscc.back())
        std::printf("  ATTENZIONE: la griglia non elenca i 500 pallet piu' recenti\n");

    std::printf("Ordinamento (tutto l'archivio, i primi 500 nell'ordine della colonna, i testi in ordine "
                "alfabetico italiano):\n");
    for (int c = 0; c < colonne.numero(); ++c) {
        const QString nome = colonne.intestazione(c).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
        riporta({QStringLiteral("ordina per %1 (colonna %2)").arg(nome).arg(c),
                 tempo(modello, [&] { ricerca.ordina(c); }), modello.rowCount()});
        // The descriptions that begin with "À" come first, with the "A", not after "z".
        if (c == 3 && !modello.valore(0, 3).toString().startsWith(QStringLiteral("Àncora")))
            std::printf("  ATTENZIONE: le descrizioni non sono in ordine alfabetico italiano\n");
    }

    // Values of a pallet in the middle of the archive, and of one near its start (older than any list).
    const std::size_t mezzo = a.sscc.size() / 2;
    const std::size_t vecchio = 3 * PalletPerCorsa + 1;
    const QString giornoMezzo = dataStampa(a, mezzo).left(10);
    const QString giornoVecchio = dataStampa(a, vecchio).left(10);
    const int artMezzo = articolo(mezzo);
    const QString codiceMezzo = artMezzo == 0 ? QStringLiteral("ART001") : QStringLiteral("ART%1").arg(100 + artMezzo);
    const QString lottoVecchio =
        QStringLiteral("L%1%2")
            .arg(a.inizio.addSecs(qint64(vecchio) * 8).date().toString(QStringLiteral("yyMMdd")))
            .arg(articolo(vecchio), 2, 10, QLatin1Char('0'));
    struct Filtro
    {
        int colonna;
        QString testo;
        const char* nota;
    };
    const std::vector<Filtro> filtri = {
        {0, a.sscc[mezzo], "un pallet"},
        {1, giornoMezzo, "il giorno intero"},
        {1, giornoVecchio, "il primo giorno dell'archivio"},
        {2, codiceMezzo, "un articolo"},
        {3, QStringLiteral("*prova 1*"), "contiene, molti"},
        {3, QStringLiteral("*nessuno*"), "contiene, nessuno: tutto l'archivio"},
        {3, a.descrizioneEsempio, "testo esatto"},
        {4, QStringLiteral("*zzz"), "finisce con, nessuno"},
        {5, lottoVecchio, "un lotto dei primi giorni"},
        {6, giornoVecchio, "un giorno"},
        {7, QStringLiteral("00108"), "un numero"},
        {8, a.formatoEsempio, "testo esatto"},
        {9,
         QDate::fromString(giornoMezzo, QStringLiteral("dd/MM/yyyy"))
             .addDays(180)
             .toString(QStringLiteral("dd/MM/yyyy")),
         "un giorno"},
        {10, QStringLiteral("CL-1*"), "comincia con"},
        {11, QStringLiteral("A"), "nessuno"},
    };
    std::printf("Filtro (tutto l'archivio, al massimo 500, i piu' recenti prima):\n");
    for (const Filtro& f : filtri) {
        const QString testo = colonne.normalizzaRicerca(f.colonna, f.testo);
        riporta({QStringLiteral("filtra %1 = %2 (%3)").arg(colonne.campo(f.colonna), testo, QString::fromUtf8(f.nota)),
                 tempo(modello, [&] { ricerca.filtra(f.colonna, testo); }), modello.rowCount()});
    }

    std::printf("Trova successivo (nelle righe elencate):\n");
    logica.apri();
    const QString ultimaDescrizione = modello.valore(modello.rowCount() - 1, 3).toString();
    std::optional<int> trovata;
    riporta({QStringLiteral("trova successivo Descrizione1 = la descrizione dell'ultima riga"),
             tempo(modello, [&] { trovata = ricerca.cercaSuccessiva(3, ultimaDescrizione, 0); }),
             trovata ? *trovata : -1});
    riporta({QStringLiteral("trova successivo DtStampa = il giorno della prima riga"),
             tempo(modello,
                   [&] {
                       trovata = ricerca.cercaSuccessiva(
                           1, colonne.normalizzaRicerca(1, modello.valore(0, 1).toString().left(10)), 0);
                   }),
             trovata ? *trovata : -1});
}

int indiciGriglia()
{
    platform::Database db = ApriAttivita();
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name GLOB ?"),
                {QStringLiteral("Attivita_Griglia_*")})
        .toInt();
}

// What the operator sees while `azione` runs on the station's thread: how long it took, the longest
// stretch in which the event loop did not turn (nothing repaints, the animation and the clock stop), and
// the words the splash showed of what was being done, with the turns of its animation.
struct Vista
{
    double totaleMs = 0;
    double fermoMassimoMs = 0;
    QStringList parole;
    int animazioni = 0;
};

Vista osserva(const std::function<void()>& azione, const FrmSplash* splash = nullptr)
{
    Vista v;
    QElapsedTimer t;
    t.start();
    qint64 ultimoTurno = 0;
    QString caricamento;
    QTimer turni;
    QObject::connect(&turni, &QTimer::timeout, [&] {
        const qint64 adesso = t.nsecsElapsed();
        v.fermoMassimoMs = std::max(v.fermoMassimoMs, (adesso - ultimoTurno) / 1e6);
        ultimoTurno = adesso;
        if (!splash)
            return;
        const QLabel* parola = splash->findChild<QLabel*>(QStringLiteral("lblAttesa"));
        if (parola->isVisible() && !v.parole.contains(parola->text()))
            v.parole.append(parola->text());
        const QString testo = splash->findChild<QLabel*>(QStringLiteral("lblRicercaRete"))->text();
        if (testo != caricamento && !caricamento.isEmpty())
            ++v.animazioni;
        caricamento = testo;
    });
    turni.start(10);
    azione();
    const qint64 fine = t.nsecsElapsed();
    v.fermoMassimoMs = std::max(v.fermoMassimoMs, (fine - ultimoTurno) / 1e6);
    v.totaleMs = fine / 1e6;
    return v;
}

// The archive grid's first opening on an archive without its indexes, as the reprint form opens it, then
// the start that builds them: the main window's load behind the splash.
void primaApertura(int archiviati)
{
    const int prima = indiciGriglia();
    int righe = 0;
    const Vista griglia = osserva([&] {
        FrmSSCC0 finestra(nullptr);
        righe = finestra.logica().modello().rowCount();
    });
    const int dopoGriglia = indiciGriglia();
    std::printf("Prima apertura della griglia dell'archivio senza i suoi indici (%d di 10; finestra frmSSCC0 creata e "
                "riempita): %.1f ms, %d righe, indici creati dalla finestra: %d; fermo %.1f ms (obiettivo %.0f ms: "
                "%s)\n",
                prima, griglia.totaleMs, righe, dopoGriglia - prima, griglia.fermoMassimoMs, ObiettivoGrigliaMs,
                obiettivi.esito(QStringLiteral("prima apertura della griglia senza i suoi indici, fermo %1 ms, "
                                               "indici creati %2")
                                    .arg(griglia.fermoMassimoMs, 0, 'f', 1)
                                    .arg(dopoGriglia - prima),
                                dopoGriglia == prima && griglia.fermoMassimoMs < ObiettivoGrigliaMs));

    QTemporaryDir altrove;
    IstanzaUnica istanza(altrove.filePath(QStringLiteral("Stivora.lock")));
    FrmSplash splash(istanza, [] {
        // The load's step that upgrades the databases (the main window's load runs it after the settings).
        AggiornaDatabase();
        return nullptr;
    });
    splash.carica();
    splash.show();
    QApplication::processEvents();
    const Vista avvio = osserva([&] { splash.avvia(); }, &splash);
    const int dopoAvvio = indiciGriglia();
    const QString parole = avvio.parole.isEmpty() ? QStringLiteral("nessuna")
                                                  : QStringLiteral("%1, da \"%2\" a \"%3\"")
                                                        .arg(avvio.parole.size())
                                                        .arg(avvio.parole.first(), avvio.parole.last());
    std::printf("All'avvio seguente, dietro \"Caricamento\": indici creati %d in %.1f s con %d pallet; fermo massimo "
                "%.1f ms; l'animazione e' avanzata %d volte; scritte mostrate: %s (obiettivo: scritta mostrata e "
                "fermo sotto %.0f ms: %s)\n",
                dopoAvvio - dopoGriglia, avvio.totaleMs / 1000, archiviati, avvio.fermoMassimoMs, avvio.animazioni,
                qPrintable(parole), ObiettivoFermoMs,
                obiettivi.esito(QStringLiteral("avvio che crea gli indici, fermo %1 ms, %2 indici, scritte %3")
                                    .arg(avvio.fermoMassimoMs, 0, 'f', 1)
                                    .arg(dopoAvvio - dopoGriglia)
                                    .arg(avvio.parole.size()),
                                dopoAvvio == 10 && !avvio.parole.isEmpty() && avvio.fermoMassimoMs < ObiettivoFermoMs));
}

} // namespace

int main(int argc, char** argv)
{
    bench::PreparaProcesso();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const int archiviati = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const bool confronto = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("confronto");
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);

    QTemporaryDir cartella;
    if (!bench::ApriCartellaDiProva(cartella.path()))
        return 1;

    // An archive made before the grid's indexes: filled without them; the grid opened on it, then the
    // start gives them.
    {
        platform::Database db = ApriAttivita();
        for (const QSqlRecord& r :
             db.records(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name GLOB ?"),
                        {QStringLiteral("Attivita_Griglia_*")}))
            db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(r.value(0).toString()));
    }
    QElapsedTimer t;
    t.start();
    const Archivio archivio = riempiArchivio(archiviati);
    std::printf("Archivio: %d pallet, ogni colonna della riga scritta dalla corsa, in %.1f s; Attivita.mdb %.0f MB\n",
                archiviati, t.nsecsElapsed() / 1e9, megabyte(PercorsoAttivita()));
    if (confronto) {
        std::printf("Griglia senza gli indici della griglia (come prima, nessun obiettivo):\n");
        soloConfronto = true;
        grigliaArchivio(archivio);
        soloConfronto = false;
    }
    {
        platform::Database db = ApriAttivita();
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    primaApertura(archiviati);
    std::printf("Attivita.mdb con gli indici: %.0f MB\n", megabyte(PercorsoAttivita()));

    const TempiRicerca r = ricercaRistampa(archivio);
    std::printf("Ristampa, SSCC digitato \"(00)...\" fino al modulo riempito, %d pallet (%d riempiti): prima %.2f ms, "
                "mediana %.2f ms, massimo %.2f ms (obiettivo %.0f ms: %s)\n",
                r.volte, r.riempiti, r.primaMs, r.medianaMs, r.massimoMs, ObiettivoRicercaMs,
                obiettivi.esito(QStringLiteral("ristampa, massimo %1 ms, %2 di %3 riempiti")
                                    .arg(r.massimoMs, 0, 'f', 2)
                                    .arg(r.riempiti)
                                    .arg(r.volte),
                                r.riempiti == r.volte && r.massimoMs < ObiettivoRicercaMs));

    std::printf("Griglia dell'archivio (righe lette come le mostra la griglia: id, poi la prima pagina):\n");
    grigliaArchivio(archivio);
    const auto peggiore = std::max_element(figure.begin(), figure.end(),
                                           [](const Figura& x, const Figura& y) { return x.ms < y.ms; });
    std::printf(
        "Obiettivo, ogni riga con un obiettivo qui sopra: prima apertura della griglia senza indici e avvio che "
        "li crea senza fermi oltre %.0f ms, ricerca SSCC sotto %.0f ms, apertura, ordinamenti, filtri e trova "
        "successivo della griglia sotto %.0f ms (il peggiore %.1f ms, %s): %s\n",
        ObiettivoFermoMs, ObiettivoRicercaMs, ObiettivoGrigliaMs, peggiore->ms, qPrintable(peggiore->cosa),
        qPrintable(obiettivi.verdetto()));
    if (messaggi.conteggio > 0)
        std::printf("(%d messaggi mostrati durante le misure)\n", messaggi.conteggio);
    return 0;
}

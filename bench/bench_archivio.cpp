// The reprint form's and the archive grid's waits against an archive of 1,000,000 printed pallets, in a
// scratch program folder holding the shipped settings and the example product. The archive's rows carry
// every column as the print run writes them (RigaArchivio of the example product's pallet); besides
// their SSCC and print time (8 s apart, three months), the columns the grid shows vary as a producer's
// do: 6,000 products printed in runs of 1 to 18 pallets, the popular ones most, each with the lot of
// its day (some 90,000 lots), the production and best-before dates of the day, its pieces, format and
// client code; some runs carry a description the operator typed, so that the first description holds
// some 19,000 texts and the second some 3,000, accented, in upper case, a few empty.
//  - an archive made before the grid's indexes: the grid window's first opening on it (the window
//    builds nothing and lists the newest pallets), then the start that builds them once, behind the
//    splash's "Caricamento" with its word of what is being done. Each is timed with the longest stretch
//    in which the station's event loop did not turn (a frozen window) and what the operator saw. Targets:
//    the first opening under 200 ms; at the start, no stretch without a turn over 200 ms, and the word shown;
//  - reprint form: a typed SSCC (bracketed, with its AI) to the form filled, median and worst of 50
//    pallets spread over the archive, each with its own connections as the form opens them;
//  - archive grid: the opening (the newest 500 by true print time), a sort by every column (texts in
//    Italian order), a filter on every column (an exact text, wildcards, a day), find next within the
//    listed rows. Beside each filter with wildcards, the engine's own count of the matches over the
//    table (SELECT count(*) ... LIKE), the plain scan of the column, without a target.
// Each grid figure is the list as the grid reads it: row ids, then the first page shown (40 rows, every
// column formatted). Targets: the look-up under 20 ms; the opening, every sort, every filter and find
// next under 200 ms. The closing "Obiettivo" line is met only when every target line above it is.
//
// With "distinti" the archive is one whose lots are all distinct (a lot per pallet, "L" and the pallet's
// number in seven digits, as many producers print them) and whose first description carries an order
// number on 30% of the pallets (" - ord. N" on a quarter, " ordine N" on a twentieth, N of six digits), so
// that a filter matches anything from a few to hundreds of thousands of distinct values; its filters are
// those of the other archive and, on these two columns, texts that match from 300 to 250,000 values.
//
// Usage: bench_archivio [archived pallets] [confronto|distinti]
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
#include "platform/db/Database.h"
#include "platform/Messenger.h"
#include "platform/OrdineItaliano.h"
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

#include <QSet>

#include <algorithm>
#include <cstdio>
#include <random>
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

// ---- An archive as a producer's -------------------------------------------------------------------------
//
// A catalogue of thousands of products, each with its description, second description, client code,
// format and pieces; the pallets are printed in runs of one product (1 to 18 pallets), the popular
// products far more often than the rest, so that each product printed on a day has that day's lot. Some
// runs carry a description the operator typed (the product's with a note or an order number, or written
// again in other case), so that the first description holds about 19,000 texts and the lot close to
// 90,000, the second description about 3,000; some texts are in upper case, some accented, some empty.

constexpr int Prodotti = 6000;
constexpr int ProdottiFrequenti = 300;

const char* const Categorie[] = {
    "Caffè macinato",
    "CAFFÈ ESPRESSO",
    "Caffè decaffeinato",
    "Tè verde",
    "Tè nero",
    "Orzo solubile",
    "Cioccolata calda",
    "Biscotti al burro",
    "Passata di pomodoro",
    "Pomodori pelati",
    "Olio extra vergine",
    "Olio di semi",
    "Àncora salata",
    "Perù, riso",
    "Riso Carnaroli",
    "Pasta di semola",
    "PASTA ALL'UOVO",
    "Farina tipo 00",
    "Zucchero di canna",
    "Miele millefiori",
    "Confettura di pesche",
    "Tonno all'olio",
    "Latte UHT",
    "Yogurt intero",
    "Gnocchi di patate",
    "Crème caramel",
    "Mozzarella",
    "Parmigiano 24 mesi",
    "Pesto alla genovese",
    "Sugo all'arrabbiata",
    "Nocciole tostate",
    "Mandorle pelate",
    "Éclair al cioccolato",
    "Würstel di pollo",
    "Sale marino",
    "Grissini torinesi",
    "Taralli pugliesi",
    "Cantucci toscani",
    "Polpa di pomodoro",
    "Fagioli borlotti",
    "Ceci lessati",
    "Lenticchie",
    "Funghi porcini",
    "Olive verdi",
    "Capperi sotto sale",
    "Salsa di soia",
    "Maionese",
    "Ketchup",
    "Senape",
    "Vino rosso",
    "Prosecco",
    "Birra chiara",
    "Succo d'arancia",
    "Nettare di pera",
    "Tisana ai frutti",
    "Camomilla",
    "Cracker salati",
    "Fette biscottate",
    "Panettone",
    "Pandoro",
};
const char* const Varianti[] = {
    "",         "bio",           "classico", "extra",  "DOP",       "senza glutine", "light",       "gusto intenso",
    "per moka", "alla nocciola", "piccante", "dolce",  "integrale", "RISERVA",       "qualità oro", "linea bar",
    "n. 5",     "n. 7",          "fine",     "grosso", "IGP",       "100% arabica",  "per bar",     "famiglia",
};
const char* const Pesi[] = {"125 g", "250 g", "500 g",  "700 g", "1 kg",  "750 ml", "1 l",   "3 kg",
                            "200 g", "400 g", "1000 g", "100 g", "150 g", "300 g",  "350 g", "2 kg"};
const char* const Seconde[] = {
    "Conf. da %1 pz",   "Cartone %1 pezzi",   "Per GDO cod. %1",       "Qualità superiore n. %1",
    "CONSEGNA ZONA %1", "Spedizione Perù %1", "Prodotto in Italia %1", "Linea Horeca %1",
    "Export UE %1",     "cliente %1",
};

template <std::size_t N>
const char* scegli(const char* const (&elenco)[N], quint64 h)
{
    return elenco[h % N];
}

// A number of `p` scrambled, the same each time: which words a product's texts take.
quint64 mescola(quint64 p, quint64 sale)
{
    quint64 h = (p + 1) * 0x9E3779B97F4A7C15ull ^ sale * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

struct Prodotto
{
    QString codice;
    QString descrizione1;
    QString descrizione2;
    QString cliente;
    QString formato;
    int pezzi = 0;
    int formaLotto = 0;
};

// Product 0 is the example product, whose values the caller gives.
std::vector<Prodotto> catalogo(const Prodotto& esempio)
{
    std::vector<Prodotto> out{esempio};
    out.reserve(Prodotti);
    for (int p = 1; p < Prodotti; ++p) {
        Prodotto x;
        x.codice = QStringLiteral("ART%1").arg(p, 4, 10, QLatin1Char('0'));
        const quint64 h = mescola(quint64(p), 1);
        QString d = QString::fromUtf8(scegli(Categorie, h));
        const QString variante = QString::fromUtf8(scegli(Varianti, h >> 8));
        if (!variante.isEmpty())
            d += QLatin1Char(' ') + variante;
        d += QLatin1Char(' ') + QString::fromUtf8(scegli(Pesi, h >> 16));
        // Every fifth product was entered in upper case; one is without a description at all.
        x.descrizione1 = p == 4999 ? QString() : p % 5 == 0 ? d.toUpper() : d;
        // A third of the products have no second description.
        const quint64 h2 = mescola(quint64(p), 2);
        if (h2 % 3 != 0)
            x.descrizione2 = QString::fromUtf8(scegli(Seconde, h2 >> 4)).arg(1 + (h2 >> 12) % 700);
        x.cliente = p % 4 == 0 ? QString() : QStringLiteral("CL-%1").arg(100 + p % 900);
        x.pezzi = 12 + int(h % 8) * 12;
        x.formato =
            QStringLiteral("%1 x %2").arg(6 + int(h >> 24) % 4 * 6).arg(QString::fromUtf8(scegli(Pesi, h >> 16)));
        x.formaLotto = p % 3;
        out.push_back(x);
    }
    return out;
}

// The lot of product `p` made on `giorno`: a producer writes it one of three ways, each holding the
// product's number so that every product has a lot of its own each day.
QString lotto(const Prodotto& x, int p, const QDate& giorno)
{
    const QString numero = QStringLiteral("%1").arg(p, 4, 10, QLatin1Char('0'));
    switch (x.formaLotto) {
    case 0:
        return QStringLiteral("L") + giorno.toString(QStringLiteral("yyMMdd")) + QLatin1Char('-') + numero;
    case 1:
        return giorno.toString(QStringLiteral("yy"))
               + QStringLiteral("%1").arg(giorno.dayOfYear(), 3, 10, QLatin1Char('0')) + numero;
    default:
        return numero + QLatin1Char('/') + giorno.toString(QStringLiteral("ddMMyy"));
    }
}

struct Archivio
{
    std::vector<QString> sscc;
    std::vector<qint16> prodotto; // the product of each pallet
    std::vector<Prodotto> catalogo;
    QDateTime inizio;
    QString formatoEsempio;
    QString descrizioneEsempio;
    int descrizioni1 = 0; // distinct texts of the column
    int descrizioni2 = 0;
    int lotti = 0;
    QString primaDescrizione; // the first non-empty Descrizione1 in Italian order
};

QString dataStampa(const Archivio& a, std::size_t i)
{
    return a.inizio.addSecs(qint64(i) * 8).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The archive whose lots are all distinct, with order numbers in the first description.
bool lottiDistinti = false;

QString lottoPallet(std::size_t i)
{
    return QStringLiteral("L%1").arg(qulonglong(i), 7, 10, QLatin1Char('0'));
}

QString lottoDi(const Archivio& a, std::size_t i)
{
    if (lottiDistinti)
        return lottoPallet(i);
    const int p = a.prodotto[i];
    return lotto(a.catalogo[std::size_t(p)], p, a.inizio.addSecs(qint64(i) * 8).date());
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
              cDescrizione = indice("Descrizione1"), cDescrizione2 = indice("Descrizione2"), cLotto = indice("Lotto"),
              cProduzione = indice("DataProduzione"), cScadenza = indice("DataScadenza"),
              cPezzi = indice("PezziTotale"), cFormato = indice("Formato"), cCliente = indice("CodiceArticolo");
    a.formatoEsempio = esempio.at(cFormato).toString();
    a.descrizioneEsempio = esempio.at(cDescrizione).toString();
    Prodotto zero;
    zero.codice = esempio.at(cCodice).toString();
    zero.descrizione1 = a.descrizioneEsempio;
    zero.descrizione2 = esempio.at(cDescrizione2).toString();
    zero.cliente = esempio.at(cCliente).toString();
    zero.formato = a.formatoEsempio;
    zero.pezzi = esempio.at(cPezzi).toInt();
    a.catalogo = catalogo(zero);

    std::mt19937 caso(20240305);
    a.prodotto.assign(std::size_t(pallet), 0);
    QSet<QString> descrizioni1{a.descrizioneEsempio}, descrizioni2{zero.descrizione2}, lotti;
    QSqlQuery q(db.connection());
    q.prepare(SqlInserisci(NomeTabellaAttivita, colonne));
    int prodotto = 0;
    int restanti = 0;
    QString descrizione1;
    QString descrizione2;
    for (std::size_t i = 1; i < a.sscc.size(); ++i) {
        if (restanti == 0) {
            // A new run: the example product now and then, a popular product a third of the time.
            const quint32 r = caso();
            prodotto = r % 60 == 0  ? 0
                       : r % 10 < 3 ? 1 + int(caso() % ProdottiFrequenti)
                                    : 1 + int(caso() % (Prodotti - 1));
            restanti = 1 + int(caso() % 18);
            const Prodotto& x = a.catalogo[std::size_t(prodotto)];
            descrizione1 = x.descrizione1;
            descrizione2 = x.descrizione2;
            // Texts the operator typed on the print form for this run.
            const quint32 libero = caso() % 100;
            if (prodotto != 0 && !descrizione1.isEmpty()) {
                if (libero < 10)
                    descrizione1 += QStringLiteral(" - ord. %1").arg(1000 + caso() % 30000);
                else if (libero < 12)
                    descrizione1 += QStringLiteral(" PROMO -%1%").arg(10 + caso() % 40);
                else if (libero < 14)
                    descrizione1 = descrizione1.toLower();
                else if (libero < 15)
                    descrizione2 = QStringLiteral("Campionatura n. %1").arg(caso() % 200);
            }
        }
        --restanti;
        a.prodotto[i] = qint16(prodotto);
        const Prodotto& x = a.catalogo[std::size_t(prodotto)];
        const QDateTime momento = a.inizio.addSecs(qint64(i) * 8);
        const QDate giorno = momento.date();
        valori = esempio;
        valori[cSSCC] = a.sscc[i];
        valori[cData] = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        valori[cCodice] = x.codice;
        QString descrizionePallet = descrizione1;
        if (lottiDistinti && !descrizionePallet.isEmpty()) {
            // The order this pallet was made for, on 30% of the pallets.
            const quint32 ordine = caso() % 100;
            if (ordine < 25)
                descrizionePallet += QStringLiteral(" - ord. %1").arg(100000 + caso() % 900000);
            else if (ordine < 30)
                descrizionePallet += QStringLiteral(" ordine %1").arg(100000 + caso() % 900000);
        }
        valori[cDescrizione] = descrizionePallet;
        valori[cDescrizione2] = descrizione2;
        valori[cCliente] = x.cliente;
        valori[cFormato] = x.formato;
        valori[cPezzi] = x.pezzi;
        const QString l = lottiDistinti ? lottoPallet(i) : lotto(x, prodotto, giorno);
        valori[cLotto] = l;
        valori[cProduzione] = giorno.toString(QStringLiteral("dd/MM/yyyy"));
        valori[cScadenza] = giorno.addDays(180).toString(QStringLiteral("dd/MM/yyyy"));
        for (int k = 0; k < valori.size(); ++k)
            q.bindValue(k, valori.at(k));
        if (!q.exec()) {
            std::fprintf(stderr, "inserimento fallito: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
        descrizioni1.insert(descrizionePallet);
        descrizioni2.insert(descrizione2);
        lotti.insert(l);
    }
    db.commit();
    a.descrizioni1 = int(descrizioni1.size());
    a.descrizioni2 = int(descrizioni2.size());
    a.lotti = int(lotti.size());
    for (const QString& d : std::as_const(descrizioni1)) {
        if (!d.isEmpty() && (a.primaDescrizione.isEmpty() || platform::ConfrontoItaliano(d, a.primaDescrizione) < 0))
            a.primaDescrizione = d;
    }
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
        while (r < a.sscc.size() && a.prodotto[r] != 0)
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
        // The first description after the empty ones is the first in Italian order: one that begins with
        // "À" comes with the "A", not after "z".
        if (c == 3) {
            QString prima;
            for (int r = 0; r < modello.rowCount() && prima.isEmpty(); ++r)
                prima = modello.valore(r, 3).toString();
            if (platform::ConfrontoItaliano(prima, a.primaDescrizione) != 0)
                std::printf("  ATTENZIONE: le descrizioni non sono in ordine alfabetico italiano (prima \"%s\", "
                            "attesa \"%s\")\n",
                            qPrintable(prima), qPrintable(a.primaDescrizione));
        }
    }

    // Values of a pallet in the middle of the archive, and of one near its start (older than any list).
    const std::size_t mezzo = a.sscc.size() / 2;
    const std::size_t vecchio = 121;
    const QString giornoMezzo = dataStampa(a, mezzo).left(10);
    const QString giornoVecchio = dataStampa(a, vecchio).left(10);
    const QString codiceMezzo = a.catalogo[std::size_t(a.prodotto[mezzo])].codice;
    const QString lottoVecchio = lottoDi(a, vecchio);
    struct Filtro
    {
        int colonna;
        QString testo;
        const char* nota;
        // Printed beside it: the engine's own count of the matches over the table, as a plain query
        // scans the column.
        bool scansione = false;
    };
    const std::vector<Filtro> filtri = {
        {0, a.sscc[mezzo], "un pallet"},
        {1, giornoMezzo, "il giorno intero"},
        {1, giornoVecchio, "il primo giorno dell'archivio"},
        {2, codiceMezzo, "un articolo"},
        {3, QStringLiteral("*caf*"), "contiene", true},
        {3, QStringLiteral("*700*"), "contiene", true},
        {3, QStringLiteral("*nessuno*"), "contiene, nessuno: tutto l'archivio", true},
        {3, QStringLiteral("*qualità oro*"), "contiene, accentato", true},
        {3, QStringLiteral("*ord.*"), "contiene, diecimila testi digitati", true},
        {3, a.descrizioneEsempio, "testo esatto"},
        {4, QStringLiteral("*zona 1*"), "contiene", true},
        {4, QStringLiteral("*zzz"), "finisce con, nessuno", true},
        {5, lottoVecchio, "un lotto dei primi giorni"},
        {5, QStringLiteral("*1601*"), "contiene", true},
        {6, giornoVecchio, "un giorno"},
        {7, QString::number(a.catalogo[std::size_t(a.prodotto[mezzo])].pezzi), "un numero"},
        {8, a.formatoEsempio, "testo esatto"},
        {9,
         QDate::fromString(giornoMezzo, QStringLiteral("dd/MM/yyyy"))
             .addDays(180)
             .toString(QStringLiteral("dd/MM/yyyy")),
         "un giorno"},
        {10, QStringLiteral("CL-1*"), "comincia con"},
        {11, QStringLiteral("A"), "nessuno"},
        // Texts whose letters fold beyond A to Z.
        {3, QStringLiteral("*CAFFÈ*"), "contiene, maiuscole accentate", true},
        {3, QStringLiteral("àncora*"), "comincia con, accentato", true},
        {3, QStringLiteral("STRASSE*"), "comincia con, piu' scritture (ss, ß, ſ)", true},
    };
    // An archive whose lots are all distinct: filters that match from hundreds to hundreds of thousands of
    // distinct values.
    std::vector<Filtro> distinti = {
        {5, QStringLiteral("*1601*"), "contiene, lotti tutti distinti", true},
        {5, QStringLiteral("L000*"), "comincia con, lotti tutti distinti", true},
        {5, QStringLiteral("l00123*"), "comincia con, minuscolo", true},
        {5, QStringLiteral("*000*"), "contiene, lotti tutti distinti", true},
        {5, QStringLiteral("*99*"), "contiene, lotti tutti distinti", true},
        {5, QStringLiteral("*L*"), "contiene, ogni lotto", true},
        {5, lottoPallet(mezzo), "un lotto"},
        {3, QStringLiteral("*111*"), "contiene, numeri d'ordine", true},
        {3, QStringLiteral("*000*"), "contiene, numeri d'ordine", true},
        {3, QStringLiteral("*ord. 1*"), "contiene, numeri d'ordine", true},
        {3, QStringLiteral("*ordine*"), "contiene, numeri d'ordine", true},
        {3, QStringLiteral("*ord.*"), "contiene, numeri d'ordine", true},
        {3, QStringLiteral("*ord. 12345*"), "contiene, un numero d'ordine", true},
    };
    if (!lottiDistinti)
        distinti.clear();
    std::printf("Filtro (tutto l'archivio, al massimo 500, i piu' recenti prima; accanto ai filtri con '*' la "
                "scansione della colonna da SQLite, SELECT count(*) FROM Attivita WHERE <colonna> LIKE ?, "
                "senza obiettivo):\n");
    std::vector<Filtro> tutti = filtri;
    tutti.insert(tutti.end(), distinti.begin(), distinti.end());
    for (const Filtro& f : tutti) {
        const QString testo = colonne.normalizzaRicerca(f.colonna, f.testo);
        riporta({QStringLiteral("filtra %1 = %2 (%3)").arg(colonne.campo(f.colonna), testo, QString::fromUtf8(f.nota)),
                 tempo(modello, [&] { ricerca.filtra(f.colonna, testo); }), modello.rowCount()});
        if (f.scansione) {
            const ColonneGriglia::Criterio c = colonne.criterio(f.colonna, testo);
            platform::Database db = ApriAttivita();
            QElapsedTimer t;
            t.start();
            const qint64 righe =
                db.scalar(QStringLiteral("SELECT count(*) FROM Attivita WHERE ") + c.where, c.valori).toLongLong();
            std::printf("      scansione SQLite della colonna: %8.1f ms %7lld righe\n", t.nsecsElapsed() / 1e6, righe);
        }
    }

    std::printf("Trova successivo (nelle righe elencate):\n");
    if (lottiDistinti) {
        // Within a filter that matched thousands of values: the list's condition holds every one of them.
        ricerca.filtra(3, QStringLiteral("*ord. 1*"));
        std::optional<int> dentro;
        riporta({QStringLiteral("trova successivo Descrizione1 = *ord. 12* dopo il filtro *ord. 1*"),
                 tempo(modello, [&] { dentro = ricerca.cercaSuccessiva(3, QStringLiteral("*ord. 12*"), 0); }),
                 dentro ? *dentro : -1});
    }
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
    lottiDistinti = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("distinti");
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
    std::printf("Archivio: %d pallet, ogni colonna della riga scritta dalla corsa, in %.1f s; Attivita.mdb %.0f MB; "
                "%d prodotti, testi distinti: Descrizione1 %d, Descrizione2 %d, Lotto %d\n",
                archiviati, t.nsecsElapsed() / 1e9, megabyte(PercorsoAttivita()), Prodotti, archivio.descrizioni1,
                archivio.descrizioni2, archivio.lotti);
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

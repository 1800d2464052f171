// The product grid's waits with a station's worth of products, in a scratch program folder:
//  - opening the grid: every product in code order, up to its first page read;
//  - sorting by each column a user can sort (every column the grid shows: a double click on it), texts
//    in Italian order (some descriptions begin with an accented letter or hold accents and signs), texts
//    of digits (the GTINs, the last production date) as the engine orders them;
//  - a filter with wildcards on the first description ("*700*" reads as LIKE '%700%');
//  - find next on that column for the last product, from the first row.
// Each is timed over the list as the grid shows it (row ids, then the first 40 rows with every column
// formatted, as bench_archivio times the archive grid). Then the one-time creation of the sort indexes
// on a database made before them, and what they add to the file. Target: each under
// 150 ms with 100,000 products, and memory that does not grow with the number of products: the same
// figures are taken with 1,000 products first, and the resident memory of both is printed. The closing
// "Obiettivo" line is met only when every target line above it is.
//
// Usage: bench_prodotti [products]

#include "EtichettaBench.h"
#include "GrigliaBench.h"
#include "ProdottiBench.h"
#include "ProcessoBench.h"

#include "grid/ModelloGriglia.h"
#include "grid/RicercaGriglia.h"
#include "platform/Memoria.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "products/GrigliaProdotti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using bench::MessaggiSuErrore;
using bench::tempo;

namespace {

struct Ordinamento
{
    QString colonna; // its caption
    double ms = 0;
};

struct Misure
{
    double apertura = 0;
    QList<Ordinamento> ordinamenti; // one for each column shown
    bool italiano = true;           // the first description's sort puts "Àncora" with the "A"
    double filtro = 0;
    double ricerca = 0;
    int filtrati = 0;
    long memoriaKb = 0;
};

Misure misura(int prodotti)
{
    Misure m;
    ModelloGriglia modello(DefinizioneGrigliaProdotti(), [] { return ApriDataBase(); });
    RicercaGriglia ricerca(modello);
    m.apertura = tempo(modello, [&] { ricerca.apriTutte(); });
    const QList<ColonnaGriglia>& colonne = modello.colonne().definizione().Colonne;
    for (int c = 0; c < colonne.size(); ++c) {
        if (colonne.at(c).Nascosta)
            continue; // no column to double-click
        const QString titolo = QString(colonne.at(c).Riga1 + QLatin1Char(' ') + colonne.at(c).Riga2).trimmed();
        m.ordinamenti.append({titolo, tempo(modello, [&] { ricerca.ordina(c); })});
        if (c == 1)
            m.italiano = modello.valore(0, 1).toString().startsWith(QStringLiteral("Àncora"));
    }
    m.filtro = tempo(modello, [&] { ricerca.filtra(1, QStringLiteral("*700*")); });
    m.filtrati = modello.rowCount();
    ricerca.apriTutte();
    const QString ultimo = bench::descrizioneProdotto(prodotti - 1);
    m.ricerca = tempo(modello, [&] { (void)ricerca.cercaSuccessiva(1, ultimo, 0); });
    m.memoriaKb = bench::memoria().rssKb;
    return m;
}

constexpr double ObiettivoMs = 150;

// A database made before some of the grid's indexes (the same products, without those whose names begin
// with one of `nomi`): its first opening creates them, once. Prints that wait and the file's size
// without and with them.
void indiciSuDatabaseVecchio(int prodotti, const char* prima, const QStringList& nomi)
{
    // A file of its own: the process upgrades each database once.
    static int volta = 0;
    const QString vecchio = platform::ProgramFolder::file(QStringLiteral("DataBase/Vecchio%1.mdb").arg(++volta));
    {
        platform::Database db = ApriDataBase();
        db.exec(QStringLiteral("VACUUM INTO ?"), {vecchio});
    }
    const auto mb = [&vecchio] { return QFileInfo(vecchio).size() / (1024.0 * 1024.0); };
    const double con = mb();
    {
        platform::Database db(vecchio);
        const platform::Snapshot indici = db.snapshot(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
        for (const QVariantList& riga : indici.rows) {
            const QString nome = riga.at(0).toString();
            if (std::any_of(nomi.cbegin(), nomi.cend(), [&nome](const QString& n) { return nome.startsWith(n); }))
                db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(nome));
        }
        db.exec(QStringLiteral("VACUUM"));
    }
    const double senza = mb();
    QElapsedTimer t;
    t.start();
    (void)ApriDataBase(vecchio);
    const double ms = t.nsecsElapsed() / 1e6;
    platform::Database::closeIdle(vecchio);
    std::printf("%d products in a database made before %s: its first opening creates them in %.0f ms, once; the "
                "file holds %.1f MB without them, %.1f MB with them\n",
                prodotti, prima, ms, senza, con);
}

bench::Obiettivi obiettivi;

void stampa(int prodotti, const Misure& m)
{
    std::printf("%d products (VmRSS %ld kB):\n", prodotti, m.memoriaKb);
    const auto riga = [prodotti](const QString& cosa, double ms, const QString& poi = {}) {
        std::printf(
            "  %-48s %8.1f ms  (obiettivo %.0f ms: %s)%s\n", qPrintable(cosa), ms, ObiettivoMs,
            obiettivi.esito(QStringLiteral("%1 with %2 products, %3 ms").arg(cosa).arg(prodotti).arg(ms, 0, 'f', 1),
                            ms < ObiettivoMs),
            qPrintable(poi));
    };
    riga(QStringLiteral("open (every product, code order)"), m.apertura);
    for (const Ordinamento& o : m.ordinamenti)
        riga(QStringLiteral("sort by ") + o.colonna, o.ms);
    riga(QStringLiteral("filter Descrizione 1 = *700*"), m.filtro, QStringLiteral(", %1 rows").arg(m.filtrati));
    riga(QStringLiteral("find next Descrizione 1 = the last product's"), m.ricerca);
    if (!m.italiano)
        std::printf("  ATTENZIONE: le descrizioni non sono in ordine alfabetico italiano\n");
}

} // namespace

int main(int argc, char** argv)
{
    platform::TieniMemoriaLiberata();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const int prodotti = argc > 1 ? std::max(2000, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    MessaggiSuErrore messaggi;
    platform::Messenger::setCurrent(&messaggi);
    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    QDir(cartella.path()).mkpath(QStringLiteral("DataBase"));

    const int pochi = 1000;
    bench::riempiProdotti(pochi);
    const Misure piccolo = misura(pochi);
    stampa(pochi, piccolo);
    bench::riempiProdotti(prodotti, pochi);
    const Misure grande = misura(prodotti);
    stampa(prodotti, grande);

    obiettivi.esito(QStringLiteral("descrizioni non in ordine italiano"), piccolo.italiano && grande.italiano);
    double peggiore = std::max({grande.apertura, grande.filtro, grande.ricerca});
    const Ordinamento* lento = nullptr;
    for (const Ordinamento& o : grande.ordinamenti) {
        if (!lento || o.ms > lento->ms)
            lento = &o;
        peggiore = std::max(peggiore, o.ms);
    }
    if (lento)
        std::printf("Slowest sort: %s, %.1f ms\n", qPrintable(lento->colonna), lento->ms);
    indiciSuDatabaseVecchio(prodotti, "the sort indexes",
                            {QStringLiteral("Prodotti_Griglia_"), QStringLiteral("Prodotti_Descrizione1"),
                             QStringLiteral("Prodotti_Italiano_")});
    indiciSuDatabaseVecchio(prodotti, "the indexes of the texts Italian order sorts",
                            {QStringLiteral("Prodotti_Italiano_")});
    const long crescita = grande.memoriaKb - piccolo.memoriaKb;
    std::printf("Memoria che non cresce con i prodotti, meno di 20 MB in più (%ld kB con %d, %ld kB con %d): %s\n",
                piccolo.memoriaKb, pochi, grande.memoriaKb, prodotti,
                obiettivi.esito(QStringLiteral("memoria %1 kB in più").arg(crescita), crescita < 20 * 1024));
    std::printf("Obiettivo, ogni riga con un obiettivo qui sopra: ogni operazione sotto %.0f ms (la peggiore con %d "
                "prodotti %.1f ms), memoria che non cresce con i prodotti, descrizioni in ordine italiano: %s\n",
                ObiettivoMs, prodotti, peggiore, qPrintable(obiettivi.verdetto()));
    return 0;
}

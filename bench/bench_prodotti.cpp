// The product grid's waits with a station's worth of products, in a scratch program folder:
//  - opening the grid: every product in code order, up to its first page read;
//  - sorting by the first description (Descrizione 1, with its index);
//  - a filter with wildcards on that column ("*700*" reads as LIKE '%700%');
//  - find next on that column for the last product, from the first row.
// Each is timed over the list as the grid shows it (row ids, then the first 40 rows with every column
// formatted, as bench_archivio times the archive grid). Target: each under
// 150 ms with 100,000 products, and memory that does not grow with the number of products: the same
// figures are taken with 1,000 products first, and the resident memory of both is printed.
//
// Usage: bench_prodotti [products]

#include "EtichettaBench.h"
#include "GrigliaBench.h"
#include "ProdottiBench.h"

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
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using bench::tempo;

namespace {

class MessaggiSuErrore : public platform::Messenger
{
public:
    platform::MsgAnswer show(const platform::Message& m) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(m.title), qPrintable(m.text));
        return platform::MsgAnswer::Ok;
    }
};

struct Misure
{
    double apertura = 0;
    double ordinamento = 0;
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
    m.ordinamento = tempo(modello, [&] { ricerca.ordina(1); });
    m.filtro = tempo(modello, [&] { ricerca.filtra(1, QStringLiteral("*700*")); });
    m.filtrati = modello.rowCount();
    ricerca.apriTutte();
    const QString ultimo = QStringLiteral("Passata di pomodoro %1").arg(prodotti - 1);
    m.ricerca = tempo(modello, [&] { (void)ricerca.cercaSuccessiva(1, ultimo, 0); });
    m.memoriaKb = bench::memoria().rssKb;
    return m;
}

constexpr double ObiettivoMs = 150;

const char* esito(bool raggiunto)
{
    return raggiunto ? "raggiunto" : "NON raggiunto";
}

void stampa(int prodotti, const Misure& m)
{
    std::printf("%d products (VmRSS %ld kB):\n", prodotti, m.memoriaKb);
    const auto riga = [](const char* cosa, double ms) {
        std::printf("  %-48s %8.1f ms  (obiettivo %.0f ms: %s)\n", cosa, ms, ObiettivoMs, esito(ms < ObiettivoMs));
    };
    riga("open (every product, code order)", m.apertura);
    riga("sort by Descrizione 1", m.ordinamento);
    std::printf("  %-48s %8.1f ms  (obiettivo %.0f ms: %s), %d rows\n", "filter Descrizione 1 = *700*", m.filtro,
                ObiettivoMs, esito(m.filtro < ObiettivoMs), m.filtrati);
    riga("find next Descrizione 1 = the last product's", m.ricerca);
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

    const double peggiore = std::max({grande.apertura, grande.ordinamento, grande.filtro, grande.ricerca});
    std::printf("Obiettivo: ogni operazione sotto %.0f ms con %d prodotti (la peggiore %.1f ms), memoria che non "
                "cresce con i prodotti (%ld kB con %d, %ld kB con %d): %s\n",
                ObiettivoMs, prodotti, peggiore, piccolo.memoriaKb, pochi, grande.memoriaKb, prodotti,
                esito(peggiore < ObiettivoMs && grande.memoriaKb - piccolo.memoriaKb < 20 * 1024));
    return 0;
}

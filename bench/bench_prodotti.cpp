// The product grid's waits with a station's worth of products, in a scratch program folder:
//  - opening the grid: every product in code order, up to its first page read;
//  - sorting by a column without an index (Descrizione 1);
//  - a filter with wildcards on that column ("*700*" reads as LIKE '%700%');
//  - find next on that column for the last product, from the first row.
// Each is timed over the list as the grid reads it (row ids, then the page shown). Target: each under
// 150 ms with 100,000 products, and memory that does not grow with the number of products: the same
// figures are taken with 1,000 products first, and the resident memory of both is printed.
//
// Usage: bench_prodotti [products]

#include "EtichettaBench.h"
#include "ProdottiBench.h"

#include "model/GrigliaProdotti.h"
#include "model/ModelloGriglia.h"
#include "model/RicercaGriglia.h"
#include "platform/Memoria.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

// Milliseconds of `passo`, the first page of the list read as the grid shows it.
template <typename Passo>
double tempo(ModelloGriglia& modello, Passo passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    for (int riga = 0; riga < std::min(modello.rowCount(), 40); ++riga)
        (void)modello.valore(riga, 1);
    return t.nsecsElapsed() / 1e6;
}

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

void stampa(int prodotti, const Misure& m)
{
    std::printf("%7d products: open %.1f ms, sort by Descrizione 1 %.1f ms, filter *700* %.1f ms (%d rows), "
                "find next %.1f ms, VmRSS %ld kB\n",
                prodotti, m.apertura, m.ordinamento, m.filtro, m.filtrati, m.ricerca, m.memoriaKb);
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
    std::printf("Obiettivo: ogni operazione sotto 150 ms con %d prodotti (la peggiore %.1f ms), memoria che non "
                "cresce con i prodotti (%ld kB con %d, %ld kB con %d): %s\n",
                prodotti, peggiore, piccolo.memoriaKb, pochi, grande.memoriaKb, prodotti,
                peggiore < 150 && grande.memoriaKb - piccolo.memoriaKb < 20 * 1024 ? "raggiunto" : "NON raggiunto");
    return 0;
}

// The product grid's waits with a station's worth of products, in a scratch program folder. Every column
// is filled as a producer's product table is (ProdottiBench.h): varied texts that repeat where real ones
// do, many with accents, apostrophes, commas and other signs that Italian order places otherwise than
// the engine, some in upper case, the less used fields mostly empty; how much of each text column Italian
// order has to place apart is printed first.
//  - opening the grid: every product in code order, up to its first page read;
//  - sorting by each column a user can sort (every column the grid shows: a double click on it), texts
//    in Italian order, texts of digits (the GTINs, the last production date) as the engine orders them;
//  - filters on the first description: with wildcards ("*700*" reads as LIKE '%700%'), with accented capitals
//    typed ("*CAFFÈ*" finds "Caffè" too, the texts folded as Unicode folds them), a text's beginning
//    ("caffè*", read from the ranges of the column's index), an exact text typed in another case;
//    and a code typed in lower case on the key column;
//  - find next on that column for the last product's description, from the first row.
// Each is timed over the list as the grid shows it (row ids, then the first 40 rows with every column
// formatted, as bench_archivio times the archive grid). Then each text column's sort is checked to be in
// Italian order (its first page and rows taken across the whole list), and the one-time creation of the
// sort indexes on a database made before them, and what they add to the file. Target: each under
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
#include "platform/OrdineItaliano.h"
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
    QStringList fuoriOrdine;        // the text columns whose sort is not in Italian order
    struct Filtro
    {
        QString cosa;
        double ms = 0;
        int righe = 0;
    };
    QList<Filtro> filtri;
    double ricerca = 0;
    long memoriaKb = 0;
};

// Whether the list, as sorted by the text column `colonna`, is in Italian order: its first page and
// about 500 rows taken across it, each compared with the one before.
bool inOrdineItaliano(const ModelloGriglia& modello, int colonna)
{
    const int righe = modello.rowCount();
    const int passo = std::max(1, righe / 500);
    QString prima;
    for (int r = 0; r < righe; r += r < 40 ? 1 : passo) {
        const QString testo = modello.valore(r, colonna).toString();
        if (r > 0 && platform::ConfrontoItaliano(prima, testo) > 0)
            return false;
        prima = testo;
    }
    return true;
}

// The last product with a description: what find next looks for.
QString ultimaDescrizione(int prodotti)
{
    for (int i = prodotti - 1; i >= 0; --i) {
        if (!bench::descrizioneProdotto(i).trimmed().isEmpty())
            return bench::descrizioneProdotto(i);
    }
    return QStringLiteral("?");
}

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
    }
    const std::pair<int, QString> filtri[] = {
        {1, QStringLiteral("*700*")},
        {1, QStringLiteral("*CAFFÈ*")},
        {1, QStringLiteral("caffè*")},
        {1, bench::descrizioneProdotto(prodotti / 2).toUpper()},
        {0, bench::codiceProdotto(prodotti / 2).toLower()},
    };
    for (const auto& [colonna, testo] : filtri) {
        const double ms = tempo(modello, [&] { ricerca.filtra(colonna, testo); });
        m.filtri.append(
            {QStringLiteral("filter %1 = %2").arg(modello.colonne().campo(colonna), testo), ms, modello.rowCount()});
    }
    ricerca.apriTutte();
    const QString ultimo = ultimaDescrizione(prodotti);
    m.ricerca = tempo(modello, [&] { (void)ricerca.cercaSuccessiva(1, ultimo, 0); });
    m.memoriaKb = bench::memoria().rssKb;
    // Each sort in Italian order sorted again and read across, once the figures are taken: the pages
    // read here are no part of the memory the grid needs.
    for (int c = 0; c < colonne.size(); ++c) {
        if (colonne.at(c).Nascosta || modello.colonne().chiaveItaliana(c).isEmpty())
            continue;
        ricerca.ordina(c);
        if (!inOrdineItaliano(modello, c))
            m.fuoriOrdine.append(colonne.at(c).Campo);
    }
    return m;
}

// How the text columns sorted in Italian order are filled: the share of rows whose text Italian order
// places apart from the engine's order (the rows it sorts itself), of empty ones (Null or blank), and
// how many different texts they hold.
void riempimento(int prodotti)
{
    platform::Database db = ApriDataBase();
    ModelloGriglia modello(DefinizioneGrigliaProdotti(), [] { return ApriDataBase(); });
    const QList<ColonnaGriglia>& colonne = modello.colonne().definizione().Colonne;
    std::printf("%d products, the text columns sorted in Italian order (placed apart / empty / different texts):\n",
                prodotti);
    for (int c = 0; c < colonne.size(); ++c) {
        const QString chiave = modello.colonne().chiaveItaliana(c);
        if (colonne.at(c).Nascosta || chiave.isEmpty())
            continue;
        const platform::Snapshot s = db.snapshot(
            QStringLiteral("SELECT sum(%1), sum(coalesce(trim(%2), '') = ''), count(DISTINCT %2 COLLATE NOCASE) "
                           "FROM Prodotti")
                .arg(platform::CondizioneAltroOrdine(chiave), chiave));
        const auto percento = [prodotti](const QVariant& v) { return 100.0 * v.toDouble() / prodotti; };
        std::printf("  %-24s %5.1f%%  %5.1f%%  %6d\n", qPrintable(colonne.at(c).Campo), percento(s.rows[0][0]),
                    percento(s.rows[0][1]), s.rows[0][2].toInt());
    }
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
    for (const Misure::Filtro& f : m.filtri)
        riga(f.cosa, f.ms, QStringLiteral(", %1 rows").arg(f.righe));
    riga(QStringLiteral("find next Descrizione 1 = the last product's"), m.ricerca);
    if (!m.fuoriOrdine.isEmpty())
        std::printf("  ATTENZIONE: non in ordine alfabetico italiano: %s\n",
                    qPrintable(m.fuoriOrdine.join(QStringLiteral(", "))));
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
    riempimento(prodotti);
    const Misure grande = misura(prodotti);
    stampa(prodotti, grande);

    obiettivi.esito(QStringLiteral("testi non in ordine italiano"),
                    piccolo.fuoriOrdine.isEmpty() && grande.fuoriOrdine.isEmpty());
    double peggiore = std::max(grande.apertura, grande.ricerca);
    for (const Misure::Filtro& f : grande.filtri)
        peggiore = std::max(peggiore, f.ms);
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
                "prodotti %.1f ms), memoria che non cresce con i prodotti, testi in ordine italiano: %s\n",
                ObiettivoMs, prodotti, peggiore, qPrintable(obiettivi.verdetto()));
    return 0;
}

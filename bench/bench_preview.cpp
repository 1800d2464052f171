// The preview of a long run: 1,000 logistic A6 labels (data/Label/Logistica.lpp, each pallet its own
// SSCC) recorded into one preview document on a 203 dpi label printer, then the preview window opened on
// them and paged through at 100 %.
//
// Prints: the memory the recorded pages take (resident memory before and after recording, per page), the
// time from EndDoc's call of the window to page 1 drawn and shown, and the mean and worst time of a page
// change ("Avanti": the page cleared, replayed at 100 % and shown) over 200 pages.
//
// Targets ("Obiettivo"): opening under 1 s, a page change under 20 ms, under 50 KB per recorded page.
//
// Usage: bench_preview [N]   (default 1000)

#include "EtichettaBench.h"
#include "ProcessoBench.h"
#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "platform/ProgramFolder.h"
#include "preview/FrmAnteprima.h"
#include "preview/PaginaConRighelli.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using bench::datiEtichetta;
using bench::LayoutLogistica;
using bench::NomeStampante;

int main(int argc, char** argv)
{
    bench::PreparaProcesso();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;

    QTemporaryDir cartella;
    platform::ProgramFolder::setPath(cartella.path());
    const std::optional<Modulo> modulo = LeggiModuloDaFile(LayoutLogistica);
    if (!modulo) {
        std::fprintf(stderr, "%s: non leggibile\n", qPrintable(LayoutLogistica));
        return 1;
    }
    Stampanti::DefinisciStampantePdf(NomeStampante, QPageSize(QPageSize::A6), QMarginsF(0, 0, 0, 0), 203);
    Impostazioni().StampanteEtichette = NomeStampante;
    Impostazioni().RagioneSociale[1] = QStringLiteral("STIVORA DEMO S.R.L.");
    LumoPrint motore;

    // The label data first, so that only the recorded pages count.
    std::vector<DatiEtichetta> dati;
    dati.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        dati.push_back(datiEtichetta(i));
    const long primaKb = bench::memoria().rssKb;
    motore.setAnteprima(true);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            motore.NewPage();
        motore.PrintModulo(*modulo, dati[size_t(i)]);
    }
    const double kbPerPagina = double(bench::memoria().rssKb - primaKb) / n;

    double aperturaMs = 0;
    double mediaMs = 0;
    double peggioreMs = 0;
    long inchiostro = 0; // dark pixels of the last page shown: the page was drawn
    const int cambi = std::min(200, n - 1);
    QElapsedTimer orologio;
    LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) {
        FrmAnteprima finestra;
        finestra.resize(1280, 900);
        finestra.Init(m);
        m.setDestinazione(&finestra.PicPrinter());
        finestra.ShowFirstPage();
        QTimer::singleShot(0, &finestra, [&] {
            aperturaMs = orologio.nsecsElapsed() / 1e6;
            double totale = 0;
            for (int i = 0; i < cambi; ++i) {
                QElapsedTimer t;
                t.start();
                finestra.ButtonClick(QStringLiteral("Avanti"));
                finestra.superficie().PicPrinter()->repaint();
                const double ms = t.nsecsElapsed() / 1e6;
                totale += ms;
                peggioreMs = std::max(peggioreMs, ms);
            }
            mediaMs = totale / cambi;
            const QImage& pagina = finestra.superficie().superficiePagina().immagine();
            for (int y = 0; y < pagina.height(); ++y)
                for (int x = 0; x < pagina.width(); ++x)
                    inchiostro += qGray(pagina.pixel(x, y)) < 128 ? 1 : 0;
            finestra.ButtonClick(QStringLiteral("close"));
        });
        finestra.exec();
        m.setDestinazione(nullptr);
    });
    orologio.start();
    motore.EndDoc();

    const bool okApertura = aperturaMs < 1000.0;
    const bool okCambio = mediaMs < 20.0;
    const bool okMemoria = kbPerPagina < 50.0;
    std::printf("Pagine registrate: %d (ultima pagina mostrata: %ld pixel scuri)\n", n, inchiostro);
    std::printf("Memoria per pagina registrata: %.1f KB  (Obiettivo < 50 KB: %s)\n", kbPerPagina,
                okMemoria ? "raggiunto" : "NON raggiunto");
    std::printf("Apertura dell'anteprima fino alla pagina 1 mostrata: %.1f ms  (Obiettivo < 1000 ms: %s)\n", aperturaMs,
                okApertura ? "raggiunto" : "NON raggiunto");
    std::printf("Cambio pagina al 100 %%: media %.2f ms, peggiore %.2f ms su %d  (Obiettivo < 20 ms: %s)\n", mediaMs,
                peggioreMs, cambi, okCambio ? "raggiunto" : "NON raggiunto");
    return okApertura && okCambio && okMemoria ? 0 : 2;
}

// One pallet label after another through the layout printer, as the print form prints them: the
// shipped logistic label data/Label/Logistica.lpp (A6: texts with label slots, the SSCC and the product's
// GS1-128 symbols), read once and drawn from memory with each pallet's own label data, on a 203 dpi PDF
// label printer, each copy its own document, each pallet its own SSCC.
//
// Prints, for N = 1, 100 and 1000 labels: the first label's time, the mean time of the others (whole,
// and the layout's drawing alone), and the process's resident memory (VmRSS) and peak (VmHWM) after
// each run, so growth with N shows. Three ways: one PDF document per label (as the print form prints
// its copies: drawn under the pallet's sigla, ended and held back synced to the disk, then handed over
// into PDF/), one document with a page per label, one preview document. The process keeps freed heap
// memory as the station does (platform::TieniMemoriaLiberata).
//
// Targets, for the last N (the largest by default):
//  - the print form's way, one PDF per label: the process's first label under 50 ms and the others of
//    the last N under 20 ms each on average, whole (drawn, its document ended with its fonts embedded and synced, handed over):
//    a pallet's label then never holds its run up against its durable archive commit, and 100 pallets
//    spend at most 2 s on their documents;
//  - the pages of one PDF under 0.8 ms per label, over the whole document (every page, the first
//    included, and the document's end, where its fonts are embedded).
// The closing "Obiettivo" line is met only when every target line above it is.
//
// Usage: bench_label [N...]   (default 1 100 1000)
//        bench_label --png FILE  writes one label, rendered at 203 dpi, to FILE (needs pdftoppm)

#include "EtichettaBench.h"
#include "ProcessoBench.h"
#include "model/DatiEtichetta.h"
#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "platform/ProgramFolder.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The print form's way, a PDF per label: the first label, and the mean of the others.
constexpr double ObiettivoPrimaMs = 50;
constexpr double ObiettivoEtichettaMs = 20;
// The pages of one PDF, per label.
constexpr double ObiettivoPaginaMs = 0.8;

using bench::datiEtichetta;
using bench::LayoutLogistica;
using bench::memoria;
using bench::Memoria;
using bench::NomeStampante;

struct Tempi
{
    double primaMs = 0;     // the first label, whole
    double mediaMs = 0;     // the others, whole
    double disegnoMs = 0;   // the others: PrintModulo alone
    double documentoMs = 0; // one document of N pages: every page and its end, divided by N
    double fineMs = 0;      // one document of N pages: its end (EndDoc)
};

struct Cronometro
{
    QElapsedTimer orologio;
    qint64 altreNs = 0;
    qint64 disegnoNs = 0;
    Tempi tempi;

    void etichetta(int i, qint64 totaleNs, qint64 disegno)
    {
        if (i == 0) {
            tempi.primaMs = totaleNs / 1e6;
            return;
        }
        altreNs += totaleNs;
        disegnoNs += disegno;
    }
    Tempi fine(int n)
    {
        if (n > 1) {
            tempi.mediaMs = altreNs / 1e6 / (n - 1);
            tempi.disegnoMs = disegnoNs / 1e6 / (n - 1);
        }
        return tempi;
    }
};

// N labels, each one document on the PDF printer, as the print form prints its copies: drawn under the
// pallet's sigla, held back (ended, checked whole and synced to the disk) and then handed over into PDF/.
// Each PDF is removed once written, as a spooler would take it, so the folder does not grow.
Tempi stampaDocumenti(LumoPrint& motore, const Modulo& modulo, int n, int& seriale)
{
    Cronometro c;
    for (int i = 0; i < n; ++i) {
        const DatiEtichetta dati = datiEtichetta(++seriale);
        c.orologio.start();
        Stampanti::SiglaProssimoDocumento(dati[0]);
        motore.PrintModulo(modulo, dati);
        const qint64 disegno = c.orologio.nsecsElapsed();
        Stampanti::DocumentoTrattenuto documento = motore.TrattieniDoc();
        documento.Consegna();
        c.etichetta(i, c.orologio.nsecsElapsed(), disegno);
        QFile::remove(Stampanti::UltimoFilePdf());
    }
    return c.fine(n);
}

// N labels as the pages of one document, printed or recorded into the preview. A printed document's
// own cost (fonts embedded at its end) is paid once, after the last label, and not counted per label;
// a preview document is released without being shown.
Tempi unDocumento(LumoPrint& motore, const Modulo& modulo, int n, int& seriale, bool anteprima)
{
    Cronometro c;
    if (anteprima)
        motore.setAnteprima(true);
    qint64 pagineNs = 0;
    for (int i = 0; i < n; ++i) {
        const DatiEtichetta dati = datiEtichetta(++seriale);
        c.orologio.start();
        if (i > 0)
            motore.NewPage();
        motore.PrintModulo(modulo, dati);
        const qint64 ns = c.orologio.nsecsElapsed();
        pagineNs += ns;
        c.etichetta(i, ns, ns);
    }
    qint64 fineNs = 0;
    if (anteprima) {
        motore.setAnteprima(false);
    } else {
        c.orologio.start();
        motore.EndDoc();
        fineNs = c.orologio.nsecsElapsed();
        QFile::remove(Stampanti::UltimoFilePdf());
    }
    Tempi t = c.fine(n);
    t.fineMs = fineNs / 1e6;
    t.documentoMs = (pagineNs + fineNs) / 1e6 / n;
    return t;
}

Tempi stampaPagine(LumoPrint& motore, const Modulo& modulo, int n, int& seriale)
{
    return unDocumento(motore, modulo, n, seriale, false);
}

Tempi registraAnteprima(LumoPrint& motore, const Modulo& modulo, int n, int& seriale)
{
    return unDocumento(motore, modulo, n, seriale, true);
}

using Prova = Tempi (*)(LumoPrint&, const Modulo&, int, int&);

// The table's rows; the times of its last row, and in `prima` the first label of its first row.
Tempi tabella(const char* titolo, Prova prova, LumoPrint& motore, const Modulo& modulo,
              const std::vector<int>& conteggi, int& seriale, double* prima = nullptr)
{
    Tempi ultimi;
    if (prima)
        *prima = -1;
    std::printf("\n%s\n", titolo);
    std::printf("%6s  %11s  %12s  %12s  %10s  %10s\n", "N", "first (ms)", "others (ms)", "drawing (ms)", "VmRSS (kB)",
                "VmHWM (kB)");
    for (int n : conteggi) {
        const Tempi t = prova(motore, modulo, n, seriale);
        const Memoria m = memoria();
        std::printf("%6d  %11.3f  %12.3f  %12.3f  %10ld  %10ld\n", n, t.primaMs, t.mediaMs, t.disegnoMs, m.rssKb,
                    m.piccoKb);
        ultimi = t;
        if (prima && *prima < 0)
            *prima = t.primaMs;
    }
    return ultimi;
}

} // namespace

int main(int argc, char** argv)
{
    bench::PreparaProcesso();
    QGuiApplication app(argc, argv);

    QString png;
    std::vector<int> conteggi;
    const QStringList argomenti = app.arguments().mid(1);
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        if (argomenti[i] == QLatin1String("--png") && i + 1 < argomenti.size())
            png = argomenti[++i];
        else if (argomenti[i].toInt() > 0)
            conteggi.push_back(argomenti[i].toInt());
    }
    if (conteggi.empty())
        conteggi = {1, 100, 1000};

    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    platform::ProgramFolder::setPath(cartella.path());
    ErroreModulo errore;
    const std::optional<Modulo> modulo = LeggiModuloDaFile(LayoutLogistica, &errore);
    if (!modulo) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(LayoutLogistica), qPrintable(errore.testo));
        return 1;
    }

    Stampanti::DefinisciStampantePdf(NomeStampante, QPageSize(QPageSize::A6), QMarginsF(0, 0, 0, 0), 203);
    Impostazioni().StampanteEtichette = NomeStampante;
    Impostazioni().RagioneSociale[1] = QStringLiteral("STIVORA DEMO S.R.L."); // the label's company line
    LumoPrint motore;

    int seriale = 0;
    if (!png.isEmpty()) {
        motore.PrintModulo(*modulo, datiEtichetta(++seriale));
        motore.EndDoc();
        const QString pdf = Stampanti::UltimoFilePdf();
        QString base = png;
        if (base.endsWith(QLatin1String(".png")))
            base.chop(4);
        const int esito = QProcess::execute(QStringLiteral("pdftoppm"),
                                            {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, base});
        std::printf("%s -> %s.png (%s)\n", qPrintable(pdf), qPrintable(base), esito == 0 ? "ok" : "pdftoppm failed");
        return esito == 0 ? 0 : 1;
    }

    const char* scelta = std::getenv("BENCH_LABEL_MODE"); // "documenti", "pagine", "anteprima": one table only
    const auto vuole = [&](const char* modo) { return !scelta || std::strcmp(scelta, modo) == 0; };
    std::printf("Logistica.lpp on \"%s\"; \"others\" is the mean of labels 2..N, \"drawing\" its "
                "PrintModulo part\n",
                qPrintable(NomeStampante));
    const int n = conteggi.back();
    bench::Obiettivi obiettivi;
    if (vuole("documenti")) {
        // The process's first label pays for what the first of a session pays (fonts found and loaded).
        double prima = 0;
        const Tempi t = tabella("One PDF document per label (as the print form prints its copies: held back, "
                                "then handed over)",
                                stampaDocumenti, motore, *modulo, conteggi, seriale, &prima);
        const bool raggiunto = prima < ObiettivoPrimaMs && (n == 1 || t.mediaMs < ObiettivoEtichettaMs);
        std::printf("Obiettivo: un PDF per etichetta come nel modulo di stampa, la prima del processo sotto %.0f ms "
                    "e le altre sotto %.0f ms in media (prima %.3f ms; N=%d, altre %.3f ms): %s\n",
                    ObiettivoPrimaMs, ObiettivoEtichettaMs, prima, n, t.mediaMs,
                    obiettivi.esito(QStringLiteral("un PDF per etichetta, prima %1 ms, altre %2 ms")
                                        .arg(prima, 0, 'f', 3)
                                        .arg(t.mediaMs, 0, 'f', 3),
                                    raggiunto));
    }
    if (vuole("pagine")) {
        const Tempi t = tabella("One PDF document, a page per label", stampaPagine, motore, *modulo, conteggi, seriale);
        std::printf(
            "Obiettivo: pagine di un PDF sotto 0,8 ms per etichetta (N=%d: %.3f ms per etichetta, "
            "fine del documento %.3f ms compresa): %s\n",
            n, t.documentoMs, t.fineMs,
            obiettivi.esito(QStringLiteral("pagine di un PDF, %1 ms per etichetta").arg(t.documentoMs, 0, 'f', 3),
                            t.documentoMs < ObiettivoPaginaMs));
    }
    if (vuole("anteprima"))
        tabella("One preview document, a recorded page per label", registraAnteprima, motore, *modulo, conteggi,
                seriale);
    std::printf("Obiettivo, ogni riga con un obiettivo qui sopra: %s\n", qPrintable(obiettivi.verdetto()));
    return 0;
}

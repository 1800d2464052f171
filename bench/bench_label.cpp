// One pallet label after another through the layout printer, as the print form prints them: an A6
// logistic label (a box, texts with label slots, the SSCC as GS1-128 and the product's GS1-128 with
// (02)(37)(10)(15)) on a 203 dpi PDF label printer, each copy its own document, each pallet its own SSCC.
//
// Prints, for N = 1, 100 and 1000 labels: the first label's time, the mean time of the others (whole,
// and the layout's drawing alone), and the process's resident memory (VmRSS) and peak (VmHWM) after
// each run, so growth with N shows. Three ways: one PDF document per label (as the print form prints
// its copies), one document with a page per label, one preview document.
//
// Usage: bench_label [N...]   (default 1 100 1000)
//        bench_label --png FILE  writes one label, rendered at 203 dpi, to FILE (needs pdftoppm)

#include "model/Gs1.h"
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

const QString NomeStampante = QStringLiteral("Etichette A6 203 dpi");

OggettoModulo oggetto(qint16 forma, float left, float top, float width, float height, const QString& caption = {},
                      float punti = 10, bool grassetto = false)
{
    OggettoModulo o;
    o.Shape = forma;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Caption = caption;
    o.FontName = QStringLiteral("Arial");
    o.FontSize = punti;
    o.FontBold = grassetto;
    o.BorderWidth = 2;
    return o;
}

// The logistic label: 105 x 148 mm, portrait.
Modulo etichettaLogistica()
{
    Modulo m;
    m.Testata.Orientation = 1;
    m.Testata.PaperSize = 70; // A6
    m.Testata.Width = 5953;
    m.Testata.Height = 8391;
    m.Oggetti = {
        oggetto(FormaModulo::Rettangolo, 3, 3, 99, 142),
        oggetto(FormaModulo::Testo, 6, 5, 90, 7, QStringLiteral("<90>"), 14, true),
        oggetto(FormaModulo::Testo, 6, 13, 90, 5, QStringLiteral("<91>"), 9),
        oggetto(FormaModulo::LineaOrizzontale, 3, 20, 99, 0),
        oggetto(FormaModulo::Testo, 6, 22, 40, 5, QStringLiteral("CONTENUTO (02)"), 8),
        oggetto(FormaModulo::Testo, 6, 27, 60, 6, QStringLiteral("<02>"), 12, true),
        oggetto(FormaModulo::Testo, 6, 34, 40, 5, QStringLiteral("CARTONI (37)"), 8),
        oggetto(FormaModulo::Testo, 6, 39, 40, 6, QStringLiteral("<37>"), 12, true),
        oggetto(FormaModulo::Testo, 55, 34, 40, 5, QStringLiteral("LOTTO (10)"), 8),
        oggetto(FormaModulo::Testo, 55, 39, 40, 6, QStringLiteral("<10>"), 12, true),
        oggetto(FormaModulo::Testo, 6, 46, 40, 5, QStringLiteral("SCADENZA (15)"), 8),
        oggetto(FormaModulo::Testo, 6, 51, 40, 6, QStringLiteral("<16>"), 12, true),
        oggetto(FormaModulo::Testo, 55, 46, 40, 5, QStringLiteral("SSCC (00)"), 8),
        oggetto(FormaModulo::Testo, 55, 51, 45, 6, QStringLiteral("<00>"), 10, true),
        oggetto(FormaModulo::LineaOrizzontale, 3, 59, 99, 0),
        oggetto(FormaModulo::Testo, 6, 62, 90, 20, QStringLiteral("<BC0618300>02<02>37<37>§10<10>§15<15>")),
        oggetto(FormaModulo::Testo, 6, 81, 95, 5, QStringLiteral("(02)<02>(37)<37>(10)<10>(15)<15>"), 8),
        oggetto(FormaModulo::LineaOrizzontale, 3, 88, 99, 0),
        oggetto(FormaModulo::Testo, 14, 92, 80, 30, QStringLiteral("<BC0630400>§00<00>")),
        oggetto(FormaModulo::Testo, 24, 124, 60, 5, QStringLiteral("(00) <00>"), 10, true),
    };
    return m;
}

void datiEtichetta(int seriale)
{
    DatiEtichetta& d = Stato().Dati;
    QString sscc = QStringLiteral("38012345%1").arg(seriale, 9, 10, QLatin1Char('0'));
    CalcolaCheckSSCC(sscc);
    d[0] = sscc;
    d[2] = QStringLiteral("08001234567897");
    d[10] = QStringLiteral("L24065");
    d[15] = QStringLiteral("250905");
    d[16] = QStringLiteral("05/09/2025");
    d[37] = QStringLiteral("40");
    d[88] = QStringLiteral("1");
    d[90] = QStringLiteral("STIVORA DEMO S.R.L.");
    d[91] = QStringLiteral("Via dei Pallet 1 - 00100 Roma");
}

struct Memoria
{
    long rssKb = 0;
    long piccoKb = 0;
};

Memoria memoria()
{
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith("VmRSS:"))
            m.rssKb = riga.mid(6).trimmed().split(' ').first().toLong();
        else if (riga.startsWith("VmHWM:"))
            m.piccoKb = riga.mid(6).trimmed().split(' ').first().toLong();
    }
    return m;
}

struct Tempi
{
    double primaMs = 0;      // the first label, whole
    double mediaMs = 0;      // the others, whole
    double disegnoMs = 0;    // the others: PrintModuloDaFileCfg alone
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

// N labels, each one document on the PDF printer, as the print form prints its copies; each PDF is
// removed once written, as a spooler would take it, so the folder does not grow.
Tempi stampaDocumenti(LumoPrint& motore, const QString& modulo, int n, int& seriale)
{
    Cronometro c;
    for (int i = 0; i < n; ++i) {
        datiEtichetta(++seriale);
        c.orologio.start();
        motore.PrintModuloDaFileCfg(modulo);
        const qint64 disegno = c.orologio.nsecsElapsed();
        motore.EndDoc();
        c.etichetta(i, c.orologio.nsecsElapsed(), disegno);
        QFile::remove(Stampanti::UltimoFilePdf());
    }
    return c.fine(n);
}

// N labels as the pages of one document, printed or recorded into the preview. A printed document's
// own cost (fonts embedded at its end) is paid once, after the last label, and not counted per label;
// a preview document is released without being shown.
Tempi unDocumento(LumoPrint& motore, const QString& modulo, int n, int& seriale, bool anteprima)
{
    Cronometro c;
    if (anteprima)
        motore.setAnteprima(true);
    for (int i = 0; i < n; ++i) {
        datiEtichetta(++seriale);
        c.orologio.start();
        if (i > 0)
            motore.NewPage();
        motore.PrintModuloDaFileCfg(modulo);
        const qint64 ns = c.orologio.nsecsElapsed();
        c.etichetta(i, ns, ns);
    }
    if (anteprima) {
        motore.setAnteprima(false);
    } else {
        motore.EndDoc();
        QFile::remove(Stampanti::UltimoFilePdf());
    }
    return c.fine(n);
}

Tempi stampaPagine(LumoPrint& motore, const QString& modulo, int n, int& seriale)
{
    return unDocumento(motore, modulo, n, seriale, false);
}

Tempi registraAnteprima(LumoPrint& motore, const QString& modulo, int n, int& seriale)
{
    return unDocumento(motore, modulo, n, seriale, true);
}

using Prova = Tempi (*)(LumoPrint&, const QString&, int, int&);

void tabella(const char* titolo, Prova prova, LumoPrint& motore, const QString& modulo,
             const std::vector<int>& conteggi, int& seriale)
{
    std::printf("\n%s\n", titolo);
    std::printf("%6s  %11s  %12s  %12s  %10s  %10s\n", "N", "first (ms)", "others (ms)", "drawing (ms)",
                "VmRSS (kB)", "VmHWM (kB)");
    for (int n : conteggi) {
        const Tempi t = prova(motore, modulo, n, seriale);
        const Memoria m = memoria();
        std::printf("%6d  %11.3f  %12.3f  %12.3f  %10ld  %10ld\n", n, t.primaMs, t.mediaMs, t.disegnoMs, m.rssKb,
                    m.piccoKb);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    QDir().mkpath(cartella.filePath(QStringLiteral("Label")));
    const QString modulo = cartella.filePath(QStringLiteral("Label/Logistica.lpp"));
    if (!SalvaModulo(modulo, etichettaLogistica())) {
        std::fprintf(stderr, "cannot write the layout\n");
        return 1;
    }

    Stampanti::DefinisciStampantePdf(NomeStampante, QPageSize(QPageSize::A6), QMarginsF(0, 0, 0, 0), 203);
    Stato().StampanteEtichette = NomeStampante;
    LumoPrint motore;

    int seriale = 0;
    if (!png.isEmpty()) {
        datiEtichetta(++seriale);
        motore.PrintModuloDaFileCfg(modulo);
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
    std::printf("A6 logistic label on \"%s\"; \"others\" is the mean of labels 2..N, \"drawing\" its "
                "PrintModuloDaFileCfg part\n",
                qPrintable(NomeStampante));
    if (vuole("documenti"))
        tabella("One PDF document per label (as the print form prints its copies)", stampaDocumenti, motore, modulo,
                conteggi, seriale);
    if (vuole("pagine"))
        tabella("One PDF document, a page per label", stampaPagine, motore, modulo, conteggi, seriale);
    if (vuole("anteprima"))
        tabella("One preview document, a recorded page per label", registraAnteprima, motore, modulo, conteggi,
                seriale);
    return 0;
}

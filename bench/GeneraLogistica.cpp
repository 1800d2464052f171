// Writes the shipped logistic label layout data/Label/Logistica.lpp: an A6 label (105 x 148 mm) with
// the company, the product, the data titles with their values, and three GS1-128 symbols from top to
// bottom: (02)(37), (15)(10) and, lowest, the SSCC (00). Run by hand when the layout changes; the file
// it writes is committed.
//
//   genera_logistica [output file]
//
// What a GS1 logistic label asks of it, and how this layout keeps it:
//  - Every symbol is 32 mm high (at least 31.75 mm) with 0.5 mm bars, which a 203 dpi printer fits to 4
//    dots (0.500 mm) and a 300 dpi printer to 6 dots (0.508 mm), never under the 0.495 mm minimum.
//  - Each symbol stands 7.3 mm from the paper's left edge, 5.3 mm inside the border, and nothing else is
//    drawn beside it: ten modules of quiet zone take at most 5.08 mm (at 300 dpi) on either side. On the
//    right the SSCC (156 modules, 79.3 mm at 300 dpi) leaves room for its quiet zone; the (15)(10)
//    symbol leaves room for a lot of six letters, or more digits.
//  - A data title names its AI only beside data that a symbol on the label carries; the values read
//    the same slot, or the same date, as the symbol's element: the lot in text is slot 10, the lot the
//    symbol encodes, not the lot as typed (slot 80), which may hold characters a symbol drops.
//  - The digits under each symbol (HRI) are 13 pt, at least 3.25 mm high, below the bars and clear of
//    the next symbol.
//  - Every date and lot format of the shipped date.set prints inside its place: the best-before date,
//    which a format may spell out ("Da consumarsi preferibilmente entro il 05/09/2025", some 70 mm at
//    8 pt), has its row to itself but for the short count of cases at the right.
// The engine draws a symbol from the field's top-left corner at its own width, and a text at its own
// width: the field's box only shows in the designer. The widths given to the texts below are the room
// each has on the label; the file stores each text with the box the designer sizes it to from its
// caption (placeholders as written, in its font), so that the layout opened in the designer and saved
// unchanged keeps every object's box. The generator lays the layout out on a designer page, as an
// opening does, and takes those boxes back; a vertical text, which prints from its bottom edge, keeps
// that edge where it is. Each box that changes is printed.
//
// The header carries the A6 page as a user-defined size: a label printer set to a user-defined size
// takes it; a printer on a standard paper (the PDF printer's A4) prints the label in its top-left corner.

#include "common/OggettiModulo.h"
#include "designer/PaginaFinta.h"

#include "designer/FileDesigner.h"
#include "designer/OggettiDesigner.h"
#include "model/ModuloFile.h"
#include "model/Unita.h"

#include <QApplication>
#include <cmath>
#include <cstdio>

using oggettimodulo::Forma;
using oggettimodulo::Testo;

namespace {

// Left edge of the symbols and their text, and the border's left and right edges.
constexpr float XSimboli = 7.3f;
constexpr float BordoSinistro = 2;
constexpr float LarghezzaBordo = 101;

// A GS1-128 field, upright: bars 32 mm high and 0.5 mm wide. The data are element strings: AI and data,
// with the variable-length element last so that no FNC1 ("§") is needed.
OggettoModulo gs1_128(const QString& dati, float y)
{
    return Testo(XSimboli, y, 90, 32, QStringLiteral("<BC06325>") + dati, 8);
}

// The human-readable line under a symbol.
OggettoModulo hri(const QString& testo, float y)
{
    return Testo(XSimboli, y, 90, 5, testo, 13);
}

OggettoModulo linea(float y)
{
    return Forma(FormaModulo::LineaOrizzontale, BordoSinistro, y, LarghezzaBordo, 0);
}

// Gives each object of `m` the box the designer lays it out with: the layout put on a designer page of
// the label's size, without margins (ruler units are then the page's millimetres), and read back.
void riquadriDelDesigner(Modulo& m)
{
    PaginaFinta pagina(float(m.Testata.Width / TwipsPerMm), float(m.Testata.Height / TwipsPerMm));
    OggettiDesigner oggetti(pagina);
    FileDesigner file(pagina, oggetti);
    file.CaricaModulo(m);
    const Modulo disegnato = file.ModuloPagina();
    for (qsizetype i = 0; i < m.Oggetti.size(); ++i) {
        OggettoModulo& o = m.Oggetti[i];
        const OggettoModulo& d = disegnato.Oggetti.at(i);
        if (d.Width == o.Width && d.Height == o.Height)
            continue;
        std::printf("oggetto %d (%s): %g x %g mm -> %g x %g mm\n", int(i + 1), qPrintable(o.Caption), o.Width, o.Height,
                    d.Width, d.Height);
        if (o.Shape == FormaModulo::TestoVerticale)
            o.Top += o.Height - d.Height;
        o.Width = d.Width;
        o.Height = d.Height;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The designer's objects are widgets; none is shown, and the captions are measured on a surface of
    // 96 dots per inch of their own, whatever the display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString percorso = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral(STIVORA_SOURCE_DIR "/data/Label/Logistica.lpp");
    Modulo m;
    m.Testata.Orientation = 1;
    m.Testata.PaperSize = 256;
    m.Testata.Width = std::nearbyint(105 * TwipsPerMm);
    m.Testata.Height = std::nearbyint(148 * TwipsPerMm);

    m.Oggetti.append(Forma(FormaModulo::Rettangolo, BordoSinistro, 2, LarghezzaBordo, 144));

    // Free text: the sender and the product.
    m.Oggetti.append(Testo(5, 2.5f, 95, 4, QStringLiteral("<91>"), 9, true));
    m.Oggetti.append(linea(6.3f));
    m.Oggetti.append(Testo(5, 6.5f, 95, 4, QStringLiteral("<52>"), 9, true));
    m.Oggetti.append(Testo(5, 10.05f, 95, 3, QStringLiteral("<53>"), 7));
    m.Oggetti.append(linea(13.1f));

    // Data titles over their values, in two columns; the count of cases further right, beside the
    // best-before date.
    const auto coppia = [&](const QString& titolo, const QString& valore, float x, float y, float larghezza,
                            float punti = 9) {
        m.Oggetti.append(Testo(x, y, larghezza, 2.5f, titolo, 6));
        m.Oggetti.append(Testo(x, y + 2.45f, larghezza, 4, valore, punti, true));
    };
    constexpr float Destra = 62;
    constexpr float Conteggio = 85;
    coppia(QStringLiteral("GTIN CARTONI (02)"), QStringLiteral("<02>"), 5, 13.3f, 55);
    coppia(QStringLiteral("LOTTO (10)"), QStringLiteral("<10>"), Destra, 13.3f, 38);
    coppia(QStringLiteral("DA CONSUMARSI PREFERIBILMENTE ENTRO (15)"), QStringLiteral("<65>"), 5, 19.3f, 78, 8);
    coppia(QStringLiteral("CARTONI (37)"), QStringLiteral("<57>"), Conteggio, 19.3f, 15);
    // No symbol carries the production date (11): its title names no AI.
    coppia(QStringLiteral("DATA DI PRODUZIONE"), QStringLiteral("<61>"), 5, 25.3f, 55);
    coppia(QStringLiteral("SSCC (00)"), QStringLiteral("<60>"), Destra, 25.3f, 38);
    m.Oggetti.append(linea(31.6f));

    m.Oggetti.append(gs1_128(QStringLiteral("02<02>37<37>"), 32.4f));
    m.Oggetti.append(hri(QStringLiteral("(02) <02> (37) <37>"), 64.6f));
    m.Oggetti.append(gs1_128(QStringLiteral("15<15>10<10>"), 70.3f));
    m.Oggetti.append(hri(QStringLiteral("(15) <15> (10) <10>"), 102.5f));
    m.Oggetti.append(gs1_128(QStringLiteral("00<00>"), 108.2f));
    m.Oggetti.append(hri(QStringLiteral("(00) <00>"), 140.4f));
    riquadriDelDesigner(m);

    ErroreModulo errore;
    if (!SalvaModulo(percorso, m, {}, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore.testo));
        return 1;
    }
    std::printf("%s: %d oggetti\n", qPrintable(percorso), int(m.Oggetti.size()));
    return 0;
}

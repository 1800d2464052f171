// Writes the shipped logistic label layout data/Label/Logistica.lpp: an A6 label (105 x 148 mm) with
// the company, the product, the data titles with their values, and three GS1-128 symbols from top to
// bottom: (02)(37), (15)(10) and, lowest, the SSCC (00). Run by hand when the layout changes; the file
// it writes is committed.
//
//   genera_logistica [output file]
//
// What a GS1 logistic label asks of it, and how this layout keeps it:
//  - The SSCC symbol is 32 mm high (at least 31.75 mm) with 0.5 mm bars, which a 203 dpi printer fits
//    to 4 dots (0.500 mm) and a 300 dpi printer to 6 dots (0.508 mm), never under the 0.495 mm minimum.
//    The other two have 0.4 mm bars (3 dots = 0.375 mm at 203 dpi, 5 dots = 0.423 mm at 300 dpi).
//  - Each symbol stands 6 mm inside the border and nothing else is drawn beside it: ten modules of quiet
//    zone take at most 5.08 mm (SSCC at 300 dpi) on either side. On the right the widest symbol, the
//    SSCC (156 modules, 79.3 mm at 300 dpi), leaves 15.7 mm; (15)(10) leaves room for a lot of up to
//    9 letters and digits in Code 128 set B (more when it is mostly digits).
//  - A data title names its AI only beside data that a symbol on the label carries; the values read
//    the same slot, or the same date, as the symbol's element: the lot in text is slot 10, the lot the
//    symbol encodes, not the lot as typed (slot 80), which may hold characters a symbol drops.
//  - The text under each symbol (HRI) is 8 pt, below the bars and clear of the next symbol.
// The engine draws a symbol from the field's top-left corner at its own width: the field's box only
// shows in the designer.
//
// The header carries the A6 page as a user-defined size: a label printer set to a user-defined size
// takes it; a printer on a standard paper (the PDF printer's A4) prints the label in its top-left corner.

#include "common/OggettiModulo.h"
#include "model/ModuloFile.h"
#include "model/Unita.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>

using oggettimodulo::Forma;
using oggettimodulo::Testo;

namespace {

// Left edge of the symbols and their text, and the border's left and right edges.
constexpr float XSimboli = 8;
constexpr float BordoSinistro = 2;
constexpr float LarghezzaBordo = 101;

// A GS1-128 field, bars `altezza` mm high and `barra` tenths of a millimetre wide, upright. The data are
// element strings: AI and data, with the variable-length element last so that no FNC1 ("§") is needed.
OggettoModulo gs1_128(const QString& dati, int altezza, char barra, float y)
{
    const QString caption = QStringLiteral("<BC06%1%20>").arg(altezza, 2, 10, QLatin1Char('0')).arg(QLatin1Char(barra))
                            + dati;
    return Testo(XSimboli, y, 90, float(altezza), caption, 8);
}

// The human-readable line under a symbol.
OggettoModulo hri(const QString& testo, float y)
{
    return Testo(XSimboli, y, 90, 3.5f, testo, 8);
}

OggettoModulo linea(float y)
{
    return Forma(FormaModulo::LineaOrizzontale, BordoSinistro, y, LarghezzaBordo, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString percorso = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral(STIVORA_SOURCE_DIR "/data/Label/Logistica.lpp");
    Modulo m;
    m.Testata.Orientation = 1;
    m.Testata.PaperSize = 256;
    m.Testata.Width = std::nearbyint(105 * TwipsPerMm);
    m.Testata.Height = std::nearbyint(148 * TwipsPerMm);

    m.Oggetti.append(Forma(FormaModulo::Rettangolo, BordoSinistro, 2, LarghezzaBordo, 144));

    // Free text: the sender and the product.
    m.Oggetti.append(Testo(5, 3, 95, 5, QStringLiteral("<91>"), 10, true));
    m.Oggetti.append(linea(8));
    m.Oggetti.append(Testo(5, 8.8f, 95, 4.5f, QStringLiteral("<52>"), 10, true));
    m.Oggetti.append(Testo(5, 13.2f, 95, 3.5f, QStringLiteral("<53>"), 8));
    m.Oggetti.append(linea(17.3f));

    // Data titles over their values, in two columns.
    const auto coppia = [&](const QString& titolo, const QString& valore, float x, float y) {
        m.Oggetti.append(Testo(x, y, 50, 2.5f, titolo, 6));
        m.Oggetti.append(Testo(x, y + 2.4f, 40, 4, valore, 9, true));
    };
    constexpr float Destra = 66;
    coppia(QStringLiteral("GTIN CARTONI (02)"), QStringLiteral("<02>"), 5, 18);
    coppia(QStringLiteral("CARTONI (37)"), QStringLiteral("<57>"), Destra, 18);
    coppia(QStringLiteral("DA CONSUMARSI PREFERIBILMENTE ENTRO (15)"), QStringLiteral("<65>"), 5, 24.5f);
    coppia(QStringLiteral("LOTTO (10)"), QStringLiteral("<10>"), Destra, 24.5f);
    // No symbol carries the production date (11): its title names no AI.
    coppia(QStringLiteral("DATA DI PRODUZIONE"), QStringLiteral("<61>"), 5, 31);
    m.Oggetti.append(Testo(5, 37.5f, 40, 2.5f, QStringLiteral("SSCC (00)"), 6));
    m.Oggetti.append(Testo(5, 39.9f, 95, 5, QStringLiteral("<60>"), 11, true));
    m.Oggetti.append(linea(45.5f));

    m.Oggetti.append(gs1_128(QStringLiteral("02<02>37<37>"), 25, '4', 46.5f));
    m.Oggetti.append(hri(QStringLiteral("(02) <02> (37) <37>"), 72));
    m.Oggetti.append(gs1_128(QStringLiteral("15<15>10<10>"), 25, '4', 77));
    m.Oggetti.append(hri(QStringLiteral("(15) <15> (10) <10>"), 102.5f));
    m.Oggetti.append(gs1_128(QStringLiteral("00<00>"), 32, '5', 108));
    m.Oggetti.append(hri(QStringLiteral("(00) <00>"), 140.5f));

    ErroreModulo errore;
    if (!SalvaModulo(percorso, m, {}, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore.testo));
        return 1;
    }
    std::printf("%s: %d oggetti\n", qPrintable(percorso), int(m.Oggetti.size()));
    return 0;
}

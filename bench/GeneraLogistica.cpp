// Writes the shipped logistic label layout data/Label/Logistica.lpp: an A6 label (105 x 148 mm) with
// the company, the product, the case GTIN, the count, the lot and the dates with their captions, the
// SSCC for reading, and three GS1-128 symbols: (02)(37), (15)(10) and (00) SSCC. Run by hand when the
// layout changes; the file it writes is committed.
//
//   genera_logistica [output file]

#include "common/OggettiModulo.h"
#include "model/ModuloFile.h"
#include "model/Unita.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>

using oggettimodulo::Forma;
using oggettimodulo::Testo;

namespace {

// A GS1-128 field 25 mm high, bars of `barra` tenths of a millimetre, upright. The data are element
// strings: AI and data, with the variable-length element last so that no FNC1 ("§") is needed.
OggettoModulo barcode(const QString& dati, char barra, float x, float y)
{
    return Testo(x, y, 90, 25, QStringLiteral("<BC0625") + QLatin1Char(barra) + QStringLiteral("0>") + dati, 8);
}

OggettoModulo linea(float y)
{
    return Forma(FormaModulo::LineaOrizzontale, 2, y, 101, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString percorso = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral(STIVORA_SOURCE_DIR "/data/Label/Logistica.lpp");
    Modulo m;
    m.Testata.Orientation = 1;
    // A user-defined page of A6 size: the printer takes the label's own page, whatever its paper list.
    m.Testata.PaperSize = 256;
    m.Testata.Width = std::nearbyint(105 * TwipsPerMm);
    m.Testata.Height = std::nearbyint(148 * TwipsPerMm);

    m.Oggetti.append(Forma(FormaModulo::Rettangolo, 2, 2, 101, 144));

    m.Oggetti.append(Testo(5, 3, 95, 5, QStringLiteral("<91>"), 10, true));
    m.Oggetti.append(linea(8));
    m.Oggetti.append(Testo(5, 9, 95, 5, QStringLiteral("<52>"), 10, true));
    m.Oggetti.append(Testo(5, 13.5f, 95, 4, QStringLiteral("<53>"), 8));
    m.Oggetti.append(linea(18));

    const auto coppia = [&](const QString& didascalia, const QString& valore, float x, float y) {
        m.Oggetti.append(Testo(x, y, 40, 3, didascalia, 6));
        m.Oggetti.append(Testo(x, y + 2.5f, 40, 4, valore, 9, true));
    };
    coppia(QStringLiteral("GTIN CARTONI (02)"), QStringLiteral("<02>"), 5, 19);
    coppia(QStringLiteral("CARTONI (37)"), QStringLiteral("<57>"), 62, 19);
    coppia(QStringLiteral("LOTTO (10)"), QStringLiteral("<80>"), 5, 26);
    coppia(QStringLiteral("DA CONSUMARSI ENTRO (15)"), QStringLiteral("<65>"), 62, 26);
    coppia(QStringLiteral("DATA DI PRODUZIONE (11)"), QStringLiteral("<61>"), 5, 33);
    m.Oggetti.append(Testo(5, 40, 40, 3, QStringLiteral("SSCC (00)"), 6));
    m.Oggetti.append(Testo(5, 42.5f, 95, 5, QStringLiteral("<60>"), 11, true));
    m.Oggetti.append(linea(48.5f));

    m.Oggetti.append(barcode(QStringLiteral("02<02>37<37>"), '4', 8, 50));
    m.Oggetti.append(Testo(8, 75.5f, 90, 3, QStringLiteral("(02) <02> (37) <37>"), 7));
    m.Oggetti.append(barcode(QStringLiteral("15<15>10<10>"), '4', 8, 80.5f));
    m.Oggetti.append(Testo(8, 106, 90, 3, QStringLiteral("(15) <15> (10) <10>"), 7));
    m.Oggetti.append(barcode(QStringLiteral("00<00>"), '5', 8, 111));
    m.Oggetti.append(Testo(8, 136.5f, 90, 3, QStringLiteral("(00) <00>"), 7));

    ErroreModulo errore;
    if (!SalvaModulo(percorso, m, {}, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore.testo));
        return 1;
    }
    std::printf("%s: %d oggetti\n", qPrintable(percorso), int(m.Oggetti.size()));
    return 0;
}

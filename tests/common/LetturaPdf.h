#pragma once
// Reading a printed PDF back as a user would read the label, with poppler, zbar and libdmtx: its words
// with their boxes in paper millimetres, its text, its first page as a picture of 10 pixels per
// millimetre, and the barcodes a scanner reads off it at a 203 dpi thermal printer's resolution.
// A tool that fails is reported as a test failure.

#include "model/Unita.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

namespace letturapdf {

// Whether the programs are installed: a test that reads its output back with them fails without them,
// naming the one missing and how to install it.
::testing::AssertionResult ProgrammiPresenti(std::initializer_list<const char*> programmi);

// PDF points in a millimetre.
inline constexpr double PtPerMm = PuntiPerMm(72.0);

// The program's standard output; its failure (or, with `deveRiuscire`, a non-zero exit) fails the test.
QByteArray Esegui(const QString& programma, const QStringList& argomenti, bool deveRiuscire = true);

struct Parola
{
    QString testo;
    QRectF riquadroMm; // on the paper, from its top-left corner
};

// pdftotext -bbox: the words of every page, with their boxes in points.
QString Riquadri(const QString& pdf);
QList<Parola> Parole(const QString& pdf);
// pdftotext -raw: the text in the order it was drawn.
QString Testo(const QString& pdf);

enum class Resa { Colore, Grigio, BiancoNero };

// Page 1 rendered by pdftoppm into the folder at `dpi`: the file written (PNG, PGM or PBM).
QString Rasterizza(const QString& pdf, const QString& cartella, int dpi, Resa resa);

// Page 1 at 254 dpi: pixel (x, y) is the paper's millimetre (x / 10, y / 10).
QImage Pagina(const QString& pdf, const QString& cartella, Resa resa = Resa::Colore);
QColor Colore(const QImage& pagina, double xMm, double yMm);
bool Inchiostro(const QImage& pagina, double xMm, double yMm);

struct Letto
{
    QString tipo; // zbar's symbology, " GS1" after it for a GS1 symbol; "DATAMATRIX"
    QByteArray dati;
    bool operator==(const Letto&) const = default;

    QString simbologia() const { return tipo.section(QLatin1Char(' '), 0, 0); }
    bool gs1() const { return tipo.endsWith(QLatin1String(" GS1")); }
};

inline void PrintTo(const Letto& l, std::ostream* os)
{
    *os << l.tipo.toStdString() << ":" << l.dati.toPercentEncoding(" -/()").toStdString();
}

// zbarimg on a picture: its linear symbols and QR Codes in the order zbar finds them. With its own
// settings zbar reads UPC-A and UPC-E as the EAN-13 they stand for; UpcPropri names them as UPC-A and
// UPC-E (and turns Interleaved 2 of 5 on), as a label's reading wants.
enum class Zbar { Predefinito, UpcPropri };
QList<Letto> LeggiZbar(const QString& immagine, Zbar impostazioni = Zbar::Predefinito);

// Page 1 rasterised at `dpi` and read with zbarimg, each symbol as zbarimg prints it: "CODE-128:0012...".
QStringList SimboliPagina(const QString& pdf, int dpi, Resa resa);

// The drawing operators of every page's content stream (uncompressed by qpdf), in order, that would
// make a PDF interpreter stop or warn: a path segment or "h" with no current point, a path painted or
// clipped with no path at all. Each named with its place: "page 1, operator 12: h with no current point".
QStringList PercorsiIncompleti(const QString& pdf);

// The barcodes of page 1 as a 203 dpi thermal printer prints them (one bit per dot) and a scanner reads
// them: zbarimg for linear codes and QR Code, dmtxread for at most one DataMatrix (unless the label has
// none: dmtxread searches a page without one for up to 20 s).
enum class CercaDataMatrix { Si, No };
QList<Letto> LeggiBarcode(const QString& pdf, const QString& cartella,
                          CercaDataMatrix dataMatrix = CercaDataMatrix::Si);

} // namespace letturapdf

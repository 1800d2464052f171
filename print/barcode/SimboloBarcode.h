#pragma once
// A barcode symbol as a value: the dark rectangles of the symbol in millimetres, at the exact size that
// the bar width (or 2-D module) and height give, turned as asked. Made fresh for every field, so a
// symbol never shows another field's or another label's data, and drawn on any QPainter.

#include "ErroreBarcode.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

struct RichiestaBarcode
{
    int tipo = 0;       // CodiceBarcode, 0-22 except 20
    QString dati;       // prepared data (PreparaDatiBarcode): encoded exactly as they are
    QString testo = {}; // the data as the layout and the label gave them, which a refusal shows; empty: dati
    float altezza = 10; // mm: bar height (linear); DataMatrix module = altezza / 18, QR Code = altezza / 21
    int barra = 2;      // linear: narrowest bar in tenths of mm; DataMatrix, QR Code: size index 0-9
    int rotazione = 0;  // degrees counter-clockwise: 90, 180 or 270; any other value draws upright
    // Resolution of the printer the symbol is for (dots per inch); 0 for none. A thermal printer can
    // only print whole dots: with a resolution, a linear symbol's module is the nearest whole number
    // of dots to the bar width, a 2-D module the largest whole number of dots within the one its height
    // gives (never less than one), so every bar and module is a whole number of dots wide.
    int dpi = 0;
};

struct SimboloBarcode
{
    QSizeF dimensione;   // mm, width and height of the symbol as placed (a turn by 90 or 270 swaps them)
    QList<QRectF> barre; // mm from the top-left corner of that box: every bar or dark module
    QString dati;        // the data encoded (as in the request)
    int dpi = 0;         // the resolution its modules were fitted to (RichiestaBarcode::dpi), 0 for none
    int tipo = 0;        // the type it was made as (RichiestaBarcode::tipo)
    // The quiet zone its symbology asks outside the box, in mm on each side as placed (turned with the
    // symbol): before and after the bars of a linear code, ten modules for most, 11 and 7 for EAN-13, 9
    // for UPC-A, 9 and 7 for UPC-E, 7 for EAN-8, 1/8 inch for the US postal codes, 2 mm for Royal Mail;
    // all around a 2-D code, one module for DataMatrix, four for QR Code.
    QMarginsF zonaRispetto;
};

// Encodes the request: Code 128 A and C with the program's own single-set encoder, every other type
// with libzint (GS1-128 from its Application Identifiers, see DatiGs1.h). Linear codes hold their data
// as Windows-1252 bytes, DataMatrix as ISO 8859-1 bytes, QR Code as ISO 8859-1 bytes or, for text
// beyond it, as UTF-8 under ECI 26; a character those bytes cannot hold is refused, never carried as
// "?". No quiet zones and no human-readable text: the layout places and labels the symbol. Any warning
// of the encoder counts as a refusal, so a GS1 element with a wrong check digit or length is never
// drawn. A refusal of the data (31005) reads "Barcode <type>: dati non codificabili "<data>": <reason>",
// the data as given (RichiestaBarcode::testo), the reason in Italian (characters, length, check digit,
// too much for the symbol's size, data the type does not take), then the encoder's error number as
// " (codice di errore <n>)" when libzint refused them.
// Linear codes: module width barra / 10 mm, bars altezza mm high (postal codes: the tallest bar).
EsitoBarcode<SimboloBarcode> CreaSimboloBarcode(const RichiestaBarcode& richiesta);

// Whether the symbol, with its top-left corner at `posizione` (mm from the page's top-left corner), lies
// on a page of `pagina` mm together with its quiet zones: cut by the page's edge, or with no blank margin
// before it, a scanner cannot read it. An error FuoriPagina naming the symbol's width (or height) and the
// room the page leaves it from where it stands, with the quiet zone; nothing when it fits.
ErroreBarcode ControllaSimboloNellaPagina(const SimboloBarcode& simbolo, const QPointF& posizione,
                                          const QSizeF& pagina);

// Whether a 2-D symbol lies within its field, the layout object's box of `campo` mm (width, height, as
// the symbol is placed): its size index and its height fix its size, and one larger than the field
// prints over whatever lies beside it. An error FuoriCampo naming both sizes; nothing when it fits, for a
// linear symbol (its length follows its data, and its field is where it starts), and for a field of no
// size, which has nothing to measure it by.
ErroreBarcode ControllaSimboloNelCampo(const SimboloBarcode& simbolo, const QSizeF& campo);

// A length in millimetres as the station's messages give it: one decimal, the regional separator.
QString MillimetriTesto(double mm);

// Fills the symbol's rectangles in black with their top-left corner at `posizione` (mm). The painter's
// units are `unitaPerMm` to the millimetre (1 when the painter already works in millimetres). The
// painter's state is restored afterwards. A symbol fitted to a resolution, drawn upright, has its corner
// moved to the nearest whole device dot and every edge on a whole dot, so on a target of that resolution
// every module prints with the same number of dots.
void DisegnaSimboloBarcode(QPainter& painter, const SimboloBarcode& simbolo, const QPointF& posizione,
                           double unitaPerMm = 1.0);

// A layout's barcode field from its caption to its symbol: reads the caption for a text field of kind
// `shape` (LeggiParametriBarcode), fills the data's placeholders with `espandiSegnaposto` (none when
// empty), turns "§" into FNC1 and checks the data against the symbology (PreparaDatiBarcode), encodes.
// Data the symbology cannot carry exactly are refused (DatiNonValidi), naming the character; data holding
// "§" are refused for every type but GS1-128, the only one encoded as GS1 data.
// `dpi` is the target printer's resolution (RichiestaBarcode::dpi).
EsitoBarcode<SimboloBarcode> SimboloDaCaption(const QString& caption, int shape,
                                              const std::function<QString(const QString&)>& espandiSegnaposto = {},
                                              int dpi = 0);

#pragma once
// The barcode caption of a layout's text field: "<BC" TT HH W R ">" data, read by position.
//   TT  2 characters, the symbology code (CodiceBarcode)
//   HH  2 characters, the bar height, or the 2-D symbol's basis, in whole millimetres
//   W   1 character, the bar width in tenths of a millimetre, or the DataMatrix / QR Code size index
//   R   from position 9 up to the first ">": the rotation "0", "90", "180" or "270" (may be empty)
// The designer's edit dialog builds captions, the designer and the print engine read them.

#include "ErroreBarcode.h"

#include <QString>

// The parts of a caption exactly as they are written (no number read yet).
struct CaptionBarcode
{
    QString TipoBarcode;      // positions 4-5
    QString AltezzaBarcode;   // positions 6-7
    QString BarraBarcode;     // position 8
    QString RotazioneBarcode; // position 9 up to the first ">"
    QString DatiBarcode;      // everything after the first ">", as written
};

// True when the caption's first three characters are "<BC" (upper case). The print engine asks it of
// the caption without its blanks at either end; the designer of the caption as it stands.
bool CaptionDiBarcode(const QString& caption);

// Takes a barcode caption apart by position. Refused (CaptionNonValida) when it does not begin with
// "<BC", or when its first ">" is missing or stands before position 9: the header would then have no
// place for the rotation and the data.
EsitoBarcode<CaptionBarcode> LeggiCaptionBarcode(const QString& caption);

// "<BC" + the five parts, the data without blanks at either end. Refused (CaptionNonValida) when the
// caption could not be read back: TT and HH must be two characters and W one, and no header part may
// hold ">".
EsitoBarcode<QString> ComponiCaptionBarcode(const CaptionBarcode& parti);

// The values a barcode field is printed with.
struct ParametriBarcode
{
    int tipo = 0;       // symbology code 0-22 except 20
    float altezza = 10; // mm
    int barra = 2;      // tenths of mm (linear: 2-9) or size index (DataMatrix, QR Code: 0-9)
    int rotazione = 0;  // 0, 90, 180 or 270 degrees counter-clockwise
    QString dati;       // the caption's data without blanks at either end; placeholders still in it
};

// The print engine's reading of a barcode caption on a text field of kind `shape` (95 text, 96 vertical
// text). Each field's value is the number it begins with, whole fields taken to the nearest whole
// number; then: a code above 22 or equal to 20 prints as Code 39, a height of 0 as 10 mm, a bar width
// below 2 as 2 (linear codes), any size or width above 9 as 9. Rotation: a text field prints upright
// or upside down, a vertical one turned by 90 or 270 degrees:
//   empty or one character, 0, 90 -> 0 on a text field, 90 on a vertical one
//   180, 270                      -> 180 on a text field, 270 on a vertical one
//   any other number              -> 0 on either
// Refused: a caption that LeggiCaptionBarcode refuses, a negative code, a negative height.
EsitoBarcode<ParametriBarcode> LeggiParametriBarcode(const QString& caption, int shape);

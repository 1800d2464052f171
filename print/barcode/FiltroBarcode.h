#pragma once
// Prepares the data of a barcode field for its symbology, just before the symbol is made. A symbol
// carries exactly the data the label gives it, or it is not made: a character the symbology cannot carry
// is refused, named with its place, never dropped, added or written as another.

#include "ErroreBarcode.h"

#include <QString>

// The data `dati` as the symbology `tipo` (CodiceBarcode) encodes them, or why it cannot (DatiNonValidi,
// the reason alone, in Italian, as description: "il carattere "_" in posizione 3 non è ammesso (il codice
// accetta: ...)", a digit count or length the symbology does not take, no data).
//  - Every type takes the characters of its set only (Code 128 A codes 0-95, B 32-127 with DEL, C digits
//    in pairs; Code 39 Extended, Code 128 Auto and Code 93 ASCII; GS1-128 ASCII and the FNC1 mark; Code 39
//    its own 43 characters; the numeric codes digits; DataMatrix ISO 8859-1; QR Code any text).
//  - Code 39 and Royal Mail, symbologies of capitals, take a-z as A-Z.
//  - Codabar gets the start character A in front when its data begin with none of A-D, and its start
//    character again as the stop when they end with none: between them, digits and - $ : / . +
//  - UPC-A, EAN-13 and EAN-8, trimmed of blanks: with 11, 12 or 7 digits, their check digit appended; with
//    one more, left for the encoder to check that digit; never made up to length with zeros.
//  - UPC-E: 7 digits (8 with its check digit), the first the number system 0 or 1.
//  - Interleaved 2 of 5 and Code 128 C: an even number of digits, never a 0 added.
EsitoBarcode<QString> FiltraDatiBarcode(const QString& dati, int tipo);

// The data of a field after its placeholders are filled, for the symbology `tipo`: in GS1-128 every "§"
// becomes "Ê" (the FNC1 mark), then FiltraDatiBarcode. "§" is refused in every other type, where it would
// be a character of its own, not an FNC1.
EsitoBarcode<QString> PreparaDatiBarcode(const QString& datiEspansi, int tipo);

// The FNC1 mark in prepared GS1-128 data: "Ê", character 202 of Windows-1252.
inline constexpr char16_t MarcaFnc1 = u'\u00CA';

// The reason a character of `dati` (the one starting at index `indice`) is refused by a symbology that
// takes `accetta` (Italian: "solo cifre"): the character quoted, or named by its code when it is a
// control character, and its place counted in characters from 1.
QString CarattereNonAmmesso(const QString& dati, qsizetype indice, const QString& accetta);

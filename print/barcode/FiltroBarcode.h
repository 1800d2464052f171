#pragma once
// Prepares the data of a barcode field for its symbology, just before the symbol is made.

#include <QString>

// Rewrites `dati` for the symbology `tipo` (CodiceBarcode): keeps the characters the symbology carries
// (classified by their Windows-1252 code), makes digit counts even where pairs are needed, adds the
// Codabar start and stop characters, pads UPC-A, EAN-13 and EAN-8 data and appends their check digit
// (data that already hold the check digit, or more, are left for the encoder to check). Types without a
// rule (Code 93, MSI Plessey, the postal and 2-D codes, unknown codes) leave the data exactly as it was.
void FiltraDatiBarcode(QString& dati, int tipo);

// The data of a field after its placeholders are filled: every "§" becomes "Ê" (the GS1 function
// character FNC1), then FiltraDatiBarcode.
QString PreparaDatiBarcode(const QString& datiEspansi, int tipo);

// The FNC1 mark in prepared GS1-128 data: "Ê", character 202 of Windows-1252.
inline constexpr char16_t MarcaFnc1 = u'\u00CA';

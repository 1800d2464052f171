#pragma once
// The symbologies a barcode field can name, by the two-digit code its caption carries, and the texts
// of the designer's type and size lists. 20 is the list's "Barcode 2D" heading, not a symbology.

#include <QString>
#include <QStringList>

namespace CodiceBarcode {
enum : int {
    Code39 = 0,
    Code39Extended = 1,
    Code128A = 2,
    Code128B = 3,
    Code128C = 4,
    Code128Auto = 5,
    Gs1_128 = 6,
    Interleaved2di5 = 7,
    Standard2di5 = 8,
    Code93 = 9,
    Code11 = 10,
    Codabar = 11,
    MsiPlessey = 12,
    UpcA = 13,
    UpcE = 14,
    Ean13 = 15,
    Ean8 = 16,
    IntelligentMail = 17,
    PostNet = 18,
    RoyalMail = 19,
    Intestazione2D = 20,
    DataMatrix = 21,
    QrCode = 22,
};
} // namespace CodiceBarcode

// The 23 entries of the designer's type list, in code order: "00 - Code39" ... "Barcode 2D" ... "22 - QR Code".
const QStringList& VociTipoBarcode();

// The symbology's name as the list shows it without its code ("GS1-128"); "" for 20 and unknown codes.
QString NomeTipoBarcode(int tipo);

// DataMatrix and QR Code sizes of the size indexes 0-9: "10 x 10" ... "32 x 32", "21 x 21" ... "57 x 57".
const QStringList& VociDimensioneDataMatrix();
const QStringList& VociDimensioneQrCode();

// Modules per side of a 2-D size index (0-9): DataMatrix 10-26 in steps of 2, then 32; QR Code 21-57 in steps of 4.
int LatoDataMatrix(int indice);
int LatoQrCode(int indice);

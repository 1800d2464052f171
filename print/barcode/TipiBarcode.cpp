#include "TipiBarcode.h"

const QStringList& VociTipoBarcode()
{
    static const QStringList voci = {
        QStringLiteral("00 - Code39"),       QStringLiteral("01 - Code39 Extended"),
        QStringLiteral("02 - Code128 A"),    QStringLiteral("03 - Code128 B"),
        QStringLiteral("04 - Code128 C"),    QStringLiteral("05 - Code128 Auto"),
        QStringLiteral("06 - GS1-128"),      QStringLiteral("07 - Interleaved 2/5"),
        QStringLiteral("08 - Standard 2/5"), QStringLiteral("09 - Code93"),
        QStringLiteral("10 - Code11"),       QStringLiteral("11 - Codabar"),
        QStringLiteral("12 - MSI Plessey"),  QStringLiteral("13 - UPCA"),
        QStringLiteral("14 - UPCE"),         QStringLiteral("15 - EAN13"),
        QStringLiteral("16 - EAN8"),         QStringLiteral("17 - Intelligent Mail"),
        QStringLiteral("18 - PostNet"),      QStringLiteral("19 - RoyalMail"),
        QStringLiteral("Barcode 2D"),        QStringLiteral("21 - DataMatrix"),
        QStringLiteral("22 - QR Code"),
    };
    return voci;
}

QString NomeTipoBarcode(int tipo)
{
    if (tipo < 0 || tipo > CodiceBarcode::QrCode || tipo == CodiceBarcode::Intestazione2D)
        return {};
    return VociTipoBarcode().at(tipo).mid(5);
}

int LatoDataMatrix(int indice)
{
    return indice >= 9 ? 32 : 10 + 2 * indice;
}

int LatoQrCode(int indice)
{
    return 21 + 4 * indice;
}

namespace {

QStringList vociLati(int (*lato)(int))
{
    QStringList voci;
    for (int i = 0; i <= 9; ++i)
        voci << QStringLiteral("%1 x %1").arg(lato(i));
    return voci;
}

} // namespace

const QStringList& VociDimensioneDataMatrix()
{
    static const QStringList voci = vociLati(LatoDataMatrix);
    return voci;
}

const QStringList& VociDimensioneQrCode()
{
    static const QStringList voci = vociLati(LatoQrCode);
    return voci;
}

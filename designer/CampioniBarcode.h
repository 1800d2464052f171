#pragma once
// The sample symbols a barcode field shows in the designer. The field's PathImmagine names a sample by
// a marker ("\BC1O." ... "\BC4V.", with "/" as well as "\" before it, since the designer builds the
// path with the platform's separator); no file is read for it. Each sample is a real symbol of its
// family drawn by the print engine's barcode module, at the sample's own pixel size, so what the
// installer sees is a symbol, not a drawing of one.

#include <QImage>
#include <QString>

enum class CampioneBarcode {
    Nessuno = -1,
    LineareOrizzontale = 0, // BC1O: linear, lying, 160 x 14 pixels
    LineareVerticale,       // BC1V: the same standing, 14 x 160
    ImpilatoOrizzontale,    // BC2O: stacked rows, 149 x 102 (the designer never chooses it)
    ImpilatoVerticale,      // BC2V: the same turned, 102 x 149
    DataMatrixOrizzontale,  // BC3O: DataMatrix, 85 x 85
    DataMatrixVerticale,    // BC3V: the same turned
    QrCodeOrizzontale,      // BC4O: QR Code, 96 x 96
    QrCodeVerticale,        // BC4V: the same turned
};

// The sample a path names: the markers are looked for in table order, case-sensitive, and the last one
// found wins. Nessuno when the path holds none.
CampioneBarcode CampioneDaPercorso(const QString& percorso);

// The marker's name ("BC3O") of a sample, for building a path: folder + "/" + name + ".xxx".
QString NomeCampione(CampioneBarcode campione);

// The sample for a barcode caption's type (characters 4-5) on a text (95) or vertical text (96):
// DataMatrix for 21, QR Code for 22, the linear one for every other value.
CampioneBarcode CampionePerTipo(int tipo, int shape);

// The sample's picture, at 96 dots per inch (one pixel per screen pixel). Made once per process.
const QImage& ImmagineCampione(CampioneBarcode campione);

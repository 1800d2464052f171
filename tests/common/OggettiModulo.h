#pragma once
// Layout objects for tests and benchmarks that build a layout in memory: positions and sizes in
// millimetres, as the designer stores them. Fields not named keep OggettoModulo's defaults.

#include "model/ModuloFile.h"

#include <QList>
#include <QString>

namespace oggettimodulo {

// A box, circle, rounded box or line (FormaModulo), drawn in the default black line.
inline OggettoModulo Forma(qint16 forma, float left, float top, float width, float height)
{
    OggettoModulo o;
    o.Shape = forma;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    return o;
}

// A text field in Arial: a plain text with slot placeholders, or a barcode ("<BC..." caption).
inline OggettoModulo Testo(float left, float top, float width, float height, const QString& caption, float punti = 10,
                           bool grassetto = false)
{
    OggettoModulo o = Forma(FormaModulo::Testo, left, top, width, height);
    o.Caption = caption;
    o.FontName = QStringLiteral("Arial");
    o.FontSize = punti;
    o.FontBold = grassetto;
    return o;
}

// The same field turned by 90 degrees.
inline OggettoModulo TestoVerticale(float left, float top, float width, float height, const QString& caption)
{
    OggettoModulo o = Testo(left, top, width, height, caption);
    o.Shape = FormaModulo::TestoVerticale;
    return o;
}

// A picture object: the designed file `percorso` ("" for none), stretched over its box.
inline OggettoModulo Immagine(float left, float top, float width, float height, const QString& percorso)
{
    OggettoModulo o = Forma(FormaModulo::Immagine, left, top, width, height);
    o.PathImmagine = percorso;
    return o;
}

// A4 portrait, as a layout saved with an A4 printer.
inline Modulo ModuloA4(const QList<OggettoModulo>& oggetti)
{
    Modulo m;
    m.Testata.Orientation = 1;
    m.Testata.PaperSize = 9;
    m.Testata.Width = 11906;
    m.Testata.Height = 16838;
    m.Oggetti = oggetti;
    return m;
}

} // namespace oggettimodulo

#pragma once
// Text turned by an angle, drawn and measured on any painting surface: the printer in millimetres,
// the preview's page picture, or a designer control in twips.
//
// The rotator knows nothing of the engine. It keeps the surface, the angle, and a snapshot of how the
// caller's units map onto the surface's device pixels (the origin and the pixels per unit), taken when
// the surface is set; a later change of the painter's transform is seen only after setDevice again.
//
// Placement: the top-left corner of the unrotated text cell lies at the given point, and the text turns
// counter-clockwise about it. With w the text's extent along its direction and h the cell height, the ink
// stays inside (y growing down):
//    0   runs right                          x0 .. x0+w,  y0 .. y0+h
//   90   runs up, letter tops to the left    x0 .. x0+h,  y0-w .. y0
//  180   runs left, upside down              x0-w .. x0,  y0-h .. y0
//  270   runs down, letter tops to the right x0-h .. x0,  y0 .. y0+w
// Other angles turn the same cell about the same corner.
//
// The font is the surface's current font (name, size in points, weight, italic, underline, strike-out),
// given a pixel height of LOGPIXELSY x size / 72 (the product rounded halves to even, the division
// truncated) and matched against the font's cell height (ascent + descent), not its em: rotated text
// comes out a little smaller than the same font drawn level, and the designer's captions are sized on that.
//
// Typical uses:
//   engine, painter in millimetres:   rot.setDevice(&painter); rot.setAngle(90);
//                                     rot.PrintText(areaX + xMm, areaY + yMm, testo);
//   designer control, sized in twips: rot.setDevice(&image, QRectF(0, 0, larghezzaTwips, altezzaTwips));
//                                     rot.setFont(font()); rot.setAngle(90); rot.GetTextDim(caption, w, h);

#include <QFont>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <optional>

class QPaintDevice;
class QPainter;

class ClsRotator
{
public:
    ClsRotator() = default;

    // ---- Surface ------------------------------------------------------------------------------------
    // The caller's units are the painter's logical coordinates at this moment (its world and
    // window/viewport transform, taken as an axis-aligned scale and offset). A null painter changes nothing.
    void setDevice(QPainter* painter);
    // The caller's units are a user scale whose rectangle (left, top, width, height) spans the whole
    // device, like a surface scaled from (left, top) to (left + width, top + height). The painter's own
    // transform is left alone. A zero width or height leaves the factors as they were.
    void setDevice(QPainter* painter, const QRectF& scale);
    // A surface that is measured but not painted (a control sizing itself outside its paint event):
    // GetTextDim works, with the font given to setFont; PrintText refuses.
    void setDevice(QPaintDevice* device, const QRectF& scale);
    QPainter* Device() const { return painter_; }

    // The surface's font. Until set, each call reads the painter's current font (with its point size
    // taken as real points); set it when the painter holds a font adjusted for its own transform.
    void setFont(const QFont& font) { font_ = font; }

    // ---- Angle: whole degrees, counter-clockwise ---------------------------------------------------------
    void setAngle(qint16 nAngle) { angle_ = nAngle; }
    qint16 Angle() const { return angle_; }

    // ---- Drawing and measuring ---------------------------------------------------------------------
    // Both have no handling of their own: without a surface (or with a painter that is not painting, or,
    // for PrintText, a surface set without a painter) they throw ErroreStampa 91 and draw nothing.

    // Draws the text with the top-left of its cell at the surface's current position (currentX, currentY,
    // in the caller's units), in the painter's pen colour and background mode. The painter's state
    // (font, transform) is as before afterwards; the current position is the caller's and does not move.
    void PrintText(double currentX, double currentY, const QString& sText) const;

    // The rotated font's extent of the text in device pixels: nRetW along the text, nRetH the cell height
    // across it, whatever the angle. Nothing is drawn.
    void GetTextDim(const QString& sText, qint32& nRetW, qint32& nRetH) const;

    // ---- Conversions, as snapshot by setDevice ------------------------------------------------------
    // (value - origin) x pixels per unit, in single precision, rounded halves to even.
    qint32 ToPixelX(float x) const;
    qint32 ToPixelY(float y) const;

    // The font's pixel height for a size in points on a surface of `pixelsPerInchY` (LOGPIXELSY).
    // 10 pt at 96 dpi -> 13; 8.25 pt at 600 dpi -> 68.
    static qint32 AltezzaFont(float pointSize, int pixelsPerInchY);

    // The font actually drawn: the surface's font, not rotated, at the height above, for this surface.
    // Throws ErroreStampa 91 without a surface.
    QFont FontRuotato() const;

private:
    void impostaScala(const QPaintDevice& device, const QRectF& scale);

    const QPaintDevice* superficie() const; // throws without one

    QPainter* painter_ = nullptr;
    QPaintDevice* device_ = nullptr; // measuring surface without a painter
    float scaleLeft_ = 0.0f;
    float scaleTop_ = 0.0f;
    float pixelPerUnitX_ = 0.0f;
    float pixelPerUnitY_ = 0.0f;
    qint16 angle_ = 0;
    std::optional<QFont> font_;
};

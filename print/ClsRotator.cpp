#include "print/ClsRotator.h"

#include "model/Testo.h"
#include "print/ErroreStampa.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace {

// Pixel size at which a face's cell-to-em ratio is read: large enough that hinting does not bend it.
constexpr int kPixelSondaggio = 1000;

} // namespace

// ---- Surface ----------------------------------------------------------------------------------------

void ClsRotator::setDevice(QPainter* painter)
{
    if (!painter)
        return;
    painter_ = painter;
    device_ = nullptr;
    if (!painter->isActive())
        return; // nothing to read the scale from; drawing on it will report the missing surface
    const QTransform t = painter->combinedTransform();
    if (t.m11() == 0.0 || t.m22() == 0.0)
        return; // a degenerate transform: keep the previous factors, as a failed scale read would
    pixelPerUnitX_ = static_cast<float>(t.m11());
    pixelPerUnitY_ = static_cast<float>(t.m22());
    scaleLeft_ = static_cast<float>(-t.dx() / t.m11());
    scaleTop_ = static_cast<float>(-t.dy() / t.m22());
}

void ClsRotator::setDevice(QPainter* painter, const QRectF& scale)
{
    if (!painter || !painter->device())
        return;
    painter_ = painter;
    device_ = nullptr;
    impostaScala(*painter->device(), scale);
}

void ClsRotator::setDevice(QPaintDevice* device, const QRectF& scale)
{
    if (!device)
        return;
    painter_ = nullptr;
    device_ = device;
    impostaScala(*device, scale);
}

void ClsRotator::impostaScala(const QPaintDevice& device, const QRectF& scale)
{
    // A user scale spanning the whole device; a zero extent leaves that axis's units as they were.
    scaleLeft_ = static_cast<float>(scale.left());
    scaleTop_ = static_cast<float>(scale.top());
    const float larghezza = static_cast<float>(scale.width());
    const float altezza = static_cast<float>(scale.height());
    if (larghezza == 0.0f)
        return;
    pixelPerUnitX_ = static_cast<float>(device.width()) / larghezza;
    if (altezza == 0.0f)
        return;
    pixelPerUnitY_ = static_cast<float>(device.height()) / altezza;
}

const QPaintDevice* ClsRotator::superficie() const
{
    const QPaintDevice* device = painter_ ? (painter_->isActive() ? painter_->device() : nullptr) : device_;
    if (!device)
        throw ErroreStampa(ErroreStampa::OggettoNonImpostato);
    return device;
}

// ---- Conversions --------------------------------------------------------------------------------------

qint32 ClsRotator::ToPixelX(float x) const
{
    const float pixel = (x - scaleLeft_) * pixelPerUnitX_;
    return static_cast<qint32>(ArrotondaPari(pixel));
}

qint32 ClsRotator::ToPixelY(float y) const
{
    const float pixel = (y - scaleTop_) * pixelPerUnitY_;
    return static_cast<qint32>(ArrotondaPari(pixel));
}

qint32 ClsRotator::AltezzaFont(float pointSize, int pixelsPerInchY)
{
    const qint64 prodotto = ArrotondaPari(static_cast<double>(pixelsPerInchY) * static_cast<double>(pointSize));
    return static_cast<qint32>(prodotto / 72);
}

// ---- Font ----------------------------------------------------------------------------------------------

QFont ClsRotator::FontRuotato() const
{
    const int dpiY = superficie()->logicalDpiY();
    if (dpiY <= 0)
        throw ErroreStampa(ErroreStampa::ValoreProprietaNonValido);

    QFont base = font_ ? *font_ : (painter_ ? painter_->font() : QFont());
    float punti = static_cast<float>(base.pointSizeF());
    if (punti <= 0.0f) // a font sized in pixels: its size in points on this surface
        punti = static_cast<float>(base.pixelSize()) * 72.0f / static_cast<float>(dpiY);

    // The height asks for a cell of that many pixels (ascent + descent), so the em is the cell height
    // divided by the face's cell-to-em ratio. A size too small for one pixel still draws one.
    const qint32 cella = qMax<qint32>(1, AltezzaFont(punti, dpiY));
    QFont sonda(base);
    sonda.setPixelSize(kPixelSondaggio);
    const QFontMetricsF misureSonda(sonda);
    const qreal cellaSonda = misureSonda.ascent() + misureSonda.descent();
    const qreal rapporto = cellaSonda > 0 ? cellaSonda / kPixelSondaggio : 1.0;

    QFont font(base);
    font.setPointSizeF(cella / rapporto * 72.0 / dpiY);
    return font;
}

// ---- Drawing and measuring ------------------------------------------------------------------------

void ClsRotator::PrintText(double currentX, double currentY, const QString& sText) const
{
    if (!painter_ || !painter_->isActive())
        throw ErroreStampa(ErroreStampa::OggettoNonImpostato);
    const QFont font = FontRuotato();
    const QFontMetricsF misure(font, painter_->device());
    const qint32 x = ToPixelX(static_cast<float>(currentX));
    const qint32 y = ToPixelY(static_cast<float>(currentY));

    painter_->save();
    painter_->resetTransform();
    painter_->setFont(font);
    painter_->translate(x, y);
    painter_->rotate(-static_cast<qreal>(angle_)); // counter-clockwise on a surface whose y grows down
    painter_->drawText(QPointF(0.0, misure.ascent()), sText);
    painter_->restore();
}

void ClsRotator::GetTextDim(const QString& sText, qint32& nRetW, qint32& nRetH) const
{
    const QFont font = FontRuotato();
    const QFontMetricsF misure(font, superficie());
    nRetW = static_cast<qint32>(ArrotondaPari(misure.horizontalAdvance(sText)));
    nRetH = static_cast<qint32>(ArrotondaPari(misure.height()));
}

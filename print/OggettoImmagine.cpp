#include "OggettoImmagine.h"

#include <QPainter>

namespace {
constexpr double PuntiPerMetroSchermo = 96.0 / 0.0254;

float mm(int pixel, int puntiPerMetro)
{
    const double dpm = puntiPerMetro > 0 ? puntiPerMetro : PuntiPerMetroSchermo;
    return static_cast<float>(pixel * 1000.0 / dpm);
}
} // namespace

bool OggettoImmagine::vuota() const
{
    return picture_.isNull();
}

float OggettoImmagine::Height() const
{
    return picture_.isNull() ? 0.0f : mm(picture_.height(), picture_.dotsPerMeterY());
}

float OggettoImmagine::Width() const
{
    return picture_.isNull() ? 0.0f : mm(picture_.width(), picture_.dotsPerMeterX());
}

void OggettoImmagine::disegna(QPainter& painter, const QRectF& rettangolo) const
{
    painter.drawImage(rettangolo, picture_);
}

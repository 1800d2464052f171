#include "DisposizioneMain.h"

#include "model/Unita.h"

#include <algorithm>

namespace {

constexpr double PulsanteW = 1335, PulsanteH = 1695;
constexpr double Picture3W = 5295, Picture3H = 560;
constexpr double Picture2W = 2895, Picture2H = 560;
constexpr double LogoW = 2250, LogoH = 975;
constexpr double TxtCodiceLeft = 1440;

} // namespace

DisposizioneMain DisposizioneMain::Calcola(double larghezza, double altezza)
{
    DisposizioneMain d;
    d.Larghezza = std::max(larghezza, LarghezzaMinima);
    d.Altezza = std::max(altezza, AltezzaMinima);
    d.Griglia = QRectF(120, 120, d.Larghezza - 1820, d.Altezza - 2340);
    const double fondo = d.Griglia.top() + d.Griglia.height();
    d.CmdFindProd = QRectF(d.Griglia.left() + d.Griglia.width() + 120, d.Griglia.top(), PulsanteW, PulsanteH);
    d.CmdFindAll = QRectF(d.CmdFindProd.left(), d.CmdFindProd.top() + PulsanteH + 120, PulsanteW, PulsanteH);
    d.CmdFine = QRectF(d.CmdFindProd.left(), fondo - PulsanteH, PulsanteW, PulsanteH);
    d.Picture3 = QRectF(240, fondo + 160, Picture3W, Picture3H);
    d.Image1 = QRectF(d.Larghezza - LogoW - 220, fondo + 100, LogoW, LogoH);
    d.Picture2 = QRectF(d.Image1.left() - Picture2W - 240, fondo + 60, Picture2W, Picture2H);
    d.LarghezzaTxtCodice = Picture3W - TxtCodiceLeft - 120;
    return d;
}

QRect PostoFinestra::applica(const PosizioneFinestra& letta)
{
    letta_ = letta;
    applicata_ = true;
    pixel_ = RettangoloPixel(letta.Left, letta.Top, letta.Width, letta.Height);
    return pixel_;
}

PosizioneFinestra PostoFinestra::daSalvare(const QRect& pixel) const
{
    PosizioneFinestra p;
    p.Left = applicata_ && pixel.x() == pixel_.x() ? letta_.Left : Twips(pixel.x());
    p.Top = applicata_ && pixel.y() == pixel_.y() ? letta_.Top : Twips(pixel.y());
    p.Width = applicata_ && pixel.width() == pixel_.width() ? letta_.Width : Twips(pixel.width());
    p.Height = applicata_ && pixel.height() == pixel_.height() ? letta_.Height : Twips(pixel.height());
    return p;
}

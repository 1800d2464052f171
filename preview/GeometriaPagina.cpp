/*
 * Page geometry in screen millimetres for the preview's page widget: the page's size from the
 * printable area and zoom, its base position and scroll limit in its area, a pan step, the entry
 * that fits the page height, and a released guide's offset. Each function is pure and takes its
 * whole numbers through ArrotondaPari.
 */
#include "GeometriaPagina.h"

#include "model/Testo.h"
#include "print/LumoPrint.h"

#include <algorithm>

namespace GeometriaPagina {

QString TestoVoceZoom(int voce)
{
    return QString::number(ZoomDaVoce(voce)) + QStringLiteral(" %");
}

double LarghezzaPagina(const Stampabile& s, int zoom)
{
    return LumoPrint::ScalaZoom(s.W + 2.0 * s.AX, zoom);
}

double AltezzaPagina(const Stampabile& s, int zoom)
{
    return LumoPrint::ScalaZoom(s.H + 2.0 * s.AY, zoom);
}

qint64 PosizioneBase(double area, double pagina)
{
    // Example: area 200, page 150 gives (200 − 20 − 150) / 2 = 15, so the base is 25; a page of
    // 190 gives −5, so the base stays 10.
    const qint64 d = ArrotondaPari((area - 20.0 - pagina) / 2.0);
    return d >= 0 ? 10 + d : 10;
}

qint64 MassimoScroll(double area, double pagina)
{
    if (area - 20.0 >= pagina)
        return 0;
    return ArrotondaPari(pagina - (area - 20.0));
}

std::optional<qint64> ValorePan(qint64 inizio, double spostamentoMm, qint64 massimo)
{
    const qint64 v = inizio + ArrotondaPari(spostamentoMm);
    if (v < 0 || v > massimo)
        return std::nullopt;
    return v;
}

int VoceAdatta(double H, double C)
{
    if (!(H > 0.0))
        return VoceZoom100;
    // Example: H 297 in C 200 gives 100 / 297 · 180 / 5 − 2 ≈ 10.12, so entry 10, which is 60 %,
    // and the page is then 178 mm high within 180 mm.
    const qint64 i = ArrotondaPari(100.0 / H * (C - 20.0) / 5.0 - 2.0);
    return static_cast<int>(std::clamp<qint64>(i, 0, VociZoom - 1));
}

qint32 OffsetDaLettura(double areaNonStampabile, double lettura)
{
    const double v = areaNonStampabile + lettura;
    return v >= 0.0 ? static_cast<qint32>(ArrotondaPari(v)) : 0;
}

} // namespace GeometriaPagina

#pragma once
// The numbers of the page surface, without widgets: the zoom list, the page's size and base place in its
// area, the scroll maxima, a pan step, the fit-to-height entry and the offset a released guide gives. All
// lengths are screen millimetres; whole numbers are taken halves to even.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace GeometriaPagina {

// The zoom list: entry k reads "<10 + 5k> %"; 99 entries, 10 to 500 percent, "100 %" is entry 18.
constexpr int VociZoom = 99;
constexpr int VoceZoom100 = 18;
constexpr int ZoomDaVoce(int voce)
{
    return 10 + 5 * voce;
}
QString TestoVoceZoom(int voce);

// The printer's printable width and height (W, H) and the absolute non-printable offsets (AX, AY), mm.
struct Stampabile
{
    double W = 0.0;
    double H = 0.0;
    double AX = 0.0;
    double AY = 0.0;
};

// The page's size on screen at a zoom: the paper, W + 2 AX by H + 2 AY, scaled.
double LarghezzaPagina(const Stampabile& s, int zoom);
double AltezzaPagina(const Stampabile& s, int zoom);

// Where the page lies when the scroll value is 0: centred (to the millimetre) when it fits the area less
// 10 mm on each side, else 10 mm from the area's edge.
qint64 PosizioneBase(double area, double pagina);
// How far the page scrolls: until its far edge is 10 mm inside the area; 0 when it fits.
qint64 MassimoScroll(double area, double pagina);

// A pan step: the scroll value at the press plus the pointer's way back (mm); nothing when that leaves
// 0 to the maximum, so the bar keeps its value.
std::optional<qint64> ValorePan(qint64 inizio, double spostamentoMm, qint64 massimo);

// The zoom entry whose height fits page height H into a container C high (10 mm each side), within the list.
int VoceAdatta(double H, double C);

// A guide released at a ruler reading less the absolute non-printable offset: the whole-millimetre
// offset, never below 0. `areaNonStampabile` is the engine's (0 or negative) offset.
qint32 OffsetDaLettura(double areaNonStampabile, double lettura);

} // namespace GeometriaPagina

#pragma once
// Units of length and their conversions, in one place: layouts and the engine work in millimetres,
// printers and screens in dots at their resolution, forms and init.set in twips (1/1440 inch), shown
// on screen at 15 twips a pixel. The conversions are templates so that a single-precision caller keeps
// computing in single precision, as the engine's float members do.

#include "model/Testo.h"

#include <QRect>

inline constexpr double MmPerPollice = 25.4;
inline constexpr int TwipsPerPollice = 1440;
inline constexpr double TwipsPerMm = TwipsPerPollice / MmPerPollice;
inline constexpr int TwipsPerPixel = 15;

// Dots of a device at `dpi` dots per inch in millimetres, and back.
template <typename T>
constexpr T MmDaPunti(T punti, T dpi)
{
    return punti * T(MmPerPollice) / dpi;
}

template <typename T>
constexpr T PuntiPerMm(T dpi)
{
    return dpi / T(MmPerPollice);
}

// Twips on screen: a pixel is 15 twips; halves go to the even pixel.
inline int Pixel(double twips)
{
    return int(ArrotondaPari(twips / TwipsPerPixel));
}

inline int Twips(int pixel)
{
    return pixel * TwipsPerPixel;
}

inline QRect RettangoloPixel(double left, double top, double width, double height)
{
    return QRect(Pixel(left), Pixel(top), Pixel(width), Pixel(height));
}

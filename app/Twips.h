#pragma once
// Sizes and places are kept in twips (1/1440 inch), as init.set stores them and the layout rules give
// them; they become pixels only on screen, at 15 twips a pixel.

#include "model/Testo.h"

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr int TwipsPerPixel = 15;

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

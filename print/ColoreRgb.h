#pragma once
// Colours as layouts, settings and the engine keep them: one number &H00BBGGRR, red in the low byte.

#include <QColor>
#include <QtGlobal>

inline QColor ColoreRgb(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

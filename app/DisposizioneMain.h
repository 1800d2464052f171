#pragma once
// The main window's layout rule and its place in init.set, in twips.

#include "model/Impostazioni.h"

#include <QRect>
#include <QRectF>

// Where the controls stand for a window of the given size (twips; the size is first held to the
// minimum). Places are in the window's client area, below the menu bar.
struct DisposizioneMain
{
    static constexpr double LarghezzaMinima = 12225;
    static constexpr double AltezzaMinima = 8610;

    double Larghezza = 0; // the window's size after the minimum
    double Altezza = 0;
    QRectF Griglia;
    QRectF CmdFindProd;
    QRectF CmdFindAll;
    QRectF CmdFine;
    QRectF Picture3; // search panel
    QRectF Image1;   // logo
    QRectF Picture2; // production date panel
    double LarghezzaTxtCodice = 0;

    static DisposizioneMain Calcola(double larghezza, double altezza);
};

// The window's place as init.set keeps it. A value whose pixels the window still has when it closes is
// written back exactly as it was read (twips do not survive the round trip through whole pixels);
// a moved or resized edge is written from the pixels.
class PostoFinestra
{
public:
    // The place read at start-up, and the pixel rectangle that was asked of the window for it.
    QRect applica(const PosizioneFinestra& letta);
    // The place to store for the window's pixel rectangle now.
    PosizioneFinestra daSalvare(const QRect& pixel) const;

private:
    PosizioneFinestra letta_;
    QRect pixel_;
    bool applicata_ = false;
};

#pragma once
// The product table's grid: caption, the 30 columns in table order with their captions, default widths
// and formats, the three hidden extra-field flags, under init.set section Prodotti. The product grid
// and the main window's product grid show these same columns and share the section; each says which
// keys its resizes write and where its width box stands.

#include "grid/ColonneGriglia.h"

inline const QString TitoloGrigliaProdotti = QStringLiteral("Archivio Anagrafica Prodotti");
inline const QString SezioneGrigliaProdotti = QStringLiteral("Prodotti");

const QList<ColonnaGriglia>& ColonneGrigliaProdotti();

// The product grid itself: a resize writes Col0 to Col20; the box at 400 twips from the window's top.
DefinizioneGriglia DefinizioneGrigliaProdotti();

// The main window's product grid: a resize writes only Col0 to Col12, and the width box stands in the
// main window's frame: 120 twips right of the grid's own place, 620 from the top.
DefinizioneGriglia DefinizioneGrigliaMain();

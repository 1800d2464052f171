#pragma once
// The two lists of this area as browse grids: the brand grid (the 25 columns of Brand in table order,
// under init.set section Brand) and the numerator list (the 7 columns of Numeratori, section
// Numeratori). Each is one column table of the browse grid pattern (grid/ColonneGriglia.h).

#include "grid/ColonneGriglia.h"

inline const QString TitoloGrigliaBrand = QStringLiteral("Archivio Anagrafica Brand");

// The brand grid: the flag columns 7 to 14 and the three captions 22 to 24 are always hidden; a resize
// writes Col0 to Col21, the hidden flags included. Column 3 is named "ID" in criteria and titles.
DefinizioneGriglia DefinizioneGrigliaBrand();

// The numerator list: no caption, one-line headers, columns 2 to 6 centred; a resize writes Col0 to Col6.
DefinizioneGriglia DefinizioneGrigliaNumeratori();

#pragma once
// The layout designer's sample label data: all 100 slots from init.set section [test], keys "00" to "99".

#include "model/DatiEtichetta.h"

#include <QString>

// Fills every slot with the trimmed value of its key ("" for a missing key), from `fileImpostazioni`
// (init.set; by default the loader's Percorsi().IniFile).
void CaricaDatiDiProva(DatiEtichetta& dati, const QString& fileImpostazioni);
void CaricaDatiDiProva(DatiEtichetta& dati);

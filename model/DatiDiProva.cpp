#include "DatiDiProva.h"

#include "Impostazioni.h"
#include "StatoCondiviso.h"
#include "Testo.h"

void CaricaDatiDiProva(DatiEtichetta& dati, const QString& fileImpostazioni)
{
    for (int slot = 0; slot < DatiEtichetta::NumeroSlot; ++slot)
        dati[slot] = LeggiImpostazione(QStringLiteral("test"), FormatoZeri(slot, 2), QString(), fileImpostazioni);
}

void CaricaDatiDiProva(DatiEtichetta& dati)
{
    CaricaDatiDiProva(dati, Percorsi().IniFile);
}

#include "StatoCondiviso.h"

StatoCondiviso& Stato()
{
    static StatoCondiviso stato;
    return stato;
}

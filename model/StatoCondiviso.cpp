#include "StatoCondiviso.h"

namespace {

// The three parts live together so that one assignment resets them all.
struct StatoCondiviso
{
    ImpostazioniStazione impostazioni;
    PercorsiFissi percorsi;
    PassaggioFinestre passaggio;
};

StatoCondiviso& stato()
{
    static StatoCondiviso s;
    return s;
}

} // namespace

ImpostazioniStazione& Impostazioni()
{
    return stato().impostazioni;
}

PercorsiFissi& Percorsi()
{
    return stato().percorsi;
}

PassaggioFinestre& Passaggio()
{
    return stato().passaggio;
}

void AzzeraStato()
{
    stato() = {};
}

/*
 * Builds the list model and its search over it, and fills the hand-over field from a chosen row's
 * code, or cuts and upper-cases it for Nuovo.
 */
#include "LogicaSfoglia.h"
#include "platform/TaglioTesto.h"

LogicaSfoglia::LogicaSfoglia(DefinizioneGriglia definizione, platform::PagedList::Opener apertura)
    : modello_(std::move(definizione), std::move(apertura))
    , ricerca_(modello_)
{
}

bool LogicaSfoglia::prendiRiga(int riga)
{
    if (riga < 0 || riga >= modello_.rowCount())
        return false;
    lblCode_ = modello_.codice(riga);
    return true;
}

bool LogicaSfoglia::prendiNuovo(int lunghezza)
{
    if (lblCode_.isEmpty())
        return false;
    lblCode_ = platform::TagliaTesto(lblCode_, lunghezza).toUpper();
    return true;
}

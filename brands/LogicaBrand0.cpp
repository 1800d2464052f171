/*
 * Drives the brand grid's hand-over: a code from the code box, a chosen row or Nuovo opens the
 * brand form. The form's result then decides which of lblCode_ and txtKey_ are emptied.
 */
#include "LogicaBrand0.h"

#include "GrigliaBrand.h"
#include "model/Impostazioni.h"
#include "model/TabellaBrand.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"

LogicaBrand0::LogicaBrand0(ApriBrand apriBrand, platform::PagedList::Opener apertura)
    : LogicaSfoglia(DefinizioneGrigliaBrand(), std::move(apertura))
    , apriBrand_(std::move(apriBrand))
{
}

void LogicaBrand0::apri()
{
    ricerca_.apriTutte();
}

void LogicaBrand0::apriForm(bool rileggiDopo)
{
    // The code is cut to 20 characters before the form gets it.
    switch (apriBrand_(platform::TagliaTesto(lblCode_, LunghezzaCodice))) {
    case EsitoBrand::Salvato:
        lblCode_.clear();
        txtKey_.clear();
        break;
    case EsitoBrand::Eliminato:
        lblCode_.clear();
        break;
    case EsitoBrand::Tornato:
        txtKey_.clear();
        break;
    case EsitoBrand::Chiuso:
        break;
    }
    if (rileggiDopo)
        ricerca_.rileggi();
}

LogicaBrand0::Dopo LogicaBrand0::chiaveLasciata()
{
    if (txtKey_.isEmpty())
        return Dopo::Niente;
    // The code is copied even when it is not found, so it stays in lblCode_ for a later Nuovo.
    lblCode_ = txtKey_;
    std::optional<RecordBrand> trovato;
    try {
        platform::Database db = ApriDataBase();
        trovato = TrovaBrand(db, txtKey_);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        // A failed read shows the error and returns Niente, so no focus change follows.
        return Dopo::Niente;
    }
    if (!trovato)
        return Dopo::FuocoNuovo;
    // The list is left as it is: ReQuery shows what the form changed.
    apriForm(false);
    return Dopo::Niente;
}

void LogicaBrand0::rigaScelta(int riga)
{
    if (prendiRiga(riga))
        apriForm(true);
}

void LogicaBrand0::nuovo()
{
    if (prendiNuovo(LunghezzaCodice))
        apriForm(true);
}

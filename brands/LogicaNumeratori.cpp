/*
 * The numerator list's logic. apri fills the model with every numerator and shows a database
 * failure instead of throwing it. nuovo and rigaScelta each put a name into lblCode1_ and hand
 * over to apriForm. apriForm brackets the modal form with formAperto calls, runs it through
 * apriNumeratore, and re-reads the list unless the form never opened.
 */
#include "LogicaNumeratori.h"

#include "GrigliaBrand.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"

ModelloNumeratori::ModelloNumeratori(platform::PagedList::Opener apertura, QObject* parent)
    : ModelloGriglia(DefinizioneGrigliaNumeratori(), std::move(apertura), parent)
{
}

QVariant ModelloNumeratori::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers of existing columns take Riga2 alone, so each header is one
    // line; every other section, orientation or role falls back to the base model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < colonne().numero())
        return colonne().colonna(section).Riga2;
    return ModelloGriglia::headerData(section, orientation, role);
}

LogicaNumeratori::LogicaNumeratori(platform::PagedList::Opener apertura)
    : modello_(std::move(apertura))
{
}

void LogicaNumeratori::apri()
{
    try {
        modello_.apriTutte();
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
    }
}

void LogicaNumeratori::nuovo()
{
    // With no chiediNome set, "Nuovo" behaves as Cancel.
    const std::optional<QString> risposta = chiediNome ? chiediNome() : std::nullopt;
    if (!risposta || risposta->isEmpty())
        return;
    // A name of blanks alone would make a row that no brand can name. Cut in upper case, which may be
    // longer ("ß" is "SS"), and never through a character.
    const QString nome = TrimSpazi(platform::TagliaTesto(risposta->toUpper(), LunghezzaNome));
    if (nome.isEmpty())
        return;
    lblCode1_ = nome;
    apriForm();
}

void LogicaNumeratori::rigaScelta(int riga)
{
    if (riga < 0 || riga >= modello_.rowCount())
        return;
    const QString nome = modello_.codice(riga);
    if (TrimSpazi(nome).isEmpty())
        return; // the row could not be read
    lblCode1_ = nome;
    apriForm();
}

void LogicaNumeratori::apriForm()
{
    // The host's buttons come back however the form's road ends.
    struct Pulsanti
    {
        // A reference to the formAperto member, which outlives this local object.
        const std::function<void(bool)>& avvisa;
        explicit Pulsanti(const std::function<void(bool)>& f)
            : avvisa(f)
        {
            if (avvisa)
                avvisa(true);
        }
        // The destructor runs on every way out of apriForm, including the NonAperto return and the
        // catch. So the host always gets false after true.
        ~Pulsanti()
        {
            if (avvisa)
                avvisa(false);
        }
    } pulsanti(formAperto);

    // Without apriNumeratore the form counts as not opened and the list is not re-read, though
    // formAperto still gets true and then false.
    const EsitoNumer esito = apriNumeratore ? apriNumeratore(lblCode1_) : EsitoNumer::NonAperto;
    if (esito == EsitoNumer::NonAperto)
        return;
    // After a delete the name no longer exists, so lblCode1_ names nothing.
    if (esito == EsitoNumer::Eliminato)
        lblCode1_.clear();
    try {
        // Re-read after Chiuso as well, since a save may have added or changed a row.
        modello_.riesegui();
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
    }
}

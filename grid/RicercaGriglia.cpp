/*
 * Runs the browse grid's search, filter, sort and reread operations on a ModelloGriglia. It also
 * keeps the search group's state (shown or not, caption, length limit, chosen column) that the
 * window reads. Every model call goes through segnala, which turns a DatabaseError into a message
 * box under the application's title and a false result, so the window stays open.
 */
#include "RicercaGriglia.h"

#include "grid/ModelloGriglia.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"
#include "platform/Messenger.h"

RicercaGriglia::RicercaGriglia(ModelloGriglia& modello)
    : modello_(modello)
{
}

bool RicercaGriglia::scegliColonna(int colonna)
{
    // A negative column leaves every field and the group exactly as they were.
    if (colonna < 0)
        return false;
    const ColonneGriglia& colonne = modello_.colonne();
    lunghezza_ = colonne.lunghezzaRicerca(colonna);
    // A column at or past the table's count hides the group and leaves colonna_ as it was, so the
    // earlier search column stays chosen.
    if (colonna >= colonne.numero()) {
        nascondi();
        return false;
    }
    colonna_ = colonna;
    didascalia_ = colonne.intestazione(colonna);
    visibile_ = true;
    return true;
}

void RicercaGriglia::nascondi()
{
    visibile_ = false;
    didascalia_.clear();
}

QString RicercaGriglia::normalizza(int colonna, const QString& testo) const
{
    return modello_.colonne().normalizzaRicerca(colonna, testo);
}

template <typename Azione>
bool RicercaGriglia::segnala(Azione azione)
{
    // Only platform::DatabaseError is caught and shown, with no icon; any other exception passes
    // on to the caller.
    try {
        azione();
        return true;
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return false;
    }
}

std::optional<int> RicercaGriglia::cercaSuccessiva(int colonna, const QString& testo, int rigaCorrente)
{
    // A text of only blanks searches nothing and shows no message.
    if (TrimSpazi(testo).isEmpty())
        return std::nullopt;
    std::optional<int> trovata;
    // A failed search has already shown its error through segnala, so it ends here without the
    // end-of-list message.
    if (!segnala([&] { trovata = modello_.trovaDopo(colonna, testo, rigaCorrente); }))
        return std::nullopt;
    if (trovata)
        return trovata;
    platform::msgBox(platform::MsgIcon::Information,
                     QStringLiteral("Ricerca nel campo: ") + modello_.colonne().campo(colonna),
                     QStringLiteral("Non sono stati trovati altri record"));
    // After the message, row 0 becomes current; an empty list has no row to return.
    if (modello_.rowCount() == 0)
        return std::nullopt;
    return 0;
}

bool RicercaGriglia::filtra(int colonna, const QString& testo)
{
    if (TrimSpazi(testo).isEmpty())
        return false;
    // True only says that a non-blank text was tried; a database failure has been shown by segnala
    // and still returns true.
    segnala([&] { modello_.filtra(colonna, testo); });
    return true;
}

void RicercaGriglia::ordina(int colonna)
{
    nascondi();
    segnala([&] { modello_.ordina(colonna); });
}

void RicercaGriglia::apriTutte()
{
    nascondi();
    segnala([&] { modello_.apriTutte(); });
}

void RicercaGriglia::rileggi()
{
    segnala([&] { modello_.riesegui(); });
}

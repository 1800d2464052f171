#pragma once
// The brand grid frmBrand0 without its widgets: the list of brands and its search group, the code box
// txtKey and the hand-over field lblCode through which a brand code reaches the brand form, and what
// each way out of the brand form leaves in those two boxes. The main window opens the grid only for
// maintenance, so it has no selection mode. The window (FrmBrand0) shows this state.

#include "grid/LogicaSfoglia.h"

#include <QString>
#include <functional>

// How the brand form ended, which decides what it empties in the grid on its way out:
//   Salvato   lblCode and txtKey;   Eliminato (or Elimina on a code never stored) lblCode;
//   Tornato   (Chiudi or Esc) txtKey;   Chiuso (the window's close box, or a form that could not open) nothing.
enum class EsitoBrand { Salvato, Eliminato, Tornato, Chiuso };

class LogicaBrand0 : public LogicaSfoglia
{
public:
    // Opens the brand form for a code, modally; returns once it has closed.
    using ApriBrand = std::function<EsitoBrand(const QString& codice)>;

    static constexpr int LunghezzaCodice = 20;

    LogicaBrand0(ApriBrand apriBrand, platform::PagedList::Opener apertura);

    static QString titolo() { return QStringLiteral("Ricerca Brand per Manutenzione"); }

    // Opening: every brand in code order.
    void apri();

    // ---- Hand-over and code box (LogicaSfoglia) ------------------------------------------------------
    enum class Dopo {
        Niente,     // nothing to do
        FuocoNuovo, // the code is new: the focus goes to btnNuovo
    };
    // The code box was left: a stored code opens the brand form (the list is not read again), a new one
    // waits in lblCode for Nuovo.
    Dopo chiaveLasciata();
    // A row handed over by the record selector band: the brand form, then the list read again.
    void rigaScelta(int riga);
    // btnNuovo: the hand-over field's code, cut and upper-cased, opens the brand form.
    void nuovo();

private:
    void apriForm(bool rileggiDopo);

    ApriBrand apriBrand_;
};

#pragma once
// The product grid frmProdo0 without its widgets: the list and its search group (RicercaGriglia), the
// code box txtKey and the hand-over field lblCode through which a product code reaches the product
// form, the two modes of the browse grid pattern (maintenance, opened by the main window, and
// selection, which hands a code back in CodiceScelto), and what happens once the product form closes.
// The window (FrmProdo0) shows this state and forwards its events here.

#include "grid/LogicaSfoglia.h"

#include <QString>
#include <functional>

// How the product form ended: Eliminato after a deletion (or the deletion of a product never stored),
// which leaves the grid's code box as it was; any other end empties it as well as the hand-over field.
enum class EsitoProdotto { Chiuso, Eliminato };

class LogicaProdo0 : public LogicaSfoglia
{
public:
    // Opens the product form for a code, modally; returns once it has closed.
    using ApriProdotto = std::function<EsitoProdotto(const QString& codice)>;

    static constexpr int LunghezzaCodice = 20;

    // The list reads `apertura`'s database (the product table's), in the mode that TipoManutenzione
    // names: "Prodotti" for maintenance, anything else for selection.
    LogicaProdo0(ApriProdotto apriProdotto, platform::PagedList::Opener apertura, const QString& tipoManutenzione);

    bool manutenzione() const { return manutenzione_; }
    // "Ricerca Prodotti per Manutenzione" or "Ricerca Prodotti per Stampa Etichette".
    QString titolo() const;

    // Opening: every product in code order.
    void apri();

    // ---- Hand-over and code box (LogicaSfoglia) ------------------------------------------------------
    // What the code box's look-up asks of the window.
    enum class Dopo {
        Niente,      // nothing to do
        FuocoNuovo,  // maintenance: the code is new, the focus goes to btnNuovo
        FuocoChiave, // selection: "Codice non trovato" shown, the focus back in txtKey
        Chiudi,      // selection: a code was chosen (CodiceScelto), the window closes
    };
    // The code box was left (Enter moves the focus away first, so the look-up runs here).
    Dopo chiaveLasciata();
    // A row handed over by the record selector band.
    Dopo rigaScelta(int riga);
    // btnNuovo: the hand-over field's code, cut and upper-cased, opens the product form.
    void nuovo();
    // btnElimina (selection): the opener is asked to clear its field.
    void annullaScelta();

private:
    EsitoProdotto apriForm(bool rileggiDopo);

    ApriProdotto apriProdotto_;
    bool manutenzione_ = true;
};

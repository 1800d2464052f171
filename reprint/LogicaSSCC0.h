#pragma once
// The archive grid frmSSCC0 without its widgets: the newest printed pallets of Attivita on the browse
// grid (ModelloGriglia, RicercaGriglia), the SSCC box txtKey and the four ways the window closes, each
// leaving in CodiceScelto what the reprint form then looks up: a row's SSCC, the SSCC box's text, the
// character of code 255 (clear the SSCC field) or nothing. The grid only reads the archive.

#include "grid/LogicaSfoglia.h"

#include <QString>
#include <optional>

// The archive grid's twelve columns over Attivita, newest print first, at most 500 rows; widths in
// init.set section SSCC, keys Col0-Col11. The dates sort and compare by their sortable form, which the
// archive indexes for the print date; the stored texts are not touched.
DefinizioneGriglia DefinizioneGrigliaSSCC();

class LogicaSSCC0 : public LogicaSfoglia
{
public:
    static constexpr int LunghezzaSSCC = 18;

    explicit LogicaSSCC0(platform::PagedList::Opener apertura);

    // The load: the newest pallets. False when the archive could not be read (its reason shown): the
    // window then closes handing back "".
    bool apri();

    // ---- The search group ----------------------------------------------------------------------------
    // Where the search group stands once a column is clicked, in twips within the button strip: the
    // caption keeps its left and takes 80 twips a character of the column's heading (its line break
    // counted as the two characters it is in the window's text), then the box, as wide as the column and
    // 50 more, then Cerca and Seleziona, each 50 twips after the one before. Nothing for a column
    // outside the grid.
    struct PostiRicerca
    {
        double sinistraDidascalia = 0;
        double larghezzaDidascalia = 0;
        double sinistraTesto = 0;
        double larghezzaTesto = 0;
        double sinistraCerca = 0;
        double sinistraSeleziona = 0;
    };
    std::optional<PostiRicerca> postiRicerca(int colonna, double sinistraDidascalia, double larghezzaCerca) const;

    // ---- SSCC box and hand-back (the boxes themselves: LogicaSfoglia) ----------------------------------
    // The SSCC box was left: an archived SSCC goes to CodiceScelto (the window stays open); one that is
    // not gives "Pallet SSCC non trovato" and empties the box. True when the box keeps the focus.
    bool chiaveLasciata();
    // Chiudi: the SSCC box's text is handed back.
    void chiudi();
    // A click on the record selector band: that row's SSCC is handed back; false (the window stays
    // open) when there is no such row.
    bool rigaScelta(int riga);
    // Elimina: the opener is asked to clear its SSCC field.
    void annullaScelta();
};

#pragma once
// The archive grid window frmSSCC0: the browse grid over Attivita with its button strip and SSCC box,
// always choosing a pallet for the reprint form. A thin layer over LogicaSSCC0 on the browse grid
// window; this window alone lays the search group out for the clicked column, leaves Enter to its
// boxes and hands a pallet back however it closes.

#include "LogicaSSCC0.h"
#include "grid/FinestraSfoglia.h"

class FrmSSCC0 : public FinestraSfoglia
{
    Q_OBJECT

public:
    // `owner` is the reprint form; the grid takes the main window's place and size (`principale`, when
    // given). Whether the archive could be read: a window that could not is not to be shown.
    FrmSSCC0(QWidget* owner, QWidget* principale = nullptr);
    ~FrmSSCC0() override;

    // Shows the window modally, unless the load failed (then "" is handed back at once).
    int apri();

    LogicaSSCC0& logica() { return logica_; }

protected:
    void rigaScelta(int riga) override;
    void chiaveLasciata() override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void posizionaRicerca(int colonna);

    LogicaSSCC0 logica_;
    bool caricato_ = false;
};

#pragma once
// The brand grid window frmBrand0: the browse grid over Brand with its button strip and code box, for
// maintenance only. A thin layer: the list, the search group, the code box and the hand-over live in
// LogicaBrand0; the controls (named as the browse grid names them) and their layout are the browse
// grid window's; this window opens the brand form and hands it the chosen record.

#include "LogicaBrand0.h"
#include "grid/FinestraSfoglia.h"

class FrmBrand0 : public FinestraSfoglia
{
    Q_OBJECT

public:
    // `owner` is the main window, whose place and size the grid takes. `apriBrand` opens the brand form
    // over this window for a code and returns once it has closed.
    FrmBrand0(QWidget* owner, std::function<EsitoBrand(QWidget* griglia, const QString& codice)> apriBrand);
    ~FrmBrand0() override;

protected:
    void rigaScelta(int riga) override;
    void chiaveLasciata() override;

private:
    LogicaBrand0 logica_;
};

#pragma once
// The product grid window frmProdo0: the browse grid over Prodotti with its button strip and code box.
// A thin layer: the list, the search group, the code box and the hand-over live in LogicaProdo0; the
// controls (named as the product master data names them) and their layout are the browse grid
// window's; this window opens the product form, switches the strip for its mode and acts on what the
// logic asks after a look-up.

#include "LogicaProdo0.h"
#include "grid/FinestraSfoglia.h"

class FrmProdo0 : public FinestraSfoglia
{
    Q_OBJECT

public:
    // `owner` is the main window, whose place and size the grid takes. `apriProdotto` opens the
    // product form over this window for a code and returns once it has closed.
    FrmProdo0(QWidget* owner, std::function<EsitoProdotto(QWidget* griglia, const QString& codice)> apriProdotto,
              const QString& tipoManutenzione);
    ~FrmProdo0() override;

protected:
    void rigaScelta(int riga) override;
    void chiaveLasciata() override;

private:
    void dopo(LogicaProdo0::Dopo azione);

    LogicaProdo0 logica_;
};

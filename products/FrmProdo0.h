#pragma once
// The product grid window frmProdo0: the browse grid over Prodotti with its button strip and code box.
// A thin layer: the list, the search group, the code box and the hand-over live in LogicaProdo0; this
// window holds the controls (named as the product master data names them), shows that state and moves
// the grid's current row.

#include "LogicaProdo0.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace platform {
class CaselleModulo;
class GrigliaSfoglia;
} // namespace platform

class FrmProdo0 : public QDialog
{
    Q_OBJECT

public:
    // `owner` is the main window, whose place and size the grid takes. `apriProdotto` opens the
    // product form over this window for a code and returns once it has closed.
    FrmProdo0(QWidget* owner, std::function<EsitoProdotto(QWidget* griglia, const QString& codice)> apriProdotto,
              const QString& tipoManutenzione);
    ~FrmProdo0() override;

    LogicaProdo0& logica() { return logica_; }
    platform::GrigliaSfoglia& griglia() { return *griglia_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int risultato) override;

private:
    void creaControlli();
    void mostraStato();

    void requery();
    void chiaveLasciata();
    void dopo(LogicaProdo0::Dopo azione);

    LogicaProdo0 logica_;
    platform::GrigliaSfoglia* griglia_ = nullptr;
    platform::CaselleModulo* caselle_ = nullptr;

    QWidget* picButtons = nullptr;
    QWidget* picStatBox = nullptr;
    QToolButton* cmdClose = nullptr;
    QToolButton* btnRequery = nullptr;
    QToolButton* btnNuovo = nullptr;
    QToolButton* btnElimina = nullptr;
    QLabel* lblCerca = nullptr;
    QLineEdit* txtCerca = nullptr;
    QToolButton* btnCerca = nullptr;
    QToolButton* btnSel = nullptr;
    QLineEdit* lblCode = nullptr;
    QLabel* lblWait = nullptr;
    QLabel* lblKey = nullptr;
    QLineEdit* txtKey = nullptr;
};

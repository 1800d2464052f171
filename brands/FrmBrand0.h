#pragma once
// The brand grid window frmBrand0: the browse grid over Brand with its button strip and code box, for
// maintenance only. A thin layer: the list, the search group, the code box and the hand-over live in
// LogicaBrand0; this window holds the controls (named as the browse grid names them), shows that state
// and moves the grid's current row.

#include "LogicaBrand0.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace platform {
class CaselleModulo;
class GrigliaSfoglia;
} // namespace platform

class FrmBrand0 : public QDialog
{
    Q_OBJECT

public:
    // `owner` is the main window, whose place and size the grid takes. `apriBrand` opens the brand form
    // over this window for a code and returns once it has closed.
    FrmBrand0(QWidget* owner, std::function<EsitoBrand(QWidget* griglia, const QString& codice)> apriBrand);
    ~FrmBrand0() override;

    LogicaBrand0& logica() { return logica_; }
    platform::GrigliaSfoglia& griglia() { return *griglia_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int risultato) override;

private:
    void creaControlli();
    void mostraStato();
    void chiaveLasciata();

    LogicaBrand0 logica_;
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
    QLabel* lblKey = nullptr;
    QLineEdit* txtKey = nullptr;
};

#pragma once
// The archive grid window frmSSCC0: the browse grid over Attivita with its button strip and SSCC box,
// always choosing a pallet for the reprint form. A thin layer over LogicaSSCC0.

#include "LogicaSSCC0.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace platform {
class CaselleModulo;
class GrigliaSfoglia;
} // namespace platform

class FrmSSCC0 : public QDialog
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
    void posizionaRicerca(int colonna);

    LogicaSSCC0 logica_;
    bool caricato_ = false;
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

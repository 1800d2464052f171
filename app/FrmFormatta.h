#pragma once
// The format editor frmFormatta: a thin window over LogicaFormatta, opened modally by the properties
// dialog's three format buttons. It takes the dialog's place and size, and the chosen button's caption.

#include "LogicaFormatta.h"

#include <QDialog>
#include <array>

class QFont;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmFormatta : public QDialog
{
    Q_OBJECT

public:
    // `tipo`: "0", "1" or "2" (the properties dialog's txtFormatta); `titolo`: the caption of the button
    // that opened it; `proprieta`: the properties dialog, owner and model of the place.
    FrmFormatta(const QString& tipo, const QString& titolo, QWidget* proprieta);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The window is built in the steps below, top to bottom, then wired and sized.
    static QFont carattereFisso();                           // the list's fixed-pitch font
    QHBoxLayout* creaIntestazione(const QFont& fisso);       // the list's headings and Aggiungi
    void creaModifica(const QFont& fisso);                   // the edit area fraModif
    QGridLayout* creaSegnaposti();                           // the placeholder buttons, seven to a row
    QHBoxLayout* creaComandi();                              // Aggiorna, Rilascia, Elimina
    void collega();                                          // the list's choice, the format box, the buttons
    void dimensiona(const QFont& fisso, QWidget* proprieta); // the properties dialog's size, or wider

    void mostra();
    void riempiLista();
    void dopo(const std::function<void()>& azione);

    LogicaFormatta logica_;
    bool caricato_ = false;
    QListWidget* ListaDati = nullptr;
    QPushButton* btnNuovo = nullptr;
    QPushButton* btnTorna = nullptr;
    QFrame* fraModif = nullptr;
    QLineEdit* txtCorso = nullptr;
    QLineEdit* txtFormato = nullptr;
    QLineEdit* txtEsempio = nullptr;
    QLineEdit* txtPosiz = nullptr;
    QPushButton* cmdUpd = nullptr;
    QPushButton* cmdRil = nullptr;
    QPushButton* cmdElim = nullptr;
    std::array<QPushButton*, LogicaFormatta::NumeroSegnaposti> cmdVar{};
};

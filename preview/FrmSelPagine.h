#pragma once
// The page selection dialog F_SelPagine ("Seleziona pagine da stampare"): prints a range of the
// preview's pages, or the pages ticked in a list, as one document on the current printer. Opened modally
// by the preview window; stays open after printing until "&Esci" or Esc.

#include "LogicaSelPagine.h"

#include <QDialog>
#include <memory>

class LumoPrint;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedLayout;

class FrmSelPagine : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSelPagine(QWidget* parent = nullptr);
    ~FrmSelPagine() override;

    // The engine and the preview's offsets: fills the page list, the range boxes and the printer list.
    void Init(LumoPrint& cLumo, qint32 nOffX, qint32 nOffY);
    void VisualizzaFrameSelez();
    // "&Conferma".
    void Conferma();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The dialog is built in the steps below, top to bottom; the message line stands between the
    // selection frame and the buttons.
    QHBoxLayout* creaStampante(); // the printer list
    QGroupBox* creaSelezione();   // fraSelezione: its title, the two options and the frame of the one chosen
    QWidget* creaRange();         // fraRange: from and to page
    QWidget* creaLista();         // fraLista: the pages to tick and how many are ticked
    QHBoxLayout* creaPulsanti();  // Conferma, Esci

    void aggiornaConteggio();

    std::unique_ptr<LogicaSelPagine> logica_;
    bool inStampa_ = false;
    QComboBox* combo1_;
    QGroupBox* fraSelezione_;
    QRadioButton* option1_[2];
    QStackedLayout* posto_ = nullptr;
    QWidget* fraRange_;
    QWidget* fraLista_;
    QLineEdit* text1_[2];
    QListWidget* list1_;
    QLabel* labNumSel_;
    QLabel* message_;
};

#pragma once
// The numerator list fraNumera, as a widget of its own for the properties dialog's fourth tab
// "Numeratori": the grid grdDataGrid1 over Numeratori, "&Nuovo", "&ReQuery", the hand-over box lblCode1
// and the width box ColWidth. A thin layer over LogicaNumeratori; it opens the list when it is made.
// While the numerator form it opens lies over it, the dialog's own buttons are to be hidden:
// numeratoreAperto(true) before the form opens, numeratoreAperto(false) once it has closed.

#include "LogicaNumeratori.h"

#include <QWidget>

class GrigliaSfoglia;
class QLineEdit;
class QPushButton;

class ListaNumeratori : public QWidget
{
    Q_OBJECT

public:
    explicit ListaNumeratori(QWidget* parent = nullptr);
    ~ListaNumeratori() override;

    // The input box and the numerator form are the logic's (tests replace them there).
    LogicaNumeratori& logica() { return logica_; }

Q_SIGNALS:
    void numeratoreAperto(bool aperto);

private:
    std::optional<QString> chiediNome();
    void mostraStato();
    void adattaLarghezza();

    LogicaNumeratori logica_;
    GrigliaSfoglia* griglia_ = nullptr;
    QPushButton* btnNuovo1 = nullptr;
    QPushButton* btnRequery1 = nullptr;
    QLineEdit* lblCode1 = nullptr;
};

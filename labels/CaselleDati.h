#pragma once
// The boxes and captions of the print and reprint forms, by the names the forms give them, and what
// both forms show alike from the pallet's fields: the boxes' texts, the two data captions, and the
// optional boxes with their captions.

#include "labels/CampiStampa.h"

#include <QHash>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

struct CaselleDati
{
    QHash<QString, QLineEdit*> caselle;
    QHash<QString, QLabel*> etichette;

    // A caption of the form, kept by its name.
    QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo);

    // Every box shows the text of its field (`campo` of the box's name; a box without one is left
    // alone), without touching a box whose text is already right (the operator's cursor stays put);
    // the brand's description and the pieces per pallet show in their captions.
    void mostraTesti(const CampiStampa& c, const std::function<const QString*(const QString&)>& campo) const;

    // Which caption a spare field ("Label4_n") shows with: its own text (print form) or its box
    // (reprint form).
    enum class DidascaliaDisp { ConTesto, ConCasella };
    // Layers, variant, weights and volume with their captions, the three extra fields and the five
    // spare ones as the fields say; a caption without text leaves no empty row.
    void mostraFacoltativi(const CampiStampa& c, DidascaliaDisp regola) const;
};

#pragma once
// The boxes and captions of the print and reprint forms, by the names the forms give them: the grid
// both forms lay out from a table of their own, and what both show alike from the pallet's fields: the
// boxes' texts, the two data captions, and the optional boxes with their captions.

#include "labels/CampiStampa.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// One place of a form's grid: a caption at (riga, colonna) and, in the next column, what it labels; one
// part, or several side by side.
struct CellaDati
{
    struct Parte
    {
        enum class Tipo {
            Casella,    // a box, made by the form
            Dato,       // a label showing a value
            Didascalia, // a caption
            Altro,      // a control the form makes with `crea`
        };
        Tipo tipo = Tipo::Casella;
        QString nome;
        QString testo;             // a caption's text
        int lunghezza = 0;         // a box's maximum length, 0 for none
        bool modificabile = false; // a box the operator may type into from the start
        std::function<QWidget*()> crea;
        int minima = 0;  // a width of its own, in pixels: the least (0: the form's)
        int massima = 0; // ... the most (0: none)

        // The part with a width of its own.
        Parte larghezza(int minima, int massima = 0) const;
    };

    int riga = 0;
    int colonna = 0;
    QString didascalia; // the caption's name; "" for none (what it would label then starts at `colonna`)
    QString testo;
    QList<Parte> parti;
    int colonne = 1;      // the columns that what the caption labels spans
    bool allunga = false; // several parts keep to the left

    // The parts and cells as the forms' tables write them.
    static Parte casella(const QString& nome, int lunghezza = 0, bool modificabile = false);
    static Parte dato(const QString& nome);
    static Parte didascaliaInterna(const QString& nome, const QString& testo);
    static Parte altro(std::function<QWidget*()> crea);
    static CellaDati coppia(int riga, int colonna, const QString& didascalia, const QString& testo, Parte parte);
};

// The shell both forms share: a modal dialog `nome` titled `titolo`, fixed and fitted to the boxes shown,
// with the frame `cornice` (titled as the dialog) above the row of buttons. `riempi` makes the boxes in
// the frame and then the buttons, in the operator's Tab order, and hands back the buttons' row.
void ComponiModuloDati(QDialog& modulo, const QString& nome, const QString& titolo, const QString& cornice,
                       const std::function<QHBoxLayout*(QWidget* cornice)>& riempi);

struct CaselleDati
{
    QHash<QString, QLineEdit*> caselle;
    QHash<QString, QLabel*> etichette;

    // A caption of the form, kept by its name.
    QLabel* etichetta(QWidget* parent, const QString& nome, const QString& testo);

    // The cells of `celle` laid out on `griglia` (the form's frame) in the table's order, each cell's
    // parts made first and its caption after them: the order of creation is the operator's Tab order.
    // `casella` makes the form's box for a part (and keeps it in `caselle`); labels belong to `modulo`.
    void disponi(QWidget* modulo, QGridLayout* griglia, const QList<CellaDati>& celle,
                 const std::function<QLineEdit*(const CellaDati::Parte&)>& casella);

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

#pragma once
// The properties dialog frmOptions without its widgets: the loading of every field from init.set section
// Settings (LoadPropertySettings), the boxes' formats when they are left, and the saving of every field
// back, key by key in a fixed order, with the shared settings state set as it goes (SavePropertySettings).
// The window (FrmOptions) shows campi() and writes the operator's edits into it before each action.

#include "model/ListaScelta.h"

#include <QString>
#include <QStringList>
#include <array>

// The boxes of the dialog. Check boxes hold their state as a number: 0 clear, 1 ticked, 2 greyed.
struct CampiOpzioni
{
    // ---- "Opzioni" ---------------------------------------------------------------------------------
    QString cdNazione;
    QString cdAzienda;
    ListaScelta cmbCopieA;
    ListaScelta cmbCopieR;
    std::array<QString, 4> txtPrefisso; // 0, 1 current year; 2, 3 previous year
    std::array<QString, 4> txtSuffisso;
    std::array<QString, 5> txtDisp;

    // ---- "Stampante" -------------------------------------------------------------------------------
    QString txtEtich;
    ListaScelta cboPrinter;
    int chkAnteprima = 0;

    // ---- "Manutenzioni" ----------------------------------------------------------------------------
    int chkProdotti = 0;
    int chkAttivita = 0;
    QString txtMesi;
    std::array<QString, 5> txtAzienda;
    int chkLotto = 0;
    int chkProduzione = 0;
};

class LogicaOpzioni
{
public:
    static inline const QString Sezione = QStringLiteral("Settings");

    // `stampanti`: the installed printers' device names, in any order (the list sorts itself).
    explicit LogicaOpzioni(QStringList stampanti);

    // Fills every box from init.set (Percorsi().IniFile), with the defaults of the settings table.
    void LoadPropertySettings();

    // Writes every box to init.set in the fixed order and sets the shared state of the keys that take
    // effect at once (the archive upkeep's three keys act only at the next start). A key that cannot be
    // written is skipped, its setting stays as it was for this run too, and the later ones are still
    // written; once all have been tried, one message says that the settings not saved remain the previous
    // ones. False then: the dialog stays open with what was typed.
    // Before anything is written the boxes are checked in the order of the writes: a negative number or
    // one with other characters than digits, a base layout that is not a file of the Label folder, a text
    // with characters that init.set (Windows-1252) cannot hold. The first found is named in a message,
    // its box is fuoco(), nothing is written and the answer is false.
    bool SavePropertySettings();

    // ---- Leaving a box -------------------------------------------------------------------------------
    void esciPrefisso(int indice); // capitals
    void esciSuffisso(int indice); // capitals
    // A negative number keeps its text in these three: its zeros would not fit the box (the save names it).
    void esciNazione(); // "00"
    void esciAzienda(); // "0000000"
    void esciMesi();    // "000", and 0 months (or no number) become 3

    // The base layout chosen in the browse dialog: its file name without the folder.
    void etichettaScelta(const QString& percorso);

    CampiOpzioni& campi() { return campi_; }
    // The box (its object name) that the last refused save asked to take the focus, "" for none.
    const QString& fuoco() const { return fuoco_; }

private:
    bool controlla();
    bool ferma(const QString& testo, const QString& casella);

    QStringList stampanti_;
    CampiOpzioni campi_;
    QString fuoco_;
};

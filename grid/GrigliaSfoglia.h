#pragma once
// The browse grid as a form shows it: a read-only table over a ModelloGriglia, with the record
// selector band at the left, its caption bar, and the width box ColWidth that a column resize shows.
// It owns the grid's events: every binding of the list sets the columns up from init.set, a column
// resize shows the width box and writes the widths, a button pressed in the rows hides the box, and a
// button released over the record selector band hands the current row to the form.
//
// The form places the table and the caption bar; the width box stands where the column table says, in
// the coordinates of the form's area that holds the grid.

#include <QObject>

class ModelloGriglia;
class RicercaGriglia;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace platform {
class CaselleModulo;
} // namespace platform

class GrigliaSfoglia : public QObject
{
    Q_OBJECT

public:
    // Makes the controls in `area`: the table named `nome`, the caption bar lblTitoloGriglia and the
    // width box ColWidth (hidden).
    GrigliaSfoglia(ModelloGriglia& modello, QWidget* area, const QString& nome);

    QTableView* vista() const { return vista_; }
    QLabel* titolo() const { return titolo_; }
    QLineEdit* boxLarghezza() const { return box_; }
    // The empty-list setting: with no row bound the table shows lblListaVuota across its rows, so an
    // empty list reads as empty and not as a list still loading. It follows every binding by itself.
    QLabel* avvisoListaVuota() const { return vuota_; }
    bool listaVuota() const;

    // The column set-up: caption, and every width as init.set (Percorsi().IniFile) holds it. It runs by
    // itself after every binding of the list.
    void impostaColonne();
    void nascondiBox();

    // ---- Find next, filter and sort (the browse grid pattern's search group) -------------------------
    // The form's search group: the caption of the chosen column, the search box and the two buttons,
    // placed by the form. Once connected, a click on a column shows the group for that column, a
    // double click sorts by the current column, leaving the box normalises its text, the buttons find
    // the next row and filter, and every binding of the list leaves its first row current (as a
    // freshly opened list has it), so find next starts after it.
    struct GruppoRicerca
    {
        QLabel* didascalia = nullptr;         // lblCerca
        QLineEdit* testo = nullptr;           // txtCerca
        QAbstractButton* cerca = nullptr;     // btnCerca
        QAbstractButton* seleziona = nullptr; // btnSel
    };
    void collegaRicerca(RicercaGriglia& ricerca, const GruppoRicerca& gruppo, platform::CaselleModulo& caselle);
    // Shows the search group as the list's search state has it (after ReQuery, for one).
    void mostraRicerca();
    // The column find next, filter and sort act on: once the search group is connected, the one the
    // operator chose (RicercaGriglia::colonna), whose cell every row made current shows; before, the
    // table's current column.
    int colonnaCorrente() const;
    void rendiCorrente(int riga);

Q_SIGNALS:
    // A mouse button released over the record selector band: the current row, once the event is over.
    void rigaScelta(int riga);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void colonnaRidimensionata(int colonna, int vecchia, int nuova);
    void scriviLarghezze();
    void scriviLarghezzeInSospeso();

    void aggiornaListaVuota();
    void colonnaCliccata(int colonna);
    void normalizzaRicerca();

    ModelloGriglia& modello_;
    RicercaGriglia* ricerca_ = nullptr;
    GruppoRicerca gruppo_;
    QTableView* vista_ = nullptr;
    QLabel* titolo_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLabel* vuota_ = nullptr;

    bool impostandoColonne_ = false;
    bool larghezzeInSospeso_ = false;
    bool ridimensionatoDaIntestazione_ = false;
};

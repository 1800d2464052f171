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
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace platform {

class GrigliaSfoglia : public QObject
{
    Q_OBJECT

public:
    // Makes the controls in `area`: the table named `nome`, the caption bar lblTitoloGriglia and the
    // width box ColWidth (hidden).
    GrigliaSfoglia(ModelloGriglia& modello, QWidget* area, const QString& nome);

    ModelloGriglia& modello() const { return modello_; }
    QTableView* vista() const { return vista_; }
    QLabel* titolo() const { return titolo_; }
    QLineEdit* boxLarghezza() const { return box_; }

    // The column set-up: caption, and every width as init.set (Stato().IniFile) holds it. It runs by
    // itself after every binding of the list.
    void impostaColonne();
    void nascondiBox();

Q_SIGNALS:
    // A mouse button released over the record selector band: the current row, once the event is over.
    void rigaScelta(int riga);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void colonnaRidimensionata(int colonna, int vecchia, int nuova);
    void scriviLarghezze();
    void scriviLarghezzeInSospeso();

    ModelloGriglia& modello_;
    QTableView* vista_ = nullptr;
    QLabel* titolo_ = nullptr;
    QLineEdit* box_ = nullptr;

    bool impostandoColonne_ = false;
    bool larghezzeInSospeso_ = false;
    bool ridimensionatoDaIntestazione_ = false;
};

} // namespace platform

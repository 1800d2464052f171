#pragma once
// The browse grid pattern's own operations on a list, without widgets: the search group (lblCerca,
// txtCerca, btnCerca, btnSel) that a click on a column shows, find next with its message at the end of
// the list, filter, sort and ReQuery. Every grid of the pattern (products, brands, archive) drives its
// list through this; the window only shows the state and moves the grid's current row.
//
// A database failure on any of these roads is shown with its description under the application's
// title, and the window stays open with what the grid then shows.

#include <QString>
#include <optional>

class ModelloGriglia;

class RicercaGriglia
{
public:
    explicit RicercaGriglia(ModelloGriglia& modello);

    // ---- The search group ---------------------------------------------------------------------------
    // A click in the grid on `colonna`: the group shows with the column's caption and length limit, and
    // the column becomes the search column. False when nothing is to be typed: no column (negative,
    // nothing changes) or one outside the column table (the group hides again).
    bool scegliColonna(int colonna);
    // The column the operator chose, the one the group names: find next, filter and sort act on it,
    // and it stays chosen whatever reads the list again (filter, sort, ReQuery, a form closed). The key
    // column until a column is chosen.
    int colonna() const { return colonna_; }
    void nascondi();
    bool visibile() const { return visibile_; }
    const QString& didascalia() const { return didascalia_; }
    int lunghezza() const { return lunghezza_; }
    // The search box's text once it is left, by the grid's current column.
    QString normalizza(int colonna, const QString& testo) const;

    // ---- Operations -----------------------------------------------------------------------------------
    // Find next from the current row: the row that becomes current. Nothing when the text is blank or
    // the search failed; past the last row the message "Non sono stati trovati altri record" and the
    // first row (the next search starts again from the top).
    std::optional<int> cercaSuccessiva(int colonna, const QString& testo, int rigaCorrente);
    // Filter by the column; false when the text is blank (nothing happens). The group stays shown.
    bool filtra(int colonna, const QString& testo);
    // Sort by the column; hides the group and drops a filter.
    void ordina(int colonna);
    // ReQuery: every row in key order; hides the group. Also the opening of the window.
    void apriTutte();
    // The list read again with the filter and order in force (after a detail form closes).
    void rileggi();

private:
    template <typename Azione>
    bool segnala(Azione azione);

    ModelloGriglia& modello_;
    bool visibile_ = false;
    int colonna_ = 0;
    QString didascalia_;
    int lunghezza_ = 0;
};

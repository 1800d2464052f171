#pragma once
// The browse grid window that the grids over Prodotti, Brand and the SSCC archive share: a fixed-size
// dialog with the grid (GrigliaSfoglia, its caption bar above it), the code box lblKey/txtKey in the
// status box picStatBox under it, and at the bottom the button strip picButtons with Chiudi, ReQuery,
// Nuovo/Elimina, the search group, the hand-over field lblCode and the wait label. It lays them out on
// every resize, keeps Esc from closing it, gives the code box the focus when shown and closes the list
// with the window. The list, the search group and the two boxes' texts are a LogicaSfoglia.
//
// A grid window builds on it in its constructor: the window's look (Aspetto), then creaControlli, then
// what the window alone does with Chiudi, Nuovo and Elimina, a chosen row and the code box's look-up.

#include <QDialog>

class GrigliaSfoglia;
class LogicaSfoglia;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace platform {
class CaselleModulo;
} // namespace platform

class FinestraSfoglia : public QDialog
{
    Q_OBJECT

public:
    ~FinestraSfoglia() override;

    GrigliaSfoglia& griglia() { return *griglia_; }

protected:
    // Where the windows differ; the defaults are the maintenance grids'.
    struct Aspetto
    {
        QString suggerimentoGriglia;      // the grid's tooltip
        bool titoloGriglia = true;        // the caption bar above the grid
        bool suggerimentiPulsanti = true; // the button strip's tooltips
        bool coloreFinestra = false;      // the window painted in the forms' colour
        bool attesa = true;               // the wait label; closing also restores the cursor
        double margineSinistro = 0;       // the grid's margins in the window, twips
        double margineDestro = 0;
        double altezzaStato = 420; // picStatBox
        QString didascaliaChiave = QStringLiteral("Codice");
        int lunghezzaChiave = 20;
    };

    // lblCerca's left in the button strip, and the width of each of its buttons, in twips.
    static constexpr double SinistraCerca = 3120;
    static constexpr double LarghezzaPulsante = 860;

    FinestraSfoglia(QWidget* owner, const QString& nome);

    // The window takes `principale`'s place and size (or `predefinita`'s size, when valid and there is
    // no `principale`), and keeps it.
    void occupa(const QWidget* principale, QSize predefinita = {});
    // Makes every control over `logica`, which outlives the window's controls. ReQuery reads the whole
    // list again; Chiudi, Nuovo and Elimina are the window's to connect.
    void creaControlli(LogicaSfoglia& logica, const Aspetto& aspetto);
    // Shows the logic's state: the search group, the hand-over field and the code box.
    void mostraStato();

    // A row handed over by the record selector band.
    virtual void rigaScelta(int riga) = 0;
    // The operator left the code box; its text is in the logic by then.
    virtual void chiaveLasciata() = 0;

    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int risultato) override;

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

private:
    // creaControlli's steps, in the order the controls are made (and the Tab order they take).
    void creaGriglia(const Aspetto& aspetto);       // the grid and its caption bar
    void creaPulsanti(const Aspetto& aspetto);      // picButtons and its buttons
    void creaCampiStriscia(const Aspetto& aspetto); // the strip's search label and box, lblCode, lblWait
    void creaStato(const Aspetto& aspetto);         // picStatBox with the code box
    void collega();                                 // the code box's look-up, the search group, ReQuery

    LogicaSfoglia* logica_ = nullptr;
    Aspetto aspetto_;
    GrigliaSfoglia* griglia_ = nullptr;
};

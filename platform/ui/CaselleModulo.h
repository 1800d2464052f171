#pragma once
// The boxes of a form, watched the way every form wants them: the whole text selected when a box gets
// the focus, a step run when the operator leaves it (UscitaDaCasella: not when a modal window or a
// message box takes the focus), Enter ending an entry, a step run when a button is reached, and the
// focus given to a box by its name, as the forms' logic names the box to mend.
//
// A command acts on the boxes as the operator left them: by a click or by its access letter, it first
// runs the leaving step of the box that has the focus (and the button's entry step), and a box whose
// check refuses its entry stops it: the command does not run, the box keeps the focus, and the check's
// message is the only one shown.

#include <QHash>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace platform {

class CaselleModulo : public QObject
{
public:
    // When a box's leaving step runs: at once, or once the focus change is over, as any step that may
    // show a message box or open a window must (a modal window opened inside a focus change would
    // leave the focus torn between the two).
    enum class Quando { Subito, DopoIlCambioDiFuoco };

    // Watches boxes of `modulo`, and goes with it.
    explicit CaselleModulo(QWidget* modulo);

    // Watches `casella`: its whole text is selected whenever it gets the focus (unless it is locked), and
    // `uscita`, when given, runs when the operator leaves it.
    void sorveglia(QLineEdit* casella, std::function<void()> uscita = {}, Quando quando = Quando::DopoIlCambioDiFuoco);

    // Watches `casella` as sorveglia does, with a leaving step that checks the entry: `controllo` says
    // why when it refuses it (false), and the box then keeps the focus and stops the command that the
    // operator's leaving was for.
    void controlla(QLineEdit* casella, std::function<bool()> controllo, Quando quando = Quando::DopoIlCambioDiFuoco);

    // Enter in `casella`, or one of the texts `altreFini` typed (a scanner's end character), ends the
    // entry: `azione` runs and the key goes no further.
    void allInvio(QLineEdit* casella, std::function<void()> azione, const QStringList& altreFini = {});

    // `azione` runs, once the focus change is over, whenever `w` gets the focus.
    void allEntrata(QWidget* w, std::function<void()> azione);

    // A command that acts on the boxes: `azione` runs when `pulsante` is pressed, once the box being
    // left has run its leaving step and the button its entry step. A click moves the focus to the button,
    // and its release may come before those steps have had their turn (a quick click): they run first
    // here. An access letter leaves the focus where it is: the focused box's step and the button's run
    // first here, in that order. The command runs only when no step refused and the button is still
    // shown and enabled.
    void comando(QAbstractButton* pulsante, std::function<void()> azione);

    // Gives the focus to the watched box named `nome`, when it can take it (shown, not locked out of
    // the focus), its whole text selected unless it is locked; false when it did not.
    bool daiFuoco(const QString& nome) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Casella
    {
        QLineEdit* casella = nullptr;
        std::function<bool()> uscita;
        Quando quando = Quando::DopoIlCambioDiFuoco;
        std::function<void()> invio;
        QStringList altreFini;
    };
    // A step waiting for the focus change to be over: a box's leaving step (`casella` set) or a
    // button's entry step.
    struct InAttesa
    {
        QPointer<QWidget> controllo;
        bool casella = false;
        std::function<bool()> passo;
    };
    Casella& voce(QLineEdit* casella);
    void accoda(QWidget* controllo, bool casella, std::function<bool()> passo);
    // Runs the waiting steps in order, up to a refusal (the rest are dropped): false on a refusal.
    bool eseguiInAttesa();
    // The leaving step of the focused box (when one is watched) and `pulsante`'s entry step, for a
    // command the focus did not move for: false on a refusal.
    bool lasciaPer(QAbstractButton* pulsante);
    // Runs a box's leaving step; a refused box gets the focus back, its text selected.
    bool esci(QWidget* casella, const std::function<bool()>& uscita);

    QHash<QObject*, Casella> caselle_;
    QHash<QObject*, std::function<void()>> entrate_;
    QList<InAttesa> inAttesa_;
    bool eseguendo_ = false;
    bool rimettendo_ = false; // a refused box taking the focus back: the box it leaves was not left
};

} // namespace platform

#pragma once
// The boxes of a form, watched the way every form wants them: the whole text selected when a box gets
// the focus, a step run when the operator leaves it (UscitaDaCasella: not when a modal window or a
// message box takes the focus), Enter ending an entry, a step run when a button is reached, and the
// focus given to a box by its name, as the forms' logic names the box to mend.

#include <QHash>
#include <QObject>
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

    // Enter in `casella`, or one of the texts `altreFini` typed (a scanner's end character), ends the
    // entry: `azione` runs and the key goes no further.
    void allInvio(QLineEdit* casella, std::function<void()> azione, const QStringList& altreFini = {});

    // `azione` runs, once the focus change is over, whenever `w` gets the focus.
    void allEntrata(QWidget* w, std::function<void()> azione);

    // A command that acts on the boxes: `azione` runs when `pulsante` is pressed. A click moves the
    // focus to the button, so the box being edited has run its leaving step (and the button its entry
    // step) by then; an access key leaves the focus where it is, so those steps run first here, in the
    // same order. Either way the command sees the boxes as the operator meant them.
    void comando(QAbstractButton* pulsante, std::function<void()> azione);

    // Gives the focus to the watched box named `nome`, when it can take it (shown, not locked out of
    // the focus); false when it did not.
    bool daiFuoco(const QString& nome) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Casella
    {
        QLineEdit* casella = nullptr;
        std::function<void()> uscita;
        Quando quando = Quando::DopoIlCambioDiFuoco;
        std::function<void()> invio;
        QStringList altreFini;
    };
    Casella& voce(QLineEdit* casella);

    QHash<QObject*, Casella> caselle_;
    QHash<QObject*, std::function<void()>> entrate_;
};

} // namespace platform

#pragma once
// When a box's focus-out counts as the operator leaving it, and the focus given to a control by name.

#include <QFocusEvent>
#include <QWidget>

namespace platform {

// Tab, Backtab, a click, a shortcut or the program moving the focus: the operator left the box.
// A modal window, a message box or a pop-up taking the focus is not a leaving (the box gets it back).
inline bool UscitaDaCasella(Qt::FocusReason motivo)
{
    switch (motivo) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::OtherFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

inline bool UscitaDaCasella(const QFocusEvent* evento)
{
    return UscitaDaCasella(evento->reason());
}

// Gives the focus to `modulo`'s control named `nome`, of any kind (a form's logic names a list or a
// check box as well as a box to mend); nothing for an empty name or no such control.
inline void DaiFuocoPerNome(QWidget* modulo, const QString& nome)
{
    if (nome.isEmpty())
        return;
    if (QWidget* w = modulo->findChild<QWidget*>(nome))
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace platform

#pragma once
// When a box's focus-out counts as the operator leaving it.

#include <QFocusEvent>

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

} // namespace platform

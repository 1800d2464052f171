#pragma once
// What the small fixed dialogs of the application share: a border without minimise and maximise
// buttons, and their place in the middle of the screen.

#include <QScreen>
#include <QWidget>

inline constexpr Qt::WindowFlags FlagDialogoFisso = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                                    | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                    | Qt::WindowCloseButtonHint;

// The window in the middle of its screen, whichever window opened it.
inline void CentraSulloSchermo(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
}

#pragma once
// What the small fixed dialogs of the application share: a border without minimise and maximise
// buttons, and their place in the middle of the screen.

#include <QScreen>
#include <QWidget>

// The fixed border alone, for a window of another type (the designer's tool windows).
inline constexpr Qt::WindowFlags FlagBordoFisso = Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

inline constexpr Qt::WindowFlags FlagDialogoFisso = Qt::Dialog | FlagBordoFisso;

// The window in the middle of its screen, whichever window opened it.
inline void CentraSulloSchermo(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
}

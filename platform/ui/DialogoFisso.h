#pragma once
// What the small fixed dialogs of the application share: a border without minimise and maximise
// buttons, and their place in the middle of the screen.

#include <QScreen>
#include <QWidget>

// The fixed border alone, for a window of another type (the designer's tool windows).
inline constexpr Qt::WindowFlags FlagBordoFisso = Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

inline constexpr Qt::WindowFlags FlagDialogoFisso = Qt::Dialog | FlagBordoFisso;

// The window in the middle of its screen, whichever window opened it: its frame, title bar included
// when the platform knows it, centred on the screen's free area (a move places the frame).
inline void CentraSulloSchermo(QWidget* finestra)
{
    const QScreen* schermo = finestra->screen();
    if (!schermo)
        return;
    const QRect libero = schermo->availableGeometry();
    const QRect cornice = finestra->frameGeometry();
    finestra->move(libero.x() + (libero.width() - cornice.width()) / 2,
                   libero.y() + (libero.height() - cornice.height()) / 2);
}

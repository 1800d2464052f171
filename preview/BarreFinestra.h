#pragma once
// The frame, toolbar buttons and status bar that the preview window and the layout designer build alike.

#include <QHash>
#include <QIcon>
#include <QStyle>
#include <functional>
#include <span>

class QLabel;
class QVBoxLayout;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

// A toolbar button: its key (the button's name and what its window's ButtonClick is given), its tooltip
// and its standard icon, or an icon of its own where the style has none that fits.
struct PulsanteBarra
{
    const char* chiave;
    const char* suggerimento;
    QStyle::StandardPixmap icona;
    QIcon (*disegnata)() = nullptr;
};

// A printer, drawn here: the styles' standard icons have none.
QIcon IconaStampante();

// The icon with a disabled look of its own, faded and grey, so that a disabled button reads as disabled
// whatever the style makes of dark icons.
QIcon ConAspettoDisabilitato(const QIcon& icona);

// Text of a control in `colore` while it is enabled; disabled, the style's disabled text colour.
void ColoreTestoAbilitato(QWidget& controllo, const QColor& colore);

// Adds the button to the toolbar, its action named "azione" + key (to hide or show it).
QToolButton* AggiungiPulsanteBarra(QToolBar& barra, const PulsanteBarra& pulsante);

// Adds the buttons in their order (one without a key: a separator), each kept in `pulsanti` under its key
// and calling `clic` with that key when clicked.
void AggiungiPulsantiBarra(QToolBar& barra, std::span<const PulsanteBarra> voci, QHash<QString, QToolButton*>& pulsanti,
                           const std::function<void(const QString&)>& clic);

// The window's status bar, 21 px (315 twips) high without a size grip, holding `numero` panels
// "Pannello1".. in `pannelli`, the first taking the spare width.
QStatusBar* CreaBarraStato(QWidget& finestra, QLabel** pannelli, int numero);

// The station's main window behind `proprietario`: the last of its chain of owners (a window opened from
// the properties dialog has the main window as its owner's owner).
QWidget* FinestraPrincipale(QWidget* proprietario);

// The window over the main window behind its owner, in its place and size (1024 x 700 without one), and
// its single column, without margins or spacing, that holds the toolbar, the page and the status bar.
QVBoxLayout* ColonnaFinestra(QWidget& finestra, QWidget* proprietario);

// The window opens maximised: it takes the maximised state and, since without a window manager nobody
// applies that state, the screen's available area itself.
void ApriMassimizzata(QWidget& finestra);

/*
 * Builds the pieces that the preview and designer windows share: toolbar icons (drawn and greyed),
 * toolbar buttons that report to one click handler by key, a status bar of labelled panels, and
 * the window frame. The frame is either sized from the owner's main window or maximised on the
 * screen. AggiungiPulsantiBarra passes each entry to AggiungiPulsanteBarra, which greys the
 * entry's icon through ConAspettoDisabilitato. ColonnaFinestra finds the main window through
 * FinestraPrincipale.
 */
#include "BarreFinestra.h"

#include "platform/ui/Pulsanti.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QIcon IconaStampante()
{
    QIcon icona;
    // Each size is painted on its own, so the icon has a sharp pixmap at 16, 24, 32 and 48 px. The
    // drawing is laid out on a 32-unit square and then scaled, so at 16 px every coordinate is
    // halved and at 48 px it is multiplied by 1.5.
    for (const int lato : {16, 24, 32, 48}) {
        QPixmap immagine(lato, lato);
        immagine.fill(Qt::transparent);
        QPainter p(&immagine);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lato / 32.0, lato / 32.0);
        const QPen bordo(QColor(0x30, 0x30, 0x30), 1.5);
        // The sheet waiting at the back, the body, the sheet coming out at the front with its lines.
        p.setPen(bordo);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0x9A, 0xA4, 0xAE));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2.5, 2.5);
        p.setBrush(QColor(0x5C, 0x66, 0x70));
        p.drawRect(QRectF(7, 19, 18, 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
        p.drawLine(QPointF(11.5, 23.5), QPointF(20.5, 23.5));
        p.drawLine(QPointF(11.5, 26.5), QPointF(18.5, 26.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0xB8, 0x3A));
        p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
        // The painter must end before its pixmap is added to the icon.
        p.end();
        icona.addPixmap(immagine);
    }
    return icona;
}

QIcon ConAspettoDisabilitato(const QIcon& icona)
{
    QIcon out;
    for (const int lato : {16, 24, 32, 48}) {
        // A size for which the icon gives no pixmap is skipped rather than added empty.
        const QPixmap normale = icona.pixmap(lato);
        if (normale.isNull())
            continue;
        out.addPixmap(normale, QIcon::Normal);
        // Converting to ARGB32 lets each scan line be read as one QRgb per pixel.
        QImage grigia = normale.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grigia.height(); ++y) {
            auto* riga = reinterpret_cast<QRgb*>(grigia.scanLine(y));
            for (int x = 0; x < grigia.width(); ++x) {
                // Grey, lighter, and a third as opaque.
                const int g = 128 + qGray(riga[x]) / 2;
                // Worked: a black pixel (grey 0) becomes 128 and a white one stays 255, so every
                // colour lands in the upper half. An opaque alpha of 255 becomes 255*35/100 = 89.
                riga[x] = qRgba(g, g, g, qAlpha(riga[x]) * 35 / 100);
            }
        }
        out.addPixmap(QPixmap::fromImage(grigia), QIcon::Disabled);
    }
    return out;
}

void ColoreTestoAbilitato(QWidget& controllo, const QColor& colore)
{
    QPalette tavolozza = controllo.palette();
    // The Disabled group is left as the style set it, which is what gives disabled controls their
    // own text colour.
    for (const QPalette::ColorGroup gruppo : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole ruolo : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            tavolozza.setColor(gruppo, ruolo, colore);
    controllo.setPalette(tavolozza);
}

QToolButton* AggiungiPulsanteBarra(QToolBar& barra, const PulsanteBarra& pulsante)
{
    const QString chiave = QString::fromUtf8(pulsante.chiave);
    QToolButton* b = platform::PulsanteStrumento(&barra, chiave, {}, QString::fromUtf8(pulsante.suggerimento));
    // An entry with its own drawing function uses it; otherwise it uses the style's standard icon
    // of the given kind.
    b->setIcon(ConAspettoDisabilitato(pulsante.disegnata ? pulsante.disegnata()
                                                         : barra.style()->standardIcon(pulsante.icona)));
    // The name goes on the QAction that addWidget returns, which is the handle for hiding or
    // showing the button's place in the toolbar.
    barra.addWidget(b)->setObjectName(QStringLiteral("azione") + chiave);
    return b;
}

void AggiungiPulsantiBarra(QToolBar& barra, std::span<const PulsanteBarra> voci, QHash<QString, QToolButton*>& pulsanti,
                           const std::function<void(const QString&)>& clic)
{
    for (const PulsanteBarra& p : voci) {
        // A null key marks a separator.
        if (!p.chiave) {
            barra.addSeparator();
            continue;
        }
        QToolButton* b = AggiungiPulsanteBarra(barra, p);
        // The key is read back from the button's object name, so the hash entry and the click both
        // use the name the button was given.
        const QString chiave = b->objectName();
        pulsanti.insert(chiave, b);
        // The lambda keeps its own copies of clic and the key. Tying the connection to the toolbar
        // drops it when the toolbar is destroyed.
        QObject::connect(b, &QToolButton::clicked, &barra, [clic, chiave] { clic(chiave); });
    }
}

// pannelli must have room for numero entries; with numero 0 the bar has no panels.
QStatusBar* CreaBarraStato(QWidget& finestra, QLabel** pannelli, int numero)
{
    auto* barra = new QStatusBar(&finestra);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->setFixedHeight(21); // 315 twips
    for (int i = 0; i < numero; ++i) {
        pannelli[i] = new QLabel(barra);
        pannelli[i]->setObjectName(QStringLiteral("Pannello%1").arg(i + 1));
        // Stretch 1 for the first panel and 0 for the others gives the first panel all the spare
        // width.
        barra->addPermanentWidget(pannelli[i], i == 0 ? 1 : 0);
    }
    return barra;
}

QWidget* FinestraPrincipale(QWidget* proprietario)
{
    // For a top-level window, parentWidget() is the widget it was opened over, so the loop climbs
    // from owner to owner until it reaches a window with none. A null owner yields null.
    QWidget* w = proprietario ? proprietario->window() : nullptr;
    while (w && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

QVBoxLayout* ColonnaFinestra(QWidget& finestra, QWidget* proprietario)
{
    if (QWidget* principale = FinestraPrincipale(proprietario))
        finestra.setGeometry(principale->geometry());
    else
        finestra.resize(1024, 700);
    // The layout is installed on the window itself, which then owns it.
    auto* colonna = new QVBoxLayout(&finestra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    return colonna;
}

void ApriMassimizzata(QWidget& finestra)
{
    // A window that is not yet on a screen only gets the maximised state.
    if (QScreen* schermo = finestra.screen())
        finestra.setGeometry(schermo->availableGeometry());
    finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
}

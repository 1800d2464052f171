#include "BarreFinestra.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton* AggiungiPulsanteBarra(QToolBar& barra, const PulsanteBarra& pulsante)
{
    auto* b = new QToolButton(&barra);
    const QString chiave = QString::fromUtf8(pulsante.chiave);
    b->setObjectName(chiave);
    b->setToolTip(QString::fromUtf8(pulsante.suggerimento));
    b->setIcon(barra.style()->standardIcon(pulsante.icona));
    barra.addWidget(b)->setObjectName(QStringLiteral("azione") + chiave);
    return b;
}

QStatusBar* CreaBarraStato(QWidget& finestra, QLabel** pannelli, int numero)
{
    auto* barra = new QStatusBar(&finestra);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->setFixedHeight(21); // 315 twips
    for (int i = 0; i < numero; ++i) {
        pannelli[i] = new QLabel(barra);
        pannelli[i]->setObjectName(QStringLiteral("Pannello%1").arg(i + 1));
        barra->addPermanentWidget(pannelli[i], i == 0 ? 1 : 0);
    }
    return barra;
}

QWidget* FinestraPrincipale(QWidget* proprietario)
{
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
    auto* colonna = new QVBoxLayout(&finestra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    return colonna;
}

void ApriMassimizzata(QWidget& finestra)
{
    if (QScreen* schermo = finestra.screen())
        finestra.setGeometry(schermo->availableGeometry());
    finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
}

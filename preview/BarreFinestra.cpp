#include "BarreFinestra.h"

#include "platform/ui/Pulsanti.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton* AggiungiPulsanteBarra(QToolBar& barra, const PulsanteBarra& pulsante)
{
    const QString chiave = QString::fromUtf8(pulsante.chiave);
    QToolButton* b = platform::PulsanteStrumento(&barra, chiave, {}, QString::fromUtf8(pulsante.suggerimento));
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

QVBoxLayout* ColonnaFinestra(QWidget& finestra, QWidget* proprietario)
{
    if (proprietario && proprietario->window())
        finestra.setGeometry(proprietario->window()->geometry());
    else
        finestra.resize(1024, 700);
    auto* colonna = new QVBoxLayout(&finestra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    return colonna;
}

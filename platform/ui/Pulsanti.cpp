#include "Pulsanti.h"

#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace platform {

QFont CarattereModulo(qreal punti, bool grassetto)
{
    // The forms' sizes were laid out in twips for a narrow sans serif; Liberation Sans (the metric twin
    // of Arial) fits them where the fallback for Tahoma, DejaVu Sans, is wider and cuts captions.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QPushButton* Pulsante(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    return b;
}

QToolButton* PulsanteGrafico(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento,
                             QStyle::StandardPixmap immagine)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nome);
    b->setText(testo);
    b->setToolTip(suggerimento);
    b->setFont(CarattereModulo(8.25));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(padre->style()->standardIcon(immagine));
    b->setIconSize(QSize(32, 32));
    b->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, QColor(0xC8, 0xC8, 0xC8));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
    return b;
}

} // namespace platform

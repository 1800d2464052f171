#include "AspettoDati.h"

#include <QLabel>
#include <QLineEdit>

namespace platform {

void AspettoDato(QLineEdit* casella, const QColor& sfondo)
{
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, sfondo.isValid() ? sfondo : p.color(QPalette::Window));
    p.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    casella->setPalette(p);
    QFont f = casella->font();
    f.setBold(true);
    casella->setFont(f);
}

void AspettoEtichettaDato(QLabel* etichetta, qreal punti, const QColor& colore, bool grassetto)
{
    QFont f = etichetta->font();
    if (punti > 0)
        f.setPointSizeF(punti);
    if (grassetto)
        f.setBold(true);
    etichetta->setFont(f);
    if (colore.isValid()) {
        QPalette p = etichetta->palette();
        p.setColor(QPalette::WindowText, colore);
        etichetta->setPalette(p);
    }
}

void MostraTesto(QLineEdit* casella, const QString& testo)
{
    casella->setText(testo);
    if (!casella->hasFocus())
        casella->setCursorPosition(0);
}

} // namespace platform

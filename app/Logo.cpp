#include "Logo.h"

#include "model/Impostazioni.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

QPixmap LogoProdotto(const QSize& dimensione)
{
    QPixmap pixmap(dimensione);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = dimensione.width();
    const qreal h = dimensione.height();

    // The pallet: two rows of cases on a wooden base.
    const qreal lato = h * 0.8;
    const QRectF pallet(h * 0.1, h * 0.1, lato, lato);
    const qreal base = lato * 0.16;
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(181, 136, 82));
    p.drawRect(QRectF(pallet.left(), pallet.bottom() - base, pallet.width(), base));
    const qreal cassa = (lato - base) / 2;
    p.setPen(QPen(QColor(120, 85, 40), 1));
    p.setBrush(QColor(214, 170, 110));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            p.drawRect(QRectF(pallet.left() + c * lato / 2 + 1, pallet.top() + r * cassa + 1, lato / 2 - 2, cassa - 2));
    // The label on the front case.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QRectF etichetta(pallet.left() + lato * 0.58, pallet.top() + cassa * 1.15, lato * 0.32, cassa * 0.6);
    p.drawRect(etichetta);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 6; ++i) {
        const qreal x = etichetta.left() + 2 + i * (etichetta.width() - 4) / 6;
        p.drawLine(QPointF(x, etichetta.top() + 2), QPointF(x, etichetta.bottom() - 2));
    }

    // The name as large as the space beside the pallet allows.
    const QRectF spazio(pallet.right() + h * 0.12, 0, w - pallet.right() - h * 0.15, h);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int pixel = int(h * 0.38);
    for (; pixel > 6; --pixel) {
        font.setPixelSize(pixel);
        if (QFontMetricsF(font).horizontalAdvance(TitoloApplicazione) <= spazio.width())
            break;
    }
    p.setFont(font);
    p.setPen(QColor(0, 0, 160));
    p.drawText(spazio, Qt::AlignVCenter | Qt::AlignLeft, TitoloApplicazione);
    return pixmap;
}

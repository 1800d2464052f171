#include "AspettoDati.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {

namespace {

// The application's style, but for the frames of the boxes and of the group around them: four sides
// in the colours the style gives them (a box's outline, the highlight's while it has the focus, the
// shadow under its top edge; the group's light line) instead of an antialiased rounded rectangle, which
// costs tens of microseconds a box, and a picture stretched over the whole group: together most of the
// first paint of a form of 35 boxes. Drawn as filled one-pixel rectangles, the painter's quickest way:
// even plain lines go through its line drawing.
class CorniceSemplice : public QProxyStyle
{
public:
    CorniceSemplice()
        : QProxyStyle(QApplication::style()->name())
    {
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        switch (elemento) {
        case PE_FrameLineEdit:
            lati(p, o->rect,
                 o->state & State_HasFocus ? o->palette.highlight().color().darker(125)
                                           : o->palette.window().color().darker(140));
            p->fillRect(QRect(o->rect.left() + 2, o->rect.top() + 1, o->rect.width() - 4, 1), QColor(0, 0, 0, 18));
            return;
        case PE_FrameGroupBox: {
            // Below the title, as the style places it.
            const auto* gruppo = qobject_cast<const QGroupBox*>(w);
            const int margine = 3;
            const int sopra = gruppo && !gruppo->isCheckable() && gruppo->title().isEmpty()
                                  ? margine
                                  : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), o->fontMetrics.height()) + margine;
            lati(p, o->rect.adjusted(0, sopra, 0, 0), QColor(117, 117, 117, 50));
            return;
        }
        default:
            QProxyStyle::drawPrimitive(elemento, o, p, w);
        }
    }

private:
    // The four sides of `r`, the corners left out as the style's rounding leaves them.
    static void lati(QPainter* p, const QRect& r, const QColor& colore)
    {
        p->fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), colore);
        p->fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), colore);
        p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colore);
        p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colore);
    }
};

// One for every frame, made with the application's style beneath it and ending with the application.
QStyle* corniceSemplice()
{
    static QPointer<QStyle> stile;
    if (!stile && qApp) {
        stile = new CorniceSemplice;
        stile->setParent(qApp);
    }
    return stile;
}

} // namespace

void AspettoDato(QLineEdit* casella, const QColor& sfondo)
{
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, sfondo.isValid() ? sfondo : p.color(QPalette::Window));
    p.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    casella->setPalette(p);
    QFont f = casella->font();
    f.setBold(true);
    casella->setFont(f);
    CornicePronta(casella);
}

void CornicePronta(QWidget* controllo)
{
    if (QStyle* stile = corniceSemplice(); stile && controllo->style() != stile)
        controllo->setStyle(stile);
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

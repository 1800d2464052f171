#include "TestiElisi.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace platform {

Didascalia::Didascalia(const QString& testo, QWidget* padre)
    : QLabel(testo, padre)
{
}

QString Didascalia::testoMostrato() const
{
    // A caption as wide as its size hint holds its whole text: the hint, which the layout has already
    // asked for, is the text's own width rounded up with the caption's margins. Only a narrower one
    // lays its text out again to find where it is cut.
    if (sizeHint().width() <= width())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize Didascalia::minimumSizeHint() const
{
    // Room for a letter and the ellipsis: what is left of the text then still says which caption it is.
    const QSize intera = QLabel::minimumSizeHint();
    if (text().isEmpty())
        return intera;
    const QMargins m = contentsMargins();
    const int minima = fontMetrics().horizontalAdvance(text().left(1) + QChar(0x2026)) + m.left() + m.right();
    return {qMin(intera.width(), minima), intera.height()};
}

bool Didascalia::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // Cut short, the caption tells its whole text when the pointer rests on it.
        if (testoMostrato() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

void Didascalia::paintEvent(QPaintEvent* e)
{
    const QString mostrato = testoMostrato();
    if (mostrato == text() || !pixmap().isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), mostrato, foregroundRole());
}

Tendina::Tendina(QWidget* padre)
    : QComboBox(padre)
{
}

QString Tendina::testoMostrato() const
{
    QStyleOptionComboBox o;
    initStyleOption(&o);
    const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    // The styles draw the entry a pixel or two in from each side of the field.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, campo.width() - 2 * 2);
}

void Tendina::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, with the entry as it fits.
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox o;
    initStyleOption(&o);
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    if (!isEditable())
        o.currentText = testoMostrato();
    p.drawControl(QStyle::CE_ComboBoxLabel, o);
}

QString TestoMostrato(const QLabel* etichetta)
{
    if (const auto* d = dynamic_cast<const Didascalia*>(etichetta))
        return d->testoMostrato();
    return etichetta->text();
}

QString TestoMostrato(const QComboBox* lista)
{
    if (const auto* t = dynamic_cast<const Tendina*>(lista))
        return t->testoMostrato();
    return lista->currentText();
}

} // namespace platform

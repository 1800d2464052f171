#include "Pulsanti.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace platform {

bool PremiAllaLettera(QAbstractButton* pulsante, QEvent* e)
{
    if (e->type() != QEvent::Shortcut)
        return false;
    auto* scorciatoia = static_cast<QShortcutEvent*>(e);
    // Two buttons with one letter: Qt's own way, the focus moving between them, stays.
    if (scorciatoia->isAmbiguous() || scorciatoia->key() != pulsante->shortcut())
        return false;
    // The repeats of a key held down no longer reach the button.
    pulsante->setShortcutAutoRepeat(scorciatoia->shortcutId(), false);
    pulsante->click();
    return true;
}

namespace {

// Enter on the main keys or the keypad, alone.
bool TastoInvio(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void Disegna(QStylePainter& p, const QStyleOptionButton& o)
{
    p.drawControl(QStyle::CE_PushButton, o);
}

void Disegna(QStylePainter& p, const QStyleOptionToolButton& o)
{
    p.drawComplexControl(QStyle::CC_ToolButton, o);
}

// A Qt button with Windows' keyboard. Enter presses the focused button, once per press (a key held
// down prints no second label): Qt's own buttons take only Space, and a dialog's Enter goes to its
// default button, which the forms never have. The styles draw a focused button's mark only once the
// keyboard has moved the focus in its window; the forms give the focus to a button themselves
// ("&Stampa" after a look-up), and the operator must see where Enter goes.
template <typename Pulsante, typename Opzione>
class ConTastieraWindows : public Pulsante
{
public:
    using Pulsante::Pulsante;

protected:
    bool event(QEvent* e) override
    {
        if (PremiAllaLettera(this, e))
            return true;
        return Pulsante::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!TastoInvio(e)) {
            Pulsante::keyPressEvent(e);
            return;
        }
        e->accept();
        if (!e->isAutoRepeat())
            this->click();
    }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        Opzione o;
        this->initStyleOption(&o);
        if (o.state & QStyle::State_HasFocus)
            o.state |= QStyle::State_KeyboardFocusChange;
        Disegna(p, o);
    }
};

using PulsanteComando = ConTastieraWindows<QPushButton, QStyleOptionButton>;
using PulsanteFigura = ConTastieraWindows<QToolButton, QStyleOptionToolButton>;

} // namespace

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
    auto* b = new PulsanteComando(testo, padre);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    return b;
}

QToolButton* PulsanteStrumento(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento)
{
    auto* b = new PulsanteFigura(padre);
    b->setObjectName(nome);
    b->setText(testo);
    b->setToolTip(suggerimento);
    return b;
}

QToolButton* PulsanteGrafico(QWidget* padre, const QString& nome, const QString& testo, const QString& suggerimento,
                             QStyle::StandardPixmap immagine)
{
    QToolButton* b = PulsanteStrumento(padre, nome, testo, suggerimento);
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

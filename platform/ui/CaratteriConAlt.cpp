#include "CaratteriConAlt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

class FiltroAlt : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        const Qt::KeyboardModifiers modificatori = tasto->modifiers();
        // Ctrl with Alt is AltGr on Windows.
        if (!(modificatori & Qt::AltModifier) || (modificatori & Qt::ControlModifier))
            return false;
        if (tasto->text().isEmpty() || !tasto->text().at(0).isPrint())
            return false;
        // A widget that takes typed text: line, text, number and editable list boxes all take input.
        const auto* w = qobject_cast<const QWidget*>(oggetto);
        return w && w->testAttribute(Qt::WA_InputMethodEnabled);
    }
};

} // namespace

void IgnoraCaratteriConAlt()
{
    static FiltroAlt* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new FiltroAlt(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace platform

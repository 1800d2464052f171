#include "CaselleModulo.h"

#include "Fuoco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace platform {

CaselleModulo::CaselleModulo(QWidget* modulo)
    : QObject(modulo)
{
}

CaselleModulo::Casella& CaselleModulo::voce(QLineEdit* casella)
{
    auto it = caselle_.find(casella);
    if (it == caselle_.end()) {
        it = caselle_.insert(casella, Casella{casella, {}, Quando::DopoIlCambioDiFuoco, {}, {}});
        casella->installEventFilter(this);
        connect(casella, &QObject::destroyed, this, [this, casella] { caselle_.remove(casella); });
    }
    return *it;
}

void CaselleModulo::sorveglia(QLineEdit* casella, std::function<void()> uscita, Quando quando)
{
    Casella& c = voce(casella);
    c.uscita = std::move(uscita);
    c.quando = quando;
}

void CaselleModulo::allInvio(QLineEdit* casella, std::function<void()> azione, const QStringList& altreFini)
{
    Casella& c = voce(casella);
    c.invio = std::move(azione);
    c.altreFini = altreFini;
}

void CaselleModulo::allEntrata(QWidget* w, std::function<void()> azione)
{
    if (!entrate_.contains(w)) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this, w] { entrate_.remove(w); });
    }
    entrate_.insert(w, std::move(azione));
}

void CaselleModulo::comando(QAbstractButton* pulsante, std::function<void()> azione)
{
    connect(pulsante, &QAbstractButton::clicked, this, [this, pulsante, azione = std::move(azione)] {
        if (!pulsante->hasFocus()) {
            // Copies: a step may close the form and this watcher with it.
            const auto c = caselle_.constFind(QApplication::focusWidget());
            const std::function<void()> uscita = c != caselle_.constEnd() ? c->uscita : std::function<void()>();
            const auto e = entrate_.constFind(pulsante);
            const std::function<void()> entrata = e != entrate_.constEnd() ? *e : std::function<void()>();
            const QPointer<QAbstractButton> vivo(pulsante);
            if (uscita)
                uscita();
            if (entrata && vivo)
                entrata();
            if (!vivo)
                return;
        }
        azione();
    });
}

bool CaselleModulo::daiFuoco(const QString& nome) const
{
    for (const Casella& c : caselle_) {
        QLineEdit* e = c.casella;
        if (e->objectName() != nome)
            continue;
        // A box that cannot take the focus (hidden or locked) is simply left alone.
        if (!e->isVisibleTo(e->window()) || e->focusPolicy() == Qt::NoFocus)
            return false;
        e->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool CaselleModulo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (const auto e = entrate_.constFind(oggetto); e != entrate_.constEnd())
            QTimer::singleShot(0, this, *e);
    }
    const auto it = caselle_.constFind(oggetto);
    if (it == caselle_.constEnd())
        return false;
    const Casella& c = *it;
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (!c.casella->isReadOnly())
            QTimer::singleShot(0, c.casella, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (c.uscita && UscitaDaCasella(static_cast<QFocusEvent*>(evento))) {
            const std::function<void()> uscita = c.uscita;
            if (c.quando == Quando::Subito)
                uscita();
            else
                QTimer::singleShot(0, this, uscita);
        }
        break;
    case QEvent::KeyPress: {
        if (!c.invio)
            break;
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || c.altreFini.contains(k->text())) {
            // A copy: the step may close the form and its watcher with it.
            const std::function<void()> invio = c.invio;
            invio();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform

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
    std::function<bool()> passo;
    if (uscita) {
        passo = [uscita = std::move(uscita)] {
            uscita();
            return true;
        };
    }
    controlla(casella, std::move(passo), quando);
}

void CaselleModulo::controlla(QLineEdit* casella, std::function<bool()> controllo, Quando quando)
{
    Casella& c = voce(casella);
    c.uscita = std::move(controllo);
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
        // A step may close the form, and this watcher and the button with it.
        const QPointer<CaselleModulo> vivo(this);
        const QPointer<QAbstractButton> premuto(pulsante);
        const auto fermo = [&] { return !vivo || !premuto; };
        const auto disponibile = [pulsante] {
            return pulsante->isVisibleTo(pulsante->window()) && pulsante->isEnabled();
        };
        const bool primaDeiPassi = disponibile();
        // A click whose release came before the steps of its press had their turn: they run now.
        if (!eseguiInAttesa() || fermo())
            return;
        // An access letter: the focus is still in the box being left.
        if (!pulsante->hasFocus() && (!lasciaPer(pulsante) || fermo()))
            return;
        // A step may have taken the button away (a look-up that found a pallet hides the search).
        if (primaDeiPassi && !disponibile())
            return;
        azione();
    });
}

void CaselleModulo::accoda(QWidget* controllo, bool casella, std::function<bool()> passo)
{
    inAttesa_.append({controllo, casella, std::move(passo)});
    QTimer::singleShot(0, this, [this] { eseguiInAttesa(); });
}

bool CaselleModulo::eseguiInAttesa()
{
    // A step's message box lets the event loop turn: the steps behind it wait for it, and so does a
    // command.
    if (eseguendo_)
        return false;
    const QPointer<CaselleModulo> vivo(this);
    eseguendo_ = true;
    bool accettati = true;
    while (accettati && !inAttesa_.isEmpty()) {
        const InAttesa p = inAttesa_.takeFirst();
        // The steps of a window closed meanwhile do not run.
        if (!p.controllo || !p.controllo->window()->isVisible())
            continue;
        accettati = p.casella ? esci(p.controllo, p.passo) : p.passo();
        if (!vivo)
            return false;
    }
    // A refusal drops the steps behind it: the focus is back in the refused box.
    inAttesa_.clear();
    eseguendo_ = false;
    return accettati;
}

bool CaselleModulo::lasciaPer(QAbstractButton* pulsante)
{
    const QPointer<CaselleModulo> vivo(this);
    if (const auto c = caselle_.constFind(QApplication::focusWidget()); c != caselle_.constEnd() && c->uscita) {
        // Copies: the step may close the form and this watcher with it.
        QLineEdit* casella = c->casella;
        const std::function<bool()> uscita = c->uscita;
        if (!esci(casella, uscita) || !vivo)
            return false;
    }
    if (const auto e = entrate_.constFind(pulsante); e != entrate_.constEnd()) {
        const std::function<void()> entrata = *e;
        entrata();
    }
    return true;
}

bool CaselleModulo::esci(QWidget* casella, const std::function<bool()>& uscita)
{
    const QPointer<QWidget> viva(casella);
    const QPointer<CaselleModulo> vivo(this);
    if (uscita())
        return true;
    if (!viva || !vivo || !viva->isVisible())
        return false;
    // The focus goes back without the box it leaves running its own step: the operator did not leave it.
    rimettendo_ = true;
    viva->setFocus(Qt::OtherFocusReason);
    if (!vivo)
        return false;
    rimettendo_ = false;
    if (auto* e = qobject_cast<QLineEdit*>(viva.data()); e && !e->isReadOnly())
        e->selectAll();
    return false;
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
        // The entry's selection comes with a focus change; a box that had the focus already (a command by
        // its access letter leaves it there), or a window not active again yet, gets none: selected here,
        // what the operator types next replaces the text to mend.
        if (!e->isReadOnly())
            e->selectAll();
        return true;
    }
    return false;
}

bool CaselleModulo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (const auto e = entrate_.constFind(oggetto); e != entrate_.constEnd()) {
            accoda(static_cast<QWidget*>(oggetto), false, [entrata = *e] {
                entrata();
                return true;
            });
        }
    }
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut && tipo != QEvent::KeyPress)
        return false;
    const auto it = caselle_.constFind(oggetto);
    if (it == caselle_.constEnd())
        return false;
    // A copy: a step may close the form and its watcher with it.
    const Casella c = *it;
    switch (tipo) {
    case QEvent::FocusIn:
        if (!c.casella->isReadOnly())
            QTimer::singleShot(0, c.casella, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (c.uscita && !rimettendo_ && UscitaDaCasella(static_cast<QFocusEvent*>(evento))) {
            if (c.quando == Quando::DopoIlCambioDiFuoco)
                accoda(c.casella, true, c.uscita);
            else if (!c.uscita())
                // Refused at once: the focus goes back once the focus change is over.
                accoda(c.casella, true, [] { return false; });
        }
        break;
    case QEvent::KeyPress: {
        if (!c.invio)
            break;
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || c.altreFini.contains(k->text())) {
            c.invio();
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

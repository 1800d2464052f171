#pragma once
// Answering a modal window as the operator would, without a hang when the window does not come, when a
// check inside the answer fails, or when a window comes that the test does not expect: the call that
// opened a modal window waits in its own event loop until the window closes, and a test that never
// closes it would wait until CTest's timeout.

#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace testsupport {

// A window as a failure names it: its class, name and title, the texts it shows (a message box's text,
// the labels'), and the messages a recording messenger took meanwhile.
std::string DescriviFinestra(QWidget* finestra);
// Closes a window that no one will answer, so that the call waiting on it returns.
void ChiudiFinestra(QWidget* finestra);

// Watches the modal windows (and popup menus) that come up while it lives: every 20 ms the active one is
// offered to `risposta`, which answers it and returns true, or returns false for a window the test does
// not expect there (a message box, a form still open after its work was done). Such a window fails the
// test at once, with DescriviFinestra, and is closed; from then on every modal window is closed as it
// comes, so that the test ends instead of hanging. A window answered but still up `limiteMs` after it
// was first offered fails the test the same way. An answer that opens a modal window of its own must
// post the action that opens it (QTimer::singleShot(0, ...)): the guard does not look while one of its
// answers runs.
class GuardiaModali
{
public:
    using Risposta = std::function<bool(QWidget* finestra)>;

    explicit GuardiaModali(Risposta risposta, int limiteMs = AttesaMassimaMs);
    ~GuardiaModali();
    GuardiaModali(const GuardiaModali&) = delete;
    GuardiaModali& operator=(const GuardiaModali&) = delete;

    // Whether it has failed the test and closed a window.
    bool scattata() const { return scattata_; }

private:
    void controlla();

    Risposta risposta_;
    int limiteMs_;
    const ::testing::TestInfo* test_;
    QTimer timer_;
    QPointer<QWidget> offerta_;
    QElapsedTimer offertaDa_;
    bool scattata_ = false;
};

// Runs `azione` on the modal window that opens next, once it is up (its event loop running); the
// window is looked for every 10 ms, for the test that asked only (the search's timers live on the test's
// own context). Should none open within `limiteMs`, or should the one found still be open `limiteMs` after
// `azione` (a fatal check in it returned before its answer), the test fails and the window is closed, so
// that the call waiting on it returns.
inline void AllaModale(std::function<void(QWidget*)> azione, int limiteMs = AttesaMassimaMs)
{
    QObject* contesto = ContestoDelTest();
    auto* ricerca = new QTimer(contesto);
    QElapsedTimer attesa;
    attesa.start();
    QObject::connect(ricerca, &QTimer::timeout, contesto, [ricerca, azione, attesa, limiteMs, contesto] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && attesa.elapsed() < limiteMs)
            return;
        ricerca->stop();
        ricerca->deleteLater();
        if (!w) {
            ADD_FAILURE() << "no modal window opened within " << limiteMs << " ms";
            return;
        }
        const QPointer<QWidget> finestra(w);
        azione(w);
        QTimer::singleShot(limiteMs, contesto, [finestra, limiteMs] {
            if (!finestra || !finestra->isVisible())
                return;
            ADD_FAILURE() << "the modal window was still open " << limiteMs
                          << " ms after its answer: " << DescriviFinestra(finestra);
            ChiudiFinestra(finestra);
        });
    });
    ricerca->start(10);
}

} // namespace testsupport

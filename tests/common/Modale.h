#pragma once
// Answering a modal window as the operator would, without a hang when the window does not come or a
// check inside the answer fails: the call that opened the window waits in its own event loop until
// the window closes, and a test that never closes it would wait until CTest's timeout.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Runs `azione` on the modal window that opens next, once it is up (its event loop running); the
// window is looked for every 10 ms, for the test that asked only. Should none open within `limiteMs`,
// or should the one found still be open `limiteMs` after `azione` (a fatal check in it returned before
// its answer), the test fails and the window is closed, so that the call waiting on it returns.
inline void AllaModale(std::function<void(QWidget*)> azione, int limiteMs = 10000)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto stessoTest = [test] { return ::testing::UnitTest::GetInstance()->current_test_info() == test; };
    auto* ricerca = new QTimer;
    QElapsedTimer attesa;
    attesa.start();
    QObject::connect(ricerca, &QTimer::timeout, [ricerca, azione, attesa, limiteMs, stessoTest] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && attesa.elapsed() < limiteMs && stessoTest())
            return;
        ricerca->stop();
        ricerca->deleteLater();
        if (!stessoTest())
            return;
        if (!w) {
            ADD_FAILURE() << "no modal window opened within " << limiteMs << " ms";
            return;
        }
        const QPointer<QWidget> finestra(w);
        azione(w);
        QTimer::singleShot(limiteMs, [finestra, limiteMs, stessoTest] {
            if (!finestra || !finestra->isVisible() || !stessoTest())
                return;
            ADD_FAILURE() << "the modal window " << finestra->objectName().toStdString() << " was still open "
                          << limiteMs << " ms after its answer";
            if (auto* dialogo = qobject_cast<QDialog*>(finestra.data()))
                dialogo->reject();
            else
                finestra->close();
        });
    });
    ricerca->start(10);
}

} // namespace testsupport

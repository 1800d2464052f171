#pragma once
// What the designer's benchmarks share: the paints of a window's widgets counted, and the event loop
// run until the paints a step asked for are over.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace bench {

class ContaDipinti : public QObject
{
public:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && oggetto->isWidgetType())
            ++dipinti;
        return false;
    }
    int dipinti = 0;
};

// Runs the event loop until a pass paints nothing more (at most two seconds); with `almenoUno`, not
// before a first paint.
inline void finoAiDipintiFatti(ContaDipinti& conta, bool almenoUno = false)
{
    QElapsedTimer t;
    t.start();
    int prima = -1;
    while (t.elapsed() < 2000) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (conta.dipinti == prima && (!almenoUno || prima > 0))
            return;
        prima = conta.dipinti;
    }
}

} // namespace bench

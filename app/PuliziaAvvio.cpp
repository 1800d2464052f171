#include "PuliziaAvvio.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr int RigheMinime = 50;
constexpr int RigheMassime = 5000;

} // namespace

PuliziaAvvio::PuliziaAvvio(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PuliziaAvvio::passo);
}

void PuliziaAvvio::avvia(PuliziaArchivio pulizia, int attesaMs)
{
    pulizia_ = std::move(pulizia);
    if (pulizia_.finita()) {
        Q_EMIT terminata();
        return;
    }
    timer_.start(attesaMs);
}

void PuliziaAvvio::passo()
{
    // Another window's work comes first: its own event loop would otherwise run the slice in the middle
    // of it (a print run waiting for its printer, a message the operator reads).
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        ++rinvii_;
        timer_.start(100);
        return;
    }
    QElapsedTimer t;
    t.start();
    pulizia_.passo(righe_);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ++passi_;
    totaleMs_ += ms;
    massimoMs_ = std::max(massimoMs_, ms);
    if (pulizia_.finita()) {
        Q_EMIT terminata();
        return;
    }
    // The next slice sized by this one's pace, never more than doubled at once.
    const double scala = std::clamp(DurataPassoMs / std::max(ms, 0.1), 0.5, 2.0);
    righe_ = std::clamp(int(righe_ * scala), RigheMinime, RigheMassime);
    timer_.start(PausaMs);
}

#include "PuliziaAvvio.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

void DimensionePassi::misurato(double ms, double msCommit)
{
    commitAtteso_ = std::max(msCommit, commitAtteso_ / 2);
    // Whatever the slice took besides its commit counts as its pallets' deletion.
    const double perRiga = std::max(ms - msCommit, 0.0) / righe_;
    const double spazio = DurataMs - commitAtteso_;
    double prossime = 2.0 * righe_;
    if (spazio <= 0)
        prossime = RigheMinime;
    else if (perRiga > 0)
        prossime = std::min(prossime, spazio / perRiga);
    righe_ = std::clamp(int(prossime), RigheMinime, RigheMassime);
}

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
    // Nor does a slice wait for the journal's thread while it folds back and cuts the journal it found.
    if (!pulizia_.pronta()) {
        ++attese_;
        timer_.start(PausaMs);
        return;
    }
    QElapsedTimer t;
    t.start();
    double msCommit = 0;
    const int righe = dimensione_.righe();
    pulizia_.passo(righe, &msCommit);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    misure_.append({righe, ms, msCommit});
    if (pulizia_.finita()) {
        Q_EMIT terminata();
        return;
    }
    dimensione_.misurato(ms, msCommit);
    timer_.start(PausaMs);
}

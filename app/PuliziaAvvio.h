#pragma once
// The start-up purge of old printed pallets, run in slices from the event loop once the main window has
// shown: on a year of pallets the deletions take seconds (most of it in the archive grid's indexes),
// which the operator would otherwise wait through before the window appears. Each slice deletes a few
// hundred of the oldest pallets due in a transaction of its own, sized to take a few milliseconds; the
// next one waits while a modal window is open (the print form's run, the reprint form, a message), so a
// slice never runs inside another window's work. A stop in between leaves whole pallets, and the next
// start purges the rest by the same rule.

#include "model/Archivi.h"

#include <QObject>
#include <QTimer>

class PuliziaAvvio : public QObject
{
    Q_OBJECT

public:
    // How long after the load the first slice runs (the window's first paint is over by then), the pause
    // between slices, and the time a slice aims at.
    static constexpr int AttesaInizialeMs = 500;
    static constexpr int PausaMs = 10;
    static constexpr double DurataPassoMs = 20;

    explicit PuliziaAvvio(QObject* parent = nullptr);

    // Takes over the purge made ready by the load; its slices start after AttesaInizialeMs.
    void avvia(PuliziaArchivio pulizia, int attesaMs = AttesaInizialeMs);
    bool finita() const { return pulizia_.finita(); }
    const PuliziaArchivio& pulizia() const { return pulizia_; }

    // What the slices took, for the benchmark: their number, the longest and the sum, in milliseconds;
    // and how many times a slice that was due waited for a modal window.
    int passi() const { return passi_; }
    int rinvii() const { return rinvii_; }
    double massimoMs() const { return massimoMs_; }
    double totaleMs() const { return totaleMs_; }

Q_SIGNALS:
    void terminata();

private:
    void passo();

    PuliziaArchivio pulizia_;
    QTimer timer_;
    int righe_ = 100;
    int passi_ = 0;
    int rinvii_ = 0;
    double massimoMs_ = 0;
    double totaleMs_ = 0;
};

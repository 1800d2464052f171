#pragma once
// The start-up purge of old printed pallets, run in slices from the event loop once the main window has
// shown: on a year of pallets the deletions take seconds (most of it in the archive grid's indexes),
// which the operator would otherwise wait through before the window appears. Each slice deletes some of
// the oldest pallets due in a transaction of its own, sized by DimensionePassi to take a few
// milliseconds, its commit included; the next one waits while a modal window is open (the print form's
// run, the reprint form, a message), so a slice never runs inside another window's work, and while the
// purge's journal thread readies the journal (PuliziaArchivio::pronta), so that no slice waits for it.
// A stop in between leaves whole pallets, and the next start purges the rest by the same rule.

#include "model/Archivi.h"

#include <QList>
#include <QObject>
#include <QTimer>

// How many pallets the purge's next slice deletes, from what the slices before took: a scan that comes
// during a slice waits for it, so a slice is bounded by its whole time, commit included. A slice's time
// is its deletions, about the same for each pallet, and its commit, about the same whatever the slice's
// size, but which now and then folds the journal back into the file and then takes many times longer,
// the more so on a busy disk. The next slice takes as many pallets as fit in DurataMs beside the commit
// expected: the slowest recent one, halved at each commit that does not come near it again. A slow
// commit thus makes the next slices small at once; commits slower than DurataMs keep them at
// RigheMinime; and slices grow at most twice as large from one to the next.
class DimensionePassi
{
public:
    static constexpr double DurataMs = 20;
    static constexpr int RigheMinime = 10;
    // The first slice, whose costs are not known yet (it also opens the archive and lists the pallets
    // due), is the smallest.
    static constexpr int RigheIniziali = RigheMinime;
    static constexpr int RigheMassime = 5000;

    int righe() const { return righe_; }
    // The last slice, of righe() pallets, took `ms` in all, `msCommit` of it in its commit.
    void misurato(double ms, double msCommit);

private:
    int righe_ = RigheIniziali;
    double commitAtteso_ = 0;
};

class PuliziaAvvio : public QObject
{
    Q_OBJECT

public:
    // How long after the load the first slice runs (the window's first paint is over by then), and the
    // pause between slices.
    static constexpr int AttesaInizialeMs = 500;
    static constexpr int PausaMs = 10;

    explicit PuliziaAvvio(QObject* parent = nullptr);

    // Takes over the purge made ready by the load; its slices start after AttesaInizialeMs.
    void avvia(PuliziaArchivio pulizia, int attesaMs = AttesaInizialeMs);
    bool finita() const { return pulizia_.finita(); }
    const PuliziaArchivio& pulizia() const { return pulizia_; }

    // What the slices took, for the benchmark: each one's pallets, time in milliseconds (commit included)
    // and commit; how many times a slice that was due waited for a modal window, and how many times one
    // waited for the journal's thread.
    struct Misura
    {
        int righe = 0;
        double ms = 0;
        double msCommit = 0;
    };
    int passi() const { return int(misure_.size()); }
    const QList<Misura>& misure() const { return misure_; }
    int rinvii() const { return rinvii_; }
    int attese() const { return attese_; }

Q_SIGNALS:
    void terminata();

private:
    void passo();

    PuliziaArchivio pulizia_;
    DimensionePassi dimensione_;
    QTimer timer_;
    QList<Misura> misure_;
    int rinvii_ = 0;
    int attese_ = 0;
};

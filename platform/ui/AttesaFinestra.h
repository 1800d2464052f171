#pragma once
// The station's wait once its windows are up: a small box over the window in use (the active one, or the
// modal form that waits while no window is active, as just after a question box closed) names what the station
// waits for (a delete that another program's lock holds back some seconds, say), with the wait cursor,
// from before the work starts until it ends, so that a window that does not answer meanwhile is never a
// window frozen without a sign. The running program makes it the current platform::Attesa after the
// splash, which shows the start's own waits itself.

#include "platform/Attesa.h"

namespace platform::ui {

class AttesaFinestra : public Attesa
{
public:
    // `momentoMs`: how long a step of eseguiSeDura runs before the box shows (a test sets it apart).
    explicit AttesaFinestra(int momentoMs = MomentoMs)
        : momentoMs_(momentoMs)
    {
    }

    // The work runs where it is called: what the station's operations write goes through the
    // connections the calling thread keeps, and is folded into its files through them before the
    // operator reads anything, so it may not move to another thread.
    void esegui(const QString& cosa, const std::function<void()>& lavoro) override;
    // The work runs on a thread of its own (with the connections it opens there, closed at its end), the calling
    // thread's connections lent to it (Database::Lend). The calling thread waits a moment for it, handling nothing;
    // then it shows the box, and until the work ends handles its events (its timers, the paints its windows ask
    // for, calls queued to it) but none of the operator's input, which waits in the queue until after. A use of the
    // database from those events waits for the work to give the connections back.
    void eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro) override;

private:
    int momentoMs_;
};

} // namespace platform::ui

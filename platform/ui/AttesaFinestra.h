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
    // The work runs where it is called: what the station's operations write goes through the
    // connections the calling thread keeps, and is folded into its files through them before the
    // operator reads anything, so it may not move to another thread.
    void esegui(const QString& cosa, const std::function<void()>& lavoro) override;
    // The work runs on a thread of its own (with the connections it opens there, closed at its end); the calling
    // thread waits for it, handling nothing meanwhile, and shows the box once it has lasted a moment.
    void eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro) override;
};

} // namespace platform::ui

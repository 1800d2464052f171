#pragma once
// A long piece of work that the operator waits for, such as a one-time upgrade of a large database at
// the start: the station shows what is being done while it runs, never a frozen window without a sign.
// The current Attesa decides how. The default runs the work where it is called, showing nothing (no
// window is up, as in the tests and the benchmarks); the splash runs it beside its animation, with the
// word on screen.

#include <QString>

#include <functional>

namespace platform {

class Attesa
{
public:
    virtual ~Attesa() = default;

    // Runs `lavoro` to its end while `cosa` (Italian, for the operator) is shown. `lavoro` may run on
    // another thread: it opens its own connections, touches no widget and lets no exception out.
    virtual void esegui(const QString& cosa, const std::function<void()>& lavoro);

    // Runs `lavoro` to its end, showing `cosa` only once it has lasted more than a moment (MomentoMs): a step
    // that is over at once as a rule but may wait on a slow disk, such as an operation's end. `lavoro` may run
    // on another thread: it touches no widget, lets no exception out, and leaves its thread's connections to
    // be closed there. It may work with the calling thread's connections for it (Database::cutJournals with
    // forThread): they are lent to it until it ends (Database::Lend), while the calling thread may go on
    // handling its events, whose uses of the database wait for them. The default runs it where it is called,
    // showing nothing.
    virtual void eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro);
    static constexpr int MomentoMs = 300;

    static Attesa& current();
    static void setCurrent(Attesa* attesa); // nullptr: back to the default
};

// Attesa::current().esegui(cosa, lavoro).
void inAttesa(const QString& cosa, const std::function<void()>& lavoro);

} // namespace platform

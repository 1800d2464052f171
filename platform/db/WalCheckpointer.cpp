#include "WalCheckpointer.h"

#include "Database.h"

#include <algorithm>
#include <chrono>

namespace platform {

WalCheckpointer::WalCheckpointer(const QString& path, int intervalMs, bool cutsFirst)
    : thread_([this, path, intervalMs, cutsFirst] { run(path, intervalMs, cutsFirst); })
{
}

WalCheckpointer::~WalCheckpointer()
{
    stop();
    thread_.join();
}

void WalCheckpointer::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

bool WalCheckpointer::open() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

int WalCheckpointer::checkpoints() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return checkpoints_;
}

void WalCheckpointer::run(const QString& path, int intervalMs, bool cutsFirst)
{
    try {
        // Its own connection, made and closed on this thread; its checkpoints sync as every connection's.
        Database db(path, {}, Database::IfMissing::Refuse);
        // Busy or failed, the journal is folded back by the checkpoints that follow, and cut by a commit as
        // usual.
        if (cutsFirst)
            (void)db.truncateJournal(Database::WrittenJournalsWaitMs);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        for (bool last = false; !last;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return stop_; });
                last = stop_;
            }
            // Busy, failed, or the station checkpointing the file already: the next one folds back what this
            // one left.
            if (db.foldJournal()) {
                std::lock_guard<std::mutex> lock(mutex_);
                ++checkpoints_;
            }
        }
    } catch (const DatabaseError&) {
        // The file cannot be opened here: the connections keep their own checkpoints (open() stays false).
    }
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
}

// ---------------------------------------------------------------- IdleWalTruncator

namespace {

// The truncators alive in the process, told of every write.
std::mutex truncatoriMutex;
std::vector<IdleWalTruncator*> truncatori;

} // namespace

IdleWalTruncator::IdleWalTruncator(const QStringList& paths, int quietMs, int firstRetryMs)
    : quietMs_(quietMs)
    , firstRetryMs_(firstRetryMs < 0 ? 2 * quietMs : firstRetryMs)
{
    // What a journal holds already (a killed run's, recovered at the opening) waits no longer than
    // what the process writes.
    const Clock::time_point first = Clock::now() + std::chrono::milliseconds(quietMs_);
    for (const QString& path : paths)
        files_.push_back({Database::filePathOf(path), true, first, 0});
    thread_ = std::thread([this] { run(); });
    const std::lock_guard lock(truncatoriMutex);
    truncatori.push_back(this);
}

IdleWalTruncator::~IdleWalTruncator()
{
    {
        const std::lock_guard lock(truncatoriMutex);
        std::erase(truncatori, this);
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void IdleWalTruncator::written(const QString& absolutePath)
{
    const std::lock_guard lock(truncatoriMutex);
    for (IdleWalTruncator* t : truncatori)
        t->mark(absolutePath);
}

int IdleWalTruncator::attempts() const
{
    const std::lock_guard lock(mutex_);
    return attempts_;
}

int IdleWalTruncator::truncations() const
{
    const std::lock_guard lock(mutex_);
    return truncations_;
}

int IdleWalTruncator::retryMs(const QString& absolutePath) const
{
    const std::lock_guard lock(mutex_);
    for (const File& f : files_)
        if (f.path == absolutePath)
            return f.retryMs;
    return 0;
}

void IdleWalTruncator::mark(const QString& absolutePath)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        for (File& f : files_) {
            if (f.path != absolutePath)
                continue;
            // The thread waits for the earliest time: told only when this one comes before it (a file
            // already due is looked at when its earlier time comes, and waits on from there).
            const Clock::time_point when = Clock::now() + std::chrono::milliseconds(quietMs_);
            wake = !f.due || when < f.when;
            f.due = true;
            f.when = when;
            f.retryMs = 0;
        }
    }
    if (wake)
        wake_.notify_all();
}

void IdleWalTruncator::run()
{
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const auto due = std::min_element(files_.cbegin(), files_.cend(), [](const File& a, const File& b) {
            return a.due && (!b.due || a.when < b.when);
        });
        if (due == files_.cend() || !due->due) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < due->when) {
            wake_.wait_until(lock, due->when);
            continue;
        }
        File& f = files_[std::size_t(due - files_.cbegin())];
        f.due = false;
        const QString path = f.path;
        lock.unlock();
        const Outcome outcome = truncate(path);
        lock.lock();
        ++attempts_;
        if (outcome == Outcome::Done) {
            ++truncations_;
        } else if (outcome == Outcome::Again && !f.due) {
            f.retryMs = f.retryMs == 0 ? firstRetryMs_
                                       : std::min(2 * f.retryMs, std::max(LongestRetryMs, firstRetryMs_));
            f.due = true;
            f.when = Clock::now() + std::chrono::milliseconds(f.retryMs);
        }
    }
}

IdleWalTruncator::Outcome IdleWalTruncator::truncate(const QString& path)
{
    // A journal kept for a file that left this name, holding what that file lacks, is folded into it from here
    // too: tried again until it goes through.
    const bool tenutiRiportati = Database::foldKeptJournals(path, WaitMs);
    Outcome outcome = Outcome::Again;
    try {
        Database db(path, {}, Database::IfMissing::Refuse);
        if (db.truncateJournal(WaitMs))
            outcome = Outcome::Done;
    } catch (const DatabaseError& e) {
        // A file that is missing or cannot be opened waits for its next write; one another program
        // holds is tried again.
        if (e.kind() != DatabaseError::Kind::Busy)
            outcome = Outcome::LeftAlone;
    }
    // No connection is kept here between checkpoints: the station's own stay the file's.
    Database::closeIdle(path);
    return tenutiRiportati || outcome == Outcome::Again ? outcome : Outcome::Again;
}

} // namespace platform

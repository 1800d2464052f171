#include "WalCheckpointer.h"

#include "Database.h"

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
        if (cutsFirst) {
            try {
                db.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            } catch (const DatabaseError&) {
                // Busy or failed: the journal is folded back by the checkpoints that follow, and cut by a
                // commit as usual.
            }
        }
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
            try {
                db.scalar(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
                std::lock_guard<std::mutex> lock(mutex_);
                ++checkpoints_;
            } catch (const DatabaseError&) {
                // Busy or failed: the next one folds back what this one left.
            }
        }
    } catch (const DatabaseError&) {
        // The file cannot be opened here: the connections keep their own checkpoints (open() stays false).
    }
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
}

} // namespace platform

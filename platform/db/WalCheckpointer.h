#pragma once
// Folds a database's write-ahead journal back into its file on a thread of its own until it is stopped:
// a passive checkpoint (one that waits for no reader or writer) every few milliseconds, and a last one
// once it is stopped. A checkpoint syncs the file to the disk, which on a busy disk takes from tens
// to hundreds of milliseconds; run by a commit (SQLite's automatic checkpoint), it stalls the thread
// that commits. A connection that writes in many small steps on the user-interface thread turns its own
// automatic checkpoints off ("PRAGMA wal_autocheckpoint = 0") once one of these runs beside it (open()):
// its commits then never wait for the disk, and the journal still stays small.
//
// A journal folded back whole is cut to its size limit by the next commit that starts it over: a long
// journal found (left by a stop, or by a long run of writes) costs that commit the time the system takes
// to free it, up to a second. A thread that `cutsFirst` folds back and cuts the journal it finds before
// anything else, on its own connection (a checkpoint that holds writers back meanwhile): open() says it
// is open only once that is done, so that a writer that waits for it finds a short journal. Since the
// station's writes (a pallet's commit) wait for that cut, unseen, it waits for other programs' reads and
// writes no longer than an operation's end does (Database::WrittenJournalsWaitMs); held longer, it leaves
// the journal to the folds that follow.

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WalCheckpointer
{
public:
    explicit WalCheckpointer(const QString& path, int intervalMs = 20, bool cutsFirst = false);
    // Stops it and waits for its last checkpoint.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for its last checkpoint, without waiting for it: its connection closes after that one, on its
    // thread, so that a connection closed meanwhile is not the file's last (the last runs a checkpoint of
    // its own as it closes).
    void stop();

    // Whether its connection is open. Until then, and for good when the file cannot be opened on its
    // thread (a database that is missing is never made here), it folds nothing back: a connection must
    // keep its own automatic checkpoints on meanwhile.
    bool open() const;

    // The checkpoints made so far, for the tests.
    int checkpoints() const;

private:
    void run(const QString& path, int intervalMs, bool cutsFirst);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool open_ = false;
    int checkpoints_ = 0;
    std::thread thread_;
};

// Cuts the journals of some databases to nothing once the process's writes to them pause: `quietMs` after the last
// write committed to one of them (every Database tells it, written()), and `quietMs` after it is made, a checkpoint on
// a thread of its own folds the whole journal back into the file and truncates it. So no write of the station waits in
// a journal while it is idle, and a copy put back over a file meanwhile finds nothing of the old file's to be laid over
// it, even when the station is killed before it lets go of the old journal. The checkpoint waits a moment at most for
// another connection's read or write, since it holds writers back while it waits (a print run's next commit, on the
// interface thread): held longer, it is tried again `firstRetryMs` later, then twice as far apart each time (up to
// LongestRetryMs, or `firstRetryMs` when that is longer), until it goes through or the file is written again, which
// brings the next try forward to `quietMs` after the write. It opens each file afresh and keeps no connection between
// checkpoints; a file that is missing is left so. A journal the process keeps for a file that left one of these names,
// holding frames that file has not got (Database::foldKeptJournals), is folded into it from here too, tried again in
// the same way until it goes through.
class IdleWalTruncator
{
public:
    explicit IdleWalTruncator(const QStringList& paths, int quietMs = DefaultQuietMs, int firstRetryMs = -1);
    // Stops it and waits for a checkpoint under way; none is begun after.
    ~IdleWalTruncator();
    IdleWalTruncator(const IdleWalTruncator&) = delete;
    IdleWalTruncator& operator=(const IdleWalTruncator&) = delete;

    // Half a second without a write: a run's pallets, an edit's saves and the purge's slices follow each
    // other more closely than that.
    static constexpr int DefaultQuietMs = 500;
    // How long a checkpoint waits for other connections at most, and the longest pause between tries.
    static constexpr int WaitMs = 20;
    static constexpr int LongestRetryMs = 8000;

    // A write committed to the database at `absolutePath`, by any thread: called by Database.
    static void written(const QString& absolutePath);

    // The checkpoints tried so far, whatever became of them, and the journals they cut to nothing, for the tests.
    int attempts() const;
    int truncations() const;
    // The pause before the next try of `absolutePath`'s cut after one held back: 0 since a write, or before any.
    int retryMs(const QString& absolutePath) const;

private:
    using Clock = std::chrono::steady_clock;
    struct File
    {
        QString path;
        bool due = false;
        Clock::time_point when;
        int retryMs = 0; // the last pause before a try after one held back; 0 since a write, or before any
    };

    void mark(const QString& absolutePath);
    void run();
    // Folds `path`'s journal back and cuts it to nothing.
    enum class Outcome { Done, Again, LeftAlone };
    Outcome truncate(const QString& path);

    const int quietMs_;
    const int firstRetryMs_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<File> files_; // fixed once made: only its entries' state changes, under mutex_
    bool stop_ = false;
    int attempts_ = 0;
    int truncations_ = 0;
    std::thread thread_;
};

} // namespace platform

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
// is open only once that is done, so that a writer that waits for it finds a short journal.

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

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

} // namespace platform

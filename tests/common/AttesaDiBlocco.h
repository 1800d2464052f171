#pragma once
// Sees a thread wait for a database lock, without waiting for it to happen: while it lives, the SQLite
// connections opened in the process go through the default VFS wrapped so that a connection of the
// watched thread sleeping in its busy wait (a lock another connection holds) is told. A test that holds a
// lock on another thread can so go on exactly when the code under test waits for it, and look then at
// which locks that code holds. Connections opened before it keep the plain VFS: close the thread's kept
// ones (platform::Database::closeIdle) after making it, and every connection opened through it before it
// goes.

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

class AttesaDiBlocco
{
public:
    explicit AttesaDiBlocco(std::thread::id filo = std::this_thread::get_id())
        : filo_(filo)
        , base_(sqlite3_vfs_find(nullptr))
    {
        vfs_ = *base_;
        vfs_.zName = "stivora-attesa-di-blocco";
        vfs_.xSleep = &dorme;
        corrente() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~AttesaDiBlocco()
    {
        sqlite3_vfs_unregister(&vfs_);
        corrente() = nullptr;
    }
    AttesaDiBlocco(const AttesaDiBlocco&) = delete;
    AttesaDiBlocco& operator=(const AttesaDiBlocco&) = delete;

    // Until the watched thread waits for a lock, or finisci() is called; true when it waited.
    bool aspetta()
    {
        std::unique_lock<std::mutex> l(mutex_);
        cambio_.wait(l, [this] { return atteso_ || finito_; });
        return atteso_;
    }
    // Ends aspetta() for good: what it waited for is over.
    void finisci()
    {
        {
            const std::lock_guard<std::mutex> l(mutex_);
            finito_ = true;
        }
        cambio_.notify_all();
    }

private:
    static AttesaDiBlocco*& corrente()
    {
        static AttesaDiBlocco* a = nullptr;
        return a;
    }
    static int dorme(sqlite3_vfs*, int microsecondi)
    {
        AttesaDiBlocco* a = corrente();
        if (a && std::this_thread::get_id() == a->filo_) {
            {
                const std::lock_guard<std::mutex> l(a->mutex_);
                a->atteso_ = true;
            }
            a->cambio_.notify_all();
        }
        return a ? a->base_->xSleep(a->base_, microsecondi) : 0;
    }

    std::thread::id filo_;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_{};
    std::mutex mutex_;
    std::condition_variable cambio_;
    bool atteso_ = false;
    bool finito_ = false;
};

} // namespace testsupport

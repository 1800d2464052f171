#pragma once
// Acts at the exact moment SQLite syncs a file to the disk: while it lives, the SQLite connections opened
// in the process go through the default VFS wrapped so that the first sync of a file with a given name,
// once asked for (alProssimoSync), runs the test's hand first, on the syncing thread, and then syncs. A
// commit syncs its journal before it returns: a hand there acts while the commit is under way, after its
// frames are written and before the commit is over, as another program's rename or removal might come.
// It also records, once asked (registra), what the engine does to one file's length and its sync, in order:
// a cut that must reach the disk shows as a truncation followed by a sync.
// Connections opened before it keep the plain VFS: close the thread's kept ones
// (platform::Database::closeIdle) after making it, and every connection opened through it before it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace testsupport {

class ManoNelSync
{
public:
    ManoNelSync()
        : base_(sqlite3_vfs_find(nullptr))
    {
        vfs_ = *base_;
        vfs_.zName = "stivora-mano-nel-sync";
        vfs_.szOsFile = int(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &apri;
        corrente() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ManoNelSync()
    {
        sqlite3_vfs_unregister(&vfs_);
        corrente() = nullptr;
    }
    ManoNelSync(const ManoNelSync&) = delete;
    ManoNelSync& operator=(const ManoNelSync&) = delete;

    // `mano` runs once, right before the next sync of the file `percorso` (its full path).
    void alProssimoSync(const QString& percorso, std::function<void()> mano)
    {
        const std::lock_guard<std::mutex> l(mutex_);
        nome_ = QFile::encodeName(percorso);
        mano_ = std::move(mano);
        fatto_ = false;
    }
    // Whether the hand asked for has run.
    bool fatto() const
    {
        const std::lock_guard<std::mutex> l(mutex_);
        return fatto_;
    }

    enum class Operazione { Taglio, Sync };
    // From now on, records each truncation and each sync of the file `percorso` (its full path) as the
    // engine asks for it, in order, in place of what was recorded before.
    void registra(const QString& percorso)
    {
        const std::lock_guard<std::mutex> l(mutex_);
        registrato_ = QFile::encodeName(percorso);
        registrate_.clear();
    }
    std::vector<Operazione> registrate() const
    {
        const std::lock_guard<std::mutex> l(mutex_);
        return registrate_;
    }

private:
    // The wrapped file: the engine's own file follows it in the same allocation.
    struct alignas(16) File
    {
        sqlite3_file base;
        sqlite3_file* vero;
        const char* nome; // valid until the file is closed
    };

    static ManoNelSync*& corrente()
    {
        static ManoNelSync* m = nullptr;
        return m;
    }
    static sqlite3_file* vero(sqlite3_file* f) { return reinterpret_cast<File*>(f)->vero; }

    static int apri(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* esito)
    {
        ManoNelSync* m = corrente();
        auto* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->vero = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        file->nome = nome;
        const int rc = m->base_->xOpen(m->base_, nome, file->vero, flags, esito);
        if (file->vero->pMethods)
            file->base.pMethods = &metodi;
        return rc;
    }

    static void annota(sqlite3_file* f, Operazione cosa)
    {
        ManoNelSync* m = corrente();
        const char* nome = reinterpret_cast<File*>(f)->nome;
        if (!m || !nome)
            return;
        const std::lock_guard<std::mutex> l(m->mutex_);
        if (!m->registrato_.isEmpty() && m->registrato_ == nome)
            m->registrate_.push_back(cosa);
    }

    static int tronca(sqlite3_file* f, sqlite3_int64 n)
    {
        annota(f, Operazione::Taglio);
        return vero(f)->pMethods->xTruncate(vero(f), n);
    }

    static int sincronizza(sqlite3_file* f, int flags)
    {
        annota(f, Operazione::Sync);
        if (ManoNelSync* m = corrente()) {
            std::function<void()> mano;
            {
                const std::lock_guard<std::mutex> l(m->mutex_);
                const char* nome = reinterpret_cast<File*>(f)->nome;
                if (m->mano_ && nome && m->nome_ == nome) {
                    mano = std::exchange(m->mano_, {});
                    m->fatto_ = true;
                }
            }
            if (mano)
                mano();
        }
        return vero(f)->pMethods->xSync(vero(f), flags);
    }

    static inline const sqlite3_io_methods metodi = {
        3,
        [](sqlite3_file* f) { return vero(f)->pMethods->xClose(vero(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return vero(f)->pMethods->xRead(vero(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return vero(f)->pMethods->xWrite(vero(f), b, n, o);
        },
        &tronca,
        &sincronizza,
        [](sqlite3_file* f, sqlite3_int64* n) { return vero(f)->pMethods->xFileSize(vero(f), n); },
        [](sqlite3_file* f, int n) { return vero(f)->pMethods->xLock(vero(f), n); },
        [](sqlite3_file* f, int n) { return vero(f)->pMethods->xUnlock(vero(f), n); },
        [](sqlite3_file* f, int* n) { return vero(f)->pMethods->xCheckReservedLock(vero(f), n); },
        [](sqlite3_file* f, int op, void* a) { return vero(f)->pMethods->xFileControl(vero(f), op, a); },
        [](sqlite3_file* f) { return vero(f)->pMethods->xSectorSize(vero(f)); },
        [](sqlite3_file* f) { return vero(f)->pMethods->xDeviceCharacteristics(vero(f)); },
        [](sqlite3_file* f, int i, int n, int s, void volatile** p) {
            return vero(f)->pMethods->xShmMap(vero(f), i, n, s, p);
        },
        [](sqlite3_file* f, int o, int n, int flags) { return vero(f)->pMethods->xShmLock(vero(f), o, n, flags); },
        [](sqlite3_file* f) { vero(f)->pMethods->xShmBarrier(vero(f)); },
        [](sqlite3_file* f, int d) { return vero(f)->pMethods->xShmUnmap(vero(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return vero(f)->pMethods->xFetch(vero(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return vero(f)->pMethods->xUnfetch(vero(f), o, p); },
    };

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_{};
    mutable std::mutex mutex_;
    QByteArray nome_;
    std::function<void()> mano_;
    bool fatto_ = false;
    QByteArray registrato_;
    std::vector<Operazione> registrate_;
};

} // namespace testsupport

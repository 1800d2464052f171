#pragma once
// What the databases ask of the disk, counted: a file layer of the engine's (a VFS) laid over the
// system's own and made the default, so that every connection of the process goes through it. It counts
// the syncs (each one a wait for the disk to hold what was written: a durable commit is one or more) and
// the bytes written (databases, their journals, the engine's scratch files), and how long the syncs took. The counts
// say how much work a step gives the disk whatever the disk; the time apart from the syncs is the work
// the machine does itself.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace bench {

struct ConteggioDisco
{
    std::int64_t sync = 0;        // syncs of any file
    std::int64_t byteScritti = 0; // bytes written to any file
    std::int64_t nsSync = 0;      // time spent in the syncs

    ConteggioDisco operator-(const ConteggioDisco& o) const
    {
        return {sync - o.sync, byteScritti - o.byteScritti, nsSync - o.nsSync};
    }
    ConteggioDisco operator+(const ConteggioDisco& o) const
    {
        return {sync + o.sync, byteScritti + o.byteScritti, nsSync + o.nsSync};
    }
};

class DiscoContato
{
public:
    // Lays the counting layer over the default one; once in the process, before any connection opens.
    static bool Installa()
    {
        Stato& s = stato();
        if (s.vero)
            return true;
        s.vero = sqlite3_vfs_find(nullptr);
        if (!s.vero)
            return false;
        sqlite3_vfs& v = s.vfs;
        v = *s.vero;
        v.zName = "bench_disco_contato";
        v.szOsFile = int(sizeof(File)) + s.vero->szOsFile;
        v.xOpen = apri;
        v.pAppData = nullptr;
        return sqlite3_vfs_register(&v, 1) == SQLITE_OK;
    }

    static ConteggioDisco Letto()
    {
        const Stato& s = stato();
        return {s.sync.load(), s.byteScritti.load(), s.nsSync.load()};
    }

private:
    struct File
    {
        sqlite3_file base;
        sqlite3_file* vero; // right after this, in the same block
    };
    struct Stato
    {
        sqlite3_vfs* vero = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods metodi{};
        std::once_flag metodiFatti;
        std::atomic<std::int64_t> sync{0};
        std::atomic<std::int64_t> byteScritti{0};
        std::atomic<std::int64_t> nsSync{0};
    };
    static Stato& stato()
    {
        static Stato s;
        return s;
    }
    static sqlite3_file* vero(sqlite3_file* f) { return reinterpret_cast<File*>(f)->vero; }

    static int apri(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flag, int* flagUscita)
    {
        Stato& s = stato();
        File* file = reinterpret_cast<File*>(f);
        file->vero = reinterpret_cast<sqlite3_file*>(file + 1);
        std::memset(file->vero, 0, std::size_t(s.vero->szOsFile));
        file->base.pMethods = nullptr;
        const int esito = s.vero->xOpen(s.vero, nome, file->vero, flag, flagUscita);
        if (!file->vero->pMethods)
            return esito;
        // The methods of the system's files, all of one version, each passed on; writes and syncs counted.
        sqlite3_io_methods& m = s.metodi;
        std::call_once(s.metodiFatti, [&m, file] {
            const sqlite3_io_methods& v = *file->vero->pMethods;
            m.iVersion = v.iVersion;
            m.xClose = [](sqlite3_file* x) { return vero(x)->pMethods->xClose(vero(x)); };
            m.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
                return vero(x)->pMethods->xRead(vero(x), b, n, o);
            };
            m.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                stato().byteScritti += n;
                return vero(x)->pMethods->xWrite(vero(x), b, n, o);
            };
            m.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) { return vero(x)->pMethods->xTruncate(vero(x), n); };
            m.xSync = [](sqlite3_file* x, int flag) {
                const auto inizio = std::chrono::steady_clock::now();
                const int e = vero(x)->pMethods->xSync(vero(x), flag);
                Stato& st = stato();
                ++st.sync;
                st.nsSync += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now()
                                                                                  - inizio)
                                 .count();
                return e;
            };
            m.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) { return vero(x)->pMethods->xFileSize(vero(x), n); };
            m.xLock = [](sqlite3_file* x, int l) { return vero(x)->pMethods->xLock(vero(x), l); };
            m.xUnlock = [](sqlite3_file* x, int l) { return vero(x)->pMethods->xUnlock(vero(x), l); };
            m.xCheckReservedLock = [](sqlite3_file* x, int* r) {
                return vero(x)->pMethods->xCheckReservedLock(vero(x), r);
            };
            m.xFileControl = [](sqlite3_file* x, int op, void* a) {
                return vero(x)->pMethods->xFileControl(vero(x), op, a);
            };
            m.xSectorSize = [](sqlite3_file* x) { return vero(x)->pMethods->xSectorSize(vero(x)); };
            m.xDeviceCharacteristics = [](sqlite3_file* x) {
                return vero(x)->pMethods->xDeviceCharacteristics(vero(x));
            };
            if (v.iVersion >= 2) {
                m.xShmMap = [](sqlite3_file* x, int r, int n, int e, void volatile** p) {
                    return vero(x)->pMethods->xShmMap(vero(x), r, n, e, p);
                };
                m.xShmLock = [](sqlite3_file* x, int o, int n, int f) {
                    return vero(x)->pMethods->xShmLock(vero(x), o, n, f);
                };
                m.xShmBarrier = [](sqlite3_file* x) { vero(x)->pMethods->xShmBarrier(vero(x)); };
                m.xShmUnmap = [](sqlite3_file* x, int d) { return vero(x)->pMethods->xShmUnmap(vero(x), d); };
            }
            if (v.iVersion >= 3) {
                m.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
                    return vero(x)->pMethods->xFetch(vero(x), o, n, p);
                };
                m.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
                    return vero(x)->pMethods->xUnfetch(vero(x), o, p);
                };
            }
        });
        file->base.pMethods = &m;
        return esito;
    }
};

} // namespace bench

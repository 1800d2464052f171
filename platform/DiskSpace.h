#pragma once
// The free space of the disk a file lives on, behind one seam so that a full disk can be tested
// without filling one. SQLite keeps its WAL index in a memory-mapped file: on a disk with no room
// left, opening a database whose journal a killed run left behind can end the program with SIGBUS
// instead of an error. So the database layer asks this before it opens a file or starts a write.

#include <QString>
#include <functional>

namespace platform {

class DiskSpace
{
public:
    // Bytes this user may still write where `path` is or would be created (the nearest folder of it
    // that exists); -1 when the system cannot tell.
    using Probe = std::function<qint64(const QString& path)>;

    static qint64 available(const QString& path);

    // Room that must be left on a disk for the station to write there (a database, a label document):
    // a write is refused below it rather than let fail part way.
    static constexpr qint64 MinimumFreeBytes = 8 * 1024 * 1024;
    // Whether the disk where `path` lives has less than `margin` free; the free bytes go to `free`. An
    // unknown free space has room enough: the write's own errors still tell a full disk.
    static bool belowMargin(const QString& path, qint64 margin = MinimumFreeBytes, qint64* free = nullptr);

    // A size for a message: whole megabytes from 1 MB ("8 MB"), whole kilobytes below ("300 KB"), so that
    // a nearly full disk does not read "0 MB".
    static QString formatSize(qint64 bytes);

    static void setProbe(Probe probe); // tests: the disk reports what `probe` says
    static void reset();               // back to the real disk
};

} // namespace platform

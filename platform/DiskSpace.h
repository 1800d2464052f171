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
    static void setProbe(Probe probe); // tests: the disk reports what `probe` says
    static void reset();               // back to the real disk
};

} // namespace platform

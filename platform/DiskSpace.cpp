#include "DiskSpace.h"

#include <QDir>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace platform {

namespace {

DiskSpace::Probe& probe()
{
    static DiskSpace::Probe p;
    return p;
}

qint64 spazioReale(const QString& path)
{
    // A file not created yet, or a whole folder chain: the space is the nearest existing folder's.
    QFileInfo info(path);
    QString cartella = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo(cartella).isDir()) {
        const QString su = QFileInfo(cartella).absolutePath();
        if (su == cartella)
            return -1;
        cartella = su;
    }
    struct statvfs s;
    if (statvfs(QFile::encodeName(cartella).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

} // namespace

qint64 DiskSpace::available(const QString& path)
{
    return probe() ? probe()(path) : spazioReale(path);
}

void DiskSpace::setProbe(Probe p)
{
    probe() = std::move(p);
}

void DiskSpace::reset()
{
    probe() = nullptr;
}

} // namespace platform

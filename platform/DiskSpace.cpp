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

qint64 liberi(const struct statvfs& s)
{
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

qint64 spazioReale(const QString& path)
{
    // An existing file or folder tells its own disk at once (a print run asks before every pallet).
    struct statvfs s;
    if (statvfs(QFile::encodeName(path).constData(), &s) == 0)
        return liberi(s);
    // A file not created yet, or a whole folder chain: the space is the nearest existing folder's.
    QFileInfo info(path);
    QString cartella = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo(cartella).isDir()) {
        const QString su = QFileInfo(cartella).absolutePath();
        if (su == cartella)
            return -1;
        cartella = su;
    }
    if (statvfs(QFile::encodeName(cartella).constData(), &s) != 0)
        return -1;
    return liberi(s);
}

} // namespace

qint64 DiskSpace::available(const QString& path)
{
    return probe() ? probe()(path) : spazioReale(path);
}

bool DiskSpace::belowMargin(const QString& path, qint64 margin, qint64* free)
{
    const qint64 libero = available(path);
    if (free)
        *free = libero;
    return libero >= 0 && libero < margin;
}

QString DiskSpace::formatSize(qint64 bytes)
{
    constexpr qint64 Kilo = 1024;
    constexpr qint64 Mega = 1024 * Kilo;
    return bytes >= Mega ? QStringLiteral("%1 MB").arg(bytes / Mega) : QStringLiteral("%1 KB").arg(bytes / Kilo);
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

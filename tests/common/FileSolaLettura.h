#pragma once
// A file that cannot be written, as one copied from a read-only medium or owned by another user: its
// write permissions are taken away and, since they do not bind a process run as root, it is also made
// immutable where the file system allows it. Everything is put back when the FileSolaLettura goes, so
// that the test's folder can be removed. `valido()` says whether the file really refuses a write.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class FileSolaLettura
{
public:
    explicit FileSolaLettura(const QString& percorso)
        : percorso_(percorso)
        , permessi_(QFile::permissions(percorso))
    {
        QFile::setPermissions(percorso_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        immutabile_ = imposta(true);
    }
    ~FileSolaLettura()
    {
        if (immutabile_)
            imposta(false);
        QFile::setPermissions(percorso_, permessi_);
    }
    FileSolaLettura(const FileSolaLettura&) = delete;
    FileSolaLettura& operator=(const FileSolaLettura&) = delete;

    bool valido() const
    {
        const int fd = ::open(QFile::encodeName(percorso_).constData(), O_WRONLY | O_APPEND);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }

private:
    bool imposta(bool acceso) const
    {
        const int fd = ::open(QFile::encodeName(percorso_).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flag = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
        if (ok) {
            flag = acceso ? (flag | FS_IMMUTABLE_FL) : (flag & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString percorso_;
    QFile::Permissions permessi_;
    bool immutabile_ = false;
};

#include "IstanzaUnica.h"

#include "model/Impostazioni.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Whether a running process holds the lock file: the holder keeps the file open with an exclusive
// lock for as long as it runs. A file that cannot be opened cannot be shown to be held.
bool tenutaDaProcessoVivo(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenuta = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tenuta;
}

} // namespace

IstanzaUnica::IstanzaUnica(const QString& percorso)
    : percorso_(percorso)
    , lock_(percorso)
{
    // A running program holds its lock for hours: only a lock whose process is gone is stale,
    // never one that is merely old.
    lock_.setStaleLockTime(0);
}

QString IstanzaUnica::PercorsoPredefinito()
{
    return platform::ProgramFolder::file(TitoloApplicazione + QStringLiteral(".lock"));
}

bool IstanzaUnica::acquisisci()
{
    if (tenuta_)
        return true;
    if (lock_.tryLock(0)) {
        tenuta_ = true;
        return true;
    }
    if (lock_.error() != QLockFile::LockFailedError)
        return true;
    if (tenutaDaProcessoVivo(percorso_))
        return false;
    // No running copy holds it: an empty or garbled file, or one whose owner has died, is stale.
    lock_.removeStaleLockFile();
    if (lock_.tryLock(0)) {
        tenuta_ = true;
        return true;
    }
    // It cannot be made here (a folder or a file this user may not change): the station starts all the
    // same, unless another copy took the lock in the meantime.
    return !tenutaDaProcessoVivo(percorso_);
}

bool IstanzaUnica::altraIstanzaAttiva()
{
    return !acquisisci();
}

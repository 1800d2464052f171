#include "IstanzaUnica.h"

#include "model/Impostazioni.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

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
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!cartella.isEmpty())
        return cartella + QLatin1Char('/') + TitoloApplicazione + QStringLiteral(".lock");
    // No runtime folder: the shared temporary folder, under a name of this user's own, so that another
    // user's lock neither blocks this user nor is taken over.
    return QDir::tempPath() + QLatin1Char('/') + TitoloApplicazione + QStringLiteral("-")
           + QString::number(::getuid()) + QStringLiteral(".lock");
}

bool IstanzaUnica::acquisisci()
{
    if (tenuta_)
        return true;
    if (lock_.tryLock(0)) {
        tenuta_ = true;
        return true;
    }
    return lock_.error() != QLockFile::LockFailedError;
}

bool IstanzaUnica::altraIstanzaAttiva()
{
    return !acquisisci();
}

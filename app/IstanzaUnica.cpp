#include "IstanzaUnica.h"

#include "model/Impostazioni.h"

#include <QDir>
#include <QStandardPaths>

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
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (cartella.isEmpty())
        cartella = QDir::tempPath();
    return cartella + QLatin1Char('/') + TitoloApplicazione + QStringLiteral(".lock");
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

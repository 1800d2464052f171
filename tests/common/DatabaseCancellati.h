#pragma once
// The database files a running process still holds open after they were deleted under it (a database,
// its journal "-wal" or its WAL index "-shm", each "<name>.mdb..."): what a process finds after another
// program folded a journal back and deleted it while this one still worked on it. Read from the
// process's descriptors in /proc; nothing is opened.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <unistd.h>

inline QStringList DatabaseCancellatiAperti(qint64 pid)
{
    static const QRegularExpression cancellato(QStringLiteral("\\.mdb(-wal|-shm)? \\(deleted\\)$"));
    const QString cartella = QStringLiteral("/proc/%1/fd").arg(pid);
    QStringList out;
    for (const QString& fd : QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char destinazione[4096];
        const ssize_t n = ::readlink(QFile::encodeName(cartella + QLatin1Char('/') + fd).constData(), destinazione,
                                     sizeof destinazione - 1);
        if (n <= 0)
            continue;
        const QString file = QFile::decodeName(QByteArray(destinazione, int(n)));
        if (cancellato.match(file).hasMatch())
            out.append(file);
    }
    return out;
}

// The mark a helper run leaves in its program folder `cartella` as it begins to exit: from then on it
// closes its databases, and its last connection folds their journals back and deletes them, as any
// program's last connection does. Files found deleted under it after the mark are its own doing.
inline QString SegnoUscita(const QString& cartella)
{
    return cartella + QStringLiteral("/in-uscita");
}

// The marks of a helper station left idle after its run (corsa_interrotta ... attendi) in its program
// folder `cartella`: the one it makes once its run is over, and the one that tells it to end.
inline QString InAttesa(const QString& cartella)
{
    return cartella + QStringLiteral("/in-attesa");
}
inline QString Esci(const QString& cartella)
{
    return cartella + QStringLiteral("/esci");
}

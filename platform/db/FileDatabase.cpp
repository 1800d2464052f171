#include "FileDatabase.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<Identita> identita(const QByteArray& percorso)
{
    struct stat st;
    if (::stat(percorso.constData(), &st) != 0)
        return std::nullopt;
    return Identita{st.st_dev, st.st_ino};
}

QString percorsoAttuale(const Identita& file)
{
    const QString cartella = QStringLiteral("/proc/self/fd/");
    for (const QString& fd : QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray collegamento = QFile::encodeName(cartella + fd);
        struct stat st;
        if (::stat(collegamento.constData(), &st) != 0 || st.st_dev != file.dispositivo || st.st_ino != file.inode)
            continue;
        char destinazione[4096];
        const ssize_t n = ::readlink(collegamento.constData(), destinazione, sizeof destinazione - 1);
        // A removed file's link ends in " (deleted)": no name leads to it.
        const QByteArray percorso(destinazione, n > 0 ? int(n) : 0);
        if (n > 0 && identita(percorso) == file)
            return QFile::decodeName(percorso);
    }
    return {};
}

FileDatabase identitaFile(const QByteArray& nome)
{
    return {identita(nome), identita(nome + "-wal"), identita(nome + "-shm"), false};
}

FileDatabase fileDatabase(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    FileDatabase file = identitaFile(nome);
    file.scrivibile = ::access(nome.constData(), W_OK) == 0;
    return file;
}

} // namespace platform

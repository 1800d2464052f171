#include "FileDatabase.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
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

namespace {

const QString CartellaDescrittori = QStringLiteral("/proc/self/fd/");

// The process's descriptors of the file `file`, as the links of /proc name them.
template <typename F>
void perOgniDescrittore(const Identita& file, F&& f)
{
    for (const QString& fd :
         QDir(CartellaDescrittori).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray collegamento = QFile::encodeName(CartellaDescrittori + fd);
        struct stat st;
        if (::stat(collegamento.constData(), &st) != 0 || st.st_dev != file.dispositivo || st.st_ino != file.inode)
            continue;
        if (!f(collegamento, st))
            return;
    }
}

} // namespace

Posizione posizioneAttuale(const Identita& file)
{
    Posizione out;
    perOgniDescrittore(file, [&](const QByteArray& collegamento, const struct stat& st) {
        // The system's own count of the names that lead to it: none, and no name will ever lead to it again.
        if (st.st_nlink == 0) {
            out = {Posizione::Stato::Nessuno, {}};
            return false;
        }
        // A name leads to it: the one the link gives, unless the file moved again meanwhile (the link read
        // anew) or that path cannot be looked at (a folder the process may not search, a share that does not
        // answer, a path longer than the system reads back): then where it is is not known.
        for (int prova = 0; prova < 3; ++prova) {
            char destinazione[PATH_MAX + 1];
            const ssize_t n = ::readlink(collegamento.constData(), destinazione, sizeof destinazione);
            if (n <= 0 || std::size_t(n) >= sizeof destinazione)
                return false;
            const QByteArray percorso(destinazione, int(n));
            struct stat qui;
            if (::stat(percorso.constData(), &qui) != 0) {
                if (errno != ENOENT)
                    return false;
                continue;
            }
            if (qui.st_dev == file.dispositivo && qui.st_ino == file.inode) {
                out = {Posizione::Stato::Nome, QFile::decodeName(percorso)};
                return false;
            }
        }
        return false;
    });
    return out;
}

QString percorsoReale(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString reale = info.canonicalFilePath();
    if (!reale.isEmpty())
        return reale;
    // Not a file yet (or a link to none): its folder resolved, a link followed to where it points.
    QString nome = info.absoluteFilePath();
    for (int passi = 0; passi < 40 && QFileInfo(nome).isSymLink(); ++passi) {
        const QString destinazione = QFileInfo(nome).symLinkTarget();
        if (destinazione.isEmpty())
            break;
        nome = destinazione;
    }
    const QFileInfo ultimo(nome);
    const QString cartella = ultimo.absoluteDir().canonicalPath();
    return cartella.isEmpty() ? ultimo.absoluteFilePath() : QDir(cartella).filePath(ultimo.fileName());
}

bool apertoDalProcesso(const Identita& file)
{
    bool aperto = false;
    perOgniDescrittore(file, [&](const QByteArray&, const struct stat&) {
        aperto = true;
        return false;
    });
    return aperto;
}

bool indiceTenuto(const QByteArray& indice)
{
    const std::optional<Identita> quale = identita(indice);
    if (!quale)
        return false;
    // Held by the process: its own locks are not seen from here, and closing a descriptor of it would drop them.
    if (apertoDalProcesso(*quale))
        return true;
    const int fd = ::open(indice.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT;
    // The byte past SQLite's eight locks of the index, which every connection that has the index open holds
    // shared, and the first to open it takes whole to set the index up afresh.
    constexpr off_t ByteDeiPresenti = 120 + 8;
    struct flock blocco
    {
    };
    blocco.l_type = F_WRLCK;
    blocco.l_whence = SEEK_SET;
    blocco.l_start = ByteDeiPresenti;
    blocco.l_len = 1;
    const bool tenuto = ::fcntl(fd, F_GETLK, &blocco) != 0 || blocco.l_type != F_UNLCK;
    ::close(fd);
    return tenuto;
}

bool giornaleVuoto(const QByteArray& giornale)
{
    constexpr off_t IntestazioneGiornale = 32;
    struct stat st;
    if (::stat(giornale.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size < IntestazioneGiornale;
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

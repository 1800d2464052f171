#include "SalvaFile.h"

#include "TaglioTesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

using Fase = EsitoSalvataggio::Fase;

QString motivoDi(int errore)
{
    switch (errore) {
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("lo spazio concesso sul disco è esaurito");
    case EFBIG:
        return QStringLiteral("il file è più grande di quanto il disco consente");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la cartella non esiste");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura del disco");
    case ENAMETOOLONG:
        return QStringLiteral("il nome è troppo lungo");
    default:
        return QStringLiteral("errore di sistema %1 (%2)")
            .arg(errore)
            .arg(QString::fromLocal8Bit(std::strerror(errore)));
    }
}

EsitoSalvataggio errore(Fase fase, int numero)
{
    return {fase, motivoDi(numero)};
}

// The file a path names, its links followed (at most as deep as the system follows them itself).
QString fileDestinazione(const QString& percorso)
{
    QFileInfo info(percorso);
    for (int profondita = 0; profondita < 40 && info.isSymLink(); ++profondita)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// A new, unique file beside the target, hidden from listings of the folder; -1 with errno on failure.
int nuovoFileAccanto(const QString& destinazione, mode_t permessi, QByteArray& nome)
{
    const QFileInfo info(destinazione);
    const QString base = QDir(info.path()).filePath(QLatin1Char('.') + TagliaTesto(info.fileName(), 100));
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome = QFile::encodeName(
            base + QStringLiteral(".%1.nuovo").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permessi);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Every byte, or false with errno: a write that takes fewer bytes than asked is retried for the rest,
// and one that takes none is the disk refusing them.
bool scriviTutto(int fd, QByteArrayView dati)
{
    const char* p = dati.constData();
    qsizetype resto = dati.size();
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(resto, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        resto -= n;
    }
    return true;
}

// The rename itself is made durable too; a folder that cannot be synced (some file systems refuse it)
// still holds the new file.
void sincronizzaCartella(const QString& destinazione)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(destinazione).path()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

EsitoSalvataggio SalvaFile(const QString& percorso, const QByteArray& dati)
{
    return SalvaFileAPezzi(percorso, [&dati](const ScriviPezzo& scrivi, QString&) { return scrivi(dati); });
}

EsitoSalvataggio SalvaFileAPezzi(const QString& percorso,
                                 const std::function<bool(const ScriviPezzo& scrivi, QString& motivo)>& produci)
{
    if (percorso.isEmpty())
        return {Fase::Apertura, QStringLiteral("manca il nome del file")};
    const QString destinazione = fileDestinazione(percorso);
    const QByteArray nomeDestinazione = QFile::encodeName(destinazione);

    mode_t permessi = 0666; // a new file: as the user's umask allows
    bool esiste = false;
    struct stat st
    {
    };
    if (::stat(nomeDestinazione.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return errore(Fase::Apertura, EISDIR);
        if (::access(nomeDestinazione.constData(), W_OK) != 0)
            return {Fase::Apertura, QStringLiteral("il file è in sola lettura")};
        esiste = true;
        permessi = st.st_mode & 07777;
    }

    QByteArray nomeNuovo;
    const int fd = nuovoFileAccanto(destinazione, esiste ? 0600 : permessi, nomeNuovo);
    if (fd < 0)
        return errore(Fase::Apertura, errno);
    auto scarta = [&](Fase fase, int numero, bool aperto) {
        if (aperto)
            ::close(fd);
        ::unlink(nomeNuovo.constData());
        return errore(fase, numero);
    };
    if (esiste && ::fchmod(fd, permessi) != 0)
        return scarta(Fase::Apertura, errno, true);
    int erroreScrittura = 0;
    const ScriviPezzo scrivi = [&](QByteArrayView pezzo) {
        if (erroreScrittura == 0 && !scriviTutto(fd, pezzo))
            erroreScrittura = errno;
        return erroreScrittura == 0;
    };
    QString motivo;
    const bool prodotto = produci(scrivi, motivo);
    if (erroreScrittura != 0)
        return scarta(Fase::Scrittura, erroreScrittura, true);
    if (!prodotto) {
        EsitoSalvataggio esito = scarta(Fase::Scrittura, 0, true);
        esito.motivo = motivo;
        return esito;
    }
    if (::fsync(fd) != 0)
        return scarta(Fase::Scrittura, errno, true);
    if (::close(fd) != 0)
        return scarta(Fase::Scrittura, errno, false);
    if (::rename(nomeNuovo.constData(), nomeDestinazione.constData()) != 0)
        return scarta(Fase::Sostituzione, errno, false);
    sincronizzaCartella(destinazione);
    return {};
}

EsitoSalvataggio PubblicaFile(const QString& scritto, const QString& destinazione)
{
    const EsitoSalvataggio sincronizzato = SincronizzaFile(scritto, false);
    if (!sincronizzato.riuscito())
        return sincronizzato;
    return RinominaFile(scritto, destinazione, true);
}

namespace {

SondaSincronizzazione& sondaSincronizzazione()
{
    static SondaSincronizzazione sonda;
    return sonda;
}

} // namespace

void ImpostaSondaSincronizzazione(SondaSincronizzazione sonda)
{
    sondaSincronizzazione() = std::move(sonda);
}

EsitoSalvataggio SincronizzaFile(const QString& percorso, bool conCartella)
{
    if (const SondaSincronizzazione& sonda = sondaSincronizzazione()) {
        if (const int numero = sonda(percorso); numero != 0)
            return errore(Fase::Scrittura, numero);
    }
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errore(Fase::Scrittura, errno);
    const bool sincronizzato = ::fsync(fd) == 0;
    const int numero = errno;
    ::close(fd);
    if (!sincronizzato)
        return errore(Fase::Scrittura, numero);
    if (conCartella)
        sincronizzaCartella(percorso);
    return {};
}

EsitoSalvataggio RinominaFile(const QString& scritto, const QString& destinazione, bool durevole)
{
    if (::rename(QFile::encodeName(scritto).constData(), QFile::encodeName(destinazione).constData()) != 0)
        return errore(Fase::Sostituzione, errno);
    if (durevole)
        sincronizzaCartella(destinazione);
    return {};
}

QString MessaggioSalvataggio(const QString& percorso, const EsitoSalvataggio& esito)
{
    return QStringLiteral("Impossibile salvare il file \"%1\": %2.")
        .arg(QDir::toNativeSeparators(percorso), esito.motivo);
}

} // namespace platform

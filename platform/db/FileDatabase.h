#pragma once
// A database's files as the system knows them: by device and inode, not by name. Only the database layer's
// own sources include this. Finding them opens nothing: on Linux, closing any descriptor of a file drops every
// lock the process holds on that file, so nothing but SQLite ever opens a database file or its journal while
// the process may have a connection on it.

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>

#include <sys/types.h>

namespace platform {

// A file as the system knows it while it exists: its device and inode.
struct Identita
{
    dev_t dispositivo = 0;
    ino_t inode = 0;
    auto operator<=>(const Identita&) const = default;
};

std::optional<Identita> identita(const QByteArray& percorso);

// Where the file `file`, which the process holds open, is now, as far as the system lets the process know:
// under a name (the path the system gives a descriptor of it, which leads to it); under no name at all (the
// system counts no link to it: removed, or replaced by a rename over it); or not known (that path cannot be
// looked at, as in a folder the process may not search or on a share that does not answer, or a name that
// leads to it elsewhere than that path says). Only what is not known is never taken for either: the station
// acts on the first two alone. Only the links of /proc are read and followed: no file is opened.
struct Posizione
{
    enum class Stato { Nome, Nessuno, Ignota };
    Stato stato = Stato::Ignota;
    QString percorso; // Nome: the path (absolute)

    bool nome() const { return stato == Stato::Nome; }
    bool nessuno() const { return stato == Stato::Nessuno; }
    bool ignota() const { return stato == Stato::Ignota; }
};
Posizione posizioneAttuale(const Identita& file);

// The path of a database as SQLite opens it: absolute, every symbolic link on the way followed (a name
// linked to a file elsewhere is that file's name, and its journal is beside that file). A path that does not
// lead to a file yet keeps its last part as it is, its folder resolved.
QString percorsoReale(const QString& percorso);

// Whether the process holds the file `file` open (through any descriptor).
bool apertoDalProcesso(const Identita& file);

// Whether the WAL index `indice` (encoded path) is held by a program: SQLite's own way of telling, a lock on
// its "dead man switch" byte, which every connection with the index open holds shared. Also when the process
// holds it open itself (its locks are not seen from here). False when it is missing or no program holds it.
bool indiceTenuto(const QByteArray& indice);
// Whether the journal `giornale` (encoded path) holds nothing: missing, or shorter than a WAL header (as a cut
// leaves it).
bool giornaleVuoto(const QByteArray& giornale);

// The files of a database as found under its name: the database, its journal and its WAL index, and
// whether the database may be written. A connection holds its files open, so while it lives no other file
// can take the inode of one of them: the same identities mean the same files.
struct FileDatabase
{
    std::optional<Identita> database;
    std::optional<Identita> giornale;
    std::optional<Identita> indice;
    bool scrivibile = false;

    bool operator==(const FileDatabase&) const = default;
    bool interi() const { return database && giornale && indice; }
};

// The files under the name of the database `nome` (encoded), by their identities alone.
FileDatabase identitaFile(const QByteArray& nome);
// ... and whether the database may be written.
FileDatabase fileDatabase(const QString& percorso);

// The names of a database's journal and WAL index.
inline QString nomeGiornale(const QString& database)
{
    return database + QStringLiteral("-wal");
}
inline QString nomeIndice(const QString& database)
{
    return database + QStringLiteral("-shm");
}

} // namespace platform

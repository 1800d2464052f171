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

// Where the file `file`, which the process holds open, is now: the path the system gives a descriptor of
// it, when that path still leads to it; "" when no name leads to it any more (removed, or replaced by a
// rename over it). Only the links of /proc are read and followed: no file is opened.
QString percorsoAttuale(const Identita& file);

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

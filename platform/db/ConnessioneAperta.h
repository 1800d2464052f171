#pragma once
// One open connection of a database file, with its prepared statements: owned by one Database at a time,
// kept by its thread in between, and held by the file's journal (Giornale.h) while that journal holds frames
// the file has not got. Only the database layer's own sources include this.

#include "FileDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>
#include <thread>
#include <unordered_map>

struct sqlite3;

namespace platform {

class Giornale;

class ConnessioneAperta
{
public:
    // A statement prepared once and run again with new values, as long as the connection lives.
    struct Prepared
    {
        QSqlQuery query;
        qsizetype positional = -1; // how many values it was run with (named: -1)
        QStringList names;         // the names it was run with (positional: empty)
    };

    explicit ConnessioneAperta(QString percorso);
    ~ConnessioneAperta() { chiudi(); }
    ConnessioneAperta(const ConnessioneAperta&) = delete;
    ConnessioneAperta& operator=(const ConnessioneAperta&) = delete;

    sqlite3* handle() const;

    // Whether the files under its name are still the ones it opened: the database, journal and WAL index
    // found under the name once it had opened them (while it holds them open no other file can take
    // their inodes). Three stat() calls; nothing is opened.
    bool suoiFile() const;

    // Its files known, once it has opened them: from now on it is one of its file's journal's connections.
    void conosciuta(const FileDatabase& trovati);

    // Closes the connection, never letting the engine fold the journal back or delete it by a name that may
    // now be another file's: its journal decides what becomes of the files under the name (Giornale).
    void chiudi();

    // A failure of the engine thrown as a DatabaseError, with the system's own error behind it (an
    // input/output error is a full disk when a write found no room: a file-size limit or a quota
    // included); after one that may have spoilt the connection it is not kept.
    [[noreturn]] void fallisci(const QSqlError& e, const QString& sql);

    // A file it did not make and found out of WAL mode is switched now, before this layer's first write
    // to it (the journal mode lives in the file's header: switching writes it).
    void giornaleWal();

    QString nome;     // of the Qt SQL connection
    QString percorso; // the name it opened (absolute)
    QSqlDatabase db;
    std::unordered_map<QString, Prepared> prepared;
    std::optional<QSqlQuery> transient; // the last statement not kept (a pragma, a read of "*")
    FileDatabase file;                  // the files it opened, found once it had opened them
    Giornale* giornale = nullptr;       // its file's journal, once its files are known
    std::thread::id filo;               // the thread that opened it
    bool schemaVisto = false;           // the schema a caller gave was looked for
    bool esaminata = false;             // a caller has looked at its files' content (Database::setExamined)
    bool walRinviato = false;           // opened out of WAL mode: switched at this layer's first write (giornaleWal)
    bool daNonTenere = false;           // closed rather than kept when its Database goes
    bool scrittoPrima = false;          // it committed while opening, before its file's journal knew it
    bool ignota = false;                // its file was replaced while it opened: which one it holds is not known
};

} // namespace platform

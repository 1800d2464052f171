#pragma once
// The database layer: one SQLite file (Qt SQL, QSQLITE) used through a Database object for one
// operation. The connection behind it outlives the object: when the object goes out of scope its
// connection goes back to the thread's own store and the next Database of the same file in that thread
// takes it again, open, with its prepared statements, instead of opening the file anew. So each file
// stays open in each thread that uses it for as long as the thread runs (the station's life for its
// main thread), and its journal (-wal, -shm) is made once rather than at every scan. Two Database
// objects of one file that live at once in a thread have a connection each, so a transaction of one is
// never the other's. A kept connection is taken again only while its files are the ones it opened
// (neither the database nor its journal removed or replaced since, the database as writable as it was)
// and after nothing that may have spoilt it (an input/output failure, a setting changed by the caller's
// own pragma); otherwise it is closed without touching the files and the file is opened afresh.
// A thread's kept connections close when the thread ends; Database::closeIdle closes them before (a
// test that replaces files between its cases, the end of the program).
//
// A connection held for many operations (a print run's) may see its files leave the name meanwhile: a
// copy put back over them, the file moved away or removed. It then writes no more: a write transaction's
// begin and commit, and a write outside one, are refused with a Replaced error that names the file
// (checkFilesUnderName), so nothing is reported written that is not in the file under the name. Files
// that leave the name while a commit is being written leave it committed into the file the connection
// opened: that is told (CommittedElsewhere) with where that file is now, found from the process's own
// descriptors, its journal folded into it at once (or, held back by another program's read, kept with
// its connection until it can be: pending()), or that the station cannot tell where it went (a place it
// cannot look at: placeUnknown(), nothing of its journal moved or removed). The journal and WAL index follow
// the file (platform/db/Giornale.h), so that no program opening the name later lays the old file's pages over
// a copy put back there. A database name that is a symbolic link is the file it leads to, as SQLite opens it.
// Every committed write is told to the idle journal's truncation (IdleWalTruncator in WalCheckpointer.h),
// which a station runs beside its connections, and is remembered until its journal is cut
// (cutWrittenJournals, which an operation calls before it says it is over); writes still only in the journal
// when their file lost every name are told as reaching no file (JournalLeft::Why::Lost).
//
// A connection prepares each statement text once and runs it again with new values (a print run inserts
// one archive row per pallet into a table with many indexes, whose compilation costs more than the
// insert); pragmas and reads of "*" are prepared every time. A missing file is created, folder included,
// with the schema the caller gives; an existing file is never rewritten. Every connection runs with
// synchronous=FULL, foreign keys on and a busy timeout, and writes with a WAL journal, so a reader that is
// open elsewhere never blocks a writer for good.
//
// Opening an existing file writes nothing into it. A file already in WAL mode is opened as it is; one that
// is not (an empty file, another program's database, a copy made by SQLite's backup) keeps its journal
// mode, and every byte, until this layer first writes to it: the outermost begin, or a statement other
// than a pragma that writes outside a transaction, switches it to WAL first. So a caller that looks at
// what a file holds before it writes (its tables, say) leaves a file that is not its own as it found it,
// and a connection opened only to fold a journal back (a checkpoint, WalCheckpointer.h) never turns a file
// into a WAL database; a file that is not in WAL mode has no journal for it to fold back.
//
// Nothing but SQLite ever opens a database file or its journal while the process may have a connection
// on it: on Linux, closing any descriptor of a file drops every lock the process holds on that file, and
// another program could then fold the journal back and delete it under the station's connections.
//
// Values always travel as bound parameters (positional "?" or named ":name"); SQL text is built only
// from fixed table and column names. Every failure is thrown as a DatabaseError whose kind tells a
// refused delete or update (related rows), a duplicate key, a full disk and other errors apart.
//
// Nothing is written on a disk with less than MinimumFreeBytes free: a database is not created there,
// a transaction is not begun and a statement that writes outside one is not run (DiskFull), so a write
// never fails part way for want of room. Reading needs no such margin: a file is opened and read as
// long as its disk has the room SQLite needs to map its WAL index, as large as the journal beside the
// file needs (roomToOpen; on a disk without it, a journal left by a killed run could end the program
// with SIGBUS at the opening instead of failing it). A caller about to write a series checks once
// beforehand (checkFreeSpace).
// The WAL is checkpointed every megabyte or so and cut back to that size, so that it stays small as
// long as no reader holds a transaction open.

#include "platform/DiskSpace.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

struct sqlite3;

namespace platform {

class DatabaseError : public std::exception
{
public:
    enum class Kind {
        Open,        // the file cannot be opened, created or is not a database
        RelatedRows, // a foreign key refused the change: rows of another table still refer to the row
        UniqueKey,   // the key (or another unique column) is already present
        Busy,        // another connection holds the lock longer than the busy timeout
        Missing,     // the file does not exist, and the opening was not to create it
        DiskFull,    // no room left to write (the disk, or the space this process may use)
        Replaced,    // the files under the name are no longer the ones opened: moved, removed or replaced
        // A write committed into the file the connection opened, which left the name while it was written
        // (moved, removed or replaced during the commit): it is where movedTo() says, or nowhere.
        CommittedElsewhere,
        Other,
    };

    DatabaseError(Kind kind, QString text, QString detail = {}, QString movedTo = {}, bool pending = false);

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }     // readable Italian description
    const QString& detail() const { return detail_; } // the driver's own text, for diagnosis
    // CommittedElsewhere: where the file that took the write is now (absolute), "" when no name leads to it
    // any more (removed, or replaced by a rename over it), or when it went to a place the station cannot look at
    // (then pending() too: placeUnknown()).
    const QString& movedTo() const { return movedTo_; }
    // CommittedElsewhere into a file that has a name: the write is not in that file yet, only in the journal
    // that the connection holds, since another program held the fold back (its read of the file, say). The
    // journal is kept, and folded into the file as soon as that program lets it (Database::cutWrittenJournals).
    bool pending() const { return pending_; }
    // CommittedElsewhere into a file that went where the station cannot look (a folder it may not search, a share
    // that does not answer): the write is in that file, or only in the journal the station keeps for it.
    bool placeUnknown() const { return pending_ && movedTo_.isEmpty(); }
    const char* what() const noexcept override { return what_.constData(); }

private:
    Kind kind_;
    QString text_;
    QString detail_;
    QString movedTo_;
    bool pending_ = false;
    QByteArray what_;
};

// Rows of one query, read into memory, with their column names: the result of a small read (a combo's
// entries, a record's neighbours, one page of a grid's list). It outlives the connection.
struct Snapshot
{
    QStringList columns;
    QList<QVariantList> rows;

    qsizetype rowCount() const { return rows.size(); }
    qsizetype columnCount() const { return columns.size(); }
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    QVariant value(qsizetype row, int column) const { return rows.at(row).at(column); }
    QVariant value(qsizetype row, const QString& column) const;
};

// What a list of one table holds: every column of its rows ("SELECT *" order, which grids number
// their columns from), narrowed by a condition and in an order. Table, condition and order are built
// only from fixed table and column names; the condition's values are bound ("?" in `where`, in order).
// A small list is read whole (Database::snapshot); a grid reads the row ids and then the rows a page at
// a time (PagedList), so both read one description of the list.
struct ListQuery
{
    QString table;
    QString where;       // empty: every row
    QVariantList values; // bound to the placeholders of `where`
    QString orderBy;     // empty: the engine's order
    int limit = 0;       // 0: no limit
    // A text expression, the first key of `orderBy` (ascending, without regard to case): a paged list
    // puts its rows (its first `limit` with a limit) in Italian order of it (OrdineItaliano.h). Empty:
    // the engine's order.
    QString italianKey{};

    bool operator==(const ListQuery&) const = default;
};

// The statement that reads a list, "SELECT <columns> FROM <table> [WHERE ...] [ORDER BY ...] [LIMIT ?]",
// and the values it binds: Database::rowIds runs it for "rowid", Database::snapshot for "*". Its text
// is what the engine plans, so the plan of a list can be asked for exactly as it runs.
struct ListStatement
{
    QString sql;
    QVariantList values;
};
ListStatement listStatement(const ListQuery& query, const QString& columns);

class ConnessioneAperta;

// A journal left holding something after the station tried to cut it: what its file lacks (frames not folded
// into it yet), or only the cut itself (every frame already in the file); or writes that reached no file.
struct JournalLeft
{
    // Why it is left.
    enum class Why {
        InUse,        // another program uses the file (its read, its write, its journal or index beside it), or the
                      // file cannot be written: the journal is beside its file
        PlaceTaken,   // the file was moved beside a journal of another file, which is not a leftover: the journal
                      // stays where it was, under the name the file left
        UnknownPlace, // the file left its name for a place the station cannot look at: the journal stays where
                      // it was, under that name, and nothing of it is moved or removed
        Lost,         // no name leads to the file any more (replaced, removed, or moved to another disk, which
                      // copies it and removes it) and writes of the station were not folded into it yet: they
                      // reached no file under any name
    };

    QString file;        // the database file, where it is now (absolute); UnknownPlace, Lost: the name it left
    QString journal;     // its journal, where it is now (absolute); Lost: where it was
    bool inFile = false; // the file holds every frame of it already: only the journal's cut was held back
    Why why = Why::InUse;

    bool operator==(const JournalLeft&) const = default;
};

// One commit of the process into a database file, as its journal counts them: which journal object of the
// process (one per file, for as long as the process holds the file: never the same for two files, whatever the
// system reuses) and its place among that file's commits. Database::reachedNoFile tells whether it is in no file.
struct CommitMark
{
    quint64 journal = 0;
    quint64 count = 0;

    bool operator==(const CommitMark&) const = default;
};

class Database
{
public:
    // A collation of every connection that compares texts by Unicode's full case folding ("łódź" is
    // "ŁÓDŹ", "straße" is "STRASSE"), where SQLite's NOCASE folds A to Z only; every connection's LIKE
    // folds alike (Piegatura.h). Both live in the connections, never in a file's schema: other programs
    // that open the file do not know them.
    static inline const QString FoldCase = QStringLiteral("FOLDCASE");

    // What an opening does when the file is missing: creates it (Create), or throws a Missing
    // DatabaseError and makes no file at all (Refuse: a file that must exist already, whose absence a new
    // empty one would hide).
    enum class IfMissing { Create, Refuse };

    // Opens `path` (or takes the thread's kept connection of it); when the file is missing (or holds no
    // schema at all, as an interrupted creation leaves it) the statements of `schema` are run in one
    // transaction to create it. With IfMissing::Refuse a missing file is an error, and a file without a
    // schema is opened as it is.
    explicit Database(const QString& path, const QStringList& schema = {}, IfMissing ifMissing = IfMissing::Create);
    // Rolls back a transaction left open and hands the connection back to the thread's store.
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&&) = delete;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    // The file the path names, as it was opened: absolute, every symbolic link on the way followed (filePathOf).
    const QString& filePath() const;
    // The file `path` names, as SQLite opens it: absolute, every symbolic link on the way followed, so that a
    // name linked to a file elsewhere is that file's, whose journal is beside it there.
    static QString filePathOf(const QString& path);
    // The name of the journal beside the database file `file` (SQLite's: the file's name and "-wal").
    static QString journalOf(const QString& file);
    // A mark a caller sets once it has looked at what the files hold (their tables, say), so as not to
    // look again at every opening: it stays with the connection, which is kept only while the files under
    // the name are the ones it opened. A new connection starts without it.
    bool examined() const;
    void setExamined();

    // Closes the connections this thread keeps for later use: every one, or those of the file `path`.
    // The files are folded back and left as a last connection leaves them.
    static void closeIdle(const QString& path = {});

    // How long a statement waits for another connection's lock before it fails (Busy).
    static constexpr int BusyTimeoutMs = 5000;

    // Room that must be left on the disk of a database for it to be created or written.
    static constexpr qint64 MinimumFreeBytes = DiskSpace::MinimumFreeBytes;
    // Room that the existing database `path` needs to be opened and read: the WAL index that SQLite
    // builds and maps at the opening, 32 KiB for every 4,096 pages of the journal beside the file (one
    // region for a journal that is empty or missing). Checkpoints keep the journal to about 1 MB, which
    // needs 32 KiB.
    static qint64 roomToOpen(const QString& path);
    // Throws a DiskFull DatabaseError when the disk where `path` lives has less than MinimumFreeBytes
    // free (an unknown free space passes: the engine's own errors still tell a full disk).
    static void checkFreeSpace(const QString& path);
    void checkFreeSpace() const { checkFreeSpace(path_); }

    // One statement with positional ("?") or named (":name") values; returns the rows it changed.
    int exec(const QString& sql, const QVariantList& values = {});
    int exec(const QString& sql, const QVariantMap& values);

    // The first row of a query, or nothing.
    std::optional<QSqlRecord> first(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // All rows of a query, as records or as a snapshot with the column names.
    QList<QSqlRecord> records(const QString& sql, const QVariantList& values = {});
    QList<QSqlRecord> records(const QString& sql, const QVariantMap& values);
    Snapshot snapshot(const QString& sql, const QVariantList& values = {});
    Snapshot snapshot(const ListQuery& query);

    // The row ids of a list, in its order, and the rows of some ids of `table` (every column, without
    // the id) in the order of `ids`. An id without a row (deleted since its ids were read) is left out,
    // or with MissingRow::Empty kept as an empty row, so that the rows line up with the ids. Both are read
    // through the engine's own interface, the statement's text as written: a list's condition may bind
    // thousands of values, whose "?" the driver would rename into names the engine looks up one by one.
    enum class MissingRow { LeftOut, Empty };
    QList<qint64> rowIds(const ListQuery& query);
    Snapshot rowsByIds(const QString& table, const QList<qint64>& ids, MissingRow missing = MissingRow::LeftOut);

    // Column names of a table, in the table's order.
    QStringList columns(const QString& table);

    // The outermost begin takes the write lock at once (BEGIN IMMEDIATE); an inner one is a savepoint, so an operation
    // with a transaction of its own can run inside a caller's transaction. The outermost begin is refused without the
    // write margin (DiskFull) or on files that left the name (Replaced, as checkFilesUnderName); the outermost commit
    // is refused (Replaced, the transaction left open for its rollback) when the files under the name are no longer the
    // connection's (checkFilesUnderName). When they stopped being so while it was written, the transaction is over and
    // committed into the file the connection opened: its journal is folded into that file and cut to nothing at once
    // (waiting WrittenJournalsWaitMs at most), and CommittedElsewhere tells where that file is now, and whether the
    // write is still only in the journal (pending: another program held the fold back). What is reported committed is
    // in the file under the name. A statement that writes outside a transaction is held to the same.
    void begin();
    void commit();
    void rollback();

    // Throws a Replaced DatabaseError, naming the file, when the files under the database's name are no
    // longer the ones its connection opened (a copy put back over them, the file or its journal moved
    // away, removed or replaced): whatever it wrote would reach no file under the name. The connection
    // is then closed, not kept, when this Database goes, and its own journal leaves the name with it. A
    // few stat() calls: no file is opened.
    void checkFilesUnderName();

    // Folds the journal back into the file and cuts it to nothing (a TRUNCATE checkpoint), the cut synced
    // to the disk. Every checkpoint of the process on a file goes through one owner of its journal: this
    // waits first for the station's own checkpoint of the file under way (the idle truncation's, a
    // checkpointer's), whatever it takes, then for other programs' reads, writes and checkpoints, trying
    // again while they hold it back, `waitMs` at most; false when they held it longer, or it failed.
    bool truncateJournal(int waitMs);

    // A passive checkpoint (one that waits for no reader or writer), unless the process is checkpointing the
    // file already: whether it was made.
    bool foldJournal();

    // Cuts to nothing, as truncateJournal, the journal of every file this process has written to since its
    // journal was last cut (by this, or by truncateJournal), each on a connection of the calling thread: what
    // was written is then in the files alone. A file that left its name since (moved away, a copy put back
    // over it) gets what its journal still holds for it through the thread's connection that holds that
    // journal, wherever the file went: a connection whose journal holds frames its file has not got is never
    // closed before they are folded (held back by another program, it is kept, and tried again here, at the
    // thread's next opening of the name and when the thread's connections close). The files (absolute
    // paths) whose journal still holds frames: another program held the cut back longer than `waitMs`, or
    // it failed; they stay to be cut. Not while the thread holds a transaction open.
    static QStringList cutWrittenJournals(int waitMs = WrittenJournalsWaitMs);
    // The same, with what is left of each journal not cut: where its file and the journal are, and whether the
    // file holds every frame already (then only the cut was held back). A journal whose moved file holds every
    // frame is not left: nothing waits for that file. Writes found to have reached no file under any name since
    // the last call (JournalLeft::Why::Lost) are told here once, whichever thread found them.
    // Those of `tryOnce` (files as JournalLeft names them) are tried without waiting. `forThread`: the thread whose
    // connections are used and whose transactions are stood aside, when the cut runs on another thread for it while
    // it waits (platform::Attesa::eseguiSeDura); the calling thread by default. Its connections are lent to the cut
    // (Lend) unless they are lent already, to the caller.
    static QList<JournalLeft> cutJournals(int waitMs = WrittenJournalsWaitMs, const QStringList& tryOnce = {},
                                          std::thread::id forThread = {});
    // The calling thread's connections lent to another thread, which works with them for it: an operation's end run
    // on a thread of its own (cutJournals with `forThread`) while the calling thread's window goes on, its timers
    // firing and its paints made (platform::Attesa::eseguiSeDura). Qt opens the engine's connections without a mutex
    // of their own (sqlite3_db_mutex is null): two threads must never use one at once. So from the lend's making, on
    // the lending thread before the other thread starts, until it goes, on the other thread once that is done with
    // them, every use of the database on the lending thread waits: an opening, a statement, a transaction's begin or
    // end, the connection or the engine's handle taken, a cut, a close. A thread is lent once at a time: a second
    // lend of it waits for the first to go. The thread it is lent to never waits for the lending one, so nothing
    // waits in a circle.
    class Lend
    {
    public:
        Lend();
        ~Lend();
        Lend(const Lend&) = delete;
        Lend& operator=(const Lend&) = delete;

    private:
        std::thread::id lender_;
    };
    // How many uses of the database so far waited for a lend of their thread to go: a test goes on once one waits so.
    static quint64 lendWaits();

    // The journals that hold frames their files (moved away while written) have not got yet, without trying to
    // fold them: where each file is now, and its journal beside it.
    static QList<JournalLeft> waitingJournals();
    // How long cutWrittenJournals waits for another connection's read at most, each file: a moment the
    // operator hardly notices, well within the time another station's write waits for the lock.
    static constexpr int WrittenJournalsWaitMs = 1000;

    // The process's end: this thread's connections closed, and every journal still held for a file that
    // left its name tried once more (waiting a moment for other programs); what is still not in its file is
    // left beside the file where it went (or where it was, when the station cannot tell where the file went),
    // and told, with the writes found to have reached no file and not told yet.
    static QList<JournalLeft> closeAll();

    // The commit this Database made last (commit(), or a statement that wrote outside a transaction); a count of
    // 0 before any.
    CommitMark lastCommit() const;
    // Whether the commit `mark` reached no file under any name: the file it went into lost every name (replaced,
    // removed, or moved to another disk) before the station folded it in from its journal. Once told by
    // cutJournals or closeAll, still answered here for the rest of the process.
    static bool reachedNoFile(const CommitMark& mark);

    // The invariant of the journals (platform/db/Giornale.h) as it stands, and every time it was broken since the
    // last call: each rule that did not hold, described; empty when all held.
    static QStringList checkJournals();

    // The clock and the pause of the bounded waits for other programs (a journal's cut): the steady clock and a
    // sleep, which a test replaces to see how long such a wait lasts, or to act while it waits, without waiting.
    // Unset members: the real ones.
    struct WaitClock
    {
        std::function<std::chrono::steady_clock::time_point()> now;
        std::function<void(int ms)> pause;
    };
    static void setWaitClock(WaitClock clock);
    // How many cuts so far found the station's own checkpoint of their file under way and waited for it: a test
    // goes on once a cut waits so.
    static quint64 journalTurnWaits();

    // The journals the process keeps for files that were opened under the name `path` and left it, holding
    // frames their files have not got: folded into them, each waiting `waitMs` at most for other programs, by
    // whichever thread calls. Whether none is left.
    static bool foldKeptJournals(const QString& path, int waitMs);

    // Rewrites the file without its free space, in place and atomically (SQLite VACUUM), then folds
    // the journal back into the file.
    void compact();

    // The underlying connection, for code that needs Qt SQL directly.
    QSqlDatabase& connection();
    // The engine's own handle of that connection, for code that reads through SQLite directly (a list of
    // many rows, without a value object per row and column); nullptr when there is none.
    sqlite3* handle() const;

private:
    class Finish;

    // The statement of `sql`, prepared (or taken from the connection's statements), its values bound
    // and run. The caller reads what it needs and finishes it (Finish), so that no statement keeps a
    // read open between two calls.
    QSqlQuery& run(const QString& sql, const QVariantList& positional, const QVariantMap* named);
    // Whether `q` writes outside a transaction of this Database; before and after it runs, the write
    // margin and the files under the name (checkFilesUnderName) as a transaction's begin and commit.
    bool writesOnItsOwn(const QString& sql, const QSqlQuery& q) const;
    void beforeWritingAlone();
    void afterWritingAlone();
    // A write committed: into the files under the name, when they are still the connection's, and the
    // idle journal's truncation is told (written); otherwise into the file the connection opened, which is
    // told (CommittedElsewhere, see commit()).
    void committed();
    void written();
    // The commit numbered `numero` by its file's journal is this Database's last (lastCommit).
    void segnaCommit(quint64 numero);
    void pragma(const QString& statement);
    // Opens a new connection on `path_`; `esisteva` tells whether the file was there, `crea` whether a
    // missing one may be made.
    void apri(bool esisteva, bool crea);
    // cutJournals, without the writes that reached no file (left to be told by the next call, or closeAll).
    static QList<JournalLeft> tagliaGiornali(int waitMs, const QStringList& tryOnce, std::thread::id forThread);
    // A missing schema (a new or emptied file) created from `schema`.
    void creaSchema(const QStringList& schema, bool esisteva);

    QString path_;
    std::unique_ptr<ConnessioneAperta> c_;
    int depth_ = 0;
    CommitMark ultimo_;

    friend class Transaction;
};

// Rolls the transaction back when it leaves scope without commit().
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

} // namespace platform

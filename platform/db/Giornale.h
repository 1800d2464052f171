#pragma once
// The journal of one database file (its -wal, with the WAL index -shm beside it), one object for the whole
// process however many connections, threads and names reach the file. Only the database layer's own sources
// include this.
//
// What it holds, and nothing else does:
// - the file it belongs to, by device and inode (a file moved away is still the same file), and the name its
//   connections opened it under;
// - the connections of the process on that file, whatever their thread, and the one it holds itself for a
//   journal that holds frames its file has not got (the keeper), once no Database uses any;
// - the turn of its checkpoints: every checkpoint the process runs on the file goes through it (an operation's
//   cut, the idle truncation, a checkpointer's folds, SQLite's own after a large commit, a compaction), one at
//   a time, so that two of the station's own never refuse each other and none is told as another program's;
// - the marks of what the process wrote into it: the commits since the journal was last cut to nothing, and
//   since every frame was last in the file;
// - the only unlink (and the only rename) of a journal or WAL index the station makes (seguiIlFile).
//
// Its invariant, which Giornale::verifica checks, on the disk where it can:
// 1. Once the station has seen its file leave the name it was opened under (moved away, removed, or a copy put
//    back over it: at a commit, a refused write, an opening of that name, a cut, a connection letting go),
//    nothing of the journal stays under that name. The journal and its index go beside the file where it
//    went, under that file's name (and come back with it), replacing there only a journal and index that no
//    program holds (a cut journal shorter than its header beside an index whose lock nobody holds: what a
//    close leaves), or are removed when no name leads to the file any more (the system counts no link to
//    it), so that no program opening the old name lays the old file's pages over what is there. Two
//    exceptions, told to the operator: a journal that holds frames its file has not got, which could not go
//    beside it (a journal of another file is there); and a file that left for a place the station cannot look
//    at (a folder it may not search, a share that does not answer): nothing is moved or removed on a guess.
// 2. A journal that holds frames its file has not got is never let go of while the station runs: a
//    connection holds it (a Database's, or the keeper) until they are folded in, whichever thread folds them.
//    A commit counts as not folded from before it begins, so that no thread lets go of or removes a journal
//    while a commit is written into it.
// 3. Every checkpoint of the file is taken in its turn, and none at all while another program's journal or index
//    is beside the file (soloIlSuo), or while the station cannot tell where the file is: that program's
//    connections and the station's would not see each other's locks.
// 4. No connection's close folds the journal or deletes it: SQLite would do so by the name it opened, which may be
//    another file's by then. The station cuts the journals itself, before it lets its connections go.
// At the process's end (chiudiTutti) every kept journal is tried once more; one that still holds frames its
// file lacks is left where it is, its connection closed without a checkpoint (which would fold nothing while
// another program's read holds it), and told: the next program that opens the file beside it folds it in.
// Writes that reached no file under any name (the file lost every name before they were folded into it) are
// recorded when found, whichever thread finds them, and told once (perditeDaDire).

#include "FileDatabase.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace platform {

class ConnessioneAperta;

class Giornale
{
public:
    Giornale(const Identita& file, QString nome);
    ~Giornale();
    Giornale(const Giornale&) = delete;
    Giornale& operator=(const Giornale&) = delete;

    // ---------------------------------------------------------------- the journals of the process

    // `c`, whose files are known, becomes one of its file's journal's connections (c.giornale).
    static void aggiungi(ConnessioneAperta& c);
    // `c` closes: no longer one of them. A journal goes with its last connection.
    static void togli(ConnessioneAperta& c);
    // A journal and index one of its connections found beside the file later (the file switched to WAL).
    void conosci(const FileDatabase& trovati);
    // Every journal of the process, for as long as the caller holds them.
    static std::vector<std::shared_ptr<Giornale>> tutti();
    // Before the name `nome` (absolute) is opened, with the files `sotto` under it: the journals of files
    // that were opened under that name and left it let go of it (seguiIlFile). Whether one did.
    static bool primaDiAprire(const QString& nome, const FileDatabase& sotto);

    const Identita file; // the database file
    const QString nome;  // the name its first connection opened it under (absolute)
    const quint64 serie; // this object among those the process has made: never another's (CommitMark::journal)

    // ---------------------------------------------------------------- marks

    // A commit into the file, by any connection of the process, once it is over.
    void scritto();
    // A commit into the file under way, counted from before it begins: until it is over no checkpoint counts its
    // frames as folded, so no thread lets go of or removes the journal it is written into.
    class CommitInCorso
    {
    public:
        explicit CommitInCorso(Giornale* g);
        ~CommitInCorso();
        CommitInCorso(const CommitInCorso&) = delete;
        CommitInCorso& operator=(const CommitInCorso&) = delete;
        // Its place among the file's commits (0 without a journal object).
        quint64 numero() const { return numero_; }

    private:
        Giornale* g_;
        quint64 numero_ = 0;
    };
    // Written since its journal was last cut to nothing.
    bool daTagliare() const;
    // Every frame the process committed is in the file (folded since the last commit).
    bool nelFile() const;
    // Nothing of it is to be cut or folded any more: its file, moved away, has every frame of it.
    void perso();

    // ---------------------------------------------------------------- checkpoints, in its turn

    struct Taglio
    {
        int esito = 0;        // SQLite's result
        bool nelFile = false; // every frame is in the file, whether or not the journal could be cut
    };
    // Folds the journal back into the file and cuts it to nothing (a TRUNCATE checkpoint on the connection
    // `h`), the cut synced to the disk, once the station's own checkpoint under way is over; while another
    // program holds it back (its checkpoint, for which no busy handler is called, its read, its write), tried
    // again until `attesaMs` have passed (0: tried once, and not while the station checkpoints the file).
    Taglio taglia(sqlite3* h, int attesaMs);
    // A passive checkpoint on `h` (one that waits for no reader or writer), unless the station is
    // checkpointing the file already: whether it was made.
    bool riporta(sqlite3* h);
    // Its journal cut (or, inside a read of the thread `filo`, folded as far as it can) through a connection that
    // holds it: the keeper, or one of the thread `filo`'s (the calling thread, or one waiting for the caller, its
    // connections between two statements) not inside a write transaction. Nothing when there is none.
    std::optional<Taglio> tagliaConLeSue(int attesaMs, std::thread::id filo);

    // ---------------------------------------------------------------- a file that left its name

    // Whether the file is under the name its connections opened it under.
    bool sottoIlNome() const;
    // Where the file is now: under its name, a name it was moved to, no name at all, or not known.
    Posizione posizione() const;
    // Where the file is now (absolute): its name or a name it was moved to; "" when none leads to it or where it is
    // is not known (posizione tells which).
    QString dove() const;
    // Where its journal is now (absolute), "" when no name leads to it.
    QString giornaleAttuale() const;
    // The journal and its WAL index follow the file: beside it wherever it went (back under the name when it
    // came back), or removed when no name leads to it (the invariant's first rule). Nothing that is not its
    // own is touched, and nothing is put where a file is already.
    void seguiIlFile();
    // Whether the thread `filo` has one of its connections inside a transaction: a read, or a write.
    enum class Transazione { Nessuna, Lettura, Scrittura };
    Transazione transazioneDi(std::thread::id filo) const;
    // Whether beside the file, where it is now, there is no journal or WAL index but its own: another program
    // that opened the file there since made its own, whose locks the station's connections do not see. No
    // checkpoint of the station's runs then, nor while where the file is cannot be told.
    bool soloIlSuo() const;

    // `c`, one of its connections that no Database uses any more, whose journal holds frames its file has not
    // got: kept (the keeper) until they are folded, by whichever thread.
    static void trattieni(std::unique_ptr<ConnessioneAperta> c);
    bool haCustode() const;
    // The keeper's journal folded, waiting `attesaMs` at most for other programs: the keeper closes once it is.
    // Nothing when there is no keeper.
    std::optional<Taglio> riportaCustode(int attesaMs);

    // What is left of it for the operator, after a cut that did not go through.
    JournalLeft rimasto(bool nelFile) const;

    // The process's end: every keeper tried once more, then closed; what their journals still hold for their
    // files, told.
    static QList<JournalLeft> chiudiTutti(int attesaMs);

    // The journals that still hold frames their files (which left their names) have not got.
    static QList<JournalLeft> inAttesa();

    // The writes found to have reached no file under any name since the last call, each file once.
    static QList<JournalLeft> perditeDaDire();
    // Whether the commit `numero` into the file of the journal object numbered `serie` is among those writes.
    static bool senzaFile(quint64 serie, quint64 numero);

    // The invariant, as it stands now, and every time it was broken since the last call: each rule that did
    // not hold, described; empty when all held.
    static QStringList verifica();

    // The cuts so far that found the station's own checkpoint of their file under way and waited for its turn.
    static quint64 turniAttesi();

    // The clock of the bounded waits (Database::setWaitClock).
    static void impostaOrologio(Database::WaitClock orologio);

    // Folds the journal of `h`, a connection whose file has no journal object (replaced while it opened), as
    // taglia does, outside any turn.
    static int tagliaSenzaGiornale(sqlite3* h, int attesaMs);

private:
    struct Registro;
    static Registro& registro();
    // taglia, its turn taken already.
    Taglio tagliaNelTurno(sqlite3* h, int attesaMs);
    // Whether a checkpoint may run, its turn taken: the invariant's third rule, a turn not held recorded as broken.
    bool puoRiportareNelTurno() const;
    // Takes the turn into `turno`: at once, or after the station's checkpoint under way when `attesaMs` is not 0.
    // Whether it was taken.
    static bool prendiTurno(std::unique_lock<std::mutex>& turno, int attesaMs);
    // The commits made by `epoca` are in the file when the checkpoint that began then folded every frame of the
    // journal (`riportati` of `frame`) or cut it (`tagliato`), and out of the journal too when it cut it.
    void segnaRiportato(quint64 epoca, int frame, int riportati, bool tagliato);
    // The commits over so far: those under way apart, whose frames a checkpoint that begins now may not reach.
    quint64 epoca() const;
    // The file has no name left: what its journal holds that the file lacks reached no file, recorded to be told.
    void perdutoBloccato(const QString& giornale);
    // Where its journal and index are on the disk against where the invariant's first rule wants them: each way
    // they are not, described (the file under the name, or not known where: nothing).
    QStringList controllaDisco() const;
    QStringList controllaDiscoBloccato(const Posizione& pos) const; // stato_ held
    // The journal's identities remembered, stato_ held.
    void conosciBloccato(const FileDatabase& trovati);
    // Where its journal is now, its file being at `file` ("" when no name leads to it).
    QString giornaleAccanto(const QString& file) const;
    // The handles of the thread `filo`'s connections, the keeper's apart.
    std::vector<sqlite3*> handleDi(std::thread::id filo) const;

    mutable std::mutex stato_; // what follows
    std::vector<ConnessioneAperta*> connessioni_;
    std::unique_ptr<ConnessioneAperta> custode_;
    std::vector<Identita> giornali_; // the journals its connections opened beside it
    std::vector<Identita> indici_;   // ... and their WAL indexes
    quint64 epoca_ = 0;              // commits so far, each counted from before it begins
    int inCorso_ = 0;                // commits under way
    quint64 tagliatoFino_ = 0;       // the commits whose frames were cut from the journal
    quint64 riportatoFino_ = 0;      // ... folded into the file
    QString qui_;                    // where it put the journal last (seguiIlFile), "" while it is under the name
    bool fuoriNome_ = false;         // seguiIlFile found the file away from its name last time
    bool allaFine_ = false;          // let go of at the process's end, with what its file lacks

    mutable std::mutex turno_; // its checkpoints, one at a time
};

} // namespace platform

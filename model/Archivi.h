#pragma once
// Archive upkeep at start-up: the purge of old printed pallets and the optional compaction of both
// databases. The compactions run before any window holds a connection; the main window runs the purge's
// deletions in steps once it has shown (PuliziaArchivio).

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace platform {
class Database;
class WalCheckpointer;
} // namespace platform

// The upkeep of every start: PulisciArchivioStampe with the months of the setting MesiPulizia, then,
// when PackProdotti is on, the compaction of DataBase.mdb and, when PackPrinted is on, that of
// Attivita.mdb. A compaction is SQLite's VACUUM in place, so the database never exists only as a copy.
// A purge that was refused as emptying the archive is shown as a warning. The first failing compaction
// is shown by MostraErroreArchivi and ends the upkeep. `versione` is the file format the caller asks
// for; SQLite has one, so it changes nothing.
void CompattaArchivi(int versione);

class PuliziaArchivio;

// The same upkeep as the main window's load runs it: the purge's cut-off is fixed and its warning shown,
// but its deletions are handed back to the caller, who runs them in slices once the window shows
// (on a year of pallets they take seconds, most of it in the archive grid's indexes). When the
// compaction of Attivita.mdb is on and due, the purge is done whole first, as CompattaArchivi does.
PuliziaArchivio AvviaManutenzioneArchivi(int versione);

// Deletes the printed pallets that have an SSCC and whose print time is earlier than now minus
// 31 x mesi days, and earlier than the newest archived pallet's print time minus as many days: a clock
// set ahead never takes pallets printed within the kept months before the newest one. When the clock's
// cut-off lies past the newest pallet (every pallet would go), nothing is deleted and `avviso` says why.
// Below 3 months nothing is deleted; from 1058 months on (31 x months past 32767 days, beyond what the
// setting was ever meant to hold) nothing is deleted either. A print time that is not a valid
// "dd/mm/yyyy hh:mm:ss", nor a valid day "dd/mm/yyyy" (that day's midnight), is never purged, and one
// exactly at the cut-off stays. Failures are not reported:
// the start goes on.
struct EsitoPulizia
{
    int eliminati = 0; // pallets deleted, -1 when the archive could not be purged
    QString avviso;    // Italian, for the operator: why a purge that would empty the archive was not made
};
EsitoPulizia PulisciArchivioStampe(qint64 mesi);

// PulisciArchivioStampe in steps: the cut-off is fixed when it is made (nothing is deleted then), and
// each passo() deletes at most so many of the pallets due, in the order they were archived, in a
// transaction of its own. A stop between steps leaves whole pallets, and the next start purges the rest
// by the same rule. The steps' commits are not forced to the disk one by one: one lost to a power cut is
// purged again at the next start, and the archive stays whole (the print run's own commits are durable,
// and make the purge's earlier ones durable with them). Nor do they fold the journal back into the file:
// a thread of the purge's own does that beside them (platform::WalCheckpointer), so that no step waits
// for the disk. The thread starts when the purge is made ready with pallets due, and first folds back and
// cuts whatever journal it finds (after a stop or a long run of writes, a journal of gigabytes): a step
// before that would fold it back, or cut it, on the caller's thread, for up to seconds. The steps wait
// for it (pronta()).
class PuliziaArchivio
{
public:
    // Nothing to purge.
    PuliziaArchivio();
    // The purge of the archive (PercorsoAttivita) by the months kept: its cut-off, or its warning.
    explicit PuliziaArchivio(qint64 mesi);
    ~PuliziaArchivio();
    PuliziaArchivio(PuliziaArchivio&&) noexcept;
    PuliziaArchivio& operator=(PuliziaArchivio&&) noexcept;

    // True once every pallet due is deleted, when none was due, or after a failure.
    bool finita() const { return finita_; }
    const EsitoPulizia& esito() const { return esito_; }

    // Deletes at most `righe` pallets due; the number deleted. A failure ends the purge silently.
    // `msCommit`, when given, gets how long the step's commit took.
    int passo(int righe, double* msCommit = nullptr);
    // Every pallet still due, in one statement.
    void completa();

    // Whether the journal's thread has the file open, the journal it found folded back and cut: the
    // steps' commits then fold nothing back and cut nothing.
    bool riportaAParte() const;
    // Whether a step may run without waiting for the journal's thread: it is ready (riportaAParte), or
    // it has had AttesaRiportoMs since the purge was made ready (a file it cannot open, a journal it
    // cannot cut meanwhile) and the steps go on with their own checkpoints.
    bool pronta() const;
    static constexpr int AttesaRiportoMs = 10000;

private:
    void fallita();
    // Closes the steps' connection and lets the journal's thread end.
    void chiudi();

    QString percorso_;
    QString limite_; // the cut-off, as SqlDataOrdinabile writes a print time
    bool finita_ = true;
    EsitoPulizia esito_;
    // The steps' connection, and the rows due that the steps have yet to look at, in archive order
    // (read at the first step).
    std::unique_ptr<platform::Database> db_;
    std::optional<QList<qint64>> daVedere_;
    // Folds the journal of the steps' commits back into the file, from the purge's preparation on.
    std::unique_ptr<platform::WalCheckpointer> riportatore_;
    QElapsedTimer daPreparata_;    // since the journal's thread started
    bool senzaCheckpoint_ = false; // the steps' connection folds nothing back itself: the thread does
};

// The purge's statements on Attivita, as it runs them. The rows due: a print time before the cut-off (the
// one bound value), an SSCC and a print time that is a real date.
QString CondizionePulizia();
// A step's DELETE: the rows due among `righe` row ids, bound after the cut-off.
QString SqlPassoPulizia(qsizetype righe);
// The whole purge's DELETE, the cut-off bound.
QString SqlPuliziaIntera();

// "Compressione Archivi": critical message with the error's description.
void MostraErroreArchivi(const QString& descrizione);

#pragma once
// The print run of the print form: the checks of the pallet on screen, then for every pallet asked for
// the steps of PassiStampa.h - the next free SSCC of the brand's numerator and the label data, the label
// made whole, the archive row, the label handed over - and the product's last production date.
//
// No SSCC is ever issued twice, whatever stops the run or is deleted later. A serial is taken in the
// numerator, committed to the disk, before any pallet is archived with it: a stop leaves at worst a gap
// in the serials, never a numerator behind its archive that a delete in the reprint form could give the
// serial back to. To keep to about one durable commit per pallet, a run takes the serials of its next
// pallets at once (RiservaSeriali) and sets the numerator back to the last one it used when it ends, if
// nobody took serials after it meanwhile. A numerator found behind what its archive holds (put back from
// a backup) is brought forward past it before it issues.
//
// No pallet is archived without its label. Everything that can fail in making the label - drawing it,
// encoding its symbols, writing its documents and syncing them to the disk - happens before the pallet's
// archive row is committed, under the same locks; after the commit only the hand-over is left (the
// documents renamed into PDF/, or given to the printer's queue, or the preview shown). A label that
// cannot be made refuses its pallet before it is archived. A stop in the hand-over's instant, or a PDF
// folder that refuses the hand-over's rename, leaves the made document held back under the pallet's SSCC
// and mark (its print time and a digest of its product and brand), which the next start publishes
// (EtichetteSospese.h).
//
// Anything else that would stop a pallet (an unreadable weight, a damaged layout, a picture or barcode
// the engine cannot draw, a full numerator, a full disk or PDF folder, a DataBase.mdb that is read-only
// or held by another program) is found before that pallet writes anything: a pallet takes DataBase.mdb's
// write lock, then the archive's. A refusal, and the engine's own messages, are shown only once both
// locks are released. A run stopped after a pallet's archive row says how many pallets of the run are
// printed and archived.

#include "CampiStampa.h"
#include "PassiStampa.h"
#include "model/Pallet.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <optional>

class StampaEtichette;

struct AmbienteCorsa
{
    StampaEtichette* stampa = nullptr;
    // After each pallet: the serial just issued, for the main window's "Numero prossimo pallet".
    std::function<void(int seriale)> prossimoPallet;
};

struct EsitoCorsa
{
    int palletCompletati = 0;
    bool chiudi = false; // every pallet asked for went through: the form closes
    QString fuoco;       // the box that takes the focus after a refusal ("" none)
};

// Runs the print run on the form's boxes, CorsaStampa's steps in their order. `erroreDate` is the
// recompute's refusal of the dates (a shelf life that gives no best-before date), "" when the dates are
// good. Every message goes through the messenger.
EsitoCorsa EseguiCorsaStampa(CampiStampa& campi, const QString& erroreDate, const AmbienteCorsa& ambiente);

// ---- The checks before a run -----------------------------------------------------------------------------

// What the operator asked of a run, besides the pallet: the boxes' texts as they stand.
struct RichiestaCorsa
{
    QString numerazione;            // the brand's SSCC numerator
    QString pallet;                 // pallets to label
    QString copie;                  // label copies per pallet
    QString erroreDate;             // the recompute's refusal of the dates, "" when they are good
    bool lottoModificabile = false; // a lot typed by hand: its box takes the focus when empty
};

struct ControlloCorsa
{
    QString rifiuto;                            // why the run cannot start, "" when it can
    QString fuoco;                              // the box that takes the focus after the refusal ("" none)
    int pallet = 0;                             // pallets to label (0 or less: none)
    int copie = 0;                              // label copies per pallet
    std::optional<platform::Database> db;       // the products' database, open for the run
    std::optional<platform::Database> attivita; // the archive, open for the run
    bool ok() const { return rifiuto.isEmpty(); }
};

// The checks before anything is numbered, printed or written: quantity, the GTINs' check digits, lot,
// numerator, both databases open (the archive is never made here: a missing one refuses the run, naming
// its file), dates, count of pallets and copies, and a printer ready (a preview needs none).
ControlloCorsa ControllaCorsa(const Pallet& pallet, const RichiestaCorsa& richiesta, StampaEtichette& stampa);

// ---- The run's steps ----------------------------------------------------------------------------------------

// The serials a run holds on its numerator. While the numerator's stored serial is `cima`, which the
// run committed to the disk when it took them, or ahead of it (another station took the serials after
// them), the serials after `ultimo` up to `cima` are the run's to issue without writing DataBase.mdb.
// When the run ends the numerator is set back to `ritorno`, the last serial it issued, unless it no
// longer stands at `cima`.
struct RiservaSeriali
{
    bool attiva = false;
    qint64 ultimo = 0;
    qint64 cima = 0;
    qint64 ritorno = 0;
};

// Serials a run takes at once: the pallets it still has to number, at most these.
inline constexpr int SerialiPerRiserva = 100;

// The serial of a run's next pallet, with the numerator's stored serial `numero` just read: the first
// free one of the serials the run holds in `riserva`, while the numerator stands at their top or ahead of
// it; otherwise the first free one after whatever the archive holds ahead of the numerator, with the
// serials the run takes from it (`daRiservare`, at least the one) in `nuova`: the numerator's new stored
// serial is their top, and its set-back point the serial before the first one, or the numerator brought
// forward. Nothing in `libero` when every serial is archived. Writes nothing.
struct SceltaSeriale
{
    std::optional<SerialeLibero> libero;
    std::optional<RiservaSeriali> nuova; // nothing: the serial is among the run's own
};
SceltaSeriale ScegliSeriale(platform::Database& attivita, const PartiSSCC& parti, qint64 numero,
                            const RiservaSeriali& riserva, int daRiservare);

// What a pallet's writes left: the pallet made ready (or refused), a numerator that could not take its
// serial, a label that could not be made (with the engine's messages), and whether the pallet is
// archived: only then is its label made and left for the hand-over. A row committed into the archive
// file the run opened while that file left the archive's name (DatabaseError CommittedElsewhere, in
// `altrove`) is no hand-over's: the pallet is archived where the file went, its label left for the start
// that finds it in the archive (`trattenuta`: false when the printer could not hold it, and it went), or
// nowhere when the file has no name left, its label gone. Its serial stays issued either way.
struct ScritturaPallet
{
    PalletPronto pronto;
    std::optional<platform::DatabaseError> erroreNumeratore;
    EsitoStampaEtichetta etichetta;
    bool archiviato = false;
    std::optional<platform::DatabaseError> altrove;
    bool trattenuta = false;
    platform::CommitMark commit; // its archive row's, once committed (wherever it went)
};

// A pallet's writes, under both write locks (DataBase.mdb's `db` first, the archive's `attivita` second):
// the numerator's stored serial read, the first free serial (in the run's `riserva`, or after whatever
// the archive holds ahead of the numerator) and the label data, into `pallet`; when the serial is not
// the run's yet, the numerator's new serial and `daRiservare` - 1 after it committed to the disk; the
// label made by `stampa`; the archive row committed. Shows nothing: both locks are released when it
// returns. Throws platform::DatabaseError from the archive, the label dropped, but for a row committed
// into a file that left the archive's name meanwhile (ScritturaPallet::altrove).
ScritturaPallet ScriviPallet(platform::Database& db, platform::Database& attivita, const NumerazioneSSCC& numeratore,
                             RiservaSeriali& riserva, int daRiservare, Pallet& pallet, const ModuloEtichetta& modulo,
                             StampaEtichette& stampa);

// The print run on the form's boxes, in the steps EseguiCorsaStampa takes: Controlla once, then
// PalletSeguente for each pallet asked for (Richiesti) until one stops the run, then Concludi when none
// did. A step that returns false has shown why and ends the run; Esito is then the run's outcome. The
// two databases stay open for the whole run: each pallet still commits its own writes.
class CorsaStampa
{
public:
    CorsaStampa(CampiStampa& campi, const AmbienteCorsa& ambiente);
    // The serials the run took and did not use are given back (RilasciaRiserva).
    ~CorsaStampa();
    CorsaStampa(const CorsaStampa&) = delete;
    CorsaStampa& operator=(const CorsaStampa&) = delete;

    // Checks: nothing is numbered, printed or written when one fails (ControllaCorsa); its refusal shown.
    bool Controlla(const QString& erroreDate);
    // The pallets asked for, once checked.
    int Richiesti() const;

    // One pallet, the steps below in their order; a database failure on the way stops the run.
    bool PalletSeguente();
    // The boxes refreshed for the next pallet and its record; the layout read with the first pallet.
    std::optional<Pallet> PreparaPalletSeguente();
    // The brand's numerator, read with the first pallet.
    bool ApriNumeratore();
    // Room on the disks and in the PDF folder for the next pallet's writes.
    bool ControllaSpazio();
    // The writes' outcome shown, once both locks are released: the engine's messages, then a refusal, a
    // numerator not written or a label not made (the pallet not archived either way), or a row committed
    // into an archive file that left its name (the run stops there, naming the SSCC and where it is).
    bool Registrato(const ScritturaPallet& scrittura, const Pallet& pallet);
    // The label handed over, the main window told, the product's last production date written.
    bool StampaPallet(const Pallet& pallet, const ScritturaPallet& scrittura);
    // The numerator set back to the last serial the run issued, when the run took more than it used and
    // nobody took serials after them. A failure leaves the serials a gap, which harms nothing.
    void RilasciaRiserva();

    // After every pallet went through, once the run is over (Termina): the form closes, or "Errore stampa"
    // when none was labelled.
    EsitoCorsa Concludi();
    const EsitoCorsa& Esito() const { return esito_; }

private:
    platform::Database& db();
    // A pallet whose row went into an archive file that left the archive's name during its commit: counted
    // when that file is somewhere, and the run stops with a message that names its SSCC and the file.
    bool ArchiviatoAltrove(const ScritturaPallet& scrittura, const Pallet& pallet);
    // The SSCCs of the run's completed pallets whose archive row reached no file under any name: the archive file
    // lost every name (replaced, removed, moved to another disk) before the station folded the row into it from
    // the journal. `escluso` left out (the pallet a message names itself).
    QStringList SenzaArchivio(const QString& escluso = {}) const;
    // The lines that say where the run's completed pallets are when its archive left its name under it (a copy
    // put back over it, the file moved away or removed): in the file the run opened, not in the one under the
    // name; or in no file at all, each named. `escluso`: as SenzaArchivio. The operation's own notice of those
    // in no file is left out then.
    QString CompletatiAltrove(const QString& escluso = {});
    // ... for a run stopped by `e`, when the archive's files left its name.
    QString ArchiviatiAltrove(const platform::DatabaseError& e);
    int Stampati() const { return int(completati_.size()); }
    // The run is over (it stops, or every pallet went through), before the operator is told: the serials it
    // took and did not use given back, then what it wrote folded into the files and the journals cut to
    // nothing (the operation's end), so that a copy put back once he has been told finds nothing of the old
    // files' waiting to be laid over it.
    void Termina();
    // A message that ends the run, once it is over: a refusal, or a warning.
    void Rifiuta(const QString& testo);
    void Avvisa(const QString& testo);

    // First, so that it ends last: whatever the run wrote, the serials given back as it goes included, is in
    // the files before the operator reads anything.
    OperazioneScritture operazione_;
    CampiStampa& c_;
    AmbienteCorsa ambiente_;
    EsitoCorsa esito_;
    std::optional<ControlloCorsa> controllo_; // holds both databases
    std::optional<ModuloEtichetta> modulo_;
    std::optional<NumerazioneSSCC> numeratore_;
    RiservaSeriali riserva_;
    // The pallets printed and archived: their SSCCs and their archive rows' commits.
    QList<std::pair<QString, platform::CommitMark>> completati_;
    std::optional<QString> utilizzoScritto_;
};

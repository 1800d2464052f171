#pragma once
// The print run of the print form: the checks of the pallet on screen, then for every pallet asked for
// the steps of PassiStampa.h - the next free SSCC of the brand's numerator and the label data, the
// archive row, the numerator's last serial, the label itself - and the product's last production date.
//
// No SSCC is ever issued twice: a pallet's archive row is committed, and then its numerator's new last
// serial, before its label goes to the printer or the preview. A stop at any point leaves at worst an
// archived pallet without a label (reprintable from the archive), never a label whose SSCC the next
// run would issue again. Anything that would stop a pallet (an unreadable weight, a damaged layout, a
// picture or barcode the engine cannot draw, a full numerator, a full disk or PDF folder, a
// DataBase.mdb that is read-only or held by another program, a printer that fails) is found before
// that pallet writes anything: a pallet takes DataBase.mdb's write lock, then the archive's, and
// writes its numerator's serial before its archive row is committed. A refusal is shown only once
// both locks are released. A run stopped after a pallet's archive row says how many pallets of the
// run are printed and archived.

#include "CampiStampa.h"
#include "PassiStampa.h"
#include "model/Pallet.h"
#include "platform/Database.h"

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
    QString rifiuto;                      // why the run cannot start, "" when it can
    QString fuoco;                        // the box that takes the focus after the refusal ("" none)
    int pallet = 0;                       // pallets to label (0 or less: none)
    int copie = 0;                        // label copies per pallet
    std::optional<platform::Database> db; // the products' database, open for the run
    bool ok() const { return rifiuto.isEmpty(); }
};

// The checks before anything is numbered, printed or written: quantity, lot, numerator, dates, count of
// pallets and copies, and a printer ready (a preview needs none).
ControlloCorsa ControllaCorsa(const Pallet& pallet, const RichiestaCorsa& richiesta, StampaEtichette& stampa);

// ---- The run's steps ----------------------------------------------------------------------------------------

// What a pallet's writes left: the pallet made ready (or refused), whether its archive row is committed,
// and the numerator's failure, if any (before the archive row: nothing kept; after it: the pallet is
// archived and its SSCC never issued again).
struct ScritturaPallet
{
    PalletPronto pronto;
    std::optional<platform::DatabaseError> erroreNumeratore;
    bool archiviato = false;
};

// A pallet's writes, under both write locks (DataBase.mdb's `db` first, the archive's `attivita` second):
// the first free serial and the label data (PreparaPallet, into `pallet`), the archive row, the
// numerator `numerazione`'s new serial; then the archive row committed, and then the serial. Shows
// nothing: both locks are released when it returns. Throws platform::DatabaseError from the archive.
ScritturaPallet ScriviPallet(platform::Database& db, platform::Database& attivita, const NumerazioneSSCC& numeratore,
                             const QString& numerazione, Pallet& pallet, const ModuloEtichetta& modulo);

// The print run on the form's boxes, in the steps EseguiCorsaStampa takes: Controlla once, then
// PalletSeguente for each pallet asked for (Richiesti) until one stops the run, then Concludi when none
// did. A step that returns false has shown why and ends the run; Esito is then the run's outcome. The
// two databases stay open for the whole run: each pallet still commits its own writes.
class CorsaStampa
{
public:
    CorsaStampa(CampiStampa& campi, const AmbienteCorsa& ambiente);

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
    // The writes' outcome shown, once both locks are released: a refusal, a numerator not written; the
    // serial issued kept for the next pallet.
    bool Registrato(const ScritturaPallet& scrittura, const Pallet& pallet);
    // The label printed, the main window told, the product's last production date written.
    bool StampaPallet(const Pallet& pallet, const PalletPronto& pronto);

    // After every pallet went through: the form closes, or "Errore stampa" when none was labelled.
    EsitoCorsa Concludi();
    const EsitoCorsa& Esito() const { return esito_; }

private:
    platform::Database& db();

    CampiStampa& c_;
    AmbienteCorsa ambiente_;
    EsitoCorsa esito_;
    std::optional<ControlloCorsa> controllo_; // holds DataBase.mdb
    std::optional<platform::Database> attivita_;
    std::optional<ModuloEtichetta> modulo_;
    std::optional<NumerazioneSSCC> numeratore_;
    int stampati_ = 0; // pallets printed and archived
    std::optional<QString> utilizzoScritto_;
};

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

// Runs the print run on the form's boxes. `erroreDate` is the recompute's refusal of the dates (a
// shelf life that gives no best-before date), "" when the dates are good. Every message goes through
// the messenger.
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

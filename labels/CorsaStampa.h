#pragma once
// The print run of the print form: the checks of the pallet on screen, then for every pallet asked for
// the next free SSCC of the brand's numerator, the label data, the archive row, the numerator's last
// serial, the label itself and the product's last production date.
//
// No SSCC is ever issued twice: a pallet's archive row is committed, and then its numerator's new last
// serial, before its label goes to the printer or the preview. A stop at any point leaves at worst an
// archived pallet without a label (reprintable from the archive), never a label whose SSCC the next
// run would issue again. Anything that would stop a pallet (an unreadable weight, a damaged layout, a
// barcode its data refuse, a full numerator, a database or printer that fails) is found before that
// pallet writes anything, and a refusal is shown only once the archive's write lock is released. A run
// stopped after a pallet's archive row says how many pallets of the run are printed and archived.

#include "CampiStampa.h"
#include "model/Gs1.h"
#include "model/TabellaAttivita.h"
#include "model/SlotEtichetta.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class StampaEtichette;
namespace platform {
class Database;
}

inline const QString TitoloControlloStampa = QStringLiteral("Controllo informazioni per la stampa");
inline const QString TitoloAttenzione = QStringLiteral("Messaggio attenzione");

struct AmbienteCorsa
{
    StampaEtichette* stampa = nullptr;
    // Panel 1 of the main window's status bar: "Numero prossimo pallet : 000042" after each pallet.
    std::function<void(const QString&)> testoStato;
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

// The first serial after `ultimo` whose SSCC the archive does not hold, with that SSCC; at most
// `candidati` serials are tried (all of them by default), on to 999999 and then from 1. Nothing when
// every one tried is archived. The archived SSCCs of the numerator are read in key order from the first
// candidate on, not looked up one by one. `parti` must be well-formed (ComponiSSCC accepts them).
struct SerialeLibero
{
    int seriale = 0;
    QString sscc;
};
std::optional<SerialeLibero> CercaSerialeLibero(platform::Database& attivita, const PartiSSCC& parti, qint64 ultimo,
                                                int candidati = 999999);

// The archive row of a pallet as the boxes hold it, printed at `momento`.
RigaAttivita RigaArchivio(const CampiStampa& campi, const QString& sscc, const QDateTime& momento);

// The label data of a pallet as the boxes hold it.
DatiPallet PalletDaCampi(const CampiStampa& campi, const QString& sscc, int copie);

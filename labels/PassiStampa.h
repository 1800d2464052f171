#pragma once
// The steps of printing a pallet's label, over a pallet record that belongs to no form (Pallet), for
// every form that prints one: the print form's run numbers, archives and prints new pallets with them;
// the reprint form builds the record from the archive row and calls the same layout, label-data and
// printing steps, so that a label printed again carries what the first one carried.
//
//  - ApriModuloEtichetta: the layout, found in the Label folder and read once; what is checked against
//    the label data is what is printed;
//  - DatiEtichettaPallet: the pallet's label data for that layout, refused when the layout prints a
//    measure they leave empty or a barcode they make unprintable;
//  - the numbering: the first free serial of the numerator (CercaSerialeLibero), after whatever the
//    archive holds ahead of it (SerialeArchiviatoAvanti);
//  - the pallet's archive row (RigaArchivio), added to the archive;
//  - the printing: StampaEtichette's label made whole, then handed over.
//
// The numbering and the archive row's insertion run under the archive's write lock, so the serial found free
// is the one archived: they show nothing, and the caller shows why a pallet is refused once the lock is
// released (another station must not wait on the operator reading a message).

#include "StampaEtichette.h"
#include "model/DatiEtichetta.h"
#include "model/Gs1.h"
#include "model/Pallet.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {
class Database;
}

inline const QString TitoloControlloStampa = QStringLiteral("Controllo informazioni per la stampa");
inline const QString TitoloAttenzione = QStringLiteral("Messaggio attenzione");

// ---- The printer -------------------------------------------------------------------------------------------

// What a form that prints reads at every opening: init.set's "Anteprima" into AnteprimaStampa, as it
// stands, and "PrtNome", trimmed, into StampanteEtichette, which `stampa` then makes the current
// printer when it is installed.
void CaricaImpostazioniStampa(StampaEtichette* stampa);

// ---- The layout -------------------------------------------------------------------------------------------

// The layout `nome` (trimmed) of the Label folder, read. Nothing when it cannot be printed, once the
// operator has been told why: a name that would leave the folder, a file that is not there ("Errore
// stampa", after a box "Etichetta non trovata" with its path when `percorso` asks for it, as the print
// form does; the reprint form says "Errore stampa" alone), a file that is damaged or cannot be read, a
// picture the print engine cannot draw (a designed file that is not a picture, an embedded copy damaged
// or empty), an object that lies wholly off the layout's page (ModuloNonStampabile).
enum class PercorsoMancante { Mostra, Taci };
std::optional<ModuloEtichetta> ApriModuloEtichetta(const QString& nome,
                                                   PercorsoMancante percorso = PercorsoMancante::Mostra);

// ---- Label data ---------------------------------------------------------------------------------------------

// The counts and measures of a pallet, as the print run checks them before it numbers a pallet and the
// reprint before it prints one again, so that both refuse the same: no cases ("Inserire quantita' ",
// also for a blank box or one without a number), then what the label and the archive row refuse
// (ErroreConteggi: a count with a fraction, layers that are no whole number, a negative count, variant
// or shelf life, a volume or weight that is no number or negative). "" when they pass; otherwise why,
// with the box that holds the value in `casella`; a box the operator cannot correct on the form is the
// caller's to tell (RifiutoCasella).
QString ControllaConteggi(const Pallet& pallet, QString& casella);

// The label data of `pallet` for `modulo`, filled into `dati` (the slots a pallet does not fill are left
// as they are). "" when the label can be printed; otherwise why not, in Italian: a measure or count the
// data cannot read, a count with a fraction, a measure slot the layout prints but the value does not
// fit, a measure the layout prints left blank or too small for the slot's decimals (it would print 0),
// a barcode field the data make unprintable (built as the print engine builds it) or too long for the
// layout's page, a lot that leaves a barcode's lot empty, a text with a character no installed font
// draws. With a refusal of a value the operator typed, `casella` (when given) takes the form box that
// holds it, for the focus to go back to ("" otherwise).
QString DatiEtichettaPallet(const Pallet& pallet, const ModuloEtichetta& modulo, DatiEtichetta& dati,
                            QString* casella = nullptr);

// ---- Numbering ----------------------------------------------------------------------------------------------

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

// Serials run from 1 to 999999 and then from 1 again; a numerator's stored last serial is 0 before its
// first (or any value outside 1 to 999999, which ProssimoSeriale restarts from), standing where 999999
// does. "Ahead" of a stored serial are the serials it issues next, the first half of the cycle after it.

// How many serials after the stored `ultimo` the serial `seriale` comes: 1 for the next one, 0 for
// `ultimo` itself, 999998 for the one before it.
qint64 PassiTraSeriali(qint64 ultimo, qint64 seriale);
// The serial `passi` serials after the stored `ultimo` (before it for a negative count).
int SerialeDopo(qint64 ultimo, qint64 passi);
// Whether `seriale` is ahead of the stored `ultimo`: among the half cycle it issues next.
bool SerialeAvanti(qint64 ultimo, qint64 seriale);

// The archived serial of the numerator farthest ahead of `ultimo` within half the cycle: one the
// numerator issued after a stored serial that did not keep it (a numerator put back from a backup, or
// written by an older version of the station after its archive row). Nothing when the archive holds
// none ahead. `parti` must be well-formed.
std::optional<int> SerialeArchiviatoAvanti(platform::Database& attivita, const PartiSSCC& parti, qint64 ultimo);

// The numerator a pallet takes its SSCC from: its name (for messages and its row) and its well-formed parts.
struct NumerazioneSSCC
{
    QString nome;
    PartiSSCC parti;
};

// A new pallet made ready: its serial (its SSCC is in the record) and its label data, or why it cannot
// be archived and printed.
struct PalletPronto
{
    int seriale = 0;
    DatiEtichetta dati;
    QString rifiuto; // "" when it can
    QString fuoco;   // the box holding the value refused, "" for none
    bool ok() const { return rifiuto.isEmpty(); }
};

// Before `sscc` (18 digits) leaves the archive: the numerators of DataBase.mdb that issue it and whose
// stored serial stands behind it are brought forward to the farthest serial the archive holds ahead of
// them, in a write transaction of DataBase.mdb's own, committed to the disk, so that the delete cannot
// give the serial back to them. Nothing is written when none stands behind. The number of numerators
// moved; throws platform::DatabaseError.
int TieniSerialeEmesso(platform::Database& db, platform::Database& attivita, const QString& sscc);

#pragma once
// The reprint form frmRistampa without its widgets: one printed pallet of the archive per opening,
// found by its SSCC, shown as it was printed with its dates and automatic lot recomputed in the current
// formats, a few boxes open to change by the pallet's state, then printed again or deleted.
//
// The boxes are the print form's (CampiStampa), so the recompute (RicalcolaCampi), the layout, GTIN
// and label-data steps and the printing (PassiStampa.h, StampaEtichette::PrintDati) are the print
// form's own: a label printed again carries what the first one carried.

#include "labels/CampiStampa.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

class StampaEtichette;

// How a box looks once the pallet's state has spoken.
enum class AspettoCasella {
    Modificabile,     // free, in the tab order, light cyan
    BloccatoBianco,   // locked, out of the tab order, white
    BloccatoFinestra, // locked, out of the tab order, the window colour
};

// The reprint form's boxes: the print form's (txtQuantita holds the copies), the SSCC box, the first
// print's time and what the pallet's state decides.
struct CampiRistampa : CampiStampa
{
    QString txtSSCCCode;
    QString lblOraStampa; // DataStampa as stored, " " when the archive has none

    bool datiVisibili = false; // the data boxes and their captions (waiting for a code: hidden)
    bool visTrova = true;      // cmdTrova(0)
    bool visStampa = false;    // cmdStampa
    bool visElimina = false;   // cmdElimina
    bool ssccBloccato = false; // a pallet is shown: its SSCC cannot change in this opening
    AspettoCasella aspettoCartoni = AspettoCasella::Modificabile;
    AspettoCasella aspettoAggDisp = AspettoCasella::Modificabile; // txtAgg, txtDisp
    AspettoCasella aspettoMisure = AspettoCasella::Modificabile;  // txtStrati, txtPesoN, txtPesoL, txtVolume
};

// ---- The code ----------------------------------------------------------------------------------------------

struct CodiceSSCC
{
    QString codice; // 20 characters: two (normally the AI "00") and the 18 of the SSCC
    QString errore; // "Codice SSCC inserito non è valido" or "... non è formalmente valido"; "" when good
    bool ok() const { return errore.isEmpty(); }
    QString sscc() const { return codice.mid(2); }
};

// A typed or scanned SSCC: its digits and capital letters, in order (a leading symbology identifier
// such as "]C1", brackets, blanks, hyphens and lower-case letters dropped, so "(00)" + 18 digits is
// taken whole), and of those the first 20 (a symbol scanned whole goes on with its GTIN and count); 18
// of them get "00" in front; 20 are taken with their two leading characters; anything else is refused,
// and so is a check digit that the first 17 of the SSCC do not give.
CodiceSSCC NormalizzaSSCC(const QString& testo);

// ---- The archive row on the boxes --------------------------------------------------------------------------

// The pallet's archive row into the boxes, with its Null rules, and the format descriptions of date.set.
// The pallet's state is left to ApplicaStato. "" when done; otherwise why the pallet cannot be shown (a
// production date that is no date).
QString RiempiDaRiga(CampiRistampa& campi, const QSqlRecord& riga);

// The state of an archived pallet (Stato): nothing when the column holds no value.
// Exactly "P": printed here, changeable and deletable; exactly "A": locked and not printable; any
// other (a "P" with blanks too): locked but printable.
void ApplicaStato(CampiRistampa& campi, const std::optional<QString>& stato);

// ---- The logic -------------------------------------------------------------------------------------------------

class LogicaRistampa
{
public:
    struct Ambiente
    {
        QString versione; // "00.01.00", for the window caption
        StampaEtichette* stampa = nullptr;
    };

    explicit LogicaRistampa(Ambiente ambiente);

    // What a step asks of the window: the control to take the focus (an object name; "" none), its
    // text selected, and whether the form closes.
    struct Dopo
    {
        QString fuoco;
        bool chiudi = false;
    };

    // Form_Load: the preview flag and the printer from init.set.
    void carica();
    // Form_Activate: the caption, then ImpostaCampi.
    void attiva();
    // ImpostaCampi: the lot, copies and SSCC boxes' final state.
    void impostaCampi();

    // The look-up of the SSCC box's text (leaving the box, Enter or "}", the archive grid's choice).
    Dopo cerca();
    // The archive grid has closed with CodiceScelto: "" nothing, the character of code 255 empties the
    // SSCC box, anything else is looked up.
    Dopo sceltaDaArchivio(const QString& codiceScelto);

    // ---- Field rules ---------------------------------------------------------------------------------
    void esciCartoni();  // txtCartoni_LostFocus
    Dopo esciQuantita(); // txtQuantita_LostFocus: copies 1 or 2

    // ---- Commands ------------------------------------------------------------------------------------
    Dopo stampa(); // cmdStampa: the reprint
    // cmdElimina: the delete, after two questions. The pallet's serial stays issued: a numerator behind it
    // is brought forward over it first (TieniSerialeEmesso).
    Dopo elimina();

    CampiRistampa& campi() { return campi_; }
    const QString& titolo() const { return titolo_; }

private:
    Dopo inAttesa(const QString& fuoco); // back to waiting for a code

    Ambiente ambiente_;
    CampiRistampa campi_;
    QString titolo_ = QStringLiteral("Ristampa");
};

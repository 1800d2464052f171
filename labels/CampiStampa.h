#pragma once
// The boxes of the print form: what the form shows of a pallet between its opening and its print run.
// The opening and the recompute fill them, the operator edits some of them; the recompute and the print
// run take the pallet from them as a record of no form (PalletDaCampi), from which its dates, label data
// and archive row are derived. Names are those of the form's controls (txtLotto is txtLotto(0)).

#include "model/Pallet.h"

#include <QString>
#include <array>

struct RecordBrand;

struct CampiStampa
{
    // ---- Shown boxes -------------------------------------------------------------------------------
    QString txtCodice;
    QString txtDescrizione1;
    QString txtDescrizione2;
    std::array<QString, 2> txtCodiceITF; // item GTIN-14, case GTIN-14
    QString txtCodiceArticolo;
    QString txtTipoLotto; // "03  «pattern»": format number, two blanks, the pattern
    QString txtTipoStampaProduzione;
    QString txtTipoStampaScadenza;
    QString txtTipoTMC; // "Giorni", "Settimane", "Mesi" or "???"
    QString txtValoreTMC;
    QString txtFineMese;    // "S" or "N"
    QString txtCartoni;     // cases per pallet (editable)
    QString txtPezzi;       // pieces per case
    QString txtPezziPallet; // a label: pieces per pallet, "###,##0"
    QString txtFormato;
    QString txtStrati; // editable
    QString txtVariante;
    QString txtPesoN;               // editable
    QString txtPesoL;               // editable
    QString txtVolume;              // editable
    std::array<QString, 3> txtAgg;  // extra fields typed for this print (editable)
    std::array<QString, 3> lblAgg;  // their captions, from the brand
    std::array<QString, 5> txtDisp; // free fields (editable)
    std::array<QString, 5> Label4;  // their captions, from the settings
    QString txtDataProd;            // production date "dd/mm/yyyy" (locked)
    QString txtBrand;
    QString txtDBrand;   // a label: the brand's description
    QString txtLotto;    // the lot (editable when typed by hand)
    QString txtScadenza; // best-before date "DD/MM/YYYY"
    QString txtQuantita; // pallets to label (editable)

    // ---- Hidden boxes --------------------------------------------------------------------------------
    QString txtCodiceTipoTMC;  // "1" days, "2" weeks, "3" months, " " none
    QString txtStampaScadenza; // format numbers "00"
    QString txtStampaProduzione;
    QString txtStampaLotto;
    QString DescStampaScadenza; // the patterns found in date.set for them
    QString DescStampaProduzione;
    QString DescTipoLotto;
    QString txtProduzioneAMG;  // "YYMMDD"
    QString txtProduzioneGMA;  // "DD/MM/YYYY"
    QString txtDataProduzione; // production date as printed
    QString txtScadenzaAMG;    // "YYMMDD"
    QString txtScadenzaGMA;    // best-before date as printed
    QString txtID;             // the brand's identifier
    QString txtCopie;          // label copies per pallet
    QString txtEtichetta;      // the brand's layout file name
    QString txtNumerazione;    // the brand's SSCC numerator

    // ---- Visibility and state ------------------------------------------------------------------------
    // A box and its caption are shown together; the brand decides layers, variant, weights and volume,
    // the product the extra fields, the settings the free fields.
    bool visStrati = true;
    bool visVariante = true;
    bool visPesoN = true;
    bool visPesoL = true;
    bool visVolume = true;
    std::array<bool, 3> visAgg{true, true, true};
    std::array<bool, 3> visLblAgg{true, true, true};
    std::array<bool, 5> visDisp{true, true, true, true, true};
    bool lottoBloccato = true; // automatic lot: the box is locked
};

// The pallet the boxes show: every box that its dates, its label data or its archive row read, taken
// once, as it stands. The SSCC stays empty and the copies at 1: the print run numbers the pallet and
// reads the copies.
Pallet PalletDaCampi(const CampiStampa& campi);

// ---- Steps on the boxes that the print and the reprint form share ------------------------------------

// The recompute of dates and lot on the boxes: the three format texts read again from date.set, then
// RicalcolaDateLotto on the pallet the boxes show, its texts put into their boxes (a text it leaves
// unset keeps its box), and the lot box locked when lots are automatic. The refusal of the dates, ""
// when they are good.
QString RicalcolaCampi(CampiStampa& campi, bool lottoAutomatico);

// The boxes as a pallet is printed and archived with them: the brand's layout, or the default one
// (EtichettaBase, which otherwise takes the brand's), and the GTIN-14 forms of the codes.
void PreparaCampiStampa(CampiStampa& campi);

// The format text of a format-number box in a date.set section ("Produzione", "TMC", "Lotto"),
// trimmed; "" when the key is missing.
QString FormatoDateSet(const QString& sezione, const QString& numeroFormato);

// The refusal of a pallet without a lot: "Inserire il lotto"; and when the lot is computed (`automatico`)
// from a format that date.set does not hold (`formato` empty: an empty or cut file, a format number
// without its format), which format and which file, and that the format is to be added there, since the
// box is locked and the operator cannot type the lot. `numeroFormato` is the lot's format-number box
// ("03", or "03  «pattern»" as the box shows it).
QString TestoLottoMancante(const QString& numeroFormato, const QString& formato, bool automatico);

// Whether the print form lets the operator type into its box `nome` (an object name): the cases, layers,
// weights, volume, extra and free fields, the lot and the pallets to label. The other boxes show the
// product's and the brand's values as stored.
bool CasellaScrivibile(const QString& nome);

// A refusal of the value in the print form's box `casella`, as the operator reads it. A box the operator
// cannot correct there (one not CasellaScrivibile, one the brand hides, the lot when it is computed)
// shows the product's value as stored: the text says to correct the product in its form, and no box
// takes the focus (`casella` emptied). Otherwise the text as it is.
QString RifiutoCasella(const CampiStampa& campi, const QString& testo, QString& casella);

// The shown name of a best-before unit code: "Giorni", "Settimane", "Mesi", "???" for any other.
QString DescrizioneUnitaTMC(const QString& codice);

// A count of copies from the settings (CopieEtichetta, CopieRistampa) as a form's box starts from it:
// the dialog offers 1 to 4 and stores "0" when none was chosen; anything outside 1-4 prints one copy.
QString CopieImpostate(int copie);

// The field of the record that the form's box `nome` shows ("txtLotto_0" is txtLotto, "txtAgg_2" is
// txtAgg[2]); nullptr for a name that is no box of the record.
QString* CampoDiCasella(CampiStampa& c, const QString& nome);

// Which optional boxes a pallet's brand shows, on both forms: layers, variant, weights and volume as the
// brand uses them, and the captions of the extra fields that the brand gives; without a brand
// (`brand` nullptr) none of them.
void VisibilitaBrand(CampiStampa& campi, const RecordBrand* brand);

#pragma once
// One pallet as a form holds it, belonging to no form: the print form fills it once from its boxes,
// the reprint form once from the pallet's archive row. From it come the recompute of its dates and lot
// (RicalcolaDateLotto, DateLotto.h), its label data (RiempiDatiEtichetta, SlotEtichetta.h) and its
// archive row (RigaArchivio, here), so that a label printed again carries what it carried the first
// time and the archive holds what the label shows.
//
// Texts stay as the boxes show them (blanks, masks and all): each derivation applies its own rules
// (the label trims, the archive puts one blank in place of an empty text and reads counts by their
// leading digits), and those rules are what a reprint must repeat. Weights and volume are read by the
// label's one rule, the regional settings', for the label and for the archive alike.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>

struct RigaAttivita;

struct Pallet
{
    QString SSCC; // 18 digits; empty until the pallet is numbered

    // ---- Product and brand ---------------------------------------------------------------------------
    QString Codice; // txtCodice
    QString Descrizione1;
    QString Descrizione2;
    QString CodiceArticolo; // txtCodiceArticolo
    QString Formato;
    QString CodiceITFArticolo; // txtCodiceITF(0); the print run checks it (ErroreGtin14) and normalises it
    QString CodiceITFCartone;  // txtCodiceITF(1), likewise
    QString Brand;             // txtBrand
    QString DescBrand;         // caption of txtDBrand
    QString ID;                // txtID, the brand's identifier

    // ---- Quantities, as shown ------------------------------------------------------------------------
    QString Cartoni;     // txtCartoni, cases per pallet (its leading number)
    QString Pezzi;       // txtPezzi, pieces per case (its leading number)
    QString PezziPallet; // caption of txtPezziPallet ("1.200"), read under the regional settings
    QString Strati;
    QString Variante;  // txtVariante as shown: two digits, or " " for none
    QString Volume;    // txtVolume, txtPesoL, txtPesoN: read under the regional settings,
    QString PesoLordo; // blank reads as 0
    QString PesoNetto;
    std::array<QString, 5> Disp{}; // txtDisp(0..4), printed and archived even when hidden
    std::array<QString, 3> Agg{};  // txtAgg(0..2)

    // ---- Dates and lot: what the recompute reads -----------------------------------------------------
    QString DataProd;          // production date "dd/mm/yyyy" (the print form puts the main window's
                               // working date there first when its box is empty)
    QString CodiceTipoTMC;     // "1" days, "2" weeks, "3" months, " " none
    QString ValoreTMC;         // the shelf-life count, as text
    QString FineMese;          // "S": best-before at the end of its month
    QString TipoLotto;         // the format-number boxes: the lot's as shown ("03  «pattern»"),
    QString StampaScadenza;    // the best-before and production dates' hidden ones ("01");
    QString StampaProduzione;  // their leading two characters are the format numbers archived
    QString FormatoProduzione; // the format texts read from date.set (sections Produzione, TMC, Lotto,
    QString FormatoScadenza;   // key ChiaveFormato of the format-number box), trimmed; "" when none
    QString FormatoLotto;

    // ---- Dates and lot: what the recompute gave (or the operator typed) -------------------------------
    QString ProduzioneAMG;  // "YYMMDD"
    QString DataProduzione; // production date as printed
    QString ScadenzaAMG;    // "YYMMDD"
    QString Scadenza;       // best-before date "DD/MM/YYYY"
    QString ScadenzaGMA;    // best-before date as printed
    QString Lotto;          // txtLotto(0), as typed or computed

    // ---- The label itself ------------------------------------------------------------------------------
    int Copie = 1; // label copies per pallet
    QTime Ora;     // time printed in slot 64; invalid: the clock's time when the slots are filled
};

// The archive row of the pallet, printed at `momento`: texts trimmed or kept as shown, one blank for an
// empty one, counts by their leading digits, weights and volume as the label read them, the format
// numbers by their first two characters.
RigaAttivita RigaArchivio(const Pallet& pallet, const QDateTime& momento);

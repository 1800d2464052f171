#pragma once
// The printing of one pallet's label, behind a small interface: the print form's and the reprint
// form's print runs call it once per pallet with the layout they checked and the label data they
// filled. The program prints through the shared print engine (StampaMotore); tests put a recording
// stand-in in its place (StampaRegistrata), so a run can be followed without a printer.
//
// Also here: which label slots a layout prints, since both forms check a layout before they number a
// pallet (where its file lives is model/PercorsoModulo.h).

#include "model/DatiEtichetta.h"
#include "model/ModuloFile.h"
#include "print/barcode/ErroreBarcode.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// A layout read for a run: the name it was asked by, its file in the Label folder, and what was read,
// which is what is checked against the label data and what is printed.
// The barcode fields of a layout already built whole with the same filled-in data (see
// BarcodeNonStampabile): the pallets of a run differ mostly in their SSCC, so the other symbols are
// built once per run.
using BarcodeVerificati = QSet<QString>;

struct ModuloEtichetta
{
    QString nome;
    QString percorso;
    Modulo modulo;
    mutable BarcodeVerificati barcodeVerificati;
};

struct EsitoStampaEtichetta
{
    QString errore; // Italian, for the operator; empty when the label went to the printer or the preview
    bool ok() const { return errore.isEmpty(); }
};

class StampaEtichette
{
public:
    virtual ~StampaEtichette() = default;

    // Makes the printer that StampanteEtichette names the current printer when it is installed; the
    // current printer stays otherwise. The forms call it when they open, so that a changed PrtNome takes
    // effect at the next opening.
    virtual void ImpostaStampante() = 0;

    // "" when a label can be printed now, otherwise why not: checked before a pallet is numbered.
    virtual QString ControllaStampante() = 0;

    // "" when the documents the printer writes have room on their disk now, otherwise why not: checked
    // before each pallet is numbered, as the databases are. A printer that writes no file, and the
    // preview, always have room.
    virtual QString ControllaSpazio() { return {}; }

    // Prints the layout with the label data `dati`: once per copy (the leading number of slot 88) as
    // one printer document each, or, when AnteprimaStampa is "1", once into the preview with slot 88
    // as "1". A copies value of 0 prints nothing. A copy that fails ends the run of copies and is taken
    // back (nothing of it printed or previewed); so is a copy of which the engine skipped a step, since
    // it misses a barcode or a picture.
    virtual EsitoStampaEtichetta PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati) = 0;
};

// The program's printing: the shared print engine MotoreStampa.
class StampaMotore : public StampaEtichette
{
public:
    void ImpostaStampante() override;
    QString ControllaStampante() override;
    QString ControllaSpazio() override;
    EsitoStampaEtichetta PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati) override;
};

// A stand-in that keeps every label it is asked to print, with the label data as they were.
class StampaRegistrata : public StampaEtichette
{
public:
    struct Etichetta
    {
        QString percorsoModulo;
        DatiEtichetta dati;
        int copie = 0; // documents it would have sent (1 in preview)
        bool anteprima = false;
    };

    void ImpostaStampante() override;
    QString ControllaStampante() override { return erroreStampante; }
    EsitoStampaEtichetta PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati) override;

    QList<Etichetta> etichette;
    int stampantiImpostate = 0;
    QString erroreStampante; // what ControllaStampante answers
    QString erroreStampa;    // when set, every PrintDati fails with it (nothing kept)
    int falliscaDopo = -1;   // when >= 0, PrintDati fails with erroreStampa once this many labels are kept
};

// The label slots whose placeholders "<NN>" a layout's text and barcode fields hold.
QSet<int> SlotUsati(const Modulo& modulo);

// A barcode field of a layout that cannot be printed with a pallet's label data.
struct BarcodeRifiutato
{
    QString caption; // the field's caption as designed, placeholders unfilled
    ErroreBarcode errore;
};

// The first barcode field of the layout that the label data `dati` make unprintable: each field's
// caption is built into its symbol as the print engine builds it (the same slot filling, the same
// barcode library, its modules fitted to the current printer's dots), and the symbol must lie on the
// layout's page with its quiet zones (ControllaSimboloNellaPagina): a long lot can make a symbol run
// off the label. Nothing when every barcode can be printed. With `verificati`, a field whose caption
// and whose slots (those it names, and those their values name in turn) hold what they held when it was
// last built whole is not built again.
std::optional<BarcodeRifiutato> BarcodeNonStampabile(const Modulo& modulo, const DatiEtichetta& dati,
                                                     BarcodeVerificati* verificati = nullptr);

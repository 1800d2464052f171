#pragma once
// The printing of one pallet's label, behind a small interface: the print form's and the reprint
// form's print runs call it once per pallet with the layout they checked and the label data they
// filled. The program prints through the shared print engine (StampaMotore); tests put a recording
// stand-in in its place (StampaRegistrata), so a run can be followed without a printer.
//
// A label is printed in two steps, so that a new pallet is archived only once its label exists: the
// label is made whole (PreparaEtichetta: drawn, encoded, written and synced to the disk, held back from
// the printer), the pallet is archived, and then the label is handed over (ConsegnaEtichetta: its
// documents renamed into PDF/ or given to the printer's queue) - or dropped (ScartaEtichetta) when the
// pallet could not be archived.
//
// Also here: which label slots a layout prints, since both forms check a layout before they number a
// pallet (where its file lives is model/PercorsoModulo.h; the checks of its pictures, objects and
// barcodes, which the designer's test print makes too, are print/ModuloStampa.h's).

#include "model/DatiEtichetta.h"
#include "model/ModuloFile.h"
#include "platform/Messenger.h"
#include "print/ModuloStampa.h"
#include "print/Stampanti.h"

#include <vector>

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// A layout read for a run: the name it was asked by, its file in the Label folder, and what was read,
// which is what is checked against the label data and what is printed, with its barcode fields already
// built whole.
struct ModuloEtichetta
{
    QString nome;
    QString percorso;
    Modulo modulo;
    mutable BarcodeVerificati barcodeVerificati;
};

struct EsitoStampaEtichetta
{
    EsitoStampaEtichetta() = default;
    EsitoStampaEtichetta(QString testo)
        : errore(std::move(testo))
    {
    }

    QString errore; // Italian, for the operator; empty when the label went to the printer or the preview
    // The print engine's own messages met while the label was made (its routine error report), which
    // PreparaEtichetta does not show: the caller shows them once it holds no lock.
    QList<platform::Message> messaggi;
    // The hand-over failed, but the label is whole and waits in PDF/.in-corso: the next start publishes
    // it for its pallet, so a reprint would give the pallet a second label.
    bool inAttesa = false;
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

    // Makes the label of the layout with the label data `dati`, whole, and holds it back: once per copy (the
    // leading number of slot 88) as one printer document each, every one drawn, written and synced to the
    // disk, and named after the pallet's SSCC (slot 0) and `marca`, the mark of the archive row it is to
    // take (MarcaEtichetta, SiglaEtichetta), so that the next start can publish what a stop leaves held
    // back for that very pallet, and remove the rest; with no mark, named after nothing, for the next
    // start to remove. A copies value of 0 makes nothing. A copy that fails, or of which the engine
    // skipped a step (it misses a barcode or a picture), drops every copy made: nothing of the label is
    // left. In preview (AnteprimaStampa "1") nothing is made yet: the preview is the hand-over.
    virtual EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                                  const QString& marca) = 0;
    // Hands the label made over: each copy renamed into PDF/ or given to the printer's queue, in order; or,
    // in preview, the label shown in the preview with slot 88 as "1". A copy that fails ends the
    // hand-over and drops the copies after it; the message says how many went out before it.
    virtual EsitoStampaEtichetta ConsegnaEtichetta() = 0;
    // Drops the label made, if any: its pallet was not archived.
    virtual void ScartaEtichetta() = 0;
    // Leaves the label made for the next start, which publishes it once the archive under its name holds
    // its pallet with the mark it was made with (EtichetteSospese.h): its pallet is archived in a file that
    // is not under the archive's name now. True when it is left so; false when this printer cannot hold a
    // label beyond the process (a queue's document, the preview), and it is dropped.
    virtual bool TrattieniEtichetta()
    {
        ScartaEtichetta();
        return false;
    }

    // Both steps at once, for a label whose pallet is archived already (the reprint); the engine's
    // messages are shown. The label is held under no name: a reprint that fails or stops is told as not
    // done, and leaves the archive as it was, so nothing of it may come out later (the operator prints it
    // again, and the label may carry corrections the archive never took).
    EsitoStampaEtichetta PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati);
};

// The program's printing: the shared print engine MotoreStampa.
class StampaMotore : public StampaEtichette
{
public:
    void ImpostaStampante() override;
    QString ControllaStampante() override;
    QString ControllaSpazio() override;
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override;
    EsitoStampaEtichetta ConsegnaEtichetta() override;
    void ScartaEtichetta() override;
    // A PDF printer's copies stay held back in PDF/.in-corso under their pallet's sigla.
    bool TrattieniEtichetta() override;

private:
    std::vector<Stampanti::DocumentoTrattenuto> copie_;
    // In preview: what the hand-over shows.
    std::optional<ModuloEtichetta> moduloAnteprima_;
    DatiEtichetta datiAnteprima_;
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
        QString marca; // the pallet's mark it was made with (MarcaEtichetta)
    };

    void ImpostaStampante() override;
    QString ControllaStampante() override { return erroreStampante; }
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override;
    EsitoStampaEtichetta ConsegnaEtichetta() override;
    void ScartaEtichetta() override { pronta.reset(); }
    bool TrattieniEtichetta() override;

    QList<Etichetta> etichette;      // the labels handed over
    QList<Etichetta> trattenute;     // the labels left for the next start
    std::optional<Etichetta> pronta; // the label made and not yet handed over
    int stampantiImpostate = 0;
    QString erroreStampante; // what ControllaStampante answers
    QString erroreStampa;    // when set, making a label fails with it (nothing kept)
    int falliscaDopo = -1;   // when >= 0, making a label fails with erroreStampa once this many are kept
    QString erroreConsegna;  // when set, every hand-over fails with it (the label made is dropped)
    // What each label made reports of the engine's own messages, as StampaMotore gathers them for its caller.
    QList<platform::Message> messaggiMotore;
};

// The label slots whose placeholders "<NN>" a layout's text and barcode fields hold.
QSet<int> SlotUsati(const Modulo& modulo);

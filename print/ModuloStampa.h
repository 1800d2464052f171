#pragma once
// Printing a label layout through the print engine: LumoPrint::PrintModulo for a layout in memory and
// LumoPrint::PrintModuloDaFileCfg for a layout file (.lpp), which reads the file and draws it with
// PrintModulo (their bodies live in ModuloStampa.cpp), and the pieces they share with the designer.
//
// PrintModulo(layout, data, images) puts the layout's objects, in their order, on the engine's current
// page - drawn in direct mode, recorded while the engine records for the preview - with the label data
// it is given: a print run's pallet, the designer's sample data. It neither starts nor ends a document:
// callers call it once per label copy and end each copy with EndDoc. A layout in memory is drawn as it
// is: one read from a file has passed LeggiModulo's checks, one the designer built is its own.
//  - The printer takes the layout's orientation when it differs, and, while it is on a user-defined
//    paper size (256), the layout's page width and height; on a standard size the page stays as it is.
//  - Shapes and lines with the record's colour, line style and width; texts with the record's font and
//    their slot placeholders "<NN>" filled from the label data (EspandiVarEtichetta); vertical text at
//    (Left, Top + Height) turned by 90 degrees; pictures stretched over the object's box; barcode fields
//    ("<BC..." captions) as vector symbols at their exact size in millimetres, no text.
//  - Every barcode and every picture gets an object of its own on each call: a recorded page keeps the
//    symbol and the picture it was drawn with, so a later label of the same preview never shows an
//    earlier label's barcode, however many barcodes a layout has.
//
// What it does with bad input (the file's cases are PrintModuloDaFileCfg's):
//  - a file that does not exist: nothing, silently;
//  - a file that is not a layout: the box "File non riconosciuto"; a layout file whose content does not
//    hold together (counts, picture ranges, positions): a box saying why. Nothing is drawn and the
//    printer is not touched;
//  - a file that cannot be read, or a printer that refuses the layout's orientation or size: ErroreStampa
//    to the caller (70 "Autorizzazione negata" for a file it may not read), nothing drawn;
//  - failures of the drawing members (PrintLeft, PrintShape, PrintPicture) are reported by the engine
//    itself ("Errore nella routine di stampa") and end the layout after that object;
//  - any other failing step (a barcode caption or data that its symbology refuses, a symbol that does not lie
//    on the layout's page with its quiet zones, a picture that does not load, a font size or line setting the
//    target refuses, rotated text) draws nothing for that step. Until the layout's first plain text object it
//    ends the call and reaches the caller as ErroreStampa (barcode failures keep their numbers 31001-31009
//    and descriptions); from the first plain text on, the step is skipped, the failure is remembered (a later
//    one replaces it, a further plain text forgets it) and shown at the end in the routine error box titled
//    "LumoPrint.PrintModulo".
//
// A layout file is read once and kept while it stays the same file (same size, times and inode), and a
// picture decoded once per picture file or embedded copy (the layout bytes it lies in, the same for a
// layout drawn again from memory): printing a run of labels reads neither again.

#include "ErroreStampa.h"
#include "OggettoImmagine.h"
#include "barcode/SimboloBarcode.h"
#include "model/DatiEtichetta.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <bitset>
#include <optional>

struct Modulo;
struct OggettoModulo;

// Marks in `presenti` the slots whose placeholder "<NN>" occurs in the text.
void SegnaSegnaposti(const QString& testo, std::bitset<DatiEtichetta::NumeroSlot>& presenti);

// The placeholder pass of a text: for NN = 00, 01, ... 99 in this order, the first occurrence of "<NN>"
// in the text as it stands is replaced by slot NN, unchanged. A second "<NN>" stays as written; a slot
// that brings in a placeholder of a higher slot has it filled later in the same pass, one of its own or a
// lower slot stays as text.
QString EspandiVarEtichetta(const QString& testo, const DatiEtichetta& dati);

// The picture file of a layout's picture object, for loading: "" when the record names no picture; the
// designed file (PathImmagine) when it exists on this computer; otherwise the embedded copy, taken from
// the layout file's bytes `contenutoModulo` and written to a new file of the process's private temporary
// folder, named after the designed file ("logo.bmp" -> "logo-XXXXXX.tmp", a unique name each time).
// A start position of 0 is set to 1 in the caller's record. ErroreStampa when the embedded range lies
// outside the bytes (5) or the copy cannot be written (75).
QString ExtractEmbeddedImage(OggettoModulo& oggetto, const QByteArray& contenutoModulo);

// A picture object of a layout whose picture cannot be drawn: the picture as designed (PathImmagine,
// trimmed) and the engine's error, the one PrintModulo would meet (481 "Immagine non valida" for a file
// or embedded copy that is not a picture, or an empty one; 5 for an embedded range outside the file).
struct ImmagineRifiutata
{
    QString percorso;
    ErroreStampa errore;
};

// The first picture object of `modulo` whose picture does not load as PrintModulo loads it (the
// designed file when it exists on this computer, otherwise the embedded copy); nothing when every one
// loads or names no picture. What it decodes is kept as PrintModulo keeps it, so a label printed next
// decodes none of them again.
std::optional<ImmagineRifiutata> ImmagineNonStampabile(const Modulo& modulo);

// ---- The checks of a layout before it prints -------------------------------------------------------------
// What the engine would leave off a label without a word - a symbol its data refuse, a picture that does
// not load, an object drawn where the page is not - found before anything is printed: a print run checks
// its layout before it numbers a pallet, the reprint before it prints again, the designer's test print
// before its preview. Each says why in the same words, naming the layout `nome`.

// The barcode fields of a layout already built whole with the same filled-in data (see
// BarcodeNonStampabile): the pallets of a run differ mostly in their SSCC, so the other symbols are
// built once per run.
using BarcodeVerificati = QSet<QString>;

// A barcode field of a layout that cannot be printed with a pallet's label data.
struct BarcodeRifiutato
{
    QString caption; // the field's caption as designed, placeholders unfilled
    ErroreBarcode errore;
};

// The first barcode field of the layout that the label data `dati` make unprintable: each field's
// symbol made as the print engine makes it (SimboloCampoBarcode: the same slot filling, the same barcode
// library, its modules fitted to the current printer's dots, and on the layout's page with its quiet
// zones: a long lot can make a symbol run off the label). Nothing when every barcode can be printed.
// With `verificati`, a field whose caption and whose slots (those it names, and those their values name
// in turn) hold what they held when it was last built whole is not built again.
std::optional<BarcodeRifiutato> BarcodeNonStampabile(const Modulo& modulo, const DatiEtichetta& dati,
                                                     BarcodeVerificati* verificati = nullptr);

// A text object of a layout that the label data `dati` make print a character no installed font draws
// (the engine would print a box in its place, with no word: an empty one where no font has the character, a
// filled one for each character of a script no installed font can shape): the object's index in Oggetti and
// the first such character. The text is checked as the engine draws it (placeholders filled, cut to the
// caption's length, trimmed), in the object's font with every font the engine falls back on.
struct TestoRifiutato
{
    qsizetype oggetto = 0;
    char32_t carattere = 0;
};
std::optional<TestoRifiutato> TestoNonStampabile(const Modulo& modulo, const DatiEtichetta& dati);
// Why the layout `nome` cannot print its text: "" when TestoNonStampabile finds nothing, otherwise the
// object and the character, in Italian.
QString TestoModuloNonStampabile(const QString& nome, const Modulo& modulo, const DatiEtichetta& dati);

// The first object of the layout (its index in Oggetti) that lies wholly off the layout's page - the
// header's width and height, which its barcode symbols are checked against too: its box begins past the
// page's right or bottom edge, or ends before its left or top one. The engine would draw it where nothing
// prints. Only an object that prints something counts: a kind the designer does not make, a picture
// object that names no picture, a text with a blank caption, a shape or line in the transparent line
// style or of no extent draws nothing wherever it lies. Barcode fields are BarcodeNonStampabile's, which
// places their symbols. Nothing when every object has a part on the page, or the layout has no page size.
std::optional<qsizetype> OggettoFuoriPagina(const Modulo& modulo);

// The layout's own faults, whatever the data: a picture the engine cannot draw (ImmagineNonStampabile),
// an object wholly off its page (OggettoFuoriPagina). "" when it has none, otherwise why, in Italian.
QString ModuloNonStampabile(const QString& nome, const Modulo& modulo);
// Its barcode fields with the label data `dati` (BarcodeNonStampabile): "" when each can be printed,
// otherwise why the first that cannot, in Italian.
QString BarcodeModuloNonStampabile(const QString& nome, const Modulo& modulo, const DatiEtichetta& dati,
                                   BarcodeVerificati* verificati = nullptr);
// Why the layout `nome` cannot print the refused field `barcode`, in Italian.
QString TestoBarcodeRifiutato(const QString& nome, const BarcodeRifiutato& barcode);

// The symbol of a barcode field `campo` (a text object whose caption is a barcode caption) of `modulo`
// with the label data `dati`, as the engine prints it: the caption's placeholders filled, the data
// prepared and encoded (SimboloDaCaption) with the modules fitted to the current printer's dots, a 2-D
// symbol within the field's box (ControllaSimboloNelCampo), and the symbol with its quiet zones on the
// layout's page where the field places it (ControllaSimboloNellaPagina: a symbol the page's edge cuts
// cannot be read). A layout without a page size is not checked against it.
// Every print of a layout and every check before one (a print run's, a test print's) makes it here.
EsitoBarcode<SimboloBarcode> SimboloCampoBarcode(const Modulo& modulo, const OggettoModulo& campo,
                                                 const DatiEtichetta& dati);

// A barcode symbol handed to the engine's PrintPicture: drawn as filled rectangles stretched over the
// box the engine gives, so at the symbol's own size (Width() x Height() mm) every bar lands at its exact
// millimetres on any target.
class OggettoBarcode : public OggettoImmagine
{
public:
    explicit OggettoBarcode(SimboloBarcode simbolo);

    const SimboloBarcode& simbolo() const { return simbolo_; }

    bool vuota() const override;
    float Height() const override;
    float Width() const override;
    void disegna(QPainter& painter, const QRectF& rettangolo) const override;

private:
    SimboloBarcode simbolo_;
};

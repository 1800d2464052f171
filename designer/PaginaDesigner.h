#pragma once
// What the layout designer's commands (object menu, toolbar, files, code export) need of the designer
// window F_CreaModulo, and nothing more: the object array LbShape1 on the page, the selection and the
// object of the last object menu, the modified mark, the current file and the caption, the page's
// printable size and margins with the ruler units they give, the printer as a layout file records it,
// and the dialogs. The window implements it; the tests implement it on a plain widget with real LbShape
// objects, so every command runs without the window.
//
// The object array. Element 0 is the hidden template: it is never selected, counted, saved or unloaded,
// and every walk skips it. Objects have indexes from 1, ascending, with gaps where objects were deleted;
// a new one takes the index one above the highest loaded. Unloading deletes the object at once (not
// later), so a QPointer to it reads null afterwards.
//
// Two scales. Objects are placed, moved and sized in millimetres from the page's top-left corner (an
// LbShape keeps its box in them). Layout files and the code export store geometry in ruler units, the
// scale the rulers show: across the page's width from |AreaNonStampabileX| over the printable width, down
// its height from |AreaNonStampabileY| over the printable height. ScalaRighelli converts both ways; with
// zero margins it is the identity, to the bit.

#include "model/ModuloFile.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

class DatiEtichetta;
class LbShape;
class LumoPrint;
class QWidget;

// ---- The page's size --------------------------------------------------------------------------------------

// The current printer's printable size in millimetres and the engine's non-printable offsets (0 or
// negative); the page is the printable size plus twice each offset's absolute value.
struct AreaPagina
{
    float LarghezzaStampabile = 0;
    float AltezzaStampabile = 0;
    float AreaNonStampabileX = 0;
    float AreaNonStampabileY = 0;

    float LarghezzaPagina() const;
    float AltezzaPagina() const;
};

// Page millimetres to ruler units and back. Single precision, as the page's scale always was.
class ScalaRighelli
{
public:
    explicit ScalaRighelli(const AreaPagina& area);

    QRectF versoRighelli(const QRectF& mm) const;
    QRectF versoMillimetri(const QRectF& righelli) const;
    float xVersoRighelli(float mm) const;
    float yVersoRighelli(float mm) const;
    float lunghezzaXVersoRighelli(float mm) const;
    float lunghezzaYVersoRighelli(float mm) const;
    float xVersoMillimetri(float righelli) const;
    float yVersoMillimetri(float righelli) const;
    float lunghezzaXVersoMillimetri(float righelli) const;
    float lunghezzaYVersoMillimetri(float righelli) const;

private:
    float origineX_ = 0, origineY_ = 0; // ruler value of the page's left and top edge
    float fattoreX_ = 1, fattoreY_ = 1; // ruler units per page millimetre
    bool identita_ = true;
};

// ---- Dialogs ------------------------------------------------------------------------------------------------

// The font dialog's answer: the font (size in points, strikethrough included) and its colour, &H00BBGGRR.
struct SceltaFont
{
    QFont font;
    qint32 colore = 0;
};

// The designer's modal dialogs. Messages go through platform::Messenger, not through here.
class DialoghiDesigner
{
public:
    virtual ~DialoghiDesigner() = default;

    // A file to save / an existing file to open; "" when cancelled. `cartellaIniziale` as ShowSaveDialog
    // takes it; `estensione` ".lpp", or ".*" for none; `filtro` "description|pattern" pairs.
    virtual QString FileDaSalvare(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                                  const QString& titolo) = 0;
    virtual QString FileDaAprire(const QString& cartellaIniziale, const QString& estensione, const QString& filtro,
                                 const QString& titolo) = 0;
    // The colour dialog started on `iniziale`; nullopt when cancelled.
    virtual std::optional<qint32> Colore(qint32 iniziale) = 0;
    // The font dialog with its effects (strikethrough, underline, colour) started on `iniziale` and
    // `colore`; nullopt when cancelled.
    virtual std::optional<SceltaFont> Font(const QFont& iniziale, qint32 colore) = 0;
    // An input box: the typed answer, "" when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& titolo, const QString& proposta) = 0;
    // The edit-label dialog frmEdit on `captionEdit`: OK writes the new caption into it, Annulla leaves it.
    virtual void ModificaCaption(QString& captionEdit) = 0;
    // Opens a document with the program the desktop associates with its type, without waiting;
    // False when nothing could open it.
    virtual bool ApriDocumento(const QString& percorso) = 0;
};

// ---- The window ---------------------------------------------------------------------------------------------

class PaginaDesigner
{
public:
    virtual ~PaginaDesigner();

    // ---- The object array LbShape1 ------------------------------------------------------------------------
    // Element `indice`, or nullptr when none is loaded there. Element 0 is the template.
    virtual LbShape* LbShape1(int indice) const = 0;
    // The loaded indexes in ascending order, 0 included.
    virtual QList<int> IndiciLbShape1() const = 0;
    // Loads the element one above the highest index loaded: a new LbShape on the page surface that
    // takes the template's properties and box (PreparaDaModello), placed at the page's scale and joined
    // to the window's pointer handling; hidden and not selected, like the template.
    virtual LbShape* CaricaLbShape1() = 0;
    // Unloads (deletes) element `indice`; 0 and indexes not loaded are left alone.
    virtual void ScaricaLbShape1(int indice) = 0;
    // Empties the page: every object unloaded, the ruler cursors and both offsets back to 0. The modified
    // mark, the printer, the page, the grid and the scroll position stay.
    virtual void ScaricaObj() = 0;
    // The page surface, parent of the objects (PicPrinter).
    virtual QWidget* PicPrinter() const = 0;
    // The object of the last object menu (a press with a button other than the left one), or nullptr.
    virtual LbShape* ObjMenu() const = 0;

    // ---- Window state -----------------------------------------------------------------------------------------
    // The modified mark: the toolbar button "Salva" enabled.
    virtual bool Modificato() const = 0;
    virtual void ImpostaModificato(bool modificato) = 0;
    virtual QString FileModuloCorrente() const = 0;
    virtual void ImpostaFileModuloCorrente(const QString& percorso) = 0;
    // The window's caption ("Utility di creazione moduli", or with " - [" path "]").
    virtual void ImpostaCaption(const QString& caption) = 0;
    // Millimetres of the page scrolled out of view, horizontally (x) and vertically (y).
    virtual QPoint ValoriScroll() const = 0;

    // ---- Page and printer ----------------------------------------------------------------------------------
    virtual AreaPagina Area() const = 0;
    // The printer's page the designer shows, as a layout file's header records it: Orientation, PaperSize,
    // and the page's Width and Height in whole twips, as they were when the page was last laid out.
    virtual TestataModulo TestataStampante() const = 0;
    // A layout being opened: the printer takes the file's orientation, and its page Width and Height
    // (rounded to whole twips) when the printer's current paper size is 256 (user-defined). The stored
    // PaperSize is not applied. ReimpostaPrinter follows.
    virtual void ImpostaStampante(const TestataModulo& testata) = 0;
    // Lays the page, rulers and scrolling out again for the current printer.
    virtual void ReimpostaPrinter() = 0;

    // ---- What the test print and the dialogs need ------------------------------------------------------------
    // The engine the designer was opened on.
    virtual LumoPrint& Motore() = 0;
    // The sample label data loaded at opening ([test] of init.set).
    virtual const DatiEtichetta& DatiProva() const = 0;
    virtual DialoghiDesigner& Dialoghi() = 0;

    // ---- Walks over the array, the same for every implementation ---------------------------------------------
    // The objects (template left out), in ascending index order.
    QList<LbShape*> Oggetti() const;
    int IndiceMassimo() const;
    int IndiceDi(const LbShape* oggetto) const; // -1 when not in the array
    // NumObj: the visible objects; NumObjImage: the visible pictures (kind 97); NumeroObjSel: the
    // visible selected objects. Visible means not hidden, whether or not the window is on screen.
    int NumObj() const;
    int NumObjImage() const;
    int NumeroObjSel() const;
    // Clears Evidenziato on every object but element `indice` (0: on all of them).
    void DeevidenziaTutto(int indice);
    ScalaRighelli Righelli() const { return ScalaRighelli(Area()); }
};

// ---- The template ---------------------------------------------------------------------------------------------

// The template's box: at the page's corner, 25 x 25 mm. New rectangles and rounded rectangles take its
// height, horizontal lines and vertical lines its other side before their own sizing by line width.
constexpr float LatoModelloMm = 25.0f;

// Gives the template (element 0) its look: kind 0, Arial 10 points, the template's box, hidden, not
// selected.
void ImpostaModello(LbShape& modello);

// A new element from the template: its persisted properties (LeggiProprieta), its box and its mapping
// onto the page; hidden and not selected. The caller has already put `nuovo` on the page surface.
void PreparaDaModello(LbShape& nuovo, const LbShape& modello);

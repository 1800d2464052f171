#pragma once
// The layout designer's object commands, over the window's seam PaginaDesigner: the object menu (align,
// copy, paste, delete, border, colour, style, font, edit label), the toolbar's new objects and field
// grid. The window owns one instance per opening and calls it from its menu and toolbar; everything the
// commands ask goes through the seam's dialogs.
//
// Kept per opening, so it must live as long as the window: the copy set of "Copia", which follows the
// objects: one deleted or unloaded since is skipped.

#include "PaginaDesigner.h"

#include <QList>
#include <QPointer>
#include <QString>

class LbShape;

class OggettiDesigner
{
public:
    explicit OggettiDesigner(PaginaDesigner& pagina);
    OggettiDesigner(const OggettiDesigner&) = delete;
    OggettiDesigner& operator=(const OggettiDesigner&) = delete;

    // ---- Object menu -------------------------------------------------------------------------------------
    // Each acts on the selected objects; the reference or first value is ObjMenu's (nullptr: nothing).
    void AllineaTop();
    void AllineaLeft();
    void AllineaHeight(); // text objects (95, 96) keep their size
    void AllineaWidth();
    void CopiaOggetti();
    // Pastes the copy set 5 mm right and down of each source, selected, with the source's size.
    void IncollaOggetti();
    // "Incolla" has something to paste.
    bool IncollaDisponibile() const;
    // The copy set emptied, as when the page's objects are dropped.
    void DimenticaCopia();
    void EliminaOggetti();
    void ImpostaBordo();  // "Imposta bordo": 1 to 20, halves to even
    void ImpostaColore(); // "Imposta colore"
    void SetStile(int stile);
    void EditLabel();   // "Edit label" on ObjMenu
    void ImpostaFont(); // "Imposta font"

    // ---- Toolbar ------------------------------------------------------------------------------------------
    // A new object of kind `nTipo` (FormaModulo) 5 mm inside the page's visible corner, selected alone.
    // Texts ask the edit-label dialog, pictures the image dialog; nullptr when the picture was not chosen.
    LbShape* AddShape(int nTipo);
    // "Casellatura per testo": a rectangle of nCaselle boxes nWCas x nHCas mm with vertical dividers.
    void InserisciFormaCaselle(int nCaselle, int nWCas, int nHCas);

    // A barcode caption's look on `o`: the sample of its type and kind as the picture and, when
    // `dimensiona` and the caption gives a height, that height (a text) or width (a vertical text), square
    // for the 2-D symbols. Objects typed, pasted and opened from a file all take it.
    static void ImpostaCampione(LbShape& o, const QString& caption, bool dimensiona);

private:
    QList<LbShape*> selezionati() const;

    PaginaDesigner& pagina_;
    QList<QPointer<LbShape>> oggettiCopiati_;
};

#pragma once
// The designer window's rules that need no window: what its opening reads (the help text, the sample
// label data), the texts of its status panels, the shift of the layout to a ruler offset, and the hand
// work on the page (ManoDesigner): click, modifier-click and band selection, moving and resizing objects
// in whole millimetres, and which items of the object menu apply. Everything works on a PaginaDesigner,
// so the window and the tests' stand-in page run the same code.

#include "PaginaDesigner.h"
#include "model/DatiEtichetta.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <optional>

class LbShape;

// ---- Opening -------------------------------------------------------------------------------------------------

// The help text beside the program, each byte a character of the code page as the file holds it; nullopt
// when the file cannot be read.
std::optional<QString> LeggiTestoAiuto(const QString& percorso);
// The message a missing help text gives: the window still opens, with an empty help panel.
QString TestoAiutoMancante(const QString& percorso);
// The sample label data: slot i is key Format(i, "00") of section "test" of `fileImpostazioni`, trimmed,
// "" when missing.
DatiEtichetta DatiDiProva(const QString& fileImpostazioni);

// ---- Status panels -------------------------------------------------------------------------------------------

namespace TestiStato {
QString Stampante(const QString& nome);     // panel 1: two blanks and the device name
QString OffsetX(qint32 valore);             // panel 2
QString OffsetY(qint32 valore);             // panel 3
QString MargineX(float areaNonStampabileX); // panel 4: the absolute value as a single, and one blank
QString MargineY(float areaNonStampabileY); // panel 5
} // namespace TestiStato

// ---- Offsets --------------------------------------------------------------------------------------------------

// The smallest Left (Top) of the objects, starting from the page's width (height).
float GetMinPosLeft(const PaginaDesigner& pagina);
float GetMinPosTop(const PaginaDesigner& pagina);
// Moves the layout so that its leftmost (nVerso 1) or topmost (2) object starts at the offset, keeping
// its shape. Without objects nothing moves.
void SpostaOggettiByOffset(PaginaDesigner& pagina, qint16 nVerso, qint32 offsetX, qint32 offsetY);

// ---- The object menu -----------------------------------------------------------------------------------------

// Enabled items of the menu `mnu` (and the checked line style) for the object pressed, or for the
// empty page (no object).
struct VociMenu
{
    bool LabelEdit = false;
    bool LabelImpFont = false;
    bool ImpBordo = false;
    bool ImpStile = false;
    bool ImpColore = false;
    bool Allinea = false; // the four align items
    bool Copia = false;
    bool Elimina = false;
    bool Incolla = false;
    // The line style item to check (0-4); nullopt leaves the checks as they were.
    std::optional<qint32> StileSpuntato;
};
VociMenu AbilitaMenu(const LbShape* objMenu, int oggettiSelezionati, bool copiatiPresenti);

// ---- Pointer handling ------------------------------------------------------------------------------------------

// One selected object's box at a press, in whole millimetres.
struct PosObj
{
    qint16 Index = 0;
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
};

class ManoDesigner
{
public:
    // `pixelPerMm`: screen pixels per page millimetre, by which a drag's screen distance is measured.
    ManoDesigner(PaginaDesigner& pagina, double pixelPerMm);

    // ---- On an object (Button 1 left, 2 right, 4 middle; Shift any non-zero modifier; the pointer's
    // ---- place on the screen in pixels) ----
    // True when the press asks for the object menu (any button but the left one alone).
    bool MouseDownOggetto(LbShape& oggetto, int button, int shift, QPointF schermo);
    void MouseMoveOggetto(LbShape& oggetto, QPointF schermo);
    void MouseUpOggetto(LbShape& oggetto);

    // ---- On the empty page (the pointer in page millimetres) ----
    // Clears the selection; the left button starts the band, any other asks for the page menu (True).
    bool MouseDownPagina(int button, QPointF mm);
    void MouseMovePagina(QPointF mm);
    void MouseUpPagina();

    // ---- State ----
    bool InTrascinamento() const { return inTrascinamento_; }
    LbShape* ObjMenu() const;
    // The band while it is shown: its box in page millimetres.
    std::optional<QRectF> Banda() const { return banda_; }
    const QList<PosObj>& ArrayPosObj() const { return arrayPosObj_; }

    // ---- Operations the other commands use ----
    void AlimentaArrayPosObj();
    void EvidenziaInRiquadro();
    static bool ObjInRiquadro(const QRectF& banda, const LbShape& oggetto);

private:
    PaginaDesigner& pagina_;
    double pixelPerMm_;
    bool inTrascinamento_ = false;
    QPointF mouseInizio_;
    PosObj posInizio_;
    QList<PosObj> arrayPosObj_; // entries 1 to n; entry 0 is not kept
    QPointer<LbShape> objMenu_;
    std::optional<QRectF> banda_;
    QPoint riquadroInizio_;
    QPointF inizioBanda_;
};

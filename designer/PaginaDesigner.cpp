/*
 * Implements the page's size, the conversion between page millimetres and ruler units, the walks
 * over the object array that every PaginaDesigner implementation shares, and the template's setup.
 * ScalaRighelli is built from an AreaPagina: the full page extent gives the ratio to the printable
 * extent, and the offsets' absolute values give the ruler origin. The walks use only
 * IndiciLbShape1 and LbShape1, so any implementation of those two gets them. Oggetti drops index
 * 0, and the counters build on it, so the template never enters a count.
 */
#include "PaginaDesigner.h"

#include "LbShape.h"

#include <cmath>

// ---- AreaPagina ----------------------------------------------------------------------------------------------

float AreaPagina::LarghezzaPagina() const
{
    // The offsets are 0 or negative, so fabs turns each into a margin width: printable 200 mm with
    // offset -5 gives a 210 mm page.
    return LarghezzaStampabile + 2.0f * std::fabs(AreaNonStampabileX);
}

float AreaPagina::AltezzaPagina() const
{
    return AltezzaStampabile + 2.0f * std::fabs(AreaNonStampabileY);
}

// ---- ScalaRighelli ---------------------------------------------------------------------------------------------

ScalaRighelli::ScalaRighelli(const AreaPagina& area)
{
    origineX_ = std::fabs(area.AreaNonStampabileX);
    origineY_ = std::fabs(area.AreaNonStampabileY);
    const float larghezza = area.LarghezzaPagina();
    const float altezza = area.AltezzaPagina();
    // A zero-sized page would divide by zero here, so its factor falls back to 1 and the
    // conversions stay finite.
    fattoreX_ = larghezza > 0 ? area.LarghezzaStampabile / larghezza : 1.0f;
    fattoreY_ = altezza > 0 ? area.AltezzaStampabile / altezza : 1.0f;
    // Without margins nothing is computed at all, so a layout read and written again keeps every bit.
    identita_ = origineX_ == 0 && origineY_ == 0;
    if (identita_)
        fattoreX_ = fattoreY_ = 1.0f;
}

float ScalaRighelli::xVersoRighelli(float mm) const
{
    // With printable 200, page 210 and offset -5: origin 5, factor 200/210. Page mm 0 gives 5, mm
    // 105 gives 5 + 100 = 105, and mm 210 gives 205.
    return identita_ ? mm : origineX_ + mm * fattoreX_;
}

float ScalaRighelli::yVersoRighelli(float mm) const
{
    return identita_ ? mm : origineY_ + mm * fattoreY_;
}

float ScalaRighelli::lunghezzaXVersoRighelli(float mm) const
{
    return identita_ ? mm : mm * fattoreX_;
}

float ScalaRighelli::lunghezzaYVersoRighelli(float mm) const
{
    return identita_ ? mm : mm * fattoreY_;
}

float ScalaRighelli::xVersoMillimetri(float righelli) const
{
    // Exact inverse of xVersoRighelli: (105 - 5) / (200/210) gives mm 105 again, up to
    // single-precision rounding.
    return identita_ ? righelli : (righelli - origineX_) / fattoreX_;
}

float ScalaRighelli::yVersoMillimetri(float righelli) const
{
    return identita_ ? righelli : (righelli - origineY_) / fattoreY_;
}

float ScalaRighelli::lunghezzaXVersoMillimetri(float righelli) const
{
    return identita_ ? righelli : righelli / fattoreX_;
}

float ScalaRighelli::lunghezzaYVersoMillimetri(float righelli) const
{
    return identita_ ? righelli : righelli / fattoreY_;
}

// The position goes through the origin, but width and height go only through the factor, because a
// length is a difference of two positions and the origin cancels out.
QRectF ScalaRighelli::versoRighelli(const QRectF& mm) const
{
    return QRectF(xVersoRighelli(float(mm.left())), yVersoRighelli(float(mm.top())),
                  lunghezzaXVersoRighelli(float(mm.width())), lunghezzaYVersoRighelli(float(mm.height())));
}

QRectF ScalaRighelli::versoMillimetri(const QRectF& righelli) const
{
    return QRectF(xVersoMillimetri(float(righelli.left())), yVersoMillimetri(float(righelli.top())),
                  lunghezzaXVersoMillimetri(float(righelli.width())),
                  lunghezzaYVersoMillimetri(float(righelli.height())));
}

// ---- PaginaDesigner --------------------------------------------------------------------------------------------

PaginaDesigner::~PaginaDesigner() = default;

QList<LbShape*> PaginaDesigner::Oggetti() const
{
    QList<LbShape*> oggetti;
    for (int indice : IndiciLbShape1()) {
        // Index 0 is the template, so every count and command built on this list leaves it out.
        // The null check drops an index listed without an object.
        if (indice == 0)
            continue;
        if (LbShape* o = LbShape1(indice))
            oggetti.append(o);
    }
    return oggetti;
}

int PaginaDesigner::IndiceMassimo() const
{
    // Starts at 0, so with only the template loaded the result is 0 and the next new object takes
    // index 1.
    int massimo = 0;
    for (int indice : IndiciLbShape1())
        massimo = std::max(massimo, indice);
    return massimo;
}

int PaginaDesigner::IndiceDi(const LbShape* oggetto) const
{
    // The template itself answers 0, so callers that want only real objects must also reject 0.
    if (!oggetto)
        return -1;
    for (int indice : IndiciLbShape1())
        if (LbShape1(indice) == oggetto)
            return indice;
    return -1;
}

int PaginaDesigner::NumObj() const
{
    int n = 0;
    // Objects just loaded are hidden until shown, so they are not counted yet.
    for (const LbShape* o : Oggetti())
        n += o->isHidden() ? 0 : 1;
    return n;
}

int PaginaDesigner::NumObjImage() const
{
    int n = 0;
    for (const LbShape* o : Oggetti())
        n += !o->isHidden() && o->Shape() == FormaModulo::Immagine ? 1 : 0;
    return n;
}

int PaginaDesigner::NumeroObjSel() const
{
    int n = 0;
    for (const LbShape* o : Oggetti())
        n += !o->isHidden() && o->Evidenziato() ? 1 : 0;
    return n;
}

void PaginaDesigner::DeevidenziaTutto(int indice)
{
    for (int i : IndiciLbShape1()) {
        // Passing 0 clears every object, because the walk still skips nothing but that index. Only
        // objects that are currently selected are touched.
        if (i == indice)
            continue;
        if (LbShape* o = LbShape1(i); o && o->Evidenziato())
            o->setEvidenziato(false);
    }
}

// ---- The template ------------------------------------------------------------------------------------------------

void ImpostaModello(LbShape& modello)
{
    modello.setShape(FormaModulo::Rettangolo);
    modello.setBox(0, 0, LatoModelloMm, LatoModelloMm);
    modello.setEvidenziato(false);
    modello.hide();
}

void PreparaDaModello(LbShape& nuovo, const LbShape& modello)
{
    nuovo.hide();
    // The box is set last, after LeggiProprieta, so the new object ends with the template's box
    // whatever the properties carry.
    nuovo.setScala(modello.pixelPerMm(), modello.origine());
    nuovo.LeggiProprieta(modello.ScriviProprieta());
    nuovo.setBox(modello.Left(), modello.Top(), modello.Width(), modello.Height());
    nuovo.setEvidenziato(false);
}

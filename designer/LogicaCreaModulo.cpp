/*
 * Holds the designer window's rules that need no widgets. At opening it reads the help text and
 * the sample label data, and it formats the status panel texts. It shifts the layout to a ruler
 * offset and decides which object menu items are enabled. ManoDesigner follows a press, move,
 * release order on objects. A press records the pointer and the whole-millimetre boxes of the
 * highlighted objects, each move rebuilds the boxes from that record, and the release clears it.
 * On the empty page a left press starts a band: its moves highlight what it meets, and its release
 * applies it once more and drops it.
 */
#include "LogicaCreaModulo.h"

#include "LbShape.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>

// ---- Opening ---------------------------------------------------------------------------------------------------

std::optional<QString> LeggiTestoAiuto(const QString& percorso)
{
    QFile file(percorso);
    // A file that cannot be opened gives nullopt, and the caller then shows the TestoAiutoMancante
    // message instead.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file is read at once and decoded byte by byte from the single-byte code page.
    return platform::cp1252::decode(file.readAll());
}

QString TestoAiutoMancante(const QString& percorso)
{
    // The number and text of a missing file, as the designer's trapped errors read.
    return QStringLiteral("53- File non trovato: ") + percorso;
}

DatiEtichetta DatiDiProva(const QString& fileImpostazioni)
{
    DatiEtichetta dati;
    // Slot keys are the slot number padded to two digits, so slot 3 reads key "03" and slot 12
    // reads key "12"; a missing key gives the empty default.
    for (int slot = 0; slot < DatiEtichetta::NumeroSlot; ++slot)
        dati[slot] = LeggiImpostazione(QStringLiteral("test"), QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')),
                                       QString(), fileImpostazioni);
    return dati;
}

// ---- Status panels ---------------------------------------------------------------------------------------------

namespace TestiStato {

QString Stampante(const QString& nome)
{
    return QStringLiteral("  ") + nome;
}

QString OffsetX(qint32 valore)
{
    return QStringLiteral("Offset X : ") + QString::number(valore);
}

QString OffsetY(qint32 valore)
{
    return QStringLiteral("Offset Y : ") + QString::number(valore);
}

static QString singolo(float valore)
{
    // Formats with the user's locale and 7 significant digits, so -3.5 shows as "3.5", or "3,5"
    // where the comma is the decimal separator.
    return QLocale().toString(double(std::fabs(valore)), 'g', 7);
}

QString MargineX(float areaNonStampabileX)
{
    return QStringLiteral("Margine X : ") + singolo(areaNonStampabileX) + QLatin1Char(' ');
}

QString MargineY(float areaNonStampabileY)
{
    return QStringLiteral("Margine Y : ") + singolo(areaNonStampabileY) + QLatin1Char(' ');
}

} // namespace TestiStato

// ---- Offsets -----------------------------------------------------------------------------------------------------

float GetMinPosLeft(const PaginaDesigner& pagina)
{
    // Starting from the page width means a page without objects returns the page width; with
    // objects at Left 12 and 30 the result is 12.
    float minimo = pagina.Area().LarghezzaPagina();
    for (const LbShape* o : pagina.Oggetti())
        minimo = std::min(minimo, o->Left());
    return minimo;
}

float GetMinPosTop(const PaginaDesigner& pagina)
{
    float minimo = pagina.Area().AltezzaPagina();
    for (const LbShape* o : pagina.Oggetti())
        minimo = std::min(minimo, o->Top());
    return minimo;
}

void SpostaOggettiByOffset(PaginaDesigner& pagina, qint16 nVerso, qint32 offsetX, qint32 offsetY)
{
    // Both minima are taken once before the loop, so moving objects cannot shift the reference
    // midway. For example, with offsetX 10 and objects at Left 12 and 30, the objects end at 10
    // and 28 and keep their spacing. Any other nVerso moves nothing.
    const float minLeft = GetMinPosLeft(pagina);
    const float minTop = GetMinPosTop(pagina);
    for (LbShape* o : pagina.Oggetti()) {
        if (nVerso == 1)
            o->setLeft(float(offsetX) + (o->Left() - minLeft));
        else if (nVerso == 2)
            o->setTop(float(offsetY) + (o->Top() - minTop));
    }
}

// ---- The object menu -------------------------------------------------------------------------------------------

VociMenu AbilitaMenu(const LbShape* objMenu, int oggettiSelezionati, bool copiatiPresenti)
{
    VociMenu v;
    // Paste depends only on whether something was copied, so it is set for both the page menu and
    // the object menu.
    v.Incolla = copiatiPresenti;
    if (!objMenu)
        return v; // the page menu: only "Incolla"
    const qint32 k = objMenu->Shape();
    const bool testo = k == FormaModulo::Testo || k == FormaModulo::TestoVerticale;
    const bool forma = k == FormaModulo::Rettangolo || k == FormaModulo::Cerchio
                       || k == FormaModulo::RettangoloArrotondato || k == FormaModulo::LineaOrizzontale
                       || k == FormaModulo::LineaVerticale;
    v.LabelEdit = testo;
    v.LabelImpFont = testo;
    v.ImpBordo = forma;
    v.ImpStile = forma;
    v.ImpColore = forma || testo;
    // Aligning needs a reference and at least one other selected object.
    v.Allinea = oggettiSelezionati >= 2;
    v.Copia = oggettiSelezionati >= 1;
    v.Elimina = oggettiSelezionati >= 1;
    // Only border shapes set the checked style; for text it stays nullopt, and the menu's checks
    // are left untouched.
    if (forma)
        v.StileSpuntato = objMenu->BorderStyle();
    return v;
}

// ---- Pointer handling --------------------------------------------------------------------------------------------

namespace {

qint32 mmIntero(double mm)
{
    return static_cast<qint32>(ArrotondaPari(mm));
}

PosObj posizioneIntera(qint16 indice, const LbShape& o)
{
    // The snapshot rounds each coordinate to whole millimetres with ArrotondaPari, so later moves
    // add whole-millimetre steps to whole-millimetre starts.
    return {indice, mmIntero(o.Left()), mmIntero(o.Top()), mmIntero(o.Width()), mmIntero(o.Height())};
}

} // namespace

ManoDesigner::ManoDesigner(PaginaDesigner& pagina, double pixelPerMm)
    : pagina_(pagina)
    , pixelPerMm_(pixelPerMm)
{
}

LbShape* ManoDesigner::ObjMenu() const
{
    return objMenu_;
}

bool ManoDesigner::MouseDownOggetto(LbShape& oggetto, int button, int shift, QPointF schermo)
{
    // Any button but the left one only remembers the object for the menu. The selection stays as
    // it is and no drag starts. objMenu_ is a QPointer, so it turns null if the object is
    // destroyed.
    if (button != 1) {
        objMenu_ = &oggetto;
        return true;
    }
    const int indice = pagina_.IndiceDi(&oggetto);
    const int n = pagina_.NumeroObjSel();
    // With at most one object selected, a plain click makes this object the highlighted one and a
    // modifier-click adds it. With several selected, a plain click keeps the group so it can be
    // dragged, and a modifier-click toggles this object.
    if (n <= 1) {
        if (shift == 0)
            pagina_.DeevidenziaTutto(indice);
        oggetto.setEvidenziato(true);
    } else if (shift != 0) {
        oggetto.setEvidenziato(!oggetto.Evidenziato());
    }
    // The highlight is settled before AlimentaArrayPosObj runs, so the object just clicked is part
    // of the group snapshot.
    mouseInizio_ = schermo;
    posInizio_ = posizioneIntera(static_cast<qint16>(indice), oggetto);
    AlimentaArrayPosObj();
    oggetto.setNonCambiareIconaMouse(true);
    inTrascinamento_ = true;
    return false;
}

void ManoDesigner::MouseMoveOggetto(LbShape& oggetto, QPointF schermo)
{
    if (!inTrascinamento_)
        return;
    // From the press every time: steps never add up their rounding.
    const qint32 dx = mmIntero((schermo.x() - mouseInizio_.x()) / pixelPerMm_);
    const qint32 dy = mmIntero((schermo.y() - mouseInizio_.y()) / pixelPerMm_);
    const qint32 L0 = posInizio_.Left, T0 = posInizio_.Top, W0 = posInizio_.Width, H0 = posInizio_.Height;
    auto riquadro = [&](qint32 l, qint32 t, qint32 w, qint32 h) {
        // For example, with W0 10, dragging the left edge by dx 12 gives width -2, so the step is
        // refused.
        if (w < 1 || h < 1)
            return; // refused: the box of the last accepted step stays
        oggetto.setBox(float(l), float(t), float(w), float(h));
    };
    auto larghezza = [&](qint32 l, qint32 w) {
        if (w >= 1)
            oggetto.setBox(float(l), oggetto.Top(), float(w), oggetto.Height());
    };
    auto altezza = [&](qint32 t, qint32 h) {
        if (h >= 1)
            oggetto.setBox(oggetto.Left(), float(t), oggetto.Width(), float(h));
    };
    switch (oggetto.AzioneSuTrascinamento()) {
    case AzioneLb::Sposta:
        // Each highlighted object goes to its snapshot position plus the drag and keeps its
        // current size. An index that no longer resolves to an object is skipped.
        for (const PosObj& p : arrayPosObj_)
            if (LbShape* o = pagina_.LbShape1(p.Index))
                o->setBox(float(p.Left + dx), float(p.Top + dy), o->Width(), o->Height());
        break;
    case AzioneLb::AngoloAltoSinistra:
        // A corner drag keeps the opposite corner fixed. For example, with L0 20, W0 30 and dx 5,
        // the left edge goes to 25 and the width to 25, so the right edge stays at 50.
        riquadro(L0 + dx, T0 + dy, W0 - dx, H0 - dy);
        break;
    case AzioneLb::AngoloBassoSinistra:
        riquadro(L0 + dx, T0, W0 - dx, H0 + dy);
        break;
    case AzioneLb::AngoloAltoDestra:
        riquadro(L0, T0 + dy, W0 + dx, H0 - dy);
        break;
    case AzioneLb::AngoloBassoDestra:
        riquadro(L0, T0, W0 + dx, H0 + dy);
        break;
    case AzioneLb::BordoSinistro:
        larghezza(L0 + dx, W0 - dx);
        break;
    case AzioneLb::BordoDestro:
        larghezza(L0, W0 + dx);
        break;
    case AzioneLb::BordoAlto:
        altezza(T0 + dy, H0 - dy);
        break;
    case AzioneLb::BordoBasso:
        altezza(T0, H0 + dy);
        break;
    default:
        break;
    }
    if (oggetto.Shape() == FormaModulo::Cerchio) {
        // A circle stays round with its larger side, also after a move or a refused step.
        if (oggetto.Height() > oggetto.Width())
            oggetto.setWidth(oggetto.Height());
        else
            oggetto.setHeight(oggetto.Width());
    }
    // The page is marked modified on every move while dragging, even when a step was refused.
    pagina_.ImpostaModificato(true);
}

void ManoDesigner::MouseUpOggetto(LbShape& oggetto)
{
    inTrascinamento_ = false;
    oggetto.setNonCambiareIconaMouse(false);
    // Dropping the snapshot means the next press must rebuild it.
    arrayPosObj_.clear();
}

bool ManoDesigner::MouseDownPagina(int button, QPointF mm)
{
    // Both buttons clear the highlight before anything else.
    pagina_.DeevidenziaTutto(0);
    if (button != 1)
        return true;
    // The rounded start is what the band's size is measured from, while inizioBanda_ keeps the
    // exact start for its corner.
    riquadroInizio_ = QPoint(mmIntero(mm.x()), mmIntero(mm.y()));
    inizioBanda_ = mm;
    // A 1 by 1 band gives banda_ a value, which is what the move and release handlers check for.
    banda_ = QRectF(mm.x(), mm.y(), 1, 1);
    return false;
}

void ManoDesigner::MouseMovePagina(QPointF mm)
{
    // Moves without a left press on the page do nothing.
    if (!banda_)
        return;
    const qint32 x = mmIntero(mm.x());
    const qint32 y = mmIntero(mm.y());
    const qint32 x0 = riquadroInizio_.x();
    const qint32 y0 = riquadroInizio_.y();
    // The band spans its start point and the pointer, whichever way it is drawn.
    banda_ = QRectF(x < x0 ? mm.x() : inizioBanda_.x(), y < y0 ? mm.y() : inizioBanda_.y(), std::abs(x - x0),
                    std::abs(y - y0));
    // Highlighting is only ever added during the drag. An object the band passed over stays
    // selected even after the band shrinks away from it.
    EvidenziaInRiquadro();
}

void ManoDesigner::MouseUpPagina()
{
    if (!banda_)
        return;
    EvidenziaInRiquadro();
    // Resetting the band ends the gesture, so later moves stop highlighting.
    banda_.reset();
}

void ManoDesigner::AlimentaArrayPosObj()
{
    arrayPosObj_.clear();
    for (int indice : pagina_.IndiciLbShape1()) {
        // Index 0 is never part of the group, and indices that give no object are skipped.
        if (indice == 0)
            continue;
        if (const LbShape* o = pagina_.LbShape1(indice); o && o->Evidenziato())
            arrayPosObj_.append(posizioneIntera(static_cast<qint16>(indice), *o));
    }
}

void ManoDesigner::EvidenziaInRiquadro()
{
    if (!banda_)
        return;
    for (LbShape* o : pagina_.Oggetti())
        if (!o->Evidenziato() && ObjInRiquadro(*banda_, *o))
            o->setEvidenziato(true);
}

bool ManoDesigner::ObjInRiquadro(const QRectF& banda, const LbShape& oggetto)
{
    // Single precision, limits included: a band that touches an edge selects.
    const float bl = float(banda.left()), bt = float(banda.top());
    const float br = bl + float(banda.width()), bb = bt + float(banda.height());
    const float ol = oggetto.Left(), ot = oggetto.Top();
    const float orr = ol + oggetto.Width(), ob = ot + oggetto.Height();
    // Two spans overlap when either left edge lies within the other's span. For example, a band
    // from 10 to 20 meets an object from 15 to 40, and also one from 0 to 12.
    const bool x = (ol >= bl && ol <= br) || (bl >= ol && bl <= orr);
    const bool y = (ot >= bt && ot <= bb) || (bt >= ot && bt <= ob);
    if (!x || !y)
        return false;
    // A band drawn inside an object does not select it (only what lies inside with the band).
    return !(ol <= bl && br <= orr && ot <= bt && bb <= ob);
}

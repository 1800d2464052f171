// The object menu's and the toolbar's commands.

#include "OggettiDesigner.h"

#include "CampioniBarcode.h"
#include "LbShape.h"
#include "model/Testo.h"
#include "platform/ProgramFolder.h"
#include "print/Mod_Funzioni.h"

#include <QDir>

namespace {

using namespace FormaModulo;

bool testo(qint32 shape)
{
    return shape == Testo || shape == TestoVerticale;
}

// The value of `n` characters of a caption from position `da` (from 1), as the caption's readers take it.
int valore(const QString& caption, int da, int n)
{
    // For example, ValoreNumerico reads caption.mid(3, 2) for da 4 and n 2, which are characters 4
    // and 5.
    return static_cast<int>(ValoreNumerico(caption.mid(da - 1, n)));
}

// A description and its patterns, separated by "|".
const QString FiltroImmagini = QStringLiteral("File immagini  (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");

} // namespace

OggettiDesigner::OggettiDesigner(PaginaDesigner& pagina)
    : pagina_(pagina)
{
}

QList<LbShape*> OggettiDesigner::selezionati() const
{
    // The order is the page's object order, which is also the order the commands apply in.
    QList<LbShape*> sel;
    for (LbShape* o : pagina_.Oggetti())
        if (o->Evidenziato())
            sel.append(o);
    return sel;
}

// ---- Align ---------------------------------------------------------------------------------------------------
// The reference is read anew for every object: when it is itself selected it takes its own value.

void OggettiDesigner::AllineaTop()
{
    // Without a menu object nothing moves, yet the page is still marked modified.
    if (const LbShape* r = pagina_.ObjMenu()) {
        for (LbShape* o : selezionati())
            o->setTop(r->Top());
    }
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::AllineaLeft()
{
    if (const LbShape* r = pagina_.ObjMenu()) {
        for (LbShape* o : selezionati())
            o->setLeft(r->Left());
    }
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::AllineaHeight()
{
    if (const LbShape* r = pagina_.ObjMenu()) {
        for (LbShape* o : selezionati())
            if (!testo(o->Shape()))
                o->setHeight(r->Height());
    }
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::AllineaWidth()
{
    if (const LbShape* r = pagina_.ObjMenu()) {
        for (LbShape* o : selezionati())
            if (!testo(o->Shape()))
                o->setWidth(r->Width());
    }
    pagina_.ImpostaModificato(true);
}

// ---- Copy, paste, delete ----------------------------------------------------------------------------------------

void OggettiDesigner::CopiaOggetti()
{
    // Only pointers to the objects are kept, so a paste reads the sources' properties as they are
    // at paste time, not at copy time.
    oggettiCopiati_.clear();
    for (LbShape* o : selezionati())
        oggettiCopiati_.append(o);
}

void OggettiDesigner::DimenticaCopia()
{
    oggettiCopiati_.clear();
}

bool OggettiDesigner::IncollaDisponibile() const
{
    for (const QPointer<LbShape>& s : oggettiCopiati_)
        if (s && pagina_.IndiceDi(s) > 0)
            return true;
    return false;
}

void OggettiDesigner::IncollaOggetti()
{
    bool incollato = false;
    for (const QPointer<LbShape>& sorgente : std::as_const(oggettiCopiati_)) {
        // An object deleted, or dropped by New or by opening a file, since the copy is skipped.
        LbShape* s = sorgente.data();
        if (!s || pagina_.IndiceDi(s) <= 0)
            continue;
        LbShape* n = pagina_.CaricaLbShape1();
        // The source is unhighlighted so that only the new copies end up selected.
        s->setEvidenziato(false);
        n->setShape(s->Shape());
        n->setBorderColor(s->BorderColor());
        n->setBorderStyle(s->BorderStyle());
        n->setBorderWidth(s->BorderWidth());
        n->setBackColor(s->BackColor());
        // Only bold, italic, the trimmed family and underline are copied; the size goes through
        // setFontSize.
        QFont font = n->Font();
        font.setBold(s->Font().bold());
        font.setItalic(s->Font().italic());
        font.setFamily(TrimSpazi(s->Font().family()));
        font.setUnderline(s->Font().underline());
        n->setFont(font);
        n->setFontSize(s->FontSize());
        n->setHeight(s->Height());
        n->setPathImmagine(s->PathImmagine());
        n->setWidth(s->Width());
        // A picture gives a new object its own size when it loads: the copy keeps the source's.
        n->setHeight(s->Height());
        // The 5 mm offset keeps the copy from covering its source exactly.
        n->setLeft(s->Left() + 5);
        n->setTop(s->Top() + 5);
        n->setCaption(TrimSpazi(s->Caption()));
        n->setEvidenziato(true);
        n->raise();
        n->show();
        incollato = true;
    }
    if (incollato)
        pagina_.ImpostaModificato(true);
}

void OggettiDesigner::EliminaOggetti()
{
    QList<int> indici;
    // Indices are collected first and unloaded in a second pass, so unloading does not disturb the
    // list being walked. Index 0 is never deleted.
    for (int i : pagina_.IndiciLbShape1())
        if (const LbShape* o = pagina_.LbShape1(i); i != 0 && o && o->Evidenziato())
            indici.append(i);
    for (int i : std::as_const(indici))
        pagina_.ScaricaLbShape1(i);
    // The page is marked modified even when nothing was selected.
    pagina_.ImpostaModificato(true);
}

// ---- Border, colour, style -----------------------------------------------------------------------------------------

void OggettiDesigner::ImpostaBordo()
{
    const LbShape* r = pagina_.ObjMenu();
    if (!r)
        return;
    const QString risposta = pagina_.Dialoghi().InputBox(QStringLiteral("Inserire la dimensione del bordo"),
                                                         QStringLiteral("Valori ammessi da 1 a 20 mm"),
                                                         QString::number(r->BorderWidth()));
    const qint64 larghezza = ArrotondaPari(ValoreNumerico(risposta));
    // An answer that, after rounding by ArrotondaPari, falls outside 1 to 20 changes nothing and
    // leaves the page unmodified.
    if (larghezza < 1 || larghezza > 20)
        return;
    for (LbShape* o : selezionati())
        o->setBorderWidth(static_cast<qint32>(larghezza));
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::ImpostaColore()
{
    const LbShape* r = pagina_.ObjMenu();
    if (!r)
        return;
    // The dialog starts from the reference's border colour, and a cancelled dialog changes
    // nothing.
    const std::optional<qint32> colore = pagina_.Dialoghi().Colore(r->BorderColor());
    if (!colore)
        return;
    for (LbShape* o : selezionati())
        o->setBorderColor(*colore);
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::SetStile(int stile)
{
    // The style is applied to every selected object and needs no reference object.
    for (LbShape* o : selezionati())
        o->setBorderStyle(stile);
    pagina_.ImpostaModificato(true);
}

// ---- Text and font ----------------------------------------------------------------------------------------------------

void OggettiDesigner::ImpostaCampione(LbShape& o, const QString& caption, bool dimensiona)
{
    // The type comes from caption characters 4-5 and the height from 6-7.
    const int tipo = valore(caption, 4, 2);
    const int altezza = valore(caption, 6, 2);
    // The sample picture is chosen by the type and the object's shape, and lies in the program's
    // folder.
    o.setPathImmagine(platform::ProgramFolder::path() + QLatin1Char('/')
                      + NomeCampione(CampionePerTipo(tipo, o.Shape())) + QStringLiteral(".xxx"));
    // Sizing happens only when it is asked for and the caption's height is positive.
    if (!dimensiona || altezza <= 0)
        return;
    const bool quadrato = tipo == 21 || tipo == 22;
    // Horizontal text takes the caption height as its height, and other shapes take it as their
    // width. For example, type 21 with height 15 on Testo gives 15 by 15.
    if (o.Shape() == Testo) {
        o.setHeight(float(altezza));
        if (quadrato)
            o.setWidth(o.Height());
    } else {
        o.setWidth(float(altezza));
        if (quadrato)
            o.setHeight(o.Width());
    }
}

void OggettiDesigner::EditLabel()
{
    LbShape* o = pagina_.ObjMenu();
    if (!o)
        return;
    QString c = o->Caption();
    pagina_.Dialoghi().ModificaCaption(c);
    // A blank answer falls back to the old caption, so the dialog cannot clear a label.
    if (TrimSpazi(c).isEmpty())
        c = o->Caption();
    o->setBackColor(LbShape::ColoreFacciaPulsante);
    if (c.startsWith(QLatin1String("<BC")))
        ImpostaCampione(*o, c, true);
    // The result can be empty here only when the old caption was empty too; then nothing is stored
    // and the page is not marked modified.
    if (c.isEmpty())
        return;
    o->setCaption(c);
    pagina_.ImpostaModificato(true);
}

void OggettiDesigner::ImpostaFont()
{
    const LbShape* r = pagina_.ObjMenu();
    if (!r)
        return;
    // The dialog starts from the reference's font, with its border colour as the text colour.
    const std::optional<SceltaFont> scelta = pagina_.Dialoghi().Font(r->Font(), r->BorderColor());
    if (!scelta)
        return;
    bool cambiato = false;
    for (LbShape* o : selezionati()) {
        // Each object's own font is the base, so properties the dialog does not set are kept.
        QFont font = o->Font();
        font.setBold(scelta->font.bold());
        font.setItalic(scelta->font.italic());
        font.setFamily(scelta->font.family());
        font.setPointSizeF(scelta->font.pointSizeF());
        font.setStrikeOut(scelta->font.strikeOut());
        font.setUnderline(scelta->font.underline());
        // An object that already has that font and colour is left as it is, with the size its layout
        // stores (a shape's 0 included).
        if (font == o->Font() && scelta->colore == o->BorderColor())
            continue;
        o->setFont(font);
        o->setBorderColor(scelta->colore);
        // Writing the caption again draws and sizes the text in the new font.
        o->setCaption(o->Caption());
        cambiato = true;
    }
    if (cambiato)
        pagina_.ImpostaModificato(true);
}

// ---- Toolbar -------------------------------------------------------------------------------------------------------

LbShape* OggettiDesigner::AddShape(int nTipo)
{
    // The new object ends up as the only selected one.
    pagina_.DeevidenziaTutto(0);
    LbShape* o = pagina_.CaricaLbShape1();
    // The object is placed 5 mm inside the visible part of the page, given by the scroll values.
    const QPoint scroll = pagina_.ValoriScroll();
    o->setLeft(float(scroll.x() + 5));
    o->setTop(float(scroll.y() + 5));
    o->setShape(nTipo);
    o->setEvidenziato(true);
    o->show();
    o->raise();

    switch (nTipo) {
    case Rettangolo:
    case RettangoloArrotondato:
        // Rectangles start 50 wide and circles 25 by 25, each with handles shown.
        o->setHandleVisible(true);
        o->setWidth(50);
        break;
    case Cerchio:
        o->setHandleVisible(true);
        o->setWidth(25);
        o->setHeight(25);
        break;
    case LineaOrizzontale:
        o->setWidth(50);
        break;
    case LineaVerticale:
        o->setHeight(50);
        break;
    case Testo:
    case TestoVerticale: {
        QString s;
        // The caption is asked for before sizing, because a barcode caption decides the size.
        pagina_.Dialoghi().ModificaCaption(s);
        o->setBackStyle(1);
        if (s.startsWith(QLatin1String("<BC"))) {
            const int tipo = valore(s, 4, 2);
            // Yellow keeps the size given here: the 2-D symbols are made square; linear ones fit the caption.
            o->setBackColor(tipo == 21 || tipo == 22 ? LbShape::Giallo : LbShape::ColoreFacciaPulsante);
            ImpostaCampione(*o, s, true);
        } else {
            o->setBackColor(LbShape::ColoreFacciaPulsante);
        }
        if (nTipo == TestoVerticale) {
            QFont font = o->Font();
            font.setFamily(QStringLiteral("Arial"));
            o->setFont(font);
        }
        // A blank entry gives the placeholder caption "NuovaLabel".
        o->setCaption(TrimSpazi(s).isEmpty() ? QStringLiteral("NuovaLabel") : s);
        break;
    }
    case Immagine: {
        const QString file = pagina_.Dialoghi().FileDaAprire(QDir::currentPath(), QStringLiteral(".*"), FiltroImmagini,
                                                             QStringLiteral("Selezione immagine"));
        if (FileExists(file)) {
            // The next image dialog and "Salva con nome" start where this picture was.
            QDir::setCurrent(GetFilePath(file));
            o->setPathImmagine(file);
        } else {
            // With no existing file chosen, the object is unloaded and null is returned, but the
            // page is still marked modified below.
            pagina_.ScaricaLbShape1(pagina_.IndiceDi(o));
            o = nullptr;
        }
        break;
    }
    default:
        break;
    }
    pagina_.ImpostaModificato(true);
    return o;
}

void OggettiDesigner::InserisciFormaCaselle(int nCaselle, int nWCas, int nHCas)
{
    // A count of zero or less adds nothing.
    if (nCaselle <= 0)
        return;
    const float larghezzaPagina = pagina_.Area().LarghezzaPagina();
    // The first divider sits one box width right of the 5 mm margin. For example, 3 boxes of 20
    // place dividers at 25 and 45, and the frame spans 5 to 65.
    int x = nWCas + 5;
    for (int i = 2; i <= nCaselle; ++i) {
        LbShape* divisorio = pagina_.CaricaLbShape1();
        divisorio->setShape(LineaVerticale);
        divisorio->setEvidenziato(true);
        divisorio->setBox(float(x), 5, divisorio->Width(), float(nHCas));
        divisorio->show();
        x += nWCas;
        // After each divider the next position is checked, so dividers stop once the next one
        // would lie beyond the page width.
        if (float(x) > larghezzaPagina)
            break;
    }
    LbShape* riquadro = pagina_.CaricaLbShape1();
    riquadro->setShape(Rettangolo);
    riquadro->setEvidenziato(true);
    // The frame is always as wide as the count times the box width, even when the dividers stopped
    // early.
    riquadro->setBox(5, 5, float(static_cast<qint16>(nCaselle * nWCas)), float(nHCas));
    riquadro->show();
    pagina_.ImpostaModificato(true);
}

/*
 * Implements LbShape, the designer's widget for one layout object, and ManigliaLb, its three red
 * handles. The object keeps its box in millimetres and maps it to pixels through pixelPerMm_ and
 * origine_; every change of the box goes through impostaRiquadro, which moves the widget and its
 * handles and emits RiquadroCambiato. Each setter stores its value, emits ProprietaCambiata with
 * the member's name, and calls an Applica step that derives the drawing state: which outline,
 * line, caption or picture shows, the pens, the colours and the handles' places. A text object's
 * size follows its caption, measured on a fixed 96 dpi surface. Mouse and key events from the
 * object and its handles are turned into twips and numeric codes and sent on as signals for the
 * designer to act on.
 */
#include "LbShape.h"

#include "CampioniBarcode.h"
#include "model/ModuloFile.h"
#include "model/Testo.h"
#include "model/Unita.h"
#include "print/Caratteri.h"
#include "print/ClsRotator.h"
#include "print/ColoreRgb.h"
#include "print/ErroreStampa.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Pixels per millimetre at 100 % zoom; zoom() divides the current scale by it.
const double LbShape::PixelPerMm100 = TwipsPerMm / TwipsPerPixel;

namespace {

constexpr float TwipsPerMmF = static_cast<float>(TwipsPerMm);
constexpr float TwipsPerPixelF = static_cast<float>(TwipsPerPixel);
// A barcode object is sized at 60 twips for each millimetre of its height digits, not the exact 56.69.
constexpr float TwipsPerMmBarcode = 60.0f;
// 96 dots per inch in dots per metre: 96 / 0.0254 is about 3779.5, which rounds to 3780.
constexpr int PuntiPerMetro96 = 3780;
const QColor RossoManiglie(0xC0, 0, 0); // &H000000C0&
const QColor Rosso(0xFF, 0, 0);         // &H000000FF&
const QColor Grigio(0x80, 0x80, 0x80);  // &H00808080&

// A surface of 96 dots per inch on which captions are measured, whatever the screen: an object's
// size must not depend on the monitor it was designed on.
const QImage& superficieMisura()
{
    // Built once, on first use, and shared by every object's measurements.
    static const QImage img = [] {
        QImage i(16, 16, QImage::Format_RGB32);
        i.setDotsPerMeterX(PuntiPerMetro96);
        i.setDotsPerMeterY(PuntiPerMetro96);
        return i;
    }();
    return img;
}

bool testo(qint32 shape)
{
    return shape == FormaModulo::Testo || shape == FormaModulo::TestoVerticale;
}

bool linea(qint32 shape)
{
    return shape == FormaModulo::LineaOrizzontale || shape == FormaModulo::LineaVerticale;
}

// Left 1, right 2, middle 4, or-ed together, so left and right held at once give 3.
int codicePulsante(Qt::MouseButtons pulsanti)
{
    int codice = 0;
    if (pulsanti & Qt::LeftButton)
        codice |= 1;
    if (pulsanti & Qt::RightButton)
        codice |= 2;
    if (pulsanti & Qt::MiddleButton)
        codice |= 4;
    return codice;
}

// Shift 1, Control 2, Alt 4, or-ed together: Shift with Control gives 3.
int codiceShift(Qt::KeyboardModifiers m)
{
    int codice = 0;
    if (m & Qt::ShiftModifier)
        codice |= 1;
    if (m & Qt::ControlModifier)
        codice |= 2;
    if (m & Qt::AltModifier)
        codice |= 4;
    return codice;
}

// The key codes the layout's key events carry (the platform's virtual key codes).
int codiceTasto(int tasto)
{
    // Qt's codes for letters and digits are their upper-case character codes and are kept as they
    // are; F1 to F12 run on from 112, so F5 gives 116; any key not listed gives 0.
    if ((tasto >= Qt::Key_A && tasto <= Qt::Key_Z) || (tasto >= Qt::Key_0 && tasto <= Qt::Key_9))
        return tasto;
    if (tasto >= Qt::Key_F1 && tasto <= Qt::Key_F12)
        return 112 + (tasto - Qt::Key_F1);
    switch (tasto) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

Qt::CursorShape formaCursore(qint16 puntatore)
{
    // Any value that is not listed, and so has no shape of its own, gives the arrow.
    switch (puntatore) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case PuntatoreLb::DiagonaleNeSo:
        return Qt::SizeBDiagCursor;
    case PuntatoreLb::NordSud:
        return Qt::SizeVerCursor;
    case PuntatoreLb::DiagonaleNoSe:
        return Qt::SizeFDiagCursor;
    case PuntatoreLb::OvestEst:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The element styles (the border style + 1): 0 no outline, 1 solid ... 5 dash-dot-dot, 6 inside solid.
Qt::PenStyle stileElemento(qint32 stile)
{
    // 0 draws nothing; 1, 6 and any other value not listed draw solid.
    switch (stile) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// A selection handle: a filled square that relays its mouse events to the object, with its own
// coordinates and pointer.
class ManigliaLb : public QWidget
{
public:
    // A child of the object, so it moves with it; riposiziona places it in the object's own
    // pixels. It stays hidden until setHandleVisible shows it.
    ManigliaLb(LbShape* oggetto, int indice)
        : QWidget(oggetto)
        , oggetto_(oggetto)
        , indice_(indice)
    {
        setObjectName(QStringLiteral("LabHandle_%1").arg(indice));
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), RossoManiglie);
    }
    // Positions arrive in the handle's own coordinates, so the twips the object computes from them
    // are relative to the handle, not to the object; a double click counts as one more press.
    void mousePressEvent(QMouseEvent* e) override { oggetto_->premutaManiglia(indice_, e); }
    void mouseMoveEvent(QMouseEvent* e) override { oggetto_->mossaSuManiglia(indice_, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { oggetto_->rilasciataManiglia(indice_, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { oggetto_->premutaManiglia(indice_, e); }

private:
    LbShape* oggetto_;
    int indice_;
};

// ---- Life cycle -------------------------------------------------------------------------------------

LbShape::LbShape(QWidget* parent)
    : QWidget(parent)
    , pixelPerMm_(PixelPerMm100)
    , coloreContorno_(Grigio)
{
    InstallaSostituzioniCaratteri();
    setObjectName(QStringLiteral("LbShape"));
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // The caption's font starts the same as the object's and is set again by GestioneCaption.
    font_ = parent ? parent->font() : QApplication::font();
    fontCaption_ = font_;
    for (int i = 0; i < 3; ++i)
        maniglie_[static_cast<size_t>(i)] = new ManigliaLb(this, i);
    formaVisibile_ = true; // as designed: an outlined rectangle
    // As designed, 4800 by 3600 twips.
    width_ = 4800.0f / TwipsPerMmF;
    height_ = 3600.0f / TwipsPerMmF;
    riposiziona();
}

LbShape::~LbShape() = default;

// ---- Box and mapping ----------------------------------------------------------------------------------

void LbShape::setLeft(float mm)
{
    impostaRiquadro(mm, top_, width_, height_);
}

void LbShape::setTop(float mm)
{
    impostaRiquadro(left_, mm, width_, height_);
}

void LbShape::setWidth(float mm)
{
    impostaRiquadro(left_, top_, mm, height_);
}

void LbShape::setHeight(float mm)
{
    impostaRiquadro(left_, top_, width_, mm);
}

void LbShape::setBox(float left, float top, float width, float height)
{
    impostaRiquadro(left, top, width, height);
}

// Exact float comparison: an unchanged box returns before any signal. The handles are rearranged
// only when the size changes, and not while LoadImmagine is fitting the object to its picture,
// since LoadImmagine calls DisponiControlli itself afterwards.
void LbShape::impostaRiquadro(float left, float top, float width, float height)
{
    const bool dimensioni = width != width_ || height != height_;
    const bool posizione = left != left_ || top != top_;
    if (!dimensioni && !posizione)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (dimensioni && !adattamentoImmagine_)
        DisponiControlli();
    riposiziona();
    Q_EMIT RiquadroCambiato();
}

// Takes sizes in twips. For a horizontal line, ApplicaShape passes LarghezzaTwips() back
// unchanged, so only the height moves, and width_ keeps its exact millimetres.
void LbShape::dimensioniTwips(float larghezza, float altezza)
{
    // A side the sizing leaves as it is keeps its millimetres to the bit, not a value converted there
    // and back.
    const float w = larghezza == LarghezzaTwips() ? width_ : larghezza / TwipsPerMmF;
    const float h = altezza == AltezzaTwips() ? height_ : altezza / TwipsPerMmF;
    impostaRiquadro(left_, top_, w, h);
}

float LbShape::LarghezzaTwips() const
{
    return width_ * TwipsPerMmF;
}

float LbShape::AltezzaTwips() const
{
    return height_ * TwipsPerMmF;
}

void LbShape::setScala(double pixelPerMm, QPointF origine)
{
    // A zero, negative or non-finite scale is ignored and the last one kept; the origin is always
    // taken.
    if (pixelPerMm > 0.0 && std::isfinite(pixelPerMm))
        pixelPerMm_ = pixelPerMm;
    origine_ = origine;
    riposiziona();
}

double LbShape::zoom() const
{
    return pixelPerMm_ / PixelPerMm100;
}

QRect LbShape::rettangoloPixel() const
{
    // Each edge rounded by itself, so objects that touch on the page touch on the screen at any zoom.
    const auto px = [this](double mm) { return static_cast<int>(ArrotondaPari(mm * pixelPerMm_)); };
    // At 3.78 pixels per millimetre, a left of 10.1 mm and a width of 10.1 mm give x0 = 38
    // (38.178) and x1 = 76 (76.356), a width of 38; a neighbour starting at 20.2 mm starts at
    // pixel 76 too.
    const int x0 = px(left_), x1 = px(double(left_) + double(width_));
    const int y0 = px(top_), y1 = px(double(top_) + double(height_));
    const int ox = static_cast<int>(ArrotondaPari(origine_.x())), oy = static_cast<int>(ArrotondaPari(origine_.y()));
    // At least one pixel each way, so a box of zero size still has a widget.
    return QRect(ox + x0, oy + y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
}

void LbShape::riposiziona()
{
    setGeometry(rettangoloPixel());
    const double pixelPerTwip = pixelPerMm_ / TwipsPerMm;
    // The handle's side is converted from twips at the current scale; it is never less than one
    // pixel.
    const int lato = std::max(1, static_cast<int>(ArrotondaPari(latoManigliaTwips_ * pixelPerTwip)));
    for (size_t i = 0; i < maniglie_.size(); ++i) {
        const QPointF& p = posizioneManiglie_[i];
        maniglie_[i]->setGeometry(static_cast<int>(ArrotondaPari(p.x() * pixelPerTwip)),
                                  static_cast<int>(ArrotondaPari(p.y() * pixelPerTwip)), lato, lato);
        // Keeps the handles over the object's other children.
        maniglie_[i]->raise();
    }
    update();
}

QPointF LbShape::inTwips(QPointF pixel) const
{
    // Pixels divided by pixels per millimetre give millimetres, then times twips per millimetre.
    return pixel / pixelPerMm_ * TwipsPerMm;
}

// ---- Members --------------------------------------------------------------------------------------------

void LbShape::cambiata(const char* nome)
{
    // Every setter calls this whether or not its value changed.
    Q_EMIT ProprietaCambiata(QLatin1String(nome));
}

void LbShape::setBackColor(quint32 colore)
{
    backColor_ = colore;
    cambiata("BackColor");
    update();
}

void LbShape::setForeColor(quint32 colore)
{
    foreColor_ = colore;
    cambiata("ForeColor");
    update();
}

void LbShape::setEnabled(bool abilitato)
{
    QWidget::setEnabled(abilitato);
    cambiata("Enabled");
}

void LbShape::setFont(const QFont& font)
{
    font_ = font;
    // An explicit font drops any written size and is no longer the ambient one; the caption is not
    // measured again until the next GestioneCaption.
    dimensioneFontScritta_.reset();
    fontAmbiente_ = false;
    cambiata("Font");
}

float LbShape::FontSize() const
{
    return dimensioneFontScritta_ ? *dimensioneFontScritta_ : static_cast<float>(font_.pointSizeF());
}

void LbShape::setFontSize(float punti)
{
    // A positive size goes into the font. Zero, a negative value or NaN (all fail punti > 0) leave
    // the font's size as it was and are kept only as the written value FontSize returns; they are
    // stored after setFont, because setFont clears them.
    QFont font = font_;
    if (punti > 0)
        font.setPointSizeF(punti);
    setFont(font);
    if (!(punti > 0))
        dimensioneFontScritta_ = punti;
}

void LbShape::setBackStyle(qint16 stile)
{
    backStyle_ = stile;
    cambiata("BackStyle");
    update();
}

void LbShape::Refresh()
{
    repaint();
}

void LbShape::setMouseIcon(const QPixmap& icona)
{
    mouseIcon_ = icona;
    cambiata("MouseIcon");
    aggiornaCursore();
}

void LbShape::setMousePointer(qint16 puntatore)
{
    mousePointer_ = puntatore;
    cambiata("MousePointer");
    aggiornaCursore();
}

void LbShape::aggiornaCursore()
{
    // Personalizzato with no icon falls through to formaCursore, like any other number.
    if (mousePointer_ == PuntatoreLb::Personalizzato && !mouseIcon_.isNull())
        setCursor(QCursor(mouseIcon_));
    else if (mousePointer_ == PuntatoreLb::Predefinito)
        unsetCursor();
    else
        setCursor(formaCursore(mousePointer_));
}

void LbShape::setShape(qint32 shape)
{
    shape_ = shape;
    cambiata("Shape");
    ApplicaShape();
}

void LbShape::setEvidenziato(bool evidenziato)
{
    evidenziato_ = evidenziato;
    cambiata("Evidenziato");
    ApplicaEvidenziato();
}

void LbShape::setCaption(const QString& caption)
{
    caption_ = caption;
    cambiata("Caption");
    GestioneCaption();
}

void LbShape::setShapeContornoVisible(bool visibile)
{
    // Only a circle takes this; for any other shape nothing changes and no notice is sent.
    if (shape_ != FormaModulo::Cerchio)
        return;
    contornoVisibile_ = visibile;
    update();
}

void LbShape::setBorderWidth(qint32 pixel)
{
    borderWidth_ = pixel;
    cambiata("BorderWidth");
    ApplicaBorderWidth();
}

void LbShape::setBorderColor(qint32 colore)
{
    borderColor_ = colore;
    cambiata("BorderColor");
    ApplicaBorderColor();
}

void LbShape::setPathImmagine(const QString& percorso)
{
    pathImmagine_ = percorso;
    cambiata("PathImmagine");
    LoadImmagine();
}

void LbShape::setBorderStyle(qint32 stile)
{
    borderStyle_ = stile;
    cambiata("BorderStyle");
    ApplicaBorderStyle();
}

bool LbShape::ManigliaVisibile(int i) const
{
    return i >= 0 && i < 3 && !maniglie_[static_cast<size_t>(i)]->isHidden();
}

QWidget* LbShape::Maniglia(int i) const
{
    return (i >= 0 && i < 3) ? maniglie_[static_cast<size_t>(i)] : nullptr;
}

QRectF LbShape::ManigliaTwips(int i) const
{
    if (i < 0 || i >= 3)
        return {};
    return QRectF(posizioneManiglie_[static_cast<size_t>(i)], QSizeF(latoManigliaTwips_, latoManigliaTwips_));
}

// ---- Arrangement and look -------------------------------------------------------------------------------

int LbShape::spessorePenna() const
{
    // A zero or negative width is kept as written but drawn as the thinnest line there is.
    return std::max(1, pennaElementi_);
}

void LbShape::DisponiControlli()
{
    const float w = LarghezzaTwips();
    const float h = AltezzaTwips();
    const float lato = latoManigliaTwips_;
    posizioneManiglie_[0] = QPointF(0, 0);
    if (shape_ == FormaModulo::LineaOrizzontale) {
        posizioneManiglie_[1] = QPointF((w - lato) / 2.0f, 0);
        posizioneManiglie_[2] = QPointF(w - lato, 0);
    } else if (shape_ == FormaModulo::LineaVerticale) {
        posizioneManiglie_[1] = QPointF(0, (h - lato) / 2.0f);
        posizioneManiglie_[2] = QPointF(0, h - lato);
    }
    riposiziona();
}

void LbShape::ApplicaShape()
{
    // Derives from shape_ which of outline, line, background and picture show. Every shape except
    // a picture drops any picture together with its path. backStyle_ is set directly, with no
    // notice. A shape that is not listed only has its handles rearranged.
    switch (shape_) {
    case FormaModulo::Rettangolo:
    case FormaModulo::Cerchio:
    case FormaModulo::RettangoloArrotondato:
        formaShape1_ = shape_;
        formaVisibile_ = true;
        lineaVisibile_ = false;
        backStyle_ = 0;
        CancellaImmagine();
        DisponiControlli();
        break;
    case FormaModulo::Testo:
    case FormaModulo::TestoVerticale:
        formaVisibile_ = false;
        lineaVisibile_ = false;
        backStyle_ = 1;
        CancellaImmagine();
        DisponiControlli();
        break;
    case FormaModulo::Immagine:
        formaVisibile_ = false;
        lineaVisibile_ = false;
        backStyle_ = 0;
        LoadImmagine();
        DisponiControlli();
        break;
    case FormaModulo::LineaOrizzontale:
    case FormaModulo::LineaVerticale:
        formaShape1_ = FormaModulo::Rettangolo;
        formaVisibile_ = false;
        lineaVisibile_ = true;
        backStyle_ = 0;
        CancellaImmagine();
        // A line is forced to one pen's thickness across and keeps its length: with pen 2, a
        // horizontal line becomes two pixels high, in twips.
        if (shape_ == FormaModulo::LineaOrizzontale)
            dimensioniTwips(LarghezzaTwips(), spessorePenna() * TwipsPerPixelF);
        else
            dimensioniTwips(spessorePenna() * TwipsPerPixelF, AltezzaTwips());
        DisponiControlli();
        break;
    default:
        DisponiControlli();
        break;
    }
    update();
}

void LbShape::setHandleVisible(bool visibile)
{
    // Boxes and pictures show the dotted contour and handle 0; text shows only the contour; lines
    // never show the contour but show all three handles. Any other shape only repaints.
    auto mostra = [this](int i, bool v) { maniglie_[static_cast<size_t>(i)]->setVisible(v); };
    switch (shape_) {
    case FormaModulo::Rettangolo:
    case FormaModulo::Cerchio:
    case FormaModulo::RettangoloArrotondato:
    case FormaModulo::Immagine:
        contornoVisibile_ = visibile;
        mostra(0, visibile);
        mostra(1, false);
        mostra(2, false);
        break;
    case FormaModulo::Testo:
    case FormaModulo::TestoVerticale:
        contornoVisibile_ = visibile;
        mostra(0, false);
        mostra(1, false);
        mostra(2, false);
        break;
    case FormaModulo::LineaOrizzontale:
    case FormaModulo::LineaVerticale:
        contornoVisibile_ = false;
        mostra(0, visibile);
        mostra(1, visibile);
        mostra(2, visibile);
        break;
    default:
        break;
    }
    update();
}

void LbShape::ApplicaEvidenziato()
{
    // When highlighted, the outline and the line turn red, and a line is widened to the handle's
    // side so its handles fit across it. When cleared, the colours go back to black, then to the
    // border colour through ApplicaBorderColor, and a line returns to its pen's thickness.
    if (evidenziato_) {
        coloreLinea_ = Rosso;
        coloreContorno_ = Rosso;
        if (shape_ == FormaModulo::LineaOrizzontale)
            dimensioniTwips(LarghezzaTwips(), latoManigliaTwips_);
        else if (shape_ == FormaModulo::LineaVerticale)
            dimensioniTwips(latoManigliaTwips_, AltezzaTwips());
    } else {
        coloreLinea_ = Qt::black;
        coloreContorno_ = Qt::black;
        ApplicaBorderColor();
        if (shape_ == FormaModulo::LineaOrizzontale)
            dimensioniTwips(LarghezzaTwips(), spessorePenna() * TwipsPerPixelF);
        else if (shape_ == FormaModulo::LineaVerticale)
            dimensioniTwips(spessorePenna() * TwipsPerPixelF, AltezzaTwips());
    }
    setHandleVisible(evidenziato_);
}

int LbShape::latoManiglia() const
{
    // A pen of 1 pixel gives handles 6 pixels wide.
    return spessorePenna() + 5;
}

void LbShape::ApplicaBorderWidth()
{
    // The handles' side is derived from the new pen before a line is resized. setEvidenziato then
    // runs the highlight again, so a highlighted line is widened back to the new handle side; this
    // also sends an Evidenziato notice.
    pennaElementi_ = borderWidth_;
    latoManigliaTwips_ = latoManiglia() * TwipsPerPixelF;
    if (shape_ == FormaModulo::LineaVerticale) {
        dimensioniTwips(spessorePenna() * TwipsPerPixelF, AltezzaTwips());
        setEvidenziato(evidenziato_);
    } else if (shape_ == FormaModulo::LineaOrizzontale) {
        dimensioniTwips(LarghezzaTwips(), spessorePenna() * TwipsPerPixelF);
        setEvidenziato(evidenziato_);
    }
    riposiziona();
}

void LbShape::ApplicaBorderStyle()
{
    // The border style is shifted by one into the element style, so border style 0 draws solid.
    stileElementi_ = borderStyle_ + 1;
    update();
}

QColor LbShape::colore(quint32 c) const
{
    // With the high bit set, the low byte picks a colour from the widget's palette, and any index
    // not listed gives the button colour; without it, the value goes to ColoreRgb.
    if (c & 0x80000000u) {
        // A system colour, by its index.
        switch (c & 0xFFu) {
        case 0x05:
            return palette().color(QPalette::Base);
        case 0x08:
            return palette().color(QPalette::Text);
        case 0x12:
            return palette().color(QPalette::ButtonText);
        default:
            return palette().color(QPalette::Button);
        }
    }
    return ColoreRgb(qint32(c));
}

void LbShape::ApplicaBorderColor()
{
    // The border colour becomes the outline's and the line's colour, and through foreColor_ (with
    // no ForeColor notice) the caption's as well; setCaption measures and draws the caption again
    // with it.
    coloreForma_ = colore(static_cast<quint32>(borderColor_));
    coloreLinea_ = coloreForma_;
    foreColor_ = static_cast<quint32>(borderColor_);
    setCaption(caption_);
}

// ---- Caption --------------------------------------------------------------------------------------------

void LbShape::GestioneCaption()
{
    if (!testo(shape_))
        return;
    // On a yellow background the object keeps the size it has; only the caption is drawn again.
    const bool giallo = backColor_ == Giallo;
    // A caption starting with "<BC" is sized as a barcode. A "2" at index 3 makes it square, and
    // the number at indexes 5 and 6 gives v, in millimetres. When these read 12, both sides become
    // 720 twips at 60 twips to the millimetre.
    const bool barcode = caption_.startsWith(QLatin1String("<BC"));
    const double v = ValoreNumerico(caption_.mid(5, 2));
    const bool quadrato = caption_.mid(3, 1) == QLatin1String("2");
    const QImage& misura = superficieMisura();
    captionDisegnata_ = caption_;
    coloreCaption_ = colore(foreColor_);
    captionPresente_ = true;

    // Across: the width is the caption's advance in 96 dpi pixels, and the height is the font's
    // height. A barcode takes v instead of the height, and keeps the current height when v is 0 or
    // less.
    if (shape_ == FormaModulo::Testo) {
        fontCaption_ = font_;
        if (!giallo) {
            const QFontMetricsF fm(font_, &misura);
            float w = static_cast<float>(ArrotondaPari(fm.horizontalAdvance(caption_))) * TwipsPerPixelF;
            float h = AltezzaTwips();
            if (!barcode) {
                h = static_cast<float>(ArrotondaPari(fm.height())) * TwipsPerPixelF;
            } else if (v > 0) {
                h = static_cast<float>(v) * TwipsPerMmBarcode;
                if (quadrato)
                    w = h;
            }
            dimensioniTwips(w, h);
        }
    } else {
        // Upright text is measured turned by 90 degrees: the measured w becomes the object's
        // height and the measured h its width.
        ClsRotator rot;
        rot.setDevice(const_cast<QImage*>(&misura), QRectF(0, 0, misura.width(), misura.height()));
        rot.setFont(font_);
        rot.setAngle(90);
        qint32 w = 0, h = 0;
        try {
            rot.GetTextDim(caption_, w, h);
            fontCaption_ = rot.FontRuotato();
        } catch (const ErroreStampa&) {
            // A caption that cannot be measured draws as the platform draws it.
            fontCaption_ = font_;
        }
        if (!giallo) {
            float altezza = static_cast<float>(w) * TwipsPerPixelF;
            float larghezza = LarghezzaTwips();
            if (!barcode) {
                larghezza = static_cast<float>(h) * TwipsPerPixelF;
            } else if (v > 0) {
                larghezza = static_cast<float>(v) * TwipsPerMmBarcode;
                if (quadrato)
                    altezza = larghezza;
            }
            dimensioniTwips(larghezza, altezza);
        }
    }
    update();
}

// ---- Picture --------------------------------------------------------------------------------------------

void LbShape::LoadImmagine()
{
    // An empty path does nothing; any picture already shown stays.
    if (pathImmagine_.isEmpty())
        return;
    QImage picture;
    const CampioneBarcode campione = CampioneDaPercorso(pathImmagine_);
    // A sample barcode named by the path is built in memory, not read from a file.
    if (campione != CampioneBarcode::Nessuno) {
        picture = ImmagineCampione(campione);
    } else {
        int errore = 0;
        if (!QFileInfo(pathImmagine_).isFile()) {
            errore = 53;
        } else {
            QImageReader lettore(pathImmagine_);
            if (!lettore.read(&picture))
                errore = lettore.error() == QImageReader::DeviceError ? 75 : ErroreStampa::ImmagineNonValida;
        }
        // A missing or unreadable file is reported, and the object is left without a picture.
        if (errore != 0) {
            MostraErroreRoutine(QStringLiteral("LbShape.LoadImmagine"), ErroreStampa(errore));
            // The object stays, empty, for the installer to give it another picture or delete it.
            immagine_ = QImage();
            immagineVisibile_ = false;
            update();
            return;
        }
    }
    immagine_ = picture;
    immagineVisibile_ = true;
    // Only the first picture to load sizes the object. Later ones are stretched into the box it
    // has, since CancellaImmagine does not reset immagineAdattata_. A 300-pixel-wide picture at
    // 3780 dots per metre counts as 96 dpi (96.012 rounded), so it is 3.125 inches of twips wide;
    // a picture with no resolution also counts as 96.
    if (!immagineAdattata_) {
        // The first picture gives the object its own size: pixels at the picture's resolution.
        const auto dpi = [](int puntiPerMetro) {
            const qint64 d = ArrotondaPari(puntiPerMetro * 0.0254);
            return d > 0 ? double(d) : 96.0;
        };
        const double dpiX = dpi(picture.dotsPerMeterX());
        const double dpiY = dpi(picture.dotsPerMeterY());
        // Keeps impostaRiquadro from rearranging the handles halfway; DisponiControlli follows.
        adattamentoImmagine_ = true;
        dimensioniTwips(static_cast<float>(picture.width() * TwipsPerPollice / dpiX),
                        static_cast<float>(picture.height() * TwipsPerPollice / dpiY));
        adattamentoImmagine_ = false;
    }
    DisponiControlli();
    immagineAdattata_ = true;
    update();
}

void LbShape::CancellaImmagine()
{
    immagine_ = QImage();
    pathImmagine_.clear();
    immagineVisibile_ = false;
}

// ---- Persistence ----------------------------------------------------------------------------------------

ProprietaLb LbShape::ScriviProprieta() const
{
    // Only values that differ from their defaults are written: Enabled only when it is false, and
    // Font only when it differs from the parent's font. Each default here matches the one
    // LeggiProprieta assumes, so a missing name reads back as the same value.
    ProprietaLb p;
    auto metti = [&p](const char* nome, const QVariant& valore, bool predefinito) {
        if (!predefinito)
            p.append({QLatin1String(nome), valore});
    };
    const QFont ambiente = parentWidget() ? parentWidget()->font() : QApplication::font();
    metti("BackColor", backColor_, backColor_ == ColoreFacciaPulsante);
    metti("ForeColor", foreColor_, foreColor_ == ColoreTestoPulsante);
    metti("Enabled", isEnabled(), isEnabled());
    metti("Font", font_, font_ == ambiente);
    metti("BackStyle", backStyle_, backStyle_ == 1);
    metti("MouseIcon", mouseIcon_, mouseIcon_.isNull());
    metti("MousePointer", mousePointer_, mousePointer_ == 0);
    metti("Shape", shape_, shape_ == 0);
    metti("Evidenziato", evidenziato_, !evidenziato_);
    metti("Caption", caption_, caption_.isEmpty());
    metti("BorderWidth", borderWidth_, borderWidth_ == 1);
    metti("BorderColor", borderColor_, borderColor_ == 0);
    metti("PathImmagine", pathImmagine_, pathImmagine_.isEmpty());
    metti("BorderStyle", borderStyle_, borderStyle_ == 0);
    return p;
}

void LbShape::LeggiProprieta(const ProprietaLb& proprieta)
{
    // Missing names take their defaults; when a name appears twice, the first one wins.
    auto valore = [&proprieta](const char* nome, const QVariant& predefinito) {
        for (const auto& [n, v] : proprieta)
            if (n == QLatin1String(nome))
                return v;
        return predefinito;
    };
    azione_ = AzioneLb::Sposta;

    // Members are set directly, without notices. The Applica steps then run in order, shape first,
    // since the highlight, the caption and the width all depend on it.
    backColor_ = valore("BackColor", ColoreFacciaPulsante).toUInt();
    foreColor_ = valore("ForeColor", ColoreTestoPulsante).toUInt();
    QWidget::setEnabled(valore("Enabled", true).toBool());
    const QFont ambiente = parentWidget() ? parentWidget()->font() : QApplication::font();
    const QVariant font = valore("Font", {});
    font_ = font.isValid() ? font.value<QFont>() : ambiente;
    dimensioneFontScritta_.reset();
    fontAmbiente_ = !font.isValid();
    backStyle_ = static_cast<qint16>(valore("BackStyle", 1).toInt());
    setMouseIcon(valore("MouseIcon", QPixmap()).value<QPixmap>());
    mousePointer_ = static_cast<qint16>(valore("MousePointer", 0).toInt());
    aggiornaCursore();

    evidenziato_ = valore("Evidenziato", false).toBool();
    shape_ = valore("Shape", 0).toInt();
    caption_ = valore("Caption", QString()).toString();
    borderWidth_ = valore("BorderWidth", 1).toInt();
    borderColor_ = valore("BorderColor", 0).toInt();
    pathImmagine_ = valore("PathImmagine", QString()).toString();
    borderStyle_ = valore("BorderStyle", 0).toInt();

    // For any shape other than a picture, ApplicaShape clears pathImmagine_, so the later
    // LoadImmagine finds an empty path and does nothing. For a picture, the second load no longer
    // resizes.
    ApplicaShape();
    ApplicaEvidenziato();
    GestioneCaption();
    ApplicaBorderWidth();
    ApplicaBorderColor();
    LoadImmagine();
    ApplicaBorderStyle();
}

// ---- Hit zones and pointers -----------------------------------------------------------------------------

void LbShape::CalcolaAzioneTrascinamento(float x, float y)
{
    // The action for a drag starting here comes from the zone the point falls in, given the
    // object's size and the current action.
    azione_ = AzioneZona(shape_, x, y, LarghezzaTwips(), AltezzaTwips(), azione_);
}

void LbShape::ImpostaPuntatore(float x, float y)
{
    // The surface's own pointer: no change is reported for it.
    mousePointer_ = PuntatoreLb::Freccia;
    mousePointer_ = PuntatoreZona(shape_, x, y, LarghezzaTwips(), AltezzaTwips());
    aggiornaCursore();
}

// ---- Events ---------------------------------------------------------------------------------------------

void LbShape::mousePressEvent(QMouseEvent* evento)
{
    // Cleared so that a plain click after a double click counts again.
    doppioClic_ = false;
    const QPointF t = inTwips(evento->position());
    CalcolaAzioneTrascinamento(float(t.x()), float(t.y()));
    Q_EMIT MouseDown(codicePulsante(evento->button()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                     evento->globalPosition());
}

void LbShape::mouseMoveEvent(QMouseEvent* evento)
{
    const QPointF t = inTwips(evento->position());
    // While nonCambiareIconaMouse_ is set, the pointer stays as it is during the move.
    if (!nonCambiareIconaMouse_)
        ImpostaPuntatore(float(t.x()), float(t.y()));
    // Moves report the buttons held (buttons()); presses and releases report the button that acted
    // (button()).
    Q_EMIT MouseMove(codicePulsante(evento->buttons()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                     evento->globalPosition());
}

void LbShape::mouseReleaseEvent(QMouseEvent* evento)
{
    const QPointF t = inTwips(evento->position());
    azione_ = AzioneLb::Sposta;
    Q_EMIT MouseUp(codicePulsante(evento->button()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                   evento->globalPosition());
    // Click comes only for a left release inside the object that does not end a double click:
    // press, release (Click), double click (DblClick), release (nothing).
    if (!doppioClic_ && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Q_EMIT Click();
    doppioClic_ = false;
}

void LbShape::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // The second press of a double click is the double click itself, not another press.
    if (evento->button() != Qt::LeftButton) {
        mousePressEvent(evento);
        return;
    }
    doppioClic_ = true;
    Q_EMIT DblClick();
}

void LbShape::keyPressEvent(QKeyEvent* evento)
{
    // KeyPress follows only a single, non-null character; keys with no text send only KeyDown.
    Q_EMIT KeyDown(codiceTasto(evento->key()), codiceShift(evento->modifiers()));
    const QString testo = evento->text();
    if (testo.size() == 1 && testo.at(0).unicode() != 0)
        Q_EMIT KeyPress(testo.at(0).unicode());
    // Escape is the window's way out, wherever the focus is: it goes on to the window.
    if (evento->key() == Qt::Key_Escape)
        evento->ignore();
}

void LbShape::keyReleaseEvent(QKeyEvent* evento)
{
    // Auto-repeat releases are dropped, so KeyUp comes once, when the key really goes up.
    if (evento->isAutoRepeat())
        return;
    Q_EMIT KeyUp(codiceTasto(evento->key()), codiceShift(evento->modifiers()));
}

void LbShape::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    // Focus shows the handles of any shape except a line, whose handles follow only the highlight.
    if (!linea(shape_))
        setHandleVisible(true);
}

void LbShape::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    // Losing the focus hides the handles unless the object is highlighted.
    if (!evidenziato_)
        setHandleVisible(false);
}

void LbShape::premutaManiglia(int indice, QMouseEvent* evento)
{
    // A handle's press takes its action from the handle, not from the zone under the pointer.
    azione_ = AzioneManiglia(shape_, indice);
    const QPointF t = inTwips(evento->position());
    Q_EMIT MouseDown(codicePulsante(evento->button()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                     evento->globalPosition());
}

void LbShape::mossaSuManiglia(int indice, QMouseEvent* evento)
{
    // A handle shows its own pointer, also while the designer holds the object's pointer still.
    maniglie_[static_cast<size_t>(indice)]->setCursor(formaCursore(PuntatoreManiglia(shape_, indice)));
    const QPointF t = inTwips(evento->position());
    Q_EMIT MouseMove(codicePulsante(evento->buttons()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                     evento->globalPosition());
}

void LbShape::rilasciataManiglia(int, QMouseEvent* evento)
{
    // Releasing a handle goes back to moving; it never raises Click.
    azione_ = AzioneLb::Sposta;
    const QPointF t = inTwips(evento->position());
    Q_EMIT MouseUp(codicePulsante(evento->button()), codiceShift(evento->modifiers()), float(t.x()), float(t.y()),
                   evento->globalPosition());
}

// ---- Drawing --------------------------------------------------------------------------------------------

QFont LbShape::fontDisegno(const QFont& font) const
{
    // Captions are measured at 96 dots per inch; drawn on a screen of another resolution, the font is
    // given the size that makes the same pixels, and the painter's zoom does the rest.
    QFont f(font);
    // At 144 dpi, a 12-point font becomes 8 points, the same pixels as 12 points measured at 96.
    const int dpi = logicalDpiY();
    if (dpi > 0 && dpi != 96 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 96.0 / dpi);
    return f;
}

void LbShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double z = zoom();
    // Everything is drawn on the widget as placed, whose size comes from the box's rounded edges and
    // may be a pixel smaller than the box's exact size: drawn at the exact size, an outline's right or
    // bottom edge could fall outside the widget and be lost.
    const QRectF pixel(0, 0, width(), height());
    // A pen of `larghezza` pixels at 100 %, in whole pixels of the screen: at least one.
    const auto pennaSchermo = [z](double larghezza) { return std::max(1.0, double(std::lround(larghezza * z))); };

    p.save();
    // Background, caption and picture are drawn in pixels at 100 % and scaled by z.
    p.scale(z, z);
    // Pixels at 100 %.
    const QRectF tutto(0, 0, pixel.width() / z, pixel.height() / z);
    // Style 0 leaves the background unfilled.
    if (backStyle_ != 0)
        p.fillRect(tutto, colore(backColor_));

    if (captionPresente_ && testo(shape_)) {
        p.save();
        p.setPen(coloreCaption_);
        p.setFont(fontDisegno(fontCaption_));
        const QFontMetricsF fm(p.font(), this);
        if (shape_ == FormaModulo::Testo) {
            // The text's top sits at the object's top, with its baseline at the ascent.
            p.drawText(QPointF(0, fm.ascent()), captionDisegnata_);
        } else {
            // Turned about the bottom-left corner, so the text reads from bottom to top.
            p.translate(0, tutto.height());
            p.rotate(-90);
            p.drawText(QPointF(0, fm.ascent()), captionDisegnata_);
        }
        p.restore();
    }

    if (immagineVisibile_ && !immagine_.isNull()) {
        // A sample symbol keeps sharp modules when stretched; a photo is smoothed.
        p.setRenderHint(QPainter::SmoothPixmapTransform, CampioneDaPercorso(pathImmagine_) == CampioneBarcode::Nessuno);
        // A fitted picture is stretched into the object; otherwise it is drawn at its own size
        // from the top-left corner.
        if (immagineAdattata_)
            p.drawImage(tutto, immagine_);
        else
            p.drawImage(QPointF(0, 0), immagine_);
    }
    p.restore();

    // Outlines and lines in the screen's own pixels, each pen inside the widget's edges.
    const double penna = pennaSchermo(spessorePenna());
    if (formaVisibile_ && stileElementi_ != 0) {
        QPen pen(coloreForma_, penna, stileElemento(stileElementi_));
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The rectangle is inset by half the pen, so the whole stroke lies inside the widget.
        const double m = penna / 2.0;
        const QRectF dentro = pixel.adjusted(m, m, -m, -m);
        if (formaShape1_ == FormaModulo::Cerchio) {
            // Centred in the object, as wide as its shorter side.
            const double d = std::min(dentro.width(), dentro.height());
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawEllipse(QRectF(dentro.center().x() - d / 2, dentro.center().y() - d / 2, d, d));
            p.setRenderHint(QPainter::Antialiasing, false);
        } else if (formaShape1_ == FormaModulo::RettangoloArrotondato) {
            // The corners' radius is a sixth of the shorter side.
            const double r = std::min(dentro.width(), dentro.height()) / 6.0;
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawRoundedRect(dentro, r, r);
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            p.drawRect(dentro);
        }
    }

    if (lineaVisibile_ && stileElementi_ != 0) {
        QPen pen(coloreLinea_, penna, stileElemento(stileElementi_));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        // The line runs half a pen in from the top or left edge; flat caps end it exactly at the
        // widget's edges.
        const double m = penna / 2.0;
        if (shape_ == FormaModulo::LineaOrizzontale)
            p.drawLine(QPointF(0, m), QPointF(pixel.width(), m));
        else if (shape_ == FormaModulo::LineaVerticale)
            p.drawLine(QPointF(m, 0), QPointF(m, pixel.height()));
    }

    // The dotted contour is a 3-pixel pen scaled to the zoom and inset the same way as the
    // outline.
    if (contornoVisibile_) {
        const double spessore = pennaSchermo(3);
        QPen pen(coloreContorno_, spessore, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double m = spessore / 2.0;
        p.drawRect(pixel.adjusted(m, m, -m, -m));
    }
}

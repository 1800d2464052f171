#include "Superficie.h"

#include "ColoreRgb.h"
#include "ErroreStampa.h"
#include "OggettoImmagine.h"
#include "Stampanti.h"
#include "model/Unita.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

Qt::PenStyle stilePenna(qint32 stile)
{
    switch (stile) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case StileTrasparente:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// A stroke of no length prints nothing (a printer paints no such stroke with square or flat ends), so
// none is drawn: a line from a point to itself, a box of no size, an arc of no radius. Qt's PDF writer
// would put an empty path of it into the document ("h f" with no current point), on which a printer's
// interpreter may stop.
void linea(QPainter& p, const QPointF& a, const QPointF& b)
{
    if (a.x() != b.x() || a.y() != b.y())
        p.drawLine(a, b);
}

void rifiuta()
{
    throw ErroreStampa(ErroreStampa::ValoreProprietaNonValido);
}

} // namespace

Superficie::~Superficie() = default;

// ---- Scale ---------------------------------------------------------------------------------------------

void Superficie::ScalaMillimetri()
{
    scalaUtente_ = false;
}

void Superficie::ScalaUtente(float larghezza, float altezza)
{
    if (!(larghezza > 0.0f) || !(altezza > 0.0f))
        throw ErroreStampa(ErroreStampa::ArgomentoNonValido);
    scalaUtente_ = true;
    larghezzaUtente_ = larghezza;
    altezzaUtente_ = altezza;
}

double Superficie::pixelPerUnitaX() const
{
    const QPaintDevice* d = dispositivo();
    return scalaUtente_ ? d->width() / double(larghezzaUtente_) : PuntiPerMm<double>(d->logicalDpiX());
}

double Superficie::pixelPerUnitaY() const
{
    const QPaintDevice* d = dispositivo();
    return scalaUtente_ ? d->height() / double(altezzaUtente_) : PuntiPerMm<double>(d->logicalDpiY());
}

float Superficie::ScaleWidth() const
{
    return scalaUtente_ ? larghezzaUtente_ : static_cast<float>(dispositivo()->width() / pixelPerUnitaX());
}

float Superficie::ScaleHeight() const
{
    return scalaUtente_ ? altezzaUtente_ : static_cast<float>(dispositivo()->height() / pixelPerUnitaY());
}

// ---- Font, colour, pen -------------------------------------------------------------------------------

void Superficie::setFontName(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        rifiuta();
    fontName_ = nome;
}

void Superficie::setFontSize(float punti)
{
    if (!(punti > 0.0f) || punti > 2048.0f)
        rifiuta();
    fontSize_ = punti;
}

void Superficie::setForeColor(qint32 colore)
{
    if (colore < 0 || colore > 0xFFFFFF)
        rifiuta();
    foreColor_ = colore;
}

void Superficie::setDrawStyle(qint32 stile)
{
    if (stile < 0 || stile > 6)
        rifiuta();
    drawStyle_ = stile;
}

void Superficie::setDrawWidth(qint16 pixel)
{
    if (pixel < 1)
        rifiuta();
    drawWidth_ = pixel;
}

QFont Superficie::font() const
{
    QFont f(fontName_);
    f.setPointSizeF(fontSize_);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

int Superficie::FontCount() const
{
    return static_cast<int>(QFontDatabase::families().size());
}

QString Superficie::Fonts(int indice) const
{
    const QStringList famiglie = QFontDatabase::families();
    if (indice < 0 || indice >= famiglie.size())
        throw ErroreStampa(ErroreStampa::IndiceProprietaNonValido);
    return famiglie.at(indice);
}

// ---- Output ----------------------------------------------------------------------------------------------

void Superficie::disegna(const std::function<void(QPainter&)>& disegno, bool conPenna)
{
    QPainter& p = iniziaDisegno();
    p.save();
    p.resetTransform();
    p.setFont(font());
    if (conPenna) {
        QPen penna(ColoreRgb(foreColor_), drawWidth_, stilePenna(drawStyle_));
        p.setPen(penna);
    }
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, true);
    disegno(p);
    p.restore();
    fineDisegno(p);
}

void Superficie::Print(const QString& testo)
{
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    const QPointF cella(x_ * sx, y_ * sy);
    const QFont f = font();
    disegna([&](QPainter& p) {
        // Text takes the fore colour whatever the line style.
        p.setPen(ColoreRgb(foreColor_));
        const QFontMetricsF metrica(f, p.device());
        p.drawText(cella + QPointF(0, metrica.ascent()), testo);
    });
    x_ = 0.0f;
    y_ += TextHeight(testo);
}

float Superficie::TextWidth(const QString& testo) const
{
    if (testo.isEmpty())
        return 0.0f;
    const QFontMetricsF metrica(font(), dispositivo());
    return static_cast<float>(metrica.horizontalAdvance(testo) / pixelPerUnitaX());
}

float Superficie::TextHeight(const QString&) const
{
    const QFontMetricsF metrica(font(), dispositivo());
    return static_cast<float>(metrica.height() / pixelPerUnitaY());
}

void Superficie::Line(float x1, float y1, float x2, float y2)
{
    Line(x1, y1, x2, y2, foreColor_);
}

void Superficie::Line(float x1, float y1, float x2, float y2, qint32 colore)
{
    if (colore < 0 || colore > 0xFFFFFF)
        rifiuta();
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    disegna([&](QPainter& p) {
        QPen penna = p.pen();
        penna.setColor(ColoreRgb(colore));
        p.setPen(penna);
        linea(p, QPointF(x1 * sx, y1 * sy), QPointF(x2 * sx, y2 * sy));
    });
    x_ = x2;
    y_ = y2;
}

void Superficie::Box(float x1, float y1, float x2, float y2)
{
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    const QPointF a(x1 * sx, y1 * sy);
    const QPointF b(x2 * sx, y2 * sy);
    disegna([&](QPainter& p) {
        if (x1 == x2 || y1 == y2)
            linea(p, a, b); // a box without width or height is a line
        else
            p.drawRect(QRectF(a, b).normalized());
    });
    x_ = x2;
    y_ = y2;
}

void Superficie::Arc(float cx, float cy, float r, double inizio, double fine)
{
    if (!(r >= 0.0f))
        throw ErroreStampa(ErroreStampa::ArgomentoNonValido);
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    const QRectF ellisse((cx - r) * sx, (cy - r) * sy, 2.0 * r * sx, 2.0 * r * sy);
    const double gradiInizio = inizio * 180.0 / std::numbers::pi;
    double ampiezza = (fine - inizio) * 180.0 / std::numbers::pi;
    if (ampiezza <= 0.0)
        ampiezza += 360.0;
    disegna([&](QPainter& p) {
        if (r == 0.0f)
            return; // no stroke of no length, as for a line
        QPainterPath arco;
        arco.arcMoveTo(ellisse, gradiInizio);
        arco.arcTo(ellisse, gradiInizio, ampiezza);
        p.drawPath(arco);
    });
    x_ = cx;
    y_ = cy;
}

void Superficie::PaintPicture(const OggettoImmagine& immagine, float x, float y, float w, float h)
{
    if (immagine.vuota())
        throw ErroreStampa(ErroreStampa::ImmagineNonValida);
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    const QRectF rettangolo(x * sx, y * sy, w * sx, h * sy);
    disegna([&](QPainter& p) { immagine.disegna(p, rettangolo); }, false);
}

void Superficie::DisegnaInScala(const std::function<void(QPainter&)>& disegno)
{
    const double sx = pixelPerUnitaX();
    const double sy = pixelPerUnitaY();
    disegna([&](QPainter& p) {
        p.setPen(ColoreRgb(foreColor_));
        p.scale(sx, sy);
        disegno(p);
    });
}

// ---- Any paint device --------------------------------------------------------------------------------------

SuperficieDispositivo::SuperficieDispositivo(QPaintDevice* dispositivo)
    : device_(dispositivo)
{
}

SuperficieDispositivo::~SuperficieDispositivo()
{
    delete painter_;
}

QPainter& SuperficieDispositivo::iniziaDisegno()
{
    if (!painter_)
        painter_ = new QPainter;
    if (!device_ || !painter_->begin(device_))
        throw ErroreStampa(ErroreStampa::ErroreStampante);
    return *painter_;
}

void SuperficieDispositivo::fineDisegno(QPainter& painter)
{
    painter.end();
}

// ---- A picture ------------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<QImage> nuovaImmagine(int larghezza, int altezza, int dpi)
{
    auto immagine = std::make_unique<QImage>(qMax(1, larghezza), qMax(1, altezza), QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    immagine->setDotsPerMeterX(dpm);
    immagine->setDotsPerMeterY(dpm);
    immagine->fill(Qt::white);
    return immagine;
}
} // namespace

SuperficieImmagine::SuperficieImmagine(int larghezza, int altezza, int dpi)
    : SuperficieDispositivo(nullptr)
    , immagine_(nuovaImmagine(larghezza, altezza, dpi))
{
    setDispositivo(immagine_.get());
}

SuperficieImmagine::~SuperficieImmagine() = default;

const QImage& SuperficieImmagine::immagine() const
{
    return *immagine_;
}

void SuperficieImmagine::Cls()
{
    immagine_->fill(Qt::white);
    setCurrentX(0.0f);
    setCurrentY(0.0f);
}

// ---- The printer ----------------------------------------------------------------------------------------------

QPaintDevice* SuperficieStampante::dispositivo() const
{
    return &Stampanti::Corrente();
}

QPainter& SuperficieStampante::iniziaDisegno()
{
    return Stampanti::Documento();
}

void SuperficieStampante::fineDisegno(QPainter&)
{
    // The printer's painter stays open until the end of the document.
}

qint16 SuperficieStampante::Page() const
{
    return Stampanti::Pagina();
}

void SuperficieStampante::NewPage()
{
    Stampanti::NuovaPagina();
}

void SuperficieStampante::EndDoc()
{
    Stampanti::FineDocumento();
}

void SuperficieStampante::KillDoc()
{
    Stampanti::AnnullaDocumento();
}

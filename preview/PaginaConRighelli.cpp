/*
 * The preview page with its rulers. PaginaConRighelli owns two strips, each holding a Righello and
 * its cursor; a container with two shadow frames and the page widget; and two scroll bars. The
 * engine draws into SuperficiePagina, an RGB32 image at the screen's dpi, which PaginaWidget
 * paints under the dotted guides. setStampabile only stores the printable area; LayOut then
 * resizes everything through ImpostaPosBasePicPrinter and GestioneLimitiScroll. Scroll changes and
 * pans move the page and rulers through MuoviPicPrinter. A ruler drag goes press, move, release,
 * and emits the offset while dragging and again on release.
 */
#include "PaginaConRighelli.h"

#include "model/Testo.h"
#include "print/ColoreRgb.h"
#include "print/LumoPrint.h"

#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace {

// NaN marks a guide that is not shown; PaginaWidget draws a guide only when its value is a number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The scroll bars' thickness: 255 twips.
constexpr int SpessoreScroll = 17;
// The designer's ruler strips: a ruler of 6 mm between frame lines 4 mm from each side.
constexpr double SpessoreStrisciaMm = 14.0;
// Ruler units across a ruler.
constexpr double UnitaRighello = 15.0;

} // namespace

// ---- The page's picture ---------------------------------------------------------------------------------

SuperficiePagina::SuperficiePagina()
    : SuperficieDispositivo(nullptr)
{
    // A 1×1 white image gives the surface a device before the first layout.
    ridimensiona(1, 1, 96);
}

void SuperficiePagina::ridimensiona(int larghezza, int altezza, int dpi)
{
    // Each side is at least 1 px, so the image is never null. A new image is made only when the
    // size changes, so a relayout at the same size keeps the drawn page; a new one starts white.
    const QSize dimensione(qMax(1, larghezza), qMax(1, altezza));
    if (immagine_.size() != dimensione) {
        immagine_ = QImage(dimensione, QImage::Format_RGB32);
        immagine_.fill(Qt::white);
    }
    // Dots per metre from dpi: 96 / 0.0254 ≈ 3779.5, rounded to 3780, so the image reports the
    // widget's resolution.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    immagine_.setDotsPerMeterX(dpm);
    immagine_.setDotsPerMeterY(dpm);
    // Set again on every call because the QImage may have just been replaced.
    setDispositivo(&immagine_);
}

void SuperficiePagina::Cls()
{
    // The grid background, when there is one, is scaled over the whole white page. The current
    // position goes back to the origin.
    immagine_.fill(Qt::white);
    if (!sfondo_.isNull()) {
        QPainter p(&immagine_);
        p.drawImage(immagine_.rect(), sfondo_);
    }
    setCurrentX(0.0f);
    setCurrentY(0.0f);
}

namespace preview_detail {

// A ruler strip: two long lines 1 mm inside its long sides, joined at the ends by 3 mm stubs.
class Striscia : public QWidget
{
public:
    // Index 0 is the vertical strip on the left and 1 the horizontal strip on top; LayOut places
    // them.
    Striscia(PaginaConRighelli& superficie, int indice, QWidget* parent)
        : QWidget(parent)
        , s_(superficie)
        , indice_(indice)
    {
        setObjectName(QStringLiteral("PicContainerRighello%1").arg(indice));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), s_.coloreStriscia_);
        // The drawing is worked in millimetres: Wd and Ht are the strip's size in mm, and riquadro
        // scales back to pixels.
        const double k = s_.pxPerMm();
        const double Wd = width() / k;
        const double Ht = height() / k;
        p.setPen(s_.coloreBordo_);
        auto riquadro = [&](double x1, double y1, double x2, double y2) {
            p.drawRect(QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)).normalized());
        };
        if (indice_ == 0) {
            // The whole frame is drawn in the border colour. Then its short edges are drawn over
            // in the strip colour from 4 mm to 4 mm before the far side, leaving 3 mm stubs. In a
            // 14 mm strip this erases the middle 6 mm.
            riquadro(1, 0, Wd - 1, Ht - 1);
            p.setPen(s_.coloreStriscia_);
            riquadro(4, 0, Wd - 4, 1);
            riquadro(4, Ht - 1, Wd - 4, Ht - 1);
        } else {
            riquadro(0, 1, Wd - 1, Ht - 1);
            p.setPen(s_.coloreStriscia_);
            riquadro(0, 4, Wd - 1, Ht - 4);
            riquadro(Wd - 1, 4, Wd - 1, Ht - 4);
        }
    }

private:
    PaginaConRighelli& s_;
    int indice_;
};

// A millimetre ruler: index 0 the vertical one (H units along, top reading AY), 1 the horizontal one
// (W units along, left reading AX); 15 units across.
class Righello : public QWidget
{
public:
    Righello(PaginaConRighelli& superficie, int indice, QWidget* parent)
        : QWidget(parent)
        , s_(superficie)
        , indice_(indice)
    {
        setObjectName(QStringLiteral("PicRighello%1").arg(indice));
    }

    // The reading at a pixel along the ruler.
    double lettura(const QPointF& px) const
    {
        const auto& st = s_.stampabile_;
        if (indice_ == 0)
            return st.AY + (height() > 0 ? px.y() * st.H / height() : 0.0);
        return st.AX + (width() > 0 ? px.x() * st.W / width() : 0.0);
    }
    // The pixel along the ruler of a reading.
    double pixel(double lettura) const
    {
        const auto& st = s_.stampabile_;
        if (indice_ == 0)
            return st.H > 0 ? (lettura - st.AY) * height() / st.H : 0.0;
        return st.W > 0 ? (lettura - st.AX) * width() / st.W : 0.0;
    }

    // Ruler units across, and the font of the numbers: 5 units high, smaller where the widest number of a
    // vertical ruler would not fit beside its long ticks.
    double across() const { return (indice_ == 0 ? width() : height()) / UnitaRighello; }
    QFont carattere() const
    {
        QFont f = font();
        // At least 6 px. With a 23 px ruler, a unit is about 1.53 px, so 5 units give 7 px.
        f.setPixelSize(qMax(6, int(across() * 5)));
        if (indice_ == 0) {
            // The room is what lies beyond the 7-unit long ticks. The font shrinks a pixel at a
            // time, but never below 5 px, even if the number still does not fit.
            const double spazio = width() - 7.0 * across();
            // The widest number is taken as the rounded page height.
            const QString largo = QString::number(ArrotondaPari(s_.stampabile_.H));
            while (f.pixelSize() > 5 && QFontMetricsF(f).horizontalAdvance(largo) > spazio)
                f.setPixelSize(f.pixelSize() - 1);
        }
        return f;
    }
    QList<PaginaConRighelli::NumeroRighello> numeri() const
    {
        QList<PaginaConRighelli::NumeroRighello> out;
        const auto& st = s_.stampabile_;
        const double lungo = indice_ == 0 ? st.H : st.W;
        const QFontMetricsF metrica(carattere());
        // A whole number's text output starts with a sign's blank: a gap before the digits where there
        // is room for it.
        const double blank = metrica.horizontalAdvance(QLatin1Char(' '));
        const qint64 fine = ArrotondaPari(lungo);
        // Numbers every 10 mm from 0 to the rounded length: H 297 gives 0, 10, …, 290, which is 30
        // numbers.
        for (qint64 i = 0; i <= fine; i += 10) {
            const double along = pixel(double(i));
            const QString numero = QString::number(i);
            const double larghezza = metrica.horizontalAdvance(numero);
            QPointF angolo;
            if (indice_ == 0) {
                // Right of the long tick, over it; 0 under the ruler's top, the last above its bottom.
                const double x = 7.0 * across() + qBound(0.0, width() - 7.0 * across() - larghezza, blank);
                // The text's bottom sits on the tick. The clamp keeps 0 inside the top and the
                // last number inside the bottom.
                const double y = i == 0 ? 0.0 : along - metrica.height();
                angolo = QPointF(x, qBound(0.0, y, height() - metrica.height()));
            } else {
                // The digits end at the tick; 0 starts at the ruler's left, after its blank.
                const double x = i == 0 ? blank : along - larghezza;
                // On the horizontal ruler the text ends at its tick, clamped so the whole number
                // stays on the ruler.
                angolo = QPointF(qBound(0.0, x, width() - larghezza), 7.0 * across());
            }
            out.append({numero, QRectF(angolo, QSizeF(larghezza, metrica.height()))});
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), s_.coloreRighello_);
        // Border style 1 adds a black frame just inside the widget's edge.
        if (s_.bordoRighelli_ == 1) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        const auto& st = s_.stampabile_;
        const double lungo = indice_ == 0 ? st.H : st.W;
        const double across = this->across();
        const qint64 fine = ArrotondaPari(lungo);
        p.setPen(s_.coloreTacche_);
        for (qint64 i = 0; i <= fine; ++i) {
            // Tens are 7 units long and fives 5 units. The others are 2 units on the vertical
            // ruler and 3 on the horizontal one. In a 23 px ruler a ten's tick is about 10.7 px.
            const double lunghezza = i % 10 == 0 ? 7.0 : (i % 5 == 0 ? 5.0 : (indice_ == 0 ? 2.0 : 3.0));
            const double along = pixel(double(i));
            if (indice_ == 0)
                p.drawLine(QPointF(0, along), QPointF(lunghezza * across, along));
            else
                p.drawLine(QPointF(along, 0), QPointF(along, lunghezza * across));
        }
        const QFont f = carattere();
        p.setFont(f);
        const double ascesa = QFontMetricsF(f).ascent();
        p.setPen(s_.coloreFontRighelli_);
        // The numbers come from numeri(), so NumeriRighello reports exactly the boxes drawn here.
        // drawText takes a baseline, hence top plus ascent.
        for (const PaginaConRighelli::NumeroRighello& n : numeri())
            p.drawText(QPointF(n.riquadro.left(), n.riquadro.top() + ascesa), n.testo);
    }
    // The owner gets readings in ruler millimetres, not pixels. A move only counts once a press
    // has started the drag.
    void mousePressEvent(QMouseEvent* e) override { s_.PremiRighello(indice_, lettura(e->position())); }
    void mouseMoveEvent(QMouseEvent* e) override { s_.MuoviRigheOffset(indice_, lettura(e->position())); }
    void mouseReleaseEvent(QMouseEvent* e) override { s_.RilasciaRighello(indice_, lettura(e->position())); }

private:
    PaginaConRighelli& s_;
    int indice_;
};

// The page: its picture, and the guides while a ruler is dragged.
class PaginaWidget : public QWidget
{
public:
    PaginaWidget(PaginaConRighelli& superficie, QWidget* parent)
        : QWidget(parent)
        , s_(superficie)
    {
        setObjectName(QStringLiteral("PicPrinter"));
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The widget has the image's size, so the image fills it from the corner.
        p.drawImage(0, 0, s_.pagina_.immagine());
        QPen penna(s_.coloreGuide_, 1, Qt::DotLine);
        p.setPen(penna);
        // A guide's reading goes through the ruler of its axis. That ruler has the page's place
        // and length along that axis, so its pixel is also the page's pixel.
        if (!std::isnan(s_.guidaX_)) {
            const double x = s_.righello_[1]->pixel(s_.guidaX_);
            p.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
        if (!std::isnan(s_.guidaY_)) {
            const double y = s_.righello_[0]->pixel(s_.guidaY_);
            p.drawLine(QPointF(0, y), QPointF(width(), y));
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only a left press starts a pan, and only when panning is enabled. Moves and releases are
        // always passed on, and MuoviPan ignores them when no pan is running.
        if (s_.panAbilitato_ && e->button() == Qt::LeftButton)
            s_.IniziaPan(e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { s_.MuoviPan(e->globalPosition().toPoint()); }
    // Releasing any button ends the pan.
    void mouseReleaseEvent(QMouseEvent*) override { s_.FinePan(); }

private:
    PaginaConRighelli& s_;
};

} // namespace preview_detail

using namespace preview_detail;

PaginaConRighelli::PaginaConRighelli(QWidget* parent)
    : QWidget(parent)
    , guidaX_(NaN)
    , guidaY_(NaN)
{
    setObjectName(QStringLiteral("PaginaConRighelli"));
    // The ruler is a child of its strip and the cursor a child of its ruler, so both move with
    // their parent. The cursor lets mouse events through to the ruler.
    for (int i = 0; i < 2; ++i) {
        striscia_[i] = new Striscia(*this, i, this);
        righello_[i] = new Righello(*this, i, striscia_[i]);
        cursore_[i] = new QWidget(righello_[i]);
        cursore_[i]->setAutoFillBackground(true);
        cursore_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    cursore_[0]->setObjectName(QStringLiteral("CursY"));
    cursore_[0]->resize(19, 3); // 285 x 45 twips
    cursore_[1]->setObjectName(QStringLiteral("CursX"));
    cursore_[1]->resize(3, 17); // 45 x 255 twips
    container_ = new QWidget(this);
    container_->setObjectName(QStringLiteral("PicContainer"));
    container_->setAutoFillBackground(true);
    for (int i = 0; i < 2; ++i) {
        // Two white boxed frames sit behind the page as its shadow; MuoviOmbra places them 1 and 2
        // mm down and right.
        ombra_[i] = new QFrame(container_);
        ombra_[i]->setObjectName(QStringLiteral("Ombra%1").arg(i));
        ombra_[i]->setFrameShape(QFrame::Box);
        ombra_[i]->setAutoFillBackground(true);
        QPalette tavolozza = ombra_[i]->palette();
        tavolozza.setColor(QPalette::Window, Qt::white);
        tavolozza.setColor(QPalette::WindowText, Qt::black);
        ombra_[i]->setPalette(tavolozza);
    }
    picPrinter_ = new PaginaWidget(*this, container_);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VScroll1"));
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* barra : {vScroll_, hScroll_}) {
        // The range is empty until the first layout gives the bars their maxima.
        barra->setRange(0, 0);
        barra->setPageStep(20);
        // Setting both values while panning moves the page once, after both.
        connect(barra, &QScrollBar::valueChanged, this, [this] {
            if (!trascinamentoPagina_)
                MuoviPicPrinter();
        });
    }
}

PaginaConRighelli::~PaginaConRighelli() = default;

void PaginaConRighelli::setRighelliVisibili(bool visibili)
{
    righelliVisibili_ = visibili;
    // Hiding the rulers makes the strip thickness 0, so the container and page must be placed
    // again.
    LayOut();
}

void PaginaConRighelli::ImpostaColori(const LumoPrint& motore)
{
    // The strips, rulers, guides and grid read these fields at paint time. The container and the
    // cursors fill their background from their palette, so they get the colour through it here.
    coloreStriscia_ = ColoreRgb(motore.ColoreSfondoContainerRighelli());
    coloreRighello_ = ColoreRgb(motore.ColoreSfondoRighelli());
    coloreFontRighelli_ = ColoreRgb(motore.ColoreFontRighelli());
    coloreArea_ = ColoreRgb(motore.ColoreSfondoAreaAnteprima());
    bordoRighelli_ = motore.BorderStyleRighelli();
    coloreGuide_ = ColoreRgb(motore.ColoreLineeOffset());
    coloreCursori_ = ColoreRgb(motore.ColoreCursori());
    coloreBordo_ = ColoreRgb(motore.ColoreBordoRighelli());
    coloreTacche_ = ColoreRgb(motore.ColoreRighelli());
    coloreGriglia_ = ColoreRgb(motore.ColoreGrigliaAnteprima());
    QPalette tavolozza = container_->palette();
    tavolozza.setColor(QPalette::Window, coloreArea_);
    container_->setPalette(tavolozza);
    for (QWidget* cursore : cursore_) {
        QPalette t = cursore->palette();
        t.setColor(QPalette::Window, coloreCursori_);
        cursore->setPalette(t);
    }
    update();
}

void PaginaConRighelli::setStampabile(const GeometriaPagina::Stampabile& stampabile)
{
    // Only stored: sizes follow at the next LayOut, and the rulers and grid at their next drawing.
    stampabile_ = stampabile;
}

// ---- Layout ------------------------------------------------------------------------------------------------

double PaginaConRighelli::pxPerMm() const
{
    // One scale for both axes, from the horizontal logical dpi: 96 dpi gives about 3.78 px per mm.
    return logicalDpiX() / 25.4;
}

int PaginaConRighelli::spessoreStriscia() const
{
    // 14 mm at 96 dpi is 52.9, so 53 px. With the rulers hidden it is 0: the strips hide and the
    // container starts at the corner.
    return righelliVisibili_ ? int(std::lround(SpessoreStrisciaMm * pxPerMm())) : 0;
}

void PaginaConRighelli::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// Lays out the fixed parts from the widget's size. The left strip, the top strip and the container
// sit between the strip thickness and the scroll bars, and the bars go on the right and bottom
// edges.
void PaginaConRighelli::LayOut()
{
    const int w = spessoreStriscia();
    const int h = w;
    const int V = SpessoreScroll;
    const int B = SpessoreScroll;
    const int CW = width();
    const int CH = height();
    // A window made smaller than the fixed elements leaves them as they were.
    if (CH - B - h >= 0)
        striscia_[0]->setGeometry(0, h, w, CH - B - h);
    if (CW - w - V >= 0)
        striscia_[1]->setGeometry(w, 0, CW - w - V, h);
    // Four millimetres in px, 15 at 96 dpi. The rulers fill the strip less 4 mm on each side, 53 −
    // 30 = 23 px across; their length and place along are set from the page.
    const int k = int(std::lround(4 * pxPerMm()));
    striscia_[0]->setVisible(w > 0);
    striscia_[1]->setVisible(h > 0);
    if (w > 0) {
        righello_[0]->setGeometry(k, righello_[0]->y(), qMax(1, w - 2 * k), righello_[0]->height());
        righello_[1]->setGeometry(righello_[1]->x(), k, righello_[1]->width(), qMax(1, h - 2 * k));
    }
    if (CW - w - V >= 0 && CH - B - h >= 0)
        container_->setGeometry(w, h, CW - w - V, CH - B - h);
    if (CH - B >= 0)
        vScroll_->setGeometry(CW - V, 0, V, CH - B);
    if (CW - V >= 0)
        hScroll_->setGeometry(0, CH - B, CW - V, B);
    // Order matters: the base position needs the container's new size, and the scroll limits need
    // the page size worked out there.
    ImpostaPosBasePicPrinter();
    GestioneLimitiScroll();
}

double PaginaConRighelli::larghezzaPaginaMm() const
{
    return GeometriaPagina::LarghezzaPagina(stampabile_, zoom_);
}

double PaginaConRighelli::altezzaPaginaMm() const
{
    return GeometriaPagina::AltezzaPagina(stampabile_, zoom_);
}

double PaginaConRighelli::larghezzaAreaMm() const
{
    return container_->width() / pxPerMm();
}

double PaginaConRighelli::altezzaAreaMm() const
{
    return container_->height() / pxPerMm();
}

void PaginaConRighelli::ImpostaPosBasePicPrinter()
{
    const double k = pxPerMm();
    const double larghezza = larghezzaPaginaMm();
    const double altezza = altezzaPaginaMm();
    // Example: a container 200 mm wide and a page 150 mm wide put the page's left at 25 mm.
    posBaseLeft_ = GeometriaPagina::PosizioneBase(larghezzaAreaMm(), larghezza);
    posBaseTop_ = GeometriaPagina::PosizioneBase(altezzaAreaMm(), altezza);
    const int wpx = int(std::lround(larghezza * k));
    const int hpx = int(std::lround(altezza * k));
    // The image takes the page's size in pixels and the widget's dpi; ridimensiona keeps the
    // drawing when the size is unchanged.
    pagina_.ridimensiona(wpx, hpx, logicalDpiX());
    picPrinter_->setGeometry(int(std::lround(posBaseLeft_ * k)), int(std::lround(posBaseTop_ * k)), wpx, hpx);
    const QPoint origine = container_->geometry().topLeft();
    // The vertical ruler's top, in its strip's coordinates, is the page's top moved by the
    // container's and strip's origins. So ruler and page line up, and the ruler is as long as the
    // page.
    righello_[0]->setGeometry(righello_[0]->x(), origine.y() - striscia_[0]->y() + picPrinter_->y(),
                              righello_[0]->width(), hpx);
    righello_[1]->setGeometry(origine.x() - striscia_[1]->x() + picPrinter_->x(), righello_[1]->y(), wpx,
                              righello_[1]->height());
    // A grid is shown when there is a background, and it is redrawn to fit the new page size.
    if (!pagina_.sfondo().isNull())
        DisegnaGriglia();
    MuoviOmbra();
    DisegnaScalaMillimetri();
}

void PaginaConRighelli::MuoviOmbra()
{
    const double k = pxPerMm();
    // The shadows snap to whole millimetres of the page's position: a page at 25.3 mm puts them at
    // 26 and 27 mm. lower() keeps them under the page.
    const double L = double(ArrotondaPari(picPrinter_->x() / k));
    const double T0 = double(ArrotondaPari(picPrinter_->y() / k));
    for (int i = 0; i < 2; ++i) {
        ombra_[i]->setGeometry(int(std::lround((L + 1 + i) * k)), int(std::lround((T0 + 1 + i) * k)),
                               picPrinter_->width(), picPrinter_->height());
        ombra_[i]->lower();
    }
}

void PaginaConRighelli::GestioneLimitiScroll()
{
    // Values go to 0 before the range changes, so every layout brings the page back to its base.
    // While no pan runs, a value that changes moves the page through valueChanged.
    vScroll_->setValue(0);
    vScroll_->setRange(0, int(GeometriaPagina::MassimoScroll(altezzaAreaMm(), altezzaPaginaMm())));
    hScroll_->setValue(0);
    hScroll_->setRange(0, int(GeometriaPagina::MassimoScroll(larghezzaAreaMm(), larghezzaPaginaMm())));
}

void PaginaConRighelli::MuoviPicPrinter()
{
    const double k = pxPerMm();
    // The page sits at its base less the scroll value: base 10 mm and scroll 30 give −20 mm, so
    // the top is 20 mm above the container's top.
    const int top = int(std::lround((posBaseTop_ - vScroll_->value()) * k));
    const int left = int(std::lround((posBaseLeft_ - hScroll_->value()) * k));
    picPrinter_->move(left, top);
    const QPoint origine = container_->geometry().topLeft();
    // The rulers move with the page, along their own axis only.
    righello_[0]->move(righello_[0]->x(), origine.y() - striscia_[0]->y() + top);
    righello_[1]->move(origine.x() - striscia_[1]->x() + left, righello_[1]->y());
    MuoviOmbra();
}

void PaginaConRighelli::ReimpostaValueScroll()
{
    // A changed value moves the page back through the valueChanged connection.
    vScroll_->setValue(0);
    hScroll_->setValue(0);
}

// ---- The page --------------------------------------------------------------------------------------------

QWidget* PaginaConRighelli::PicPrinter() const
{
    return picPrinter_;
}

void PaginaConRighelli::PulisciPagina()
{
    pagina_.Cls();
    // The picture widget is repainted so the cleared page shows.
    picPrinter_->update();
}

void PaginaConRighelli::setPaginaVisibile(bool visibile)
{
    picPrinter_->setVisible(visibile);
    // The shadows hide with the page, so no empty frames are left behind.
    for (QFrame* o : ombra_)
        o->setVisible(visibile);
}

// Printable millimetres to page pixels, scaled by the page widget's size over W and H: with W 200
// and 800 px, 40 mm is 160 px. A zero W or H gives the origin.
QPointF PaginaConRighelli::pxDaStampabile(const QPointF& mm) const
{
    const auto& st = stampabile_;
    if (!(st.W > 0) || !(st.H > 0))
        return {};
    return {mm.x() * picPrinter_->width() / st.W, mm.y() * picPrinter_->height() / st.H};
}

QPointF PaginaConRighelli::stampabileDaPx(const QPointF& px) const
{
    const auto& st = stampabile_;
    if (picPrinter_->width() <= 0 || picPrinter_->height() <= 0)
        return {};
    // The inverse of pxDaStampabile; a page widget with no size gives the origin.
    return {px.x() * st.W / picPrinter_->width(), px.y() * st.H / picPrinter_->height()};
}

// ---- Rulers, offsets, grid ----------------------------------------------------------------------------------

void PaginaConRighelli::DisegnaScalaMillimetri()
{
    // The cursors are placed first, from the rulers' present geometry, then both rulers repaint.
    posizionaCursori();
    righello_[0]->update();
    righello_[1]->update();
}

QList<PaginaConRighelli::NumeroRighello> PaginaConRighelli::NumeriRighello(int indice) const
{
    // The same boxes paintEvent draws: index 0 is the vertical ruler, 1 the horizontal one.
    return righello_[indice]->numeri();
}

void PaginaConRighelli::posizionaCursori()
{
    // Each cursor is centred on its offset's reading: the 3 px vertical cursor sits at the pixel
    // less 1.5.
    cursore_[0]->move(0, int(std::lround(righello_[0]->pixel(offsetY_) - cursore_[0]->height() / 2.0)));
    cursore_[1]->move(int(std::lround(righello_[1]->pixel(offsetX_) - cursore_[1]->width() / 2.0)), 0);
}

void PaginaConRighelli::setOffset(qint32 x, qint32 y)
{
    // Negative offsets become 0.
    offsetX_ = qMax(0, x);
    offsetY_ = qMax(0, y);
    posizionaCursori();
}

void PaginaConRighelli::PremiRighello(int indice, double lettura)
{
    // The press starts the drag and shows the guide and the offset at once.
    trascinamentoRighello_ = true;
    MuoviRigheOffset(indice, lettura);
}

void PaginaConRighelli::MuoviRigheOffset(int indice, double lettura)
{
    if (!trascinamentoRighello_)
        return;
    // AY and AX are the absolute non-printable offsets, so this is the engine's offset. Example:
    // AY 5 and a reading of 17.4 give 12.4, emitted as 12.
    const double area = indice == 0 ? -stampabile_.AY : -stampabile_.AX;
    if (indice == 0) {
        guidaY_ = lettura;
        cursore_[0]->move(0, int(std::lround(righello_[0]->pixel(lettura) - cursore_[0]->height() / 2.0)));
    } else {
        guidaX_ = lettura;
        cursore_[1]->move(int(std::lround(righello_[1]->pixel(lettura) - cursore_[1]->width() / 2.0)), 0);
    }
    picPrinter_->update();
    // Not clamped while dragging: a reading below AY emits a negative value. Only the release
    // clamps it to 0.
    Q_EMIT offsetInTrascinamento(indice, static_cast<qint32>(ArrotondaPari(area + lettura)));
}

void PaginaConRighelli::RilasciaRighello(int indice, double lettura)
{
    if (!trascinamentoRighello_)
        return;
    // The last position is shown and emitted before the final offset is fixed.
    MuoviRigheOffset(indice, lettura);
    qint32 offset = 0;
    if (indice == 1) {
        offset = offsetX_ = GeometriaPagina::OffsetDaLettura(-stampabile_.AX, lettura);
        // With the guide cleared, the repaint that follows drops its line.
        guidaX_ = NaN;
    } else {
        offset = offsetY_ = GeometriaPagina::OffsetDaLettura(-stampabile_.AY, lettura);
        guidaY_ = NaN;
    }
    picPrinter_->update();
    Q_EMIT offsetRilasciato(indice, offset);
    // The flag is cleared last, because the MuoviRigheOffset call above needs it set.
    trascinamentoRighello_ = false;
}

void PaginaConRighelli::DisegnaGriglia()
{
    const QImage& immagine = pagina_.immagine();
    // The grid is drawn on a separate white image the page's size; Cls paints it under the page,
    // so it shows from the next clearing.
    QImage sfondo(immagine.size(), QImage::Format_RGB32);
    sfondo.fill(Qt::white);
    const auto& st = stampabile_;
    if (st.W > 0 && st.H > 0) {
        QPainter p(&sfondo);
        p.setPen(QPen(coloreGriglia_, 1, Qt::DotLine));
        const double sx = sfondo.width() / st.W;
        const double sy = sfondo.height() / st.H;
        // Lines every 5 mm from −AY, rounded, up to H, scaled by the image's size over H. Example:
        // AY 4 and H 290 give −4, 1, 6, …, 286.
        for (qint64 y = ArrotondaPari(-st.AY); y <= ArrotondaPari(st.H); y += 5)
            p.drawLine(QPointF(0, y * sy), QPointF(sfondo.width(), y * sy));
        for (qint64 x = ArrotondaPari(-st.AX); x <= ArrotondaPari(st.W); x += 5)
            p.drawLine(QPointF(x * sx, 0), QPointF(x * sx, sfondo.height()));
    }
    pagina_.setSfondo(sfondo);
}

void PaginaConRighelli::RimuoviGriglia()
{
    // A null background makes Cls fill white only.
    pagina_.setSfondo(QImage());
}

// ---- Panning ------------------------------------------------------------------------------------------------

void PaginaConRighelli::IniziaPan(const QPoint& schermo)
{
    // Each move works from the start point and the starting scroll values, so rounding does not
    // build up over a long drag.
    puntoInizio_ = schermo;
    scrollInizioX_ = hScroll_->value();
    scrollInizioY_ = vScroll_->value();
    picPrinter_->setCursor(Qt::ClosedHandCursor);
    trascinamentoPagina_ = true;
}

void PaginaConRighelli::MuoviPan(const QPoint& schermo)
{
    if (!trascinamentoPagina_)
        return;
    const double k = pxPerMm();
    // Moving the pointer 38 px left at 3.78 px per mm adds 10 to the horizontal value. Each axis
    // is checked alone, so one that would leave its range keeps its value while the other still
    // moves.
    if (auto x = GeometriaPagina::ValorePan(scrollInizioX_, (puntoInizio_.x() - schermo.x()) / k, hScroll_->maximum()))
        hScroll_->setValue(int(*x));
    if (auto y = GeometriaPagina::ValorePan(scrollInizioY_, (puntoInizio_.y() - schermo.y()) / k, vScroll_->maximum()))
        vScroll_->setValue(int(*y));
    // The values were set while trascinamentoPagina_ was true, so valueChanged did not move the
    // page; it moves once here.
    MuoviPicPrinter();
}

void PaginaConRighelli::FinePan()
{
    trascinamentoPagina_ = false;
    // The open hand returns, whatever button ended the pan.
    picPrinter_->setCursor(Qt::OpenHandCursor);
}

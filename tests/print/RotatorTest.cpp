// Rotated text: where the ink lands for the four right angles and an oblique one, on an image and on a PDF
// page, against the placement rule (top-left of the unrotated cell at the point, turned counter-clockwise);
// the font height rule; the conversion snapshot taken when the surface is set.

#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "print/ClsRotator.h"
#include "print/ErroreStampa.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

const QString kTesto = QStringLiteral("HHHHHH");

QImage paginaBianca(int larghezza, int altezza)
{
    QImage immagine(larghezza, altezza, QImage::Format_RGB32);
    immagine.setDotsPerMeterX(3780); // 96 dots per inch, as a screen
    immagine.setDotsPerMeterY(3780);
    immagine.fill(Qt::white);
    return immagine;
}

// The bounding box of the dark pixels; empty when there are none.
QRect inchiostro(const QImage& immagine)
{
    QRect box;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (qGray(immagine.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

QFont fontProva(qreal punti)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(punti);
    return font;
}

struct Disegno
{
    QRect ink;
    qint32 w = 0;
    qint32 h = 0;
};

Disegno disegnaSuImmagine(qint16 angolo, QPoint punto, qreal punti = 24)
{
    QImage immagine = paginaBianca(600, 600);
    Disegno d;
    {
        QPainter painter(&immagine);
        painter.setPen(Qt::black);
        painter.setFont(fontProva(punti));
        ClsRotator rot;
        rot.setDevice(&painter);
        rot.setAngle(angolo);
        rot.PrintText(punto.x(), punto.y(), kTesto);
        rot.GetTextDim(kTesto, d.w, d.h);
    }
    d.ink = inchiostro(immagine);
    return d;
}

// The cell each right angle covers from (x0, y0), as the placement rule gives it (y grows down).
QRect areaAttesa(qint16 angolo, QPoint p, int w, int h)
{
    switch (angolo) {
    case 0:
        return QRect(QPoint(p.x(), p.y()), QPoint(p.x() + w, p.y() + h));
    case 90:
        return QRect(QPoint(p.x(), p.y() - w), QPoint(p.x() + h, p.y()));
    case 180:
        return QRect(QPoint(p.x() - w, p.y() - h), QPoint(p.x(), p.y()));
    default:
        return QRect(QPoint(p.x() - h, p.y()), QPoint(p.x(), p.y() + w));
    }
}

// The level ink box turned counter-clockwise about the point, as it must come out at that angle.
QRectF inchiostroRuotato(const QRect& livello, QPoint p, qint16 angolo)
{
    QTransform t;
    t.translate(p.x(), p.y());
    t.rotate(-angolo);
    t.translate(-p.x(), -p.y());
    return t.mapRect(QRectF(livello.left(), livello.top(), livello.width(), livello.height()));
}

void attendiDentro(const QRect& ink, const QRect& area, int tolleranza, const char* caso)
{
    SCOPED_TRACE(caso);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), area.left() - tolleranza);
    EXPECT_GE(ink.top(), area.top() - tolleranza);
    EXPECT_LE(ink.right(), area.right() + tolleranza);
    EXPECT_LE(ink.bottom(), area.bottom() + tolleranza);
    // The text really runs along the area's long side.
    const int lungo = qMax(area.width(), area.height());
    EXPECT_GE(qMax(ink.width(), ink.height()), lungo * 3 / 4);
}

} // namespace

TEST(ClsRotator, AltezzaFontTruncatesTheRoundedProduct)
{
    struct Caso
    {
        float punti;
        int dpi;
        qint32 atteso;
    };
    const Caso casi[] = {
        {10.0f, 96, 13},                   // 960 / 72 = 13.33
        {8.25f, 600, 68},                  // 4950 / 72 = 68.75, remainder dropped
        {12.0f, 72, 12},  {7.5f, 300, 31}, // 2250 / 72 = 31.25
        {0.5f, 143, 1},                    // 71.5 rounds to the even 72 before the division
        {8.25f, 96, 11},                   // 792 / 72 = 11 exactly
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ClsRotator::AltezzaFont(c.punti, c.dpi), c.atteso) << c.punti << " pt at " << c.dpi;
}

TEST(ClsRotator, RightAnglesPlaceTheCellCornerAtThePointOnAnImage)
{
    const QPoint p(300, 300);
    const Disegno livello = disegnaSuImmagine(0, p);
    ASSERT_GT(livello.w, livello.h);

    for (qint16 angolo : {0, 90, 180, 270}) {
        const std::string caso = "angle " + std::to_string(angolo);
        const Disegno d = disegnaSuImmagine(angolo, p);
        // Measures do not depend on the angle.
        EXPECT_EQ(d.w, livello.w) << caso;
        EXPECT_EQ(d.h, livello.h) << caso;
        attendiDentro(d.ink, areaAttesa(angolo, p, d.w, d.h), 1, caso.c_str());

        // The ink is the level ink turned about the point: direction and letter orientation both.
        const QRectF atteso = inchiostroRuotato(livello.ink, p, angolo);
        EXPECT_NEAR(d.ink.left(), atteso.left(), 2) << caso;
        EXPECT_NEAR(d.ink.top(), atteso.top(), 2) << caso;
        EXPECT_NEAR(d.ink.right() + 1, atteso.right(), 2) << caso;
        EXPECT_NEAR(d.ink.bottom() + 1, atteso.bottom(), 2) << caso;
    }
}

TEST(ClsRotator, ObliqueAngleTurnsTheSameCellAboutTheSameCorner)
{
    const QPoint p(200, 400);
    const qint16 angolo = 30;
    QImage immagine = paginaBianca(600, 600);
    qint32 w = 0, h = 0;
    {
        QPainter painter(&immagine);
        painter.setPen(Qt::black);
        painter.setFont(fontProva(24));
        ClsRotator rot;
        rot.setDevice(&painter);
        rot.setAngle(angolo);
        rot.PrintText(p.x(), p.y(), kTesto);
        rot.GetTextDim(kTesto, w, h);
    }
    // Every dark pixel, turned back about the point, lies in the level cell.
    QTransform indietro;
    indietro.rotate(angolo);
    int scuri = 0;
    qreal lontano = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            if (qGray(immagine.pixel(x, y)) >= 128)
                continue;
            ++scuri;
            const QPointF q = indietro.map(QPointF(x + 0.5 - p.x(), y + 0.5 - p.y()));
            EXPECT_TRUE(q.x() >= -1.5 && q.x() <= w + 1.5 && q.y() >= -1.5 && q.y() <= h + 1.5)
                << "pixel " << x << "," << y;
            lontano = qMax(lontano, q.x());
        }
    }
    EXPECT_GT(scuri, 100);
    EXPECT_GT(lontano, w * 0.8); // the text reaches along its direction
}

TEST(ClsRotator, GetTextDimAtNinetyGivesLengthAndCellHeight)
{
    QImage immagine = paginaBianca(100, 100);
    QPainter painter(&immagine);
    painter.setFont(fontProva(10));
    ClsRotator rot;
    rot.setDevice(&painter);
    qint32 w0 = 0, h0 = 0, w90 = 0, h90 = 0;
    rot.GetTextDim(kTesto, w0, h0);
    rot.setAngle(90);
    rot.GetTextDim(kTesto, w90, h90);
    EXPECT_EQ(w90, w0);
    EXPECT_EQ(h90, h0);
    // The cell is the positive font height: 10 pt at 96 dpi asks for 13 pixels.
    EXPECT_NEAR(h90, 13, 1);
    EXPECT_GT(w90, 3 * h90);
    // Nothing was drawn.
    EXPECT_TRUE(inchiostro(immagine).isEmpty());
}

TEST(ClsRotator, UserScaleMapsAcrossTheDeviceAndLeavesThePainterAsItWas)
{
    QImage immagine = paginaBianca(801, 1123);
    QPainter painter(&immagine);
    painter.scale(2, 2);
    painter.setFont(fontProva(12));
    const QTransform prima = painter.worldTransform();

    ClsRotator rot;
    rot.setDevice(&painter, QRectF(0, 0, 210, 297));
    EXPECT_EQ(rot.ToPixelX(105), 400); // 400.5, halves to even
    EXPECT_EQ(rot.ToPixelX(0), 0);
    EXPECT_EQ(rot.ToPixelY(297), 1123);
    rot.setAngle(90);
    rot.PrintText(10, 100, kTesto);
    EXPECT_EQ(painter.worldTransform(), prima);
    EXPECT_EQ(painter.font(), fontProva(12));

    // A zero extent keeps the previous factor.
    rot.setDevice(&painter, QRectF(0, 0, 0, 297));
    EXPECT_EQ(rot.ToPixelX(105), 400);
}

TEST(ClsRotator, ConversionIsTheOneTakenWhenTheSurfaceWasSet)
{
    QImage immagine = paginaBianca(600, 600);
    QPainter painter(&immagine);
    painter.setPen(Qt::black);
    painter.setFont(fontProva(12));
    painter.scale(4, 4); // four pixels per unit
    ClsRotator rot;
    rot.setDevice(&painter);
    EXPECT_EQ(rot.ToPixelX(50), 200);

    painter.scale(2, 2); // the surface's scale changes afterwards
    rot.PrintText(50, 50, kTesto);
    painter.end();
    const QRect ink = inchiostro(immagine);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), 200, 4);
    EXPECT_GE(ink.top(), 200);
    EXPECT_LT(ink.top(), 215);

    QPainter di(&immagine);
    di.scale(8, 8);
    rot.setDevice(&di);
    EXPECT_EQ(rot.ToPixelX(50), 400);
}

TEST(ClsRotator, ExplicitFontAndMeasuringWithoutPainter)
{
    QImage immagine = paginaBianca(100, 100);
    ClsRotator rot;
    rot.setDevice(&immagine, QRectF(0, 0, 1500, 1500)); // a control measured in twips
    rot.setFont(fontProva(10));
    rot.setAngle(90);
    qint32 w = 0, h = 0;
    rot.GetTextDim(kTesto, w, h);
    EXPECT_NEAR(h, 13, 1);
    EXPECT_GT(w, 3 * h);
    EXPECT_EQ(rot.ToPixelY(1500), 100);
    // Nothing to draw with.
    EXPECT_THROW(rot.PrintText(0, 1500, kTesto), ErroreStampa);

    // A bolder, larger font is measured as such.
    QFont grande = fontProva(20);
    grande.setBold(true);
    rot.setFont(grande);
    qint32 wg = 0, hg = 0;
    rot.GetTextDim(kTesto, wg, hg);
    EXPECT_GT(wg, 2 * w - 2);
    EXPECT_EQ(rot.FontRuotato().weight(), QFont::Bold);
}

TEST(ClsRotator, WithoutSurfaceTheCallerGetsError91)
{
    ClsRotator rot;
    qint32 w = 7, h = 7;
    try {
        rot.GetTextDim(kTesto, w, h);
        FAIL() << "no error";
    } catch (const ErroreStampa& e) {
        EXPECT_EQ(e.numero(), 91);
    }
    EXPECT_THROW(rot.PrintText(0, 0, kTesto), ErroreStampa);

    // A painter that is not painting is no surface either; a null one changes nothing.
    QPainter inattivo;
    rot.setDevice(&inattivo);
    EXPECT_THROW(rot.PrintText(0, 0, kTesto), ErroreStampa);
    rot.setDevice(static_cast<QPainter*>(nullptr));
    EXPECT_EQ(rot.Device(), &inattivo);
}

TEST(ClsRotator, PdfPageInMillimetresPlacesInkAsOnAnImage)
{
    ASSERT_TRUE(letturapdf::ProgrammiPresenti({"pdftoppm"}));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));

    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("ruotato.pdf"));
    const int dpi = 300;
    const qint16 angoli[] = {0, 90, 180, 270};
    qint32 w = 0, h = 0;
    {
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.scale(dpi / 25.4, dpi / 25.4); // the engine's millimetres
        painter.setPen(Qt::black);
        painter.setFont(fontProva(14));
        ClsRotator rot;
        bool prima = true;
        for (qint16 angolo : angoli) {
            if (!prima)
                writer.newPage();
            prima = false;
            rot.setDevice(&painter);
            rot.setAngle(angolo);
            rot.PrintText(50, 50, kTesto);
        }
        rot.GetTextDim(kTesto, w, h);
    }
    // 14 pt at 300 dpi asks for a 58-pixel cell.
    EXPECT_NEAR(h, ClsRotator::AltezzaFont(14, dpi), 1);

    const int dpiRaster = 100;
    QProcess processo;
    processo.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpiRaster), QStringLiteral("-gray"), pdf,
                              cartella.filePath(QStringLiteral("pagina"))});
    ASSERT_TRUE(processo.waitForFinished(testsupport::AttesaMassimaMs));
    ASSERT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().constData();

    const qreal fattore = qreal(dpiRaster) / dpi;
    const int punto = qRound(50 / 25.4 * dpiRaster);
    for (int i = 0; i < 4; ++i) {
        const QImage pagina(cartella.filePath(QStringLiteral("pagina-%1.pgm").arg(i + 1)));
        ASSERT_FALSE(pagina.isNull()) << "page " << i + 1;
        const QRect area = areaAttesa(angoli[i], QPoint(punto, punto), qRound(w * fattore), qRound(h * fattore));
        const std::string caso = "pdf angle " + std::to_string(angoli[i]);
        attendiDentro(inchiostro(pagina), area, 2, caso.c_str());
    }
}

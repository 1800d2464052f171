// The layout object LbShape: its box kept in millimetres whatever the zoom, the thickness of lines and
// handles, the sizing of text and barcode objects, the sample symbols, pictures and their load errors,
// the property set, and the events relayed from its surface, picture and handles.

#include "common/TestSupport.h"
#include "designer/CampioniBarcode.h"
#include "designer/LbShape.h"
#include "model/ModuloFile.h"
#include "model/Unita.h"
#include "platform/Messenger.h"
#include "print/ClsRotator.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;

// Converts millimetres to twips in the expectations, e.g. 50 * Mm is the twips length of a 50 mm
// line, compared against AltezzaTwips, LarghezzaTwips and ManigliaTwips.
constexpr float Mm = static_cast<float>(TwipsPerMm);

// A page to put objects on, shown so that events and focus reach them.
class LbShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina.resize(800, 600);
        pagina.show();
    }

    // Every object is parented to the page, so Qt deletes it with the fixture. The kind is set
    // before show() so the first paint and hit test already use it. Tests that need LeggiProprieta
    // to choose the kind call new LbShape(&pagina) directly instead.
    LbShape* nuovo(qint32 shape)
    {
        auto* o = new LbShape(&pagina);
        o->setShape(shape);
        o->show();
        return o;
    }

    // Owns every LbShape a test creates, whether through nuovo or through new LbShape(&pagina).
    QWidget pagina;
    // The picture tests read its messages list: it must stay empty after a sample path or a good
    // file, and hold exactly one Critical entry after a failed load.
    platform::RecordingMessenger messaggi;
};

// Turns a pixel count into the twips unit of the *Twips getters. Other tests multiply by a literal
// 15 for the same conversion.
float PixelTwips(int pixel)
{
    return static_cast<float>(pixel * TwipsPerPixel);
}

TEST_F(LbShapeTest, BoxStaysExactlyAsWrittenAtAnyZoom)
{
    LbShape* o = nuovo(Rettangolo);
    o->setBox(10.4f, 7.3f, 50.1f, 25.7f);
    // Includes odd zooms such as 37 and 137. The exact EXPECT_EQ checks show that the stored
    // millimetres are never recomputed from rounded pixels.
    for (int zoom : {37, 100, 137, 400}) {
        o->setZoom(zoom, QPointF(20, 30));
        EXPECT_EQ(o->Left(), 10.4f);
        EXPECT_EQ(o->Top(), 7.3f);
        EXPECT_EQ(o->Width(), 50.1f);
        EXPECT_EQ(o->Height(), 25.7f);
    }
    // The widget follows the mapping: 10 pixels to the millimetre from (20, 30).
    o->setScala(10, QPointF(20, 30));
    // Worked: left 10.4*10+20 = 124, top 7.3*10+30 = 103, width 50.1*10 = 501, height 25.7*10 =
    // 257.
    EXPECT_EQ(o->geometry(), QRect(124, 103, 501, 257));
    o->setScala(10, QPointF(0, 0));
    o->setBox(1.25f, 0, 1.25f, 1); // edges rounded by themselves, halves to even: 12 to 25
    // The width is the difference of the rounded edges, 25-12 = 13, not the rounded width 12.5 ->
    // 12.
    EXPECT_EQ(o->geometry(), QRect(12, 0, 13, 10));
}

TEST_F(LbShapeTest, LineThicknessFollowsSelectionAndBorderWidth)
{
    LbShape* h = nuovo(LineaOrizzontale);
    h->setWidth(50);
    h->setBorderWidth(3);
    // Unselected, a line is as thick as its border width in pixels.
    EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(3));
    h->setEvidenziato(true);
    // Selection adds 5 pixels: 3+5 = 8. The same rule gives 2 -> 7 and, in the next test, 1 -> 6.
    EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(8));
    EXPECT_EQ(h->ColoreLinea(), QColor(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(h->ManigliaVisibile(i));
    // A selected line shows its handles, not the outline.
    EXPECT_FALSE(h->ContornoVisibile());
    // A new width on a selected line keeps it at the new handle size.
    h->setBorderWidth(5);
    EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(10));
    // The right handle is a square as large as the selected thickness, flush with the line's far
    // end at y 0.
    EXPECT_EQ(h->ManigliaTwips(2), QRectF(50 * Mm - PixelTwips(10), 0, PixelTwips(10), PixelTwips(10)));
    // The middle handle's left x sits halfway along the span that is left once one handle's width
    // is taken away.
    EXPECT_FLOAT_EQ(h->ManigliaTwips(1).x(), (50 * Mm - PixelTwips(10)) / 2);
    h->setEvidenziato(false);
    EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(5));
    EXPECT_EQ(h->ColoreLinea(), QColor(0, 0, 0));
    EXPECT_FALSE(h->ManigliaVisibile(0));
    // Selection changes only the drawn thickness; the width in millimetres is untouched.
    EXPECT_FLOAT_EQ(h->Width(), 50.0f);

    LbShape* v = nuovo(LineaVerticale);
    v->setHeight(40);
    v->setBorderColor(0x0000FF00);
    v->setBorderWidth(2);
    EXPECT_FLOAT_EQ(v->LarghezzaTwips(), PixelTwips(2));
    v->setEvidenziato(true);
    EXPECT_FLOAT_EQ(v->LarghezzaTwips(), PixelTwips(7));
    v->setEvidenziato(false);
    EXPECT_FLOAT_EQ(v->LarghezzaTwips(), PixelTwips(2));
    EXPECT_EQ(v->ColoreLinea(), QColor(0, 255, 0)); // deselected, back to its own colour
    // Even after deselection, the bottom handle keeps the selected size of 2+5 = 7 pixels, so it
    // ends exactly at the 40 mm end.
    EXPECT_FLOAT_EQ(v->ManigliaTwips(2).y(), 40 * Mm - PixelTwips(7));
}

TEST_F(LbShapeTest, ZeroOrNegativeBorderWidthIsKeptButDrawnAsOnePixel)
{
    for (int larghezza : {0, -4}) {
        LbShape* h = nuovo(LineaOrizzontale);
        h->setBorderWidth(larghezza);
        // The stored value is kept as given, even when negative.
        EXPECT_EQ(h->BorderWidth(), larghezza);
        // Drawing clamps it to one pixel, and the selected look then adds 5 to that single pixel.
        EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(1));
        h->setEvidenziato(true);
        EXPECT_FLOAT_EQ(h->AltezzaTwips(), PixelTwips(6));
        LbShape* r = nuovo(Rettangolo);
        r->setBorderWidth(larghezza);
        r->setEvidenziato(true);
        // A selected rectangle with such a pen still paints a non-null pixmap.
        EXPECT_FALSE(r->grab().isNull()); // drawn without complaint
    }
}

// How many pixels of column `x` (or row `y`) of the image are dark: a black outline drawn there.
int scuri(const QImage& img, int x, int y)
{
    int n = 0;
    // A non-negative x scans that column down the full height; otherwise row y is scanned across
    // the width. Callers pass -1 for the unused coordinate.
    for (int i = 0; i < (x >= 0 ? img.height() : img.width()); ++i)
        n += qGray(x >= 0 ? img.pixel(x, i) : img.pixel(i, y)) < 100 ? 1 : 0;
    return n;
}

// The widget is as many pixels as its rounded edges give; a rectangle's outline is drawn inside those
// pixels, whole on all four sides, at every size, place, pen and scale (a 70 and an 80 mm rectangle
// lost an edge at some places when drawn at their exact size).
TEST_F(LbShapeTest, RectangleOutlinesAreWholeInsideTheirWidgetAtEverySizeAndPlace)
{
    LbShape* o = nuovo(Rettangolo);
    int provati = 0;
    // The 100% scale plus two non-integral ones, so edges land on fractional pixels.
    for (double scala : {LbShape::PixelPerMm100, 4.5, 7.3}) {
        for (int penna : {1, 2, 3}) {
            o->setBorderWidth(penna);
            for (float lato : {70.0f, 80.0f, 33.3f, 101.7f}) {
                for (int k = 0; k < 8; ++k) {
                    // Positions step by 0.13 mm from 2.0 to 2.91. Together with the origin shift
                    // of k*0.3 px and a height that grows with k, each pass lands on a different
                    // fractional pixel edge.
                    const float posizione = 2.0f + 0.13f * float(k);
                    o->setScala(scala, QPointF(k * 0.3, 0));
                    o->setBox(posizione, posizione * 1.7f, lato, lato * 0.6f + 0.07f * float(k));
                    const QImage img = o->grab().toImage();
                    // Only if the grab matches the widget do columns 0 and w-1 lie on the outline.
                    ASSERT_EQ(img.size(), o->size());
                    const int w = img.width(), h = img.height();
                    SCOPED_TRACE(testing::Message() << "scale " << scala << " pen " << penna << " side " << lato
                                                    << " at " << posizione << ": " << w << "x" << h);
                    // Every pixel of the first and last column and of the first and last row must
                    // be dark, so no edge is lost.
                    EXPECT_EQ(scuri(img, 0, -1), h);
                    EXPECT_EQ(scuri(img, w - 1, -1), h);
                    EXPECT_EQ(scuri(img, -1, 0), w);
                    EXPECT_EQ(scuri(img, -1, h - 1), w);
                    // The pen keeps its width: the inside stays clear.
                    EXPECT_EQ(scuri(img, w / 2, -1),
                              2 * std::max(1, int(std::lround(penna * scala / LbShape::PixelPerMm100))));
                    ++provati;
                }
            }
        }
    }
    // 3 scales x 3 pens x 4 sides x 8 places = 288 grabs. This confirms that every combination was
    // reached.
    EXPECT_EQ(provati, 3 * 3 * 4 * 8);
}

TEST_F(LbShapeTest, BarcodeCaptionsSizeTheObjectUnlessItIsYellow)
{
    LbShape* lineare = nuovo(Testo);
    lineare->setCaption(QStringLiteral("<BC0020290>12345"));
    // A linear code caption sets the height to 1200 twips and gives a width different from that
    // height.
    EXPECT_FLOAT_EQ(lineare->AltezzaTwips(), 1200.0f);
    EXPECT_GT(lineare->LarghezzaTwips(), 0.0f);
    EXPECT_NE(lineare->LarghezzaTwips(), lineare->AltezzaTwips());

    LbShape* dm = nuovo(Testo);
    dm->setCaption(QStringLiteral("<BC211530><00>"));
    // These 2-D code captions make the object square at 900 twips.
    EXPECT_FLOAT_EQ(dm->AltezzaTwips(), 900.0f);
    EXPECT_FLOAT_EQ(dm->LarghezzaTwips(), 900.0f);

    LbShape* dmV = nuovo(TestoVerticale);
    dmV->setCaption(QStringLiteral("<BC221530><00>"));
    // The vertical text kind gives the same square.
    EXPECT_FLOAT_EQ(dmV->LarghezzaTwips(), 900.0f);
    EXPECT_FLOAT_EQ(dmV->AltezzaTwips(), 900.0f);

    // Height digits of 0 keep the height.
    LbShape* zero = nuovo(Testo);
    zero->setHeight(12);
    zero->setCaption(QStringLiteral("<BC0000290>1"));
    // The 12 mm set beforehand survives the caption.
    EXPECT_FLOAT_EQ(zero->Height(), 12.0f);

    // The designer's yellow 2-D object keeps the square it was given, sample and all.
    LbShape* giallo = nuovo(Testo);
    giallo->setBackColor(LbShape::Giallo);
    giallo->setPathImmagine(QStringLiteral("/opt/stivora/BC3O.xxx"));
    giallo->setBox(5, 5, 20, 20);
    // The caption is written last, after the yellow back colour and the sample path, and the 20 mm
    // square still stays.
    giallo->setCaption(QStringLiteral("<BC212030><00>"));
    EXPECT_EQ(giallo->Width(), 20.0f);
    EXPECT_EQ(giallo->Height(), 20.0f);
    EXPECT_TRUE(giallo->ImmagineVisibile());
}

TEST_F(LbShapeTest, PlainCaptionsAreMeasuredInTheirFont)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    LbShape* t = nuovo(Testo);
    t->setFont(f);
    t->setCaption(QStringLiteral("Lotto <10>"));
    QImage img96(1, 1, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi. The expected metrics then come from a fixed resolution,
    // not from the screen.
    img96.setDotsPerMeterX(3780);
    img96.setDotsPerMeterY(3780);
    const QFontMetricsF fm(f, &img96);
    // The advance is rounded to whole pixels and then taken at 15 twips each. The "<10>" in a
    // plain caption is measured literally.
    EXPECT_FLOAT_EQ(t->LarghezzaTwips(), std::nearbyint(fm.horizontalAdvance(QStringLiteral("Lotto <10>"))) * 15);
    EXPECT_FLOAT_EQ(t->AltezzaTwips(), std::nearbyint(fm.height()) * 15);

    // A vertical text is as wide as the turned font's cell and as high as the text is long.
    LbShape* v = nuovo(TestoVerticale);
    v->setFont(f);
    v->setCaption(QStringLiteral("Lotto <10>"));
    ClsRotator rot;
    rot.setDevice(&img96, QRectF(0, 0, 1, 1));
    rot.setFont(f);
    rot.setAngle(90);
    qint32 w = 0, h = 0;
    // GetTextDim measures at 90 degrees. The object takes its w as its height and its h as its
    // width.
    rot.GetTextDim(QStringLiteral("Lotto <10>"), w, h);
    EXPECT_FLOAT_EQ(v->AltezzaTwips(), float(w * 15));
    EXPECT_FLOAT_EQ(v->LarghezzaTwips(), float(h * 15));
    EXPECT_GT(v->AltezzaTwips(), v->LarghezzaTwips());

    // The font alone changes nothing until the caption is written again.
    const float prima = t->LarghezzaTwips();
    f.setPointSizeF(24);
    t->setFont(f);
    // setFont alone leaves the measured size exactly as it was.
    EXPECT_EQ(t->LarghezzaTwips(), prima);
    // Writing the same caption again remeasures it in the new 24 pt font.
    t->setCaption(t->Caption());
    EXPECT_GT(t->LarghezzaTwips(), prima);
}

TEST_F(LbShapeTest, SampleMarkersAreRecognisedAfterEitherSeparator)
{
    struct Caso
    {
        QString percorso;
        CampioneBarcode campione;
    };
    const Caso casi[] = {
        {QStringLiteral("C:\\Stivora\\BC3O.xxx"), CampioneBarcode::DataMatrixOrizzontale},
        {QStringLiteral("/opt/stivora/BC3O.xxx"), CampioneBarcode::DataMatrixOrizzontale},
        {QStringLiteral("/opt/stivora/BC1V.xxx"), CampioneBarcode::LineareVerticale},
        {QStringLiteral("C:\\x\\BC4V.jpg"), CampioneBarcode::QrCodeVerticale},
        {QStringLiteral("/x/BC2O.gif"), CampioneBarcode::ImpilatoOrizzontale},
        {QStringLiteral("/x/BC1O.a/BC4O.b"), CampioneBarcode::QrCodeOrizzontale}, // the last in table order
        {QStringLiteral("/x/bc3o.bmp"), CampioneBarcode::Nessuno},                // exact case only
        {QStringLiteral("/x/BC3O"), CampioneBarcode::Nessuno},                    // the point belongs to it
        {QStringLiteral("BC3O.xxx"), CampioneBarcode::Nessuno},                   // and so does the separator
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CampioneDaPercorso(c.percorso), c.campione) << c.percorso.toStdString();

    // One expected size per numeric value 0-7 of CampioneBarcode. The first two pairs are
    // transposes of each other; the squares come in equal pairs.
    const QSize dimensioni[] = {{160, 14}, {14, 160}, {149, 102}, {102, 149}, {85, 85}, {85, 85}, {96, 96}, {96, 96}};
    for (int i = 0; i < 8; ++i) {
        // Each sample is taken by reference and inspected in place.
        const QImage& img = ImmagineCampione(static_cast<CampioneBarcode>(i));
        EXPECT_EQ(img.size(), dimensioni[i]) << i;
        // A real symbol: dark modules on white.
        int scuri = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                scuri += qGray(img.pixel(x, y)) < 128;
        // The dark share must lie strictly between 10% and 90%, so a blank or solid image fails.
        EXPECT_GT(scuri, img.width() * img.height() / 10) << i;
        EXPECT_LT(scuri, img.width() * img.height() * 9 / 10) << i;
    }
}

TEST_F(LbShapeTest, SamplePathShowsTheSampleWithoutReadingAFile)
{
    LbShape* o = nuovo(Testo);
    o->setPathImmagine(QStringLiteral("/does/not/exist/BC3O.xxx"));
    // The marker alone selects the built-in sample: the missing file raises no error.
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_TRUE(o->ImmagineVisibile());
    // 85 px at 15 twips gives 1275 twips.
    EXPECT_EQ(o->Immagine().size(), QSize(85, 85));
    EXPECT_FLOAT_EQ(o->LarghezzaTwips(), 85 * 15.0f); // the first picture gives its own size

    // The marker in lower case is an ordinary picture file.
    QTemporaryDir dir;
    QImage rosso(30, 20, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    // A real 30x20 red BMP whose name carries the marker in lower case.
    ASSERT_TRUE(rosso.save(dir.filePath(QStringLiteral("bc3o.bmp"))));
    LbShape* f = nuovo(Immagine);
    f->setPathImmagine(dir.filePath(QStringLiteral("bc3o.bmp")));
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_EQ(f->Immagine().size(), QSize(30, 20));
}

TEST_F(LbShapeTest, FirstPictureSizesTheObjectLaterOnesAreStretched)
{
    QTemporaryDir dir;
    QImage a(40, 30, QImage::Format_RGB32), b(200, 10, QImage::Format_RGB32);
    a.fill(Qt::blue);
    b.fill(Qt::green);
    a.save(dir.filePath(QStringLiteral("a.png")));
    b.save(dir.filePath(QStringLiteral("b.png")));
    LbShape* o = nuovo(Immagine);
    o->setPathImmagine(dir.filePath(QStringLiteral("a.png")));
    // The first picture sets the size: 40x30 px gives 600 x 450 twips.
    EXPECT_FLOAT_EQ(o->LarghezzaTwips(), 40 * 15.0f);
    EXPECT_FLOAT_EQ(o->AltezzaTwips(), 30 * 15.0f);
    o->setPathImmagine(dir.filePath(QStringLiteral("b.png")));
    // The second picture, 200x10, leaves the size at 600x450, while Immagine() holds it at its own
    // pixel size.
    EXPECT_FLOAT_EQ(o->LarghezzaTwips(), 40 * 15.0f);
    EXPECT_FLOAT_EQ(o->AltezzaTwips(), 30 * 15.0f);
    EXPECT_EQ(o->Immagine().size(), QSize(200, 10));

    // A text kind drops the picture and its path.
    o->setShape(Testo);
    // Switching to a text kind clears both the path and the visibility.
    EXPECT_TRUE(o->PathImmagine().isEmpty());
    EXPECT_FALSE(o->ImmagineVisibile());
}

TEST_F(LbShapeTest, PictureThatCannotBeLoadedGivesTheErrorBoxAndAnEmptyObject)
{
    QTemporaryDir dir;
    // A .jpg file with bytes that are not a picture.
    testsupport::writeAll(dir.filePath(QStringLiteral("rotto.jpg")), QByteArray("not a picture"));
    struct Caso
    {
        QString file;
        QString testo;
    };
    const Caso casi[] = {
        {dir.filePath(QStringLiteral("manca.bmp")), QStringLiteral("53- Impossibile trovare il file")},
        {dir.filePath(QStringLiteral("rotto.jpg")), QStringLiteral("481- Immagine non valida")},
        {dir.path(), QStringLiteral("53- Impossibile trovare il file")}, // a folder is no picture file
    };
    for (const Caso& c : casi) {
        // Cleared for each case so the size check counts only this load.
        messaggi.messages.clear();
        LbShape* o = nuovo(Immagine);
        o->setBox(1, 2, 30, 20);
        o->setPathImmagine(c.file);
        // Exactly one box for each failed load.
        ASSERT_EQ(messaggi.messages.size(), 1);
        // The title names the load routine.
        EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("LbShape.LoadImmagine"));
        EXPECT_EQ(messaggi.messages[0].text, c.testo);
        EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_FALSE(o->ImmagineVisibile());
        EXPECT_TRUE(o->Immagine().isNull());
        // The box given before the load survives the failure.
        EXPECT_EQ(o->Width(), 30.0f);
        EXPECT_EQ(o->Height(), 20.0f);
        // The empty object still paints.
        EXPECT_FALSE(o->grab().isNull());
    }
}

TEST_F(LbShapeTest, PropertySetIsWrittenInOrderWithoutDefaultsAndReadBackInOnePass)
{
    LbShape* o = nuovo(Rettangolo);
    ASSERT_EQ(o->ScriviProprieta().size(), 1); // a rectangle is transparent: BackStyle 0
    EXPECT_EQ(o->ScriviProprieta()[0].first, QStringLiteral("BackStyle"));
    o->setBorderStyle(2);
    o->setCaption(QStringLiteral("x"));
    o->setBackColor(LbShape::Giallo);
    o->setBorderWidth(4);
    QStringList nomi;
    for (const auto& p : o->ScriviProprieta())
        nomi << p.first;
    // Properties are written in a fixed order, not the order they were set: BackColor, set third,
    // comes first. Properties left at their defaults are omitted.
    EXPECT_EQ(nomi, (QStringList{"BackColor", "BackStyle", "Caption", "BorderWidth", "BorderStyle"}));

    // Reading: a text object's stored picture path does not survive, an image object's is loaded.
    QTemporaryDir dir;
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.save(dir.filePath(QStringLiteral("p.png")));
    const QString percorso = dir.filePath(QStringLiteral("p.png"));
    LbShape* testo = new LbShape(&pagina);
    // Shape 95 is the kind the menu cases call testo. Its picture path is dropped even though it
    // is listed before Caption.
    testo->LeggiProprieta({{"Shape", 95}, {"PathImmagine", percorso}, {"Caption", "abc"}});
    EXPECT_TRUE(testo->PathImmagine().isEmpty());
    EXPECT_FALSE(testo->ImmagineVisibile());
    EXPECT_EQ(testo->AzioneSuTrascinamento(), AzioneLb::Sposta);
    LbShape* immagine = new LbShape(&pagina);
    // Shape 97 is the image kind: its path is kept and loaded, and Evidenziato gives it the red
    // outline.
    immagine->LeggiProprieta({{"Shape", 97}, {"PathImmagine", percorso}, {"Evidenziato", true}});
    EXPECT_EQ(immagine->PathImmagine(), percorso);
    EXPECT_TRUE(immagine->ImmagineVisibile());
    EXPECT_TRUE(immagine->ContornoVisibile());
    EXPECT_EQ(immagine->ColoreContorno(), QColor(255, 0, 0));

    // Reading applies the border colour to the text colour; from then on a set reads back to itself.
    LbShape* copia = new LbShape(&pagina);
    copia->LeggiProprieta(o->ScriviProprieta());
    // A first read can change values, such as ForeColor. The round trip is therefore checked
    // between the first and the second copy.
    EXPECT_EQ(copia->ForeColor(), 0u);
    LbShape* copia2 = new LbShape(&pagina);
    copia2->LeggiProprieta(copia->ScriviProprieta());
    EXPECT_EQ(copia2->ScriviProprieta(), copia->ScriviProprieta());
}

TEST_F(LbShapeTest, WritesReportTheirPropertyName)
{
    LbShape* o = nuovo(Rettangolo);
    QSignalSpy spia(o, &LbShape::ProprietaCambiata);
    // Changing the kind is reported as "Shape".
    o->setShape(Cerchio);
    // These two designer-state setters report nothing.
    o->setNonCambiareIconaMouse(true);
    o->setHandleVisible(true);
    o->setBorderStyle(1);
    QStringList nomi;
    for (const auto& a : spia)
        nomi << a[0].toString();
    EXPECT_EQ(nomi, (QStringList{"Shape", "BorderStyle"}));
}

TEST_F(LbShapeTest, OutlineSwitchActsOnCirclesOnly)
{
    LbShape* r = nuovo(Rettangolo);
    r->setShapeContornoVisible(true);
    EXPECT_FALSE(r->ContornoVisibile());
    LbShape* c = nuovo(Cerchio);
    c->setShapeContornoVisible(true);
    EXPECT_TRUE(c->ContornoVisibile());
    EXPECT_FALSE(c->Evidenziato());
}

// ---- Events ---------------------------------------------------------------------------------------------

struct Evento
{
    QString nome;
    int button;
    int shift;
    float x, y;
    qint16 azione; // the drag action as the designer reads it when it hears the event
};

class Ascolto
{
public:
    explicit Ascolto(LbShape* o)
    {
        auto registra = [this, o](const char* nome) {
            // The action is read while the signal is delivered, so the test sees what the designer
            // would see at that moment. The final QPointF argument is ignored.
            return [this, o, nome](int b, int s, float x, float y, QPointF) {
                eventi.append({QLatin1String(nome), b, s, x, y, o->AzioneSuTrascinamento()});
            };
        };
        QObject::connect(o, &LbShape::MouseDown, o, registra("MouseDown"));
        QObject::connect(o, &LbShape::MouseMove, o, registra("MouseMove"));
        QObject::connect(o, &LbShape::MouseUp, o, registra("MouseUp"));
        // Click carries no arguments, so its entry is zero-filled.
        QObject::connect(o, &LbShape::Click, o, [this] { eventi.append({QStringLiteral("Click"), 0, 0, 0, 0, 0}); });
    }
    // Events are kept in the order the object emitted them.
    QList<Evento> eventi;
};

TEST_F(LbShapeTest, PressSetsTheDragActionBeforeTheDesignerHearsAndReleaseSetsItBack)
{
    LbShape* o = nuovo(Rettangolo);
    o->setScala(10); // one millimetre is ten pixels
    // 50 x 30 mm becomes 500 x 300 pixels at this scale.
    o->setBox(0, 0, 50, 30);
    Ascolto a(o);
    // 10 px is 1 mm in from the left edge, at mid height, which is the left edge zone. Left and
    // Shift report as button 1 and shift 1.
    QTest::mousePress(o, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 150)); // 1 mm from the left edge
    QTest::mouseRelease(o, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 150));
    QTest::mousePress(o, Qt::RightButton, Qt::ControlModifier, QPoint(250, 150));
    // Down, Up, Click and a second Down. The right press is released only at the end.
    ASSERT_EQ(a.eventi.size(), 4);
    EXPECT_EQ(a.eventi[0].nome, QStringLiteral("MouseDown"));
    EXPECT_EQ(a.eventi[0].azione, AzioneLb::BordoSinistro);
    EXPECT_EQ(a.eventi[0].button, 1);
    EXPECT_EQ(a.eventi[0].shift, 1);
    // x arrives in twips: 10 px / 10 px per mm = 1 mm.
    EXPECT_FLOAT_EQ(a.eventi[0].x, Mm);
    EXPECT_EQ(a.eventi[1].nome, QStringLiteral("MouseUp"));
    // The release restores Sposta before MouseUp is heard.
    EXPECT_EQ(a.eventi[1].azione, AzioneLb::Sposta);
    EXPECT_EQ(a.eventi[2].nome, QStringLiteral("Click"));
    EXPECT_EQ(a.eventi[3].azione, AzioneLb::Sposta); // the middle leaves it at 1
    // Right and Ctrl report as 2 and 2.
    EXPECT_EQ(a.eventi[3].button, 2);
    EXPECT_EQ(a.eventi[3].shift, 2);
    // Releases the right button so no press is left pending.
    QTest::mouseRelease(o, Qt::RightButton, Qt::NoModifier, QPoint(250, 150));
}

TEST_F(LbShapeTest, HandlesReportTheirOwnCoordinatesAndActions)
{
    LbShape* h = nuovo(LineaOrizzontale);
    h->setScala(LbShape::PixelPerMm100);
    h->setWidth(100);
    // Selection shows the handles, each 1+5 = 6 pixels at this scale.
    h->setEvidenziato(true);
    Ascolto a(h);
    // The right handle is a child widget of its own and receives its own mouse events.
    QWidget* destra = h->Maniglia(2);
    ASSERT_NE(destra, nullptr);
    ASSERT_TRUE(destra->isVisible());
    // The middle of the 6-pixel right handle: about half a handle, not the line's length.
    QTest::mousePress(destra, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(destra, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(a.eventi.size(), 2);
    EXPECT_EQ(a.eventi[0].azione, AzioneLb::BordoDestro);
    // x is relative to the handle: 3 px x 15 = 45 twips.
    EXPECT_FLOAT_EQ(a.eventi[0].x, 45.0f);
    EXPECT_EQ(a.eventi[1].azione, AzioneLb::Sposta);
    // A press on the body of the line afterwards moves it.
    QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(100, 2));
    // The release and this press add one event each, making three.
    ASSERT_EQ(a.eventi.size(), 3);
    EXPECT_EQ(a.eventi[2].azione, AzioneLb::Sposta);
    QTest::mouseRelease(h, Qt::LeftButton, Qt::NoModifier, QPoint(100, 2));

    LbShape* v = nuovo(LineaVerticale);
    v->setHeight(60);
    v->setEvidenziato(true);
    Ascolto b(v);
    QTest::mousePress(v->Maniglia(0), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    ASSERT_EQ(b.eventi.size(), 1);
    // The top handle of a vertical line reports BordoAlto.
    EXPECT_EQ(b.eventi[0].azione, AzioneLb::BordoAlto);
    QTest::mouseRelease(v->Maniglia(0), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mousePress(v->Maniglia(1), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The middle handle moves the line; the earlier release makes the count 3.
    ASSERT_EQ(b.eventi.size(), 3);
    EXPECT_EQ(b.eventi[2].azione, AzioneLb::Sposta);
    QTest::mouseRelease(v->Maniglia(1), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // Its 1 mm end band from the surface too.
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(1, v->height() - 2));
    ASSERT_EQ(b.eventi.size(), 5);
    EXPECT_EQ(b.eventi[4].azione, AzioneLb::BordoBasso);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, QPoint(1, v->height() - 2));
}

TEST_F(LbShapeTest, PointerFollowsTheZonesUnlessTheDesignerHoldsIt)
{
    LbShape* o = nuovo(Rettangolo);
    o->setScala(10);
    o->setBox(0, 0, 50, 30);
    QTest::mouseMove(o, QPoint(5, 150));
    // 5 px is half a millimetre from the left edge, which gives the horizontal resize pointer,
    // mirrored by the widget cursor.
    EXPECT_EQ(o->MousePointer(), PuntatoreLb::OvestEst);
    EXPECT_EQ(o->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(o, QPoint(250, 150));
    EXPECT_EQ(o->MousePointer(), PuntatoreLb::Freccia);
    o->setNonCambiareIconaMouse(true);
    QTest::mouseMove(o, QPoint(5, 5));
    // While the designer holds the pointer, even the corner keeps the arrow.
    EXPECT_EQ(o->MousePointer(), PuntatoreLb::Freccia);

    LbShape* h = nuovo(LineaOrizzontale);
    h->setWidth(50);
    h->setEvidenziato(true);
    h->setNonCambiareIconaMouse(true);
    QTest::mouseMove(h->Maniglia(0), QPoint(1, 1));
    // A handle sets its own cursor even while the pointer is held.
    EXPECT_EQ(h->Maniglia(0)->cursor().shape(), Qt::SizeHorCursor);

    LbShape* t = nuovo(Testo);
    t->setCaption(QStringLiteral("Testo"));
    QTest::mouseMove(t, QPoint(0, 0));
    // A text object keeps the arrow even at its corner.
    EXPECT_EQ(t->MousePointer(), PuntatoreLb::Freccia);
}

TEST_F(LbShapeTest, FocusShowsTheOutlineOfAnUnselectedObject)
{
    pagina.activateWindow();
    // The window must be active for a click to give focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina, testsupport::AttesaMassimaMs));
    LbShape* o = new LbShape(&pagina);
    // Shape 0 is read through LeggiProprieta rather than set directly.
    o->LeggiProprieta({{"Shape", 0}});
    o->setBox(0, 0, 30, 20);
    o->show();
    LbShape* altro = nuovo(Testo);
    altro->setCaption(QStringLiteral("altro"));
    altro->setBox(40, 0, 20, 5);
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    EXPECT_TRUE(o->hasFocus());
    EXPECT_FALSE(o->Evidenziato());
    // Focus alone shows a black outline and the handles without selecting the object.
    EXPECT_TRUE(o->ContornoVisibile());
    EXPECT_TRUE(o->ManigliaVisibile(0));
    EXPECT_EQ(o->ColoreContorno(), QColor(0, 0, 0));
    QTest::mouseClick(altro, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The outline follows the focus to the other object.
    EXPECT_FALSE(o->ContornoVisibile());
    EXPECT_TRUE(altro->ContornoVisibile());
    EXPECT_FALSE(altro->ManigliaVisibile(0)); // a text shows its outline only

    // A selected object keeps its look without the focus.
    o->setEvidenziato(true);
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QTest::mouseClick(altro, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // After these clicks o no longer has the focus, yet the selected look stays.
    EXPECT_TRUE(o->ContornoVisibile());
}

} // namespace

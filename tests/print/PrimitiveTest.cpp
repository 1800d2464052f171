// Where the drawing members put things on the target: every paper position moved by the printer's
// non-printable offsets (-4.23 mm here), read back in device pixels (10 per millimetre).

#include "MotoreFixture.h"
#include "print/Stampanti.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace {

constexpr double Tolleranza = 0.05; // pixels

} // namespace

class Primitive : public MotoreFixture
{
protected:
    void SetUp() override
    {
        MotoreFixture::SetUp();
        disegnaSuRegistro();
    }
    // The ascent of the engine's font on the recording device, in pixels: a text's baseline lies this far
    // below the top of its cell.
    double ascesa() const { return QFontMetricsF(superficie->font(), registro.get()).ascent(); }
    double mmPx(double mm) const { return mm * PxPerMm; }
    QList<Tratto> testi() const { return registro->di(Tratto::Testo); }
};

TEST_F(Primitive, PrintLeftPutsTheCellAtThePaperPosition)
{
    motore->PrintLeft(20, 30, QStringLiteral("Prova"));
    const auto t = testi();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].testo, QStringLiteral("Prova"));
    EXPECT_NEAR(t[0].base.x(), pxX(20), Tolleranza);
    EXPECT_NEAR(t[0].base.y(), pxY(30) + ascesa(), Tolleranza);
    // After the line the position is at the left edge, one line lower.
    EXPECT_FLOAT_EQ(motore->Destinazione().CurrentX(), 0.0f);
    EXPECT_NEAR(motore->CurrentY(), 30.0f + motore->TextHeight(QStringLiteral("Prova")), 1e-4);
}

TEST_F(Primitive, LinesAreSplitAtCrWithIndentSpacingAndTrimmedBlanks)
{
    motore->setSpaziaturaLinea(2);
    motore->PrintLeft(20, 30, QStringLiteral("Uno\r\n  Due  \r\nTre"), 5, 0);
    const auto t = testi();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[1].testo, QStringLiteral("Due"));
    const double h = mmPx(motore->TextHeight(QStringLiteral("X")));
    EXPECT_NEAR(t[0].base.x(), pxX(25), Tolleranza); // the indent moves the first line only
    EXPECT_NEAR(t[1].base.x(), pxX(20), Tolleranza);
    EXPECT_NEAR(t[2].base.x(), pxX(20), Tolleranza);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(t[i].base.y(), pxY(30) + i * (h + mmPx(2)) + ascesa(), 0.1);

    // A one-line text keeps its blanks; a line feed alone does not break the line.
    registro->tratti.clear();
    motore->PrintLeft(20, 60, QStringLiteral("  Due"));
    motore->PrintLeft(20, 70, QStringLiteral("a\nb"));
    ASSERT_EQ(testi().size(), 2);
    EXPECT_NEAR(testi()[0].base.x(), pxX(20), Tolleranza);
    EXPECT_GT(motore->TextWidth(QStringLiteral("  Due")), motore->TextWidth(QStringLiteral("Due")));
}

TEST_F(Primitive, PrintRightAndPrintCentreAlignOnXPos)
{
    motore->PrintRight(100, 30, QStringLiteral("Destra\r\nSotto"), 5, 0);
    motore->PrintCentre(100, 50, QStringLiteral("Centro"));
    const auto t = testi();
    ASSERT_EQ(t.size(), 3);
    const double w0 = mmPx(motore->TextWidth(QStringLiteral("Destra")));
    const double w1 = mmPx(motore->TextWidth(QStringLiteral("Sotto")));
    const double w2 = mmPx(motore->TextWidth(QStringLiteral("Centro")));
    EXPECT_NEAR(t[0].base.x() + w0, pxX(95), 0.1); // the indent moves the first right edge left
    EXPECT_NEAR(t[1].base.x() + w1, pxX(100), 0.1);
    EXPECT_NEAR(t[2].base.x() + w2 / 2, pxX(100), 0.1);
}

TEST_F(Primitive, WidthMaxKeepsTheEndForPrintRightAndTheStartOtherwise)
{
    const QString lungo = QStringLiteral("Inizio di un testo molto lungo che non entra Fine");
    QString destra = lungo;
    QString sinistra = lungo;
    QString centro = lungo;
    QString intero = lungo;
    motore->PrintRight(150, 10, destra, 0, 20);
    motore->PrintLeft(10, 20, sinistra, 0, 20);
    motore->PrintCentre(100, 30, centro, 20);
    motore->PrintLeft(10, 40, intero, 0, 0);
    EXPECT_TRUE(lungo.endsWith(destra));
    EXPECT_TRUE(lungo.startsWith(sinistra));
    EXPECT_EQ(centro, sinistra);
    EXPECT_EQ(intero, lungo);
    EXPECT_LE(motore->TextWidth(destra), 20.0f);
    EXPECT_GT(motore->TextWidth(lungo.right(destra.size() + 1)), 20.0f);
    EXPECT_GT(motore->TextWidth(lungo.left(sinistra.size() + 1)), 20.0f);
    ASSERT_EQ(testi().size(), 4);
    EXPECT_EQ(testi()[0].testo, destra);

    // A multi-line text is cut line by line and handed back unchanged.
    QString righe = lungo + QStringLiteral("\r\n") + lungo;
    motore->PrintLeft(10, 50, righe, 0, 20);
    EXPECT_EQ(righe, lungo + QStringLiteral("\r\n") + lungo);
    ASSERT_GT(testi().size(), 4);
    EXPECT_EQ(testi()[4].testo, sinistra);
}

// The cut to the width goes by whole characters: one outside the basic plane (two UTF-16 units; here a
// bold W, wider than what a lone half draws) is kept or dropped whole, from either end.
TEST_F(Primitive, WidthMaxNeverCutsACharacterInTwo)
{
    QString testo;
    for (int i = 0; i < 8; ++i)
        testo += QStringLiteral("a\U0001D416");
    for (qint16 larghezza = 2; larghezza <= 20; ++larghezza) {
        SCOPED_TRACE(larghezza);
        QString inizio = testo;
        QString fine = testo;
        motore->PrintLeft(10, 20, inizio, 0, larghezza);
        motore->PrintRight(150, 30, fine, 0, larghezza);
        for (const QString& t : {inizio, fine})
            EXPECT_EQ(QString::fromUtf8(t.toUtf8()), t) << "half a character";
        EXPECT_TRUE(testo.startsWith(inizio));
        EXPECT_TRUE(testo.endsWith(fine));
        EXPECT_LE(motore->TextWidth(inizio), float(larghezza));
    }
}

TEST_F(Primitive, NegativePositionKeepsTheTargetsOwn)
{
    motore->setCurrentX(50);
    motore->setCurrentY(60);
    motore->PrintLeft(-1, -1, QStringLiteral("qui"));
    ASSERT_EQ(testi().size(), 1);
    EXPECT_NEAR(testi()[0].base.x(), pxX(50), Tolleranza);
    EXPECT_NEAR(testi()[0].base.y(), pxY(60) + ascesa(), Tolleranza);
}

TEST_F(Primitive, PlainBoxAndLinesEndAtTheBottomRightCorner)
{
    motore->setDrawWidth(3);
    motore->setForeColor(0x0000FF);
    motore->PrintShape(10, 20, 30, 15, 0);
    const auto r = registro->di(Tratto::Rettangolo);
    ASSERT_EQ(r.size(), 1);
    EXPECT_NEAR(r[0].rettangolo.left(), pxX(10), Tolleranza);
    EXPECT_NEAR(r[0].rettangolo.top(), pxY(20), Tolleranza);
    EXPECT_NEAR(r[0].rettangolo.width(), mmPx(30), Tolleranza);
    EXPECT_NEAR(r[0].rettangolo.height(), mmPx(15), Tolleranza);
    EXPECT_EQ(r[0].colore, QColor(255, 0, 0)); // &H0000FF is red
    EXPECT_EQ(r[0].larghezzaPenna, 3);
    EXPECT_NEAR(motore->CurrentX(), 40.0f, 1e-4);
    EXPECT_NEAR(motore->CurrentY(), 35.0f, 1e-4);

    // A box without height is a horizontal line.
    motore->PrintShape(10, 50, 30, 0, -1);
    const auto l = registro->di(Tratto::Linea);
    ASSERT_EQ(l.size(), 1);
    EXPECT_NEAR(l[0].linea.x1(), pxX(10), Tolleranza);
    EXPECT_NEAR(l[0].linea.x2(), pxX(40), Tolleranza);
    EXPECT_NEAR(l[0].linea.y1(), pxY(50), Tolleranza);
}

TEST_F(Primitive, RoundedBoxLimitsTheRadiusAndDrawsItsEdgesAndFourArcs)
{
    float raggio = 8;
    motore->PrintShape(10, 20, 30, 10, raggio);
    EXPECT_FLOAT_EQ(raggio, 5.0f); // half the smaller side, handed back
    EXPECT_NEAR(motore->CurrentX(), 40.0f, 1e-4);
    EXPECT_NEAR(motore->CurrentY(), 30.0f, 1e-4);

    const double X = pxX(10), Y = pxY(20), W = mmPx(30), H = mmPx(10), r = mmPx(5);
    const auto linee = registro->di(Tratto::Linea);
    const auto archi = registro->di(Tratto::Percorso);
    // The short sides have no length once the radius is half of them: nothing is drawn of them.
    ASSERT_EQ(linee.size(), 2);
    ASSERT_EQ(archi.size(), 4);
    const QList<QLineF> lati = {{X + r, Y, X + W - r, Y}, {X + W - r, Y + H, X + r, Y + H}};
    // Each arc runs counter-clockwise on the page from its first point to its second.
    const QList<std::pair<QPointF, QPointF>> estremi = {{{X + W, Y + r}, {X + W - r, Y}},
                                                        {{X + W - r, Y + H}, {X + W, Y + H - r}},
                                                        {{X, Y + H - r}, {X + r, Y + H}},
                                                        {{X + r, Y}, {X, Y + r}}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i < 2) {
            EXPECT_NEAR(linee[i].linea.x1(), lati[i].x1(), 0.01);
            EXPECT_NEAR(linee[i].linea.y1(), lati[i].y1(), 0.01);
            EXPECT_NEAR(linee[i].linea.x2(), lati[i].x2(), 0.01);
            EXPECT_NEAR(linee[i].linea.y2(), lati[i].y2(), 0.01);
        }
        const QPainterPath& arco = archi[i].percorso;
        const QPointF inizio = arco.pointAtPercent(0);
        const QPointF fine = arco.pointAtPercent(1);
        EXPECT_NEAR(inizio.x(), estremi[i].first.x(), 0.01);
        EXPECT_NEAR(inizio.y(), estremi[i].first.y(), 0.01);
        EXPECT_NEAR(fine.x(), estremi[i].second.x(), 0.01);
        EXPECT_NEAR(fine.y(), estremi[i].second.y(), 0.01);
        EXPECT_NEAR(arco.length(), M_PI / 2 * r, 0.05);
    }
}

TEST_F(Primitive, SquareBoxWithHalfSideRadiusIsACircle)
{
    motore->PrintShape(50, 50, 20, 20, 10);
    QPainterPath cerchio;
    for (const Tratto& t : registro->di(Tratto::Percorso))
        cerchio.addPath(t.percorso);
    const QRectF bordo = cerchio.boundingRect();
    EXPECT_NEAR(bordo.left(), pxX(50), 0.01);
    EXPECT_NEAR(bordo.top(), pxY(50), 0.01);
    EXPECT_NEAR(bordo.width(), mmPx(20), 0.01);
    EXPECT_NEAR(bordo.height(), mmPx(20), 0.01);
    for (const Tratto& t : registro->di(Tratto::Linea))
        EXPECT_NEAR(t.linea.length(), 0.0, 0.01);
}

TEST_F(Primitive, PictureSizeFollowsHeightAndWidth)
{
    QImage img(200, 100, QImage::Format_RGB32); // 20 x 10 mm at 254 dpi
    img.fill(Qt::black);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    const auto immagine = std::make_shared<OggettoImmagine>(img);
    struct Caso
    {
        float altezza, larghezza, attesaL, attesaA;
    };
    const Caso casi[] = {{30, 40, 40, 30}, {0, 40, 40, 10}, {30, 0, 20, 30}, {0, 0, 20, 10}, {-1, 40, 20, 10}};
    for (const Caso& c : casi) {
        registro->tratti.clear();
        motore->PrintPicture(15, 25, immagine, c.altezza, c.larghezza);
        const auto d = registro->di(Tratto::Immagine);
        ASSERT_EQ(d.size(), 1);
        EXPECT_NEAR(d[0].rettangolo.left(), pxX(15), Tolleranza);
        EXPECT_NEAR(d[0].rettangolo.top(), pxY(25), Tolleranza);
        EXPECT_NEAR(d[0].rettangolo.width(), mmPx(c.attesaL), Tolleranza) << c.altezza << " " << c.larghezza;
        EXPECT_NEAR(d[0].rettangolo.height(), mmPx(c.attesaA), Tolleranza) << c.altezza << " " << c.larghezza;
    }
}

TEST_F(Primitive, GridLiesOnWholeMillimetresInTheGridColourAndRestoresTheStyle)
{
    motore->setDrawStyle(1);
    motore->setCurrentX(33);
    motore->PrintGriglia(50);
    const auto linee = registro->di(Tratto::Linea);
    const double altezza = motore->Destinazione().ScaleHeight();
    const double larghezza = motore->Destinazione().ScaleWidth();
    const int orizzontali = static_cast<int>(std::nearbyint(altezza)) / 50 + 1;
    const int verticali = static_cast<int>(std::nearbyint(larghezza)) / 50 + 1;
    ASSERT_EQ(linee.size(), orizzontali + verticali);
    // Offsets of -4.23 mm round to -4: the lines stand at whole target millimetres.
    EXPECT_NEAR(linee[0].linea.y1(), -40, 0.01);
    EXPECT_NEAR(linee[1].linea.y1(), 460, 0.01);
    EXPECT_NEAR(linee[0].linea.x1(), -40, 0.01);
    EXPECT_NEAR(linee[orizzontali].linea.x1(), -40, 0.01);
    EXPECT_NEAR(linee[orizzontali + 1].linea.x1(), 460, 0.01);
    EXPECT_EQ(linee[0].colore, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(linee[0].stile, Qt::DotLine);
    EXPECT_EQ(motore->Destinazione().DrawStyle(), 1);
    EXPECT_NEAR(motore->CurrentX(), 33.0f, 1e-4); // the position is left where it was

    registro->tratti.clear();
    motore->PrintGriglia(0);
    motore->PrintGriglia(-5);
    EXPECT_TRUE(registro->tratti.isEmpty());
    EXPECT_EQ(motore->Destinazione().DrawStyle(), 1);
}

TEST_F(Primitive, CellsAreAsWideAsACapitalXAndStopAtThePaperWidth)
{
    float cella = 0;
    motore->PrintIncasellato(10, 40, QStringLiteral("ABC"), cella);
    EXPECT_FLOAT_EQ(cella, motore->TextWidth(QStringLiteral("X")));
    auto t = testi();
    ASSERT_EQ(t.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(t[i].base.x(), pxX(10 + i * cella), Tolleranza);

    // 10 mm cells from x 149 on a paper of about 210 mm (209.89: whole printer pixels): cells end at
    // 159 ... 209; the one that would end at 219 is not drawn.
    registro->tratti.clear();
    motore->PrintIncasellato(149, 60, QStringLiteral("0123456789"), 10.0f);
    EXPECT_NEAR(motore->PageWidth(), 210.0f, 0.2f);
    t = testi();
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t.last().testo, QStringLiteral("5"));

    // The first character is always printed.
    registro->tratti.clear();
    motore->PrintIncasellato(205, 80, QStringLiteral("XYZ"), 10.0f);
    ASSERT_EQ(testi().size(), 1);
}

TEST_F(Primitive, RotatedTextTurnsAboutTheTopLeftOfItsCell)
{
    motore->PrintRuotato(30, 100, 90, QStringLiteral("Su"));
    const auto t = testi();
    ASSERT_EQ(t.size(), 1);
    const QTransform& m = t[0].trasformazione;
    // 90 degrees counter-clockwise on the page: the text's x axis points up.
    const QPointF asse = m.map(QPointF(1, 0)) - m.map(QPointF(0, 0));
    EXPECT_NEAR(asse.x(), 0.0, 1e-6);
    EXPECT_LT(asse.y(), 0.0);
    // The rotator places the corner on a whole device pixel.
    const QPointF angolo = m.map(QPointF(0, 0));
    EXPECT_NEAR(angolo.x(), pxX(30), 0.5);
    EXPECT_NEAR(angolo.y(), pxY(100), 0.5);
}

// The preview's page picture: the printer's printable millimetres stretched over the picture's pixels,
// drawn by the same members.
TEST_F(Primitive, APreviewPictureTakesTheSameDrawingStretchedOverItsPixels)
{
    const QSizeF area = Stampanti::AreaStampabileMm();
    SuperficieImmagine pagina(500, 700);
    pagina.ScalaUtente(static_cast<float>(area.width()), static_cast<float>(area.height()));
    motore->setDestinazione(&pagina);
    motore->setDrawWidth(2);
    motore->PrintShape(50, 60, 80, 100, 0);
    motore->PrintShape(0, 0, 0, 0, 0); // nothing to see, and no failure
    motore->setDestinazione(nullptr);
    EXPECT_EQ(&motore->Destinazione(), &motore->Stampante());

    const double sx = 500 / area.width();
    const double sy = 700 / area.height();
    auto inchiostro = [&](double xCarta, double yCarta) {
        const QPoint p(qRound((xCarta + motore->AreaNonStampabileX()) * sx),
                       qRound((yCarta + motore->AreaNonStampabileY()) * sy));
        return qGray(pagina.immagine().pixel(p)) < 128;
    };
    EXPECT_TRUE(inchiostro(50, 110));
    EXPECT_TRUE(inchiostro(130, 110));
    EXPECT_TRUE(inchiostro(90, 60));
    EXPECT_TRUE(inchiostro(90, 160));
    EXPECT_FALSE(inchiostro(90, 110));
    EXPECT_FALSE(inchiostro(45, 110));
    EXPECT_TRUE(messaggi->messages.isEmpty());

    pagina.Cls();
    EXPECT_FALSE(inchiostro(50, 110));
}

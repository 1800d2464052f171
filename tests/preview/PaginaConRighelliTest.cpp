// The page surface on its own, as the designer will use it: rulers shown, page placement, scroll, pan,
// the guide drag that sets an offset, and the mm <-> pixel mapping.
#include "preview/PaginaConRighelli.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class SuperficieRighelli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.setStampabile({100.0, 150.0, 4.5, 4.5});
        s.resize(900, 700);
        s.setRighelliVisibili(true);
    }
    PaginaConRighelli s;
};

} // namespace

TEST_F(SuperficieRighelli, APageThatFitsIsCentredWithNoScroll)
{
    const double area = s.larghezzaAreaMm();
    const qint64 atteso = GeometriaPagina::PosizioneBase(area, 109.0);
    EXPECT_EQ(s.posizioneBase().x(), atteso);
    EXPECT_EQ(s.HScroll1()->maximum(), 0);
    // The page area lies right of and under the visible ruler strips.
    EXPECT_GT(s.PicContainer()->x(), 0);
    EXPECT_GT(s.PicContainer()->y(), 0);
}

TEST_F(SuperficieRighelli, ALargePageScrollsAndPansWithinItsRange)
{
    s.setZoom(400);
    s.LayOut();
    QScrollBar* v = s.VScroll1();
    const int massimo = v->maximum();
    ASSERT_GT(massimo, 50);
    const QPoint base = s.PicPrinter()->pos();
    const double k = s.pxPerMm();
    s.IniziaPan(QPoint(500, 500));
    s.MuoviPan(QPoint(500, 500 - int(20 * k))); // the pointer goes up 20 mm: the page follows
    EXPECT_EQ(v->value(), 20);
    EXPECT_LT(s.PicPrinter()->y(), base.y());
    s.MuoviPan(QPoint(500, 500 + int(5 * k))); // beyond 0: the bar keeps the last value within range
    EXPECT_EQ(v->value(), 20);
    s.FinePan();
    EXPECT_FALSE(s.trascinamentoPagina());
}

TEST_F(SuperficieRighelli, AGuideReleasedAtReading17WithMargin45Stores12)
{
    QSignalSpy trascinato(&s, &PaginaConRighelli::offsetInTrascinamento);
    QSignalSpy rilasciato(&s, &PaginaConRighelli::offsetRilasciato);
    s.MuoviRigheOffset(1, 30.0); // no press before: nothing
    EXPECT_EQ(trascinato.count(), 0);
    s.PremiRighello(1, 17.0);
    ASSERT_FALSE(trascinato.isEmpty());
    EXPECT_EQ(trascinato.last().at(1).toInt(), 12);
    s.RilasciaRighello(1, 17.0);
    EXPECT_EQ(s.OffsetX(), 12);
    ASSERT_EQ(rilasciato.count(), 1);
    EXPECT_EQ(rilasciato.last().at(1).toInt(), 12);
    // Released before the printable origin: 0.
    s.PremiRighello(0, 3.0);
    s.RilasciaRighello(0, 3.0);
    EXPECT_EQ(s.OffsetY(), 0);
}

TEST_F(SuperficieRighelli, PrintableMillimetresMapToThePagesPixels)
{
    const QPointF angolo = s.pxDaStampabile({100.0, 150.0});
    EXPECT_NEAR(angolo.x(), s.PicPrinter()->width(), 0.01);
    EXPECT_NEAR(angolo.y(), s.PicPrinter()->height(), 0.01);
    const QPointF ritorno = s.stampabileDaPx(s.pxDaStampabile({20.0, 30.0}));
    EXPECT_NEAR(ritorno.x(), 20.0, 1e-9);
    EXPECT_NEAR(ritorno.y(), 30.0, 1e-9);
}

TEST_F(SuperficieRighelli, TheGridStaysUnderEveryRedrawUntilRemoved)
{
    s.DisegnaGriglia();
    s.PulisciPagina();
    const QImage& pagina = s.superficiePagina().immagine();
    int grigi = 0;
    for (int x = 0; x < pagina.width(); ++x)
        grigi += pagina.pixel(x, pagina.height() / 2) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(grigi, 0);
    s.RimuoviGriglia();
    s.PulisciPagina();
    for (int x = 0; x < pagina.width(); ++x)
        ASSERT_EQ(s.superficiePagina().immagine().pixel(x, pagina.height() / 2), qRgb(255, 255, 255));
}

// Every ruler number lies whole inside its ruler: the last one on the horizontal ruler ends at its tick
// (210 on an A4 page), and three-digit numbers fit beside the vertical ruler's long ticks.
TEST_F(SuperficieRighelli, TheRulerNumbersLieWholeInsideTheirRulers)
{
    for (const QSizeF pagina : {QSizeF(100.0, 150.0), QSizeF(210.0, 297.0), QSizeF(297.0, 210.0)}) {
        s.setStampabile({pagina.width(), pagina.height(), 0.0, 0.0});
        for (int indice = 0; indice < 2; ++indice) {
            auto* righello = s.findChild<QWidget*>(QStringLiteral("PicRighello%1").arg(indice));
            ASSERT_TRUE(righello);
            const QList<PaginaConRighelli::NumeroRighello> numeri = s.NumeriRighello(indice);
            const qint64 ultimo = qint64(indice == 0 ? pagina.height() : pagina.width()) / 10 * 10;
            ASSERT_FALSE(numeri.isEmpty());
            EXPECT_EQ(numeri.back().testo.trimmed(), QString::number(ultimo));
            const QRectF dentro = QRectF(righello->rect()).adjusted(-0.01, -0.01, 0.01, 0.01);
            for (const auto& n : numeri)
                EXPECT_TRUE(dentro.contains(n.riquadro))
                    << indice << " " << n.testo.toStdString() << " " << n.riquadro.right() << " " << righello->width();
        }
    }
}

// The replay of recorded pages into the preview's picture: offsets move every position but never a grid's
// step, a page out of range is shown in the routine box and leaves the engine recording, and a page is
// removed only when it exists.
#include "MotoreFixture.h"

#include <QFontMetricsF>

using Replay = MotoreFixture;

namespace {

// The rectangles and the grid's vertical lines of the recording device, in device pixels.
QList<QRectF> rettangoli(const DispositivoRegistrato& r)
{
    QList<QRectF> trovati;
    for (const Tratto& t : r.di(Tratto::Rettangolo))
        trovati.append(t.rettangolo);
    return trovati;
}

} // namespace

TEST_F(Replay, OffsetsMoveABoxButNotTheGridStep)
{
    motore->setAnteprima(true);
    motore->PrintShape(10, 20, 30, 15, 0);
    motore->PrintGriglia(5);
    motore->NewPage();
    motore->setDestinazione(superficie.get());
    motore->VisualizzaPaginaAnteprima(1, 100, 3, 2);
    const QList<QRectF> box = rettangoli(*registro);
    ASSERT_EQ(box.size(), 1);
    EXPECT_NEAR(box[0].left(), pxX(13), 1.0);
    EXPECT_NEAR(box[0].top(), pxY(22), 1.0);
    EXPECT_NEAR(box[0].width(), 300, 1.0);
    // The grid's lines are 5 mm apart whatever the offset.
    QList<double> verticali;
    for (const Tratto& t : registro->di(Tratto::Linea)) {
        if (t.linea.x1() == t.linea.x2())
            verticali.append(t.linea.x1());
    }
    ASSERT_GE(verticali.size(), 3);
    EXPECT_NEAR(verticali[2] - verticali[1], 50.0, 1.0);
    EXPECT_TRUE(motore->Registrazione());
    EXPECT_EQ(motore->PagineTotAnteprima(), 1);
}

TEST_F(Replay, FontSizeFollowsTheZoom)
{
    motore->setAnteprima(true);
    motore->setFontSize(9);
    motore->PrintLeft(10, 10, QStringLiteral("Prova"));
    motore->NewPage();
    motore->setDestinazione(superficie.get());
    motore->VisualizzaPaginaAnteprima(1, 250, 0, 0);
    EXPECT_EQ(motore->FontSize(), 22); // 22.5 to even
    motore->VisualizzaPaginaAnteprima(1, 10, 0, 0);
    EXPECT_EQ(motore->FontSize(), 9); // 0.9 stays unscaled
}

TEST_F(Replay, APageBeyondTheLastIsShownAndTheEngineKeepsRecording)
{
    motore->setAnteprima(true);
    motore->NewPage();
    motore->setDestinazione(superficie.get());
    motore->VisualizzaPaginaAnteprima(2, 100, 0, 0);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].title, QStringLiteral("LumoPrint.VisualizzaPaginaAnteprima"));
    EXPECT_TRUE(motore->Registrazione());
    EXPECT_EQ(motore->UltimoErrore(), 0);
}

TEST_F(Replay, OnlyAnExistingPageIsRemoved)
{
    motore->setAnteprima(true);
    for (int p = 1; p <= 3; ++p) {
        motore->PrintLeft(10, 10, QStringLiteral("Pagina %1").arg(p));
        motore->NewPage();
    }
    ASSERT_EQ(motore->PagineTotAnteprima(), 3);
    EXPECT_FALSE(motore->EliminaPaginaAnteprima(0));
    EXPECT_FALSE(motore->EliminaPaginaAnteprima(4));
    EXPECT_EQ(motore->PagineTotAnteprima(), 3);
    const auto seconda = motore->Pagine()->at(1);
    EXPECT_TRUE(motore->EliminaPaginaAnteprima(1));
    EXPECT_EQ(motore->PagineTotAnteprima(), 2);
    EXPECT_EQ(motore->Pagine()->at(0), seconda);
}

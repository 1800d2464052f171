// The page surface's numbers, each against the case that pins it.
#include "preview/GeometriaPagina.h"
#include "print/LumoPrint.h"

#include <gtest/gtest.h>

using namespace GeometriaPagina;

struct CasoZoom
{
    double valore;
    int zoom;
    double atteso;
};

class ScalaZoomTest : public ::testing::TestWithParam<CasoZoom>
{
};

TEST_P(ScalaZoomTest, ScalesUnlessTheResultFallsBelowOne)
{
    EXPECT_DOUBLE_EQ(LumoPrint::ScalaZoom(GetParam().valore, GetParam().zoom), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(Casi, ScalaZoomTest,
                         ::testing::Values(CasoZoom{10, 100, 10}, CasoZoom{10, 50, 5}, CasoZoom{9, 250, 22.5},
                                           CasoZoom{1, 50, 1}, CasoZoom{8, 10, 8}, CasoZoom{2, 500, 10}));

TEST(GeometriaPagina, ZoomListHas99EntriesFrom10To500)
{
    EXPECT_EQ(VociZoom, 99);
    EXPECT_EQ(TestoVoceZoom(0), QStringLiteral("10 %"));
    EXPECT_EQ(TestoVoceZoom(VoceZoom100), QStringLiteral("100 %"));
    EXPECT_EQ(TestoVoceZoom(VociZoom - 1), QStringLiteral("500 %"));
}

TEST(GeometriaPagina, PageIsCentredToTheMillimetreWithHalvesToEven)
{
    // (area - 20 - page) / 2 = 2.5 and 3.5
    EXPECT_EQ(PosizioneBase(125.0, 100.0), 12);
    EXPECT_EQ(PosizioneBase(127.0, 100.0), 14);
    // A page wider than the area less 20 mm starts 10 mm in.
    EXPECT_EQ(PosizioneBase(100.0, 300.0), 10);
}

TEST(GeometriaPagina, ScrollRunsUntilTheFarEdgeIs10MmInside)
{
    EXPECT_EQ(MassimoScroll(120.0, 100.0), 0);
    EXPECT_EQ(MassimoScroll(119.0, 100.0), 1);
    EXPECT_EQ(MassimoScroll(150.0, 297.0), 167);
}

TEST(GeometriaPagina, PageSizeIsThePaperAtTheZoom)
{
    const Stampabile a4{201.6, 288.6, 4.2, 4.2};
    EXPECT_DOUBLE_EQ(LarghezzaPagina(a4, 100), 210.0);
    EXPECT_DOUBLE_EQ(AltezzaPagina(a4, 50), 148.5);
}

TEST(GeometriaPagina, APanBeyondTheRangeKeepsTheBar)
{
    EXPECT_EQ(ValorePan(10, 5.4, 20), 15);
    EXPECT_EQ(ValorePan(10, -10.0, 20), 0);
    EXPECT_EQ(ValorePan(10, -10.6, 20), std::nullopt);
    EXPECT_EQ(ValorePan(10, 10.6, 20), std::nullopt);
}

TEST(GeometriaPagina, FitToHeightStaysWithinTheList)
{
    // 100 / 297 * (300 - 20) / 5 - 2 = 16.86: entry 17, 95 %
    EXPECT_EQ(VoceAdatta(297.0, 300.0), 17);
    // A page far lower than the container would ask for more than 500 %: the last entry.
    EXPECT_EQ(VoceAdatta(10.0, 600.0), VociZoom - 1);
    // Far higher: never below the first entry.
    EXPECT_EQ(VoceAdatta(3000.0, 60.0), 0);
}

TEST(GeometriaPagina, AReleasedGuideGivesTheWholeMillimetreNeverBelowZero)
{
    EXPECT_EQ(OffsetDaLettura(-4.5, 17.0), 12); // 12.5 to even
    EXPECT_EQ(OffsetDaLettura(0.0, 25.0), 25);
    EXPECT_EQ(OffsetDaLettura(-4.5, 3.0), 0);
}

// The hit-zone and pointer table of a layout object: which drag action a press starts and which pointer
// shows, for each kind and each part of the object, with the 1 mm bands and 2 mm corner reaches taken
// exactly, limits included.

#include "designer/ZoneLbShape.h"
#include "model/ModuloFile.h"
#include "model/Unita.h"

#include <gtest/gtest.h>

namespace {

// Every mm value in the table is multiplied by this float before the call, so the functions under
// test always receive the scaled unit, and 1.0f lands exactly on the band limit while 1.01f lands
// just past it.
constexpr float Mm = static_cast<float>(TwipsPerMm);

// One table row: the object kind, the press point and the object size in mm, and the action and
// pointer each function must return.
struct Zona
{
    const char* nome;
    qint32 shape;
    float x, y;    // mm from the object's corner
    float w, h;    // mm
    qint16 azione; // from an action of 1 before the press
    qint16 puntatore;
};

// This is a value-parameterised fixture: each entry of Zone becomes its own test, named by the
// generator at the instantiation.
class HitZones : public ::testing::TestWithParam<Zona>
{
};

TEST_P(HitZones, ActionAndPointer)
{
    const Zona& z = GetParam();
    // The held action passed is AzioneLb::Sposta, so a row that expects Sposta passes both for a
    // press in no zone and for a kind that always moves.
    EXPECT_EQ(AzioneZona(z.shape, z.x * Mm, z.y * Mm, z.w * Mm, z.h * Mm, AzioneLb::Sposta), z.azione);
    // PuntatoreZona takes no held action, and for lines it can disagree with the action: the body
    // rows expect Sposta with a NordSud or OvestEst pointer.
    EXPECT_EQ(PuntatoreZona(z.shape, z.x * Mm, z.y * Mm, z.w * Mm, z.h * Mm), z.puntatore);
}

using namespace FormaModulo;

// A 50 x 30 mm object unless said; lines 50 mm long and 1 pixel (15 twips) thick.
const Zona Zone[] = {
    {"RectangleLeftEdgeExactlyOneMillimetre", Rettangolo, 1.0f, 15, 50, 30, AzioneLb::BordoSinistro,
     PuntatoreLb::OvestEst},
    {"RectangleTopLeftCornerInsideLeftBand", Rettangolo, 1.0f, 1.5f, 50, 30, AzioneLb::AngoloAltoSinistra,
     PuntatoreLb::DiagonaleNoSe},
    {"RectangleMiddleKeepsMove", Rettangolo, 25, 15, 50, 30, AzioneLb::Sposta, PuntatoreLb::Freccia},
    {"RectangleJustPastOneMillimetre", Rettangolo, 1.01f, 15, 50, 30, AzioneLb::Sposta, PuntatoreLb::Freccia},
    {"RectangleBottomLeftCorner", Rettangolo, 0.5f, 29, 50, 30, AzioneLb::AngoloBassoSinistra,
     PuntatoreLb::DiagonaleNeSo},
    {"RectangleTopRightCorner", Rettangolo, 49.5f, 1.5f, 50, 30, AzioneLb::AngoloAltoDestra,
     PuntatoreLb::DiagonaleNeSo},
    {"RectangleBottomRightCorner", Rettangolo, 49, 29.5f, 50, 30, AzioneLb::AngoloBassoDestra,
     PuntatoreLb::DiagonaleNoSe},
    {"RectangleRightEdge", Rettangolo, 49.5f, 15, 50, 30, AzioneLb::BordoDestro, PuntatoreLb::OvestEst},
    {"RectangleTopEdge", Rettangolo, 25, 0, 50, 30, AzioneLb::BordoAlto, PuntatoreLb::NordSud},
    {"RectangleBottomEdge", Rettangolo, 25, 30, 50, 30, AzioneLb::BordoBasso, PuntatoreLb::NordSud},
    {"RectangleTopBandNearLeftWithinTwoMillimetres", Rettangolo, 2.0f, 0.5f, 50, 30, AzioneLb::AngoloAltoSinistra,
     PuntatoreLb::DiagonaleNoSe},
    {"NegativePositionIsInNoZone", Rettangolo, -0.5f, 15, 50, 30, AzioneLb::Sposta, PuntatoreLb::Freccia},
    {"NarrowObjectLeftDecidesBeforeRight", Rettangolo, 0.5f, 15, 1.5f, 30, AzioneLb::BordoSinistro,
     PuntatoreLb::OvestEst},
    {"CircleUsesTheSameZones", Cerchio, 0.5f, 0.5f, 25, 25, AzioneLb::AngoloAltoSinistra, PuntatoreLb::DiagonaleNoSe},
    {"ImageUsesTheSameZones", Immagine, 25, 29.5f, 50, 30, AzioneLb::BordoBasso, PuntatoreLb::NordSud},
    {"UnknownKindUsesTheSameZones", 42, 49.5f, 15, 50, 30, AzioneLb::BordoDestro, PuntatoreLb::OvestEst},
    {"TextIsAlwaysMoved", Testo, 0, 0, 50, 30, AzioneLb::Sposta, PuntatoreLb::Freccia},
    {"VerticalTextIsAlwaysMoved", TestoVerticale, 49.9f, 29.9f, 50, 30, AzioneLb::Sposta, PuntatoreLb::Freccia},
    {"HorizontalLineLeftEnd", LineaOrizzontale, 1.0f, 0.1f, 50, 0.26f, AzioneLb::BordoSinistro, PuntatoreLb::OvestEst},
    {"HorizontalLineRightEnd", LineaOrizzontale, 49.2f, 0.1f, 50, 0.26f, AzioneLb::BordoDestro, PuntatoreLb::OvestEst},
    {"HorizontalLineBodyKeepsActionShowsNorthSouth", LineaOrizzontale, 25, 0.1f, 50, 0.26f, AzioneLb::Sposta,
     PuntatoreLb::NordSud},
    {"VerticalLineTopEnd", LineaVerticale, 0.1f, 0.5f, 0.26f, 50, AzioneLb::BordoAlto, PuntatoreLb::NordSud},
    {"VerticalLineBottomEnd", LineaVerticale, 0.1f, 49.5f, 0.26f, 50, AzioneLb::BordoBasso, PuntatoreLb::NordSud},
    {"VerticalLineBodyKeepsActionShowsWestEast", LineaVerticale, 0.1f, 25, 0.26f, 50, AzioneLb::Sposta,
     PuntatoreLb::OvestEst},
};

// The generator returns nome as the test name, so every row needs a unique name made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, HitZones, ::testing::ValuesIn(Zone),
                         [](const ::testing::TestParamInfo<Zona>& i) { return std::string(i.param.nome); });

// A press in no zone returns whatever action was held, here BordoBasso and BordoDestro instead of
// Sposta.
TEST(HitZones, PressOutsideEveryZoneKeepsTheActionHeld)
{
    EXPECT_EQ(AzioneZona(Rettangolo, 25 * Mm, 15 * Mm, 50 * Mm, 30 * Mm, AzioneLb::BordoBasso), AzioneLb::BordoBasso);
    EXPECT_EQ(AzioneZona(LineaOrizzontale, 25 * Mm, 0, 50 * Mm, 15, AzioneLb::BordoDestro), AzioneLb::BordoDestro);
    // Testo ignores the held action: the result is Sposta even though BordoDestro was held, unlike
    // the two kinds above.
    EXPECT_EQ(AzioneZona(Testo, 25 * Mm, 0, 50 * Mm, 15, AzioneLb::BordoDestro), AzioneLb::Sposta);
}

// Handles are numbered 0 to 2; only the two line kinds give handles 0 and 2 their own action and
// pointer, while handle 1 and every other kind give 1.
TEST(HitZones, HandlesResizeOnlyTheEndsOfALine)
{
    struct Riga
    {
        qint32 shape;
        qint16 azioni[3];
        qint16 puntatori[3];
    };
    // Expected values are raw numbers, listed for handles 0, 1 and 2 in that order; they are
    // compared as they stand.
    const Riga righe[] = {
        {LineaOrizzontale, {6, 1, 7}, {9, 1, 9}},
        {LineaVerticale, {8, 1, 9}, {7, 1, 7}},
        {Rettangolo, {1, 1, 1}, {1, 1, 1}},
        {Testo, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Riga& r : righe)
        for (int i = 0; i < 3; ++i) {
            // The kind and handle streamed into the message name the failing pair, because the
            // loop shares one test.
            EXPECT_EQ(AzioneManiglia(r.shape, i), r.azioni[i]) << "kind " << r.shape << " handle " << i;
            EXPECT_EQ(PuntatoreManiglia(r.shape, i), r.puntatori[i]) << "kind " << r.shape << " handle " << i;
        }
}

} // namespace

// The designer window's rules without the window: the help text and sample data it opens with, its
// status texts, the shift of a layout to a ruler offset, which menu items apply to which object, and the
// selection rules of a press (on the stand-in page, as the window runs them).
#include "PaginaFinta.h"
#include "common/TestSupport.h"
#include "designer/LogicaCreaModulo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LogicaCreaModulo, StatusTextsKeepTheirBlanksAndShowMarginsAsSingles)
{
    EXPECT_EQ(TestiStato::Stampante(QStringLiteral("Zebra")), QStringLiteral("  Zebra"));
    EXPECT_EQ(TestiStato::OffsetX(12), QStringLiteral("Offset X : 12"));
    EXPECT_EQ(TestiStato::OffsetX(-3), QStringLiteral("Offset X : -3"));
    EXPECT_EQ(TestiStato::OffsetY(0), QStringLiteral("Offset Y : 0"));
    // The tests run with the Italian locale: a comma as decimal separator, seven significant digits.
    EXPECT_EQ(TestiStato::MargineX(-4.2f), QStringLiteral("Margine X : 4,2 "));
    EXPECT_EQ(TestiStato::MargineY(-4.2333333f), QStringLiteral("Margine Y : 4,233333 "));
    EXPECT_EQ(TestiStato::MargineX(0.0f), QStringLiteral("Margine X : 0 "));
}

TEST(LogicaCreaModulo, SampleDataFillEverySlotFromTheTestSection)
{
    QTemporaryDir cartella;
    const QString ini = cartella.filePath(QStringLiteral("init.set"));
    testsupport::writeAll(ini, QByteArray("[Settings]\r\n00=no\r\n[TEST]\r\n00=  380123450010000423  \r\n07=\r\n"
                                          "99=ultimo\r\n"));
    const DatiEtichetta dati = DatiDiProva(ini);
    EXPECT_EQ(dati[0], QStringLiteral("380123450010000423"));
    EXPECT_EQ(dati[7], QString());
    EXPECT_EQ(dati[99], QStringLiteral("ultimo"));
    EXPECT_EQ(dati[50], QString());
    // No section at all: every slot empty.
    EXPECT_EQ(DatiDiProva(cartella.filePath(QStringLiteral("manca.set")))[0], QString());
}

TEST(LogicaCreaModulo, TheHelpTextIsReadAsTheCodePageHoldsIt)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("codvar.txt"));
    testsupport::writeAll(file, QByteArray("\xAB"
                                           "data\xBB\r\n<00> SSCC\r\n"));
    EXPECT_EQ(LeggiTestoAiuto(file), QStringLiteral("«data»\r\n<00> SSCC\r\n"));
    EXPECT_FALSE(LeggiTestoAiuto(cartella.filePath(QStringLiteral("manca.txt"))));
    EXPECT_EQ(TestoAiutoMancante(QStringLiteral("/p/codvar.txt")),
              QStringLiteral("53- File non trovato: /p/codvar.txt"));
}

// A release giving OffsetX 10 with objects at 30 and 45: they move to 10 and 25, tops unchanged; the
// vertical shift likewise; an empty page moves nothing.
TEST(LogicaCreaModulo, AnOffsetMovesTheLayoutSoItsFirstObjectStartsThere)
{
    PaginaFinta pagina;
    LbShape* a = pagina.aggiungi(FormaModulo::Rettangolo, 30, 7, 10, 10);
    LbShape* b = pagina.aggiungi(FormaModulo::Testo, 45, 20.5f, 10, 5);
    SpostaOggettiByOffset(pagina, 1, 10, 0);
    EXPECT_EQ(a->Left(), 10.0f);
    EXPECT_EQ(b->Left(), 25.0f);
    EXPECT_EQ(a->Top(), 7.0f);
    EXPECT_EQ(b->Top(), 20.5f);
    SpostaOggettiByOffset(pagina, 2, 10, 3);
    EXPECT_EQ(a->Top(), 3.0f);
    EXPECT_EQ(b->Top(), 16.5f);
    EXPECT_EQ(a->Left(), 10.0f);
    // The smallest place starts from the page's size: objects beyond the page still count.
    EXPECT_EQ(GetMinPosLeft(pagina), 10.0f);
    PaginaFinta vuota;
    EXPECT_EQ(GetMinPosLeft(vuota), 100.0f);
    EXPECT_EQ(GetMinPosTop(vuota), 150.0f);
    SpostaOggettiByOffset(vuota, 1, 10, 10); // nothing to move, nothing fails
}

struct CasoMenu
{
    const char* nome;
    qint32 shape;
    int selezionati;
    bool copiati;
    VociMenu atteso;
};

class AbilitaMenuTest : public ::testing::TestWithParam<CasoMenu>
{
};

TEST_P(AbilitaMenuTest, ItemsFollowThePressedKindAndTheSelection)
{
    const CasoMenu& c = GetParam();
    PaginaFinta pagina;
    LbShape* o = pagina.aggiungi(c.shape, 5, 5, 20, 10);
    o->setBorderStyle(3);
    const VociMenu v = AbilitaMenu(o, c.selezionati, c.copiati);
    EXPECT_EQ(v.LabelEdit, c.atteso.LabelEdit);
    EXPECT_EQ(v.LabelImpFont, c.atteso.LabelImpFont);
    EXPECT_EQ(v.ImpBordo, c.atteso.ImpBordo);
    EXPECT_EQ(v.ImpStile, c.atteso.ImpStile);
    EXPECT_EQ(v.ImpColore, c.atteso.ImpColore);
    EXPECT_EQ(v.Allinea, c.atteso.Allinea);
    EXPECT_EQ(v.Copia, c.atteso.Copia);
    EXPECT_EQ(v.Elimina, c.atteso.Elimina);
    EXPECT_EQ(v.Incolla, c.atteso.Incolla);
    EXPECT_EQ(v.StileSpuntato, c.atteso.StileSpuntato);
}

// Fields: LabelEdit, LabelImpFont, ImpBordo, ImpStile, ImpColore, Allinea, Copia, Elimina, Incolla, check.
INSTANTIATE_TEST_SUITE_P(
    Tipi, AbilitaMenuTest,
    ::testing::Values(
        CasoMenu{"rettangolo", 0, 1, false, {false, false, true, true, true, false, true, true, false, 3}},
        CasoMenu{"cerchio", 3, 2, true, {false, false, true, true, true, true, true, true, true, 3}},
        CasoMenu{"arrotondato", 4, 0, false, {false, false, true, true, true, false, false, false, false, 3}},
        CasoMenu{"linea_orizzontale", 98, 3, false, {false, false, true, true, true, true, true, true, false, 3}},
        CasoMenu{"linea_verticale", 99, 1, false, {false, false, true, true, true, false, true, true, false, 3}},
        CasoMenu{"testo", 95, 2, false, {true, true, false, false, true, true, true, true, false, std::nullopt}},
        CasoMenu{
            "testo_verticale", 96, 1, true, {true, true, false, false, true, false, true, true, true, std::nullopt}},
        CasoMenu{"immagine", 97, 2, false, {false, false, false, false, false, true, true, true, false, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LogicaCreaModulo, ThePageMenuOffersOnlyThePaste)
{
    for (bool copiati : {false, true}) {
        const VociMenu v = AbilitaMenu(nullptr, 3, copiati);
        EXPECT_FALSE(v.LabelEdit || v.LabelImpFont || v.ImpBordo || v.ImpStile || v.ImpColore || v.Allinea || v.Copia
                     || v.Elimina);
        EXPECT_EQ(v.Incolla, copiati);
        EXPECT_FALSE(v.StileSpuntato);
    }
}

// Presses: a plain click selects the pressed object alone, a modifier adds it; with two or more selected
// a plain click keeps the selection as it is and a modifier toggles; another button only names ObjMenu.
TEST(LogicaCreaModulo, PressesSelectAddAndToggleAsTheCountDecides)
{
    PaginaFinta pagina;
    ManoDesigner mano(pagina, 4.0);
    LbShape* a = pagina.aggiungi(0, 10, 10, 10, 10);
    LbShape* b = pagina.aggiungi(0, 30, 10, 10, 10);
    LbShape* c = pagina.aggiungi(0, 50, 10, 10, 10, true);
    auto selezione = [&] { return QList<bool>{a->Evidenziato(), b->Evidenziato(), c->Evidenziato()}; };
    auto clic = [&](LbShape* o, int shift) {
        mano.MouseDownOggetto(*o, 1, shift, {});
        mano.MouseUpOggetto(*o);
    };

    clic(a, 0);
    EXPECT_EQ(selezione(), (QList<bool>{true, false, false}));
    clic(b, 1); // shift
    EXPECT_EQ(selezione(), (QList<bool>{true, true, false}));
    clic(c, 0); // two selected: a plain click changes nothing
    EXPECT_EQ(selezione(), (QList<bool>{true, true, false}));
    clic(a, 0);
    EXPECT_EQ(selezione(), (QList<bool>{true, true, false}));
    clic(c, 4); // alt adds
    EXPECT_EQ(selezione(), (QList<bool>{true, true, true}));
    clic(a, 2); // ctrl removes
    EXPECT_EQ(selezione(), (QList<bool>{false, true, true}));
    clic(c, 2);
    EXPECT_EQ(selezione(), (QList<bool>{false, true, false}));
    clic(a, 0); // back to one selected: a plain click selects only the pressed one
    EXPECT_EQ(selezione(), (QList<bool>{true, false, false}));

    // A right or middle press: the object of the menu, the selection untouched, no drag.
    EXPECT_TRUE(mano.MouseDownOggetto(*c, 2, 0, {}));
    EXPECT_EQ(mano.ObjMenu(), c);
    EXPECT_FALSE(mano.InTrascinamento());
    EXPECT_EQ(selezione(), (QList<bool>{true, false, false}));
    EXPECT_TRUE(mano.MouseDownOggetto(*b, 4, 0, {}));
    EXPECT_EQ(mano.ObjMenu(), b);
    EXPECT_FALSE(pagina.modificato); // presses never mark the layout
    // The menu's object deleted: nothing dangles.
    pagina.ScaricaLbShape1(pagina.IndiceDi(b));
    EXPECT_EQ(mano.ObjMenu(), nullptr);
}

// A press takes the selected objects' boxes in whole millimetres, in index order; the release drops them.
TEST(LogicaCreaModulo, APressRecordsTheSelectedBoxesRoundedHalvesToEven)
{
    PaginaFinta pagina;
    ManoDesigner mano(pagina, 4.0);
    LbShape* a = pagina.aggiungi(0, 10.5f, 11.5f, 20.4f, 3.6f, true);
    LbShape* b = pagina.aggiungi(0, 40, 10, 10, 10);
    pagina.aggiungi(0, 60, 10, 10, 10, true);
    mano.MouseDownOggetto(*a, 1, 0, {});
    ASSERT_EQ(mano.ArrayPosObj().size(), 2);
    EXPECT_EQ(mano.ArrayPosObj()[0].Index, 1);
    EXPECT_EQ(mano.ArrayPosObj()[0].Left, 10);
    EXPECT_EQ(mano.ArrayPosObj()[0].Top, 12);
    EXPECT_EQ(mano.ArrayPosObj()[0].Width, 20);
    EXPECT_EQ(mano.ArrayPosObj()[0].Height, 4);
    EXPECT_EQ(mano.ArrayPosObj()[1].Index, 3);
    EXPECT_TRUE(a->NonCambiareIconaMouse());
    mano.MouseUpOggetto(*a);
    EXPECT_TRUE(mano.ArrayPosObj().isEmpty());
    EXPECT_FALSE(a->NonCambiareIconaMouse());
    // A drag after the release moves nothing.
    mano.MouseMoveOggetto(*b, {400, 400});
    EXPECT_EQ(b->Left(), 40.0f);
}

struct CasoBanda
{
    const char* nome;
    QRectF banda;
    bool atteso;
};

class ObjInRiquadroTest : public ::testing::TestWithParam<CasoBanda>
{
};

// The object 20,20 30 x 10: a band touches it when the closed rectangles share a point, but not when it
// lies wholly inside it.
TEST_P(ObjInRiquadroTest, TheBandSelectsWhatItTouchesUnlessItLiesInside)
{
    PaginaFinta pagina;
    LbShape* o = pagina.aggiungi(0, 20, 20, 30, 10);
    EXPECT_EQ(ManoDesigner::ObjInRiquadro(GetParam().banda, *o), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(Casi, ObjInRiquadroTest,
                         ::testing::Values(CasoBanda{"copre", {10, 10, 50, 30}, true},
                                           CasoBanda{"tocca_il_bordo_sinistro", {10, 22, 10, 2}, true},
                                           CasoBanda{"tocca_l_angolo", {50, 30, 5, 5}, true},
                                           CasoBanda{"appena_fuori", {50.5, 30, 5, 5}, false},
                                           CasoBanda{"dentro", {25, 22, 5, 5}, false},
                                           CasoBanda{"attraversa", {25, 15, 5, 30}, true},
                                           CasoBanda{"sopra", {20, 5, 30, 14}, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A band drawn from bottom right to top left selects what lies between its corners; objects it touched
// stay selected when it shrinks away; a press on the page clears the earlier selection, Shift or not.
TEST(LogicaCreaModulo, TheBandSpansItsCornersAndNeverDropsWhatItTouched)
{
    PaginaFinta pagina;
    ManoDesigner mano(pagina, 4.0);
    LbShape* dentro = pagina.aggiungi(0, 20, 20, 5, 5);
    LbShape* lontano = pagina.aggiungi(0, 70, 70, 5, 5);
    LbShape* prima = pagina.aggiungi(0, 90, 5, 5, 5, true);

    EXPECT_FALSE(mano.MouseDownPagina(1, {50.2, 50.4}));
    EXPECT_FALSE(prima->Evidenziato());
    ASSERT_TRUE(mano.Banda());
    EXPECT_EQ(*mano.Banda(), QRectF(50.2, 50.4, 1, 1));
    mano.MouseMovePagina({15.4, 12.6});
    // From the rounded start (50, 50) to the rounded pointer (15, 13), with its corner at the pointer.
    EXPECT_EQ(*mano.Banda(), QRectF(15.4, 12.6, 35, 37));
    EXPECT_TRUE(dentro->Evidenziato());
    mano.MouseMovePagina({60, 60}); // the other way: the press point stays the corner
    EXPECT_EQ(*mano.Banda(), QRectF(50.2, 50.4, 10, 10));
    EXPECT_TRUE(dentro->Evidenziato());
    EXPECT_FALSE(lontano->Evidenziato());
    mano.MouseUpPagina();
    EXPECT_FALSE(mano.Banda());
    EXPECT_TRUE(dentro->Evidenziato());

    // Another button: the selection cleared, the page menu asked for, no band.
    EXPECT_TRUE(mano.MouseDownPagina(2, {1, 1}));
    EXPECT_FALSE(dentro->Evidenziato());
    EXPECT_FALSE(mano.Banda());
    mano.MouseMovePagina({80, 80});
    EXPECT_FALSE(lontano->Evidenziato());
}

} // namespace

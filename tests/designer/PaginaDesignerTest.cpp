// The designer's seam as the commands see it: the template, new objects from it, the walks over the
// array (gaps, hidden objects, the template left out) and the ruler units.

#include "PaginaFinta.h"

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;

TEST(PaginaDesignerTest, NewObjectsTakeTheTemplateAndTheNextIndexAfterGaps)
{
    PaginaFinta p;
    LbShape* a = p.aggiungi(Rettangolo, 1, 1, 10, 10, true);
    p.aggiungi(Cerchio, 2, 2, 10, 10);
    LbShape* c = p.aggiungi(Immagine, 3, 3, 10, 10, true);
    p.ScaricaLbShape1(2);
    LbShape* d = p.CaricaLbShape1();
    EXPECT_EQ(p.IndiceDi(d), 4);
    EXPECT_TRUE(d->isHidden());
    EXPECT_FALSE(d->Evidenziato());
    EXPECT_EQ(d->Width(), LatoModelloMm);
    EXPECT_EQ(d->Height(), LatoModelloMm);

    // The hidden new object and the template count for nothing.
    EXPECT_EQ(p.NumObj(), 2);
    EXPECT_EQ(p.NumObjImage(), 1);
    EXPECT_EQ(p.NumeroObjSel(), 2);
    EXPECT_EQ(p.Oggetti(), (QList<LbShape*>{a, c, d}));

    p.DeevidenziaTutto(3);
    EXPECT_FALSE(a->Evidenziato());
    EXPECT_TRUE(c->Evidenziato());
    p.ScaricaLbShape1(0);
    EXPECT_NE(p.LbShape1(0), nullptr);
}

TEST(PaginaDesignerTest, RulerUnitsSpreadThePrintableSizeOverThePage)
{
    AreaPagina senzaMargini{100, 150, 0, 0};
    const ScalaRighelli identita(senzaMargini);
    EXPECT_EQ(identita.xVersoRighelli(12.345678f), 12.345678f);
    EXPECT_EQ(identita.versoMillimetri(QRectF(0.1, 0.2, 0.3, 0.7)), QRectF(0.1f, 0.2f, 0.3f, 0.7f));

    // A page of 100 + 2 x 5 mm: its left edge reads 5, its right edge 105.
    AreaPagina margini{100, 150, -5, -2};
    const ScalaRighelli scala(margini);
    EXPECT_FLOAT_EQ(scala.xVersoRighelli(0), 5);
    EXPECT_FLOAT_EQ(scala.xVersoRighelli(110), 105);
    EXPECT_FLOAT_EQ(scala.yVersoRighelli(154), 152);
    EXPECT_FLOAT_EQ(scala.xVersoMillimetri(scala.xVersoRighelli(37)), 37);
    EXPECT_FLOAT_EQ(scala.lunghezzaYVersoMillimetri(scala.lunghezzaYVersoRighelli(20)), 20);
}

} // namespace

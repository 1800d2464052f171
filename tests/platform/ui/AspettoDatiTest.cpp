// The data boxes' frames drawn with plain lines: the box's outline in the style's colour, the
// highlight's while it has the focus, the corners left out as the style's rounding leaves them; the
// group around the boxes keeps its light line below its title.

#include "platform/ui/AspettoDati.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <tuple>
#include <gtest/gtest.h>

namespace {

TEST(AspettoDatiTest, ABoxFrameShowsTheStylesOutlineAndTheHighlightWithTheFocus)
{
    QWidget finestra;
    auto* v = new QVBoxLayout(&finestra);
    auto* gruppo = new QGroupBox(QStringLiteral("Stampa"), &finestra);
    platform::CornicePronta(gruppo);
    v->addWidget(gruppo);
    auto* dentro = new QVBoxLayout(gruppo);
    auto* casella = new QLineEdit(gruppo);
    auto* altra = new QLineEdit(gruppo);
    for (QLineEdit* e : {casella, altra}) {
        platform::AspettoDato(e, platform::SfondoModificabile);
        dentro->addWidget(e);
    }
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra, testsupport::AttesaMassimaMs));

    const auto cornice = [](QLineEdit* e) {
        const QImage img = e->grab().toImage();
        const int x = img.width() / 2;
        return std::tuple{img.pixel(x, 0), img.pixel(0, 0), img.pixel(x, img.height() / 2)};
    };
    altra->setFocus();
    QApplication::processEvents();
    const auto [lato, angolo, interno] = cornice(casella);
    EXPECT_EQ(lato, casella->palette().window().color().darker(140).rgb());
    EXPECT_NE(angolo, lato);
    EXPECT_EQ(interno, platform::SfondoModificabile.rgb());

    casella->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(std::get<0>(cornice(casella)), casella->palette().highlight().color().darker(125).rgb());

    // The group's line: below its title, not through it.
    const QImage g = gruppo->grab().toImage();
    const QColor fondo = g.pixelColor(g.width() / 2, 0);
    const QColor linea = g.pixelColor(g.width() / 2, g.height() - 1);
    EXPECT_NE(linea, fondo);
    EXPECT_LT(linea.lightness(), fondo.lightness());
}

} // namespace

// The PDF a printer receives holds only whole paths: every segment starts from a current point and every
// fill or stroke has a path to paint. PDF readers warn about an empty one ("No current point in
// closepath") and a printer's interpreter may stop on it.
#include "MotoreFixture.h"
#include "common/LetturaPdf.h"
#include "print/Stampanti.h"

#include <QFileInfo>

namespace {

struct Penna
{
    qint16 larghezza; // DrawWidth, device pixels
    qint32 stile;     // DrawStyle
};

class PercorsiPdf : public MotoreFixture, public ::testing::WithParamInterface<Penna>
{
};

TEST_P(PercorsiPdf, CirclesRoundedBoxesAndDegenerateShapesWriteOnlyWholePaths)
{
    ASSERT_TRUE(letturapdf::ProgrammiPresenti({"qpdf"}));
    motore->setDrawWidth(GetParam().larghezza);
    motore->setDrawStyle(GetParam().stile);
    motore->PrintShape(20, 20, 40, 40, 20); // a circle: its sides have no length
    motore->PrintShape(80, 20, 50, 30, 1);  // a box with rounded corners
    motore->PrintShape(20, 80, 30, 30, 15); // a circle, as the layouts draw it
    motore->PrintShape(80, 80, 10, 40, 5);  // a rounded box whose short sides vanish
    motore->PrintShape(20, 140, 0, 0, 0);   // a box of no size
    motore->PrintShape(40, 140, 0, 0, 2);   // rounded, of no size
    motore->PrintShape(60, 140, 30, 0, 0);  // a line
    motore->EndDoc();
    const QString pdf = Stampanti::UltimoFilePdf();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QStringList difetti = letturapdf::PercorsiIncompleti(pdf);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Penne, PercorsiPdf, ::testing::Values(Penna{1, 0}, Penna{6, 0}, Penna{3, 1}, Penna{1, 2}),
                         [](const ::testing::TestParamInfo<Penna>& p) {
                             return "Width" + std::to_string(p.param.larghezza) + "Style"
                                    + std::to_string(p.param.stile);
                         });

} // namespace

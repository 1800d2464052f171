// The test main's clean-up after every test, as far as a test sees it: an end of the program left
// pending is taken, whatever its code and whenever it was asked for, so that the next test's loops run.
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a loop started now returns: its own code, unless an end of the program ends it first.
int esitoDiUnCiclo()
{
    QEventLoop ciclo;
    QTimer::singleShot(0, &ciclo, [&] { ciclo.exit(7); });
    return ciclo.exec();
}

TEST(FineProgrammaInSospeso, AnEndLeftPendingIsTakenWhateverItsCodeAndWhenItCame)
{
    for (const int codice : {-1, 0, 1, 99}) {
        SCOPED_TRACE(codice);
        // Asked for while no loop ran.
        QCoreApplication::exit(codice);
        testsupport::ScartaFineProgrammaInSospeso();
        EXPECT_EQ(esitoDiUnCiclo(), 7);

        // Asked for by a timer that fires while the clean-up runs the loop.
        QObject contesto;
        QTimer::singleShot(0, &contesto, [codice] { QCoreApplication::exit(codice); });
        testsupport::ScartaFineProgrammaInSospeso();
        EXPECT_EQ(esitoDiUnCiclo(), 7);
    }
}

} // namespace

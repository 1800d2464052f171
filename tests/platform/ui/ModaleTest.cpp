// The tests' guard over modal windows: a window a test does not expect fails it at once with its text
// and is closed, so the call that opened it returns instead of waiting until CTest's timeout.
#include "common/Modale.h"

#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(GuardiaModali, AnUnexpectedBoxFailsTheTestAtOnceWithItsTextAndIsClosed)
{
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::GuardiaModali guardia([](QWidget* w) { return !qobject_cast<QMessageBox*>(w); });
            QMessageBox box(QMessageBox::Warning, "Attenzione", "Il modulo non può stampare il codice a barre");
            EXPECT_EQ(box.exec(), QDialog::Rejected);
            EXPECT_TRUE(guardia.scattata());
        },
        "a window the test does not expect: QMessageBox, \"Attenzione\", texts: Il modulo non può stampare il "
        "codice a barre");
}

TEST(GuardiaModali, AnExpectedWindowIsLeftToItsAnswer)
{
    testsupport::GuardiaModali guardia([](QWidget* w) {
        QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); });
        return true;
    });
    QDialog dialogo;
    EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
    EXPECT_FALSE(guardia.scattata());
}

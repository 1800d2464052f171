// The start-up purge's slices from the event loop: none runs before the purge's journal thread has the
// archive's journal folded back and cut, so that no slice waits for the disk on the interface thread.
#include "app/PuliziaAvvio.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"

#include "common/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime Adesso(QDate(2024, 6, 15), QTime(12, 0, 0));

// Another program's read holds the journal thread's first cut back: the slices that fall due meanwhile
// wait, deleting nothing; once the read is over the thread cuts the journal and the slices purge what is
// due.
TEST(PuliziaAvvio, ItsSlicesWaitForTheJournalsThreadToCutTheJournalFirst)
{
    testsupport::ProgramFolderFixture cartella(false);
    platform::Clock::setFixed(Adesso);
    const auto conta = [] {
        platform::Database db = ApriAttivita();
        return db.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toInt();
    };
    {
        platform::Database db = CreaAttivita();
        for (int giorni : {200, 150, 120, 0}) {
            RigaAttivita r;
            r.SSCC = QStringLiteral("X%1").arg(giorni);
            r.DataStampa = Adesso.addDays(-giorni).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            InserisciRigaAttivita(db, r);
        }
    }
    platform::Database lettore = ApriAttivita();
    lettore.exec(QStringLiteral("BEGIN"));
    ASSERT_EQ(lettore.scalar(QStringLiteral("SELECT count(*) FROM Attivita")).toInt(), 4);

    PuliziaAvvio avvio;
    QSignalSpy terminata(&avvio, &PuliziaAvvio::terminata);
    PuliziaArchivio pulizia(3);
    ASSERT_FALSE(pulizia.finita());
    avvio.avvia(std::move(pulizia), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return avvio.attese() > 0 || avvio.passi() > 0; }, testsupport::AttesaMassimaMs));
    EXPECT_EQ(avvio.passi(), 0);
    EXPECT_FALSE(avvio.pulizia().riportaAParte());
    EXPECT_EQ(conta(), 4);

    lettore.exec(QStringLiteral("COMMIT"));
    EXPECT_TRUE(terminata.count() > 0 || terminata.wait(testsupport::AttesaMassimaMs));
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(avvio.pulizia().esito().eliminati, 3);
}

} // namespace

// A journal cut to nothing is a cut on the disk: the engine's TRUNCATE checkpoint shortens the -wal but
// does not sync the shortened file, so the database layer syncs it. Without that sync a power cut could
// bring the journal's old frames back, and an engine opening the name later would lay them over a copy put
// back meanwhile.

#include "platform/db/Database.h"

#include "common/ManoNelSync.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Operazione = testsupport::ManoNelSync::Operazione;

TEST(GiornaleTagliato, TheJournalIsSyncedAfterItIsCutToNothing)
{
    const struct
    {
        const char* nome;
        std::function<bool(platform::Database&, const QString&)> taglia;
    } casi[] = {
        {"truncateJournal",
         [](platform::Database& db, const QString&) { return db.truncateJournal(testsupport::AttesaMassimaMs); }},
        {"cutWrittenJournals",
         [](platform::Database&, const QString& percorso) {
             return !platform::Database::cutWrittenJournals(testsupport::AttesaMassimaMs).contains(percorso);
         }},
    };
    testsupport::ManoNelSync sync;
    platform::Database::closeIdle();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The engine names the journal by the file's full path, links resolved.
    const QString percorso = QDir(cartella.path()).canonicalPath() + QStringLiteral("/Prova.mdb");
    const QString giornale = percorso + QStringLiteral("-wal");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        {
            platform::Database db(percorso, {QStringLiteral("CREATE TABLE t (x TEXT)")});
            db.exec(QStringLiteral("INSERT INTO t (x) VALUES (?)"), QVariantList{QStringLiteral("riga")});
            ASSERT_GT(QFileInfo(giornale).size(), 0) << "nothing in the journal to cut";

            sync.registra(giornale);
            ASSERT_TRUE(caso.taglia(db, percorso));
            EXPECT_EQ(QFileInfo(giornale).size(), 0);
        }
        const std::vector<Operazione> fatte = sync.registrate();
        const auto taglio = std::find(fatte.rbegin(), fatte.rend(), Operazione::Taglio);
        ASSERT_NE(taglio, fatte.rend()) << "the journal was never truncated";
        const bool syncDopo = std::find(fatte.rbegin(), taglio, Operazione::Sync) != taglio;
        EXPECT_TRUE(syncDopo) << "the journal was not synced after its truncation";
    }
    // Every connection opened through the wrapped file layer closed before it goes.
    platform::Database::closeIdle();
}

} // namespace

// A print run killed (SIGKILL) at random moments and started again, many times: no SSCC is ever printed
// twice or archived twice, and every printed SSCC is archived. The run is a separate process
// (aiuto/CorsaInterrotta.cpp) whose printer appends each printed SSCC to a log synced to the disk.
#include "StampaFixture.h"

#include "model/Gs1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

class CorsaInterrottaTest : public StampaFixture
{
protected:
    std::unique_ptr<QProcess> avvia(const QString& registro)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CORSA_INTERROTTA), {cartella->path(), registro, QStringLiteral("200")});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }


    // Kills a run at a random moment, `volte` times; `primaDiOgniCorsa` runs before each start.
    // Returns how many runs were killed.
    int uccidi(const QString& registro, int volte, const std::function<void(int)>& primaDiOgniCorsa = {})
    {
        // A whole run first: its length sets the range of the kill moments.
        QElapsedTimer orologio;
        orologio.start();
        {
            auto p = avvia(registro);
            EXPECT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0);
        }
        const int durata = int(std::clamp<qint64>(orologio.elapsed(), 50, 2500));

        const quint32 seme = QRandomGenerator::global()->generate();
        SCOPED_TRACE(::testing::Message() << "seme " << seme << ", corsa intera " << durata << " ms");
        QRandomGenerator caso(seme);
        int uccisioni = 0;
        for (int i = 0; i < volte; ++i) {
            if (primaDiOgniCorsa)
                primaDiOgniCorsa(i);
            auto p = avvia(registro);
            if (p->waitForFinished(int(caso.bounded(durata + 1))))
                continue;
            p->kill();
            EXPECT_TRUE(p->waitForFinished(10000));
            ++uccisioni;
        }
        return uccisioni;
    }

    // Every SSCC the log holds: each a valid SSCC printed once, and archived (blanks around it or not).
    QSet<QString> verificaStampate(const QString& registro, QSet<QString>& archiviate)
    {
        QSet<QString> stampate;
        for (const QByteArray& r : testsupport::readAll(registro).split('\n')) {
            if (r.isEmpty())
                continue;
            const QString sscc = QString::fromLatin1(r);
            EXPECT_TRUE(CodiceGs1Valido(sscc, 18)) << r.constData();
            EXPECT_FALSE(stampate.contains(sscc)) << "stampato due volte: " << r.constData();
            stampate.insert(sscc);
        }
        for (const RigaAttivita& r : archivio()) {
            const QString sscc = r.SSCC.trimmed();
            EXPECT_FALSE(archiviate.contains(sscc)) << "archiviato due volte: " << sscc.toStdString();
            archiviate.insert(sscc);
        }
        for (const QString& sscc : stampate)
            EXPECT_TRUE(archiviate.contains(sscc)) << "stampato e non archiviato: " << sscc.toStdString();
        return stampate;
    }
};

TEST_F(CorsaInterrottaTest, AKilledRunNeverIssuesAnSSCCTwice)
{
    const QString registro = cartella->file(QStringLiteral("stampate.txt"));
    const int uccisioni = uccidi(registro, 20);
    QSet<QString> archiviate;
    const QSet<QString> stampate = verificaStampate(registro, archiviate);
    // A kill leaves at most one pallet archived without its label.
    EXPECT_LE(archiviate.size() - stampate.size(), uccisioni);
    EXPECT_GE(stampate.size(), 200);
    RecordProperty("uccisioni", uccisioni);
    RecordProperty("stampate", int(stampate.size()));
}

// The numerator's writes are not flushed on their own: a crash may lose them, which is as if its file
// were put back to an older copy. Here it is, every third run, and another program's archive row with
// blanks around its SSCC stands in the way: still no SSCC is issued twice, nor that row's.
TEST_F(CorsaInterrottaTest, ANumeratorPutBackToAnOlderCopyNeverIssuesAnArchivedSSCC)
{
    const QString registro = cartella->file(QStringLiteral("stampate.txt"));
    const QString database = cartella->file(QStringLiteral("DataBase/DataBase.mdb"));
    const QString copia = cartella->file(QStringLiteral("copia"));
    QDir().mkpath(copia);
    const QStringList files{QStringLiteral(""), QStringLiteral("-wal"), QStringLiteral("-shm")};
    for (const QString& f : files)
        QFile::copy(database + f, copia + QStringLiteral("/DataBase.mdb") + f);
    const QString altrui = ComponiSSCC({"3", "80", "12345", "001"}, 230).sscc;
    sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, '01/03/2024 10:00:00', 'X')"),
                {QVariant(QStringLiteral(" ") + altrui + QStringLiteral(" "))});

    const int uccisioni = uccidi(registro, 15, [&](int i) {
        if (i % 3 != 2)
            return;
        for (const QString& f : files) {
            QFile::remove(database + f);
            QFile::copy(copia + QStringLiteral("/DataBase.mdb") + f, database + f);
        }
    });
    QSet<QString> archiviate;
    const QSet<QString> stampate = verificaStampate(registro, archiviate);
    EXPECT_FALSE(stampate.contains(altrui));
    EXPECT_GE(stampate.size(), 200);
    RecordProperty("uccisioni", uccisioni);
}

} // namespace

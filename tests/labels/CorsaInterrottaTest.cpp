// A print run killed (SIGKILL) at random moments and started again, many times: no SSCC is ever printed
// twice or archived twice, and every printed SSCC is archived. The run is a separate process
// (aiuto/CorsaInterrotta.cpp) whose printer appends each printed SSCC to a log synced to the disk.
#include "StampaFixture.h"

#include "model/Gs1.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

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
};

TEST_F(CorsaInterrottaTest, AKilledRunNeverIssuesAnSSCCTwice)
{
    const QString registro = cartella->file(QStringLiteral("stampate.txt"));

    // A whole run first: its length sets the range of the kill moments.
    QElapsedTimer orologio;
    orologio.start();
    {
        auto p = avvia(registro);
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0);
    }
    const int durata = int(std::clamp<qint64>(orologio.elapsed(), 50, 2500));

    const quint32 seme = QRandomGenerator::global()->generate();
    SCOPED_TRACE(::testing::Message() << "seme " << seme << ", corsa intera " << durata << " ms");
    QRandomGenerator caso(seme);
    int uccisioni = 0;
    for (int i = 0; i < 20; ++i) {
        auto p = avvia(registro);
        if (p->waitForFinished(int(caso.bounded(durata + 1))))
            continue;
        p->kill();
        ASSERT_TRUE(p->waitForFinished(10000));
        ++uccisioni;
    }

    const QList<QByteArray> righe = testsupport::readAll(registro).split('\n');
    QSet<QString> stampate;
    for (const QByteArray& r : righe) {
        if (r.isEmpty())
            continue;
        const QString sscc = QString::fromLatin1(r);
        EXPECT_TRUE(CodiceGs1Valido(sscc, 18)) << r.constData();
        EXPECT_FALSE(stampate.contains(sscc)) << "stampato due volte: " << r.constData();
        stampate.insert(sscc);
    }
    QSet<QString> archiviate;
    for (const RigaAttivita& r : archivio()) {
        EXPECT_FALSE(archiviate.contains(r.SSCC)) << "archiviato due volte: " << r.SSCC.toStdString();
        archiviate.insert(r.SSCC);
    }
    for (const QString& sscc : stampate)
        EXPECT_TRUE(archiviate.contains(sscc)) << "stampato e non archiviato: " << sscc.toStdString();
    // A kill leaves at most one pallet archived without its label.
    EXPECT_LE(archiviate.size() - stampate.size(), uccisioni);
    EXPECT_GE(stampate.size(), 200);
    RecordProperty("uccisioni", uccisioni);
    RecordProperty("stampate", int(stampate.size()));
}

} // namespace

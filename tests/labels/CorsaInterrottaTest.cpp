// A print run killed (SIGKILL) at random moments and started again, many times: no SSCC is ever printed
// twice or archived twice, and every printed SSCC is archived. The run is a separate process
// (aiuto/CorsaInterrotta.cpp) whose printer appends each printed SSCC to a log synced to the disk.
#include "StampaFixture.h"

#include "model/Gs1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

class CorsaInterrottaTest : public StampaFixture
{
protected:
    // The helper on the station, with `argomenti` after the program folder.
    std::unique_ptr<QProcess> avvia(const QStringList& argomenti)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CORSA_INTERROTTA), QStringList{cartella->path()} + argomenti);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Kills a run of 200 pallets logged to `registro` at a random moment, `volte` times; `primaDiOgniCorsa`
    // runs before each start. Returns how many runs were killed.
    int uccidi(const QString& registro, int volte, const std::function<void(int)>& primaDiOgniCorsa = {})
    {
        return uccidi([&](int) { return QStringList{registro, QStringLiteral("200")}; }, volte, primaDiOgniCorsa);
    }

    // The same for the helper started with `argomenti(corsa)`: -1 for the whole run that comes first.
    int uccidi(const std::function<QStringList(int corsa)>& argomenti, int volte,
               const std::function<void(int)>& primaDiOgniCorsa = {})
    {
        // A whole run first: its length sets the range of the kill moments.
        QElapsedTimer orologio;
        orologio.start();
        {
            auto p = avvia(argomenti(-1));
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
            auto p = avvia(argomenti(i));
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

// A reprint killed at random moments, many times, each reprint giving its pallet a new count of cases:
// the archive keeps every pallet once, each row whole (its pieces the product of its counts), and never
// holds a reprint's count whose label was not printed, since the label goes out before the row changes.
// A print run afterwards still issues no SSCC twice.
TEST_F(CorsaInterrottaTest, AKilledReprintLeavesEveryPalletArchivedOnceAndWhole)
{
    const QString stampate = cartella->file(QStringLiteral("stampate.txt"));
    {
        auto p = avvia({stampate, QStringLiteral("20")});
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0);
    }
    QStringList archiviati;
    QHash<QString, double> cartoniPrima;
    for (const RigaAttivita& r : archivio()) {
        archiviati.append(r.SSCC);
        cartoniPrima.insert(r.SSCC, r.Quantita);
    }
    ASSERT_EQ(archiviati.size(), 20);

    // Each run's counts of cases are its own: 1000 apart, and a run reprints 15 pallets.
    const QString registro = cartella->file(QStringLiteral("ristampe.txt"));
    const int uccisioni = uccidi(
        [&](int corsa) {
            return QStringList{registro, QStringLiteral("15"), QStringLiteral("ristampa"),
                               QString::number(1000 * (corsa + 2))};
        },
        12);

    QSet<QString> etichette; // "SSCC cases" of every label printed again
    for (const QByteArray& r : testsupport::readAll(registro).split('\n')) {
        if (r.isEmpty())
            continue;
        const QString riga = QString::fromLatin1(r);
        EXPECT_TRUE(archiviati.contains(riga.section(QLatin1Char(' '), 0, 0))) << r.constData();
        etichette.insert(riga);
    }
    EXPECT_GE(etichette.size(), 15);
    QStringList dopo;
    for (const RigaAttivita& r : archivio()) {
        SCOPED_TRACE(r.SSCC.toStdString());
        dopo.append(r.SSCC);
        EXPECT_EQ(r.PezziTotale, r.Quantita * r.Pezzi);
        if (r.Quantita != cartoniPrima.value(r.SSCC)) {
            EXPECT_TRUE(etichette.contains(r.SSCC + QLatin1Char(' ') + QString::number(qint64(r.Quantita))))
                << "a count archived without its label: " << r.Quantita;
        }
    }
    EXPECT_EQ(dopo, archiviati);

    {
        auto p = avvia({stampate, QStringLiteral("20")});
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    QSet<QString> tutte;
    EXPECT_EQ(verificaStampate(stampate, tutte).size(), 40);
    RecordProperty("uccisioni", uccisioni);
}

} // namespace

// A print run killed (SIGKILL) at random moments and started again, many times: no SSCC is ever printed
// twice or archived twice, and every printed SSCC is archived. The run is a separate process
// (aiuto/CorsaInterrotta.cpp) whose printer appends each printed SSCC to a log synced to the disk, and
// each label it makes (before its pallet is archived) to a second log. After every kill: no numerator
// is behind its archive, no SSCC is on two labels, and no archived pallet is without its label, but
// the one whose hand-over to the printer the kill cut short (its label made, the last one made).
// All along each run another program reads the two databases and exits, over and over, as a plain
// SQLite shell would: it never deletes a journal under the run (checked at every kill, and by the run
// itself when it ends).
#include "StampaFixture.h"

#include "common/DatabaseCancellati.h"
#include "common/LetturaEsterna.h"
#include "common/LetturaPdf.h"
#include "common/TestSupport.h"
#include "labels/EtichetteSospese.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaNumeratori.h"
#include "model/Tabelle.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Another program that opens the station's two databases with SQLite alone, reads them and exits, over
// and over, for as long as this lives.
class AltroProgramma
{
public:
    explicit AltroProgramma(const QString& cartella)
        : argomenti_{QByteArray(LETTORE_ESTERNO), QByteArray("SELECT count(*) FROM sqlite_master"),
                     QFile::encodeName(cartella + QStringLiteral("/DataBase/DataBase.mdb")),
                     QFile::encodeName(cartella + QStringLiteral("/DataBase/Attivita.mdb"))}
        , filo_([this] { gira(); })
    {
    }
    ~AltroProgramma()
    {
        fine_ = true;
        filo_.join();
    }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;

private:
    void gira()
    {
        std::vector<char*> argv;
        for (QByteArray& a : argomenti_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        while (!fine_) {
            pid_t pid = 0;
            if (posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ) == 0) {
                int stato = 0;
                ::waitpid(pid, &stato, 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        posix_spawn_file_actions_destroy(&azioni);
    }

    QList<QByteArray> argomenti_;
    std::atomic<bool> fine_{false};
    std::thread filo_;
};

class CorsaInterrottaTest : public StampaFixture
{
protected:
    // The helper on the station, with `argomenti` after the program folder. This process keeps no
    // connection of its own open meanwhile: whatever holds the journals is the run's.
    std::unique_ptr<QProcess> avvia(const QStringList& argomenti)
    {
        platform::Database::closeIdle();
        QFile::remove(SegnoUscita(cartella->path()));
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CORSA_INTERROTTA), QStringList{cartella->path()} + argomenti);
        EXPECT_TRUE(p->waitForStarted(testsupport::AttesaMassimaMs));
        return p;
    }

    // Kills a run of 200 pallets logged to `registro` at a random moment, `volte` times; `primaDiOgniCorsa`
    // runs before each start, `dopoOgniUccisione` after each kill. Returns how many runs were killed.
    int uccidi(const QString& registro, int volte, const std::function<void(int)>& primaDiOgniCorsa = {},
               const std::function<void(int)>& dopoOgniUccisione = {})
    {
        return uccidi(
            [&](int) {
                return QStringList{registro, QStringLiteral("200")};
            },
            volte, primaDiOgniCorsa, dopoOgniUccisione);
    }

    // The same for the helper started with `argomenti(corsa)`: -1 for the whole run that comes first.
    int uccidi(const std::function<QStringList(int corsa)>& argomenti, int volte,
               const std::function<void(int)>& primaDiOgniCorsa = {},
               const std::function<void(int)>& dopoOgniUccisione = {})
    {
        // A whole run first: its length sets the range of the kill moments.
        QElapsedTimer orologio;
        orologio.start();
        {
            auto p = avvia(argomenti(-1));
            const AltroProgramma altro(cartella->path());
            EXPECT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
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
            {
                const AltroProgramma altro(cartella->path());
                if (p->waitForFinished(int(caso.bounded(durata + 1)))) {
                    EXPECT_NE(p->exitCode(), 7) << "a journal deleted under run " << i;
                    continue;
                }
                // Read before the mark: a run caught exiting deletes its own journals as it closes.
                const QStringList cancellati = DatabaseCancellatiAperti(p->processId());
                EXPECT_TRUE(cancellati.isEmpty() || QFileInfo::exists(SegnoUscita(cartella->path())))
                    << "deleted under run " << i << ": " << cancellati.join(QStringLiteral(", ")).toStdString();
                p->kill();
                EXPECT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
                // A run that ended before the kill reached it says what it found at its end.
                if (p->exitStatus() == QProcess::NormalExit) {
                    EXPECT_NE(p->exitCode(), 7) << "a journal deleted under run " << i;
                }
            }
            ++uccisioni;
            if (dopoOgniUccisione) {
                SCOPED_TRACE(::testing::Message() << "uccisione nella corsa " << i);
                dopoOgniUccisione(i);
            }
        }
        return uccisioni;
    }

    // No numerator is behind a serial its archive holds (the numbers here stay far from the wrap).
    void numeratoriNonIndietro()
    {
        platform::Database db = ApriDataBase();
        platform::Database attivita = ApriAttivita();
        for (const QSqlRecord& n : db.records(QStringLiteral("SELECT * FROM Numeratori"))) {
            const Numeratore numeratore = NumeratoreDaRecord(n);
            const QString prefisso = ComponiSSCC(
                                         {numeratore.Fisso, numeratore.Nazione, numeratore.Azienda, numeratore.Differ},
                                         1)
                                         .sscc.left(11);
            qint64 massimo = 0;
            for (const QSqlRecord& r : attivita.records(QStringLiteral("SELECT SSCC FROM Attivita"))) {
                const QString sscc = r.value(0).toString().trimmed();
                if (sscc.size() == 18 && sscc.startsWith(prefisso))
                    massimo = std::max(massimo, sscc.mid(11, 6).toLongLong());
            }
            EXPECT_GE(numeratore.Numero, massimo) << "numeratore " << numeratore.Nome.toStdString() << " indietro";
        }
    }

    // The lines of a log, the first word of each (the SSCC).
    static QStringList righe(const QString& registro)
    {
        QStringList out;
        for (const QByteArray& r : testsupport::readAll(registro).split('\n')) {
            if (!r.isEmpty())
                out.append(QString::fromLatin1(r).section(QLatin1Char(' '), 0, 0));
        }
        return out;
    }

    // After a kill of a print run logged to `registro`: no numerator behind its archive, no SSCC on two
    // labels, and every archived pallet has its label, but for the hand-overs the kills cut short, each
    // the last label made before its kill (gathered in `consegneInterrotte`).
    void verificaUccisione(const QString& registro, QSet<QString>& consegneInterrotte, bool numeratori = true)
    {
        if (numeratori)
            numeratoriNonIndietro();
        QSet<QString> stampate;
        for (const QString& sscc : righe(registro)) {
            EXPECT_FALSE(stampate.contains(sscc)) << "due etichette con lo SSCC " << sscc.toStdString();
            stampate.insert(sscc);
        }
        const QStringList fatte = righe(registro + QStringLiteral(".fatte"));
        for (const RigaAttivita& r : archivio()) {
            const QString sscc = r.SSCC.trimmed();
            if (stampate.contains(sscc) || consegneInterrotte.contains(sscc) || r.Stato != QLatin1String("P"))
                continue;
            if (!fatte.isEmpty() && fatte.last() == sscc) {
                consegneInterrotte.insert(sscc);
                continue;
            }
            ADD_FAILURE() << "archiviato senza etichetta: " << sscc.toStdString();
        }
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
    QSet<QString> consegneInterrotte;
    const int uccisioni = uccidi(registro, 20, {}, [&](int) { verificaUccisione(registro, consegneInterrotte); });
    QSet<QString> archiviate;
    const QSet<QString> stampate = verificaStampate(registro, archiviate);
    // A kill leaves at most one pallet archived without its label: the one it cut short in its hand-over.
    EXPECT_EQ(archiviate.size() - stampate.size(), consegneInterrotte.size());
    EXPECT_LE(consegneInterrotte.size(), uccisioni);
    EXPECT_GE(stampate.size(), 200);
    RecordProperty("uccisioni", uccisioni);
    RecordProperty("stampate", int(stampate.size()));
    RecordProperty("consegne interrotte", int(consegneInterrotte.size()));
}

// The run on the PDF printer, through the print engine, killed at random moments; after each kill the
// next start puts right what it left (SistemaEtichetteSospese). Then every archived pallet has its one
// document in PDF/, each document the label of one archived pallet, and nothing is left in progress.
TEST_F(CorsaInterrottaTest, AKilledRunOnThePdfPrinterLeavesEveryArchivedPalletItsLabelAfterTheNextStart)
{
    ScriviImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), Stampanti::NomeStampantePdf,
                       Percorsi().IniFile);
    const QString cartellaPdf = cartella->file(QStringLiteral("PDF"));
    const auto documenti = [&] { return QDir(cartellaPdf).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
    int pubblicate = 0;
    const int uccisioni = uccidi(
        [](int) {
            return QStringList{QStringLiteral("pdf"), QStringLiteral("40")};
        },
        10, {},
        [&](int) {
            pubblicate += SistemaEtichetteSospese().pubblicate;
            numeratoriNonIndietro();
            EXPECT_EQ(documenti().size(), archivio().size());
            EXPECT_TRUE(
                QDir(cartellaPdf + QStringLiteral("/.in-corso")).entryList(QDir::Files | QDir::Hidden).isEmpty());
        });
    RecordProperty("uccisioni", uccisioni);
    RecordProperty("etichette pubblicate all'avvio", pubblicate);

    // Each document is the label of its own archived pallet.
    QSet<QString> archiviate;
    for (const RigaAttivita& r : archivio())
        archiviate.insert(r.SSCC);
    ASSERT_TRUE(letturapdf::ProgrammiPresenti({"pdftotext"}));
    QSet<QString> etichette;
    // The station's layout prints the SSCC as slot 60 spells it: "SSCC 3 80 12345 001 000042 3".
    static const QRegularExpression ssccNelTesto(QStringLiteral("SSCC ((?:\\d ?){18})"));
    for (const QString& pdf : documenti()) {
        const QRegularExpressionMatch m = ssccNelTesto.match(letturapdf::Testo(cartellaPdf + QLatin1Char('/') + pdf));
        ASSERT_TRUE(m.hasMatch()) << pdf.toStdString();
        const QString sscc = m.captured(1).remove(QLatin1Char(' '));
        EXPECT_FALSE(etichette.contains(sscc)) << "due etichette con lo SSCC " << sscc.toStdString();
        etichette.insert(sscc);
    }
    EXPECT_EQ(etichette, archiviate);
}

// DataBase.mdb put back to an older copy (a backup), every third run, leaves its numerator behind its
// archive, and another program's archive row with blanks around its SSCC stands in the way: still no SSCC
// is issued twice, nor that row's.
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

    // A run on a DataBase.mdb put back brings its numerator forward before it issues: every run killed
    // before one of them has saved a serial leaves it behind, where the copy put it.
    const qint64 numeroCopia = numeroNumeratore();
    QSet<QString> consegneInterrotte;
    const int uccisioni = uccidi(
        registro, 15,
        [&](int i) {
            if (i % 3 != 2)
                return;
            for (const QString& f : files) {
                QFile::remove(database + f);
                QFile::copy(copia + QStringLiteral("/DataBase.mdb") + f, database + f);
            }
        },
        [&](int) { verificaUccisione(registro, consegneInterrotte, numeroNumeratore() != numeroCopia); });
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
        ASSERT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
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
    QSet<QString> consegneInterrotte;
    const int uccisioni = uccidi(
        [&](int corsa) {
            return QStringList{registro, QStringLiteral("15"), QStringLiteral("ristampa"),
                               QString::number(1000 * (corsa + 2))};
        },
        12, {}, [&](int) { verificaUccisione(stampate, consegneInterrotte); });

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
        ASSERT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
        EXPECT_EQ(p->exitCode(), 0);
    }
    QSet<QString> tutte;
    EXPECT_EQ(verificaStampate(stampate, tutte).size(), 40);
    RecordProperty("uccisioni", uccisioni);
}

// A copy of the archive taken with SQLite's backup, five more pallets printed, then the copy put back
// over the archive by a rename: once the station has been idle long enough for its idle truncation to cut
// the journal, or right after the run has said it is over, with the idle truncation an hour away. Then
// the station is closed, or killed before it uses the archive again. Either way the next program that
// opens the archive reads the copy intact with its own pallets, never the journal of the old file laid
// over it; so does the station's next start.
TEST_F(CorsaInterrottaTest, ACopyPutBackOnceARunHasSaidItIsOverOpensIntactWhetherTheStationIsClosedOrKilled)
{
    const struct
    {
        const char* nome;
        bool subito; // right after the run said it is over
        bool uccisa;
    } casi[] = {
        {"idle, then closed", false, false},
        {"idle, then killed", false, true},
        {"right after the run, then closed", true, false},
        {"right after the run, then killed", true, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        const QString registro = cartella->file(QStringLiteral("stampate.txt"));
        const QString attivita = Percorsi().PathAttivita;
        const QString copia = attivita + QStringLiteral(".copia");
        {
            auto p = avvia({registro, QStringLiteral("20")});
            ASSERT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
            ASSERT_EQ(p->exitCode(), 0);
        }
        {
            platform::Database db = ApriAttivita();
            db.exec(QStringLiteral("VACUUM INTO ?"), QVariantList{copia});
        }

        QStringList argomenti{registro, QStringLiteral("5"), QStringLiteral("attendi")};
        if (k.subito)
            argomenti.append(QString::number(3600 * 1000));
        auto p = avvia(argomenti);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(InAttesa(cartella->path())); },
                                    testsupport::AttesaMassimaMs));
        // The station idle: none of its writes waits in the journal for long.
        if (!k.subito) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(attivita + QStringLiteral("-wal")).size() == 0; },
                                        testsupport::AttesaMassimaMs))
                << QFileInfo(attivita + QStringLiteral("-wal")).size();
        }
        ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(attivita).constData()), 0);
        if (k.uccisa) {
            p->kill();
        } else {
            testsupport::writeAll(Esci(cartella->path()), {});
        }
        ASSERT_TRUE(p->waitForFinished(testsupport::AttesaMassimaMs));
        if (!k.uccisa) {
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }

        EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("SELECT count(*) FROM Attivita"), {attivita}),
                  QStringList{QStringLiteral("20")});
        EXPECT_EQ(testsupport::LetturaEsterna(QStringLiteral("PRAGMA quick_check"), {attivita}),
                  QStringList{QStringLiteral("ok")});
        EXPECT_EQ(archivio().size(), 20);
    }
}

} // namespace

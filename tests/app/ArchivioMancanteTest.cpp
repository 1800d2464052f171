// The archive of printed pallets out of reach (its share not mounted yet, a restore under way) is never
// made anew: a start with its purge, a reprint look-up and the archive grid leave it missing and say so
// where the operator acts, and a label a stopped run held back waits for it.
#include "AppFixture.h"

#include "app/PuliziaAvvio.h"
#include "common/DatabaseEstraneo.h"
#include "common/EtichettaTrattenuta.h"
#include "common/TestiMessaggi.h"
#include "labels/EtichetteSospese.h"
#include "model/Gs1.h"
#include "model/TabellaAttivita.h"
#include "reprint/LogicaRistampa.h"
#include "reprint/LogicaSSCC0.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using namespace apptest;

class ArchivioMancanteTest : public MainFixture
{
protected:
    ArchivioMancanteTest() { aggiungiProdotti({prodotto("P001")}); }

    // Moves the archive away, or back.
    void sposta(const QString& da, const QString& a)
    {
        // Recent rows wait in the journal of a connection kept open: closed, the file holds them alone.
        platform::Database::closeIdle();
        for (const char* s : {"", "-wal", "-shm"})
            QFile::remove(a + QLatin1String(s));
        ASSERT_TRUE(QFile::rename(da, a));
    }
};

TEST_F(ArchivioMancanteTest, AMissingArchiveIsNeverMadeAnewAndTheHeldLabelWaitsForIt)
{
    const QString sscc = ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
    RigaAttivita r;
    r.SSCC = sscc;
    r.Codice = QStringLiteral("ART001");
    r.Brand = QStringLiteral("DEMO");
    r.DataStampa = QStringLiteral("05/03/2024 09:07:30");
    r.Stato = QStringLiteral("P");
    {
        platform::Database db = ApriAttivita();
        InserisciRigaAttivita(db, r);
    }
    const QString trattenuta = testsupport::EtichettaTrattenuta(SiglaEtichetta(sscc, MarcaEtichetta(r)));
    const QString archivio = Percorsi().PathAttivita;
    const QString altrove = cartella.file(QStringLiteral("archivio-altrove.mdb"));
    sposta(archivio, altrove);

    // A start, its purge run to its end.
    FrmMain& m = apriMain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.puliziaAvvio().finita(); }, testsupport::AttesaMassimaMs));
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testsupport::TestiMessaggi(messaggi).toStdString();

    // A reprint look-up and the archive grid say the archive is missing, naming it.
    LogicaRistampa ristampa({QStringLiteral("00.01.00"), nullptr});
    ristampa.carica();
    ristampa.attiva();
    ristampa.campi().txtSSCCCode = QStringLiteral("00") + sscc;
    ristampa.cerca();
    EXPECT_FALSE(ristampa.campi().visStampa);
    LogicaSSCC0 griglia([] { return ApriAttivita(); });
    EXPECT_FALSE(griglia.apri());
    ASSERT_EQ(messaggi.messages.size(), 2) << testsupport::TestiMessaggi(messaggi).toStdString();
    for (const platform::Message& msg : messaggi.messages)
        EXPECT_TRUE(msg.text.contains(archivio)) << msg.text.toStdString();

    EXPECT_FALSE(QFileInfo::exists(archivio));
    EXPECT_TRUE(QFileInfo::exists(trattenuta));

    // With the archive back, the next start publishes the label.
    main->hide();
    main.reset();
    sposta(altrove, archivio);
    messaggi.messages.clear();
    apriMain();
    EXPECT_FALSE(QFileInfo::exists(trattenuta));
    EXPECT_TRUE(QFileInfo::exists(cartella.file(QStringLiteral("PDF/20240305-090730-001.pdf"))));
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testsupport::TestiMessaggi(messaggi).toStdString();
}

// A file under the archive's name that is not the station's archive (an empty file, another program's
// database) started without a word, was switched to WAL by the start's openings, and every print run,
// reprint and archive grid was refused with the engine's "no such table: Attivita". The start says so,
// naming the file; the reprint and the archive grid refuse naming it too; and the file stays as it was.
TEST_F(ArchivioMancanteTest, AnArchiveThatIsNotTheStationsIsToldAtTheStartAndLeftAsItWas)
{
    const struct
    {
        const char* nome;
        std::function<void(const QString&)> prepara;
        const char* detto;
    } casi[] = {
        {"empty file", [](const QString& p) { testsupport::writeAll(p, {}); }, "è vuoto"},
        {"another program's database",
         [](const QString& p) { testsupport::CreaDatabaseEstraneo(p, {"CREATE TABLE Note (Testo TEXT)"}); },
         "non è l'archivio delle stampe della stazione"},
    };
    const QString archivio = Percorsi().PathAttivita;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        platform::Database::closeIdle();
        for (const char* s : {"", "-wal", "-shm"})
            QFile::remove(archivio + QLatin1String(s));
        c.prepara(archivio);
        const testsupport::FileSottoIlNome prima = testsupport::FileSotto(archivio);
        messaggi.messages.clear();

        FrmMain& m = apriMain();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.puliziaAvvio().finita(); }, testsupport::AttesaMassimaMs));
        ASSERT_EQ(messaggi.messages.size(), 1) << testsupport::TestiMessaggi(messaggi).toStdString();
        EXPECT_TRUE(messaggi.messages[0].text.contains(c.detto)) << messaggi.messages[0].text.toStdString();

        LogicaRistampa ristampa({QStringLiteral("00.01.00"), nullptr});
        ristampa.carica();
        ristampa.attiva();
        ristampa.campi().txtSSCCCode = QStringLiteral("00") + ComponiSSCC({"3", "80", "12345", "001"}, 42).sscc;
        ristampa.cerca();
        LogicaSSCC0 griglia([] { return ApriAttivita(); });
        EXPECT_FALSE(griglia.apri());
        ASSERT_EQ(messaggi.messages.size(), 3) << testsupport::TestiMessaggi(messaggi).toStdString();
        for (const platform::Message& msg : messaggi.messages) {
            EXPECT_TRUE(msg.text.contains(QDir::toNativeSeparators(archivio))) << msg.text.toStdString();
            EXPECT_FALSE(msg.text.contains("no such table")) << msg.text.toStdString();
        }

        main->hide();
        main.reset();
        platform::Database::closeIdle();
        EXPECT_EQ(testsupport::FileSotto(archivio), prima);
    }
}

} // namespace

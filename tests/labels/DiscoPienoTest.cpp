// The print run on a disk that is full or fills up. Three moments:
// - at the start (DataBase.mdb's disk, the archive's, or both): the run is refused among its checks,
//   nothing numbered, archived or printed;
// - between pallets (the free space checked before each pallet's archive row): the run stops, the
//   pallets before it are archived and printed, nothing of that pallet is written;
// - while a pallet writes (SQLite finds no room: a file-size limit on the process): the run stops, every
//   archived SSCC has its label, and the next run, with room again, issues none of them a second time.
// Each stop says in Italian that the disk is full.
#include "StampaFixture.h"

#include "common/LimiteFile.h"
#include "labels/CorsaStampa.h"
#include "model/Tabelle.h"
#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <QSet>
#include <optional>

namespace {

constexpr qint64 Mega = 1024 * 1024;
const QString DiscoPieno = QString::fromUtf8("Il disco è pieno: impossibile scrivere nel database.");

class DiscoPienoTest : public StampaFixture
{
protected:
    void SetUp() override
    {
        StampaFixture::SetUp();
        sqlDataBase(QStringLiteral("UPDATE Numeratori SET Numero = 41"));
    }
    void TearDown() override
    {
        platform::DiskSpace::reset();
        StampaFixture::TearDown();
    }

    // The files whose name ends with one of `pieni` (every file when empty) are on a disk with 1 MB free.
    static void discoPieno(const QStringList& pieni = {})
    {
        platform::DiskSpace::setProbe([pieni](const QString& percorso) -> qint64 {
            const bool pieno = pieni.isEmpty() || std::any_of(pieni.cbegin(), pieni.cend(), [&](const QString& nome) {
                                   return percorso.endsWith(nome);
                               });
            return pieno ? 1 * Mega : 1024 * Mega;
        });
    }

    QStringList etichetteStampate() const
    {
        QStringList out;
        for (const StampaRegistrata::Etichetta& e : stampante.etichette)
            out.append(e.dati[0]);
        return out;
    }
};

TEST_F(DiscoPienoTest, AFullDiskAtTheStartRefusesTheRunAndWritesNothing)
{
    const struct
    {
        const char* nome;
        QStringList pieni;
    } casi[] = {
        {"every file", {}},
        {"the archive's disk", {"Attivita.mdb"}},
        {"DataBase.mdb's disk", {"DataBase.mdb"}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("3");
        discoPieno(k.pieni);
        const EsitoCorsa esito = l.stampa();
        platform::DiskSpace::reset();

        EXPECT_FALSE(esito.chiudi);
        EXPECT_EQ(esito.palletCompletati, 0);
        ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        EXPECT_EQ(messaggi->messages[0].title, TitoloControlloStampa);
        EXPECT_TRUE(messaggi->messages[0].text.startsWith("Errore nell'archivio: " + DiscoPieno))
            << messaggi->messages[0].text.toStdString();
        EXPECT_TRUE(messaggi->messages[0].text.contains("1 MB, ne servono almeno 8 MB"));
        EXPECT_TRUE(archivio().isEmpty());
        EXPECT_TRUE(stampante.etichette.isEmpty());
        EXPECT_TRUE(testiStato.isEmpty());
        EXPECT_EQ(numeroNumeratore(), 41);
        EXPECT_EQ(ultimoUtilizzo(), " ");
    }
}

// Below the write margin the print form still reads and shows its product (only writes need the
// margin); the run is refused among its checks.
TEST_F(DiscoPienoTest, BelowTheWriteMarginTheProductIsShownAndOnlyTheRunIsRefused)
{
    platform::DiskSpace::setProbe([](const QString&) { return 6 * Mega; });
    LogicaStampa& l = apri();
    EXPECT_EQ(l.campi().txtCodice, CodiceEsempio);
    EXPECT_TRUE(messaggi->messages.isEmpty()) << testiMessaggi().join(" | ").toStdString();
    l.campi().txtQuantita = QStringLiteral("1");
    const EsitoCorsa esito = l.stampa();
    platform::DiskSpace::reset();

    EXPECT_FALSE(esito.chiudi);
    ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
    EXPECT_EQ(messaggi->messages[0].title, TitoloControlloStampa);
    EXPECT_TRUE(messaggi->messages[0].text.contains("6 MB, ne servono almeno 8 MB"))
        << messaggi->messages[0].text.toStdString();
    EXPECT_TRUE(archivio().isEmpty());
    EXPECT_TRUE(stampante.etichette.isEmpty());
    EXPECT_EQ(numeroNumeratore(), 41);
}

TEST_F(DiscoPienoTest, ADiskThatFillsUpBetweenPalletsStopsTheRunBeforeTheNextOneWritesAnything)
{
    // Both databases' disks fill up once the second label is out; the third pallet is checked first.
    for (const char* file : {"Attivita.mdb", "DataBase.mdb"}) {
        SCOPED_TRACE(file);
        TearDown();
        SetUp();
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("5");
        platform::DiskSpace::setProbe([this, nome = QString::fromLatin1(file)](const QString& percorso) -> qint64 {
            return stampante.etichette.size() >= 2 && percorso.endsWith(nome) ? 1 * Mega : 1024 * Mega;
        });
        const EsitoCorsa esito = l.stampa();
        platform::DiskSpace::reset();

        EXPECT_FALSE(esito.chiudi);
        EXPECT_EQ(esito.palletCompletati, 2);
        EXPECT_EQ(etichetteStampate(), (QStringList{sscc(42), sscc(43)}));
        const QList<RigaAttivita> righe = archivio();
        ASSERT_EQ(righe.size(), 2);
        EXPECT_EQ(righe[1].SSCC, sscc(43));
        // The run took the serials of its five pallets at once; DataBase.mdb's full disk keeps it from
        // giving back those it did not use, which stay a gap.
        EXPECT_EQ(numeroNumeratore(), QLatin1String(file) == QLatin1String("DataBase.mdb") ? 46 : 43);
        EXPECT_EQ(testiStato.size(), 2);
        ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        const QString& testo = messaggi->messages[0].text;
        EXPECT_EQ(messaggi->messages[0].title, TitoloAttenzione);
        EXPECT_TRUE(testo.startsWith("Errore nell'archivio: " + DiscoPieno)) << testo.toStdString();
        EXPECT_TRUE(testo.endsWith("\nPallet completati: 2 di 5; stampa interrotta.")) << testo.toStdString();
    }
}

// The limit falls at different points of the run's writes: an archive commit early or later in the run,
// or the numerator's serials taken in DataBase.mdb before the first pallet is archived (its journal
// made long beforehand by another connection that stays open, so that it reaches the limit first).
// Wherever it falls, the run stops with the disk-full message and every archived pallet has its label,
// made before its archive row.
TEST_F(DiscoPienoTest, AWriteTheDiskCannotHoldStopsTheRunAndLeavesEveryArchivedPalletAccountedFor)
{
    const struct
    {
        const char* nome;
        rlim_t limite;      // bytes beyond DataBase.mdb, or beyond its journal when `giornaleLungo`
        bool giornaleLungo; // DataBase.mdb's journal grown before the run
    } casi[] = {
        {"an archive commit early in the run", 333, false},
        {"an archive commit later in the run", 102 * 1024 + 333, false},
        {"the numerator's serials", 2000, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        TearDown();
        SetUp();
        // DataBase.mdb as its size tells: the rows of the example folded from its journal into the file.
        platform::Database::closeIdle();
        LogicaStampa& l = apri();
        l.campi().txtQuantita = QStringLiteral("40");
        std::optional<platform::Database> altra;
        rlim_t limite = k.limite;
        if (!k.giornaleLungo) {
            // Beyond what DataBase.mdb already holds, so that the limit meets a write of the run.
            limite += rlim_t(QFileInfo(PercorsoDataBase()).size());
        } else {
            altra.emplace(ApriDataBase());
            altra->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            for (int i = 0; i < 60; ++i)
                altra->exec(QStringLiteral("UPDATE Prodotti SET Disp5 = ?"), {QString(3000, QChar('a' + i % 26))});
            limite += rlim_t(QFileInfo(PercorsoDataBase() + "-wal").size());
        }
        ASSERT_LT(QFileInfo(PercorsoDataBase()).size(), qint64(limite));
        EsitoCorsa esito;
        {
            const LimiteFile disco(limite);
            esito = l.stampa();
        }
        altra.reset();

        EXPECT_FALSE(esito.chiudi);
        ASSERT_EQ(messaggi->messages.size(), 1) << testiMessaggi().join(" | ").toStdString();
        const QString& testo = messaggi->messages[0].text;
        EXPECT_TRUE(testo.contains(DiscoPieno)) << testo.toStdString();
        EXPECT_TRUE(testo.contains("; stampa interrotta.")) << testo.toStdString();

        QSet<QString> archiviati;
        for (const RigaAttivita& r : archivio())
            archiviati.insert(r.SSCC);
        EXPECT_LT(archiviati.size(), 40);
        const QStringList stampati = etichetteStampate();
        EXPECT_EQ(QSet<QString>(stampati.cbegin(), stampati.cend()), archiviati);
        EXPECT_EQ(stampati.size(), archiviati.size());

        // With room again the next run goes on after every archived pallet.
        messaggi->messages.clear();
        l.campi().txtQuantita = QStringLiteral("1");
        EXPECT_TRUE(l.stampa().chiudi) << testiMessaggi().join(" | ").toStdString();
        const QStringList dopo = etichetteStampate();
        ASSERT_GT(dopo.size(), stampati.size());
        EXPECT_FALSE(archiviati.contains(dopo.last()));
    }
}

} // namespace

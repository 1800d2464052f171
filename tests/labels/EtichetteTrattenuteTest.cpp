// A pallet's label is made whole and held back before the pallet is archived, and handed over
// afterwards; the next start publishes what a stop left held back, but only for its very pallet. On the
// PDF printer through the real engine.
#include "StazionePdf.h"

#include "common/EtichettaTrattenuta.h"
#include "common/FileSolaLettura.h"
#include "labels/CorsaStampa.h"
#include "labels/EtichetteSospese.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "model/Gs1.h"
#include "platform/SalvaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {

QString sscc(int seriale)
{
    return ComponiSSCC({"3", "80", "12345", "001"}, seriale).sscc;
}

QStringList trattenute()
{
    return QDir(testsupport::CartellaTrattenute()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList pubblicate()
{
    return QDir(Stampanti::CartellaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

void sqlDataBase(const QString& sql)
{
    platform::Database db = ApriDataBase();
    db.exec(sql);
}

void sqlAttivita(const QString& sql)
{
    platform::Database db = ApriAttivita();
    db.exec(sql);
}

// The engine's printing, and what a kill right after a label is made would leave of it: a copy of the
// folder of documents in progress, taken as each label is made, which mettiAlPosto() puts back.
class StampaFotografata : public StampaEtichette
{
public:
    void ImpostaStampante() override { motore.ImpostaStampante(); }
    QString ControllaStampante() override { return motore.ControllaStampante(); }
    QString ControllaSpazio() override { return motore.ControllaSpazio(); }
    EsitoStampaEtichetta PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                          const QString& marca) override
    {
        const EsitoStampaEtichetta esito = motore.PreparaEtichetta(modulo, dati, marca);
        fotografia.clear();
        for (const QString& nome : trattenute())
            fotografia.insert(nome, testsupport::readAll(testsupport::CartellaTrattenute() + QLatin1Char('/') + nome));
        return esito;
    }
    EsitoStampaEtichetta ConsegnaEtichetta() override
    {
        if (primaDellaConsegna)
            primaDellaConsegna();
        return motore.ConsegnaEtichetta();
    }
    void ScartaEtichetta() override { motore.ScartaEtichetta(); }

    void mettiAlPosto() const
    {
        for (auto it = fotografia.cbegin(); it != fotografia.cend(); ++it)
            testsupport::writeAll(testsupport::CartellaTrattenute() + QLatin1Char('/') + it.key(), it.value());
    }

    StampaMotore motore;
    QMap<QString, QByteArray> fotografia;
    std::function<void()> primaDellaConsegna;
};

// The state of a kill between a label's sync and its pallet's archive commit (here the commit fails and
// the copy taken as the label was made is put back), and then the same SSCC archived as another pallet
// (the serial issued again, as a numerator put back from a backup or a second station would, minutes
// later or in the very second, for another product): the next start removes the dead pallet's label,
// and the SSCC is on one label only.
TEST(EtichetteTrattenuteTest, AHeldLabelIsNeverPublishedForAnotherPalletOfItsSSCC)
{
    for (const bool stessoSecondo : {false, true}) {
        SCOPED_TRACE(stessoSecondo ? "in the same second, another product" : "five minutes later");
        testsupport::StazionePdf stazione;
        StampaFotografata stampa;
        sqlAttivita(QStringLiteral("CREATE TRIGGER ferma BEFORE INSERT ON Attivita BEGIN SELECT RAISE(ABORT, "
                                   "'ucciso'); END"));
        EXPECT_FALSE(stazione.stampa(QStringLiteral("ART001"), 1, {}, &stampa).chiudi);
        ASSERT_EQ(stampa.fotografia.size(), 1);
        EXPECT_TRUE(stampa.fotografia.firstKey().startsWith(sscc(1))) << stampa.fotografia.firstKey().toStdString();
        stampa.mettiAlPosto();
        sqlAttivita(QStringLiteral("DROP TRIGGER ferma"));

        if (stessoSecondo) {
            // Another station's pallet of another brand, archived in the second the label was made.
            sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, Codice, Brand, DataStampa, Stato) VALUES ('%1', "
                                       "'ART002', 'ALTRO', '05/03/2024 09:07:30', 'P')")
                            .arg(sscc(1)));
        } else {
            platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 12, 30)));
            stazione.messaggi.messages.clear();
            ASSERT_TRUE(stazione.stampa(QStringLiteral("ART001"), 1).chiudi) << stazione.testiMessaggi().toStdString();
            ASSERT_EQ(pubblicate().size(), 1);
        }
        ASSERT_EQ(testsupport::SsccArchiviati(), QSet<QString>{sscc(1)});
        const qsizetype pubblicatePrima = pubblicate().size();

        const EsitoEtichetteSospese esito = SistemaEtichetteSospese();
        EXPECT_EQ(esito.pubblicate, 0);
        EXPECT_EQ(esito.rimosse, 1);
        // The operator is told which label went, and why.
        EXPECT_EQ(esito.senzaPallet, QStringList{sscc(1)});
        EXPECT_TRUE(TestoEtichetteSenzaPallet(esito).startsWith(
            QStringLiteral("L'etichetta trattenuta del pallet SSCC %1 è stata eliminata senza stamparla: l'archivio %2 "
                           "non contiene quel pallet.")
                .arg(sscc(1), QDir::toNativeSeparators(PercorsoAttivita()))))
            << TestoEtichetteSenzaPallet(esito).toStdString();
        EXPECT_TRUE(trattenute().isEmpty());
        EXPECT_EQ(pubblicate().size(), pubblicatePrima) << pubblicate().join(' ').toStdString();
    }
}

// A label held by the last version, under its pallet's print time alone, is published when the archived
// pallet of its SSCC has that print time, and removed otherwise.
TEST(EtichetteTrattenuteTest, ALabelHeldUnderThePrintTimeAloneIsPublishedForThePalletOfThatTime)
{
    for (const bool stessoTempo : {true, false}) {
        SCOPED_TRACE(stessoTempo ? "same time" : "another time");
        testsupport::StazionePdf stazione;
        sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, Codice, Brand, DataStampa, Stato) VALUES ('%1', "
                                   "'ART001', 'DEMO', '05/03/2024 09:07:30', 'P')")
                        .arg(sscc(1)));
        testsupport::EtichettaTrattenuta(sscc(1) + (stessoTempo ? "-20240305090730" : "-20240305090731"));
        const EsitoEtichetteSospese esito = SistemaEtichetteSospese();
        EXPECT_EQ(esito.pubblicate, stessoTempo ? 1 : 0);
        EXPECT_EQ(esito.rimosse, stessoTempo ? 0 : 1);
        EXPECT_EQ(esito.senzaPallet, stessoTempo ? QStringList{} : QStringList{sscc(1)});
        EXPECT_EQ(TestoEtichetteSenzaPallet(esito).isEmpty(), stessoTempo);
        EXPECT_TRUE(trattenute().isEmpty());
    }
}

// The PDF folder stops taking files after the run's checks: the archived pallet's label, whole and
// synced, stays held back rather than lost - each of its copies - and the next start publishes it. The
// operator is not sent to reprint it: the pallet would get a second label.
TEST(EtichetteTrattenuteTest, AHandOverThatFailsLeavesTheLabelHeldForTheNextStart)
{
    testsupport::StazionePdf stazione;
    QDir().mkpath(Stampanti::CartellaPdf());
    sqlDataBase(QStringLiteral("UPDATE Brand SET Copie = 2"));
    StampaFotografata stampa;
    std::optional<FileSolaLettura> bloccata;
    stampa.primaDellaConsegna = [&] { bloccata.emplace(Stampanti::CartellaPdf()); };
    const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 2, {}, &stampa);
    QFile prova(Stampanti::CartellaPdf() + QStringLiteral("/prova"));
    if (prova.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "the file system lets this process write into a folder made read-only";

    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 1);
    ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
    const QString testo = stazione.messaggi.messages[0].text;
    EXPECT_TRUE(testo.startsWith(QString::fromUtf8("L'etichetta del pallet SSCC %1 non è stata stampata").arg(sscc(1))))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("prossimo avvio"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("non va ristampata"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("si può ristampare"))) << testo.toStdString();
    EXPECT_EQ(testsupport::SsccArchiviati(), QSet<QString>{sscc(1)});
    const QStringList inAttesa = trattenute();
    ASSERT_EQ(inAttesa.size(), 2) << inAttesa.join(' ').toStdString();
    for (const QString& nome : inAttesa)
        EXPECT_TRUE(nome.startsWith(sscc(1))) << nome.toStdString();

    bloccata.reset();
    EXPECT_EQ(SistemaEtichetteSospese().pubblicate, 2);
    EXPECT_TRUE(trattenute().isEmpty());
    EXPECT_EQ(pubblicate(),
              (QStringList{inAttesa[0].section(QLatin1Char('_'), 1), inAttesa[1].section(QLatin1Char('_'), 1)}));
}

// A label held by the version before the print time was in its name (the SSCC alone) is published when
// its file was written just before its archived pallet's print time (that version took the time after
// writing every copy), and removed when the SSCC's pallet was printed before the label was written
// (another pallet, whose serial was taken again) or long after it.
TEST(EtichetteTrattenuteTest, ALabelHeldByThePreviousVersionIsPublishedOnlyForThePalletPrintedJustAfterIt)
{
    const struct
    {
        const char* nome;
        int secondiDopoLaStampa; // the file's time against the archived print time
        bool pubblicata;
    } casi[] = {
        {"written in the same second", 0, true}, {"written in the second the time was cut to", 1, true},
        {"written moments before", -2, true},    {"a first copy written before slow ones", -30, true},
        {"written long before", -600, false},    {"written after the pallet was printed", 5, false},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        testsupport::StazionePdf stazione;
        const QDateTime stampa(QDate(2024, 3, 5), QTime(9, 7, 30));
        sqlAttivita(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES ('%1', '05/03/2024 "
                                   "09:07:30', 'P')")
                        .arg(sscc(1)));
        const QString trattenuta = testsupport::EtichettaTrattenuta(sscc(1));
        QFile file(trattenuta);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stampa.addSecs(k.secondiDopoLaStampa), QFileDevice::FileModificationTime));
        file.close();

        const EsitoEtichetteSospese esito = SistemaEtichetteSospese();
        EXPECT_EQ(esito.pubblicate, k.pubblicata ? 1 : 0);
        EXPECT_EQ(esito.rimosse, k.pubblicata ? 0 : 1);
        EXPECT_TRUE(trattenute().isEmpty());
        EXPECT_EQ(pubblicate().size(), k.pubblicata ? 1 : 0);
    }
}

// A missing archive refuses the run among its checks, naming the file: nothing is numbered or printed,
// and no archive is made.
TEST(EtichetteTrattenuteTest, AMissingArchiveRefusesTheRunBeforeAnythingIsNumbered)
{
    testsupport::StazionePdf stazione;
    const QString archivio = PercorsoAttivita();
    QFile::remove(archivio);
    ASSERT_FALSE(QFileInfo::exists(archivio));
    const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 2);
    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 0);
    ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
    EXPECT_EQ(stazione.messaggi.messages[0].title, TitoloControlloStampa);
    EXPECT_TRUE(stazione.messaggi.messages[0].text.contains(QDir::toNativeSeparators(archivio)))
        << stazione.testiMessaggi().toStdString();
    EXPECT_FALSE(QFileInfo::exists(archivio));
    EXPECT_TRUE(pubblicate().isEmpty());
    platform::Database db = ApriDataBase();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Numero FROM Numeratori WHERE Nome = 'DEMO'")).toInt(), 0);
}

// An archive that tells nothing of the held labels while the start sorts them - held exclusively by
// another program, or holding no pallet at all (made anew where the real one is out of reach) - leaves
// the label of an archived pallet for a start that can read the real one.
TEST(EtichetteTrattenuteTest, TheStartKeepsTheHeldLabelsWhileTheArchiveTellsNothingOfThem)
{
    for (const bool bloccato : {true, false}) {
        SCOPED_TRACE(bloccato ? "held exclusively" : "empty");
        testsupport::StazionePdf stazione;
        RigaAttivita riga;
        riga.DataStampa = QStringLiteral("05/03/2024 09:07:30");
        const QString trattenuta = testsupport::EtichettaTrattenuta(SiglaEtichetta(sscc(1), MarcaEtichetta(riga)));
        const QString archivio = PercorsoAttivita();
        const QString reale = archivio + QStringLiteral(".reale");
        {
            platform::Database db = ApriAttivita();
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Stato) VALUES (?, ?, 'P')"),
                    {sscc(1), QStringLiteral("05/03/2024 09:07:30")});
        }
        // Recent rows wait in the journal of a connection kept open: closed, the file holds them alone.
        platform::Database::closeIdle();
        if (!bloccato) {
            ASSERT_TRUE(QFile::rename(archivio, reale));
            CreaAttivita();
        }
        {
            std::optional<platform::Database> altro;
            if (bloccato) {
                altro.emplace(ApriAttivita());
                altro->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
                altro->begin();
                altro->exec(QStringLiteral("UPDATE Attivita SET Stato = 'P'"));
                altro->commit();
            }
            const EsitoEtichetteSospese esito = SistemaEtichetteSospese();
            EXPECT_EQ(esito.archivioLetto, !bloccato);
            EXPECT_EQ(esito.pubblicate + esito.rimosse, 0);
            EXPECT_TRUE(QFileInfo::exists(trattenuta));
        }
        platform::Database::closeIdle();
        if (!bloccato) {
            ASSERT_TRUE(QFile::remove(archivio));
            ASSERT_TRUE(QFile::rename(reale, archivio));
        }
        EXPECT_EQ(SistemaEtichetteSospese().pubblicate, 1);
        EXPECT_EQ(pubblicate(), QStringList{QStringLiteral("20240305-090730-001.pdf")});
    }
}

// The sync of a label's documents to the disk fails: the pallet is refused before it is archived, and
// nothing of its label is left.
TEST(EtichetteTrattenuteTest, ALabelWhoseSyncFailsRefusesItsPalletBeforeTheArchive)
{
    testsupport::StazionePdf stazione;
    platform::ImpostaSondaSincronizzazione(
        [](const QString& percorso) { return percorso.startsWith(testsupport::CartellaTrattenute()) ? EIO : 0; });
    const EsitoCorsa esito = stazione.stampa(QStringLiteral("ART001"), 2);
    platform::ImpostaSondaSincronizzazione({});

    EXPECT_FALSE(esito.chiudi);
    EXPECT_EQ(esito.palletCompletati, 0);
    ASSERT_EQ(stazione.messaggi.messages.size(), 1) << stazione.testiMessaggi().toStdString();
    const QString testo = stazione.messaggi.messages[0].text;
    EXPECT_TRUE(
        testo.startsWith(QString::fromUtf8("L'etichetta del pallet SSCC %1 non è stata stampata: 482- ").arg(sscc(1))))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("errore di lettura o scrittura del disco"))) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(QString::fromUtf8("Il pallet non è stato archiviato.\nPallet completati: 0 di 2; "
                                                 "stampa interrotta.")))
        << testo.toStdString();
    EXPECT_TRUE(testsupport::SsccArchiviati().isEmpty());
    EXPECT_TRUE(pubblicate().isEmpty());
    EXPECT_TRUE(trattenute().isEmpty());
}

} // namespace

#include "model/Archivi.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Database;

namespace {

const QDateTime Adesso(QDate(2024, 6, 15), QTime(12, 0, 0));

class ArchiviTest : public ::testing::Test
{
protected:
    ArchiviTest()
        : cartella(false)
    {
        platform::Clock::setFixed(Adesso);
    }

    // One pallet per print time, its SSCC the print time itself; the archive made when missing.
    void archivia(const QStringList& stampe)
    {
        Database db = CreaAttivita();
        for (const QString& s : stampe) {
            RigaAttivita r;
            r.SSCC = s;
            r.DataStampa = s;
            InserisciRigaAttivita(db, r);
        }
    }
    static QString fa(int giorni, int secondi = 0)
    {
        return Adesso.addDays(-giorni).addSecs(-secondi).toString("dd/MM/yyyy HH:mm:ss");
    }
    QStringList rimasti()
    {
        Database db = ApriAttivita();
        QStringList out;
        for (const auto& r : db.records("SELECT SSCC FROM Attivita ORDER BY SSCC"))
            out.append(r.value(0).toString());
        return out;
    }
    // Leaves free pages in a database, which a compaction then removes.
    static void lasciaSpazioLibero(Database db)
    {
        db.exec("CREATE TABLE IF NOT EXISTS Zavorra (Testo TEXT)");
        platform::Transaction t(db);
        for (int i = 0; i < 300; ++i)
            db.exec("INSERT INTO Zavorra VALUES (?)", {QString(1000, 'x')});
        t.commit();
        db.exec("DELETE FROM Zavorra");
    }
    static int pagineLibere(Database db) { return db.scalar("PRAGMA freelist_count").toInt(); }

    testsupport::ProgramFolderFixture cartella;
};

} // namespace

TEST_F(ArchiviTest, PurgeDeletesOnlyValidPrintTimesBeforeTheCutOff)
{
    // "03": the cut-off lies 93 days (3 x 31) before now.
    const QStringList stampe{fa(94),
                             fa(93, 1),
                             fa(93),
                             fa(92),
                             fa(400),
                             " ",
                             "",
                             "31/04/2024 10:00:00",
                             "5/3/2024 10:00:00",
                             "05/03/2024",
                             "xx/03/2024 10:00:00",
                             fa(0)};
    archivia(stampe);
    Impostazioni().MesiPulizia = 3;
    CompattaArchivi(64);
    // A day without a time of day is a date: 05/03/2024 is 102 days old.
    QStringList attesi{fa(93), fa(92), " ", "", "31/04/2024 10:00:00", "5/3/2024 10:00:00", "xx/03/2024 10:00:00",
                       fa(0)};
    attesi.sort();
    EXPECT_EQ(rimasti(), attesi);
}

// A print time that is a day without a time of day ("14/03/2024", as the station reads it elsewhere) is
// that day's midnight: purged exactly as "14/03/2024 00:00:00" is, before the cut-off's time of day or
// exactly at it, and as the newest pallet it bounds the purge as that midnight does.
TEST_F(ArchiviTest, APrintTimeWithoutATimeOfDayIsPurgedAsItsDaysMidnight)
{
    struct Caso
    {
        QTime ora;      // the clock's time of day on 15/06/2024: the cut-off is that time 93 days before
        QString ultimo; // the newest pallet, which bounds the cut-off too
        QStringList vanno;
        QStringList restano;
    };
    const Caso casi[] = {
        {QTime(12, 0),
         "15/06/2024 12:00:00",
         {"14/03/2024", "14/03/2024 00:00:00", "13/03/2024", "13/03/2024 23:59:59"},
         {"15/03/2024", "15/03/2024 00:00:00", "31/02/2024", "14/03/2024 12:00:00"}},
        {QTime(0, 0),
         "15/06/2024",
         {"13/03/2024", "13/03/2024 23:59:59"},
         {"14/03/2024", "14/03/2024 00:00:00", "14/03/2024 00:00:01"}},
        // The newest pallet's day, read as its midnight, bounds the purge before the clock's time of day:
        // read as any later time of that day, the pallets of 14/03 before noon would go.
        {QTime(12, 0),
         "15/06/2024",
         {"13/03/2024", "13/03/2024 23:59:59"},
         {"14/03/2024", "14/03/2024 00:00:00", "14/03/2024 06:00:00", "14/03/2024 11:59:59"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.ora.toString().toStdString());
        QFile::remove(cartella.file("DataBase/Attivita.mdb"));
        QFile::remove(cartella.file("DataBase/Attivita.mdb-wal"));
        QFile::remove(cartella.file("DataBase/Attivita.mdb-shm"));
        platform::Clock::setFixed(QDateTime(Adesso.date(), k.ora));
        archivia(k.vanno + k.restano + QStringList{k.ultimo});
        Impostazioni().MesiPulizia = 3;
        CompattaArchivi(64);
        QStringList attesi = k.restano + QStringList{k.ultimo};
        attesi.sort();
        EXPECT_EQ(rimasti(), attesi);
    }
}

TEST_F(ArchiviTest, MonthsSettingDecidesTheCutOff)
{
    struct Caso
    {
        const char* mesi;
        int giorniTenuti;    // a pallet this old stays
        int giorniEliminati; // a pallet this old goes (0: nothing goes)
    };
    const Caso casi[] = {
        {"12", 371, 373},
        {"2", 10000, 0},
        {"02", 10000, 0},
        {"0", 10000, 0},
        {"", 10000, 0},
        {"abc", 10000, 0},
        {"-5", 10000, 0},
        {"2.5", 10000, 0},
        {"3.5", 123, 125},
        {" 4 mesi", 123, 125},
        {"1057", 32766, 32768},
        {"1058", 40000, 0},
        {"99999999999999999999", 40000, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.mesi);
        QFile::remove(cartella.file("DataBase/Attivita.mdb"));
        QFile::remove(cartella.file("DataBase/Attivita.mdb-wal"));
        QFile::remove(cartella.file("DataBase/Attivita.mdb-shm"));
        QStringList stampe{fa(c.giorniTenuti), fa(0)}; // a pallet of today: the clock's cut-off holds
        if (c.giorniEliminati)
            stampe.append(fa(c.giorniEliminati));
        else
            stampe.append(fa(45000));
        archivia(stampe);
        Impostazioni().MesiPulizia = NumeroImpostazione(c.mesi);
        CompattaArchivi(64);
        EXPECT_EQ(rimasti().size(), c.giorniEliminati ? 2 : 3);
        EXPECT_TRUE(rimasti().contains(fa(c.giorniTenuti)));
    }
}

// A clock set ahead, or a station left unused for longer than the months kept, never empties the archive:
// the months are counted back from the newest pallet too, and a purge that would take every pallet is
// not made and says why. A row without an SSCC is never purged.
TEST_F(ArchiviTest, PurgeKeepsTheMonthsBeforeTheNewestPalletAndNeverEmptiesTheArchive)
{
    platform::RecordingMessenger messaggi;
    Impostazioni().MesiPulizia = 3;
    // The newest pallet is 200 days old: the pallets of the 93 days before it stay, older ones go.
    archivia({fa(200), fa(250), fa(300)});
    {
        Database db = ApriAttivita();
        RigaAttivita senzaSSCC;
        senzaSSCC.SSCC = "";
        senzaSSCC.DataStampa = fa(5000);
        InserisciRigaAttivita(db, senzaSSCC);
    }
    platform::Clock::setFixed(Adesso.addDays(-100)); // newest pallet 100 days old: the clock's cut-off is past it
    CompattaArchivi(64);
    QStringList tutti{"", fa(300), fa(250), fa(200)};
    tutti.sort();
    EXPECT_EQ(rimasti(), tutti);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(messaggi.messages[0].text.startsWith("L'archivio delle stampe non è stato ripulito"));

    // Pallets printed again 90 and 150 days ago: the clock's cut-off (93 days ago) would take the one of
    // 150 days, but it lies within 93 days of the newest and stays; the older ones go.
    messaggi.messages.clear();
    platform::Clock::setFixed(Adesso);
    archivia({fa(90), fa(150)});
    CompattaArchivi(64);
    QStringList attesi{"", fa(90), fa(150)};
    attesi.sort();
    EXPECT_EQ(rimasti(), attesi);
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(ArchiviTest, PurgeUsesThePrintTimeIndex)
{
    Database db = ApriAttivita();
    const auto dettaglio = [&](const QString& sql, const QVariantList& valori) {
        return db.snapshot("EXPLAIN QUERY PLAN " + sql, valori).value(0, "detail").toString();
    };
    // The rows due, as the steps list them, and the whole purge.
    for (const QString& sql : QStringList{"SELECT rowid FROM " + NomeTabellaAttivita + " WHERE " + CondizionePulizia(),
                                          SqlPuliziaIntera()}) {
        SCOPED_TRACE(sql.toStdString());
        const QString piano = dettaglio(sql, {"x"});
        EXPECT_TRUE(piano.contains("INDEX Attivita_DataStampa")) << piano.toStdString();
    }
    // A step goes to its own rows, never over the table.
    const QString piano = dettaglio(SqlPassoPulizia(3), {"x", 1, 2, 3});
    EXPECT_TRUE(piano.startsWith("SEARCH")) << piano.toStdString();
    EXPECT_FALSE(piano.contains("SCAN")) << piano.toStdString();
}

TEST_F(ArchiviTest, CompactionFollowsBothSettingsAndThePurgeRunsAlways)
{
    struct Caso
    {
        const char* prodotti;
        const char* stampe;
    };
    archivia({fa(0)}); // a pallet of today: the old ones are purged by the clock's cut-off
    for (const Caso& c : {Caso{"0", "0"}, Caso{"1", "0"}, Caso{"0", "1"}, Caso{"1", "1"}, Caso{"", "yes"}}) {
        SCOPED_TRACE(std::string(c.prodotti) + "/" + c.stampe);
        lasciaSpazioLibero(ApriDataBase());
        lasciaSpazioLibero(ApriAttivita());
        archivia({fa(200)});
        Impostazioni().MesiPulizia = 3;
        Impostazioni().PackProdotti = FlagImpostazione(c.prodotti);
        Impostazioni().PackPrinted = FlagImpostazione(c.stampe);
        CompattaArchivi(64);
        EXPECT_EQ(pagineLibere(ApriDataBase()) == 0, QString(c.prodotti) == "1");
        EXPECT_EQ(pagineLibere(ApriAttivita()) == 0, QString(c.stampe) == "1");
        EXPECT_EQ(rimasti(), QStringList{fa(0)});
    }
}

TEST_F(ArchiviTest, CompactionSkipsADatabaseWithLittleFreeSpace)
{
    // A large live table and a small deleted one: a few free pages in a big file are not worth
    // rewriting the whole file at start-up.
    {
        Database db = ApriAttivita();
        db.exec("CREATE TABLE Vivi (Testo TEXT)");
        platform::Transaction t(db);
        for (int i = 0; i < 2000; ++i)
            db.exec("INSERT INTO Vivi VALUES (?)", {QString(1000, 'v')});
        t.commit();
    }
    {
        Database db = ApriAttivita();
        db.exec("CREATE TABLE Pochi (Testo TEXT)");
        for (int i = 0; i < 20; ++i)
            db.exec("INSERT INTO Pochi VALUES (?)", {QString(1000, 'p')});
        db.exec("DELETE FROM Pochi");
    }
    const int libere = pagineLibere(ApriAttivita());
    ASSERT_GT(libere, 0);
    Impostazioni().PackPrinted = true;
    CompattaArchivi(64);
    EXPECT_EQ(pagineLibere(ApriAttivita()), libere);
}

TEST_F(ArchiviTest, StaleCompactionCopiesAreRemoved)
{
    testsupport::writeAll(cartella.file("ProductTemp.mdb"), "old");
    testsupport::writeAll(cartella.file("PrintedTemp.mdb"), "old");
    Impostazioni().PackProdotti = true;
    Impostazioni().PackPrinted = false;
    CompattaArchivi(64);
    EXPECT_FALSE(QFile::exists(cartella.file("ProductTemp.mdb")));
    EXPECT_TRUE(QFile::exists(cartella.file("PrintedTemp.mdb")));
}

TEST_F(ArchiviTest, FailedCompactionIsShownAndEndsTheUpkeep)
{
    const QByteArray rotto(8192, 'z');
    testsupport::writeAll(cartella.file("DataBase/DataBase.mdb"), rotto);
    lasciaSpazioLibero(ApriAttivita());
    archivia({fa(200), fa(0)});
    Impostazioni().PackProdotti = true;
    Impostazioni().PackPrinted = true;

    platform::RecordingMessenger messaggi;
    CompattaArchivi(64);

    ASSERT_EQ(messaggi.messages.size(), 1);
    const platform::Message& m = messaggi.messages.first();
    EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m.title, "Compressione Archivi");
    EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Si è verificato il seguente errore:\r\n\r\n")))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith("\r\n"));
    EXPECT_GT(m.text.size(), 40);

    EXPECT_EQ(testsupport::readAll(cartella.file("DataBase/DataBase.mdb")), rotto); // never overwritten
    EXPECT_GT(pagineLibere(ApriAttivita()), 0); // the second compaction is not attempted
    EXPECT_EQ(rimasti(), QStringList{fa(0)});   // the purge ran before
}

TEST(MostraErroreArchivi, ShowsTheDescriptionBetweenLineBreaks)
{
    platform::RecordingMessenger messaggi;
    MostraErroreArchivi("disco pieno");
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Si è verificato il seguente errore:\r\n\r\ndisco pieno\r\n"));
}

// The start-up purge in steps: the cut-off is fixed when it is made, each step deletes at most so many
// of the pallets due, in the order they were archived, and the steps together delete what the whole
// purge does.
TEST_F(ArchiviTest, APurgeInStepsDeletesInArchiveOrderWhatTheWholePurgeDoes)
{
    const QStringList stampe{fa(200), fa(150), fa(120), fa(100), fa(94), fa(92), "31/04/2024 10:00:00", "", fa(0)};
    archivia(stampe);
    PuliziaArchivio pulizia(3);
    EXPECT_EQ(rimasti().size(), stampe.size());
    struct Passo
    {
        int eliminati;
        QString piuVecchioRimasto;
        bool finita;
    };
    for (const Passo& atteso : {Passo{2, fa(120), false}, Passo{2, fa(94), false}, Passo{1, fa(92), true}}) {
        EXPECT_FALSE(pulizia.finita());
        EXPECT_EQ(pulizia.passo(2), atteso.eliminati);
        EXPECT_TRUE(rimasti().contains(atteso.piuVecchioRimasto));
        EXPECT_EQ(pulizia.finita(), atteso.finita);
    }
    EXPECT_EQ(pulizia.esito().eliminati, 5);
    EXPECT_EQ(pulizia.passo(2), 0);
    QStringList attesi{fa(92), "31/04/2024 10:00:00", "", fa(0)};
    attesi.sort();
    EXPECT_EQ(rimasti(), attesi);

    // Nothing is due: the purge is over as soon as it is made.
    EXPECT_TRUE(PuliziaArchivio(3).finita());
    EXPECT_TRUE(PuliziaArchivio(2).finita());
}

// A purge made ready with pallets due has its journal's thread open the file at once, fold back and cut
// the journal it finds (left long by a stop), all before its first step: the steps' commits then fold
// back nothing and cut nothing themselves, so that not even the first one waits for the disk on the
// caller's thread. The steps wait for it; a purge with nothing due has no thread to wait for.
TEST_F(ArchiviTest, APurgeMadeReadyHasItsJournalsThreadCutTheJournalBeforeItsFirstStep)
{
    archivia({fa(200), fa(150), fa(0)});
    const QString giornale = PercorsoAttivita() + QStringLiteral("-wal");
    // A writer that folds nothing back, still open: the journal stays long.
    Database scrittore = ApriAttivita();
    scrittore.exec("PRAGMA wal_autocheckpoint = 0");
    {
        platform::Transaction t(scrittore);
        for (int i = 0; i < 3000; ++i) {
            RigaAttivita r;
            r.SSCC = QStringLiteral("X%1").arg(i);
            r.DataStampa = fa(0);
            r.Descrizione1 = QString(500, QChar(u'a' + i % 26));
            InserisciRigaAttivita(scrittore, r);
        }
        t.commit();
    }
    ASSERT_GT(QFileInfo(giornale).size(), 2 * 1024 * 1024);
    PuliziaArchivio pulizia(3);
    ASSERT_FALSE(pulizia.finita());
    ASSERT_TRUE(testsupport::Finche([&] { return pulizia.pronta(); }));
    EXPECT_TRUE(pulizia.riportaAParte());
    EXPECT_EQ(QFileInfo(giornale).size(), 0);
    EXPECT_EQ(pulizia.passo(1), 1);
    EXPECT_EQ(pulizia.passo(5), 1);
    EXPECT_TRUE(pulizia.finita());

    PuliziaArchivio niente(3);
    EXPECT_FALSE(niente.riportaAParte());
    EXPECT_TRUE(niente.pronta());
}

// An operation that writes: whatever it wrote is in its files, the journal cut to nothing, before the
// operator reads any message while it lives, and when it ends; a journal another program holds back is told
// once an operation, naming the file.
#include "common/AtteseVirtuali.h"
#include "common/LetturaTenuta.h"
#include "common/TestSupport.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "platform/Attesa.h"
#include "platform/Messenger.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <optional>

namespace {

// Records, with every message, how long the journal beside `percorso` was as it was shown.
class MessaggiConGiornale : public platform::RecordingMessenger
{
public:
    explicit MessaggiConGiornale(QString percorso)
        : percorso_(std::move(percorso))
    {
    }
    platform::MsgAnswer show(const platform::Message& m) override
    {
        giornali.append(QFileInfo(percorso_ + "-wal").size());
        return RecordingMessenger::show(m);
    }
    QList<qint64> giornali;

private:
    QString percorso_;
};

const QStringList schema{"CREATE TABLE t (x TEXT)"};

// A new database in `cartella`, made with `schema`, its journal cut: its path.
QString databaseNuovo(const QTemporaryDir& cartella)
{
    const QString percorso = QFileInfo(cartella.filePath("DataBase.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, schema);
    }
    EXPECT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    return percorso;
}

} // namespace

TEST(OperazioneScritture, WhatItWroteIsInTheFileBeforeAnyMessageAndWhenItEnds)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("DataBase.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, schema);
    }
    ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    MessaggiConGiornale messaggi(percorso);
    const auto giornale = [&] { return QFileInfo(percorso + "-wal").size(); };
    {
        const OperazioneScritture operazione;
        platform::Database db(percorso, schema);
        db.exec("INSERT INTO t (x) VALUES ('1')");
        ASSERT_GT(giornale(), 0);
        platform::msgBox(platform::MsgIcon::Exclamation, "Prova", "Un messaggio a metà");
        db.exec("INSERT INTO t (x) VALUES ('2')");
        ASSERT_GT(giornale(), 0);
    }
    EXPECT_EQ(giornale(), 0);
    EXPECT_EQ(messaggi.giornali, QList<qint64>{0});

    // Another program's read holds the cut back: told once, before the first message, naming the file.
    std::optional<testsupport::LetturaTenuta> lettore;
    {
        const OperazioneScritture operazione;
        {
            platform::Database db(percorso, schema);
            db.exec("INSERT INTO t (x) VALUES ('3')");
        }
        lettore.emplace(percorso, "SELECT count(*) FROM t");
        platform::msgBox(platform::MsgIcon::Exclamation, "Prova", "Primo");
        platform::msgBox(platform::MsgIcon::Exclamation, "Prova", "Secondo");
        lettore->finisci();
    }
    ASSERT_EQ(messaggi.messages.size(), 4);
    EXPECT_EQ(messaggi.messages.at(1).title, "Database in uso");
    EXPECT_TRUE(messaggi.messages.at(1).text.contains(percorso)) << messaggi.messages.at(1).text.toStdString();
    EXPECT_EQ(messaggi.messages.at(2).text, "Primo");
    EXPECT_EQ(messaggi.messages.at(3).text, "Secondo");
    EXPECT_EQ(giornale(), 0);
}

// A cut held back by another program's read is told as it is: when the read began before the operation's
// writes, they still wait in the journal; when it began after them, they are in the file already and only the
// journal could not be emptied - a copy put back must still wait for it.
TEST(OperazioneScritture, AJournalHeldBackIsToldAsWaitingOnlyWhenTheFileLacksWhatItHolds)
{
    QTemporaryDir cartella;
    const QString percorso = databaseNuovo(cartella);
    const testsupport::AtteseVirtuali attese;
    for (const bool primaDelleScritture : {true, false}) {
        SCOPED_TRACE(primaDelleScritture ? "the read began before the writes" : "the read began after them");
        platform::RecordingMessenger messaggi;
        std::optional<testsupport::LetturaTenuta> lettore;
        {
            const OperazioneScritture operazione;
            if (primaDelleScritture)
                lettore.emplace(percorso, "SELECT count(*) FROM t");
            platform::Database(percorso, schema).exec("INSERT INTO t (x) VALUES ('1')");
            if (!primaDelleScritture)
                lettore.emplace(percorso, "SELECT count(*) FROM t");
        }
        ASSERT_EQ(messaggi.messages.size(), 1);
        const QString testo = messaggi.messages.first().text;
        const QString atteso = primaDelleScritture
                                   ? QStringLiteral("Le ultime modifiche al database %1 attendono ancora")
                                   : QStringLiteral("Le ultime modifiche sono già nel database %1, ma il "
                                                    "suo giornale (%1-wal) non si è potuto svuotare");
        EXPECT_TRUE(testo.startsWith(atteso.arg(percorso))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("non rimettere al suo posto una copia del database")))
            << testo.toStdString();
        lettore.reset();
        EXPECT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    }
}

// An operation left by an exception: what it wrote still goes into its files, but no message box opens while
// the stack unwinds, not even for a journal another program holds back (the caller reports the failure).
TEST(OperazioneScritture, AnOperationLeftByAnExceptionCutsItsJournalsWithoutABox)
{
    QTemporaryDir cartella;
    const QString percorso = databaseNuovo(cartella);
    const testsupport::AtteseVirtuali attese;
    for (const bool tenuto : {false, true}) {
        SCOPED_TRACE(tenuto ? "another program holds the journal" : "nobody holds the journal");
        platform::RecordingMessenger messaggi;
        std::optional<testsupport::LetturaTenuta> lettore;
        if (tenuto)
            lettore.emplace(percorso, "SELECT count(*) FROM t");
        try {
            const OperazioneScritture operazione;
            platform::Database(percorso, schema).exec("INSERT INTO t (x) VALUES ('1')");
            throw std::runtime_error("guasto");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(messaggi.messages.isEmpty());
        EXPECT_EQ(QFileInfo(percorso + "-wal").size() == 0, !tenuto);
        lettore.reset();
        EXPECT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    }
}

namespace {

// The station's wait as the running program has it: a step that may last runs on a thread of its own while the
// operation's thread waits for it.
class SuUnAltroFilo : public platform::Attesa
{
public:
    SuUnAltroFilo() { platform::Attesa::setCurrent(this); }
    ~SuUnAltroFilo() override { platform::Attesa::setCurrent(nullptr); }
    void eseguiSeDura(const QString& cosa, const std::function<void()>& lavoro) override
    {
        passi.append(cosa);
        std::thread filo([&] {
            lavoro();
            platform::Database::closeIdle();
        });
        filo.join();
    }
    QStringList passi;
};

} // namespace

// The operation's end runs where the station can show that it waits: on a thread of its own, for the
// operation's thread. It cuts what that thread wrote through that thread's connections, stands aside from its
// write transaction (a message shown within a commit) as from its own, and folds a journal kept for a file moved
// away, as it would on the operation's thread.
TEST(OperazioneScritture, TheEndOfAnOperationRunsForItsThreadWhileTheStationShowsItWaits)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("DataBase.mdb")).absoluteFilePath();
    const QString spostato = QFileInfo(cartella.filePath("Spostato.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, schema);
    }
    ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    const auto giornale = [](const QString& p) { return QFileInfo(p + "-wal").size(); };
    SuUnAltroFilo attesa;
    platform::RecordingMessenger messaggi;
    const testsupport::AtteseVirtuali attese;
    {
        const OperazioneScritture operazione;
        platform::Database db(percorso, schema);
        db.exec("INSERT INTO t (x) VALUES ('1')");
        {
            platform::Transaction t(db);
            db.exec("INSERT INTO t (x) VALUES ('2')");
            platform::msgBox(platform::MsgIcon::Exclamation, "Prova", "Dentro il commit");
            EXPECT_GT(giornale(percorso), 0);
            t.commit();
        }
        // The file moved away after its last commit: its frames reach it through the connection still in use.
        db.exec("INSERT INTO t (x) VALUES ('3')");
        ASSERT_EQ(std::rename(QFile::encodeName(percorso).constData(), QFile::encodeName(spostato).constData()), 0);
    }
    EXPECT_EQ(attese.attesoMs(), 0);
    EXPECT_FALSE(attesa.passi.isEmpty());
    EXPECT_EQ(attesa.passi.value(0), QStringLiteral("Registrazione dei dati nel database: attendere"));
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages.first().text, "Dentro il commit");
    const QString soloIlFile = spostato + ".solo";
    ASSERT_TRUE(QFile::copy(spostato, soloIlFile));
    EXPECT_EQ(platform::Database(soloIlFile).scalar("SELECT count(*) FROM t").toInt(), 3);
}

// The station closes while another program's read still holds back the journal of a database moved away after
// the station wrote to it: the journal went beside the moved file, and the close names both, for whoever moves
// or copies that file next.
TEST(OperazioneScritture, TheStationsCloseNamesAJournalStillHoldingWhatItsMovedFileLacks)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    const QString spostato = QFileInfo(cartella.filePath("Spostato.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, schema);
    }
    ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    const testsupport::AtteseVirtuali attese;
    std::optional<testsupport::LetturaTenuta> lettore(std::in_place, percorso, "SELECT count(*) FROM t");
    {
        platform::Database db(percorso, schema);
        db.exec("INSERT INTO t (x) VALUES ('1')");
        ASSERT_EQ(std::rename(QFile::encodeName(percorso).constData(), QFile::encodeName(spostato).constData()), 0);
    }
    platform::RecordingMessenger messaggi;
    ChiudiDatabase();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages.first().title, "Database in uso");
    EXPECT_EQ(
        messaggi.messages.first().text,
        QStringLiteral("La stazione si chiude, ma le ultime modifiche al database %1 sono ancora solo nel suo "
                       "giornale %1-wal, perché un altro programma lo sta usando o il file non si può scrivere: il "
                       "primo programma che aprirà %1 le riporterà nel file.\nChi sposta o copia %1 sposti o copi "
                       "anche %1-wal, e non lo elimini.")
            .arg(spostato));
    EXPECT_FALSE(QFileInfo::exists(percorso + "-wal"));
    lettore.reset();
}

// What the operator is told of a journal left, by why it is left: each names the file and the journal, and only a
// journal beside its file is put down to another program; writes in no file say so, and that only a copy taken
// with the journal holds them.
TEST(OperazioneScritture, AJournalLeftIsToldByWhyItIsLeftAndBlamesAnotherProgramOnlyWhenOneHoldsIt)
{
    using Why = platform::JournalLeft::Why;
    struct Caso
    {
        Why why;
        const char* dice;
    };
    const Caso casi[] = {
        {Why::InUse, "perché un altro programma lo sta usando"},
        {Why::PlaceTaken, "il giornale di un altro file"},
        {Why::UnknownPlace, "non riesce a vedere"},
        {Why::Lost, "non sono in nessun file che la stazione conosca"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.dice);
        const platform::JournalLeft r{"/dati/Attivita.mdb", "/vecchio/Attivita.mdb-wal", false, k.why};
        const QString testo = TestoGiornaleRimasto(r);
        EXPECT_TRUE(testo.contains(QString::fromUtf8(k.dice))) << testo.toStdString();
        EXPECT_TRUE(testo.contains("/dati/Attivita.mdb")) << testo.toStdString();
        EXPECT_TRUE(testo.contains("/vecchio/Attivita.mdb-wal")) << testo.toStdString();
        EXPECT_EQ(testo.contains("altro programma"), k.why == Why::InUse) << testo.toStdString();
    }
}

// The database moved to another disk (a copy made there, the file removed) between a write and the operation's
// end: the write reached no file under any name, and the end says so, once, naming the database.
TEST(OperazioneScritture, AWriteWhoseFileLeftForAnotherDiskBeforeTheEndIsToldAsInNoFile)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("Attivita.mdb")).absoluteFilePath();
    const QString altroDisco = QFileInfo(cartella.filePath("AltroDisco.mdb")).absoluteFilePath();
    {
        platform::Database db(percorso, schema);
    }
    ASSERT_EQ(platform::Database::cutWrittenJournals(), QStringList{});
    platform::RecordingMessenger messaggi;
    {
        const OperazioneScritture operazione;
        platform::Database db(percorso, schema);
        db.exec("INSERT INTO t (x) VALUES ('1')");
        ASSERT_TRUE(QFile::copy(percorso, altroDisco));
        ASSERT_TRUE(QFile::remove(percorso));
    }
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_TRUE(messaggi.messages.first().text.contains("non sono in nessun file"))
        << messaggi.messages.first().text.toStdString();
    EXPECT_TRUE(messaggi.messages.first().text.contains(percorso)) << messaggi.messages.first().text.toStdString();
    EXPECT_EQ(platform::Database(altroDisco).scalar("SELECT count(*) FROM t").toInt(), 0);
    // Told once.
    EXPECT_EQ(platform::Database::cutJournals(), QList<platform::JournalLeft>{});
}

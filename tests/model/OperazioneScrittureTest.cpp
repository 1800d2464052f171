// An operation that writes: whatever it wrote is in its files, the journal cut to nothing, before the
// operator reads any message while it lives, and when it ends; a journal another program holds back is told
// once an operation, naming the file.
#include "common/LetturaTenuta.h"
#include "common/TestSupport.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "platform/Messenger.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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

} // namespace

TEST(OperazioneScritture, WhatItWroteIsInTheFileBeforeAnyMessageAndWhenItEnds)
{
    QTemporaryDir cartella;
    const QString percorso = QFileInfo(cartella.filePath("DataBase.mdb")).absoluteFilePath();
    const QStringList schema{"CREATE TABLE t (x TEXT)"};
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

#pragma once
// A database file that is not the station's, as another program leaves it: made through Qt's SQLite driver
// alone, so in SQLite's own rollback-journal mode, never WAL. And what is under a database's name, to
// tell that a file was left as it was found: its bytes, and the files beside it that begin with its name
// (a journal, a WAL index).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

inline void CreaDatabaseEstraneo(const QString& percorso, const QStringList& istruzioni)
{
    const QString nome = QStringLiteral("estraneo:") + percorso;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        ASSERT_TRUE(db.open());
        for (const QString& istruzione : istruzioni) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(istruzione)) << istruzione.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

struct FileSottoIlNome
{
    QByteArray contenuto;
    QStringList accanto; // "-wal", "-shm", "-journal"...

    bool operator==(const FileSottoIlNome&) const = default;
};

inline FileSottoIlNome FileSotto(const QString& percorso)
{
    FileSottoIlNome f;
    QFile file(percorso);
    if (file.open(QIODevice::ReadOnly))
        f.contenuto = file.readAll();
    const QFileInfo info(percorso);
    for (const QString& nome : QDir(info.path()).entryList({info.fileName() + QLatin1Char('*')}, QDir::Files)) {
        if (nome != info.fileName())
            f.accanto.append(nome.mid(info.fileName().size()));
    }
    return f;
}

inline void PrintTo(const FileSottoIlNome& f, std::ostream* os)
{
    *os << f.contenuto.size() << " bytes, beside it:";
    for (const QString& a : f.accanto)
        *os << ' ' << a.toStdString();
}

} // namespace testsupport

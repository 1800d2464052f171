#include "TestSupport.h"

#include "model/Tabelle.h"
#include "platform/db/Database.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <chrono>
#include <thread>

namespace testsupport {

static void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (QFileInfo(src).isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

// An empty archive as a station makes it, made once for the process and copied into each folder.
static const QString& emptyArchive()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Attivita.mdb"));
        CreaAttivita(p);
        // Its connection is kept open, with the schema in its journal: closed, the file holds it alone.
        platform::Database::closeIdle(p);
        return p;
    }();
    return path;
}

ProgramFolderFixture::ProgramFolderFixture(bool copyDefaults)
    : previous_(platform::ProgramFolder::path())
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary program folder");
    if (copyDefaults)
        copyTree(sourceFile(QStringLiteral("data")), dir_.path());
    QDir(dir_.path()).mkpath(QStringLiteral("DataBase"));
    // The archive is made only with the station's databases, which a station in use has.
    if (!QFile::copy(emptyArchive(), dir_.filePath(QStringLiteral("DataBase/Attivita.mdb"))))
        throw std::runtime_error("cannot make the archive of the program folder");
    QDir(dir_.path()).mkpath(QStringLiteral("Label"));
    platform::ProgramFolder::setPath(dir_.path());
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    platform::ProgramFolder::setPath(previous_);
}

QString ProgramFolderFixture::file(const QString& relative) const
{
    return dir_.path() + QLatin1Char('/') + relative;
}

static std::unique_ptr<QObject>& contesto()
{
    static std::unique_ptr<QObject> c;
    return c;
}

bool Finche(const std::function<bool()>& fatto)
{
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(AttesaMassimaMs);
    while (!fatto()) {
        if (std::chrono::steady_clock::now() >= fine)
            return fatto();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

QObject* ContestoDelTest()
{
    if (!contesto())
        contesto() = std::make_unique<QObject>();
    return contesto().get();
}

void FineContestoDelTest()
{
    contesto().reset();
}

void ScartaFineProgrammaInSospeso()
{
    // The application's own loop is the one that clears a pending end, at its start and at its end,
    // however it ends: an end asked for while it runs (a stray exit with any code) ends it early and is
    // cleared all the same. Its own end is posted on an object of its own, so that it cannot linger either.
    QObject fine;
    QTimer::singleShot(0, &fine, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

QString testData(const QString& relative)
{
    return QStringLiteral(STIVORA_TEST_DATA) + QLatin1Char('/') + relative;
}

QString sourceFile(const QString& relative)
{
    return QStringLiteral(STIVORA_SOURCE_DIR) + QLatin1Char('/') + relative;
}

QString queryPlan(platform::Database& db, const QString& sql, const QVariantList& values)
{
    QStringList passi;
    for (const QSqlRecord& r : db.records(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values))
        passi.append(r.value(QStringLiteral("detail")).toString());
    return passi.join(QStringLiteral(" | "));
}

QString queryPlan(platform::Database& db, const platform::ListStatement& statement)
{
    return queryPlan(db, statement.sql, statement.values);
}

} // namespace testsupport

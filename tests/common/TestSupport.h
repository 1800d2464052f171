#pragma once
// Small helpers shared by the tests: a scratch program folder, file access and query plans.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

namespace platform {
class Database;
struct ListStatement;
} // namespace platform

namespace testsupport {

// A scratch program folder, laid out as the shipped default one (settings files, Label/, DataBase/)
// with an empty archive DataBase/Attivita.mdb, made the program folder of the process for the test's
// lifetime. DataBase.mdb is left to the test (a first start makes it).
class ProgramFolderFixture
{
public:
    explicit ProgramFolderFixture(bool copyDefaults = true);
    ~ProgramFolderFixture();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
QString testData(const QString& relative);   // path inside tests/data
QString sourceFile(const QString& relative); // path inside the source tree

// The engine's plan for a statement of the program, its values bound as the program binds them: the
// steps' details in order, joined by " | " ("SEARCH Prodotti USING INDEX ... | USE TEMP B-TREE ...").
QString queryPlan(platform::Database& db, const QString& sql, const QVariantList& values = {});
QString queryPlan(platform::Database& db, const platform::ListStatement& statement);

} // namespace testsupport

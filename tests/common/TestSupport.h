#pragma once
// Small helpers shared by the tests: a scratch program folder and file access.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A scratch program folder, laid out as the shipped default one (settings files, Label/, DataBase/),
// made the program folder of the process for the test's lifetime.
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

} // namespace testsupport

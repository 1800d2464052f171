#pragma once
// Another program on the station's databases (aiuto/LettoreEsterno.cpp, SQLite alone): what it reads of
// each file with one query, as a program opening the name now would see it. The target that includes
// this defines LETTORE_ESTERNO, the helper's path.

#include "TestSupport.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// The first column of the first row of `query` on each of `files`, or nothing when one could not be read
// (a file missing, or not a database).
inline std::optional<QStringList> LetturaEsterna(const QString& query, const QStringList& files)
{
    QProcess p;
    p.start(QStringLiteral(LETTORE_ESTERNO), QStringList{query} + files);
    if (!p.waitForFinished(AttesaMassimaMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testsupport

// A station in a process of its own, for the tests that end it by force: it commits one pallet into a database
// while the file is moved away during the commit (right after its frames are written, as ManoNelSync acts), says
// what the commit reported on one line of the standard output, and then waits, holding everything it holds, until
// it is killed. What a kill leaves on the disk is then the station's, not a test's imitation of it.
//
//   stazione_esterna <database> <where it is moved>
//
// Two lines: "<kind> <pending: 0 or 1> <where the file went>", then the report's text on one line; exit code 2
// when the commit reported nothing.

#include "common/ManoNelSync.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString percorso = QFile::decodeName(argv[1]);
    const QString spostato = QFile::decodeName(argv[2]);
    testsupport::ManoNelSync sync;
    std::optional<platform::Database> db;
    db.emplace(percorso, QStringList{QStringLiteral("CREATE TABLE Pallet (SSCC TEXT PRIMARY KEY)")});
    sync.alProssimoSync(percorso + QStringLiteral("-wal"), [&] {
        std::rename(QFile::encodeName(percorso).constData(), QFile::encodeName(spostato).constData());
    });
    std::optional<platform::DatabaseError> errore;
    try {
        platform::Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO Pallet (SSCC) VALUES ('2')"));
        t.commit();
    } catch (const platform::DatabaseError& e) {
        errore = e;
    }
    if (!errore)
        return 2;
    std::printf("%d %d %s\n%s\n", int(errore->kind()), errore->pending() ? 1 : 0, qPrintable(errore->movedTo()),
                qPrintable(QString(errore->text()).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    // Held as it is until the end comes from outside.
    for (int c = 0; c != EOF;)
        c = std::getchar();
    return 0;
}

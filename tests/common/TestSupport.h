#pragma once
// Small helpers shared by the tests: a scratch program folder, file access, query plans, and what keeps
// one test from reaching into the next (the longest wait, the test's own context for timers, the end of
// the program left pending).

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>

class QObject;

namespace platform {
class Database;
struct ListStatement;
} // namespace platform

namespace testsupport {

// How long a test waits for what must come (a window, a signal, a file, another process's step): as long
// as CTest lets a single test run (STIVORA_LIMITE_TEST_S), less a minute so that a wait that ends in a
// fault still says which. Only a fault makes such a wait run out, never a slow or busy machine; while all
// goes well it ends at the event.
constexpr int AttesaMassimaMs = (STIVORA_LIMITE_TEST_S - 60) * 1000;

// Waits until `fatto` holds, looking every 10 ms without running events (for what other threads or
// processes do), at most AttesaMassimaMs; whether it holds at the end.
bool Finche(const std::function<bool()>& fatto);

// An object that lives as long as the test that runs: the context of the timers and connections of a
// helper that has no object of the test's at hand, so that none of them outlives the test (one that fired
// in a later test would act on that test's windows). The test main deletes it at the end of every test.
QObject* ContestoDelTest();
void FineContestoDelTest();

// Takes an end of the program left pending, whatever its code: Qt remembers an end asked for while no
// application loop ran (QCoreApplication::exit outside exec), and the next loop to start, a later test's
// modal window included, would end at once. The test main calls it at the end of every test.
void ScartaFineProgrammaInSospeso();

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

#pragma once
// What the engine was asked on one connection while an object of this lives, statement by statement as
// each finished: its text as the engine got it, whether the engine had to prepare it anew before its
// run (a plan that looked at a bound value is made again once values are bound), and how many steps it
// took through a table or an index from end to end (a full scan, which a look-up must not need).

#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <sqlite3.h>

namespace testsupport {

class TracciaMotore
{
public:
    struct Statement
    {
        QString sql;
        int ripreparato = 0;
        int passiScansione = 0;
    };

    explicit TracciaMotore(platform::Database& db)
        : h_(db.handle())
    {
        sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &traccia, this);
    }
    ~TracciaMotore() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    TracciaMotore(const TracciaMotore&) = delete;
    TracciaMotore& operator=(const TracciaMotore&) = delete;

    const QList<Statement>& statement() const { return visti_; }

private:
    static int traccia(unsigned tipo, void* contesto, void* p, void*)
    {
        if (tipo != SQLITE_TRACE_PROFILE)
            return 0;
        auto* s = static_cast<sqlite3_stmt*>(p);
        static_cast<TracciaMotore*>(contesto)->visti_.append(
            {QString::fromUtf8(sqlite3_sql(s)), sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 1),
             sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1)});
        return 0;
    }

    sqlite3* h_;
    QList<Statement> visti_;
};

} // namespace testsupport

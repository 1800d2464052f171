#pragma once
// Another program's read held open on a database (SQLite alone, on a connection the station's database layer
// knows nothing of), as a backup under way holds one: from the first query to its end, the journal cannot
// be cut, and frames committed after it began cannot be folded into the file.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

class LetturaTenuta
{
public:
    // Holds a read of `query` on `percorso` open.
    explicit LetturaTenuta(const QString& percorso, const char* query = "SELECT count(*) FROM sqlite_master")
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(percorso).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h_, query, nullptr, nullptr, nullptr), SQLITE_OK) << query;
    }
    ~LetturaTenuta() { sqlite3_close_v2(h_); }
    LetturaTenuta(const LetturaTenuta&) = delete;
    LetturaTenuta& operator=(const LetturaTenuta&) = delete;

    // The read over, the connection still open.
    void finisci() { sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* h_ = nullptr;
};

} // namespace testsupport

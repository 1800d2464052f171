#pragma once
// Rows added through the engine's own interface, which stores a text's bytes as they are given, UTF-8 or
// not: a text that another program stored in its own encoding (Windows-1252's "CAFFÈ" is "CAFF\xC8"), a
// character cut short, as the station's own layer, which binds a QString's UTF-8, never stores one.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

// `istruzione` run once for each of `righe`, the row's bytes bound in their order as texts (a null
// QByteArray as Null). A failure fails the test: call it within ASSERT_NO_FATAL_FAILURE to stop there.
inline void InserisciTestiGrezzi(platform::Database& db, const char* istruzione, const QList<QList<QByteArray>>& righe)
{
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), istruzione, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db.handle());
    for (const QList<QByteArray>& riga : righe) {
        for (qsizetype k = 0; k < riga.size(); ++k) {
            const QByteArray& testo = riga.at(k);
            if (testo.isNull())
                sqlite3_bind_null(s, int(k + 1));
            else
                sqlite3_bind_text(s, int(k + 1), testo.constData(), int(testo.size()), SQLITE_TRANSIENT);
        }
        const int esito = sqlite3_step(s);
        sqlite3_reset(s);
        if (esito != SQLITE_DONE) {
            sqlite3_finalize(s);
            FAIL() << sqlite3_errstr(esito);
        }
    }
    sqlite3_finalize(s);
}

} // namespace testsupport

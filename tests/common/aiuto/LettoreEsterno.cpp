// Another program on the station's databases, as a plain SQLite shell is: it opens each file given for
// reading and writing, runs one query on it, writes the first column of its first row to the standard
// output (one line a file) and closes it. Closing the last connection of a file, SQLite folds its journal
// back into it and deletes the journal, unless another process still holds its lock on the file.
//
//   lettore_esterno <query> <database file>...
//
// Exit code 0 when every file was read; 1 when one could not be opened or read.

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    int esito = 0;
    for (int i = 2; i < argc; ++i) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(argv[i], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], db ? sqlite3_errmsg(db) : "not opened");
            sqlite3_close(db);
            esito = 1;
            continue;
        }
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* query = nullptr;
        const int passo = sqlite3_prepare_v2(db, argv[1], -1, &query, nullptr) == SQLITE_OK ? sqlite3_step(query)
                                                                                            : SQLITE_ERROR;
        if (passo == SQLITE_ROW) {
            const unsigned char* testo = sqlite3_column_text(query, 0);
            std::printf("%s\n", testo ? reinterpret_cast<const char*>(testo) : "");
        } else if (passo != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", argv[i], sqlite3_errmsg(db));
            esito = 1;
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    return esito;
}

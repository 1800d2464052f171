#pragma once
// Reading through the engine's own interface, for the platform's lists that read many rows: the driver
// would make a value object for each row and column, which for a million rows costs more than the
// engine's reading. Only the platform's own sources include this.

#include "platform/db/Database.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <string_view>

namespace platform {

// `valore` bound as the driver binds it (Null, a blob, a whole number, a real, otherwise its text).
int lega(sqlite3_stmt* s, int posizione, const QVariant& valore);

// The statement `s` prepared on the connection, its text reaching the engine as written (each "?" numbered as
// it is read), and its values bound: SQLite's result, the statement (when made) in `statement`, for the caller
// to finalize.
int prepara(sqlite3* connessione, const ListStatement& s, sqlite3_stmt** statement);

// The value of column `colonna` of the row `s` stands on, stored as `tipo` (sqlite3_column_type, asked
// before anything read the value as text, which turns a number into one), as the driver would read it: a
// text, the bytes of a blob, a whole number, a real, or Null.
QVariant valoreColonna(sqlite3_stmt* s, int colonna, int tipo);
inline QVariant valoreColonna(sqlite3_stmt* s, int colonna)
{
    return valoreColonna(s, colonna, sqlite3_column_type(s, colonna));
}

// The place in SQL of a text bound as its bytes, a QByteArray (which binds as a blob): exactly those bytes,
// read as a text.
inline constexpr QLatin1String TestoDeiByte("CAST(? AS TEXT)");

// A value read, as it is bound to find exactly what is stored: the value, and its place in SQL.
struct ValoreEsatto
{
    QVariant valore;
    QString segno;
};

// A statement that reads a rowid and a key, or the key alone, run on the connection with its values bound,
// row by row. A failure anywhere leaves it failed: the caller then reads through the database layer,
// which says why.
class Lettura
{
public:
    // `chiave`: the key's column, 1 after the rowid, 0 when the statement reads the key alone.
    Lettura(sqlite3* connessione, const ListStatement& s, int chiave = 1);
    ~Lettura() { sqlite3_finalize(s_); }
    Lettura(const Lettura&) = delete;
    Lettura& operator=(const Lettura&) = delete;

    // The next row; false after the last and on a failure.
    bool avanti()
    {
        if (fallita_)
            return false;
        const int esito = sqlite3_step(s_);
        fallita_ = esito != SQLITE_ROW && esito != SQLITE_DONE;
        return esito == SQLITE_ROW;
    }
    bool fallita() const { return fallita_; }
    qint64 id() const { return sqlite3_column_int64(s_, 0); }
    // The key's type as stored (SQLITE_TEXT, SQLITE_BLOB, ...): asked before the key is read as text,
    // which turns a number into one.
    int tipo() const { return sqlite3_column_type(s_, chiave_); }
    // The key's text (a blob's bytes), valid until the next row.
    std::string_view testo() const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, chiave_));
        return t ? std::string_view(t, std::size_t(sqlite3_column_bytes(s_, chiave_))) : std::string_view();
    }
    // The key of type `tipo` (tipo() before the key was read as text) as the driver would read it: a
    // text, the bytes of a blob, a number, or Null.
    QVariant valore(int tipo) const { return valoreColonna(s_, chiave_, tipo); }
    // The key of type `tipo` (as for valore()) as it is bound to find exactly what is stored. A text whose
    // bytes a QString would change, bytes that are no UTF-8 (stored by another program in its own
    // encoding) or a text that begins with U+FEFF (which QString, and the engine from UTF-16, take for a
    // byte order mark and drop), is bound as its bytes: TestoDeiByte.
    ValoreEsatto esatto(int tipo) const;
    // Runs the statement again from its start with `valori` bound in their order; false when they cannot
    // be bound (the statement is then failed).
    bool daCapo(const QVariantList& valori);
    // Runs the statement again from its start, its first value the key of the row `riga` stands on
    // (the row of this very statement too).
    void ripartiDa(const Lettura& riga);

private:
    sqlite3_stmt* s_ = nullptr;
    int chiave_;
    bool fallita_ = false;
};

} // namespace platform

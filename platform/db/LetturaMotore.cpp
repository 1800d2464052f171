/*
 * Binds QVariant values, prepares statements and reads column values through SQLite's C interface,
 * producing what the Qt driver would. Lettura prepares its statement once, in its constructor;
 * daCapo and ripartiDa reset and rebind that same statement. Any failure sets fallita_, after
 * which every later call does nothing.
 */
#include "LetturaMotore.h"

#include <QByteArray>
#include <QString>

namespace platform {

int lega(sqlite3_stmt* s, int posizione, const QVariant& valore)
{
    // A null QVariant and a QString that is null both bind SQL NULL; an empty but non-null string
    // binds an empty text.
    if (valore.isNull() || (valore.typeId() == QMetaType::QString && valore.toString().isNull()))
        return sqlite3_bind_null(s, posizione);
    switch (valore.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = valore.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since `b` ends at the return.
        return sqlite3_bind_blob(s, posizione, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Bool binds as 0 or 1; every whole-number type is bound as a 64-bit integer through
        // toLongLong.
        return sqlite3_bind_int64(s, posizione, valore.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, posizione, valore.toDouble());
    default: {
        const QString t = valore.toString();
        // The length is in bytes, two for each UTF-16 unit: "abc" binds 6 bytes.
        return sqlite3_bind_text16(s, posizione, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
}

int prepara(sqlite3* connessione, const ListStatement& s, sqlite3_stmt** statement)
{
    const QByteArray sql = s.sql.toUtf8();
    int esito = sqlite3_prepare_v2(connessione, sql.constData(), int(sql.size()), statement, nullptr);
    // Text holding only blanks or comments prepares with SQLITE_OK but no statement; counting it
    // an error keeps callers from stepping a null statement.
    if (esito == SQLITE_OK && !*statement)
        esito = SQLITE_ERROR;
    // Parameters count from 1, so values.at(0) goes to the first "?"; binding stops at the first
    // failure.
    for (qsizetype i = 0; i < s.values.size() && esito == SQLITE_OK; ++i)
        esito = lega(*statement, int(i + 1), s.values.at(i));
    return esito;
}

Lettura::Lettura(sqlite3* connessione, const ListStatement& s, int chiave)
    : chiave_(chiave)
{
    // A null connection fails without preparing. A statement prepared before a failed bind stays
    // in s_ for the destructor to finalize.
    fallita_ = !connessione || prepara(connessione, s, &s_) != SQLITE_OK;
}

QVariant valoreColonna(sqlite3_stmt* s, int colonna, int tipo)
{
    switch (tipo) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(s, colonna));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, colonna);
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(s, colonna));
        return QByteArray(b, sqlite3_column_bytes(s, colonna));
    }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, colonna));
        return QString::fromUtf8(t, t ? qsizetype(sqlite3_column_bytes(s, colonna)) : 0);
    }
    }
}

ValoreEsatto Lettura::esatto(int tipo) const
{
    if (tipo != SQLITE_TEXT)
        return {valore(tipo), QStringLiteral("?")};
    const std::string_view t = testo();
    const QByteArrayView byte(t.data(), qsizetype(t.size()));
    QString testo = QString::fromUtf8(byte);
    // When re-encoding gives other bytes than were stored, the stored bytes themselves are bound,
    // read as text by TestoDeiByte.
    if (testo.toUtf8() != byte)
        return {byte.toByteArray(), TestoDeiByte};
    return {std::move(testo), QStringLiteral("?")};
}

bool Lettura::daCapo(const QVariantList& valori)
{
    if (fallita_)
        return false;
    // Reset keeps earlier bindings, so any value not rebound here keeps its last one.
    sqlite3_reset(s_);
    for (qsizetype i = 0; i < valori.size() && !fallita_; ++i)
        fallita_ = lega(s_, int(i + 1), valori.at(i)) != SQLITE_OK;
    return !fallita_;
}

void Lettura::ripartiDa(const Lettura& riga)
{
    if (fallita_)
        return;
    // A copy first: resetting this statement ends the row it may be.
    sqlite3_value* chiave = sqlite3_value_dup(sqlite3_column_value(riga.s_, riga.chiave_));
    sqlite3_reset(s_);
    // Only parameter 1 is rebound; the others keep what was bound before.
    fallita_ = !chiave || sqlite3_bind_value(s_, 1, chiave) != SQLITE_OK;
    sqlite3_value_free(chiave);
}

} // namespace platform

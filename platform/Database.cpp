#include "Database.h"

#include "DiskSpace.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>
#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// SQLite result codes (primary and extended) that the error kinds rest on.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADb = 26;
constexpr int SqliteConstraint = 19;
constexpr int SqliteConstraintForeignKey = 787;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

constexpr int BusyTimeoutMs = 5000;

// The WAL is checkpointed once it holds this many pages (about a megabyte) and cut back to about that
// size afterwards, instead of SQLite's four megabytes kept for good.
constexpr int WalCheckpointPages = 256;
constexpr int WalSizeLimitBytes = 1024 * 1024;

const QString TestoDiscoPieno = QStringLiteral("Il disco è pieno: impossibile scrivere nel database.");
const QString TestoDiscoPienoApertura = QStringLiteral("Il disco è pieno: impossibile aprire il database.");

// The DiskFull error of a disk with `libero` bytes free where `margine` are needed.
DatabaseError discoPieno(const QString& testo, const QString& path, qint64 libero, qint64 margine)
{
    return DatabaseError(DatabaseError::Kind::DiskFull,
                         testo
                             + QStringLiteral("\nSpazio libero nella cartella %1: %2, ne servono almeno %3.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                                        DiskSpace::formatSize(libero), DiskSpace::formatSize(margine)),
                         path);
}

// The page size a database's header gives (bytes 16-17, big-endian; 1 stands for 65536), or SQLite's
// smallest, 512, when the header cannot be read: the most pages a journal of a given size can hold.
qint64 dimensionePagina(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 512;
    const QByteArray intestazione = file.read(18);
    if (intestazione.size() < 18)
        return 512;
    const qint64 valore = (qint64(quint8(intestazione[16])) << 8) | quint8(intestazione[17]);
    if (valore == 1)
        return 65536;
    if (valore < 512 || valore > 32768 || (valore & (valore - 1)) != 0)
        return 512;
    return valore;
}

// The system's own error behind the engine's last failure on this connection (0 when none): an
// input/output error is a full disk when a write found no room (a file-size limit or a quota included).
int erroreDiSistema(const QSqlDatabase& db)
{
    const QVariant h = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return 0;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
    return handle ? sqlite3_system_errno(handle) : 0;
}

// Unicode's full case folding (CaseFolding.txt, statuses C and F): what two texts that differ only in
// case have in common. Qt's own folding is the simple one, which leaves "ß" apart from "ss".
QString piegato(const char16_t* testo, qsizetype lunghezza)
{
    QString out(lunghezza, Qt::Uninitialized);
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        UErrorCode errore = U_ZERO_ERROR;
        const int32_t n = u_strFoldCase(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), testo,
                                        int32_t(lunghezza), U_FOLD_CASE_DEFAULT, &errore);
        if (U_SUCCESS(errore)) {
            out.truncate(n);
            return out;
        }
        if (errore != U_BUFFER_OVERFLOW_ERROR)
            break;
        out.resize(n);
    }
    return QString(reinterpret_cast<const QChar*>(testo), lunghezza);
}

int confrontoPiegato(void*, int n1, const void* t1, int n2, const void* t2)
{
    const QString a = piegato(static_cast<const char16_t*>(t1), n1 / 2);
    const QString b = piegato(static_cast<const char16_t*>(t2), n2 / 2);
    const int c = QStringView(a).compare(QStringView(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString nuovoNomeConnessione()
{
    static QAtomicInteger<quint64> contatore;
    return QStringLiteral("stivora-db-%1").arg(++contatore);
}

DatabaseError errore(const QSqlError& e, const QString& sql, int sistema)
{
    const QString dettaglio = e.text() + (sql.isEmpty() ? QString() : QStringLiteral(" [") + sql + QLatin1Char(']'));
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok);
    const int primario = ok ? (codice & 0xff) : -1;
    const QString testo = e.databaseText();

    if (codice == SqliteConstraintForeignKey
        || (primario == SqliteConstraint && testo.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)))
        return DatabaseError(DatabaseError::Kind::RelatedRows,
                             QStringLiteral("Operazione non consentita: il record è collegato a record di "
                                            "un'altra tabella."),
                             dettaglio);
    if (codice == SqliteConstraintUnique || codice == SqliteConstraintPrimaryKey
        || (primario == SqliteConstraint && testo.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)))
        return DatabaseError(DatabaseError::Kind::UniqueKey,
                             QStringLiteral("Impossibile salvare il record: il codice è già presente."), dettaglio);
    if (primario == SqliteBusy || primario == SqliteLocked)
        return DatabaseError(DatabaseError::Kind::Busy, QStringLiteral("Il database è in uso da un altro programma."),
                             dettaglio);
    if (primario == SqliteFull
        || (primario == SqliteIoErr && (sistema == ENOSPC || sistema == EDQUOT || sistema == EFBIG)))
        return DatabaseError(DatabaseError::Kind::DiskFull, TestoDiscoPieno,
                             sistema ? dettaglio + QStringLiteral(" (errno %1)").arg(sistema) : dettaglio);
    // The operator reads these: the common failures in Italian, the engine's own text for the rest
    // (it stays in the detail in every case).
    static const QHash<int, QString> spiegazioni{
        {SqliteReadOnly, QStringLiteral("Il database è in sola lettura: impossibile scrivere.")},
        {SqliteIoErr, QStringLiteral("Errore di lettura o scrittura del file del database.")},
        {SqliteCorrupt, QStringLiteral("Il file del database è danneggiato.")},
        {SqliteCantOpen, QStringLiteral("Impossibile aprire il file del database.")},
        {SqliteNotADb, QStringLiteral("Il file non è un database valido.")},
    };
    if (const auto it = spiegazioni.constFind(primario); it != spiegazioni.constEnd())
        return DatabaseError(DatabaseError::Kind::Other, it.value(), dettaglio);
    return DatabaseError(DatabaseError::Kind::Other,
                         QStringLiteral("Errore del database: ") + (testo.isEmpty() ? e.text() : testo), dettaglio);
}

} // namespace

DatabaseError::DatabaseError(Kind kind, QString text, QString detail)
    : kind_(kind)
    , text_(std::move(text))
    , detail_(std::move(detail))
    , what_((text_ + (detail_.isEmpty() ? QString() : QStringLiteral(" (") + detail_ + QLatin1Char(')'))).toUtf8())
{
}

// ---------------------------------------------------------------- Snapshot

int Snapshot::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Snapshot::value(qsizetype row, const QString& column) const
{
    const int c = columnIndex(column);
    return c < 0 ? QVariant() : rows.at(row).at(c);
}

// ---------------------------------------------------------------- Database: life cycle

Database::Database(const QString& path, const QStringList& schema, IfMissing ifMissing)
    : path_(path)
    , name_(nuovoNomeConnessione())
{
    const QFileInfo info(path);
    const bool esisteva = info.exists();
    const bool crea = ifMissing == IfMissing::Create;
    if (!esisteva && !crea)
        throw DatabaseError(DatabaseError::Kind::Missing,
                            QStringLiteral("Il database %1 non esiste.").arg(QDir::toNativeSeparators(path)), path);
    // A missing file is created: a write. An existing one is only opened.
    if (!esisteva) {
        checkFreeSpace(path);
    } else if (qint64 libero = 0, serve = roomToOpen(path); DiskSpace::belowMargin(path, serve, &libero)) {
        throw discoPieno(TestoDiscoPienoApertura, path, libero, serve);
    }
    if (!esisteva && !QDir().mkpath(info.absolutePath()))
        throw DatabaseError(DatabaseError::Kind::Open,
                            QStringLiteral("Impossibile creare la cartella del database ") + info.absolutePath());

    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (crea) {
        db_.setDatabaseName(path);
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    } else {
        // Opened read-write but never created: a file removed since it was found above stays missing.
        db_.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QStringLiteral("?mode=rw"));
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(BusyTimeoutMs));
    }
    if (!db_.open()) {
        const QString detail = db_.lastError().text();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("Impossibile aprire il database ") + path,
                            detail);
    }

    try {
        const QVariant h = db_.driver()->handle();
        sqlite3* handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(h.constData())
                              : nullptr;
        if (!handle
            || sqlite3_create_collation_v2(handle, FoldCase.toLatin1().constData(), SQLITE_UTF16_ALIGNED, nullptr,
                                           &confrontoPiegato, nullptr)
                   != SQLITE_OK)
            throw DatabaseError(DatabaseError::Kind::Other,
                                QStringLiteral("Impossibile preparare il confronto dei testi"));
        pragma(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
        pragma(QStringLiteral("PRAGMA journal_mode = WAL"));
        pragma(QStringLiteral("PRAGMA synchronous = FULL"));
        pragma(QStringLiteral("PRAGMA foreign_keys = ON"));
        pragma(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(WalCheckpointPages));
        pragma(QStringLiteral("PRAGMA journal_size_limit = %1").arg(WalSizeLimitBytes));

        // A file made by an interrupted creation holds no schema at all: create it as if it were missing.
        if (crea && !schema.isEmpty()
            && (!esisteva || scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0)) {
            Transaction t(*this);
            for (const QString& statement : schema)
                exec(statement);
            t.commit();
        }
    } catch (const DatabaseError& e) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        if (e.kind() == DatabaseError::Kind::Other)
            throw DatabaseError(
                DatabaseError::Kind::Open,
                QStringLiteral("Impossibile aprire il database ") + path + QStringLiteral(": ") + e.text(), e.detail());
        throw;
    }
}

Database::Database(Database&& other) noexcept
    : path_(std::move(other.path_))
    , name_(std::move(other.name_))
    , db_(std::move(other.db_))
    , depth_(other.depth_)
    , prepared_(std::move(other.prepared_))
    , transient_(std::move(other.transient_))
{
    other.name_.clear();
    other.db_ = QSqlDatabase();
}

Database::~Database()
{
    if (name_.isEmpty())
        return;
    prepared_.clear();
    transient_.reset();
    db_.close(); // SQLite rolls back a transaction still open: nothing half-done is ever committed
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

qint64 Database::roomToOpen(const QString& path)
{
    // The WAL index is made of 32 KiB regions: the first holds the index's header and 4,062 pages of the
    // journal, each further one 4,096. The opening rebuilds it from the journal, region by region.
    constexpr qint64 Regione = 32 * 1024;
    constexpr qint64 PagineNellaPrima = 4062;
    constexpr qint64 PaginePerRegione = 4096;
    constexpr qint64 IntestazioneGiornale = 32;
    constexpr qint64 IntestazionePagina = 24;
    const qint64 giornale = QFileInfo(path + QStringLiteral("-wal")).size();
    const qint64 pagine = giornale > IntestazioneGiornale
                              ? (giornale - IntestazioneGiornale) / (dimensionePagina(path) + IntestazionePagina)
                              : 0;
    const qint64 oltre = std::max<qint64>(0, pagine - PagineNellaPrima);
    return Regione * (1 + (oltre + PaginePerRegione - 1) / PaginePerRegione);
}

void Database::checkFreeSpace(const QString& path)
{
    qint64 libero = 0;
    if (DiskSpace::belowMargin(path, MinimumFreeBytes, &libero))
        throw discoPieno(TestoDiscoPieno, path, libero, MinimumFreeBytes);
}

void Database::checkRoomFor(const QSqlQuery& q) const
{
    if (depth_ > 0)
        return; // the transaction's begin had room
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(h.constData());
    // Transaction control counts as reading: a commit or rollback is never held back.
    if (statement && !sqlite3_stmt_readonly(statement))
        checkFreeSpace(path_);
}

void Database::pragma(const QString& statement)
{
    QSqlQuery q(db_);
    if (!q.exec(statement))
        throw errore(q.lastError(), statement, erroreDiSistema(db_));
    while (q.next()) {
    }
}

// ---------------------------------------------------------------- Database: statements

// Resets a statement run through Database::run once its caller has read what it needs, whatever way
// the caller leaves: a statement left part-read would hold a read transaction open on the file.
class Database::Finish
{
public:
    explicit Finish(QSqlQuery& q)
        : q_(q)
    {
    }
    ~Finish() { q_.finish(); }
    Finish(const Finish&) = delete;
    Finish& operator=(const Finish&) = delete;

private:
    QSqlQuery& q_;
};

namespace {

// Binds the values of one call and runs the statement; a failure is thrown.
void legaEdEsegui(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& positional,
                  const QStringList& names, const QVariantMap* named)
{
    if (named) {
        int i = 0;
        for (auto v = named->cbegin(); v != named->cend(); ++v, ++i)
            q.bindValue(names.at(i), v.value());
    } else {
        for (int i = 0; i < positional.size(); ++i)
            q.bindValue(i, positional.at(i));
    }
    if (!q.exec())
        throw errore(q.lastError(), sql, erroreDiSistema(db));
}

// Whether a prepared statement returns rows (a statement the driver cannot tell counts as one).
bool restituisceRighe(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return true;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(h.constData());
    return !statement || sqlite3_column_count(statement) > 0;
}

} // namespace

QSqlQuery& Database::run(const QString& sql, const QVariantList& positional, const QVariantMap* named)
{
    // A connection that runs texts built on the fly (a grid's filters) keeps no more than these.
    constexpr std::size_t MaxPrepared = 64;

    QStringList names;
    if (named) {
        for (auto it = named->cbegin(); it != named->cend(); ++it)
            names.append(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key());
    }
    const qsizetype count = named ? -1 : positional.size();

    auto it = prepared_.find(sql);
    // Values bound once stay bound: a call with other values than the last one's prepares afresh, so
    // that a missing value is refused by the driver rather than taken from the call before.
    if (it != prepared_.end() && (it->second.positional != count || it->second.names != names)) {
        prepared_.erase(it);
        it = prepared_.end();
    }
    if (it == prepared_.end()) {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw errore(q.lastError(), sql, erroreDiSistema(db_));
        // A pragma is not kept: it may act when it is prepared rather than when it is run. Nor is a
        // statement whose rows may change shape ("*" in its text): the engine compiles a kept statement
        // again within its run when the schema changed meanwhile (here or in another program), while
        // the driver reads its rows with the columns it had before, and a "*" of a table that gained a
        // column would be read past its end. Columns named one by one stay as many.
        if (sql.trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive)
            || (sql.contains(QLatin1Char('*')) && restituisceRighe(q))) {
            transient_.emplace(std::move(q));
            checkRoomFor(*transient_);
            legaEdEsegui(*transient_, db_, sql, positional, names, named);
            return *transient_;
        }
        if (prepared_.size() >= MaxPrepared)
            prepared_.clear();
        it = prepared_.emplace(sql, Prepared{std::move(q), count, names}).first;
    }

    QSqlQuery& q = it->second.query;
    checkRoomFor(q);
    try {
        legaEdEsegui(q, db_, sql, positional, names, named);
    } catch (const DatabaseError&) {
        // A statement whose last step failed reports that failure again when it is next reset: it is
        // prepared afresh next time.
        prepared_.erase(it);
        throw;
    }
    return q;
}

int Database::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return q.numRowsAffected();
}

int Database::exec(const QString& sql, const QVariantMap& values)
{
    QSqlQuery& q = run(sql, {}, &values);
    const Finish finito(q);
    return q.numRowsAffected();
}

namespace {

// The next row of a statement being read; false at the end of its rows. A step that fails part way
// (an unreadable page, an error raised by a function on one row) is thrown, never taken for the end.
bool avanti(QSqlQuery& q, const QSqlDatabase& db, const QString& sql)
{
    if (q.next())
        return true;
    if (q.lastError().type() != QSqlError::NoError)
        throw errore(q.lastError(), sql, erroreDiSistema(db));
    return false;
}

std::optional<QSqlRecord> primoRecord(QSqlQuery& q, const QSqlDatabase& db, const QString& sql)
{
    if (!avanti(q, db, sql))
        return std::nullopt;
    return q.record();
}

QList<QSqlRecord> tuttiRecord(QSqlQuery& q, const QSqlDatabase& db, const QString& sql)
{
    QList<QSqlRecord> out;
    while (avanti(q, db, sql))
        out.append(q.record());
    return out;
}

Snapshot leggiSnapshot(QSqlQuery& q, const QSqlDatabase& db, const QString& sql)
{
    Snapshot s;
    const QSqlRecord intestazione = q.record();
    const int n = intestazione.count();
    s.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        s.columns.append(intestazione.fieldName(i));
    while (avanti(q, db, sql)) {
        QVariantList riga;
        riga.reserve(n);
        for (int i = 0; i < n; ++i)
            riga.append(q.value(i));
        s.rows.append(std::move(riga));
    }
    return s;
}

} // namespace

std::optional<QSqlRecord> Database::first(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return primoRecord(q, db_, sql);
}

std::optional<QSqlRecord> Database::first(const QString& sql, const QVariantMap& values)
{
    QSqlQuery& q = run(sql, {}, &values);
    const Finish finito(q);
    return primoRecord(q, db_, sql);
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return avanti(q, db_, sql) ? q.value(0) : QVariant();
}

QList<QSqlRecord> Database::records(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return tuttiRecord(q, db_, sql);
}

QList<QSqlRecord> Database::records(const QString& sql, const QVariantMap& values)
{
    QSqlQuery& q = run(sql, {}, &values);
    const Finish finito(q);
    return tuttiRecord(q, db_, sql);
}

Snapshot Database::snapshot(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return leggiSnapshot(q, db_, sql);
}

Snapshot Database::snapshot(const QString& sql, const QVariantMap& values)
{
    QSqlQuery& q = run(sql, {}, &values);
    const Finish finito(q);
    return leggiSnapshot(q, db_, sql);
}

ListStatement listStatement(const ListQuery& q, const QString& columns)
{
    ListStatement s{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + q.table, q.values};
    if (!q.where.isEmpty())
        s.sql += QStringLiteral(" WHERE ") + q.where;
    if (!q.orderBy.isEmpty())
        s.sql += QStringLiteral(" ORDER BY ") + q.orderBy;
    if (q.limit > 0) {
        s.sql += QStringLiteral(" LIMIT ?");
        s.values.append(q.limit);
    }
    return s;
}

Snapshot Database::snapshot(const ListQuery& query)
{
    const ListStatement s = listStatement(query, QStringLiteral("*"));
    return snapshot(s.sql, s.values);
}

QList<qint64> Database::rowIds(const ListQuery& query)
{
    const ListStatement s = listStatement(query, QStringLiteral("rowid"));
    QSqlQuery& q = run(s.sql, s.values, nullptr);
    const Finish finito(q);
    QList<qint64> out;
    while (avanti(q, db_, s.sql))
        out.append(q.value(0).toLongLong());
    return out;
}

Snapshot Database::rowsByIds(const QString& table, const QList<qint64>& ids, MissingRow missing)
{
    if (ids.isEmpty()) {
        Snapshot vuoto;
        vuoto.columns = columns(table);
        return vuoto;
    }
    // One "?" per id: the statement's text depends only on how many ids there are.
    QString segnaposti = QStringLiteral("?");
    for (qsizetype i = 1; i < ids.size(); ++i)
        segnaposti += QStringLiteral(",?");
    QVariantList valori;
    valori.reserve(ids.size());
    for (qint64 id : ids)
        valori.append(id);
    Snapshot letti = snapshot(QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" WHERE rowid IN (")
                                  + segnaposti + QLatin1Char(')'),
                              valori);

    QHash<qint64, qsizetype> posizione;
    for (qsizetype r = 0; r < letti.rowCount(); ++r)
        posizione.insert(letti.rows.at(r).at(0).toLongLong(), r);
    Snapshot out;
    out.columns = letti.columns.mid(1);
    out.rows.reserve(ids.size());
    for (qint64 id : ids) {
        const auto it = posizione.constFind(id);
        if (it != posizione.constEnd())
            out.rows.append(letti.rows.at(*it).mid(1));
        else if (missing == MissingRow::Empty)
            out.rows.append(QVariantList());
    }
    return out;
}

QStringList Database::columns(const QString& table)
{
    QStringList out;
    const QSqlRecord r = db_.record(table);
    for (int i = 0; i < r.count(); ++i)
        out.append(r.fieldName(i));
    return out;
}

// ---------------------------------------------------------------- Database: transactions and upkeep

// Transactions nest: an operation that keeps its own steps together (add-or-rewrite) can run inside
// a caller's larger transaction, as a savepoint.
void Database::begin()
{
    if (depth_ == 0)
        checkFreeSpace(path_);
    exec(depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT livello%1").arg(depth_));
    ++depth_;
}

void Database::commit()
{
    Q_ASSERT(depth_ > 0);
    exec(depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE livello%1").arg(depth_ - 1));
    --depth_;
}

void Database::rollback()
{
    Q_ASSERT(depth_ > 0);
    --depth_;
    if (depth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO livello%1").arg(depth_));
        exec(QStringLiteral("RELEASE livello%1").arg(depth_));
    }
}

void Database::compact()
{
    exec(QStringLiteral("VACUUM"));
    pragma(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

Transaction::Transaction(Database& db)
    : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        db_.rollback();
    } catch (const DatabaseError&) {
        // the transaction is gone already (the connection rolled it back itself)
    }
}

void Transaction::commit()
{
    db_.commit();
    open_ = false;
}

} // namespace platform

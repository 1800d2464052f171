#include "Database.h"

#include "ConnessioneAperta.h"
#include "platform/DiskSpace.h"
#include "Giornale.h"
#include "LetturaMotore.h"
#include "CondizioniPiegate.h"
#include "WalCheckpointer.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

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
// smallest, 512, when the header cannot be read: the most pages a journal of a given size can hold. The
// header is read through SQLite's own file layer, never with a descriptor of our own: closing that would
// drop every lock this process holds on the file, while SQLite keeps the descriptors it opens for a file
// that its connections hold locks on until they release them.
qint64 dimensionePagina(const QString& path)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return 512;
    QByteArray completo(vfs->mxPathname + 1, '\0');
    if (vfs->xFullPathname(vfs, QFile::encodeName(path).constData(), int(completo.size()), completo.data())
        != SQLITE_OK)
        return 512;
    const sqlite3_filename nome = sqlite3_create_filename(completo.constData(), "", "", 0, nullptr);
    if (!nome)
        return 512;
    std::vector<char> spazio(std::size_t(vfs->szOsFile), 0);
    auto* file = reinterpret_cast<sqlite3_file*>(spazio.data());
    int flags = 0;
    unsigned char intestazione[18] = {};
    const bool letta = vfs->xOpen(vfs, nome, file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &flags) == SQLITE_OK
                       && file->pMethods
                       && file->pMethods->xRead(file, intestazione, int(sizeof intestazione), 0) == SQLITE_OK;
    if (file->pMethods)
        file->pMethods->xClose(file);
    sqlite3_free_filename(nome);
    if (!letta)
        return 512;
    const qint64 valore = (qint64(intestazione[16]) << 8) | intestazione[17];
    if (valore == 1)
        return 65536;
    if (valore < 512 || valore > 32768 || (valore & (valore - 1)) != 0)
        return 512;
    return valore;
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

DatabaseError::DatabaseError(Kind kind, QString text, QString detail, QString movedTo, bool pending)
    : kind_(kind)
    , text_(std::move(text))
    , detail_(std::move(detail))
    , movedTo_(std::move(movedTo))
    , pending_(pending)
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

// ---------------------------------------------------------------- the connections

namespace {

// The threads whose connections another thread works with for them (Database::Lend), each once at a time.
struct Prestiti
{
    std::mutex mutex;
    std::condition_variable reso;
    std::vector<std::thread::id> fili;
    std::atomic<int> quanti = 0; // fili's size, read without the lock by every use of the database
    std::atomic<quint64> attese = 0;

    bool prestato(std::thread::id filo) const { return std::find(fili.cbegin(), fili.cend(), filo) != fili.cend(); }
};

Prestiti& prestiti()
{
    // Never destroyed: a lend may go on a thread that outlives the static objects.
    static auto* p = new Prestiti;
    return *p;
}

// `filo` lent, once no other lend of it is on; with `seLibero`, not at all when one is on (false).
bool presta(std::thread::id filo, bool seLibero)
{
    Prestiti& p = prestiti();
    std::unique_lock blocco(p.mutex);
    if (seLibero && p.prestato(filo))
        return false;
    p.reso.wait(blocco, [&] { return !p.prestato(filo); });
    p.fili.push_back(filo);
    ++p.quanti;
    return true;
}

void restituisci(std::thread::id filo)
{
    Prestiti& p = prestiti();
    {
        const std::lock_guard blocco(p.mutex);
        p.fili.erase(std::find(p.fili.begin(), p.fili.end(), filo));
        --p.quanti;
    }
    p.reso.notify_all();
}

// A use of the database on the calling thread: while its connections are lent, it waits for them to be given back.
void attendiIlPrestito()
{
    Prestiti& p = prestiti();
    if (p.quanti.load() == 0)
        return;
    const std::thread::id io = std::this_thread::get_id();
    std::unique_lock blocco(p.mutex);
    if (!p.prestato(io))
        return;
    ++p.attese;
    p.reso.wait(blocco, [&] { return !p.prestato(io); });
}

// The failures after which a connection is still sound: a statement's own error (a wrong column, a
// value out of range), a refused key and a lock held elsewhere. After any other (an input/output error,
// a damaged or replaced file, a full disk) it is closed rather than kept.
bool connessioneIntegra(const QSqlError& e)
{
    bool ok = false;
    const int primario = e.nativeErrorCode().toInt(&ok) & 0xff;
    return ok
           && (primario == SQLITE_ERROR || primario == SqliteBusy || primario == SqliteLocked
               || primario == SqliteConstraint || primario == SQLITE_MISMATCH || primario == SQLITE_RANGE);
}

bool occupato(int esito)
{
    return (esito & 0xff) == SqliteBusy || (esito & 0xff) == SqliteLocked;
}

// After each commit: once the journal holds WalCheckpointPages pages, SQLite's own automatic checkpoint, taken
// in the turn of the file's journal (Giornale) like every other checkpoint of the station: a passive one, which
// gives way to a checkpoint of the station's under way (that one folds back what this would have).
int dopoIlCommit(void* connessione, sqlite3* h, const char*, int frame)
{
    auto* c = static_cast<ConnessioneAperta*>(connessione);
    if (frame >= WalCheckpointPages && c->giornale)
        c->giornale->riporta(h);
    return SQLITE_OK;
}

} // namespace

ConnessioneAperta::ConnessioneAperta(QString percorso)
    : nome(nuovoNomeConnessione())
    , percorso(std::move(percorso))
    , filo(std::this_thread::get_id())
{
}

sqlite3* ConnessioneAperta::handle() const
{
    const QVariant h = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                                 : nullptr;
}

bool ConnessioneAperta::suoiFile() const
{
    if (!file.database) {
        // Still opening, its files not known yet: the database its descriptor reads.
        int spostato = 0;
        sqlite3* h = handle();
        return !h || sqlite3_file_control(h, "main", SQLITE_FCNTL_HAS_MOVED, &spostato) != SQLITE_OK || !spostato;
    }
    const FileDatabase ora = identitaFile(QFile::encodeName(percorso));
    return ora.database == file.database && (!file.giornale || ora.giornale == file.giornale)
           && (!file.indice || ora.indice == file.indice);
}

void ConnessioneAperta::conosciuta(const FileDatabase& trovati)
{
    file = trovati;
    Giornale::aggiungi(*this);
    if (std::exchange(scrittoPrima, false))
        giornale->scritto();
}

void ConnessioneAperta::chiudi()
{
    if (nome.isEmpty())
        return;
    prepared.clear();
    transient.reset();
    if (sqlite3* h = handle()) {
        // The engine's own close would fold the journal back and delete it, with its index, by the names it
        // opened, which may be another file's by then (a copy put back while it closes): never. The station
        // cuts its journals itself before it lets its connections go (ConnessioniTenute::chiudi); a file that
        // is no longer all its own under its name has its journal follow it.
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (file.database && giornale && !suoiFile())
            giornale->seguiIlFile();
    }
    Giornale::togli(*this);
    db.close(); // SQLite rolls back a transaction still open: nothing half-done is ever committed
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
    nome.clear();
}

void ConnessioneAperta::fallisci(const QSqlError& e, const QString& sql)
{
    if (!connessioneIntegra(e))
        daNonTenere = true;
    sqlite3* h = handle();
    throw errore(e, sql, h ? sqlite3_system_errno(h) : 0);
}

void ConnessioneAperta::giornaleWal()
{
    if (!walRinviato)
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        fallisci(q.lastError(), QStringLiteral("PRAGMA journal_mode = WAL"));
    walRinviato = false;
    // The journal and index the switch made beside the file are its own from now on.
    if (file.database) {
        const FileDatabase ora = identitaFile(QFile::encodeName(percorso));
        if (ora.database == file.database) {
            file.giornale = ora.giornale;
            file.indice = ora.indice;
            if (giornale)
                giornale->conosci(ora);
        }
    }
}

namespace {

// A connection no longer used: closed, unless its files are no longer all its own under its name and its
// journal holds frames its file has not got (another program held the fold back `attesaMs`): then the file's
// journal keeps it until they are folded (Giornale::trattieni), the journal beside the file meanwhile.
void congeda(std::unique_ptr<ConnessioneAperta> c, int attesaMs)
{
    Giornale* g = c->giornale;
    if (!g || c->suoiFile())
        return;
    g->seguiIlFile();
    if (!g->nelFile()) {
        if (sqlite3* h = c->handle())
            g->taglia(h, attesaMs);
    }
    // Kept wherever a name may still lead to the file: where it went, or a place the station cannot look at.
    if (!g->nelFile() && !g->posizione().nessuno())
        Giornale::trattieni(std::move(c));
}

// The connections a thread keeps between the operations that use them, the most recently used last.
class ConnessioniTenute
{
public:
    // Two connections of one file cover a caller that holds one (a grid, a print run) while its steps
    // open another; a thread working on many files in turn keeps only the latest.
    static constexpr std::size_t PerFile = 2;
    static constexpr std::size_t InTutto = 16;

    // The thread ends: its connections close, or stay with their file's journal (congeda).
    ~ConnessioniTenute() { chiudi({}, 0); }

    // A kept connection of the file `percorso` whose files are still `file`; those of that file that
    // are no longer on its files are let go of (congeda).
    std::unique_ptr<ConnessioneAperta> prendi(const QString& percorso, const FileDatabase& file)
    {
        std::unique_ptr<ConnessioneAperta> trovata;
        for (auto it = libere_.end(); it != libere_.begin();) {
            --it;
            if ((*it)->percorso != percorso)
                continue;
            if ((*it)->file == file) {
                if (trovata)
                    continue;
                trovata = std::move(*it);
                it = libere_.erase(it);
                continue;
            }
            std::unique_ptr<ConnessioneAperta> altra = std::move(*it);
            it = libere_.erase(it);
            congeda(std::move(altra), 0);
        }
        return trovata;
    }

    void rendi(std::unique_ptr<ConnessioneAperta> connessione)
    {
        const QString percorso = connessione->percorso;
        libere_.push_back(std::move(connessione));
        std::vector<std::unique_ptr<ConnessioneAperta>> via;
        std::size_t stessoFile = 0;
        for (auto it = libere_.end(); it != libere_.begin();) {
            --it;
            if ((*it)->percorso == percorso && ++stessoFile > PerFile) {
                via.push_back(std::move(*it));
                it = libere_.erase(it);
            }
        }
        while (libere_.size() > InTutto) {
            via.push_back(std::move(libere_.front()));
            libere_.erase(libere_.begin());
        }
        for (auto& c : via)
            congeda(std::move(c), 0);
    }

    // The kept connections of `percorso` (every one, when empty) let go of, waiting `attesaMs` at most for
    // other programs where a journal still holds frames of a file that left its name.
    void chiudi(const QString& percorso, int attesaMs)
    {
        std::vector<std::unique_ptr<ConnessioneAperta>> via;
        for (auto it = libere_.begin(); it != libere_.end();) {
            if (percorso.isEmpty() || (*it)->percorso == percorso) {
                via.push_back(std::move(*it));
                it = libere_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& c : via) {
            // What it wrote goes into the file before it closes: its close folds nothing (ConnessioneAperta::chiudi).
            if (Giornale* g = c->giornale; g && g->daTagliare() && c->suoiFile())
                if (sqlite3* h = c->handle())
                    g->taglia(h, attesaMs);
            congeda(std::move(c), attesaMs);
        }
    }

private:
    std::vector<std::unique_ptr<ConnessioneAperta>> libere_;
};

thread_local ConnessioniTenute tenute;

// A failure while a new connection is made ready (its settings, its schema): the opening failed.
[[noreturn]] void aperturaFallita(const DatabaseError& e, const QString& path)
{
    if (e.kind() == DatabaseError::Kind::Other)
        throw DatabaseError(DatabaseError::Kind::Open,
                            QStringLiteral("Impossibile aprire il database ") + path + QStringLiteral(": ") + e.text(),
                            e.detail());
    throw e;
}

} // namespace

// ---------------------------------------------------------------- Database: life cycle

Database::Database(const QString& path, const QStringList& schema, IfMissing ifMissing)
    : path_(path)
{
    attendiIlPrestito();
    const QString assoluto = percorsoReale(path);
    FileDatabase file = fileDatabase(assoluto);
    // The journals of files that were opened under this name and left it follow their files first: what
    // SQLite opens under the name is then that file's own journal, never the old file's laid over it.
    if (Giornale::primaDiAprire(assoluto, file))
        file = fileDatabase(assoluto);
    const bool crea = ifMissing == IfMissing::Create;
    if (!file.database && !crea)
        throw DatabaseError(DatabaseError::Kind::Missing,
                            QStringLiteral("Il database %1 non esiste.").arg(QDir::toNativeSeparators(path)), path);
    c_ = tenute.prendi(assoluto, file);
    if (!c_) {
        c_ = std::make_unique<ConnessioneAperta>(assoluto);
        apri(file.database.has_value(), crea);
    }
    try {
        if (crea && !schema.isEmpty() && !c_->schemaVisto)
            creaSchema(schema, file.database.has_value());
    } catch (const DatabaseError& e) {
        c_.reset();
        aperturaFallita(e, path);
    }
    if (c_->file.database)
        return;
    // Once open (and made), the files it opened: a connection that has no journal beside its file is
    // not kept. Nor is one whose file was replaced while it opened: which of the two it holds is not
    // known, so it is not told to the file's journal either.
    const FileDatabase trovati = fileDatabase(assoluto);
    if (file.database && trovati.database != file.database) {
        c_->file = trovati;
        c_->daNonTenere = true;
        c_->ignota = true;
        return;
    }
    c_->conosciuta(trovati);
    if (!c_->file.interi())
        c_->daNonTenere = true;
}

void Database::apri(bool esisteva, bool crea)
{
    const QString& path = c_->percorso;
    const QFileInfo info(path);
    // A missing file is created: a write. An existing one is only opened.
    if (!esisteva) {
        checkFreeSpace(path);
    } else if (qint64 libero = 0, serve = roomToOpen(path); DiskSpace::belowMargin(path, serve, &libero)) {
        throw discoPieno(TestoDiscoPienoApertura, path, libero, serve);
    }
    if (!esisteva && !QDir().mkpath(info.absolutePath()))
        throw DatabaseError(DatabaseError::Kind::Open,
                            QStringLiteral("Impossibile creare la cartella del database ") + info.absolutePath());

    QSqlDatabase& db = c_->db;
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c_->nome);
    if (crea) {
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    } else {
        // Opened read-write but never created: a file removed since it was found above stays missing.
        db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(BusyTimeoutMs));
    }
    if (!db.open()) {
        const QString detail = db.lastError().text();
        c_.reset();
        throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("Impossibile aprire il database ") + path,
                            detail);
    }

    try {
        sqlite3* handle = c_->handle();
        if (!RegistraPiegatura(handle))
            throw DatabaseError(DatabaseError::Kind::Other,
                                QStringLiteral("Impossibile preparare il confronto dei testi"));
        pragma(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
        // A file made here is switched to WAL at once. An existing one is only asked its mode, a read (a file
        // that is not a database fails here, untouched): out of WAL mode it keeps every byte until this
        // layer writes to it (giornaleWal), since the caller may yet find that it is not its file.
        if (!esisteva) {
            pragma(QStringLiteral("PRAGMA journal_mode = WAL"));
        } else {
            QSqlQuery modo(c_->db);
            if (!modo.exec(QStringLiteral("PRAGMA journal_mode")))
                c_->fallisci(modo.lastError(), QStringLiteral("PRAGMA journal_mode"));
            c_->walRinviato = !modo.next()
                              || modo.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0;
        }
        pragma(QStringLiteral("PRAGMA synchronous = FULL"));
        pragma(QStringLiteral("PRAGMA foreign_keys = ON"));
        // SQLite's automatic checkpoint, in the turn of the file's journal (dopoIlCommit).
        sqlite3_wal_hook(handle, &dopoIlCommit, c_.get());
        pragma(QStringLiteral("PRAGMA journal_size_limit = %1").arg(WalSizeLimitBytes));
    } catch (const DatabaseError& e) {
        c_.reset();
        aperturaFallita(e, path);
    }
}

void Database::creaSchema(const QStringList& schema, bool esisteva)
{
    // A file made by an interrupted creation holds no schema at all: create it as if it were missing.
    if (!esisteva || scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0) {
        Transaction t(*this);
        for (const QString& statement : schema)
            exec(statement);
        t.commit();
    }
    c_->schemaVisto = true;
}

bool Database::examined() const
{
    return c_ && c_->esaminata;
}

void Database::setExamined()
{
    if (c_)
        c_->esaminata = true;
}

Database::Database(Database&& other) noexcept
    : path_(std::move(other.path_))
    , c_(std::move(other.c_))
    , depth_(std::exchange(other.depth_, 0))
    , ultimo_(other.ultimo_)
{
}

void Database::segnaCommit(quint64 numero)
{
    if (c_->giornale)
        ultimo_ = {c_->giornale->serie, numero};
}

CommitMark Database::lastCommit() const
{
    return ultimo_;
}

bool Database::reachedNoFile(const CommitMark& mark)
{
    return mark.count > 0 && Giornale::senzaFile(mark.journal, mark.count);
}

Database::~Database()
{
    if (!c_)
        return;
    attendiIlPrestito();
    c_->transient.reset();
    // A transaction left open is rolled back, as closing would: nothing half-done is ever committed.
    sqlite3* handle = c_->handle();
    if (depth_ > 0 || (handle && !sqlite3_get_autocommit(handle))) {
        QSqlQuery q(c_->db);
        if (!q.exec(QStringLiteral("ROLLBACK")))
            c_->daNonTenere = true;
    }
    if (c_->filo != std::this_thread::get_id())
        return; // closed with c_
    if (c_->daNonTenere)
        congeda(std::move(c_), 0);
    else
        tenute.rendi(std::move(c_));
}

void Database::closeIdle(const QString& path)
{
    attendiIlPrestito();
    tenute.chiudi(path.isEmpty() ? QString() : percorsoReale(path), WrittenJournalsWaitMs);
}

QList<JournalLeft> Database::closeAll()
{
    closeIdle();
    QList<JournalLeft> rimasti = Giornale::chiudiTutti(WrittenJournalsWaitMs);
    rimasti += Giornale::perditeDaDire();
    return rimasti;
}

bool Database::foldKeptJournals(const QString& path, int waitMs)
{
    const QString assoluto = percorsoReale(path);
    bool tutti = true;
    for (const std::shared_ptr<Giornale>& g : Giornale::tutti()) {
        if (g->nome != assoluto || !g->haCustode())
            continue;
        g->seguiIlFile();
        const std::optional<Giornale::Taglio> t = g->riportaCustode(waitMs);
        tutti = tutti && (!t || t->nelFile);
    }
    return tutti;
}

Database::Lend::Lend()
    : lender_(std::this_thread::get_id())
{
    presta(lender_, false);
}

Database::Lend::~Lend()
{
    restituisci(lender_);
}

quint64 Database::lendWaits()
{
    return prestiti().attese.load();
}

QList<JournalLeft> Database::waitingJournals()
{
    return Giornale::inAttesa();
}

QStringList Database::checkJournals()
{
    return Giornale::verifica();
}

quint64 Database::journalTurnWaits()
{
    return Giornale::turniAttesi();
}

void Database::setWaitClock(WaitClock clock)
{
    Giornale::impostaOrologio(std::move(clock));
}

const QString& Database::filePath() const
{
    return c_->percorso;
}

QString Database::filePathOf(const QString& path)
{
    return percorsoReale(path);
}

QString Database::journalOf(const QString& file)
{
    return nomeGiornale(file);
}

QSqlDatabase& Database::connection()
{
    attendiIlPrestito();
    return c_->db;
}

sqlite3* Database::handle() const
{
    attendiIlPrestito();
    return c_ ? c_->handle() : nullptr;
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

bool Database::writesOnItsOwn(const QString& sql, const QSqlQuery& q) const
{
    // Within a transaction, and for its begin, begin() and commit() see to both.
    if (depth_ > 0 || sql.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive))
        return false;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(h.constData());
    // Transaction control counts as reading: a commit or rollback is never held back.
    return statement && !sqlite3_stmt_readonly(statement);
}

void Database::checkFilesUnderName()
{
    attendiIlPrestito();
    // A connection that opened while its file was replaced holds one of the two, which is not known: what it
    // wrote could reach a file no longer under the name, and nothing would follow it there.
    if (c_->suoiFile() && !c_->ignota)
        return;
    c_->daNonTenere = true;
    // Seen to leave the name: its journal follows the file at once, while this connection goes on holding it.
    if (c_->giornale)
        c_->giornale->seguiIlFile();
    throw DatabaseError(DatabaseError::Kind::Replaced,
                        QStringLiteral("Il database %1 è stato spostato, sostituito o eliminato mentre era in uso: "
                                       "la modifica non vi è stata registrata.")
                            .arg(QDir::toNativeSeparators(c_->percorso)),
                        c_->percorso);
}

void Database::written()
{
    // Counted by its journal as it began (Giornale::CommitInCorso); a connection whose files are not known yet
    // tells it once they are.
    if (!c_->giornale)
        c_->scrittoPrima = true;
    IdleWalTruncator::written(c_->percorso);
}

bool Database::truncateJournal(int waitMs)
{
    attendiIlPrestito();
    sqlite3* h = c_->handle();
    if (!h)
        return false;
    const int esito = c_->giornale ? c_->giornale->taglia(h, waitMs).esito : Giornale::tagliaSenzaGiornale(h, waitMs);
    if (esito != SQLITE_OK && !occupato(esito))
        c_->daNonTenere = true;
    return esito == SQLITE_OK;
}

QList<JournalLeft> Database::cutJournals(int attesaMs, const QStringList& tryOnce, std::thread::id perIlFilo)
{
    QList<JournalLeft> rimasti = tagliaGiornali(attesaMs, tryOnce, perIlFilo);
    // What the cuts found, among the rest.
    rimasti += Giornale::perditeDaDire();
    return rimasti;
}

QList<JournalLeft> Database::tagliaGiornali(int attesaMs, const QStringList& tryOnce, std::thread::id perIlFilo)
{
    attendiIlPrestito();
    const std::thread::id filo = perIlFilo == std::thread::id() ? std::this_thread::get_id() : perIlFilo;
    // Another thread's connections, used for it while it waits: lent for the cut, unless they are lent already (to
    // this caller, which runs the cut for it).
    const bool prestato = filo != std::this_thread::get_id() && presta(filo, true);
    const auto restituzione = qScopeGuard([&] {
        if (prestato)
            restituisci(filo);
    });
    QList<JournalLeft> rimasti;
    for (const std::shared_ptr<Giornale>& g : Giornale::tutti()) {
        const Posizione pos = g->posizione();
        const bool sotto = pos.nome() && pos.percorso == g->nome;
        const int waitMs = !tryOnce.isEmpty() && tryOnce.contains(pos.percorso) ? 0 : attesaMs;
        // Moved away: its journal follows it first (or, with no name left, what the file lacked is recorded as
        // reaching no file, Giornale::perditeDaDire, and nothing of it is to be cut any more).
        if (!sotto)
            g->seguiIlFile();
        if (!g->daTagliare() && !g->haCustode() && (sotto || g->nelFile()))
            continue;
        // A transaction of this thread's on the file holds what the cut must take: waiting for it would only wait
        // its whole limit, on itself, and blame another program. A write's is left for the next call (a message
        // shown within a pallet's commit, the operation's end coming after it); inside a read of its own, what it
        // can be is folded into the file, and the cut is left to the idle truncation.
        const Giornale::Transazione qui = g->transazioneDi(filo);
        if (qui == Giornale::Transazione::Scrittura)
            continue;
        if (pos.nessuno())
            continue;
        std::optional<Giornale::Taglio> taglio = g->tagliaConLeSue(waitMs, filo);
        if (!taglio && sotto) {
            // None of this thread's holds it: a connection of its own, on the file under the name.
            try {
                Database db(g->nome, {}, IfMissing::Refuse);
                if (db.c_->giornale == g.get())
                    taglio = g->taglia(db.c_->handle(), waitMs);
            } catch (const DatabaseError&) {
            }
        }
        if (qui == Giornale::Transazione::Lettura || (taglio && taglio->esito == SQLITE_OK))
            continue;
        const bool nelFile = taglio ? taglio->nelFile : g->nelFile();
        if (!sotto && nelFile) {
            // Moved away, and every frame is in the file where it went: nothing waits for it, and its journal,
            // beside it, holds nothing it lacks.
            g->perso();
            continue;
        }
        rimasti.append(g->rimasto(nelFile));
    }
    return rimasti;
}

QStringList Database::cutWrittenJournals(int waitMs)
{
    // Writes that reached no file are left to be told by the next operation's end, or the close.
    QStringList file;
    for (const JournalLeft& r : tagliaGiornali(waitMs, {}, {}))
        file.append(r.file);
    return file;
}

bool Database::foldJournal()
{
    attendiIlPrestito();
    sqlite3* h = c_->handle();
    return h && c_->giornale && c_->giornale->riporta(h);
}

void Database::pragma(const QString& statement)
{
    QSqlQuery q(c_->db);
    if (!q.exec(statement))
        c_->fallisci(q.lastError(), statement);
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
void legaEdEsegui(QSqlQuery& q, ConnessioneAperta& c, const QString& sql, const QVariantList& positional,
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
        c.fallisci(q.lastError(), sql);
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
    attendiIlPrestito();
    // A connection that runs texts built on the fly (a grid's filters) keeps no more than these.
    constexpr std::size_t MaxPrepared = 64;

    QStringList names;
    if (named) {
        for (auto it = named->cbegin(); it != named->cend(); ++it)
            names.append(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key());
    }
    const qsizetype count = named ? -1 : positional.size();
    ConnessioneAperta& c = *c_;

    auto it = c.prepared.find(sql);
    // Values bound once stay bound: a call with other values than the last one's prepares afresh, so
    // that a missing value is refused by the driver rather than taken from the call before.
    if (it != c.prepared.end() && (it->second.positional != count || it->second.names != names)) {
        c.prepared.erase(it);
        it = c.prepared.end();
    }
    if (it == c.prepared.end()) {
        QSqlQuery q(c.db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            c.fallisci(q.lastError(), sql);
        // A pragma is not kept: it may act when it is prepared rather than when it is run. Nor is a
        // statement whose rows may change shape ("*" in its text): the engine compiles a kept statement
        // again within its run when the schema changed meanwhile (here or in another program), while
        // the driver reads its rows with the columns it had before, and a "*" of a table that gained a
        // column would be read past its end. Columns named one by one stay as many.
        const bool pragma = sql.trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive);
        if (pragma || (sql.contains(QLatin1Char('*')) && restituisceRighe(q))) {
            // A connection whose settings a caller changed is not handed to the next one.
            if (pragma && sql.contains(QLatin1Char('=')))
                c.daNonTenere = true;
            c.transient.emplace(std::move(q));
            const bool daSola = writesOnItsOwn(sql, *c.transient);
            if (daSola) {
                beforeWritingAlone();
                // A checkpoint or a setting writes no data: the file keeps its journal mode.
                if (!pragma)
                    c.giornaleWal();
            }
            {
                std::optional<Giornale::CommitInCorso> inCorso;
                if (daSola && !pragma)
                    inCorso.emplace(c.giornale);
                legaEdEsegui(*c.transient, c, sql, positional, names, named);
                if (inCorso)
                    segnaCommit(inCorso->numero());
            }
            // A checkpoint or a setting commits no data of its own: no journal waits to be cut for it, and the
            // idle journal's truncation is not put off by a checkpointer's steps.
            if (daSola && !pragma)
                afterWritingAlone();
            return *c.transient;
        }
        if (c.prepared.size() >= MaxPrepared)
            c.prepared.clear();
        it = c.prepared.emplace(sql, ConnessioneAperta::Prepared{std::move(q), count, names}).first;
    }

    QSqlQuery& q = it->second.query;
    const bool daSola = writesOnItsOwn(sql, q);
    if (daSola) {
        beforeWritingAlone();
        c.giornaleWal();
    }
    try {
        // A write on its own is a commit: counted from before it begins, as commit() counts one.
        std::optional<Giornale::CommitInCorso> inCorso;
        if (daSola)
            inCorso.emplace(c.giornale);
        legaEdEsegui(q, c, sql, positional, names, named);
        if (inCorso)
            segnaCommit(inCorso->numero());
    } catch (const DatabaseError&) {
        // A statement whose last step failed reports that failure again when it is next reset: it is
        // prepared afresh next time.
        c.prepared.erase(it);
        throw;
    }
    if (daSola)
        afterWritingAlone();
    return q;
}

// A statement that writes outside a transaction commits as it runs (unless a transaction was begun by
// hand): it is held to what a transaction's begin and commit are held to.
void Database::beforeWritingAlone()
{
    checkFreeSpace(path_);
    if (sqlite3* h = c_->handle(); h && sqlite3_get_autocommit(h))
        checkFilesUnderName();
}

void Database::afterWritingAlone()
{
    if (sqlite3* h = c_->handle(); h && sqlite3_get_autocommit(h))
        committed();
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
bool avanti(QSqlQuery& q, ConnessioneAperta& c, const QString& sql)
{
    if (q.next())
        return true;
    if (q.lastError().type() != QSqlError::NoError)
        c.fallisci(q.lastError(), sql);
    return false;
}

std::optional<QSqlRecord> primoRecord(QSqlQuery& q, ConnessioneAperta& c, const QString& sql)
{
    if (!avanti(q, c, sql))
        return std::nullopt;
    return q.record();
}

QList<QSqlRecord> tuttiRecord(QSqlQuery& q, ConnessioneAperta& c, const QString& sql)
{
    QList<QSqlRecord> out;
    while (avanti(q, c, sql))
        out.append(q.record());
    return out;
}

Snapshot leggiSnapshot(QSqlQuery& q, ConnessioneAperta& c, const QString& sql)
{
    Snapshot s;
    const QSqlRecord intestazione = q.record();
    const int n = intestazione.count();
    s.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        s.columns.append(intestazione.fieldName(i));
    while (avanti(q, c, sql)) {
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
    return primoRecord(q, *c_, sql);
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return avanti(q, *c_, sql) ? q.value(0) : QVariant();
}

QList<QSqlRecord> Database::records(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return tuttiRecord(q, *c_, sql);
}

QList<QSqlRecord> Database::records(const QString& sql, const QVariantMap& values)
{
    QSqlQuery& q = run(sql, {}, &values);
    const Finish finito(q);
    return tuttiRecord(q, *c_, sql);
}

Snapshot Database::snapshot(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = run(sql, values, nullptr);
    const Finish finito(q);
    return leggiSnapshot(q, *c_, sql);
}

namespace {

// A read through the engine's own interface, its text reaching the engine as written: each "?" is numbered
// as it is read. The driver would rename every "?" (":0", ":1", ...), which the engine then looks up name
// by name in a list walked from its start, so that a statement with thousands of values (those a filter
// matches, a page's row ids) would cost the square of their number to prepare, and the cost twice where
// its plan looked at a bound value. A failure is thrown with the engine's text, as the driver's are; the
// statement is finished when the read goes, so no read stays open between two calls.
class LetturaDiretta
{
public:
    LetturaDiretta(ConnessioneAperta& c, const QString& sql, const QVariantList& valori)
        : c_(c)
        , sql_(sql)
        , h_(c.handle())
    {
        if (!h_)
            throw DatabaseError(DatabaseError::Kind::Other, QStringLiteral("Errore del database: connessione chiusa"),
                                sql);
        if (prepara(h_, {sql, valori}, &s_) != SQLITE_OK)
            fallisci();
    }
    ~LetturaDiretta() { sqlite3_finalize(s_); }
    LetturaDiretta(const LetturaDiretta&) = delete;
    LetturaDiretta& operator=(const LetturaDiretta&) = delete;

    sqlite3_stmt* statement() const { return s_; }
    // The next row; false after the last. A step that fails part way is thrown, never taken for the end.
    bool avanti()
    {
        const int esito = sqlite3_step(s_);
        if (esito == SQLITE_ROW)
            return true;
        if (esito != SQLITE_DONE)
            fallisci();
        return false;
    }

private:
    [[noreturn]] void fallisci()
    {
        const QString codice = QString::number(sqlite3_extended_errcode(h_));
        const QString testo = QString::fromUtf8(sqlite3_errmsg(h_));
        sqlite3_finalize(s_);
        s_ = nullptr;
        c_.fallisci(QSqlError(QString(), testo, QSqlError::StatementError, codice), sql_);
    }

    ConnessioneAperta& c_;
    const QString sql_;
    sqlite3* h_;
    sqlite3_stmt* s_ = nullptr;
};

} // namespace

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
    attendiIlPrestito();
    const ListStatement s = listStatement(query, QStringLiteral("rowid"));
    LetturaDiretta lettura(*c_, s.sql, s.values);
    QList<qint64> out;
    while (lettura.avanti())
        out.append(sqlite3_column_int64(lettura.statement(), 0));
    return out;
}

Snapshot Database::rowsByIds(const QString& table, const QList<qint64>& ids, MissingRow missing)
{
    attendiIlPrestito();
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
    Snapshot letti;
    {
        LetturaDiretta lettura(*c_,
                               QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" WHERE rowid IN (")
                                   + segnaposti + QLatin1Char(')'),
                               valori);
        sqlite3_stmt* statement = lettura.statement();
        const int n = sqlite3_column_count(statement);
        // Named as the driver names them.
        for (int i = 0; i < n; ++i)
            letti.columns.append(QString::fromUtf8(sqlite3_column_name(statement, i)).remove(QLatin1Char('"')));
        while (lettura.avanti()) {
            QVariantList riga;
            riga.reserve(n);
            for (int i = 0; i < n; ++i)
                riga.append(valoreColonna(statement, i));
            letti.rows.append(std::move(riga));
        }
    }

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
    attendiIlPrestito();
    QStringList out;
    const QSqlRecord r = c_->db.record(table);
    for (int i = 0; i < r.count(); ++i)
        out.append(r.fieldName(i));
    return out;
}

// ---------------------------------------------------------------- Database: transactions and upkeep

// Transactions nest: an operation that keeps its own steps together (add-or-rewrite) can run inside
// a caller's larger transaction, as a savepoint.
void Database::begin()
{
    attendiIlPrestito();
    if (depth_ == 0) {
        checkFreeSpace(path_);
        checkFilesUnderName();
        c_->giornaleWal();
    }
    exec(depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT livello%1").arg(depth_));
    ++depth_;
}

// What is committed is committed into the files under the database's name, or reported as such: they
// are compared with the connection's inside the write transaction, right before COMMIT (no other
// connection can write meanwhile), and the transaction stays open for its rollback when they differ.
// What remains is another program's rename or removal in the instant between that comparison and the
// commit's write, or while the commit is written and synced: the comparison after the commit finds it,
// and the write is reported as made into the file the connection opened, wherever that is now
// (committed). A rename after that comparison is a copy put back over a write already in the file, as
// any restore of an older copy is.
void Database::commit()
{
    attendiIlPrestito();
    Q_ASSERT(depth_ > 0);
    if (depth_ > 1) {
        exec(QStringLiteral("RELEASE livello%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    checkFilesUnderName();
    {
        // Counted by the file's journal from before it begins: no thread lets go of or removes the journal it is
        // written into while it is (a file moved away meanwhile, say).
        const Giornale::CommitInCorso inCorso(c_->giornale);
        exec(QStringLiteral("COMMIT"));
        segnaCommit(inCorso.numero());
    }
    --depth_;
    committed();
}

void Database::committed()
{
    if (c_->suoiFile()) {
        written();
        return;
    }
    c_->daNonTenere = true;
    Giornale* g = c_->giornale;
    const QString nome = QDir::toNativeSeparators(c_->percorso);
    const Posizione pos = g                   ? g->posizione()
                          : c_->file.database ? posizioneAttuale(*c_->file.database)
                                              : Posizione{Posizione::Stato::Nessuno, {}};
    if (pos.ignota()) {
        // Where the file went cannot be told (a folder the station may not search, a share that does not answer):
        // nothing of its journal is moved or removed on a guess. The write is in the file, or still only in its
        // journal, which the station keeps, and folds into the file once it can tell where the file is.
        const QString giornale = g && !g->giornaleAttuale().isEmpty() ? g->giornaleAttuale()
                                                                      : nomeGiornale(c_->percorso);
        if (g)
            g->seguiIlFile();
        throw DatabaseError(DatabaseError::Kind::CommittedElsewhere,
                            QStringLiteral("Il database %1 è stato spostato mentre vi si registrava una modifica, in "
                                           "un posto che la stazione non riesce a vedere: la modifica è nel file "
                                           "spostato, o solo nel giornale %2, che la stazione tiene e riporterà nel "
                                           "file appena potrà vederlo. Fino ad allora non eliminare %2 e non "
                                           "rimettere al suo posto una copia del database, se non a stazione chiusa.")
                                .arg(nome, QDir::toNativeSeparators(giornale)),
                            c_->percorso, QString(), true);
    }
    const QString dove = pos.percorso;
    if (pos.nessuno()) {
        // No name leads to the file that took the write: nothing of its journal may stay under the name, for a
        // copy put back there to be read with it, however long this connection lives on.
        if (g)
            g->seguiIlFile();
        throw DatabaseError(DatabaseError::Kind::CommittedElsewhere,
                            QStringLiteral("Il database %1 è stato sostituito o eliminato mentre vi si registrava una "
                                           "modifica: la modifica è rimasta nel file che aveva quel nome, che ora non "
                                           "ne ha più nessuno.")
                                .arg(nome),
                            c_->percorso);
    }
    // The write is in the file the connection opened, or in its journal, which stayed under the name (a file
    // moved away leaves its journal behind). The journal goes beside the file first, under its name, so that
    // nothing of it is left under the old name while the fold waits; folded into the file then, the file holds it
    // by itself wherever it went. Another program that reads the file may hold the fold back: the write is then
    // only in the journal beside the file, which is held until the fold goes through.
    if (g)
        g->seguiIlFile();
    const bool riportato = g ? g->taglia(c_->handle(), WrittenJournalsWaitMs).nelFile
                             : Giornale::tagliaSenzaGiornale(c_->handle(), WrittenJournalsWaitMs) == SQLITE_OK;
    if (!riportato) {
        const QString giornale = g && !g->giornaleAttuale().isEmpty() ? g->giornaleAttuale() : nomeGiornale(dove);
        throw DatabaseError(DatabaseError::Kind::CommittedElsewhere,
                            QStringLiteral("Il database %1 è stato spostato in %2 mentre vi si registrava una "
                                           "modifica, e un altro programma lo sta usando: per ora la modifica è solo "
                                           "nel giornale %3, che la stazione riporterà in %2 appena possibile. Fino "
                                           "ad allora %2 si sposta o si copia solo a stazione chiusa, insieme a %3.")
                                .arg(nome, QDir::toNativeSeparators(dove), QDir::toNativeSeparators(giornale)),
                            c_->percorso, dove, true);
    }
    throw DatabaseError(DatabaseError::Kind::CommittedElsewhere,
                        QStringLiteral("Il database %1 è stato spostato in %2 mentre vi si registrava una modifica: la "
                                       "modifica è registrata in %2.")
                            .arg(nome, QDir::toNativeSeparators(dove)),
                        c_->percorso, dove);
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
    (void)truncateJournal(BusyTimeoutMs);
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
    const int depth = db_.depth_;
    try {
        db_.commit();
    } catch (const DatabaseError&) {
        // Committed, but not into the files under the name: there is nothing left to roll back.
        open_ = db_.depth_ == depth;
        throw;
    }
    open_ = false;
}

} // namespace platform

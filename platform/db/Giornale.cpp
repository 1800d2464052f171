#include "Giornale.h"

#include "ConnessioneAperta.h"
#include "WalCheckpointer.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool occupato(int esito)
{
    return (esito & 0xff) == SQLITE_BUSY || (esito & 0xff) == SQLITE_LOCKED;
}

// ---------------------------------------------------------------- the clock of the bounded waits

using Orologio = std::chrono::steady_clock;

std::mutex orologioMutex;
Database::WaitClock orologioAttese;

Orologio::time_point adesso()
{
    const std::lock_guard blocco(orologioMutex);
    return orologioAttese.now ? orologioAttese.now() : Orologio::now();
}

void pausa(int ms)
{
    std::function<void(int)> p;
    {
        const std::lock_guard blocco(orologioMutex);
        p = orologioAttese.pause;
    }
    if (p)
        p(ms);
    else
        sqlite3_sleep(ms); // through the engine's file layer, as its own busy waits sleep
}

// A wait for other programs that ends at `fine`: the pause before the next try, growing from 1 ms to 16 ms,
// never past its end; 0 once it is over.
struct AttesaLimitata
{
    Orologio::time_point fine;
    int passo = 1;

    int prossima()
    {
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(fine - adesso()).count();
        if (resto <= 0)
            return 0;
        const int ms = int(std::min<qint64>(passo, resto));
        passo = std::min(2 * passo, 16);
        return ms;
    }
};

// SQLite's busy handler during a cut: the same bounded wait, through the same clock.
int attendiOccupato(void* attesa, int)
{
    const int ms = static_cast<AttesaLimitata*>(attesa)->prossima();
    if (ms == 0)
        return 0;
    pausa(ms);
    return 1;
}

// Folds the journal of `h` back into its file and cuts it to nothing (a TRUNCATE checkpoint), trying again while
// another program holds it back, until `attesaMs` have passed; the cut synced. SQLite's result, with the frames
// of the journal and those of them in the file (-1 when the checkpoint could not run).
int troncaGiornale(sqlite3* h, int attesaMs, int& frame, int& riportati)
{
    AttesaLimitata attesa{adesso() + std::chrono::milliseconds(attesaMs)};
    sqlite3_busy_handler(h, &attendiOccupato, &attesa);
    int esito = SQLITE_OK;
    for (;;) {
        frame = riportati = -1;
        esito = sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frame, &riportati);
        if (esito == SQLITE_OK || !occupato(esito))
            break;
        // Another checkpoint holds the lock, for which no busy handler is called: tried again.
        const int ms = attesa.prossima();
        if (ms == 0)
            break;
        pausa(ms);
    }
    // The connection's own wait for its next statement, whatever the cut left: another station's write on the
    // file must find it waiting its whole while again.
    sqlite3_busy_timeout(h, Database::BusyTimeoutMs);
    // The checkpoint synced the file before it cut the journal, but not the cut itself: synced too (through the
    // engine's own descriptor of the journal), a power cut cannot bring back frames that a copy put back over
    // the file would then be given.
    if (esito == SQLITE_OK) {
        sqlite3_file* giornale = nullptr;
        if (sqlite3_file_control(h, "main", SQLITE_FCNTL_JOURNAL_POINTER, &giornale) == SQLITE_OK && giornale
            && giornale->pMethods && giornale->pMethods->xSync(giornale, SQLITE_SYNC_NORMAL) != SQLITE_OK)
            esito = SQLITE_IOERR_FSYNC;
    }
    return esito;
}

// The cuts that found the station's own checkpoint of their file under way, and waited for it.
std::atomic<quint64> attesiDelTurno = 0;

// Each time the invariant was broken, described, until verifica() reads them.
std::mutex violazioniMutex;
QStringList violazioni;

void violata(const QString& regola)
{
    const std::lock_guard blocco(violazioniMutex);
    violazioni.append(regola);
}

// ---------------------------------------------------------------- journal files moved and removed

// `da` renamed to `a` unless a file is there already: atomically where the file system can, otherwise by a
// link and an unlink, otherwise by a rename once nothing was found there. No file is opened.
bool spostaSenzaSostituire(const QByteArray& da, const QByteArray& a)
{
    if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (::link(da.constData(), a.constData()) == 0) {
        ::unlink(da.constData());
        return true;
    }
    if (errno == EEXIST || identita(a))
        return false;
    return std::rename(da.constData(), a.constData()) == 0;
}

bool contiene(const std::vector<Identita>& elenco, const std::optional<Identita>& i)
{
    return i && std::find(elenco.cbegin(), elenco.cend(), *i) != elenco.cend();
}

// Whether no program uses the place beside the file `file` (encoded): nothing there but the journal `giornali` and
// index `indici` hold, and what a close left (a journal shorter than its header, as a cut leaves it, and an index
// whose lock no program holds: SQLite's own way of telling). An index beside a journal of the station's own may
// have served another program's writes into it: that place is in use.
bool liberoAccanto(const QByteArray& file, const std::vector<Identita>& giornali, const std::vector<Identita>& indici)
{
    const std::optional<Identita> g = identita(file + "-wal");
    const std::optional<Identita> i = identita(file + "-shm");
    return (!g || (!contiene(giornali, g) && giornaleVuoto(file + "-wal")))
           && (!i || contiene(indici, i) || !indiceTenuto(file + "-shm"));
}

// `da` renamed over `a`, a journal or index that no program holds (what a close left there).
bool sostituisci(const QByteArray& da, const QByteArray& a)
{
    return std::rename(da.constData(), a.constData()) == 0;
}

// Writes that reached no file under any name: the commits of `file` after `dopo`, up to `fino`. Kept for the
// process's life (a few, when any), told once.
struct Perdita
{
    quint64 serie = 0; // the journal object's
    quint64 dopo = 0;
    quint64 fino = 0;
    JournalLeft detto;
    bool daDire = true;
};
std::mutex perditeMutex;
std::vector<Perdita> perdite;

std::atomic<quint64> ultimaSerie = 0;

} // namespace

// ---------------------------------------------------------------- the journals of the process

struct Giornale::Registro
{
    std::mutex mutex;
    std::vector<std::shared_ptr<Giornale>> giornali;
};

Giornale::Registro& Giornale::registro()
{
    // Never destroyed: a keeper left at the process's end is closed by the system, not by a destructor that
    // would run after the database driver is gone.
    static Registro* r = new Registro;
    return *r;
}

quint64 Giornale::turniAttesi()
{
    return attesiDelTurno.load();
}

void Giornale::impostaOrologio(Database::WaitClock orologio)
{
    const std::lock_guard blocco(orologioMutex);
    orologioAttese = std::move(orologio);
}

Giornale::Giornale(const Identita& file, QString nome)
    : file(file)
    , nome(std::move(nome))
    , serie(++ultimaSerie)
{
}

Giornale::~Giornale() = default;

void Giornale::aggiungi(ConnessioneAperta& c)
{
    Registro& r = registro();
    const std::lock_guard blocco(r.mutex);
    auto it = std::find_if(r.giornali.cbegin(), r.giornali.cend(),
                           [&](const std::shared_ptr<Giornale>& g) { return g->file == *c.file.database; });
    Giornale* g = it != r.giornali.cend()
                      ? it->get()
                      : r.giornali.emplace_back(std::make_shared<Giornale>(*c.file.database, c.percorso)).get();
    const std::lock_guard stato(g->stato_);
    g->connessioni_.push_back(&c);
    g->conosciBloccato(c.file);
    c.giornale = g;
}

void Giornale::conosci(const FileDatabase& trovati)
{
    const std::lock_guard stato(stato_);
    conosciBloccato(trovati);
}

void Giornale::conosciBloccato(const FileDatabase& trovati)
{
    if (trovati.giornale && !contiene(giornali_, trovati.giornale))
        giornali_.push_back(*trovati.giornale);
    if (trovati.indice && !contiene(indici_, trovati.indice))
        indici_.push_back(*trovati.indice);
}

void Giornale::togli(ConnessioneAperta& c)
{
    Giornale* g = std::exchange(c.giornale, nullptr);
    if (!g)
        return;
    // Where the file is, asked before any lock is taken: the last connection leaving is when the first rule must
    // hold on the disk whatever the code has marked.
    const Posizione pos = g->posizione();
    Registro& r = registro();
    const std::lock_guard blocco(r.mutex);
    bool vuoto = false;
    {
        const std::lock_guard stato(g->stato_);
        std::erase(g->connessioni_, &c);
        vuoto = g->connessioni_.empty() && !g->custode_;
        // The second rule: frames its file has not got are never let go of while the process runs.
        if (vuoto && g->riportatoFino_ < g->epoca_ && !g->allaFine_ && !pos.nessuno()
            && !(pos.nome() && pos.percorso == g->nome))
            violata(
                QStringLiteral("il giornale di %1 è stato lasciato con modifiche non riportate nel file").arg(g->nome));
        if (vuoto)
            for (const QString& v : g->controllaDiscoBloccato(pos))
                violata(v);
    }
    if (vuoto)
        std::erase_if(r.giornali, [g](const std::shared_ptr<Giornale>& p) { return p.get() == g; });
}

std::vector<std::shared_ptr<Giornale>> Giornale::tutti()
{
    Registro& r = registro();
    const std::lock_guard blocco(r.mutex);
    return r.giornali;
}

bool Giornale::primaDiAprire(const QString& nome, const FileDatabase& sotto)
{
    bool lasciato = false;
    for (const std::shared_ptr<Giornale>& g : tutti()) {
        if (g->nome != nome)
            continue;
        // A file that left the name, or one back under it whose journal is still where it was put meanwhile.
        bool altrove = false;
        {
            const std::lock_guard stato(g->stato_);
            altrove = !g->qui_.isEmpty();
        }
        if (sotto.database == g->file && !altrove)
            continue;
        g->seguiIlFile();
        lasciato = true;
    }
    return lasciato;
}

// ---------------------------------------------------------------- marks

void Giornale::scritto()
{
    const std::lock_guard stato(stato_);
    ++epoca_;
}

Giornale::CommitInCorso::CommitInCorso(Giornale* g)
    : g_(g)
{
    if (!g_)
        return;
    const std::lock_guard stato(g_->stato_);
    numero_ = ++g_->epoca_;
    ++g_->inCorso_;
}

Giornale::CommitInCorso::~CommitInCorso()
{
    if (!g_)
        return;
    const std::lock_guard stato(g_->stato_);
    --g_->inCorso_;
}

void Giornale::perso()
{
    const std::lock_guard stato(stato_);
    tagliatoFino_ = riportatoFino_ = epoca_;
}

bool Giornale::daTagliare() const
{
    const std::lock_guard stato(stato_);
    return tagliatoFino_ < epoca_;
}

bool Giornale::nelFile() const
{
    const std::lock_guard stato(stato_);
    return riportatoFino_ >= epoca_;
}

// ---------------------------------------------------------------- checkpoints

Giornale::Taglio Giornale::taglia(sqlite3* h, int attesaMs)
{
    std::unique_lock turno(turno_, std::defer_lock);
    if (!prendiTurno(turno, attesaMs))
        return {SQLITE_BUSY, nelFile()};
    return tagliaNelTurno(h, attesaMs);
}

bool Giornale::prendiTurno(std::unique_lock<std::mutex>& turno, int attesaMs)
{
    if (turno.try_lock())
        return true;
    // With no wait at all (a try on the way to something else), not behind the station's own either.
    if (attesaMs == 0)
        return false;
    ++attesiDelTurno;
    turno.lock();
    return true;
}

void Giornale::segnaRiportato(quint64 epoca, int frame, int riportati, bool tagliato)
{
    // Folded into a file that no name leads to any more reaches no file: not counted as in it (the writes are
    // then told as reaching none, perdutoBloccato).
    const bool senzaNome = posizione().nessuno();
    const std::lock_guard stato(stato_);
    if (!senzaNome && (tagliato || (frame >= 0 && riportati == frame)))
        riportatoFino_ = std::max(riportatoFino_, epoca);
    if (tagliato)
        tagliatoFino_ = std::max(tagliatoFino_, epoca);
}

quint64 Giornale::epoca() const
{
    const std::lock_guard stato(stato_);
    // A commit under way was counted as it began: the frames it writes after a checkpoint begins are not that
    // checkpoint's (the station's commits of one file follow each other: they are the last ones counted).
    return epoca_ - quint64(inCorso_);
}

bool Giornale::puoRiportareNelTurno() const
{
    // The third rule, at the one place every checkpoint of the station begins: its turn held (a break recorded),
    // and beside the file no journal or index of another program's, whose connections and the station's would not
    // see each other's locks, and over whose writes a fold would lay the station's frames: never folded then.
    if (turno_.try_lock()) {
        turno_.unlock();
        violata(QStringLiteral("un checkpoint di %1 fuori dal suo turno").arg(nome));
    }
    return soloIlSuo();
}

Giornale::Taglio Giornale::tagliaNelTurno(sqlite3* h, int attesaMs)
{
    if (!puoRiportareNelTurno())
        return {SQLITE_BUSY, nelFile()};
    const quint64 prima = epoca();
    int frame = -1;
    int riportati = -1;
    const int esito = troncaGiornale(h, attesaMs, frame, riportati);
    segnaRiportato(prima, frame, riportati, esito == SQLITE_OK);
    return {esito, nelFile()};
}

int Giornale::tagliaSenzaGiornale(sqlite3* h, int attesaMs)
{
    int frame = -1;
    int riportati = -1;
    return troncaGiornale(h, attesaMs, frame, riportati);
}

bool Giornale::riporta(sqlite3* h)
{
    const std::unique_lock turno(turno_, std::try_to_lock);
    if (!turno.owns_lock() || !puoRiportareNelTurno())
        return false;
    const quint64 prima = epoca();
    int frame = -1;
    int riportati = -1;
    if (sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frame, &riportati) != SQLITE_OK)
        return false;
    segnaRiportato(prima, frame, riportati, false);
    return true;
}

std::optional<Giornale::Taglio> Giornale::tagliaConLeSue(int attesaMs, std::thread::id filo)
{
    // The keeper first: no Database uses it, and it holds the journal whoever opened it.
    if (std::optional<Taglio> t = riportaCustode(attesaMs))
        return t;
    // Otherwise one of that thread's, between two of its statements (kept, or a Database's that it uses): nobody
    // else uses it meanwhile.
    const Transazione qui = transazioneDi(filo);
    if (qui == Transazione::Scrittura)
        return std::nullopt;
    sqlite3* mia = nullptr;
    for (sqlite3* h : handleDi(filo)) {
        if (!mia || sqlite3_txn_state(h, nullptr) == SQLITE_TXN_NONE)
            mia = h;
    }
    if (!mia)
        return std::nullopt;
    // Inside a read of its own a cut would wait for that read, on itself: folded as far as it goes instead.
    if (qui == Transazione::Lettura) {
        riporta(mia);
        return Taglio{SQLITE_BUSY, nelFile()};
    }
    return taglia(mia, attesaMs);
}

std::vector<sqlite3*> Giornale::handleDi(std::thread::id filo) const
{
    // Gathered under its lock, asked of the engine after: the engine's own lock of a connection is held
    // meanwhile by a commit on its thread, whose hook wants this one's (riporta).
    std::vector<ConnessioneAperta*> sue;
    {
        const std::lock_guard stato(stato_);
        for (ConnessioneAperta* c : connessioni_)
            if (c->filo == filo && c != custode_.get())
                sue.push_back(c);
    }
    std::vector<sqlite3*> out;
    for (ConnessioneAperta* c : sue)
        if (sqlite3* h = c->handle())
            out.push_back(h);
    return out;
}

Giornale::Transazione Giornale::transazioneDi(std::thread::id filo) const
{
    Transazione t = Transazione::Nessuna;
    for (sqlite3* h : handleDi(filo)) {
        const int transazione = sqlite3_txn_state(h, nullptr);
        if (transazione == SQLITE_TXN_WRITE)
            return Transazione::Scrittura;
        if (transazione == SQLITE_TXN_READ)
            t = Transazione::Lettura;
    }
    return t;
}

bool Giornale::soloIlSuo() const
{
    const Posizione pos = posizione();
    if (pos.nessuno())
        return true;
    // Where the file is cannot be told: whether another program's journal is beside it neither.
    if (pos.ignota())
        return false;
    const FileDatabase accanto = identitaFile(QFile::encodeName(pos.percorso));
    const std::lock_guard stato(stato_);
    return (!accanto.giornale || contiene(giornali_, accanto.giornale))
           && (!accanto.indice || contiene(indici_, accanto.indice));
}

// ---------------------------------------------------------------- a file that left its name

bool Giornale::sottoIlNome() const
{
    return identita(QFile::encodeName(nome)) == file;
}

Posizione Giornale::posizione() const
{
    if (sottoIlNome())
        return {Posizione::Stato::Nome, nome};
    return posizioneAttuale(file);
}

QString Giornale::dove() const
{
    const Posizione pos = posizione();
    return pos.nome() ? pos.percorso : QString();
}

QString Giornale::giornaleAttuale() const
{
    return giornaleAccanto(dove());
}

QString Giornale::giornaleAccanto(const QString& file) const
{
    std::vector<Identita> giornali;
    QString qui;
    {
        const std::lock_guard stato(stato_);
        giornali = giornali_;
        qui = qui_;
    }
    for (const QString& accanto : {file, nome, qui}) {
        if (!accanto.isEmpty() && contiene(giornali, identita(QFile::encodeName(nomeGiornale(accanto)))))
            return nomeGiornale(accanto);
    }
    return {};
}

void Giornale::perdutoBloccato(const QString& giornale)
{
    // Only the frames the file lacks, and only once: perso() then counts them as gone.
    if (riportatoFino_ >= epoca_)
        return;
    const std::lock_guard blocco(perditeMutex);
    for (Perdita& p : perdite) {
        if (p.serie == serie && p.daDire && p.fino >= riportatoFino_) {
            p.fino = std::max(p.fino, epoca_);
            return;
        }
    }
    perdite.push_back({serie, riportatoFino_, epoca_,
                       JournalLeft{nome, giornale.isEmpty() ? nomeGiornale(nome) : nomeGiornale(giornale), false,
                                   JournalLeft::Why::Lost},
                       true});
}

void Giornale::seguiIlFile()
{
    const Posizione pos = posizione();
    const std::lock_guard stato(stato_);
    // A place the station cannot look at: nothing is moved or removed on a guess. The journal stays where it is,
    // held while it holds frames the file lacks, and told; it follows the file once the place can be told.
    if (pos.ignota())
        return;
    const QString altrove = pos.percorso;
    // Where its journal and index are now: beside the file where it is, under the name, or where they were put
    // last.
    const auto trova = [&](const char* resto, const std::vector<Identita>& suoi) -> QString {
        for (const QString& accanto : {altrove, nome, qui_}) {
            if (!accanto.isEmpty() && contiene(suoi, identita(QFile::encodeName(accanto) + resto)))
                return accanto;
        }
        return {};
    };
    const QString giornale = trova("-wal", giornali_);
    const QString indice = trova("-shm", indici_);
    // Counted from before a commit begins: a commit under way is never taken for frames in the file.
    const bool frameFuori = riportatoFino_ < epoca_;
    fuoriNome_ = altrove != nome;
    // Beside the file where it went, what a close left there with nothing else: replaced. Anything else belongs to
    // another file or program, and is never touched.
    const bool liberoLa = !altrove.isEmpty() && giornale != altrove
                          && liberoAccanto(QFile::encodeName(altrove), giornali_, indici_);
    // The journal beside the file wherever it is; removed when no name leads to the file (no program will ever
    // read those frames: what the file lacked of them reached no file, and is told), or when its place beside the
    // file is taken and the file has every frame of it.
    QString ora;
    if (!giornale.isEmpty()) {
        const QByteArray da = QFile::encodeName(nomeGiornale(giornale));
        const QByteArray la = QFile::encodeName(nomeGiornale(altrove));
        if (altrove.isEmpty()) {
            if (frameFuori)
                perdutoBloccato(giornale);
            ::unlink(da.constData());
        } else if (giornale == altrove || spostaSenzaSostituire(da, la) || (liberoLa && sostituisci(da, la))) {
            ora = altrove;
        } else if (frameFuori || altrove == nome) {
            // Its place is taken by another file's journal: it stays where it is, with what the file lacks, and is
            // told.
            ora = giornale;
        } else {
            ::unlink(da.constData());
        }
    } else if (altrove.isEmpty() && frameFuori) {
        perdutoBloccato({});
    }
    // The index goes with its journal: beside it, the next program that opens the file there shares the station's
    // locks on the journal rather than making an index of its own. Without its journal, or where another program's
    // index is beside it, it is an index of nothing.
    if (!indice.isEmpty() && indice != ora) {
        const QByteArray da = QFile::encodeName(nomeIndice(indice));
        const QByteArray la = QFile::encodeName(nomeIndice(ora));
        if (ora.isEmpty() || !(spostaSenzaSostituire(da, la) || (ora == altrove && liberoLa && sostituisci(da, la))))
            ::unlink(da.constData());
    }
    qui_ = ora == nome ? QString() : ora;
    if (altrove.isEmpty()) {
        // No frame will reach the file: nothing of it is to be cut or folded any more.
        tagliatoFino_ = riportatoFino_ = epoca_;
    }
    // What it did holds on the disk.
    for (const QString& v : controllaDiscoBloccato(pos))
        violata(v);
}

void Giornale::trattieni(std::unique_ptr<ConnessioneAperta> c)
{
    Giornale* g = c->giornale;
    if (!g)
        return;
    std::unique_ptr<ConnessioneAperta> altra;
    {
        const std::lock_guard stato(g->stato_);
        // One keeper holds the journal for every connection: another one goes.
        if (g->custode_)
            altra = std::move(c);
        else
            g->custode_ = std::move(c);
    }
    altra.reset();
    // Tried again by the idle truncation too, from its own thread.
    IdleWalTruncator::written(g->nome);
}

bool Giornale::haCustode() const
{
    const std::lock_guard stato(stato_);
    return custode_ != nullptr;
}

std::optional<Giornale::Taglio> Giornale::riportaCustode(int attesaMs)
{
    if (!haCustode())
        return std::nullopt;
    // In the turn throughout: no other thread folds through the keeper, or closes it, meanwhile.
    std::unique_lock turno(turno_, std::defer_lock);
    if (!prendiTurno(turno, attesaMs))
        return Taglio{SQLITE_BUSY, nelFile()};
    sqlite3* h = nullptr;
    {
        const std::lock_guard stato(stato_);
        if (!custode_)
            return std::nullopt;
        h = custode_->handle();
    }
    const Taglio t = h ? tagliaNelTurno(h, attesaMs) : Taglio{SQLITE_MISUSE, nelFile()};
    if (!t.nelFile)
        return t;
    std::unique_ptr<ConnessioneAperta> chiusa;
    {
        const std::lock_guard stato(stato_);
        chiusa = std::move(custode_);
    }
    chiusa.reset();
    return t;
}

JournalLeft Giornale::rimasto(bool tuttoNelFile) const
{
    const Posizione pos = posizione();
    // A place it cannot look at: told by the name the file left, with its journal where it is.
    if (pos.ignota()) {
        const QString giornale = giornaleAccanto({});
        return {nome, giornale.isEmpty() ? nomeGiornale(nome) : giornale, tuttoNelFile, JournalLeft::Why::UnknownPlace};
    }
    const QString qui = pos.nome() ? pos.percorso : QString();
    const QString accanto = qui.isEmpty() ? nome : qui;
    const QString giornale = giornaleAccanto(qui);
    const bool lontano = !giornale.isEmpty() && giornale != nomeGiornale(accanto);
    return {accanto, giornale.isEmpty() ? nomeGiornale(accanto) : giornale, tuttoNelFile,
            lontano ? JournalLeft::Why::PlaceTaken : JournalLeft::Why::InUse};
}

QList<JournalLeft> Giornale::inAttesa()
{
    QList<JournalLeft> out;
    for (const std::shared_ptr<Giornale>& g : tutti()) {
        if (!g->nelFile() && !g->sottoIlNome() && !g->posizione().nessuno())
            out.append(g->rimasto(false));
    }
    return out;
}

QList<JournalLeft> Giornale::perditeDaDire()
{
    QList<JournalLeft> out;
    const std::lock_guard blocco(perditeMutex);
    for (Perdita& p : perdite) {
        if (std::exchange(p.daDire, false))
            out.append(p.detto);
    }
    return out;
}

bool Giornale::senzaFile(quint64 serie, quint64 numero)
{
    const std::lock_guard blocco(perditeMutex);
    return std::any_of(perdite.cbegin(), perdite.cend(),
                       [&](const Perdita& p) { return p.serie == serie && numero > p.dopo && numero <= p.fino; });
}

QList<JournalLeft> Giornale::chiudiTutti(int attesaMs)
{
    QList<JournalLeft> out;
    for (const std::shared_ptr<Giornale>& g : tutti()) {
        if (!g->haCustode())
            continue;
        g->seguiIlFile();
        const std::optional<Taglio> t = g->riportaCustode(attesaMs);
        if (!t || t->nelFile)
            continue;
        out.append(g->rimasto(false));
        std::unique_ptr<ConnessioneAperta> chiusa;
        {
            const std::lock_guard turno(g->turno_);
            const std::lock_guard stato(g->stato_);
            chiusa = std::move(g->custode_);
            // The process's end: let go of, beside its file, with what the file lacks.
            g->allaFine_ = true;
        }
        chiusa.reset();
    }
    return out;
}

QStringList Giornale::controllaDisco() const
{
    const Posizione pos = posizione();
    const std::lock_guard stato(stato_);
    return controllaDiscoBloccato(pos);
}

QStringList Giornale::controllaDiscoBloccato(const Posizione& pos) const
{
    // Under its name, or where it is not known: nothing to follow.
    if (pos.ignota() || (pos.nome() && pos.percorso == nome))
        return {};
    QStringList out;
    const QByteArray sottoNome = QFile::encodeName(nome);
    const QByteArray la = pos.nome() ? QFile::encodeName(pos.percorso) : QByteArray();
    // The one exception: a journal that holds frames the file lacks, whose place beside the file a journal of
    // another file takes (not a leftover, which it would have replaced).
    const std::optional<Identita> giornaleLa = la.isEmpty() ? std::nullopt : identita(la + "-wal");
    const bool eccezione = riportatoFino_ < epoca_ && giornaleLa && !contiene(giornali_, giornaleLa)
                           && !liberoAccanto(la, giornali_, indici_);
    if (!eccezione && contiene(giornali_, identita(sottoNome + "-wal")))
        out.append(QStringLiteral("il giornale di %1 è rimasto sotto il nome, il file altrove").arg(nome));
    if (!eccezione && contiene(indici_, identita(sottoNome + "-shm")))
        out.append(QStringLiteral("l'indice del giornale di %1 è rimasto sotto il nome, il file altrove").arg(nome));
    // Beside the moved file, its journal with the index its connections hold: without it, the next program that
    // opens the file there would make one of its own, and not see their locks.
    if (!la.isEmpty() && contiene(giornali_, giornaleLa) && !indici_.empty() && (!connessioni_.empty() || custode_)
        && !identita(la + "-shm"))
        out.append(QStringLiteral("il giornale di %1 è accanto al file spostato in %2 senza il suo indice")
                       .arg(nome, pos.percorso));
    return out;
}

QStringList Giornale::verifica()
{
    QStringList violate;
    {
        const std::lock_guard blocco(violazioniMutex);
        violate = std::exchange(violazioni, {});
    }
    // Those the station has seen leave their names: on the disk, whatever it marked.
    for (const std::shared_ptr<Giornale>& g : tutti()) {
        bool visto = false;
        {
            const std::lock_guard stato(g->stato_);
            visto = g->fuoriNome_;
        }
        if (visto)
            violate += g->controllaDisco();
    }
    return violate;
}

} // namespace platform

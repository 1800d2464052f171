#include "Archivi.h"

#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "platform/db/WalCheckpointer.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// 31 days a month: beyond this many months the span no longer fits the 16-bit day count the setting
// was sized for, and the purge leaves the archive alone.
constexpr qint64 MesiMassimi = 32767 / 31; // 1057

// A database is compacted when at least one page in this many is free.
constexpr qint64 QuotaLiberaPerCompattare = 5;

// Whether a compaction of `db` is worth it: at least one page in QuotaLiberaPerCompattare free.
bool compattazioneDovuta(platform::Database& db)
{
    const qint64 pagine = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 libere = db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
    return libere * QuotaLiberaPerCompattare >= pagine;
}

void compatta(platform::Database db, const QString& vecchiaCopia)
{
    // The copies that compaction through a second file used to leave in the program folder are no
    // longer made; a stale one is only clutter.
    const QString copia = platform::ProgramFolder::file(vecchiaCopia);
    if (QFile::exists(copia))
        QFile::remove(copia);
    // Compaction rewrites the whole file: worth it only once free space is a real share of it. A daily
    // purge frees about one page in a hundred of a large archive, and rewriting hundreds of megabytes
    // for that at every start would hold the operator up for seconds.
    if (!compattazioneDovuta(db))
        return;
    db.compact();
}

// The sortable print time, and the rows the purge may delete: those with an SSCC and a print time that
// is a real date, with its time of day or without one (a day or time that does not exist, 31/04 or
// 25:00, is kept as not a date). Every statement goes over the index of the sortable print time: only
// rows within the bound are visited (texts of another shape are not in it).
QString dataStampa()
{
    return SqlDataOrdinabile(QStringLiteral("DataStampa"));
}

QString sqlValida()
{
    const QString data = dataStampa();
    return QStringLiteral("SSCC > '' AND ") + data + QStringLiteral(" IN (datetime(julianday(") + data
           + QStringLiteral(")), date(julianday(") + data + QStringLiteral(")))");
}

// A day without a time of day is that day's midnight; its sortable form sorts before the day's times.
QDateTime momentoOrdinabile(const QString& testo)
{
    if (testo.size() == 10)
        return QDateTime(QDate::fromString(testo, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return QDateTime::fromString(testo, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString CondizionePulizia()
{
    return dataStampa() + QStringLiteral(" < ? AND ") + sqlValida();
}

QString SqlPassoPulizia(qsizetype righe)
{
    return QStringLiteral("DELETE FROM Attivita WHERE ") + CondizionePulizia() + QStringLiteral(" AND rowid IN (")
           + QStringList(righe, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

QString SqlPuliziaIntera()
{
    return QStringLiteral("DELETE FROM Attivita WHERE ") + CondizionePulizia();
}

PuliziaArchivio::PuliziaArchivio(qint64 mesi)
    : percorso_(PercorsoAttivita())
{
    if (mesi < 3 || mesi > MesiMassimi)
        return;
    const qint64 giorni = 31 * mesi;
    const QDateTime adesso = platform::Clock::now();
    const QDateTime limiteOrologio(adesso.date().addDays(-giorni), adesso.time());
    const QString data = dataStampa();
    try {
        platform::Database db = ApriAttivita(percorso_);
        const QVariant ultima = db.scalar(QStringLiteral("SELECT ") + data + QStringLiteral(" FROM Attivita WHERE ")
                                          + data + QStringLiteral(" > '' AND ") + sqlValida()
                                          + QStringLiteral(" ORDER BY ") + data + QStringLiteral(" DESC LIMIT 1"));
        if (ultima.isNull())
            return;
        const QDateTime ultimaStampa = momentoOrdinabile(ultima.toString());
        if (!ultimaStampa.isValid())
            return;
        // The clock is the only measure of age there is, and it can be wrong: a clock set months ahead
        // would empty the archive. The months kept are counted back from the newest pallet as well, and
        // a purge that would take every pallet takes none.
        if (limiteOrologio > ultimaStampa) {
            esito_.avviso = QStringLiteral(
                                "L'archivio delle stampe non è stato ripulito: con la data del computer (%1) "
                                "sarebbero eliminati tutti i pallet archiviati, perché l'ultimo è stato stampato "
                                "il %2, più di %3 mesi fa.\nControllare la data e l'ora del computer.")
                                .arg(adesso.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                     ultimaStampa.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                                .arg(mesi);
            return;
        }
        limite_ = DataOrdinabile(
            std::min(limiteOrologio, QDateTime(ultimaStampa.date().addDays(-giorni), ultimaStampa.time())));
        finita_ = !db.scalar(QStringLiteral("SELECT 1 FROM Attivita WHERE ") + data + QStringLiteral(" < ? AND ")
                                 + sqlValida() + QStringLiteral(" LIMIT 1"),
                             {limite_})
                       .isValid();
        // The journal's thread opens the file, folds back and cuts the journal it finds while the caller
        // goes on (the main window shows); the steps wait for it.
        if (!finita_) {
            riportatore_ = std::make_unique<platform::WalCheckpointer>(percorso_, 20, true);
            daPreparata_.start();
        }
    } catch (const platform::DatabaseError&) {
        fallita();
    }
}

PuliziaArchivio::PuliziaArchivio() = default;
PuliziaArchivio::~PuliziaArchivio() = default;
PuliziaArchivio::PuliziaArchivio(PuliziaArchivio&&) noexcept = default;
PuliziaArchivio& PuliziaArchivio::operator=(PuliziaArchivio&&) noexcept = default;

void PuliziaArchivio::fallita()
{
    esito_.eliminati = -1;
    finita_ = true;
    chiudi();
}

void PuliziaArchivio::chiudi()
{
    // The steps' connection first: the journal's thread still has the file open, so closing this one
    // folds nothing back here; the thread makes its last checkpoint and closes on its own.
    db_.reset();
    daVedere_.reset();
    if (riportatore_)
        riportatore_->stop();
}

int PuliziaArchivio::passo(int righe, double* msCommit)
{
    if (finita_)
        return 0;
    righe = std::clamp(righe, 1, 5000); // within the bound values a statement takes
    try {
        if (!db_) {
            db_ = std::make_unique<platform::Database>(ApriAttivita(percorso_));
            db_->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
            if (!riportatore_)
                riportatore_ = std::make_unique<platform::WalCheckpointer>(percorso_);
            senzaCheckpoint_ = false;
        }
        // The steps' commits are not forced to the disk, nor, once a thread of the purge's own folds the
        // journal back beside them, do they fold it back themselves, which syncs the file: on a busy disk
        // that takes far longer than a step. Until that thread has the file open (for good, when it
        // cannot open it), the steps' own commits keep the journal small.
        if (!senzaCheckpoint_ && riportatore_->open()) {
            db_->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            senzaCheckpoint_ = true;
        }
        if (!daVedere_) {
            // Rows next to each other in the table go in the same step: on a year of pallets a step
            // then rewrites a few pages of the table, not one for every pallet.
            daVedere_ = db_->rowIds(platform::ListQuery{NomeTabellaAttivita, CondizionePulizia(), {limite_}, {}, 0});
            std::sort(daVedere_->begin(), daVedere_->end());
        }
        // The purge's own condition decides, whatever became of a row since its id was read.
        const QList<qint64> ids = daVedere_->mid(0, righe);
        QVariantList valori{limite_};
        for (qint64 id : ids)
            valori.append(id);
        platform::Transaction transazione(*db_);
        const int eliminati = db_->exec(SqlPassoPulizia(ids.size()), valori);
        // The commit timed on its own: the time it takes does not depend on the step's size.
        QElapsedTimer commit;
        commit.start();
        transazione.commit();
        if (msCommit)
            *msCommit = double(commit.nsecsElapsed()) / 1e6;
        daVedere_->remove(0, ids.size());
        esito_.eliminati += eliminati;
        if (daVedere_->isEmpty()) {
            finita_ = true;
            chiudi();
        }
        return eliminati;
    } catch (const platform::DatabaseError&) {
        fallita();
        return 0;
    }
}

bool PuliziaArchivio::riportaAParte() const
{
    return riportatore_ && riportatore_->open();
}

bool PuliziaArchivio::pronta() const
{
    return finita_ || !riportatore_ || riportatore_->open() || !daPreparata_.isValid()
           || daPreparata_.hasExpired(AttesaRiportoMs);
}

void PuliziaArchivio::completa()
{
    if (finita_)
        return;
    try {
        platform::Database db = ApriAttivita(percorso_);
        esito_.eliminati += db.exec(SqlPuliziaIntera(), {limite_});
        finita_ = true;
        chiudi();
    } catch (const platform::DatabaseError&) {
        fallita();
    }
}

EsitoPulizia PulisciArchivioStampe(qint64 mesi)
{
    PuliziaArchivio pulizia(mesi);
    pulizia.completa();
    return pulizia.esito();
}

namespace {

// The upkeep of a start; the purge is done whole first when `intera` or when the archive's compaction
// will run, otherwise handed back as it was made ready.
PuliziaArchivio manutenzione(bool intera)
{
    const ImpostazioniStazione& impostazioni = Impostazioni();
    PuliziaArchivio pulizia(impostazioni.MesiPulizia);
    if (!pulizia.esito().avviso.isEmpty())
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Pulizia Archivio Stampe"),
                         pulizia.esito().avviso);
    try {
        if (!intera && !pulizia.finita() && impostazioni.PackPrinted) {
            platform::Database db = ApriAttivita();
            intera = compattazioneDovuta(db);
        }
    } catch (const platform::DatabaseError&) {
        // The compaction below meets the same failure and reports it.
    }
    if (intera)
        pulizia.completa();
    try {
        if (impostazioni.PackProdotti)
            compatta(ApriDataBase(), QStringLiteral("ProductTemp.mdb"));
        if (impostazioni.PackPrinted)
            compatta(ApriAttivita(), QStringLiteral("PrintedTemp.mdb"));
    } catch (const platform::DatabaseError& e) {
        MostraErroreArchivi(e.text());
    }
    return pulizia;
}

} // namespace

void CompattaArchivi(int versione)
{
    Q_UNUSED(versione);
    manutenzione(true);
}

PuliziaArchivio AvviaManutenzioneArchivi(int versione)
{
    Q_UNUSED(versione);
    return manutenzione(false);
}

void MostraErroreArchivi(const QString& descrizione)
{
    platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("Compressione Archivi"),
                     QStringLiteral("Si è verificato il seguente errore:\r\n\r\n") + descrizione
                         + QStringLiteral("\r\n"));
}

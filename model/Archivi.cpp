#include "Archivi.h"

#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QFile>

namespace {

// 31 days a month: beyond this many months the span no longer fits the 16-bit day count the setting
// was sized for, and the purge leaves the archive alone.
constexpr qint64 MesiMassimi = 32767 / 31; // 1057

// A database is compacted when at least one page in this many is free.
constexpr qint64 QuotaLiberaPerCompattare = 5;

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
    const qint64 pagine = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 libere = db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
    if (libere * QuotaLiberaPerCompattare < pagine)
        return;
    db.compact();
}

} // namespace

qint64 MesiPulizia(const QString& impostazione)
{
    return ArrotondaPari(ValoreNumerico(impostazione));
}

int PulisciArchivioStampe(qint64 mesi)
{
    if (mesi < 3 || mesi > MesiMassimi)
        return 0;
    const QDateTime adesso = platform::Clock::now();
    const QDateTime limite(adesso.date().addDays(-31 * mesi), adesso.time());

    // One statement over the index of the sortable print time: only the rows below the cut-off are
    // visited (texts of another shape are not in that range), and a day or time that does not exist
    // (31/04, 25:00) is kept as not a date.
    const QString data = SqlDataOrdinabile(QStringLiteral("DataStampa"));
    const QString sql = QStringLiteral("DELETE FROM Attivita WHERE ") + data + QStringLiteral(" < ? AND datetime(julianday(")
        + data + QStringLiteral(")) = ") + data;
    try {
        platform::Database db = ApriAttivita();
        return db.exec(sql, {DataOrdinabile(limite)});
    } catch (const platform::DatabaseError&) {
        return -1;
    }
}

void CompattaArchivi(int versione)
{
    Q_UNUSED(versione);
    PulisciArchivioStampe(MesiPulizia(Stato().MesiPulizia));
    try {
        if (Stato().PackProdotti == QLatin1String("1"))
            compatta(ApriDataBase(), QStringLiteral("ProductTemp.mdb"));
        if (Stato().PackPrinted == QLatin1String("1"))
            compatta(ApriAttivita(), QStringLiteral("PrintedTemp.mdb"));
    } catch (const platform::DatabaseError& e) {
        MostraErroreArchivi(e.text());
    }
}

void MostraErroreArchivi(const QString& descrizione)
{
    platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("Compressione Archivi"),
                     QStringLiteral("Si è verificato il seguente errore:\r\n\r\n") + descrizione + QStringLiteral("\r\n"));
}

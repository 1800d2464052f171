#include "Archivi.h"

#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <algorithm>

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

EsitoPulizia PulisciArchivioStampe(qint64 mesi)
{
    EsitoPulizia esito;
    if (mesi < 3 || mesi > MesiMassimi)
        return esito;
    const qint64 giorni = 31 * mesi;
    const QDateTime adesso = platform::Clock::now();
    const QDateTime limiteOrologio(adesso.date().addDays(-giorni), adesso.time());

    // Both statements go over the index of the sortable print time: only rows within the bound are
    // visited (texts of another shape are not in it), and a day or time that does not exist (31/04,
    // 25:00) is kept as not a date. As the purge has always done, only rows with an SSCC are purged.
    const QString data = SqlDataOrdinabile(QStringLiteral("DataStampa"));
    const QString valida = QStringLiteral("SSCC > '' AND datetime(julianday(") + data + QStringLiteral(")) = ") + data;
    try {
        platform::Database db = ApriAttivita();
        const QVariant ultima = db.scalar(QStringLiteral("SELECT ") + data + QStringLiteral(" FROM Attivita WHERE ")
                                          + data + QStringLiteral(" > '' AND ") + valida + QStringLiteral(" ORDER BY ")
                                          + data + QStringLiteral(" DESC LIMIT 1"));
        if (ultima.isNull())
            return esito;
        const QDateTime ultimaStampa = QDateTime::fromString(ultima.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!ultimaStampa.isValid())
            return esito;
        // The clock is the only measure of age there is, and it can be wrong: a clock set months ahead
        // would empty the archive. The months kept are counted back from the newest pallet as well, and
        // a purge that would take every pallet takes none.
        if (limiteOrologio > ultimaStampa) {
            esito.avviso = QStringLiteral(
                               "L'archivio delle stampe non è stato ripulito: con la data del computer (%1) "
                               "sarebbero eliminati tutti i pallet archiviati, perché l'ultimo è stato stampato "
                               "il %2, più di %3 mesi fa.\nControllare la data e l'ora del computer.")
                               .arg(adesso.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                    ultimaStampa.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                               .arg(mesi);
            return esito;
        }
        const QDateTime limite = std::min(limiteOrologio,
                                          QDateTime(ultimaStampa.date().addDays(-giorni), ultimaStampa.time()));
        esito.eliminati = db.exec(QStringLiteral("DELETE FROM Attivita WHERE ") + data + QStringLiteral(" < ? AND ")
                                      + valida,
                                  {DataOrdinabile(limite)});
    } catch (const platform::DatabaseError&) {
        esito.eliminati = -1;
    }
    return esito;
}

void CompattaArchivi(int versione)
{
    Q_UNUSED(versione);
    const EsitoPulizia pulizia = PulisciArchivioStampe(MesiPulizia(Stato().MesiPulizia));
    if (!pulizia.avviso.isEmpty())
        platform::msgBox(platform::MsgIcon::Exclamation, QStringLiteral("Pulizia Archivio Stampe"), pulizia.avviso);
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
                     QStringLiteral("Si è verificato il seguente errore:\r\n\r\n") + descrizione
                         + QStringLiteral("\r\n"));
}

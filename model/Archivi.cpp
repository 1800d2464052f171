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

void compatta(platform::Database db, const QString& vecchiaCopia)
{
    // The copies that compaction through a second file used to leave in the program folder are no
    // longer made; a stale one is only clutter.
    const QString copia = platform::ProgramFolder::file(vecchiaCopia);
    if (QFile::exists(copia))
        QFile::remove(copia);
    db.compact();
}

} // namespace

qint64 MesiPulizia(const QString& impostazione)
{
    return ArrotondaPari(std::clamp(ValoreNumerico(impostazione), -1e9, 1e9));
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

#pragma once
// Archive upkeep at start-up: the purge of old printed pallets and the optional compaction of both
// databases. Runs before any window holds a connection.

#include <QString>
#include <QtGlobal>

// The upkeep of every start: PulisciArchivioStampe with the months of the setting MesiPulizia, then,
// when PackProdotti is "1", the compaction of DataBase.mdb and, when PackPrinted is "1", that of
// Attivita.mdb. A compaction is SQLite's VACUUM in place, so the database never exists only as a copy.
// A purge that was refused as emptying the archive is shown as a warning. The first failing compaction is shown by MostraErroreArchivi and ends the upkeep. `versione` is the
// file format the caller asks for; SQLite has one, so it changes nothing.
void CompattaArchivi(int versione);

// Deletes the printed pallets that have an SSCC and whose print time is earlier than now minus
// 31 x mesi days, and earlier than the newest archived pallet's print time minus as many days: a clock
// set ahead never takes pallets printed within the kept months before the newest one. When the clock's
// cut-off lies past the newest pallet (every pallet would go), nothing is deleted and `avviso` says why.
// Below 3 months nothing is deleted; from 1058 months on (31 x months past 32767 days, beyond what the
// setting was ever meant to hold) nothing is deleted either. A print time that is not a valid
// "dd/mm/yyyy hh:mm:ss" is never purged, and one exactly at the cut-off stays. Failures are not reported:
// the start goes on.
struct EsitoPulizia
{
    int eliminati = 0; // pallets deleted, -1 when the archive could not be purged
    QString avviso;    // Italian, for the operator: why a purge that would empty the archive was not made
};
EsitoPulizia PulisciArchivioStampe(qint64 mesi);

// The months of a MesiPulizia text: its leading number, halves rounded to even.
qint64 MesiPulizia(const QString& impostazione);

// "Compressione Archivi": critical message with the error's description.
void MostraErroreArchivi(const QString& descrizione);

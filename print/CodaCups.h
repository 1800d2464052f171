#pragma once
// What the CUPS scheduler tells of a print queue that Qt's printer information does not: the resolution
// the queue prints at, whether it takes jobs now, and whether it took the last document given to it.
// Asked of the scheduler libcups reaches (the one CUPS_SERVER names, else the machine's own).

#include <QString>

namespace CodaCups {

// The resolution the queue prints at, in dots per inch: its default (its PPD's default resolution, or
// the printer's own); the coarser of the two when it differs across and along the paper, since whole
// dots of it are whole dots of the other when one is a multiple of the other. 0 when the scheduler does
// not say.
int Risoluzione(const QString& coda);
// That resolution from the scheduler's value, given across and along the paper in dots per inch, or per
// centimetre (`perCentimetro`) as an IPP printer may give it; 0 when either is not a resolution.
int RisoluzioneInDpi(int attraverso, int lungo, bool perCentimetro);

struct Stato
{
    bool trovata = false; // the scheduler knows the queue
    bool ferma = false;   // stopped: jobs wait in it until it is started again
    bool accetta = false; // it takes new jobs
    QString messaggio;    // the scheduler's message about the printer's state, "" for none
};
Stato StatoCoda(const QString& coda);

// Whether the queue took the last document Qt ended into it: "" when it did, otherwise the scheduler's
// reason. Qt hands a CUPS printer's document to its queue when the painter ends, on the same thread, and
// reports success whatever the scheduler answered; libcups keeps that answer for the thread.
QString RifiutoUltimoInvio();

} // namespace CodaCups

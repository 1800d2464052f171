#pragma once
// What a stopped print run left of its labels, put right at the next start. A pallet's label is made
// whole before the pallet is archived and handed over afterwards (CorsaStampa.h): a stop in between, or
// a hand-over that failed, leaves in the PDF printer's folder of documents in progress a whole document
// held back under the pallet's sigla - its SSCC and its print time, which its archive row carries too.
// The document is the pallet's label only when the archive holds that SSCC with that very print time:
// it is then published into PDF/. When the archive holds the SSCC for another pallet (the serial issued
// again after the stop: a numerator put back from a backup, a second numerator with the same prefix), or
// does not hold it (the pallet was never archived), the document goes and is never printed. A document
// held by the version before the print time was added (its SSCC alone) is its pallet's when its file was
// written within the minute after the archived print time. A document cut short, or held under no sigla,
// goes too.

#include <QString>

struct EsitoEtichetteSospese
{
    int pubblicate = 0;
    int rimosse = 0;
    bool archivioLetto = true; // false: the archive could not be read, and the held labels were left
};

// Run at the start, before any print run. A document that cannot be published stays for the next
// start. With the archive out of reach (missing, busy, unreadable) every whole document held under a
// sigla stays; so it does with an archive that holds no pallet at all, which tells nothing of them.
EsitoEtichetteSospese SistemaEtichetteSospese();

// The sigla a pallet's label is held back under: "<SSCC>-<yyyyMMddHHmmss>", the print time taken from
// `dataStampa`, the archive row's "dd/mm/yyyy hh:mm:ss"; the SSCC alone when that is not of this form.
QString SiglaEtichetta(const QString& sscc, const QString& dataStampa);

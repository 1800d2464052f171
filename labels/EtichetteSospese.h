#pragma once
// What a stopped print run left of its labels, put right at the next start. A pallet's label is made
// whole before the pallet is archived and handed over afterwards (CorsaStampa.h): a stop in between, or
// a hand-over that failed, leaves in the PDF printer's folder of documents in progress a whole document
// held back under the pallet's sigla - its SSCC and its mark (MarcaEtichetta: its print time and a digest
// of its product and brand), which its archive row carries too. The document is the pallet's label only
// when the archive holds that SSCC with that very mark: it is then published into PDF/. When the archive
// holds the SSCC for another pallet (the serial issued again after the stop: a numerator put back from a
// backup, a second numerator with the same prefix, even in the same second), or does not hold it (the
// pallet was never archived), the document goes and is never printed. A document held by an earlier
// version is its pallet's when its print time agrees (a sigla with the print time alone), or when its
// file was written within half a minute before the archived print time (the SSCC alone). A document cut
// short, or held under no sigla, goes too.

#include <QString>
#include <QStringList>

struct RigaAttivita;

struct EsitoEtichetteSospese
{
    int pubblicate = 0;
    int rimosse = 0;
    bool archivioLetto = true; // false: the archive could not be read, and the held labels were left
    // The SSCCs of the whole labels removed because the archive does not hold their pallet: a pallet whose run
    // stopped before it was archived, or one archived into a file that is no longer under the archive's name.
    QStringList senzaPallet;
};

// Run at the start, before any print run. A document that cannot be published stays for the next
// start. With the archive out of reach (missing, busy, unreadable) every whole document held under a
// sigla stays; so it does with an archive that holds no pallet at all, which tells nothing of them.
EsitoEtichetteSospese SistemaEtichetteSospese();

// What the operator is told of the held labels removed because the archive does not hold their pallet, naming
// each SSCC; "" when there is none.
QString TestoEtichetteSenzaPallet(const EsitoEtichetteSospese& esito);

// The mark of an archive row's pallet that its held label carries: "<yyyyMMddHHmmss>-<digest>", its
// print time (DataStampa, "dd/mm/yyyy hh:mm:ss") and eight hexadecimal digits of a digest of its product
// code and brand, which nothing changes once the pallet is archived; "" when the print time is not of
// that form.
QString MarcaEtichetta(const RigaAttivita& riga);

// The sigla a pallet's label is held back under: "<SSCC>-<mark>"; "" (no sigla) for an empty mark.
QString SiglaEtichetta(const QString& sscc, const QString& marca);

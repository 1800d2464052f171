#pragma once
// What a stopped print run left of its labels, put right at the next start. A pallet's label is made
// whole before the pallet is archived and handed over afterwards (CorsaStampa.h): a stop in between
// leaves, in the PDF printer's folder of documents in progress, a whole document held back under the
// pallet's SSCC. When the archive holds that SSCC the document is the pallet's label and is published
// into PDF/; when it does not, the pallet was never archived and the document goes. A document cut
// short, or one held under no SSCC, goes too.

struct EsitoEtichetteSospese
{
    int pubblicate = 0;
    int rimosse = 0;
    bool archivioLetto = true; // false: the archive could not be read, and the held labels were left
};

// Run at the start, before any print run. A document that cannot be published stays for the next
// start; with the archive out of reach (missing, or unreadable), every whole document held under an SSCC
// stays.
EsitoEtichetteSospese SistemaEtichetteSospese();

#pragma once
// The example master data of a new station: one SSCC numerator, one brand printing the shipped layout
// "Logistica.lpp" and one product with valid GTINs, so that a newcomer can scan the product's case GTIN
// (08001234567897) and print a pallet label at once.

namespace platform {
class Database;
}

// Adds (or rewrites) the numerator "DEMO", the brand "DEMO" and the product "ART001".
void CreaDatiEsempio(platform::Database& db);

// At start-up, before anything opens DataBase.mdb: when the file does not exist yet (a new program
// folder), makes the station's databases - the archive Attivita.mdb, unless it is there already, and
// DataBase.mdb with the example data. This is the only place the archive is made. True when it did;
// false when DataBase.mdb was there (nothing is touched) or could not be made (the start goes on: the
// program reports database failures where they happen).
bool CreaDatiEsempioSeNuovo();

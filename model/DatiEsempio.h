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
// folder), or holds none of the station's tables (an empty file left by a first start stopped at once,
// a database another tool made), makes the station's databases - the archive Attivita.mdb, unless it is
// there already, and DataBase.mdb's tables with the example data, in one transaction, so that a stop
// leaves the file as new as it was. This is the only place the archive is made. True when it did; false
// when DataBase.mdb holds any of the station's tables (nothing is touched) or could not be made (the
// start goes on: the program reports database failures where they happen, the main window's list
// first).
bool CreaDatiEsempioSeNuovo();

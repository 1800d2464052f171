#pragma once
// Table Prodotti of DataBase.mdb: one row per product, keyed by Codice (compared without regard to case).

#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <optional>

// One product row, read with the Null rules of the tables (Null text "", number 0, Yes/No not set).
// The fields whose Null the print form shows otherwise than an empty text or a 0 are optional: nothing
// for Null, which a save writes back as Null.
struct Prodotto
{
    QString Codice;
    std::optional<QString> Descrizione1;
    std::optional<QString> Descrizione2;
    std::optional<QString> Brand;
    QString CodiceITF1; // item GTIN-14
    QString CodiceITF2; // case GTIN-14
    std::optional<QString> CodiceArticolo;
    double TipoLotto = 0;            // key of the date.set section Lotto, 0 = none
    std::optional<double> ValoreTMC; // best-before period, in the unit of TipoTMC
    std::optional<int> TipoTMC;      // 1 days, 2 weeks, 3 months, 0 none
    QString FineMese;                // "1": best-before moved to the end of its month
    double StampaScadenza = 0;       // key of the date.set section TMC
    double StampaProduzione = 0;     // key of the date.set section Produzione
    std::optional<double> Quantita;  // cases per pallet
    std::optional<double> Pezzi;     // pieces per case
    std::optional<double> Strati;
    std::optional<double> Variante;
    std::optional<double> PesoNetto;
    std::optional<double> PesoLordo;
    std::optional<double> Volume;
    std::optional<QString> Formato;
    std::array<bool, 3> Agg{};   // Agg1..Agg3
    std::array<QString, 5> Disp; // Disp1..Disp5
    QString Update;              // last production date printed, "dd/mm/yyyy" or " "

    bool operator==(const Prodotto&) const = default;
};

// The table's columns in table order, each with its SQL type and the field it holds: the schema, the
// column list, the reading and writing of a row and the product grids' columns are built from it.
const QList<CampoTabella<Prodotto>>& CampiTabellaProdotti();

// The product of a code; nothing when no row has it.
std::optional<Prodotto> TrovaProdotto(platform::Database& db, const QString& codice);

// The products whose item GTIN (campo 1: CodiceITF1) or case GTIN (campo 2: CodiceITF2) is exactly
// `gtin`, in code order: the scan looks the first field up, then the second. The main window's list reads
// it a page at a time (platform::PagedList), in the product grid's order; ElencoProdottiPerGtin reads it
// whole, every column in table order.
platform::ListQuery InterrogazioneProdottiPerGtin(int campo, const QString& gtin);
platform::Snapshot ElencoProdottiPerGtin(platform::Database& db, int campo, const QString& gtin);

// A product from a record of "SELECT *".
Prodotto ProdottoDaRecord(const QSqlRecord& record);

// Adds the product when no row has its code, otherwise rewrites every field of the found row but the
// key. True when it was added.
bool SalvaProdotto(platform::Database& db, const Prodotto& prodotto);

// Deletes the product's row; false when there was none.
bool EliminaProdotto(platform::Database& db, const QString& codice);

// The print run's write-back of the last production date; false when the product is gone.
bool ImpostaUltimoUtilizzo(platform::Database& db, const QString& codice, const QString& data);

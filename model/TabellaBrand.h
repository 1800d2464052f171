#pragma once
// Table Brand of DataBase.mdb: one row per brand, keyed by Brand (compared without regard to case).
// Numerazione names a row of Numeratori; products name their brand, so a brand still in use cannot be
// deleted (platform::DatabaseError::Kind::RelatedRows).

#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <optional>

// One brand row, read with the Null rules of the tables; Layout and Copie keep their Null, which means
// "the default layout" and "the default copies".
struct RecordBrand
{
    QString Brand;
    QString DescBrand;
    QString Numerazione; // Nome of the brand's numerator
    QString Id;          // company identifier printed on the label
    double TipoLotto = 0;
    double StampaScadenza = 0;
    double StampaProduzione = 0;
    bool Strati = false;         // the brand's products use layers
    bool Var = false;            // ... the variant
    bool PesoN = false;          // ... the net weight
    bool PesoL = false;          // ... the gross weight
    bool Volume = false;         // ... the volume
    std::array<bool, 3> Agg{};   // Agg1..Agg3: default extra-field flags of a product
    std::array<QString, 5> Disp; // Disp1..Disp5: default free texts of a product
    std::optional<QString> Layout;
    std::optional<double> Copie;
    std::array<QString, 3> AggD; // AggD1..AggD3: captions of the extra fields ("" when none)

    bool operator==(const RecordBrand&) const = default;
};

// The table's columns in table order, each with its SQL type and the field it holds: the schema, the
// column list, the reading and writing of a row and the brand grid's columns are built from it.
const QList<CampoTabella<RecordBrand>>& CampiTabellaBrand();

// A brand is looked up by its code with Unicode's full case folding, as every key (LeggiRiga in Tabelle.h):
// "łódź" finds "ŁÓDŹ", "straße" finds "STRASSE". Of two stored codes that fold alike (a file written
// before the rule) the one equal to the code as given, but for A-Z case, comes first. Every look-up,
// save and delete of a brand by its code goes through this one comparison.
std::optional<QSqlRecord> LeggiBrand(platform::Database& db, const QString& brand);
std::optional<RecordBrand> TrovaBrand(platform::Database& db, const QString& brand);

// All brands in code order, every column in table order.
platform::Snapshot ElencoBrand(platform::Database& db);

RecordBrand BrandDaRecord(const QSqlRecord& record);

// Adds the brand when no row has its code (compared as TrovaBrand does), otherwise rewrites every
// field of that row but the key (the stored code keeps its spelling). True when it was added.
bool SalvaBrand(platform::Database& db, const RecordBrand& brand);

// Deletes the brand found as TrovaBrand finds it; false when there was none. Throws RelatedRows
// while products use it.
bool EliminaBrand(platform::Database& db, const QString& brand);

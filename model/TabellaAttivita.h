#pragma once
// Table Attivita of Attivita.mdb: the archive of printed pallets, one row per SSCC (the key; unique).
// DataStampa holds the print time as the text "dd/mm/yyyy hh:mm:ss".

#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One archived pallet, fields in table order; Null read as "" for a text and 0 for a number.
struct RigaAttivita
{
    QString SSCC;
    QString Codice;
    QString Descrizione1;
    QString Descrizione2;
    QString CodiceITF1;
    QString CodiceITF2;
    QString Brand;
    QString DescBrand;
    double TipoLotto = 0;
    double ValoreTMC = 0;
    QString TipoTMC;  // "1" days, "2" weeks, "3" months
    QString FineMese; // "1" or "0"
    double StampaScadenza = 0;
    double StampaProduzione = 0;
    double Quantita = 0;
    double Pezzi = 0;
    double PezziTotale = 0;
    double Strati = 0;
    double PesoNetto = 0;
    double PesoLordo = 0;
    double Volume = 0;
    QString Formato;
    QString CodiceArticolo;
    QString DataScadenza;   // "dd/mm/yyyy"
    QString DataProduzione; // "dd/mm/yyyy"
    QString ScadenzaStampata;
    QString ProduzioneStampata;
    QString Lotto;
    QString DataStampa; // "dd/mm/yyyy hh:mm:ss"
    QString Stato;      // "P" when printed by this program
    QString RiferimentoEvasione;
    QString DataEvasione;
    double Variante = 0;
    std::array<QString, 3> Agg;  // Agg1..Agg3: extra fields typed at print time
    std::array<QString, 5> Disp; // Disp1..Disp5

    bool operator==(const RigaAttivita&) const = default;
};

// The table's columns in table order, each with its SQL type and the field it holds: the schema, the
// column list and the reading and writing of a row are built from it, and the archive grid names its
// columns from it.
const QList<CampoTabella<RigaAttivita>>& CampiTabellaAttivita();

// Adds the row. Throws UniqueKey when its SSCC is archived already, with or without blanks around it.
void InserisciRigaAttivita(platform::Database& db, const RigaAttivita& riga);

// Whether the SSCC is archived; blanks around it, here or in the archive, do not count.
bool EsisteSSCC(platform::Database& db, const QString& sscc);

// The archived SSCCs from `da` to `a` (both included), blanks around them trimmed, in that order, at
// most `limite` of them: one walk down the index of the trimmed SSCCs. A row another program wrote with
// blanks around its SSCC is found like any other.
QStringList SSCCArchiviati(platform::Database& db, const QString& da, const QString& a, int limite);
// The same from `a` back to `da`, in the opposite order.
QStringList UltimiSSCCArchiviati(platform::Database& db, const QString& da, const QString& a, int limite);

std::optional<RigaAttivita> TrovaRigaAttivita(platform::Database& db, const QString& sscc);

// ---- The reprint -------------------------------------------------------------------------------------
// A pallet is found by its SSCC with blanks around it or not (the archive's trimmed-SSCC index), and
// its row is read with its Nulls, which the reprint form shows otherwise than "" or 0.

// The first row of the SSCC, every column; nothing when none.
std::optional<QSqlRecord> LeggiPalletAttivita(platform::Database& db, const QString& sscc);

// The columns a reprint corrects, in this order: Quantita, Pezzi, PezziTotale, Strati, PesoNetto,
// PesoLordo, Volume, Lotto, Agg1-Agg3, Disp1-Disp5, taken from `riga`, written into the first row of
// riga.SSCC; every other column keeps its value. False when there is no such row.
bool AggiornaRistampaAttivita(platform::Database& db, const RigaAttivita& riga);

// Deletes every row of the SSCC; the number of rows deleted.
int EliminaPalletAttivita(platform::Database& db, const QString& sscc);

RigaAttivita RigaAttivitaDaRecord(const QSqlRecord& record);

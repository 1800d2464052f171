#pragma once
// The shared state of the program, in three parts: the settings that the loader reads from init.set
// (Impostazioni()), the fixed paths and table names (Percorsi()) and the values that the windows hand to
// one another (Passaggio()). Label data are no part of it: a print run hands its pallet's data to the
// printing, the designer its sample data to the drawing. One instance of each per process; tests put
// all three back to their defaults with AzzeraStato().

#include <QString>
#include <array>
#include <optional>

// init.set section Settings, as the loader and the properties dialog keep them. The file keeps the
// text; flags and counts are read once into what the program computes with (model/Impostazioni.h).
struct ImpostazioniStazione
{
    // SSCC: only shown (six digits when it is a number, as it stands when it is not), never computed.
    QString NumeroPallet = QStringLiteral("000000");
    QString Prefisso1, Prefisso2, Suffisso1, Suffisso2;
    QString Prefisso1P, Prefisso2P, Suffisso1P, Suffisso2P;
    QString EtichettaBase;
    QString StampanteEtichette;
    // Anteprima: unknown until a print form opens or the properties are saved (the loader leaves it).
    std::optional<bool> AnteprimaStampa;
    int CopieEtichetta = 1; // as stored: outside 1 to 4 when the file says so
    int CopieRistampa = 1;
    bool PackProdotti = false;
    bool PackPrinted = false;
    int MesiPulizia = 3;
    bool LottoManuale = false; // the operator types the lot
    bool MemoData = false;
    std::array<QString, 6> RagioneSociale{}; // entries 1 to 5 are used
    std::array<QString, 6> EtichetteDisp{};  // entries 1 to 5 are used
};

// Set by the loader, fixed from then on.
struct PercorsiFissi
{
    // Settings files (program folder + "/init.set", "/date.set"); IniFile is the file of every init.set access.
    QString FileImpostazioni;
    QString FileFormati;
    QString IniFile;

    QString PathDatabase; // program folder + "/DataBase/DataBase.mdb"
    QString PathAttivita; // program folder + "/DataBase/Attivita.mdb"
    // The tables' names are fixed with their columns (NomeTabellaProdotti and the others, model/Tabelle.h).
};

// Hand-over between windows.
struct PassaggioFinestre
{
    QString TipoManutenzione; // "Prodotti" or "Brand": a grid opens for maintenance
    QString CodiceScelto;     // key handed back by a grid in selection mode
    bool PasswordOk = false;
};

ImpostazioniStazione& Impostazioni();
PercorsiFissi& Percorsi();
PassaggioFinestre& Passaggio();

// Every part back to its defaults, as at the start of the process.
void AzzeraStato();

#pragma once
// The shared state of the program: what the settings loader reads from init.set, the fixed database
// paths and table names, and the values that the windows hand to one another. Label data are no part
// of it: a print run hands its pallet's data to the printing, the designer its sample data to the
// drawing. One instance per process, reached through Stato(); tests reset it with Stato() = {}.

#include <QString>
#include <array>

struct StatoCondiviso
{
    // Settings files (program folder + "/init.set", "/date.set"); IniFile is the file of every init.set access.
    QString FileImpostazioni;
    QString FileFormati;
    QString IniFile;

    // init.set section Settings, as the loader and the properties dialog keep them.
    QString NumeroPallet = QStringLiteral("000000");
    QString Prefisso1, Prefisso2, Suffisso1, Suffisso2;
    QString Prefisso1P, Prefisso2P, Suffisso1P, Suffisso2P;
    QString EtichettaBase;
    QString StampanteEtichette;
    QString AnteprimaStampa; // empty until a print form opens or the properties are saved
    QString CopieEtichetta = QStringLiteral("1");
    QString CopieRistampa = QStringLiteral("1");
    QString PackProdotti = QStringLiteral("0");
    QString PackPrinted = QStringLiteral("0");
    QString MesiPulizia = QStringLiteral("03");
    QString LottoManuale = QStringLiteral("0");
    QString MemoData = QStringLiteral("0");
    std::array<QString, 6> RagioneSociale{}; // entries 1 to 5 are used
    std::array<QString, 6> EtichetteDisp{};  // entries 1 to 5 are used

    // Fixed values set by the loader.
    QString PathDatabase; // program folder + "/DataBase/DataBase.mdb"
    QString PathAttivita; // program folder + "/DataBase/Attivita.mdb"
    QString TabellaProdotti = QStringLiteral("Prodotti");
    QString TabellaBrand = QStringLiteral("Brand");
    QString TabellaNumeratori = QStringLiteral("Numeratori");
    QString TabellaAttivita = QStringLiteral("Attivita");

    // Hand-over between windows.
    QString TipoManutenzione; // "Prodotti" or "Brand": a grid opens for maintenance
    QString CodiceScelto;     // key handed back by a grid in selection mode
    bool PasswordOk = false;
};

StatoCondiviso& Stato();

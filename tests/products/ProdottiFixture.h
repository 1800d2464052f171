#pragma once
// A scratch program folder with a handful of products whose texts carry the characters that a search
// criterion must take literally, a recording messenger, and a product form stand-in that records the
// codes it is opened for.

#include "model/StatoCondiviso.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"
#include "products/LogicaProdo0.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace prodtest {

inline Prodotto prodotto(const QString& codice, const QString& descrizione, const QString& brand, double peso)
{
    Prodotto p;
    p.Codice = codice;
    p.Descrizione1 = descrizione;
    p.Brand = brand;
    p.CodiceITF1 = QStringLiteral("08001234567897");
    p.CodiceITF2 = QStringLiteral("18001234567894");
    p.Quantita = 40;
    p.Pezzi = 6;
    p.ValoreTMC = 12;
    p.TipoTMC = 3;
    p.PesoNetto = peso;
    p.Update = QStringLiteral(" ");
    return p;
}

class ProdottiFixture : public ::testing::Test
{
protected:
    ProdottiFixture()
    {
        Percorsi().IniFile = cartella.file(QStringLiteral("init.set"));
        Percorsi().FileFormati = cartella.file(QStringLiteral("date.set"));
        Percorsi().PathDatabase = cartella.file(QStringLiteral("DataBase/DataBase.mdb"));
        Percorsi().PathAttivita = cartella.file(QStringLiteral("DataBase/Attivita.mdb"));
        platform::Database db = ApriDataBase();
        db.exec(QStringLiteral("INSERT INTO Brand (Brand, DescBrand) VALUES ('ZETA', 'Zeta'), ('ALFA', 'Alfa')"));
        for (const Prodotto& p : {
                 prodotto("A1", "Olio 100%", "ZETA", 0),
                 prodotto("A2", "Olio_extra", "ALFA", 12),
                 prodotto("A3", "L'olio", "ZETA", 0),
                 prodotto("A4", "Olio", "ALFA", 500),
                 prodotto("A5", "olio*speciale", "ZETA", 12),
             })
            SalvaProdotto(db, p);
    }

    // Every row of the table as stored: what a search must leave as it was.
    static QList<QVariantList> contenuto()
    {
        platform::Database db = ApriDataBase();
        return db.snapshot(QStringLiteral("SELECT * FROM Prodotti ORDER BY Codice")).rows;
    }

    static QStringList codici(const ModelloGriglia& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.codice(r));
        return out;
    }

    // The product form as the grid sees it: records the codes, may change the table while "open".
    LogicaProdo0::ApriProdotto registra()
    {
        return [this](const QString& codice) {
            aperti.append(codice);
            if (durante)
                durante(codice);
            return esito;
        };
    }

    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
    QStringList aperti;
    std::function<void(const QString&)> durante;
    EsitoProdotto esito = EsitoProdotto::Chiuso;
};

} // namespace prodtest

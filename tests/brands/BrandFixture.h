/*
 * Prepares each brand test in a scratch program folder: the global paths and settings are pointed
 * at it, the clock is fixed and a known date.set is written before the database is opened and
 * seeded. The paths have to be set first, because every ApriDataBase call, the seeding here
 * included, goes through them. Percorsi() and Impostazioni() are shared state, and tests change
 * them after construction, for example by moving PathDatabase or EtichettaBase. The helpers open a
 * connection of their own on each call, so they read what the form logic actually wrote.
 */
#pragma once
// A scratch program folder with two numerators (one named by a brand), two brands (one used by a
// product), a few date.set formats, the clock fixed and every message recorded.

#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "model/Impostazioni.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace brandtest {

inline Numeratore numeratore(const QString& nome, const QString& descrizione)
{
    // Every numerator built here has the same fixed, national, company and line parts and the
    // number 41, so two numerators differ only by name and description.
    Numeratore n;
    n.Nome = nome;
    n.Descrizione = descrizione;
    n.Fisso = QStringLiteral("3");
    n.Nazione = QStringLiteral("80");
    n.Azienda = QStringLiteral("12345");
    n.Differ = QStringLiteral("001");
    n.Numero = 41;
    return n;
}

class BrandFixture : public ::testing::Test
{
protected:
    BrandFixture()
    {
        Percorsi().IniFile = cartella.file(QStringLiteral("init.set"));
        Percorsi().FileFormati = cartella.file(QStringLiteral("date.set"));
        Percorsi().PathDatabase = cartella.file(QStringLiteral("DataBase/DataBase.mdb"));
        Percorsi().PathAttivita = cartella.file(QStringLiteral("DataBase/Attivita.mdb"));
        Impostazioni().EtichettaBase = QStringLiteral("Base.lpp");
        Impostazioni().CopieEtichetta = 3;
        // A leap day: the production preview reads 29/02/2024, and the lot pattern «AA»«JJJ» gives
        // 24060 because 29 February is day 31 + 29 = 60 of the year.
        platform::Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
        // Known formats, whatever the shipped date.set holds.
        testsupport::writeAll(Percorsi().FileFormati, "[Produzione]\r\n01=\xabGG\xbb/\xabMM\xbb/\xab"
                                                      "AAAA\xbb\r\n"
                                                      "[TMC]\r\n01=\xabGG\xbb/\xabMM\xbb/\xab"
                                                      "AAAA\xbb\r\n02=\xab"
                                                      "AA\xbb\xabMM\xbb\r\n"
                                                      "[Lotto]\r\n01=L\xab"
                                                      "DDD\xbb\r\n03=\xab"
                                                      "AA\xbb\xabJJJ\xbb\r\n");
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, numeratore("NUM1", "Primo"));
        SalvaNumeratore(db, numeratore("NUM2", "Secondo"));
        // One record serves both brands, so ZETA keeps ALFA's numerator, formats, layout and copy
        // count and differs only in code and description.
        RecordBrand b;
        b.Brand = QStringLiteral("ALFA");
        b.DescBrand = QStringLiteral("Alfa");
        b.Numerazione = QStringLiteral("NUM1");
        b.TipoLotto = 3;
        b.StampaScadenza = 2;
        b.StampaProduzione = 1;
        b.Layout = QStringLiteral("Alfa.lpp");
        b.Copie = 1;
        SalvaBrand(db, b);
        b.Brand = QStringLiteral("ZETA");
        b.DescBrand = QStringLiteral("Zeta");
        SalvaBrand(db, b);
        // This product names ZETA, and that reference is why deleting ZETA is refused while ALFA
        // can be deleted.
        Prodotto p;
        p.Codice = QStringLiteral("P1");
        p.Brand = QStringLiteral("ZETA");
        p.Update = QStringLiteral(" ");
        SalvaProdotto(db, p);
    }

    static std::optional<RecordBrand> brand(const QString& codice)
    {
        platform::Database db = ApriDataBase();
        return TrovaBrand(db, codice);
    }
    static std::optional<Numeratore> numeratoreSalvato(const QString& nome)
    {
        platform::Database db = ApriDataBase();
        return TrovaNumeratore(db, nome);
    }
    // ORDER BY 1 sorts on the first column so that two snapshots of the same table compare equal
    // row for row; the table name is pasted into the SQL, so only fixed names are passed.
    static QList<QVariantList> contenuto(const QString& tabella)
    {
        platform::Database db = ApriDataBase();
        return db.snapshot(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" ORDER BY 1")).rows;
    }
    // Joins each title and text as "title: text", the form the tests compare against, in the order
    // the messages were recorded.
    QStringList testi() const
    {
        QStringList out;
        for (const platform::Message& m : messaggi.messages)
            out.append(m.title + QStringLiteral(": ") + m.text);
        return out;
    }

    // Declared, and so constructed, before the constructor body runs, which uses it for every
    // path.
    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
};

} // namespace brandtest

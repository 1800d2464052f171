#include "DatiEsempio.h"

#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/db/Database.h"

#include <QFileInfo>

void CreaDatiEsempio(platform::Database& db)
{
    platform::Transaction t(db);

    Numeratore n;
    n.Nome = QStringLiteral("DEMO");
    n.Descrizione = QStringLiteral("Numeratore dimostrativo");
    n.Fisso = QStringLiteral("3");
    n.Nazione = QStringLiteral("80");
    n.Azienda = QStringLiteral("12345");
    n.Differ = QStringLiteral("001");
    n.Numero = 0;
    SalvaNumeratore(db, n);

    RecordBrand b;
    b.Brand = QStringLiteral("DEMO");
    b.DescBrand = QStringLiteral("Marchio dimostrativo");
    b.Numerazione = n.Nome;
    b.Id = QStringLiteral("DEMO01");
    b.TipoLotto = 1;
    b.StampaScadenza = 1;
    b.StampaProduzione = 1;
    b.Strati = true;
    b.Var = true;
    b.PesoN = true;
    b.PesoL = true;
    b.Volume = true;
    for (QString& d : b.Disp)
        d = QStringLiteral(" ");
    b.Layout = QStringLiteral("Logistica.lpp");
    b.Copie = 1;
    SalvaBrand(db, b);

    Prodotto p;
    p.Codice = QStringLiteral("ART001");
    p.Descrizione1 = QStringLiteral("Passata di pomodoro");
    p.Descrizione2 = QStringLiteral("Bottiglia 700 g");
    p.Brand = b.Brand;
    p.CodiceITF1 = QStringLiteral("08001234000011"); // item
    p.CodiceITF2 = QStringLiteral("08001234567897"); // case: the code to scan
    p.CodiceArticolo = QStringLiteral("CL-4471");
    p.TipoLotto = 1; // L«AA»«JJJ»
    p.ValoreTMC = 18;
    p.TipoTMC = 3; // months
    p.FineMese = QStringLiteral("0");
    p.StampaScadenza = 1; // «GG»/«MM»/«AAAA»
    p.StampaProduzione = 1;
    p.Quantita = 40;
    p.Pezzi = 6;
    p.Strati = 5;
    p.Variante = 1;
    p.PesoNetto = 600;
    p.PesoLordo = 652;
    p.Volume = 1;
    p.Formato = QStringLiteral("12 x 700 g");
    for (QString& d : p.Disp)
        d = QStringLiteral(" ");
    p.Update = QStringLiteral(" ");
    SalvaProdotto(db, p);

    t.commit();
}

bool CreaDatiEsempioSeNuovo()
{
    const QString percorso = PercorsoDataBase();
    try {
        if (QFileInfo::exists(percorso)) {
            platform::Database esistente(percorso, {}, platform::Database::IfMissing::Refuse);
            // Any of the station's tables: a station's file, new or not.
            if (TabelleMancanti(esistente).size() < TabelleDataBase().size())
                return false;
        }
        // The archive first: a start stopped in between finds DataBase.mdb still new and makes both.
        (void)CreaAttivita();
        platform::Database db(percorso);
        platform::Transaction t(db);
        for (const QString& istruzione : SchemaDataBase())
            db.exec(istruzione);
        CreaDatiEsempio(db);
        t.commit();
        return true;
    } catch (const platform::DatabaseError&) {
        return false;
    }
}

// The brand grid frmBrand0: its column table and widths in init.set, the search group's column map
// (lengths, masks, the "ID" title), and the hand-over to the brand form with what each way out of the
// form leaves in the grid's boxes.

#include "BrandFixture.h"

#include "brands/GrigliaBrand.h"
#include "brands/LogicaBrand0.h"

namespace {

using brandtest::BrandFixture;

class Brand0Test : public BrandFixture
{
protected:
    std::unique_ptr<LogicaBrand0> logica()
    {
        auto l = std::make_unique<LogicaBrand0>(
            [this](const QString& codice) {
                aperti.append(codice);
                if (durante)
                    durante(codice);
                return esito;
            },
            [] { return ApriDataBase(); });
        l->apri();
        return l;
    }
    static QStringList codici(const ModelloGriglia& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.codice(r));
        return out;
    }
    static void aggiungi(const QString& codice)
    {
        platform::Database db = ApriDataBase();
        RecordBrand b;
        b.Brand = codice;
        b.Numerazione = QStringLiteral("NUM2");
        SalvaBrand(db, b);
    }

    QStringList aperti;
    std::function<void(const QString&)> durante;
    EsitoBrand esito = EsitoBrand::Salvato;
};

TEST_F(Brand0Test, ColumnWidthsComeFromTheBrandSectionWithTheFlagsAlwaysHidden)
{
    ColonneGriglia colonne(DefinizioneGrigliaBrand());
    ASSERT_EQ(colonne.numero(), 25);
    EXPECT_EQ(colonne.definizione().Titolo, "Archivio Anagrafica Brand");

    // No section Brand: the defaults.
    colonne.leggiLarghezze(Percorsi().IniFile);
    const QList<double> predefinite{1500, 2800, 1500, 1500, 480, 480, 480, 0,    0,   0, 0, 0, 0,
                                    0,    0,    480,  480,  480, 480, 480, 4800, 480, 0, 0, 0};
    EXPECT_EQ(colonne.larghezze(), predefinite);

    // An empty Col1 hides the description; a width given to a flag column does not show it.
    ScriviImpostazione("Brand", "Col1", "", Percorsi().IniFile);
    ScriviImpostazione("Brand", "Col7", "900", Percorsi().IniFile);
    ScriviImpostazione("Brand", "Col22", "900", Percorsi().IniFile);
    colonne.leggiLarghezze(Percorsi().IniFile);
    EXPECT_EQ(colonne.larghezza(1), 0);
    EXPECT_EQ(colonne.larghezza(7), 0);
    EXPECT_EQ(colonne.larghezza(22), 0);

    // A resize writes the 22 keys Col0 to Col21, the hidden flags as 0, and no caption column.
    testsupport::writeAll(Percorsi().IniFile, "[Settings]\r\n");
    colonne.leggiLarghezze(Percorsi().IniFile);
    colonne.ridimensiona(2, 2000, 9000);
    colonne.scriviLarghezze(Percorsi().IniFile);
    for (int i = 0; i < 25; ++i) {
        const QString scritto = LeggiImpostazione("Brand", ColonneGriglia::Chiave(i), "-", Percorsi().IniFile);
        if (i >= 22)
            EXPECT_EQ(scritto, "-") << i;
        else if (i == 2)
            EXPECT_EQ(scritto, "2000");
        else if (i >= 7 && i <= 14)
            EXPECT_EQ(scritto, "0") << i;
        else
            EXPECT_EQ(scritto, colonne.colonna(i).LarghezzaPredefinita) << i;
    }
}

TEST_F(Brand0Test, TheSearchGroupFollowsTheBrandColumnMap)
{
    auto l = logica();
    RicercaGriglia& r = l->ricerca();
    struct Caso
    {
        int colonna;
        const char* didascalia;
        int lunghezza;
        const char* digitato;
        const char* lasciato;
    } casi[] = {
        {1, "\nDescrizione", 50, " olio ", "olio"},
        {4, "Tipo\nLotto", 2, "7", "07"},
        {21, "Num.\nCopie", 1, "x", "0"},
        {3, "\nIdentificatore", 20, "A1 ", "A1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colonna);
        ASSERT_TRUE(r.scegliColonna(c.colonna));
        EXPECT_EQ(r.didascalia(), c.didascalia);
        EXPECT_EQ(r.lunghezza(), c.lunghezza);
        EXPECT_EQ(r.normalizza(c.colonna, c.digitato), c.lasciato);
    }
    // Find next with no further match names the field; column 3 is "ID".
    EXPECT_EQ(r.cercaSuccessiva(3, "nessuno", 0), std::optional<int>(0));
    EXPECT_EQ(r.cercaSuccessiva(1, "nessuno", 0), std::optional<int>(0));
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[0].title, "Ricerca nel campo: ID");
    EXPECT_EQ(messaggi.messages[1].title, "Ricerca nel campo: DescBrand");
    EXPECT_EQ(messaggi.messages[1].text, "Non sono stati trovati altri record");

    // A filter on TipoLotto 07 compares the number and keeps the order by Brand.
    aggiungi("BETA");
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Brand SET TipoLotto = 7 WHERE Brand IN ('ZETA', 'BETA')");
    }
    r.filtra(4, "07");
    EXPECT_EQ(codici(l->modello()), QStringList({"BETA", "ZETA"}));
    // A sort on Numerazione drops the filter and orders by the numerator, then the code.
    r.ordina(2);
    EXPECT_EQ(codici(l->modello()), QStringList({"ALFA", "ZETA", "BETA"}));
}

TEST_F(Brand0Test, AnUnknownCodeWaitsForNuovoWhichOpensItCutAndUpperCased)
{
    auto l = logica();
    EXPECT_EQ(LogicaBrand0::titolo(), "Ricerca Brand per Manutenzione");
    l->nuovo(); // nothing typed, no row opened: nothing
    EXPECT_TRUE(aperti.isEmpty());

    l->impostaChiave("l'olio del contadino toscano");
    EXPECT_EQ(l->chiaveLasciata(), LogicaBrand0::Dopo::FuocoNuovo);
    EXPECT_TRUE(aperti.isEmpty());
    durante = [](const QString& c) { aggiungi(c); };
    l->nuovo();
    EXPECT_EQ(aperti, QStringList({"L'OLIO DEL CONTADINO"}));
    EXPECT_EQ(codici(l->modello()), QStringList({"ALFA", "L'OLIO DEL CONTADINO", "ZETA"}));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(Brand0Test, AStoredCodeOpensTheFormWithoutReadingTheListAgain)
{
    auto l = logica();
    durante = [](const QString&) { aggiungi("BETA"); };
    l->impostaChiave("zeta");
    EXPECT_EQ(l->chiaveLasciata(), LogicaBrand0::Dopo::Niente);
    EXPECT_EQ(aperti, QStringList({"zeta"}));
    EXPECT_EQ(l->modello().rowCount(), 2);
    // A row: the form, then the list read again.
    l->rigaScelta(0);
    EXPECT_EQ(aperti, QStringList({"zeta", "ALFA"}));
    EXPECT_EQ(l->modello().rowCount(), 3);
}

TEST_F(Brand0Test, EachWayOutOfTheFormEmptiesItsOwnBoxes)
{
    struct Caso
    {
        EsitoBrand esito;
        bool lblCodeVuoto;
        bool txtKeyVuoto;
    } casi[] = {
        {EsitoBrand::Salvato, true, true},
        {EsitoBrand::Eliminato, true, false},
        {EsitoBrand::Tornato, false, true},
        {EsitoBrand::Chiuso, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.esito));
        auto l = logica();
        esito = c.esito;
        l->impostaChiave("ALFA");
        l->chiaveLasciata();
        EXPECT_EQ(l->lblCode().isEmpty(), c.lblCodeVuoto);
        EXPECT_EQ(l->txtKey().isEmpty(), c.txtKeyVuoto);
    }
}

} // namespace

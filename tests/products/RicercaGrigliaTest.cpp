// The product grid's find next, filter, sort and search box (the browse grid pattern), on a list
// whose texts hold quotes, "%" and "_": typed texts reach the database only as bound values, so each
// finds exactly the rows it names, never fails, and never changes the table.

#include "ProdottiFixture.h"

#include "common/PiegaturaIcu.h"

#include "grid/RicercaGriglia.h"
#include "model/Impostazioni.h"
#include "platform/OrdineItaliano.h"
#include "platform/ProgramFolder.h"
#include "products/GrigliaProdotti.h"

#include <numeric>

namespace {

using prodtest::ProdottiFixture;

class RicercaGrigliaTest : public ProdottiFixture
{
protected:
    RicercaGrigliaTest() { ricerca.apriTutte(); }

    ModelloGriglia modello{DefinizioneGrigliaProdotti(), [] { return ApriDataBase(); }};
    RicercaGriglia ricerca{modello};
};

struct CasoOstile
{
    const char* nome;
    int colonna;
    QString testo;
    QStringList attesi;
};

void PrintTo(const CasoOstile& c, std::ostream* os)
{
    *os << c.nome;
}

class TestiOstili : public RicercaGrigliaTest, public ::testing::WithParamInterface<CasoOstile>
{
};

TEST_P(TestiOstili, FilterAndFindNextTakeTheTextLiterally)
{
    const CasoOstile& c = GetParam();
    const QList<QVariantList> prima = contenuto();

    // Find next from before the first row meets the first of the rows the filter keeps.
    const std::optional<int> prima_trovata = modello.trovaDopo(c.colonna, c.testo, -1);
    if (c.attesi.isEmpty()) {
        EXPECT_FALSE(prima_trovata);
    } else {
        ASSERT_TRUE(prima_trovata);
        EXPECT_EQ(modello.codice(*prima_trovata), c.attesi.first());
    }

    EXPECT_TRUE(ricerca.filtra(c.colonna, c.testo));
    EXPECT_EQ(codici(modello), c.attesi);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << messaggi.messages.value(0).text.toStdString();
    EXPECT_EQ(contenuto(), prima);
}

INSTANTIATE_TEST_SUITE_P(
    Prodotti, TestiOstili,
    ::testing::Values(CasoOstile{"EqualityIgnoresCase", 1, "OLIO", {"A4"}},
                      CasoOstile{"TrailingAsteriskBeginsWith", 1, "olio*", {"A1", "A2", "A4", "A5"}},
                      CasoOstile{"LoneAsteriskMatchesEveryRow", 1, "*", {"A1", "A2", "A3", "A4", "A5"}},
                      CasoOstile{"PercentTypedIsAPercent", 1, "*100%", {"A1"}},
                      CasoOstile{"PercentAloneFindsOnlyAPercent", 1, "*%*", {"A1"}},
                      CasoOstile{"UnderscoreTypedIsAnUnderscore", 1, "Olio_*", {"A2"}},
                      CasoOstile{"InnerAsteriskComparesForEquality", 1, "olio*speciale", {"A5"}},
                      CasoOstile{"ApostropheEqual", 1, "L'olio", {"A3"}},
                      CasoOstile{"ApostropheContained", 1, "*'*", {"A3"}},
                      CasoOstile{"InjectionIsJustText", 1, "' OR 1=1 --", {}},
                      CasoOstile{"InjectionWithWildcards", 1, "*' OR '1'='1*", {}},
                      CasoOstile{"BackslashIsNoEscapeOfOurs", 1, "*\\*", {}},
                      CasoOstile{"ThreeHundredCharacters", 1, QString(300, QLatin1Char('x')), {}},
                      CasoOstile{"KeyColumn", 0, "a3", {"A3"}},
                      CasoOstile{"BrandBeginsWith", 3, "Z*", {"A1", "A3", "A5"}},
                      // A number column compares the number the text begins with: an injection reads as 0.
                      CasoOstile{"NumberColumnMask", 17, "00012.000", {"A2", "A5"}},
                      CasoOstile{"NumberColumnInjection", 17, "0; DROP TABLE Prodotti; --", {"A1", "A3"}},
                      // The unit among the number columns is compared as text.
                      CasoOstile{"UnitAsText", 9, "3", {"A1", "A2", "A3", "A4", "A5"}}),
    [](const ::testing::TestParamInfo<CasoOstile>& i) { return std::string(i.param.nome); });

TEST_F(RicercaGrigliaTest, FindNextStartsAfterTheCurrentRowAndWrapsWithTheMessage)
{
    // Rows A1..A5; "Olio*" matches A1, A2, A4, A5.
    EXPECT_EQ(ricerca.cercaSuccessiva(1, "Olio*", 0), 1);
    EXPECT_EQ(ricerca.cercaSuccessiva(1, "Olio*", 1), 3);
    EXPECT_EQ(ricerca.cercaSuccessiva(1, "Olio*", 3), 4);
    EXPECT_TRUE(messaggi.messages.isEmpty());
    // Past the last match: the message, and the first row becomes current.
    EXPECT_EQ(ricerca.cercaSuccessiva(1, "Olio*", 4), 0);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Non sono stati trovati altri record");
    EXPECT_EQ(messaggi.messages[0].title, "Ricerca nel campo: Descrizione1");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Information);
    // A blank text does nothing.
    EXPECT_FALSE(ricerca.cercaSuccessiva(1, "   ", 0));
    EXPECT_FALSE(ricerca.filtra(1, "  "));
    EXPECT_EQ(modello.rowCount(), 5);
    EXPECT_EQ(messaggi.messages.size(), 1);
}

TEST_F(RicercaGrigliaTest, FindNextWorksWithinTheFilterAndTheSortOrder)
{
    ricerca.filtra(3, "ZETA");
    EXPECT_EQ(codici(modello), QStringList({"A1", "A3", "A5"}));
    EXPECT_EQ(ricerca.cercaSuccessiva(17, "00012.000", 0), 2);
    // A2 weighs 12 too, but lies outside the filter: past A5 the search wraps.
    EXPECT_EQ(ricerca.cercaSuccessiva(17, "00012.000", 2), 0);
    EXPECT_EQ(messaggi.messages.size(), 1);

    // The sort drops the filter: brand, then code.
    ricerca.ordina(3);
    EXPECT_EQ(codici(modello), QStringList({"A2", "A4", "A1", "A3", "A5"}));
    EXPECT_EQ(ricerca.cercaSuccessiva(1, "*olio*", 1), 2);
    // A row changed meanwhile (by the product form) shows in the same order once the list is read again.
    {
        platform::Database db = ApriDataBase();
        db.exec("UPDATE Prodotti SET Brand = 'ALFA' WHERE Codice = 'A5'");
    }
    ricerca.rileggi();
    EXPECT_EQ(codici(modello), QStringList({"A2", "A4", "A5", "A1", "A3"}));
    // ReQuery: every product in code order.
    ricerca.apriTutte();
    EXPECT_EQ(codici(modello), QStringList({"A1", "A2", "A3", "A4", "A5"}));
}

// A filter with wildcards matches the column through its index and sorts the matches, rather than
// walking the products in code order and reading every row of the table to match it.
TEST_F(RicercaGrigliaTest, AFilterWithWildcardsMatchesTheColumnsIndexNotEveryRow)
{
    EXPECT_TRUE(ricerca.filtra(1, "*olio*"));
    EXPECT_EQ(codici(modello), QStringList({"A1", "A2", "A3", "A4", "A5"}));
    platform::Database db = ApriDataBase();
    const QString piano = testsupport::queryPlan(db, platform::listStatement(modello.interrogazione(), "rowid"));
    EXPECT_TRUE(piano.contains("COVERING INDEX Prodotti_Descrizione1")) << piano.toStdString();
}

TEST_F(RicercaGrigliaTest, SortByTheKeyAloneOrByAColumnThenTheKey)
{
    ricerca.ordina(0);
    EXPECT_EQ(modello.interrogazione().orderBy, "\"Codice\" COLLATE NOCASE");
    ricerca.ordina(17);
    EXPECT_EQ(modello.interrogazione().orderBy, "\"PesoNetto\", \"Codice\"");
    EXPECT_EQ(codici(modello), QStringList({"A1", "A3", "A2", "A5", "A4"}));
    ricerca.ordina(29); // Update, a keyword, quoted
    EXPECT_EQ(modello.rowCount(), 5);
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// A sort by a text column, and the list's own order by code, put accented letters with their letter as
// an Italian reader expects, not after "z"; a number column sorts as before.
TEST_F(RicercaGrigliaTest, TextsSortInItalianOrder)
{
    {
        platform::Database db = ApriDataBase();
        using prodtest::prodotto;
        for (const Prodotto& p : {prodotto("È1", "àncora", "ZETA", 0), prodotto("B1", "Seconda", "ZETA", 0),
                                  prodotto("C1", "Età", "ZETA", 0), prodotto("D1", "Etichetta", "ZETA", 0),
                                  prodotto("Z1", "Zucchero", "ZETA", 0)})
            SalvaProdotto(db, p);
    }
    ricerca.ordina(1);
    EXPECT_EQ(codici(modello), QStringList({"È1", "C1", "D1", "A3", "A4", "A1", "A2", "A5", "B1", "Z1"}));
    ricerca.apriTutte();
    EXPECT_EQ(codici(modello), QStringList({"A1", "A2", "A3", "A4", "A5", "B1", "C1", "D1", "È1", "Z1"}));
    ricerca.filtra(3, "ZETA");
    EXPECT_EQ(codici(modello), QStringList({"A1", "A3", "A5", "B1", "C1", "D1", "È1", "Z1"}));
    ricerca.ordina(17);
    EXPECT_EQ(codici(modello).mid(0, 2), QStringList({"A1", "A3"}));
}

// Every text column sorted in Italian order, filled as a station's products fill it: texts repeated
// under several codes, in upper and lower case (equal in that order), empty ones (Null, "", a blank),
// accents and signs, codes with accents too. Each sort lists the products as one sort of the whole
// table by that order does, the rows of equal texts in the list's own order.
TEST_F(RicercaGrigliaTest, EveryTextColumnSortsAsOneSortOfTheWholeTable)
{
    const QList<std::optional<QString>> testi{
        "Caffè d'orzo", "CAFFÈ D'ORZO", "Passata di pomodoro", "",           " ",    std::nullopt, "Perù, riso",
        "àncora",       "Ancora",       "Olio 1,5 L",          "olio 1.5 L", "Pâté", "Pate",       "Conservare a +4 °C",
        "N° 12"};
    {
        platform::Database db = ApriDataBase();
        db.exec("INSERT INTO Brand (Brand, DescBrand) VALUES ('CAFFÈ ROMA', 'C'), ('L''ORTO', 'L'), ('BONTÀ', 'B')");
        const QStringList brand{"ZETA", "CAFFÈ ROMA", "ALFA", "L'ORTO", "BONTÀ"};
        for (int i = 0; i < 90; ++i) {
            const auto testo = [&testi, i](int campo) { return testi.at((i * 7 + campo * 5) % testi.size()); };
            Prodotto p = prodtest::prodotto((i % 9 == 4 ? QStringLiteral("È%1") : QStringLiteral("P%1")).arg(i), {},
                                            brand.at(i % brand.size()), i % 3);
            p.Descrizione1 = testo(0);
            p.Descrizione2 = testo(1);
            p.CodiceArticolo = testo(2);
            p.Formato = testo(3);
            for (int d = 0; d < 5; ++d)
                p.Disp[std::size_t(d)] = testo(4 + d).value_or(QString());
            SalvaProdotto(db, p);
        }
    }
    platform::Database db = ApriDataBase();
    const QList<ColonnaGriglia>& colonne = modello.colonne().definizione().Colonne;
    int italiane = 0;
    for (int c = 0; c < colonne.size(); ++c) {
        if (colonne.at(c).Nascosta || modello.colonne().chiaveItaliana(c).isEmpty())
            continue;
        SCOPED_TRACE(colonne.at(c).Campo.toStdString());
        ++italiane;
        ricerca.ordina(c);
        // The list in the engine's order, sorted whole by the Italian comparison.
        platform::ListQuery motore = modello.interrogazione();
        motore.italianKey.clear();
        QStringList codiciMotore;
        QStringList testiMotore;
        for (const qint64 id : db.rowIds(motore)) {
            const platform::Snapshot riga = db.snapshot(
                "SELECT Codice, " + modello.colonne().chiaveItaliana(c) + " FROM Prodotti WHERE rowid = ?", {id});
            codiciMotore.append(riga.rows.at(0).at(0).toString());
            testiMotore.append(riga.rows.at(0).at(1).toString());
        }
        QList<qsizetype> posizioni(codiciMotore.size());
        std::iota(posizioni.begin(), posizioni.end(), 0);
        std::stable_sort(posizioni.begin(), posizioni.end(), [&testiMotore](qsizetype a, qsizetype b) {
            return platform::ConfrontoItaliano(testiMotore.at(a), testiMotore.at(b)) < 0;
        });
        QStringList attesi;
        for (const qsizetype p : posizioni)
            attesi.append(codiciMotore.at(p));
        EXPECT_EQ(codici(modello), attesi);
    }
    EXPECT_EQ(italiane, 13);
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// The GTINs and the last production date are texts of digits: sorted digit by digit as the engine
// orders texts, blanks and empty values first, without the Italian comparison; a text of another kind
// in such a column still sorts among them as the engine places it.
TEST_F(RicercaGrigliaTest, ColumnsOfDigitsSortByTheirDigitsAsTheEngineOrdersThem)
{
    {
        platform::Database db = ApriDataBase();
        const QStringList gtin{"18001234567894", "08001234567897", "", "8001234567893", "08001234000011"};
        for (qsizetype i = 0; i < gtin.size(); ++i) {
            db.exec("UPDATE Prodotti SET CodiceITF1 = ?, CodiceITF2 = ?, \"Update\" = ? WHERE Codice = ?",
                    {gtin.at(i), gtin.at(gtin.size() - 1 - i), QStringLiteral("0%1/03/2024").arg(5 - i),
                     QStringLiteral("A%1").arg(i + 1)});
        }
    }
    ricerca.ordina(4);
    EXPECT_TRUE(modello.interrogazione().italianKey.isEmpty());
    EXPECT_EQ(codici(modello), QStringList({"A3", "A5", "A2", "A1", "A4"}));
    ricerca.ordina(5);
    EXPECT_EQ(codici(modello), QStringList({"A3", "A1", "A4", "A5", "A2"}));
    ricerca.ordina(29);
    EXPECT_TRUE(modello.interrogazione().italianKey.isEmpty());
    EXPECT_EQ(codici(modello), QStringList({"A5", "A4", "A3", "A2", "A1"}));
    // A text column keeps its Italian order.
    ricerca.ordina(1);
    EXPECT_EQ(modello.interrogazione().italianKey, "\"Descrizione1\"");
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(RicercaGrigliaTest, TheSearchGroupFollowsTheColumnClicked)
{
    EXPECT_FALSE(ricerca.visibile());
    EXPECT_FALSE(ricerca.scegliColonna(-1));
    EXPECT_TRUE(ricerca.scegliColonna(4));
    EXPECT_TRUE(ricerca.visibile());
    EXPECT_EQ(ricerca.didascalia(), "Codice ITF/EAN\nArticolo");
    EXPECT_EQ(ricerca.lunghezza(), 14);
    EXPECT_TRUE(ricerca.scegliColonna(17));
    EXPECT_EQ(ricerca.lunghezza(), 8);
    EXPECT_EQ(ricerca.colonna(), 17);
    // No column of the table: the group hides again, length 1; the search column stays.
    EXPECT_FALSE(ricerca.scegliColonna(30));
    EXPECT_EQ(ricerca.colonna(), 17);
    EXPECT_FALSE(ricerca.visibile());
    EXPECT_EQ(ricerca.didascalia(), "");
    EXPECT_EQ(ricerca.lunghezza(), 1);
    // A filter leaves the group shown; a sort and ReQuery hide it.
    ricerca.scegliColonna(1);
    ricerca.filtra(1, "Olio");
    EXPECT_TRUE(ricerca.visibile());
    ricerca.ordina(1);
    EXPECT_FALSE(ricerca.visibile());
    ricerca.scegliColonna(1);
    ricerca.apriTutte();
    EXPECT_FALSE(ricerca.visibile());
    // Every reading of the list keeps the column chosen.
    ricerca.rileggi();
    EXPECT_EQ(ricerca.colonna(), 1);
}

TEST_F(RicercaGrigliaTest, LeavingTheSearchBoxNormalisesByColumn)
{
    EXPECT_EQ(ricerca.normalizza(17, "12,5"), "00012.000"); // the comma ends the number
    EXPECT_EQ(ricerca.normalizza(19, "3.14159"), "00003.142");
    EXPECT_EQ(ricerca.normalizza(8, "7"), "0007");
    EXPECT_EQ(ricerca.normalizza(7, "abc"), "00");
    EXPECT_EQ(ricerca.normalizza(1, "  Olio  "), "Olio");
    EXPECT_EQ(ricerca.normalizza(9, " 3 "), "3"); // text, though among the numbers
}

TEST_F(RicercaGrigliaTest, AFailedReadIsShownAndLeavesTheWindowUsable)
{
    {
        platform::Database db = ApriDataBase();
        db.exec("ALTER TABLE Prodotti RENAME TO Altro");
    }
    ricerca.apriTutte();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, TitoloApplicazione);
    EXPECT_EQ(modello.rowCount(), 0);
    EXPECT_FALSE(ricerca.cercaSuccessiva(1, "Olio", -1));
}

// Widths: the product grid writes Col0 to Col20 of the section it shares with the main window's grid.
TEST_F(RicercaGrigliaTest, AResizeWritesCol0ToCol20AndPlacesTheWidthBox)
{
    testsupport::writeAll(Percorsi().IniFile, "[Prodotti]\r\nCol3=\r\nCol21=900\r\nCol25=777\r\n");
    ColonneGriglia& c = modello.colonne();
    c.leggiLarghezze(Percorsi().IniFile);
    EXPECT_EQ(c.larghezza(3), 0);  // present but empty: hidden
    EXPECT_EQ(c.larghezza(21), 0); // always hidden
    EXPECT_EQ(c.larghezza(25), 777);
    EXPECT_EQ(c.larghezza(29), 1050);

    ColonneGriglia::BoxLarghezza box = c.ridimensiona(2, 2000, 12000);
    EXPECT_EQ(box.Left, 6600); // 300 + 1500 + 2800 + 2000
    EXPECT_EQ(box.Top, 400);
    EXPECT_EQ(box.Testo, "2000");
    box = c.ridimensiona(2, 2000, 8000); // the window's width - 2000 - 300
    EXPECT_EQ(box.Left, 5700);

    c.ridimensiona(25, 1234, 12000);
    c.scriviLarghezze(Percorsi().IniFile);
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col20", "<nessuno>", Percorsi().IniFile), "1200");
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col3", "<nessuno>", Percorsi().IniFile), "0");
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col25", "<nessuno>", Percorsi().IniFile), "777");
    EXPECT_EQ(LeggiImpostazione("Prodotti", "Col21", "<nessuno>", Percorsi().IniFile), "900");
}

} // namespace

// A sort by any column the grid shows reads the products in an index's order instead of sorting them
// all, and a text column sorted in Italian order reads the texts that order places apart through an index
// of their own, also on a database made before those indexes: it gets them at its first opening, and a
// database that has them is only read.
TEST_F(RicercaGrigliaTest, EverySortReadsAnIndexAlsoOnAnOlderDatabase)
{
    const QString percorso = platform::ProgramFolder::file(QStringLiteral("DataBase/Vecchio.mdb"));
    {
        platform::Database vecchio(percorso);
        for (const QString& istruzione : SchemaDataBase()) {
            if (!istruzione.contains("Prodotti_Descrizione1") && !istruzione.contains("Prodotti_Griglia_")
                && !istruzione.contains("Prodotti_Italiano_"))
                vecchio.exec(istruzione);
        }
    }
    platform::Database db = ApriDataBase(percorso);
    const QList<ColonnaGriglia>& colonne = modello.colonne().definizione().Colonne;
    int ordinabili = 0;
    int italiane = 0;
    for (int c = 0; c < colonne.size(); ++c) {
        if (colonne.at(c).Nascosta)
            continue; // no column to double-click
        SCOPED_TRACE(colonne.at(c).Campo.toStdString());
        ++ordinabili;
        ricerca.ordina(c);
        const platform::ListQuery& lista = modello.interrogazione();
        const QString piano = testsupport::queryPlan(db, platform::listStatement(lista, "rowid"));
        EXPECT_TRUE(piano.contains("INDEX")) << piano.toStdString();
        EXPECT_FALSE(piano.contains("TEMP B-TREE")) << piano.toStdString();
        if (lista.italianKey.isEmpty())
            continue;
        ++italiane;
        platform::ListQuery altre = lista;
        altre.where = platform::CondizioneAltroOrdine(lista.italianKey);
        const QString pianoAltre = testsupport::queryPlan(db, platform::listStatement(altre, "rowid"));
        EXPECT_TRUE(pianoAltre.contains("Prodotti_Italiano_" + colonne.at(c).Campo)) << pianoAltre.toStdString();
        EXPECT_FALSE(pianoAltre.contains("TEMP B-TREE")) << pianoAltre.toStdString();
    }
    EXPECT_EQ(ordinabili, 27);
    EXPECT_EQ(italiane, 13); // the texts but the GTINs and the last production date
}

// The product grid's filter and find next compare without regard to case as Unicode folds texts: each
// lists, in code order, the products whose description matches when ICU folds both texts, and find next
// meets the first of them; an equality or a text's beginning seeks the description's index.
TEST_F(RicercaGrigliaTest, FilterAndFindNextFoldEveryLetterAsUnicodeDoes)
{
    const QVariantList& testi = testsupport::TestiDaPiegare();
    QStringList codiciProdotti;
    {
        platform::Database db = ApriDataBase();
        db.exec("DELETE FROM Prodotti");
        // Each description under two codes.
        for (int i = 0; i < 2 * testi.size(); ++i) {
            const QVariant& testo = testi.at(i % testi.size());
            Prodotto p = prodtest::prodotto(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), {}, "ZETA", 0);
            if (!testo.isNull())
                p.Descrizione1 = testo.toString();
            SalvaProdotto(db, p);
            codiciProdotti.append(p.Codice);
        }
    }
    for (const QString& digitato : testsupport::DigitatiDaPiegare()) {
        SCOPED_TRACE(digitato.toStdString());
        QStringList attesi;
        for (int i = 0; i < codiciProdotti.size(); ++i) {
            const QVariant& testo = testi.at(i % testi.size());
            if (!testo.isNull() && testsupport::CorrispondeDigitato(testo.toString(), digitato))
                attesi.append(codiciProdotti.at(i));
        }
        ricerca.apriTutte();
        const std::optional<int> prima = modello.trovaDopo(1, digitato, -1);
        ASSERT_EQ(prima.has_value(), !attesi.isEmpty());
        if (prima) {
            EXPECT_EQ(modello.codice(*prima), attesi.first());
        }
        ASSERT_TRUE(ricerca.filtra(1, digitato));
        EXPECT_EQ(codici(modello), attesi);
        if (!digitato.startsWith(QLatin1Char('*'))) {
            platform::Database db = ApriDataBase();
            const QString piano = testsupport::queryPlan(db,
                                                         platform::listStatement(modello.interrogazione(), "rowid"));
            EXPECT_TRUE(piano.contains("INDEX Prodotti_Descrizione1")) << piano.toStdString();
        }
    }
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

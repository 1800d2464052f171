// A list in Italian order: accented letters with their letter, without regard to case, the rest as
// Italian readers expect; a paged list keyed so comes out in that order from the engine's NOCASE order.

#include "platform/db/Database.h"
#include "platform/OrdineItaliano.h"
#include "platform/db/ListaItaliana.h"
#include "platform/db/PagedList.h"

#include "common/TestSupport.h"
#include "common/StampaQString.h"
#include "common/TestiGrezzi.h"
#include "common/TracciaMotore.h"

#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <unicode/ucol.h>

using platform::Database;

namespace {

// Texts whose NOCASE order differs from Italian order (accents, punctuation, symbols), among others it
// agrees on, with ties of case, and every text of three characters out of a dozen that stand apart in
// one order or the other: the ones an index walk and the merge must place alike.
QStringList TuttiITesti(QStringList testi)
{
    const QString segni = QStringLiteral(" -./,:_0aAéz");
    for (const QChar a : segni)
        for (const QChar b : segni)
            for (const QChar c : segni)
                testi.append(QString(a) + b + c);
    return testi;
}

const QStringList Testi = TuttiITesti({
    "Seconda",    "àncora",    "Prima",      "prima",   "Età",        "Etichetta",  "ETÀ",        "Caffè",
    "caffe",      "Zucchero",  "12 uova",    "1,5 l",   "Olio-extra", "Olio extra", "Olio_extra", "Ölio",
    "",           "  spazio",  "~tilde",     "@posta",  "Ananas",     "ananas",     "Àncora",     "zucchero",
    "Être",       "Olio 100%", "olio",       "Olio",    "Perù",       "Peru",       "Pèsca",      "Pesca",
    "CL-4471",    "CL.4471",   "CL/4471",    "CL 4471", "CL,4471",    "CL_4471",    "CL:4471",    "CL4471",
    "05/03/2024", "5.3.2024",  "05-03-2024", "1,5",     "1.5",        "1-5",        "1/5",        "15",
});

class OrdineItalianoTest : public ::testing::Test
{
protected:
    OrdineItalianoTest()
    {
        Database db(percorso(), {QStringLiteral("CREATE TABLE Voci (Codice INTEGER PRIMARY KEY, Testo TEXT)"),
                                 QStringLiteral("CREATE INDEX Voci_Testo ON Voci (Testo COLLATE NOCASE, Codice)")});
        platform::Transaction t(db);
        for (qsizetype i = 0; i < Testi.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO Voci VALUES (?, ?)"), {i + 1, Testi.at(i)});
        t.commit();
    }
    QString percorso() const { return dir.filePath(QStringLiteral("Voci.mdb")); }

    QTemporaryDir dir;
};

// The texts of table `tabella` as a paged list keyed in Italian order lists them, and as the engine's
// list sorted whole by the Italian comparison orders them, ties (equal without regard to case) kept in
// the engine's order; and their rows.
struct Ordini
{
    QStringList ottenuti;
    QStringList attesi;
    QList<qint64> righeOttenute;
    QList<qint64> righeAttese;
};

Ordini ordini(const QString& percorso, const QString& tabella)
{
    platform::ListQuery nocase{tabella, {}, {}, QStringLiteral("Testo COLLATE NOCASE, Codice")};
    platform::ListQuery italiana = nocase;
    italiana.italianKey = QStringLiteral("Testo");
    platform::PagedList lista([percorso] { return Database(percorso); });
    lista.open(italiana);
    Database db(percorso);
    const auto testi = [&db, &tabella](const QList<qint64>& ids) {
        QStringList out;
        for (const qint64 id : ids)
            out.append(db.scalar(QStringLiteral("SELECT Testo FROM %1 WHERE rowid = ?").arg(tabella), {id}).toString());
        return out;
    };
    Ordini o;
    o.righeOttenute = lista.rowIds();
    o.ottenuti = testi(o.righeOttenute);
    QList<qint64> ids = db.rowIds(nocase);
    const QStringList engine = testi(ids);
    QList<qsizetype> posizioni(ids.size());
    std::iota(posizioni.begin(), posizioni.end(), 0);
    std::stable_sort(posizioni.begin(), posizioni.end(), [&engine](qsizetype a, qsizetype b) {
        return platform::ConfrontoItaliano(engine.at(a), engine.at(b)) < 0;
    });
    for (const qsizetype p : posizioni) {
        o.attesi.append(engine.at(p));
        o.righeAttese.append(ids.at(p));
    }
    return o;
}

void EsigiUguali(const Ordini& o)
{
    ASSERT_EQ(o.ottenuti.size(), o.attesi.size());
    for (qsizetype i = 0; i < o.attesi.size(); ++i)
        ASSERT_EQ(o.ottenuti.at(i), o.attesi.at(i)) << "at " << i;
    EXPECT_EQ(o.righeOttenute, o.righeAttese);
}

TEST_F(OrdineItalianoTest, AListWalkedInNoCaseOrderComesOutInItalianOrder)
{
    const Ordini o = ordini(percorso(), QStringLiteral("Voci"));
    ASSERT_EQ(o.ottenuti.size(), Testi.size());
    EsigiUguali(o);
    const QStringList& ottenuti = o.ottenuti;

    // What the operator sees: accented letters with their letter, case ignored, ties in code order.
    const auto prima = [&](const char* a, const char* b) {
        return ottenuti.indexOf(QString::fromUtf8(a)) < ottenuti.indexOf(QString::fromUtf8(b));
    };
    for (const auto& [a, b] : {std::pair{"Ananas", "àncora"},
                               {"àncora", "caffe"},
                               {"Àncora", "Prima"},
                               {"Età", "Etichetta"},
                               {"Être", "Prima"},
                               {"Ölio", "Olio 100%"},
                               {"Peru", "Perù"},
                               {"Perù", "Pesca"},
                               {"Prima", "prima"},
                               {"Seconda", "Zucchero"},
                               {"Zucchero", "zucchero"},
                               {"", "  spazio"},
                               {"12 uova", "Ananas"}})
        EXPECT_TRUE(prima(a, b)) << a << " before " << b;
}

// A table that keeps the texts the engine may misplace under a partial index of their own: the list
// reads them through it, in the same order; texts that come in long runs (a station's descriptions,
// "Caffè d'orzo 1" to "Caffè d'orzo 999" among plain ones, ties of case among them) come out in the
// same order as one sorted whole. The index is plain SQLite's: another program writes the table with
// SQLite alone, and its rows take their place.
TEST_F(OrdineItalianoTest, TheTextsApartAreReadThroughTheirOwnIndexAndComeOutInTheSameOrder)
{
    {
        Database db(percorso());
        platform::Transaction t(db);
        db.exec(QStringLiteral("CREATE TABLE Prodotti (Codice INTEGER PRIMARY KEY, Testo TEXT)"));
        db.exec(QStringLiteral("CREATE INDEX Prodotti_Testo ON Prodotti (Testo COLLATE NOCASE, Codice)"));
        for (const char* tabella : {"Voci", "Prodotti"})
            db.exec(QStringLiteral("CREATE INDEX %1_Altro ON %1 (Testo COLLATE NOCASE, Codice) WHERE %2")
                        .arg(QLatin1String(tabella), platform::CondizioneAltroOrdine(QStringLiteral("Testo"))));
        const QStringList modelli{"Passata di pomodoro %1", "Àncora salata %1",       "Caffè d'orzo %1",
                                  "Perù, riso %1",          "passata di pomodoro %1", "Zucchero %1"};
        for (int i = 0; i < 3000; ++i)
            db.exec(QStringLiteral("INSERT INTO Prodotti VALUES (?, ?)"),
                    {i + 1, modelli.at(i % modelli.size()).arg(i / modelli.size() % 700)});
        t.commit();
    }
    Database::closeIdle();
    QProcess altro;
    altro.start(
        QStringLiteral(LETTORE_ESTERNO),
        {QStringLiteral("INSERT INTO Prodotti VALUES (5001, 'Èra glaciale'), (5002, 'Era glaciale')"), percorso()});
    ASSERT_TRUE(altro.waitForFinished(testsupport::AttesaMassimaMs) && altro.exitCode() == 0)
        << altro.readAllStandardError().toStdString();
    Database db(percorso());
    for (const char* tabella : {"Voci", "Prodotti"}) {
        SCOPED_TRACE(tabella);
        platform::ListQuery altre{QLatin1String(tabella),
                                  platform::CondizioneAltroOrdine(QStringLiteral("Testo")),
                                  {},
                                  QStringLiteral("Testo COLLATE NOCASE, Codice")};
        const QString piano = testsupport::queryPlan(db,
                                                     platform::listStatement(altre, QStringLiteral("rowid, Testo")));
        EXPECT_TRUE(piano.contains(QLatin1String(tabella) + QStringLiteral("_Altro"))) << piano.toStdString();
        const Ordini o = ordini(percorso(), QLatin1String(tabella));
        EsigiUguali(o);
        if (QLatin1String(tabella) == QLatin1String("Prodotti")) {
            EXPECT_EQ(o.ottenuti.indexOf(QStringLiteral("Èra glaciale")),
                      o.ottenuti.indexOf(QStringLiteral("Era glaciale")) + 1);
        }
    }
}

// A station's texts repeat (the same description under several codes, in upper and lower case, which
// Italian order holds equal), are empty (Null, "", a blank) and carry accents and signs: each text's rows
// come out together in the list's order, equal texts in the engine's order, as one sort of the whole
// list puts them. So also where the texts apart fall in many short runs of the engine's order (accents
// that the engine orders by their code: "èb" before "éa"), and where rowids lie far apart.
TEST_F(OrdineItalianoTest, TextsThatRepeatOrAreEmptyComeOutAsOneSortOfTheWholeList)
{
    const QStringList famiglie{"Caffè d'orzo %1",        "CAFFÈ D'ORZO %1", "Perù, riso %1", "Passata di pomodoro %1",
                               "passata di pomodoro %1", "Olio 100% %1",    "Àncora %1"};
    QStringList corse;
    for (const QChar accento : QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûü"))
        for (const QChar lettera : QStringLiteral("abcdefghij"))
            corse.append(QString(accento) + lettera);
    struct Tabella
    {
        const char* nome;
        QList<QVariant> testi;
        qint64 passo; // between rowids
    };
    QList<QVariant> realistici;
    for (int i = 0; i < 1500; ++i) {
        // Every text several times, its rows far apart in code order.
        const int n = i * 7 % 500;
        switch (n % 10) {
        case 0:
            realistici.append(QVariant(QMetaType::fromType<QString>()));
            break;
        case 1:
            realistici.append(n % 20 == 1 ? QStringLiteral("") : QStringLiteral(" "));
            break;
        default:
            realistici.append(famiglie.at(n % famiglie.size()).arg(n / famiglie.size()));
        }
    }
    QList<QVariant> brevi;
    for (int i = 0; i < 600; ++i)
        brevi.append(i % 3 == 0 ? QStringLiteral("Prima") : corse.at(i * 37 % corse.size()));
    const QList<Tabella> tabelle{
        {"Realistici", realistici, 1}, {"Brevi", brevi, 1}, {"Lontani", realistici, qint64(1) << 40}};
    {
        Database db(percorso());
        platform::Transaction t(db);
        for (const Tabella& tabella : tabelle) {
            const QString nome = QLatin1String(tabella.nome);
            db.exec(QStringLiteral("CREATE TABLE %1 (Codice INTEGER PRIMARY KEY, Testo TEXT)").arg(nome));
            db.exec(QStringLiteral("CREATE INDEX %1_Testo ON %1 (Testo COLLATE NOCASE, Codice)").arg(nome));
            db.exec(QStringLiteral("CREATE INDEX %1_Altro ON %1 (Testo COLLATE NOCASE, Codice) WHERE %2")
                        .arg(nome, platform::CondizioneAltroOrdine(QStringLiteral("Testo"))));
            for (qsizetype i = 0; i < tabella.testi.size(); ++i)
                db.exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(nome),
                        {(i + 1) * tabella.passo, tabella.testi.at(i)});
        }
        t.commit();
    }
    for (const Tabella& tabella : tabelle) {
        SCOPED_TRACE(tabella.nome);
        const Ordini o = ordini(percorso(), QLatin1String(tabella.nome));
        ASSERT_EQ(o.ottenuti.size(), tabella.testi.size());
        EsigiUguali(o);
    }
}

// The table `nome`, keyed as the grids' tables are, holding `testi` in their order.
void creaTabella(Database& db, const QString& nome, const QStringList& testi)
{
    db.exec(QStringLiteral("CREATE TABLE %1 (Codice INTEGER PRIMARY KEY, Testo TEXT)").arg(nome));
    db.exec(QStringLiteral("CREATE INDEX %1_Testo ON %1 (Testo COLLATE NOCASE, Codice)").arg(nome));
    for (qsizetype i = 0; i < testi.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(nome), {i + 1, testi.at(i)});
}

// The list of `tabella` whole and cut to its first rows, each as one sort of the whole list puts it.
void EsigiComeUnOrdinamento(const QString& percorso, const QString& tabella)
{
    const Ordini o = ordini(percorso, tabella);
    EsigiUguali(o);
    platform::ListQuery lista{tabella, {}, {}, QStringLiteral("Testo COLLATE NOCASE, Codice")};
    lista.italianKey = QStringLiteral("Testo");
    for (const int limite : {1, 3, 10}) {
        SCOPED_TRACE(limite);
        lista.limit = limite;
        platform::PagedList limitata([percorso] { return Database(percorso); });
        limitata.open(lista);
        EXPECT_EQ(limitata.rowIds(), o.righeAttese.mid(0, limite));
    }
}

// A scanned code carries control characters (a GS between its elements) that Italian order passes over:
// "a\x01b" and "ab" are equal in it, and such texts, like any that are equal, keep the engine's order,
// where the control character comes before every sign and letter ("a\x01b" first) or after the end of a
// text it extends ("ab" first). Lists of short texts drawn at random from letters, signs and control
// characters come out as one sort of the whole list, whole and cut to their first rows.
TEST_F(OrdineItalianoTest, TextsEqualButForControlCharactersKeepTheEnginesOrder)
{
    const QStringList segni{"a", "A", "b", "é", " ", "-", "_", "\t", "\x01", "\x1d"};
    std::mt19937 caso(20240305);
    constexpr int Liste = 150;
    {
        Database db(percorso());
        platform::Transaction t(db);
        for (int l = 0; l < Liste; ++l) {
            QStringList testi;
            for (int r = 0; r < 12; ++r) {
                QString testo;
                for (auto n = caso() % 4 + 1; n > 0; --n)
                    testo += segni.at(qsizetype(caso() % segni.size()));
                testi.append(testo);
            }
            creaTabella(db, QStringLiteral("Caso%1").arg(l), testi);
        }
        t.commit();
    }
    for (int l = 0; l < Liste; ++l) {
        SCOPED_TRACE(l);
        EsigiComeUnOrdinamento(percorso(), QStringLiteral("Caso%1").arg(l));
        if (HasFailure())
            break;
    }
}

// The plain texts of a whole list are read in stretches of 256, and the texts apart put in place among
// each: equal texts that meet at the end of a stretch, the last of one and the first of the next, keep
// the engine's order across it ("a\x01b" before the first "ab", "ab\x01" after the last).
TEST_F(OrdineItalianoTest, EqualTextsAtTheEndOfAStretchKeepTheEnginesOrderAcrossIt)
{
    const QStringList altri{"a\x01"
                            "b",
                            "ab\x01",
                            "A\x1d"
                            "B",
                            "àb"};
    for (const int prima : {253, 254, 255, 256}) {
        SCOPED_TRACE(prima);
        const QString nome = QStringLiteral("Tratto%1").arg(prima);
        QStringList testi;
        for (int i = 0; i < prima; ++i)
            testi.append(QStringLiteral("a %1").arg(i, 3, 10, QLatin1Char('0')));
        testi += QStringList{"ab", "AB", "ab"} + altri;
        for (int i = 0; i < 300; ++i)
            testi.append(QStringLiteral("ac %1").arg(i, 3, 10, QLatin1Char('0')));
        {
            Database db(percorso());
            platform::Transaction t(db);
            creaTabella(db, nome, testi);
            t.commit();
        }
        const Ordini o = ordini(percorso(), nome);
        EsigiUguali(o);
        EXPECT_EQ(o.ottenuti.mid(prima, 7), QStringList({"a\x01"
                                                         "b",
                                                         "A\x1d"
                                                         "B",
                                                         "ab", "AB", "ab", "ab\x01", "àb"}));
    }
}

// A list with a limit lists the first rows of the whole list's Italian order, also where they lie far
// past the first rows of the key's index (after "z", among the signs), texts repeat (each text's rows in
// the list's order) or have no value; a key without an index is read whole, to the same rows.
TEST_F(OrdineItalianoTest, AListWithALimitListsTheFirstRowsOfTheWholeList)
{
    {
        Database db(percorso());
        platform::Transaction t(db);
        for (const char* tabella : {"Ripetute", "SenzaIndice"})
            db.exec(QStringLiteral("CREATE TABLE %1 (Codice INTEGER PRIMARY KEY, Testo TEXT, Ordine INTEGER)")
                        .arg(QLatin1String(tabella)));
        db.exec(QStringLiteral("CREATE INDEX Ripetute_Testo ON Ripetute (Testo COLLATE NOCASE, Ordine DESC)"));
        // Every text three times, its copies far apart in the table and newest (highest Ordine) not first;
        // texts a walk in the engine's order meets last, and a few that Italian order passes over in part.
        QList<QVariant> testi;
        for (const QString& t : Testi + QStringList{"\tTab", "a\u0001z", "az", "{graffa", "!esclamativo", "ª", "Á"})
            testi.append(t);
        testi.append(QVariant(QMetaType::fromType<QString>()));
        qint64 codice = 0;
        for (int copia = 0; copia < 3; ++copia)
            for (qsizetype i = 0; i < testi.size(); ++i)
                for (const char* tabella : {"Ripetute", "SenzaIndice"})
                    db.exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(QLatin1String(tabella)),
                            {++codice / 2 + 1, testi.at(i), (copia * 7 + i) % 5});
        // A control character, which Italian order passes over: "ab" comes before "a\x01z" as before "az".
        db.exec(QStringLiteral("CREATE TABLE Brevi (Codice INTEGER PRIMARY KEY, Testo TEXT, Ordine INTEGER)"));
        db.exec(QStringLiteral("CREATE INDEX Brevi_Testo ON Brevi (Testo COLLATE NOCASE, Ordine DESC)"));
        db.exec(QStringLiteral("INSERT INTO Brevi VALUES (1, 'a', 0), (2, 'a' || char(1) || 'z', 0), (3, 'ab', 0)"));
        t.commit();
    }
    for (const char* tabella : {"Ripetute", "SenzaIndice", "Brevi"}) {
        SCOPED_TRACE(tabella);
        platform::ListQuery lista{QLatin1String(tabella), {}, {}, QStringLiteral("Testo COLLATE NOCASE, Ordine DESC")};
        lista.italianKey = QStringLiteral("Testo");
        platform::PagedList intera([this] { return Database(percorso()); });
        intera.open(lista);
        const QList<qint64> tutte = intera.rowIds();
        ASSERT_EQ(tutte.size(), lista.table == "Brevi" ? 3 : 3 * (Testi.size() + 8));
        for (const int limite : {1, 2, 3, 4, 40, 500, 1000, int(tutte.size()) - 1, int(tutte.size()) + 5}) {
            SCOPED_TRACE(limite);
            lista.limit = limite;
            platform::PagedList limitata([this] { return Database(percorso()); });
            limitata.open(lista);
            ASSERT_EQ(limitata.rowIds(), tutte.mid(0, limite));
        }
    }
}

// The row ids of `tabella` in the engine's order of its key, put in Italian order as ICU reads the stored
// bytes (bytes that are no UTF-8 as U+FFFD, a Null as an empty text), equal texts in the engine's order:
// one sort of the whole list, whatever its texts' bytes.
QList<qint64> righeInOrdineDeiByte(Database& db, const QString& tabella)
{
    QList<std::pair<qint64, QByteArray>> righe;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT rowid, CAST(Testo AS BLOB) FROM %1 "
                                                         "ORDER BY Testo COLLATE NOCASE, Codice")
                                              .arg(tabella)))
        righe.append({r.value(0).toLongLong(), r.value(1).toByteArray()});
    const UCollator* c = platform::CollatoreItaliano();
    std::stable_sort(righe.begin(), righe.end(), [c](const auto& a, const auto& b) {
        UErrorCode errore = U_ZERO_ERROR;
        return ucol_strcollUTF8(c, a.second.constData(), int32_t(a.second.size()), b.second.constData(),
                                int32_t(b.second.size()), &errore)
               == UCOL_LESS;
    });
    QList<qint64> out;
    for (const auto& riga : std::as_const(righe))
        out.append(riga.first);
    return out;
}

// Texts that another program stored in its own encoding, their bytes no UTF-8 (Windows-1252's "CAFFÈ" is
// "CAFF\xC8"), a character cut short, an overlong form, half a surrogate pair, bytes that begin no UTF-8
// text, among UTF-8 ones: each value keeps its rows in the list, whole and cut to its first rows, apart
// from the values a QString would read alike ("CAFF\xC8" and "CAFF\xC9" both as "CAFF\uFFFD"), and its
// place, through the key's index and without one. So also in lists of short texts drawn at random from
// such bytes, where a list with a limit finds its first rows along texts that hold them.
TEST_F(OrdineItalianoTest, TextsWhoseBytesAreNotUtf8KeepTheirRowsAndTheirPlace)
{
    struct Tabella
    {
        QString nome;
        bool indice;
        QList<QList<QByteArray>> righe;
    };
    QList<QList<QByteArray>> fisse;
    for (int copia = 0; copia < 3; ++copia) {
        for (const char* testo :
             {"CAFF\xC8", "caff\xC8", "CAFF\xC9", "Caff\xE8 macinato", "caff\xC3", "caff\xC0\xA9", "caff\xED\xA0\x80",
              "\xC8", "\xFF", "\xFFz", "Caffè", "CAFFÈ", "caffe", "olio", "zucchero", ""})
            fisse.append({QByteArray(testo)});
        fisse.append({QByteArray()});
    }
    QList<Tabella> tabelle{{"Grezzi", true, fisse}, {"GrezziSenzaIndice", false, fisse}};
    const QList<QByteArray> pezzi{"a",
                                  "A",
                                  "b",
                                  "@",
                                  "[",
                                  "`",
                                  "-",
                                  " ",
                                  ",",
                                  "{",
                                  "\x01",
                                  "è",
                                  "\xC8",
                                  "\xC9",
                                  "\xC3",
                                  "\xFF",
                                  "\xE2\x82",
                                  "\xC0\xA9",
                                  "\xED\xA0\x80",
                                  "\xEF\xBB\xBF"};
    std::mt19937 caso(20240306);
    for (int l = 0; l < 120; ++l) {
        QList<QList<QByteArray>> righe;
        for (int r = 0; r < 14; ++r) {
            QByteArray testo;
            for (auto n = caso() % 4 + 1; n > 0; --n)
                testo += pezzi.at(qsizetype(caso() % pezzi.size()));
            righe.append({caso() % 10 == 0 ? QByteArray() : testo});
        }
        tabelle.append({QStringLiteral("Caso%1").arg(l), l % 4 != 3, righe});
    }
    {
        Database db(percorso());
        platform::Transaction t(db);
        for (const Tabella& tabella : tabelle) {
            db.exec(QStringLiteral("CREATE TABLE %1 (Codice INTEGER PRIMARY KEY, Testo TEXT)").arg(tabella.nome));
            if (tabella.indice)
                db.exec(QStringLiteral("CREATE INDEX %1_Testo ON %1 (Testo COLLATE NOCASE, Codice)").arg(tabella.nome));
            const QByteArray inserisci = "INSERT INTO " + tabella.nome.toUtf8() + " (Testo) VALUES (?)";
            ASSERT_NO_FATAL_FAILURE(testsupport::InserisciTestiGrezzi(db, inserisci.constData(), tabella.righe));
        }
        t.commit();
    }
    Database db(percorso());
    for (const Tabella& tabella : tabelle) {
        SCOPED_TRACE(tabella.nome.toStdString());
        const QList<qint64> attese = righeInOrdineDeiByte(db, tabella.nome);
        ASSERT_EQ(attese.size(), tabella.righe.size());
        platform::ListQuery lista{tabella.nome, {}, {}, QStringLiteral("Testo COLLATE NOCASE, Codice")};
        lista.italianKey = QStringLiteral("Testo");
        EXPECT_EQ(platform::RigheInOrdineItaliano(db, lista), attese);
        for (int limite = 1; limite <= attese.size() + 1; ++limite) {
            lista.limit = limite;
            EXPECT_EQ(platform::RigheInOrdineItaliano(db, lista), attese.mid(0, limite)) << "limit " << limite;
        }
        if (HasFailure())
            break;
    }
}

// A list with a limit seeks its first rows in the key's index, also where they begin with U+FEFF, as a
// text that another program saved from a file with a byte order mark does (Italian order passes over it;
// a QString made from UTF-8 or from UCS-4 drops it, and so does the engine from a UTF-16 text it is
// given): it steps through no more of a table or an index than its first rows, and lists the first rows
// of the whole list.
TEST_F(OrdineItalianoTest, AListWithALimitSeeksItsFirstRowsThatBeginWithAByteOrderMark)
{
    QList<QList<QByteArray>> righe;
    for (const char* t : {"a", "b", "à", "€", ";", "z", "\xEF\xBB\xBF"})
        righe.append({QByteArray("\xEF\xBB\xBF") + t});
    {
        Database db(percorso());
        platform::Transaction t(db);
        db.exec(QStringLiteral("CREATE TABLE Segni (Codice INTEGER PRIMARY KEY, Testo TEXT)"));
        db.exec(QStringLiteral("CREATE INDEX Segni_Testo ON Segni (Testo COLLATE NOCASE, Codice)"));
        ASSERT_NO_FATAL_FAILURE(testsupport::InserisciTestiGrezzi(db, "INSERT INTO Segni (Testo) VALUES (?)", righe));
        t.commit();
    }
    Database db(percorso());
    platform::ListQuery lista{QStringLiteral("Segni"), {}, {}, QStringLiteral("Testo COLLATE NOCASE, Codice")};
    lista.italianKey = QStringLiteral("Testo");
    const QList<qint64> intera = platform::RigheInOrdineItaliano(db, lista);
    ASSERT_EQ(intera.size(), righe.size());
    for (const int limite : {1, 2, 3, 5}) {
        SCOPED_TRACE(limite);
        lista.limit = limite;
        testsupport::TracciaMotore traccia(db);
        EXPECT_EQ(platform::RigheInOrdineItaliano(db, lista), intera.mid(0, limite));
        // The first read steps through the index's first rows; nothing steps through more.
        for (const testsupport::TracciaMotore::Statement& s : traccia.statement())
            EXPECT_LT(s.passiScansione, limite) << s.sql.toStdString();
    }
}

} // namespace

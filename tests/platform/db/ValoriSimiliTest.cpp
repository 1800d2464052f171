// The values of a column that a LIKE pattern matches, each looked at once: the values whose text matches
// when both are folded as Unicode folds them (ICU's reference), one of each set equal without regard to
// the case of A to Z, however long each value's run in the index and however its cases interleave, and
// whether the pattern begins with a text (read from the index's ranges of it) or with a wildcard.

#include "platform/db/Database.h"
#include "platform/db/ValoriSimili.h"

#include "common/PiegaturaIcu.h"
#include "common/StampaQString.h"
#include "common/TestiGrezzi.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using platform::Database;

namespace {

class ValoriSimiliTest : public ::testing::Test
{
protected:
    ValoriSimiliTest()
    {
        // No type: a blob stays a blob.
        Database db(percorso(), {QStringLiteral("CREATE TABLE Voci (Codice INTEGER PRIMARY KEY, Testo)"),
                                 QStringLiteral("CREATE INDEX Voci_Testo ON Voci (Testo COLLATE NOCASE, Codice)")});
        platform::Transaction t(db);
        // Each text in runs of 1 to 40 rows, its cases taking turns, so that the walk both steps over
        // a value and seeks past it.
        const QStringList testi{"Caffè macinato", "CAFFÈ MACINATO", "caffè MACINATO", "Olio 700 g", "OLIO 700 G",
                                "olio 700 g",     "Tè verde",       "TÈ VERDE",       "",           "100% arabica",
                                "arabica_100",    "Zucchero",       "Straße",         "STRASSE 2",  "\u212Aelvin",
                                "kelvin"};
        for (int giro = 0; giro < 40; ++giro) {
            for (qsizetype i = 0; i < testi.size(); ++i) {
                if (giro < 1 + i * 3)
                    db.exec(QStringLiteral("INSERT INTO Voci (Testo) VALUES (?)"), {testi.at(i)});
            }
            db.exec(QStringLiteral("INSERT INTO Voci (Testo) VALUES (NULL)"));
        }
        db.exec(QStringLiteral("INSERT INTO Voci (Testo) VALUES (?)"), {QByteArray("olio")});
        t.commit();
    }
    QString percorso() const { return dir.filePath(QStringLiteral("Voci.mdb")); }

    QTemporaryDir dir;
};

// A to Z in lower case, the rest as it is: what NOCASE and LIKE hold alike.
QString piegato(QString testo)
{
    for (QChar& c : testo) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return testo;
}

} // namespace

TEST_F(ValoriSimiliTest, MatchesTheFoldedValuesEachOnce)
{
    Database db(percorso());
    // Each pattern with the text typed into a grid that makes it.
    const std::pair<const char*, const char*> modelli[] = {
        {"%caffè%", "*caffè*"},
        {"%CAFFÈ%", "*CAFFÈ*"},
        {"%macinato", "*macinato"},
        {"caffè%", "caffè*"},
        {"%700 g%", "*700 g*"},
        {"%tè%", "*tè*"},
        {"%\\%%", "*%*"},
        {"%\\_%", "*_*"},
        {"%nulla%", "*nulla*"},
        {"%", "*"},
        {"olio", "olio"},
        {"%strasse%", "*strasse*"},
        {"straße%", "straße*"},
        {"ss%", "ss*"},
        {"k%", "k*"},
        {"%KELVIN", "*KELVIN"},
        {"zucchero", "zucchero"},
        {"TÈ%", "TÈ*"},
    };
    for (const auto& [simile, digitato] : modelli) {
        SCOPED_TRACE(simile);
        const std::optional<platform::CondizionePiegata> valori = platform::ValoriSimili(
            db, "Voci", "Testo", QString::fromUtf8(simile), 100);
        ASSERT_TRUE(valori);
        QStringList trovati;
        bool blob = false;
        for (const QVariant& v : valori->valori) {
            if (v.typeId() == QMetaType::QByteArray)
                blob = true;
            else
                trovati.append(piegato(v.toString()));
        }
        QStringList attesi;
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT DISTINCT Testo COLLATE NOCASE FROM Voci "
                                                             "WHERE typeof(Testo) = 'text'"))) {
            if (testsupport::CorrispondeDigitato(r.value(0).toString(), QString::fromUtf8(digitato)))
                attesi.append(piegato(r.value(0).toString()));
        }
        std::sort(trovati.begin(), trovati.end());
        std::sort(attesi.begin(), attesi.end());
        EXPECT_EQ(trovati, attesi);
        // A value that is no text is left to the caller's own LIKE.
        EXPECT_TRUE(blob);
    }
}

TEST_F(ValoriSimiliTest, MoreMatchingValuesThanTheMostGiveNothing)
{
    Database db(percorso());
    // Thirteen texts without regard to the case of A to Z, and the blob.
    const std::optional<platform::CondizionePiegata> valori = platform::ValoriSimili(db, "Voci", "Testo", "%", 14);
    ASSERT_TRUE(valori);
    EXPECT_EQ(valori->valori.size(), 14);
    EXPECT_FALSE(platform::ValoriSimili(db, "Voci", "Testo", "%", 13));
}

// A text that another program stored in its own encoding, its bytes no UTF-8 (Windows-1252's "CAFFÈ" is
// "CAFF\xC8"), is looked up again as it is stored: the condition on the values finds each row that the
// engine's own LIKE over the column finds, those too.
TEST_F(ValoriSimiliTest, TextsWhoseBytesAreNotUtf8AreLookedUpAsStored)
{
    Database db(percorso());
    db.exec(QStringLiteral("CREATE TABLE Altri (Testo TEXT)"));
    db.exec(QStringLiteral("CREATE INDEX Altri_Testo ON Altri (Testo COLLATE NOCASE)"));
    {
        platform::Transaction t(db);
        // Through the engine's own interface, which stores a text's bytes as they are given: Windows-1252,
        // a character cut short, an overlong form, a half of a surrogate pair, and UTF-8 beside them.
        const QByteArray testi[] = {"CAFF\xC8",
                                    "caff\xC8",
                                    "Caff\xE8 macinato",
                                    "caff\xC3",
                                    "caff\xC0\xA9",
                                    "caff\xED\xA0\x80",
                                    "Caffè",
                                    "CAFFÈ",
                                    "\xEF\xBB\xBF"
                                    "caff\xC3\xA8",
                                    "olio"};
        QList<QList<QByteArray>> righe;
        for (int giro = 0; giro < 3; ++giro)
            for (const QByteArray& testo : testi)
                righe.append({testo});
        ASSERT_NO_FATAL_FAILURE(testsupport::InserisciTestiGrezzi(db, "INSERT INTO Altri (Testo) VALUES (?)", righe));
        t.commit();
    }
    for (const char* modello : {"%caff%", "caff%", "%macinato", "%"}) {
        SCOPED_TRACE(modello);
        const std::optional<platform::CondizionePiegata> valori = platform::ValoriSimili(db, "Altri", "Testo", modello,
                                                                                         100);
        ASSERT_TRUE(valori);
        const QString simile = QStringLiteral("Testo LIKE ? ESCAPE '\\'");
        const auto righe = [&](const QString& condizione, const QVariantList& legati) {
            QList<qint64> out;
            for (const QSqlRecord& r : db.records(QStringLiteral("SELECT rowid FROM Altri WHERE ") + condizione
                                                      + QStringLiteral(" ORDER BY rowid"),
                                                  legati))
                out.append(r.value(0).toLongLong());
            return out;
        };
        const QList<qint64> attese = righe(simile, {QString::fromUtf8(modello)});
        ASSERT_FALSE(attese.isEmpty());
        EXPECT_EQ(righe(valori->sql + QStringLiteral(" AND ") + simile,
                        valori->valori + QVariantList{QString::fromUtf8(modello)}),
                  attese);
    }
}

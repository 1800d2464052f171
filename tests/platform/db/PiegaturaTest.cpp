// The LIKE of the station's connections compares without regard to case as Unicode folds texts (its full
// case folding), not for A to Z alone: "Straße" is like "%STRASSE%", "ÉCLAIR" like "é%". Its wildcards,
// escape, Nulls and errors are the engine's.

#include "common/PiegaturaIcu.h"
#include "common/StampaQString.h"
#include "platform/Piegatura.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using platform::Database;

namespace {

struct CasoSimile
{
    const char* testo;
    const char* modello;
    int atteso; // -1: Null
};

// A text as a NOCASE index orders it: its code points, A to Z as a to z.
std::u32string comeNoCase(const QString& testo)
{
    std::u32string out;
    for (const char32_t c : testo.toUcs4())
        out.push_back(c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c);
    return out;
}

} // namespace

// Every character is among the ways of writing its own folding, and in a range of its beginning, as ICU
// folds it: the letters whose folding is their own decomposition ("ǰ" is "j" and a caron) as much as "ß" or
// the Kelvin sign. And each way of writing folds to the text. Every character with a case lies in the first
// two planes; all of them are looked at.
TEST(Piegatura, TheWaysOfWritingAFoldedTextHoldEveryCharacterThatFoldsToIt)
{
    int mancanti = 0;
    for (char32_t c = 0; c < 0x20000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        // Not QString::fromUcs4, which drops U+FEFF as a byte order mark.
        const QString testo = QStringView(QChar::fromUcs4(c)).toString();
        const QString piegato = testsupport::PiegatoIcu(testo);
        const std::u32string chiave = comeNoCase(testo);
        const std::optional<std::vector<QString>> scritture = platform::ScrittureDi(testo);
        const bool scritto = scritture && std::any_of(scritture->cbegin(), scritture->cend(), [&](const QString& s) {
                                 return comeNoCase(s) == chiave;
                             });
        const std::vector<platform::IntervalloNoCase> intervalli = platform::IntervalliPiegati(testo);
        const bool nellIntervallo = std::any_of(
            intervalli.cbegin(), intervalli.cend(), [&](const platform::IntervalloNoCase& r) {
                return comeNoCase(r.da) <= chiave && (r.a.isNull() || chiave < comeNoCase(r.a));
            });
        if (!scritto || !nellIntervallo) {
            // One line for each, not a flood: a table that misses them misses many.
            if (++mancanti <= 30)
                ADD_FAILURE() << "U+" << std::hex << std::uppercase << unsigned(c) << (scritto ? "" : " not written")
                              << (nellIntervallo ? "" : " in no range");
            continue;
        }
        for (const QString& s : *scritture) {
            if (testsupport::PiegatoIcu(s) != piegato && ++mancanti <= 30)
                ADD_FAILURE() << "U+" << std::hex << std::uppercase << unsigned(c) << " written as " << s.toStdString();
        }
    }
    EXPECT_EQ(mancanti, 0);
}

TEST(Piegatura, LikeFoldsEveryLetterAndKeepsTheEnginesWildcardsAndEscape)
{
    QTemporaryDir dir;
    Database db(dir.filePath("Prova.mdb"));
    const CasoSimile casi[] = {
        // Letters beyond A to Z, in either place.
        {"Straße", "%STRASSE%", 1},
        {"STRASSE", "%straße%", 1},
        {"ÉCLAIR", "é%", 1},
        {"éclair", "%CLAIR", 1},
        {"CITTÀ DI CASTELLO", "%città%", 1},
        {"CAFFÈ MACINATO", "%caffè%", 1},
        {"\u212Aelvin", "k%", 1},
        {"kelvin", "\u212A%", 1},
        {"\uFB01ne", "FI%", 1},
        {"FINE", "\uFB01%", 1},
        {"ΣΟΦΙΑΣ", "%σοφιας", 1},
        {"İSTANBUL", "i%", 1},
        {"İSTANBUL", "istanbul", 0},
        // An accent is not a case.
        {"CITTA", "%città%", 0},
        {"caffe", "caffè", 0},
        // A to Z as before.
        {"Olio", "OLIO", 1},
        {"olio extra", "%EXTRA", 1},
        {"olio", "olio ", 0},
        // The wildcards: "_" any one character, "%" any text; after the escape each is itself.
        {"àb", "_b", 1},
        {"ab", "_", 0},
        {"", "%", 1},
        {"", "_", 0},
        {"100%", "%\\%", 1},
        {"100x", "%\\%", 0},
        {"a_b", "a\\_b", 1},
        {"axb", "a\\_b", 0},
        {"axb", "a_b", 1},
        {"a\\b", "a\\\\b", 1},
        {"abcabd", "%ab_", 1},
        {"abcab", "a%b%b", 1},
        {"abcab", "a%c%c", 0},
        {"xay", "%a%a%", 0},
        {"a", "a\\", 0},
    };
    for (const CasoSimile& c : casi) {
        SCOPED_TRACE(std::string(c.testo) + " LIKE " + c.modello);
        const QVariant simile = db.scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"),
                                          {QString::fromUtf8(c.testo), QString::fromUtf8(c.modello)});
        EXPECT_EQ(simile.toInt(), c.atteso);
    }
    // Without an escape, a backslash is a character like any other; a Null is Null.
    EXPECT_EQ(db.scalar("SELECT 'a\\b' LIKE 'A\\B'").toInt(), 1);
    // "_" is a character of the folded text, where "ß" is two.
    EXPECT_EQ(db.scalar("SELECT 'Straße' LIKE 'STRA_E'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT 'Straße' LIKE 'STRA__E'").toInt(), 1);
    EXPECT_TRUE(db.scalar("SELECT NULL LIKE 'a'").isNull());
    EXPECT_TRUE(db.scalar("SELECT 'a' LIKE NULL").isNull());
    EXPECT_EQ(db.scalar("SELECT 12 LIKE '1%'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT x'61' LIKE 'a'").toInt(), 0);
    // The engine's error for an escape of more than one character.
    try {
        db.scalar("SELECT 'a' LIKE 'a' ESCAPE 'ab'");
        ADD_FAILURE() << "no DatabaseError";
    } catch (const platform::DatabaseError& e) {
        EXPECT_TRUE(e.text().contains("ESCAPE")) << e.text().toStdString();
    }
}

#pragma once
// Texts compared without regard to case as Unicode folds them (its full case folding: "À" is "à", "ß" is
// "ss", the Kelvin sign is "k", "ﬁ" is "fi"), where the engine's NOCASE and LIKE fold A to Z alone. Every
// connection of the station compares so (platform/db/CondizioniPiegate.h): a collation of its own and its
// own LIKE, which replaces the engine's. The files' schema keeps NOCASE, which other programs read, and so
// do the tables' indexes: a text whose folding equals or begins with a given one lies in a few ranges of a
// NOCASE index, which are found here (IntervalliPiegati, ScrittureDi), so that a look-up or a text's
// beginning still seeks the index instead of folding every row.

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Unicode's full case folding (CaseFolding.txt, statuses C and F): what two texts that differ only in case
// have in common. Qt's own folding is the simple one, which leaves "ß" apart from "ss".
QString Piegato(QStringView testo);
// The same of a UTF-8 text, into `out` (replaced). A text of ASCII alone costs a pass over its bytes.
void PiegatoUtf8(std::string_view testo, std::string& out);
// Less than zero, zero or more than zero as the folding of `a` comes before, equals or comes after that of
// `b`, compared by their UTF-16 units.
int ConfrontoPiegato(QStringView a, QStringView b);

// A LIKE pattern ("%" any text, "_" any one character, each standing for itself after the escape) matched
// against folded texts: the pattern's own characters and the text's are both folded, so "%caffè%" matches
// "CAFFÈ MACINATO" and "%STRASSE%" matches "Straße". The wildcards stand for characters of the folded
// text ("ß" is two there). A pattern that ends with its escape matches nothing, as the engine's does.
class ModelloSimile
{
public:
    // `modello` in UTF-8; `escape` the escape character, 0 for none.
    explicit ModelloSimile(std::string_view modello, char32_t escape = 0);

    // The escape character of a LIKE's third argument `escape` (UTF-8): its one character, a byte that begins
    // none counting as one; nothing when it is empty or longer.
    static std::optional<char32_t> escapeDi(std::string_view escape);

    // Whether the UTF-8 text `testo` matches.
    bool corrisponde(std::string_view testo) const;

    // The pattern's literal beginning, folded (UTF-8): every text it matches folds to a text that begins
    // with it. Empty when the pattern begins with a wildcard.
    const std::string& prefisso() const { return prefisso_; }
    // Whether the pattern has no wildcard: it matches the texts whose folding is prefisso().
    bool esatto() const { return esatto_; }

private:
    // A stretch of the pattern between two "%": literal folded bytes and "_", in order.
    struct Pezzo
    {
        bool uno = false; // "_": one character
        std::string testo;
    };
    using Tratto = std::vector<Pezzo>;

    bool confronta(std::string_view testo) const;

    std::vector<Tratto> tratti_; // one more than the "%" of the pattern
    std::string prefisso_;
    bool esatto_ = false;
    bool nulla_ = false; // ends with its escape: matches nothing
};

// A range of a NOCASE index: the texts from `da` included to `a` excluded (no end when `a` is null).
struct IntervalloNoCase
{
    QString da;
    QString a;
};

// The ranges of a NOCASE index that hold every text whose folding begins with the folding of `prefisso`
// (a few texts more, never one less): one range per way of writing that beginning whose folding is it,
// branching only at the characters that other characters fold into ("k" has the Kelvin sign, "s" has "ſ",
// and "ss" also "ß", "à" has "À", "fi" has "ﬁ", "j" and a caron also "ǰ"). Where there would be more ranges than a few seeks are worth,
// a shorter beginning gives wider ones. An empty prefix gives one range with no bounds: every text.
std::vector<IntervalloNoCase> IntervalliPiegati(QStringView prefisso);

// The ways of writing, as a NOCASE index tells texts apart (A to Z as a to z), of the texts whose folding is
// the folding of `testo`: each a seek of the index. Nothing when there are more than a few.
std::optional<std::vector<QString>> ScrittureDi(QStringView testo);

} // namespace platform

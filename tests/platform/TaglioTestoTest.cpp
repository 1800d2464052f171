// Texts cut to a length limit in UTF-16 units, never inside a character outside the basic plane.

#include "platform/TaglioTesto.h"

#include "common/StampaQString.h"

#include <gtest/gtest.h>

namespace {

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two units

TEST(TaglioTesto, ACharacterTheLimitWouldSplitGoesWhole)
{
    const QString testo = QStringLiteral("abc") + Emoji + QStringLiteral("d");
    const struct
    {
        qsizetype lunghezza;
        QString atteso;
    } casi[] = {
        {-1, ""},
        {0, ""},
        {3, "abc"},
        {4, "abc"}, // between the pair's halves
        {5, QStringLiteral("abc") + Emoji},
        {6, testo},
        {50, testo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.lunghezza);
        const QString tagliato = platform::TagliaTesto(testo, c.lunghezza);
        EXPECT_EQ(tagliato, c.atteso);
        // What is kept is valid text: it goes through UTF-8 and back unchanged.
        EXPECT_EQ(QString::fromUtf8(tagliato.toUtf8()), tagliato);
    }
    // Two pairs side by side, cut after the first.
    EXPECT_EQ(platform::TagliaTesto(Emoji + Emoji, 3), Emoji);
    // Half a pair already alone in a text is the text's own: a cut does not mend it.
    EXPECT_EQ(platform::TagliaTesto(QString(QChar(0xD83D)) + QStringLiteral("ab"), 2),
              QString(QChar(0xD83D)) + QStringLiteral("a"));
}

} // namespace

// A box's length limit counts UTF-16 units like Qt's own, but never keeps half a character: an emoji
// typed, pasted or set at the limit is refused whole, and what the box reports is always valid text.

#include "platform/ui/LimiteCasella.h"

#include "common/StampaQString.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two units

bool TestoValido(const QString& testo)
{
    return QString::fromUtf8(testo.toUtf8()) == testo;
}

// A character typed as the keyboard sends it: one key event with the whole character as its text.
void Digita(QLineEdit& casella, const QString& carattere)
{
    QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, carattere);
    QApplication::sendEvent(&casella, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, 0, Qt::NoModifier, carattere);
    QApplication::sendEvent(&casella, &rilasciato);
}

class LimiteCasellaTest : public ::testing::Test
{
protected:
    LimiteCasellaTest()
    {
        platform::LimitaLunghezza(&casella, 5);
        casella.show();
        casella.setFocus();
    }

    QLineEdit casella;
};

TEST_F(LimiteCasellaTest, AnEmojiTypedAtTheLimitIsRefusedWholeAndOneThatFitsStays)
{
    QSignalSpy modifiche(&casella, &QLineEdit::textEdited);
    QTest::keyClicks(&casella, "abcd");
    Digita(casella, Emoji); // one unit of room left
    EXPECT_EQ(casella.text(), "abcd");
    EXPECT_EQ(casella.cursorPosition(), 4);
    ASSERT_FALSE(modifiche.isEmpty());
    for (const QList<QVariant>& m : modifiche)
        EXPECT_TRUE(TestoValido(m.at(0).toString())) << m.at(0).toString().toStdString();
    EXPECT_EQ(casella.maxLength(), 5);

    QTest::keyClick(&casella, Qt::Key_Backspace);
    Digita(casella, Emoji); // two units of room
    EXPECT_EQ(casella.text(), QStringLiteral("abc") + Emoji);
    EXPECT_EQ(modifiche.last().at(0).toString(), QStringLiteral("abc") + Emoji);
}

TEST_F(LimiteCasellaTest, APasteOrASetTextAtTheLimitKeepsOnlyWholeCharacters)
{
    // Pasted at the end: what fits goes in, the emoji that would be split stays out.
    casella.setText("ab");
    casella.end(false);
    casella.insert(QStringLiteral("cd") + Emoji + QStringLiteral("e"));
    EXPECT_EQ(casella.text(), "abcd");

    // Pasted in the middle of a box with one unit of room: the cursor stays after what went in.
    casella.setText("abcd");
    casella.setCursorPosition(2);
    QApplication::clipboard()->setText(Emoji);
    casella.paste();
    EXPECT_EQ(casella.text(), "abcd");
    EXPECT_EQ(casella.cursorPosition(), 2);

    // A text set from a field longer than the box.
    casella.setText(QStringLiteral("abcd") + Emoji);
    EXPECT_EQ(casella.text(), "abcd");
    casella.setText(QStringLiteral("abc") + Emoji + QStringLiteral("z"));
    EXPECT_EQ(casella.text(), QStringLiteral("abc") + Emoji);

    // A limit changed later is kept the same way.
    casella.setMaxLength(3);
    casella.setText(QStringLiteral("ab") + Emoji);
    EXPECT_EQ(casella.text(), "ab");
}

} // namespace

/*
 * Checks the message, clock and Windows-1252 seams: recorded boxes answered from a queue, a pinned
 * clock released by reset, and byte-exact text conversion.
 */
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Messenger, RecordsAndAnswersFromQueueThenFirstButton)
{
    RecordingMessenger rec;
    rec.answers = {MsgAnswer::No};
    EXPECT_EQ(msgBox(MsgIcon::Question, "T", "first?", MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(msgBox(MsgIcon::Critical, "T2", "second", MsgButtons::YesNo), MsgAnswer::Yes);
    ASSERT_EQ(rec.messages.size(), 2);
    EXPECT_EQ(rec.messages[1].title, "T2");
    EXPECT_EQ(rec.messages[1].icon, MsgIcon::Critical);
}

TEST(Clock, FixedMomentStandsStill)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7, 30));
    Clock::setFixed(t);
    EXPECT_EQ(Clock::now(), t);
    // After reset the real time runs again, which differs from the pinned moment.
    Clock::reset();
    EXPECT_NE(Clock::now(), t);
}

#include "platform/Cp1252.h"

TEST(Cp1252, EveryByteRoundTripsAndForeignCharactersBecomeOneQuestionMark)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes decoded and encoded back must come out unchanged, so decoding loses no byte.
    EXPECT_EQ(platform::cp1252::encode(platform::cp1252::decode(all)), all);
    EXPECT_EQ(platform::cp1252::decode(QByteArray("\xab\x80\xbb")), QString::fromUtf8("«€»"));
    // The emoji is two UTF-16 units yet becomes a single "?"; the euro sign maps to byte 0x80.
    EXPECT_EQ(platform::cp1252::encode(QString::fromUtf8("a😀b€")), QByteArray("a?b\x80"));
}

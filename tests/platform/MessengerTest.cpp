/*
 * Checks that a recording messenger logs every message box, answering from its queue and then from
 * the first button, and that a fixed clock moment holds until reset.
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
    // The queue is used up, so this YesNo box takes its first button, Yes.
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
    Clock::reset();
    EXPECT_NE(Clock::now(), t);
}

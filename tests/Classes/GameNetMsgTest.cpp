// The repeat filter of message keys on a clock the test moves, and where the game host is.
#include <gtest/gtest.h>

#include "CCTime.h"
#include "GameHost.h"
#include "GameNetMsg.h"
#include "GameNetSend.h"

namespace {

// Milliseconds the fake clock reports, moved by the tests by hand.
int64_t g_nowMs = 0;

// Splits the milliseconds into seconds and microseconds: 5001234 gives 5001 s and 234000 us.
int fakeClock(core2d::cc_timeval* tp)
{
    tp->tv_sec = g_nowMs / 1000;
    tp->tv_usec = g_nowMs % 1000 * 1000;
    return 0;
}

// The filter is one shared instance across tests, so each test starts the clock at 5000000 ms and
// then ages out whatever is left.
class RepeatFilter : public testing::Test {
protected:
    void SetUp() override
    {
        g_nowMs = 5000000;
        core2d::CCTime::setClockSource(fakeClock);
        filter()->update(0);
        // Whatever an earlier test left has aged out by now.
        g_nowMs += 10000;
        filter()->update(0);
    }
    // Null puts the engine's own clock back.
    void TearDown() override { core2d::CCTime::setClockSource(nullptr); }
    static GameNetMsg* filter() { return GameNetMsg::getInstance(); }
};

TEST_F(RepeatFilter, WithNothingRecordedEveryKeyPasses)
{
    EXPECT_TRUE(filter()->rendDataLegal(1016));
    EXPECT_TRUE(filter()->rendDataLegal(0));
}

// rendDataLegal refuses a key received under 5000 ms ago; at 5000 ms the entry is dropped and the
// key passes again, leaving nothing recorded.
TEST_F(RepeatFilter, AKeyReceivedWithinFiveSecondsIsRefused)
{
    filter()->addReceived(1016);
    g_nowMs += 4999;
    EXPECT_FALSE(filter()->rendDataLegal(1016));
    EXPECT_TRUE(filter()->rendDataLegal(1017)) << "other keys pass";
    g_nowMs += 1;
    EXPECT_TRUE(filter()->rendDataLegal(1016)) << "5000 ms old: removed and passed";
    EXPECT_EQ(filter()->receivedCount(), 0u);
}

// Traced from the moment both are added: at 3000 ms the sent entry stays and at 3001 it goes; at
// 5000 the received one stays and at 5001 it goes.
TEST_F(RepeatFilter, UpdateDropsReceivedEntriesAt5001AndSentOnesAt3001Ms)
{
    filter()->addReceived(1);
    filter()->addSent(2);
    g_nowMs += 3000;
    filter()->update(0);
    EXPECT_EQ(filter()->sentCount(), 1u);
    g_nowMs += 1;
    filter()->update(0);
    EXPECT_EQ(filter()->sentCount(), 0u);
    g_nowMs += 1999;
    filter()->update(0);
    EXPECT_EQ(filter()->receivedCount(), 1u);
    g_nowMs += 1;
    filter()->update(0);
    EXPECT_EQ(filter()->receivedCount(), 0u);
}

// A dotted address is kept as it is and clears the name, an empty text is ignored, and a name is
// looked up. GameNetSend takes the current host when its instance is made, hence the purge before
// reading it; setlinkstr and setlinkstr2 switch it to the two test addresses.
TEST(GameHostSetting, ADottedAddressIsTakenAsItIsAndANameIsLookedUp)
{
    GameHost::reset();
    EXPECT_EQ(GameHost::current().resolve(), "127.0.0.1") << "the deployment address";
    EXPECT_EQ(GameHost::current().tcpPort, 9480);
    EXPECT_EQ(GameHost::current().httpPort, 7080);

    GameHost::setHost("10.1.2.3");
    EXPECT_EQ(GameHost::current().name, "");
    EXPECT_EQ(GameHost::current().resolve(), "10.1.2.3");
    GameHost::setHost("");
    EXPECT_EQ(GameHost::current().address, "10.1.2.3") << "an empty text changes nothing";

    GameHost::setHost("localhost");
    EXPECT_EQ(GameHost::current().resolve(), "127.0.0.1");

    GameHost::setHost("10.1.2.3");
    GameNetSend::purgeInstance();
    EXPECT_EQ(GameNetSend::getInstance()->m_gameHost.str(), "10.1.2.3");
    GameNetSend::getInstance()->setlinkstr();
    EXPECT_EQ(GameNetSend::getInstance()->m_gameHost.str(), GameHost::current().testAddress1);
    GameNetSend::getInstance()->setlinkstr2();
    EXPECT_EQ(GameNetSend::getInstance()->m_gameHost.str(), GameHost::current().testAddress2);
    GameNetSend::purgeInstance();
    // Puts the default host back for the tests that follow.
    GameHost::reset();
}

}  // namespace

/*
 * Tests where the account server address comes from (an override, newSrv.ini, srv.ini) and the two
 * time helpers, both read from a fake microsecond clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CCTime.h"
#include "GameRoots.h"
#include "GlobalFunction.h"
#include "LanguageTextParser.h"
#include "UpdateProcessor.h"

namespace {

// The language parser is purged around each test so the ini files written are read afresh, and the
// override is cleared so it cannot reach the next test.
class AccountServer : public testing::Test {
protected:
    void SetUp() override { LanguageTextParser::purgeSingleton(); }
    void TearDown() override
    {
        UpdateProcessor::getSingleton()->setRealIPForTesting("");
        LanguageTextParser::purgeSingleton();
    }

    vqtest::GameRoots roots;
};

TEST_F(AccountServer, TheOverrideWinsOverTheServerSettings)
{
    roots.inBundle("common/srv.ini", "\"MirlokAddr\"=\"10.9.9.9\"\n\"MirlokPort\"=\"9480\"\n");
    roots.inBundle("common/newSrv.ini", "\"MirlokAddr\"=\"10.1.1.1\"\n\"MirlokPort\"=\"9481\"\n");
    struct Case {
        const char* override;
        const char* address;
        int port;
    };
    // With no override newSrv.ini wins over srv.ini; "address_port" and "address__port" give both
    // parts, and an address alone keeps the newSrv.ini port.
    const Case cases[] = {
        {"", "10.1.1.1", 9481},
        {"10.0.0.1_7000", "10.0.0.1", 7000},
        {"10.0.0.1__7001", "10.0.0.1", 7001},
        {"10.0.0.2", "10.0.0.2", 9481},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override);
        UpdateProcessor::getSingleton()->setRealIPForTesting(c.override);
        EXPECT_EQ(getAccountServerIp().str(), c.address);
        EXPECT_EQ(getAccountServerPort(), c.port);
        openTcpLink(0);
    }
}

TEST_F(AccountServer, SrvIniServesWithoutNewSrvAndNothingGivesTheKeys)
{
    // With neither file present, the key name itself comes back as the address and the port is 0.
    EXPECT_EQ(getAccountServerIp().str(), "MirlokAddr");
    EXPECT_EQ(getAccountServerPort(), 0);
    // Purged again so the srv.ini written next is the one read.
    LanguageTextParser::purgeSingleton();
    roots.inBundle("common/srv.ini", "\"MirlokAddr\"=\"10.9.9.9\"\n\"MirlokPort\"=\"9480\"\n");
    EXPECT_EQ(getAccountServerIp().str(), "10.9.9.9");
    EXPECT_EQ(getAccountServerPort(), 9480);
}

int64_t g_microseconds = 0;

int serverTestClock(core2d::cc_timeval* tp)
{
    tp->tv_sec = g_microseconds / 1000000;
    tp->tv_usec = g_microseconds % 1000000;
    return 0;
}

class Clocks : public testing::Test {
protected:
    void SetUp() override { core2d::CCTime::setClockSource(serverTestClock); }
    void TearDown() override { core2d::CCTime::setClockSource(nullptr); }
};

// currentTimeInMS counts 10 ms units in 32 unsigned bits: at 42949672.5 s it reads 4294967250, one
// second later it wraps to 54, and the unsigned difference is still 100.
TEST_F(Clocks, TenMillisecondUnitsDifferBy100PerSecondAcrossTheWrap)
{
    // 2^32 units of 10 ms lie 42949672.96 s after the clock's origin.
    for (const int64_t start : {int64_t(1000) * 1000000, int64_t(42949672) * 1000000 + 500000}) {
        g_microseconds = start;
        const unsigned int before = currentTimeInMS();
        g_microseconds += 1000000;
        EXPECT_EQ(static_cast<unsigned int>(currentTimeInMS() - before), 100u);
    }
    g_microseconds = int64_t(42949672) * 1000000 + 500000;
    EXPECT_EQ(currentTimeInMS(), 4294967250u);
}

// getCurrentTime gives whole milliseconds in 32 bits: 1234567 us is 1234 ms, and 2147484000 ms,
// past the int32 maximum, comes back wrapped to a negative value.
TEST_F(Clocks, MillisecondsWrapIn32Bits)
{
    g_microseconds = 1234567;
    EXPECT_EQ(getCurrentTime(), 1234);
    g_microseconds = int64_t(2147484) * 1000000 + 999;
    EXPECT_EQ(getCurrentTime(), static_cast<int32_t>(2147484000u));
}

}  // namespace

// The countdown widget: its frame-counted run down to the script handler and its removal, the
// first PlayActions only, the rate factor 0 and the duration 0, an image that does not load,
// the sweep drawn at 100 and 50 percent, and the freeze after leaving the stage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCProgressTimer.h"
#include "SCProgressTimer.h"
#include "TextFixture.h"

using namespace core2d;

namespace {

class SCProgressTimerTest : public vqtest::TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        writeImage("timer.png", 40, 40, vqtest::kRed);
        writeImage("other.png", 8, 8, vqtest::kGreen);
    }
    std::string file(const char* name) { return bundle.path() + "/common/" + name; }
    // A countdown widget on the scene at (100, 100) with tag 42 and an end handler; kept
    // alive past its removal until the test ends.
    SCProgressTimer* timer()
    {
        SCProgressTimer* t = SCProgressTimer::newProgressTimer();
        EXPECT_NE(t, nullptr);
        t->setTag(42);
        t->setPosition(CCPoint(100, 100));
        t->luaSetSelectorOnActionsEnd(recorder("end"));
        t->retain();
        kept.push_back(t);
        scene->addChild(t);
        return t;
    }
    void TearDown() override
    {
        for (SCProgressTimer* t : kept)
            t->release();
        TextFixture::TearDown();
    }
    static float percentage(SCProgressTimer* t) { return t->getProgressTimer()->getPercentage(); }

    std::vector<SCProgressTimer*> kept;
};

}  // namespace

TEST_F(SCProgressTimerTest, CountsDownByFramesThenCallsTheHandlerAndLeaves)
{
    SCProgressTimer* t = timer();
    t->PlayActions(file("timer.png").c_str(), 0, 100, 3);
    ASSERT_NE(t->getProgressTimer(), nullptr);
    EXPECT_EQ(t->getProgressTimer()->getTag(), 10000);
    EXPECT_EQ(t->getProgressTimer()->getType(), kCCProgressTimerTypeRadialCCW);
    EXPECT_EQ(t->getContentSize().width, 40);
    EXPECT_EQ(percentage(t), 100);
    CCProgressTimer* first = t->getProgressTimer();
    t->PlayActions(file("other.png").c_str(), 0, 50, 1);  // only the first call counts
    EXPECT_EQ(t->getProgressTimer(), first);
    EXPECT_EQ(t->getContentSize().width, 40);

    frames(150);
    EXPECT_NEAR(percentage(t), 50, 1e-3);
    frames(149);
    EXPECT_GT(percentage(t), 0);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(t->getParent(), scene);
    frames(1);  // the 300th
    EXPECT_EQ(percentage(t), 0);
    EXPECT_EQ(seen(), "end:42:nil;");
    EXPECT_EQ(t->getParent(), nullptr);
    frames(5);
    EXPECT_EQ(seen(), "end:42:nil;");
}

TEST_F(SCProgressTimerTest, RateFactorZeroNeverEndsAndDurationZeroEndsAtOnce)
{
    SCProgressTimer* still = timer();
    still->PlayActions(file("timer.png").c_str(), 0, 0, 3);
    frames(1000);
    EXPECT_EQ(percentage(still), 100);
    EXPECT_EQ(still->getParent(), scene);
    EXPECT_EQ(seen(), "nil");

    SCProgressTimer* instant = timer();
    instant->PlayActions(file("timer.png").c_str(), 0, 100, 0);
    frames(1);
    EXPECT_EQ(seen(), "end:42:nil;");
    EXPECT_EQ(instant->getParent(), nullptr);
    EXPECT_EQ(still->getParent(), scene);
}

TEST_F(SCProgressTimerTest, AnImageThatDoesNotLoadMakesNoTimerAndNoEnd)
{
    bundle.write("common/broken.pn", "not a picture");
    SCProgressTimer* t = timer();
    t->PlayActions(nullptr, 0, 100, 0);
    t->PlayActions(file("missing.png").c_str(), 0, 100, 0);
    t->PlayActions(file("broken.png").c_str(), 0, 100, 0);
    EXPECT_EQ(t->getProgressTimer(), nullptr);
    frames(3);
    EXPECT_EQ(litPixels(), 0);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(t->getParent(), scene);
    // A later good file still starts it: the failed calls were not the first that counted.
    t->PlayActions(file("timer.png").c_str(), 0, 100, 0);
    frames(1);
    EXPECT_EQ(seen(), "end:42:nil;");
}

TEST_F(SCProgressTimerTest, TheSweepIsCentredOnTheWidgetAndRunsCounterClockwise)
{
    SCProgressTimer* t = timer();
    t->PlayActions(file("timer.png").c_str(), 0, 100, 1);
    frames(1);  // 99 %: all but a sliver
    EXPECT_GE(colouredIn(80, 80, 120, 120, vqtest::kRed), 40 * 40 - 16);
    EXPECT_EQ(litPixels(), colouredIn(80, 80, 120, 120, vqtest::kRed));
    frames(49);  // 50 %: from the top round the left to the bottom
    EXPECT_NEAR(colouredIn(80, 80, 100, 120, vqtest::kRed), 20 * 40, 20);
    EXPECT_LE(litIn(100, 80, 120, 120), 20);
    EXPECT_EQ(litIn(0, 0, 480, 80) + litIn(0, 120, 480, 320), 0);
}

TEST_F(SCProgressTimerTest, TakenOffTheStageAndPutBackItStaysFrozen)
{
    SCProgressTimer* t = timer();
    t->PlayActions(file("timer.png").c_str(), 0, 100, 3);
    frames(30);
    const float at = percentage(t);
    EXPECT_NEAR(at, 90, 1e-3);
    t->removeFromParentAndCleanup(false);
    scene->addChild(t);
    frames(400);
    EXPECT_EQ(percentage(t), at);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(t->getParent(), scene);
    EXPECT_GT(litPixels(), 0);  // still drawn where it stopped
}

// The countdown label against the fake wall clock: what it shows at once and on each tick, its
// tick and close handlers, pauses longer than the rest, a clock set back, the three formats, a
// width that follows the text, and a close handler that removes the label.
#include <string>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "CountDownNode.h"
#include "SCLabel.h"

using namespace core2d;

namespace {

class CountDowns : public vqtest::WidgetFixture {
protected:
    // A label of the type on the scene whose handlers append "tick;" and "close;" to `seen`.
    CountDownNode* countDown(int type)
    {
        CountDownNode* c = CountDownNode::newCountDownNode(type, 12);
        c->luasetCountDowning(handler("return function() seen = (seen or '') .. 'tick;' end"));
        c->luasetSelectorOnClose(handler("return function() seen = (seen or '') .. 'close;' end"));
        scene->addChild(c);
        return c;
    }
    static std::string shown(CountDownNode* c)
    {
        return static_cast<VIZeridu::SCLabel*>(c->getChildByTag(CountDownNode::kLabelTag))->getText();
    }
    // The scheduler starts a new timer's count on the tick after it was made.
    void startTicking() { frames(1); }
    // The frames of one second at 60 a second.
    void second() { frames(60); }
};

TEST_F(CountDowns, NothingToCountShowsZeroAndClosesAtTheFirstTick)
{
    CountDownNode* c = countDown(CountDownNode::kSeconds);
    c->setTime(0);
    EXPECT_EQ(shown(c), "0");
    startTicking();
    second();
    EXPECT_EQ(seen(), "close;");
    second();
    EXPECT_EQ(seen(), "close;") << "the count is over";

    forget();
    c->setTime(-5);  // counts as nothing
    EXPECT_EQ(c->getTime(), 0);
    EXPECT_EQ(shown(c), "0");
    startTicking();
    second();
    EXPECT_EQ(seen(), "close;");
}

TEST_F(CountDowns, FiveSecondsTickDownByTheWallClockAndClose)
{
    setTime(5000);
    CountDownNode* c = countDown(CountDownNode::kSeconds);
    c->setTime(5);
    EXPECT_EQ(shown(c), "5");
    startTicking();
    second();  // in second start + 1
    EXPECT_EQ(shown(c), "4");
    EXPECT_EQ(seen(), "tick;");
    second();
    EXPECT_EQ(shown(c), "3");
    EXPECT_EQ(seen(), "tick;tick;");
    frames(3 * 60);  // start + 3, + 4, + 5
    EXPECT_EQ(shown(c), "0");
    EXPECT_EQ(seen(), "tick;tick;tick;tick;close;");
    EXPECT_EQ(c->getRestTime(), 0);
    EXPECT_EQ(c->getTime(), 5);
    second();
    EXPECT_EQ(seen(), "tick;tick;tick;tick;close;");
}

TEST_F(CountDowns, APauseLongerThanTheRestEndsAtTheNextTickAndAClockSetBackShowsNoMore)
{
    CountDownNode* c = countDown(CountDownNode::kSeconds);
    c->setTime(5);
    startTicking();
    advanceTime(100);  // the game was away
    frames(1);
    EXPECT_EQ(shown(c), "0");
    EXPECT_EQ(seen(), "close;");

    forget();
    setTime(7000);
    c->setTime(30);
    setTime(6000);  // the clock went back
    c->onCountDown(0);
    EXPECT_EQ(shown(c), "30");
    EXPECT_EQ(c->getRestTime(), 30);
    EXPECT_EQ(seen(), "tick;");
}

TEST_F(CountDowns, SecondsAreWrittenByTheDisplayTypeAndTheWidthFollowsTheText)
{
    const struct {
        int type;
        int seconds;
        const char* text;
    } cases[] = {
        {0, 75, "75"},          {1, 59, "00:59"},       {1, 600, "10:00"},      {1, 3675, "01:15"},
        {2, 7509, "02:05:09"},  {2, 35999, "09:59:59"}, {2, 36000, "10:00:00"}, {2, 43200, "12:00:00"},
        {1, -20, "00:00"},      {5, 75, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountDownNode::formatTime(c.type, c.seconds), c.text) << c.type << " " << c.seconds;

    CountDownNode* c = countDown(CountDownNode::kHoursMinutesSeconds);
    c->showTime(7509);
    EXPECT_EQ(shown(c), "02:05:09");
    const float wide = c->getContentSize().width;
    EXPECT_EQ(wide, c->getChildByTag(CountDownNode::kLabelTag)->getContentSize().width);
    CountDownNode* narrow = countDown(CountDownNode::kSeconds);
    narrow->showTime(7);
    EXPECT_LT(narrow->getContentSize().width, wide);
    EXPECT_EQ(narrow->getContentSize().width, narrow->getChildByTag(CountDownNode::kLabelTag)->getContentSize().width);
}

TEST_F(CountDowns, ACloseHandlerThatRemovesTheLabelLeavesNothingBroken)
{
    static CountDownNode* s_label = nullptr;
    lua_register(L, "removeLabel", [](lua_State*) {
        if (s_label)
            s_label->removeFromParentAndCleanup(true);
        s_label = nullptr;
        return 0;
    });
    s_label = countDown(CountDownNode::kSeconds);
    s_label->luasetSelectorOnClose(handler("return function() seen = 'closed' removeLabel() end"));
    s_label->setTime(0);
    frames(2);  // the pool has let go: the scene holds the only reference
    second();
    EXPECT_EQ(seen(), "closed");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    second();
}

}  // namespace

// The waiting indicator on a running director: its closing time, the touches it swallows, its
// text line and the single initialisation. The indicator is one object for the whole process,
// so every test leaves it closed and showable.
#include <string>

#include <gtest/gtest.h>

#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCLabel.h"
#include "SCNode.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCActivityIndicator;
using VIZeridu::SCButton;
using VIZeridu::SCLabel;
using VIZeridu::SCNode;

namespace {

class SCActivityIndicatorTest : public vqtest::WidgetFixture {
protected:
    void TearDown() override
    {
        indicator()->close();
        indicator()->setShowAble(true);
        WidgetFixture::TearDown();
    }
    static SCActivityIndicator* indicator() { return SCActivityIndicator::getSingleton(); }
    bool shown() { return indicator()->getParent() == scene; }
    // Frames of 1/60 s for about the given time.
    void run(double seconds) { frames(int(seconds * 60 + 0.5)); }
    SCLabel* label()
    {
        CCArray* children = indicator()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (SCLabel* l = dynamic_cast<SCLabel*>(children->objectAtIndex(i)))
                return l;
        return nullptr;
    }
};

}  // namespace

TEST_F(SCActivityIndicatorTest, ShowClosesAfterFiveSecondsWhateverItIsAsked)
{
    indicator()->show(60);
    EXPECT_TRUE(shown());
    EXPECT_EQ(indicator()->getZOrder(), 2147483647);
    run(4.9);
    EXPECT_TRUE(shown());
    run(0.2);
    EXPECT_FALSE(shown());

    // Showing again restarts the time.
    indicator()->showWithText(nullptr, 1);
    run(0.8);
    indicator()->showWithText(nullptr, 1);
    run(0.8);
    EXPECT_TRUE(shown());
    run(0.3);
    EXPECT_FALSE(shown());
}

TEST_F(SCActivityIndicatorTest, WhileShownNothingBelowGetsATouch)
{
    SCButton* b = SCButton::button(0);
    b->setScale(1);
    b->setContentSize(CCSize(40, 20));
    b->setPosition(CCPoint(100, 100));
    b->luaSetSelectorOnClickBegan(recorder("began"));
    b->luaSetSelectorOnClicked(recorder("clicked"));
    scene->addChild(b);
    frames(2);

    indicator()->show(0);
    frames(2);
    tap(120, 110);
    began(120, 110);
    moved(121, 110);
    ended(121, 110);
    EXPECT_EQ(seen(), "nil");

    indicator()->close();
    EXPECT_FALSE(shown());
    frames(2);
    tap(120, 110);
    EXPECT_EQ(seen(), "began:-1:default;clicked:-1:default;");
}

TEST_F(SCActivityIndicatorTest, ShowAbleGatesOnlyShow)
{
    indicator()->setShowAble(false);
    EXPECT_FALSE(indicator()->getShowAble());
    indicator()->show(1);
    EXPECT_FALSE(shown());
    indicator()->showWithText("loading", 1);
    EXPECT_TRUE(shown());
}

TEST_F(SCActivityIndicatorTest, ATextLineComesAndGoesWithTheText)
{
    indicator()->showWithText("loading", 60);
    SCLabel* line = label();
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->getText(), "loading");
    EXPECT_EQ(line->getPosition().x, 240);
    EXPECT_EQ(line->getPosition().y, 160);
    EXPECT_EQ(line->getAnchorPoint().x, 0.5f);

    // show takes the text off and closes after 5 s, not 60.
    indicator()->show(60);
    EXPECT_EQ(label(), nullptr);
    run(5.1);
    EXPECT_FALSE(shown());

    // The line is made once and shows the next text.
    indicator()->showWithText("again", 1);
    ASSERT_EQ(label(), line);
    EXPECT_STREQ(line->getText(), "again");
    indicator()->showWithText("", 1);
    EXPECT_EQ(label(), nullptr);
}

TEST_F(SCActivityIndicatorTest, CloseWhenHiddenOnlyCancelsTheTimer)
{
    indicator()->showWithText(nullptr, 1);
    // Taken off by someone else, without clean-up: the timer is still pending.
    indicator()->removeFromParentAndCleanup(false);
    indicator()->close();
    EXPECT_EQ(indicator()->getParent(), nullptr);
    scene->addChild(indicator());
    run(2);
    EXPECT_TRUE(shown());
    indicator()->close();
    EXPECT_FALSE(shown());
}

TEST_F(SCActivityIndicatorTest, InitSucceedsOnceAndDimsTheWindow)
{
    SCNode* white = SCNode::node();
    white->setBackgroundColor(ccColor4B{255, 255, 255, 255});
    scene->addChild(white);

    ASSERT_TRUE(indicator()->init());
    EXPECT_FALSE(indicator()->init());
    EXPECT_EQ(indicator()->getContentSize().width, 480);

    indicator()->show(1);
    frames(1);
    // (0, 0, 0, 100) over white: 255 x (255 - 100) / 255.
    const vqtest::Rgba dimmed = readPixel(240, 160);
    EXPECT_NEAR(dimmed.r, 155, 2);
    EXPECT_EQ(dimmed.r, dimmed.b);
    EXPECT_EQ(readPixel(1, 1), dimmed);
}

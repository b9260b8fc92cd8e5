// The text box around its control (lines, the plain copy, the markup parser, the growing
// content) and the marquee tip's passes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCLabel.h"
#include "SCScrollTip.h"
#include "SCText.h"
#include "SCTextBox.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCLabel;
using VIZeridu::SCScrollBox;
using VIZeridu::SCScrollTip;
using VIZeridu::SCText;
using VIZeridu::SCTextBox;

namespace {

// Opaque white, the colour given to every text in these tests.
const ccColor4B kWhite = {255, 255, 255, 255};

// Writes down what it is asked to parse and lays it out as plain text.
struct Parser : VIZeridu::SCTextParserDelegate {
    std::vector<std::string> calls;
    // The given text replaces the control's content as one plain run, markup included.
    void setText(SCTextBox* box, const char* text) override
    {
        calls.push_back(std::string("set:") + text);
        box->getTextControl()->clear();
        box->getTextControl()->addNormalText(text, kWhite);
    }
    // Added texts and lines are only recorded; the control gets nothing from them, so the box's
    // copy alone holds that text.
    void addText(SCTextBox*, const char* text) override { calls.push_back(std::string("add:") + text); }
    void addLine(SCTextBox*, const char* text) override { calls.push_back(std::string("line:") + text); }
    void onScriptButtonClicked(VIZeridu::SCButton*) override {}
};

class SCTextBoxTest : public vqtest::TextFixture {};

}  // namespace

TEST_F(SCTextBoxTest, LinesKeepAPlainCopyAndTheTopLineGoesFromBoth)
{
    SCTextBox* box = SCTextBox::boxWithWidthHeight(200, 100);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTextControl()->getPosition().y, 100) << "the control hangs from the top edge";
    EXPECT_FALSE(box->getScrollHorizontal());
    EXPECT_FALSE(box->getIncreaseRender());
    // addLine puts a newline before the text even in an empty box, so one line gives a copy of a
    // newline then "first", counted as two lines.
    box->addLine("first", kWhite);
    EXPECT_EQ(box->getLineCount(), 2u);
    EXPECT_STREQ(box->getText(), "\nfirst");
    box->addLine("second", kWhite);
    // The copy held an empty line, "first" and "second"; dropping the top line removes the empty
    // one, leaving two.
    box->removeTopLine();
    EXPECT_EQ(box->getLineCount(), 2u);
    EXPECT_STREQ(box->getText(), "first\nsecond");

    // A copy without a line break empties, while the control drops only one paragraph.
    box->setText("plain", kWhite);
    // Text added straight to the control bypasses the copy, which stays "plain" while the control
    // holds three lines.
    box->getTextControl()->addNormalText("x\ny\nz", kWhite);
    ASSERT_EQ(box->getLineCount(), 3u);
    box->removeTopLine();
    EXPECT_STREQ(box->getText(), "");
    EXPECT_EQ(box->getLineCount(), 2u);
    EXPECT_EQ(box->getTextControl()->getRuns()->count(), 1u);
}

TEST_F(SCTextBoxTest, AParserSetBeforeInputIsEnabledIsDropped)
{
    Parser parser;
    SCTextBox* box = SCTextBox::boxWithWidthHeight(200, 100);
    // The parser is set while input is still off, so the three calls below go through it.
    box->setParserDelegate(&parser);
    box->setText("[b]one", kWhite);
    box->addText("two", kWhite);
    box->addLine("three", kWhite);
    EXPECT_EQ(parser.calls, (std::vector<std::string>{"set:[b]one", "add:two", "line:three"}));
    EXPECT_STREQ(box->getText(), "[b]onetwo\nthree") << "the copy holds what was given, unparsed";

    // Turning input on clears the parser; later text reaches the control as given, markup and all,
    // in one run.
    box->setInputEnabled(true);
    EXPECT_EQ(box->getParserDelegate(), nullptr);
    box->setText("[b]typed", kWhite);
    EXPECT_EQ(parser.calls.size(), 3u);
    EXPECT_EQ(box->getTextControl()->getRuns()->count(), 1u);
    // A null text changes nothing: the copy keeps the last text.
    box->setText(nullptr, kWhite);
    EXPECT_STREQ(box->getText(), "[b]typed");
}

TEST_F(SCTextBoxTest, TheContentGrowsWithTheTextAndNeverShrinks)
{
    SCTextBox* box = SCTextBox::boxWithWidthHeight(200, 60);
    scene->addChild(box);
    box->addText("short", kWhite);
    EXPECT_EQ(box->getContentSize().height, 60) << "text needing less room changes nothing";
    for (int i = 0; i < 8; ++i)
        box->addLine("a line", kWhite);
    // Eight lines need more than the 60 points of the viewport, so the content height becomes the
    // control's text height.
    const float grown = box->getContentSize().height;
    EXPECT_EQ(grown, float(box->getTextControl()->getTextHeight()));
    EXPECT_GT(grown, 60);
    // clear leaves the grown height in place, and the width stays the box's 200.
    box->clear();
    EXPECT_EQ(box->getContentSize().height, grown);
    EXPECT_EQ(box->getContentSize().width, 200);
}

TEST_F(SCTextBoxTest, ForwardedSettingsReachTheControl)
{
    SCTextBox* box = SCTextBox::boxWithWidthHeightFont(120, 40, "Arial", 20);
    ASSERT_NE(box, nullptr);
    SCText* control = box->getTextControl();
    // These setters on the box pass their values through to its control.
    box->setMaxCharCount(12);
    box->setKeyboardType(core2d::SCKeyboardTypeNumberPad);
    box->setReturnKeyType(core2d::SCReturnKeyGo);
    EXPECT_EQ(control->getMaxCharCount(), 12u);
    EXPECT_EQ(control->getKeyboardType(), core2d::SCKeyboardTypeNumberPad);
    EXPECT_EQ(control->getReturnKeyType(), core2d::SCReturnKeyGo);
    // The control's line width is the box width, while a control made on its own takes the window
    // width.
    EXPECT_EQ(control->getLineWidth(), 120u);
    EXPECT_EQ(control->getOwner(), box);
    EXPECT_EQ(SCText::text()->getLineWidth(), unsigned(director()->getWinSize().width));
}

TEST_F(SCTextBoxTest, ATipSlidesOnceWaitsOutItsPassesAndLeaves)
{
    SCScrollTip* tip = SCScrollTip::boxWithWidthHeightFont(100, 20, "Arial", 12);
    ASSERT_NE(tip, nullptr);
    // The tip descends from SCLabel and not from SCScrollBox, while a text box is a scroll box.
    EXPECT_TRUE(tip->isKindOfClass(SC_RUNTIME_CLASS(SCLabel)));
    EXPECT_FALSE(tip->isKindOfClass(SC_RUNTIME_CLASS(SCScrollBox)));
    EXPECT_TRUE(SCTextBox::boxWithWidthHeight(10, 10)->isKindOfClass(SC_RUNTIME_CLASS(SCScrollBox)));
    tip->setCost(1);
    tip->setRepeatTimes(3);
    // From x 400 the tip slides to -100: at 30 frames it is near the midpoint 150, and by frame 61
    // it has arrived.
    tip->setPosition(CCPoint(400, 300));
    tip->addText("news", kWhite);
    scene->addChild(tip);
    EXPECT_EQ(tip->getAnchorPoint().y, 1);

    tip->retain();  // to look at it once it has left
    frames(30);
    EXPECT_NEAR(tip->getPosition().x, 150, 10) << "half way after half a pass";
    EXPECT_EQ(tip->getPosition().y, 300);
    frames(31);
    EXPECT_EQ(tip->getPosition().x, -100);
    frames(110);  // most of the two further passes, standing still
    EXPECT_EQ(tip->getPosition().x, -100);
    EXPECT_EQ(tip->getParent(), scene);
    // Once the third pass is over, the tip takes itself off the scene.
    frames(20);
    EXPECT_EQ(tip->getParent(), nullptr);
    tip->release();

    // No passes: gone before it is drawn, also when the scene enters with it.
    SCScrollTip* none = SCScrollTip::boxWithWidthHeightFont(100, 20, "Arial", 12);
    // With no passes the tip leaves before the first frame draws it, so its red background lights
    // no pixel.
    none->setRepeatTimes(0);
    none->setBackgroundColor(ccColor4B{255, 0, 0, 255});
    scene->addChild(none);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(litPixels(), 0);
    CCScene* next = CCScene::node();
    SCScrollTip* early = SCScrollTip::boxWithWidthHeightFont(100, 20, "Arial", 12);
    early->setRepeatTimes(0);
    next->addChild(early);
    next->addChild(SCTextBox::boxWithWidthHeight(10, 10));
    // The tip that enters with the new scene leaves as well, and only the text box remains.
    director()->replaceScene(next);
    frames(3);
    EXPECT_EQ(next->getChildrenCount(), 1u);
}

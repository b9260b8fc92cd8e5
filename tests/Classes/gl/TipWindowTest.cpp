// The boxed tip window (its text estimate, frame, title, buttons and answers) and what the
// line tip adds to the strip tests: its markup text, the text's place above the buttons and the
// scripts' second strip.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameWindowFixture.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "ParsedNode.h"
#include "SCButton.h"
#include "SCPoint9Atlas.h"
#include "SCTextBox.h"
#include "TipWindow.h"

using namespace core2d;
using VIZeridu::SCButton;

namespace {

// Fixture for the boxed and line tips, run once for each screen in VQ_GAME_SCREENS. Here s holds
// the screen's X and Y scales and W its width.
class TipWindows : public vqtest::GameWindowFixture {
protected:
    // A boxed tip with a text, on the UI node under the tip tag; its handlers note into `seen`.
    TipWindow* shownTip(const char* text = "*2hello")
    {
        // Content is set before the tip joins the UI node at z 10, under the one tag the helpers
        // look for.
        TipWindow* tip = TipWindow::newWindow();
        EXPECT_NE(tip, nullptr);
        tip->setContent(text);
        ui->addChild(tip, 10, TipWindow::TIP_WINDOW_TAG);
        return tip;
    }
    // Buttons are tagged by their index. This returns null when that tag is missing or is not a
    // button.
    SCButton* buttonOf(TipWindow* tip, int index) { return dynamic_cast<SCButton*>(tip->getChildByTag(index)); }
    ParsedNode* titleOf(TipWindow* tip)
    {
        CCArray* children = tip->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* title = dynamic_cast<ParsedNode*>(children->objectAtIndex(i)))
                return title;
        return nullptr;
    }
    void writeFrame()
    {
        // These are the frame image and its nine-rect text. Without them the frame node stays but
        // has no atlas.
        writeImage("UIResource_HD/kernal/2589.png", 6, 6, vqtest::kBlue);
        bundle.write("common/UIResource_HD/kernal/2589.txt", vqtest::nineRects());
    }
    void writeBars()
    {
        // These are the two bar images and the icon image the line tip's strips load.
        writeImage("kernal/tipline.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipline2.png", 8, 4, vqtest::kGreen);
        writeImage("kernal/tipimg.png", 8, 10, vqtest::kGreen);
    }
    size_t unlockSounds()
    {
        size_t n = 0;
        // Counts every recorded sound call whose path contains Unlock.mp3.
        for (const SoundKit::SoundCall& call : sounds())
            n += call.path.find("Unlock.mp3") != std::string::npos;
        return n;
    }
};

TEST_P(TipWindows, TheTextHeightFollowsTheLinesItKeeps)
{
    // eight is eight 48-character pieces joined by single underscores.
    const std::string piece48(48, 'x');
    std::string eight;
    for (int i = 0; i < 8; ++i)
        eight += (i ? "_" : "") + piece48;
    // lines is the line count the height is worked from, and kept is the text the box is expected
    // to hold.
    struct Case {
        std::string text;
        int lines;
        std::string kept;
    } cases[] = {
        {"a_ _b", 2, "a_b"},
        {piece48, 3, piece48},
        {std::string(23, 'y') + "_" + std::string(24, 'z'), 3, std::string(23, 'y') + "_" + std::string(24, 'z')},
        {eight, 24, eight},
        {"_*_*9_x_", 1, "x"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TipWindow* tip = TipWindow::newWindow();
        ASSERT_NE(tip, nullptr);
        const float w = tip->getContentSize().width;
        EXPECT_FLOAT_EQ(w, 130 * s.x);
        EXPECT_EQ(tip->getContentSize().height, 0);
        tip->setContent(c.text.c_str());
        // Height is (lines + 1) * 10 * s.y, truncated and capped at 220. At s.y 1, "a_ _b" gives
        // 30, while the eight pieces (24 lines) would give 250 and are capped at 220.
        const int height = std::min(220, static_cast<int>((c.lines + 1) * 10 * s.y));
        EXPECT_EQ(tip->getTextHeight(), height);
        VIZeridu::SCTextBox* box = tip->getContentBox();
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->getText(), c.kept.c_str());
        // The box is the window's width less 20, and its height is the text height plus 10, placed
        // at (10 * s.x, 10).
        EXPECT_EQ(box->getobContentSize().width, static_cast<unsigned>(w - 20));
        EXPECT_EQ(box->getobContentSize().height, height + 10);
        EXPECT_FLOAT_EQ(box->getPosition().x, 10 * s.x);
        EXPECT_EQ(box->getPosition().y, 10);
        // Setting content widens the window by 10 * s.x and makes it the text height plus 10 plus
        // 30 * s.y tall.
        EXPECT_FLOAT_EQ(tip->getContentSize().width, w + 10 * s.x);
        EXPECT_FLOAT_EQ(tip->getContentSize().height, height + 10 + 30 * s.y);
    }

    // Every text widens the window again and takes the old box's place; null changes nothing.
    TipWindow* tip = shownTip();
    VIZeridu::SCTextBox* first = tip->getContentBox();
    // The old box is retained so it can still be checked after the new text replaces it.
    first->retain();
    tip->setContent("again");
    // The shown tip was widened once already, from 130 to 140 * s.x, so the second text brings it
    // to 150.
    EXPECT_FLOAT_EQ(tip->getContentSize().width, 150 * s.x);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    tip->setContent(nullptr);
    EXPECT_FLOAT_EQ(tip->getContentSize().width, 150 * s.x);
    // After a null text the children are still just the frame and the one text box.
    EXPECT_EQ(tip->getChildrenCount(), 2u) << "one frame and one text box";
}

TEST_P(TipWindows, TheTextSitsInItsOwnNinePatchFrame)
{
    writeFrame();
    TipWindow* tip = shownTip("*2framed");
    VIZeridu::SCDragNode* frame = tip->getFrameNode();
    VIZeridu::SCTextBox* box = tip->getContentBox();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(frame->getZOrder(), 0);
    // The frame sits at z 0 and is the first child, so it is drawn before the text.
    EXPECT_EQ(tip->getChildren()->objectAtIndex(0), frame) << "behind the text";
    // The frame starts 5 * s.y left of the box and 2 * s.y below it, and is 5 * s.x wider and 4 *
    // s.y taller than the box's content.
    EXPECT_FLOAT_EQ(frame->getPosition().x, box->getPosition().x - 5 * s.y);
    EXPECT_FLOAT_EQ(frame->getPosition().y, box->getPosition().y - 2 * s.y);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, box->getobContentSize().width + 5 * s.x);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, box->getobContentSize().height + 4 * s.y);
    EXPECT_TRUE(frame->getFrameVisibled());
    ASSERT_NE(frame->getFrameAtlas(), nullptr);
    // One frame is drawn before the pixel one unit inside the frame's corner is read back as the
    // frame image's blue.
    frames(1);
    const CCPoint corner = frame->convertToWorldSpace(CCPoint(1, 1));
    EXPECT_EQ(readPixel(int(corner.x), int(corner.y)), vqtest::kBlue);
}

TEST_P(TipWindows, WithoutTheFrameImagesTheTextIsStillShown)
{
    TipWindow* tip = shownTip("*2plain");
    ASSERT_NE(tip->getFrameNode(), nullptr);
    // With no frame files the node is still made, only without its atlas, and the text is kept as
    // given.
    EXPECT_EQ(tip->getFrameNode()->getFrameAtlas(), nullptr);
    ASSERT_NE(tip->getContentBox(), nullptr);
    EXPECT_STREQ(tip->getContentBox()->getText(), "*2plain");
}

TEST_P(TipWindows, TitlesGrowTheWindowAboveTheText)
{
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred);
        TipWindow* tip = shownTip();
        const CCSize before = tip->getContentSize();
        // A null title adds no title node.
        tip->setTitle(nullptr, centred);
        EXPECT_EQ(titleOf(tip), nullptr);
        tip->setTitle("*3Torpedo", centred);
        ParsedNode* title = titleOf(tip);
        ASSERT_NE(title, nullptr);
        const float th = title->getContentSize().height;
        EXPECT_GT(th, 0);
        // The title adds its own height plus 3 * s.y to the window's height and leaves the width
        // alone.
        EXPECT_FLOAT_EQ(tip->getContentSize().height, before.height + th + 3 * s.y);
        EXPECT_FLOAT_EQ(tip->getContentSize().width, before.width);
        // The x is half the width less 1 * s.x when centred, or less 20 * s.x otherwise. The y is
        // 20 * s.y above the box's top plus half the title's height.
        EXPECT_FLOAT_EQ(title->getPosition().x, before.width / 2 - (centred ? 1 : 20) * s.x);
        VIZeridu::SCTextBox* box = tip->getContentBox();
        EXPECT_FLOAT_EQ(title->getPosition().y,
                        box->getPosition().y + box->getobContentSize().height + 20 * s.y + th / 2);
    }
}

TEST_P(TipWindows, OneLabelGivesACentredButton)
{
    writeFrame();
    TipWindow* tip = shownTip();
    const float w = tip->getContentSize().width;
    const char* labels[] = {"OK"};
    // In the array form a single label gives a 60 by 26 button, anchored at its bottom centre and
    // placed at (w / 2, 3 * s.y).
    tip->setBtnList(labels, 1);
    SCButton* ok = buttonOf(tip, 0);
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getContentSize().width, 60 * s.x);
    EXPECT_FLOAT_EQ(ok->getContentSize().height, 26 * s.y);
    EXPECT_EQ(ok->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(ok->getAnchorPoint().y, 0);
    EXPECT_FLOAT_EQ(ok->getPosition().x, w / 2);
    EXPECT_FLOAT_EQ(ok->getPosition().y, 3 * s.y);
    // The margin is truncated. At s.y 1.5 it is int(39 + 7.5) = 46, and the box is raised to it.
    const int margin = static_cast<int>(26 * s.y + 5 * s.y);
    EXPECT_EQ(tip->getContentBox()->getPosition().y, margin);
    EXPECT_FLOAT_EQ(tip->getContentSize().height, margin + tip->getTextHeight() + 30 * s.y);
    // The frame follows the raised box at margin - 2 and at 10 * s.x - 5, here in unscaled pixels.
    EXPECT_EQ(tip->getFrameNode()->getPosition().y, margin - 2);
    EXPECT_EQ(tip->getFrameNode()->getPosition().x, 10 * s.x - 5);

    // A null label array or label makes an untitled button.
    TipWindow* bare = shownTip();
    // A null array with a count of 1 still gives button 0.
    bare->setBtnList(static_cast<const char**>(nullptr), 1);
    EXPECT_NE(buttonOf(bare, 0), nullptr);
    bare->setBtnList(static_cast<const char**>(nullptr), 0);
}

TEST_P(TipWindows, TheGridHasTwoColumnsTaggedByIndex)
{
    // The scripts' form with one label: a grid button left of the centre line.
    TipWindow* one = shownTip();
    const float w = one->getContentSize().width;
    // In the string form each grid button is 56 by 30. The left column ends 9 * s.x left of the
    // centre line, so the two columns have 18 * s.x between them.
    one->setBtnList("OK", 1);
    SCButton* ok = buttonOf(one, 0);
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getContentSize().width, 56 * s.x);
    EXPECT_FLOAT_EQ(ok->getContentSize().height, 30 * s.y);
    EXPECT_FLOAT_EQ(ok->getPosition().x, w / 2 - 56 * s.x - 9 * s.x);
    EXPECT_LT(ok->getPosition().x + ok->getContentSize().width, w / 2);

    TipWindow* three = shownTip();
    // Only three of the four pieces become buttons, because the count limits them.
    three->setBtnList("Yes_No_Later_Extra", 3);
    const float bh = 30 * s.y;
    const float left = w / 2 - 56 * s.x - 9 * s.x;
    const float right = w / 2 + 9 * s.x;
    // Index i goes to column i % 2 and row i / 2, with the buttons anchored at the top. At s.y 1,
    // row 0 is at y 65 and row 1 at 35.
    const CCPoint expected[] = {{left, 2 * bh + 5 * s.y}, {right, 2 * bh + 5 * s.y}, {left, bh + 5 * s.y}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SCButton* b = buttonOf(three, i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getAnchorPoint().y, 1);
        EXPECT_FLOAT_EQ(b->getPosition().x, expected[i].x);
        EXPECT_FLOAT_EQ(b->getPosition().y, expected[i].y);
    }
    EXPECT_EQ(buttonOf(three, 3), nullptr);
    // With two rows the box is raised to the truncated 2 * bh + 10 * s.y.
    const int margin = static_cast<int>(2 * bh + 10 * s.y);
    EXPECT_EQ(three->getContentBox()->getPosition().y, margin);
    EXPECT_FLOAT_EQ(three->getContentSize().height, margin + three->getTextHeight() + 30 * s.y);

    // A count above the pieces gives the pieces there are: no blank buttons.
    TipWindow* many = shownTip();
    // A count of 1000 over a single piece still makes one button.
    many->setBtnList("only", 1000);
    EXPECT_NE(buttonOf(many, 0), nullptr);
    EXPECT_EQ(buttonOf(many, 1), nullptr);
    TipWindow* none = shownTip();
    // A null string makes no buttons.
    none->setBtnList(static_cast<const char*>(nullptr), 2);
    EXPECT_EQ(buttonOf(none, 0), nullptr);
    none->setBtnList("x", 0);
    // With a count of 0 only the frame and the text box remain.
    EXPECT_EQ(none->getChildrenCount(), 2u);
}

TEST_P(TipWindows, APressAnswersWithItsIndexAndCloses)
{
    TipWindow* tip = shownTip();
    tip->setBtnList("Yes_No_Later", 3);
    // Both a script handler and a native selector are set; a press calls the script one first,
    // then the native one, each with the index.
    tip->luaSetReturnSelector(noting("script"));
    tip->setReturnSelector(&notes, callfuncN_selector(vqtest::NativeNotes::onClose));
    // The tip is retained so its parent and tag can be read after the press removes it. The
    // pressed index is also left in its tag.
    tip->retain();
    tapOn(buttonOf(tip, 2));
    EXPECT_EQ(seen(), "script:2;nclose:2;");
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(tip->getTag(), 2);
    tip->release();

    // A handler that takes the window away itself: still one answer each.
    forget();
    tip = shownTip();
    const char* labels[] = {"OK"};
    tip->setBtnList(labels, 1);
    tip->setReturnSelector(&notes, callfuncN_selector(vqtest::NativeNotes::onClose));
    // The native handler removes the window itself. The test still expects one answer and no extra
    // 1024 from that removal.
    notes.onCloseExtra = [](CCNode* window) { window->removeFromParentAndCleanup(true); };
    tapOn(buttonOf(tip, 0));
    EXPECT_EQ(seen(), "nclose:0;");
}

TEST_P(TipWindows, ATouchOutsideClosesUnlessAYesOrNoHandlerWaits)
{
    TipWindow* waiting = shownTip();
    // With a NO handler waiting, a touch outside gives the close handler 888888 but leaves the tip
    // on the UI node.
    waiting->luaSetOnCloseTipWin(noting("close"));
    waiting->luaSetLineBtnYES_NO(0, noting("no"));
    waiting->setReturnSelector(&notes, callfuncN_selector(vqtest::NativeNotes::onClose));
    tapAt(2, 2);
    EXPECT_EQ(seen(), "close:888888;");
    EXPECT_EQ(waiting->getParent(), ui);

    // Inside: nothing.
    forget();
    // seen() reads "nil" when nothing was noted, so a touch inside reaches no handler.
    tapOn(waiting);
    EXPECT_EQ(seen(), "nil");

    // Clearing the NO handler lets an outside touch close the tip: the close handler gets 888888,
    // then the native one 1024.
    waiting->luaSetLineBtnYES_NO(0, 0);
    tapAt(2, 2);
    EXPECT_EQ(seen(), "close:888888;nclose:1024;");
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);
}

TEST_P(TipWindows, RemovedByItsOwnerItAnswers1024Once)
{
    TipWindow* tip = shownTip();
    tip->setReturnSelector(&notes, callfuncN_selector(vqtest::NativeNotes::onClose));
    // The tip is removed, added back and removed again. The native handler should hear 1024 only
    // once across both removals.
    tip->retain();
    tip->removeFromParentAndCleanup(true);
    ui->addChild(tip);
    tip->removeFromParentAndCleanup(true);
    EXPECT_EQ(seen(), "nclose:1024;");
    tip->release();
}

TEST_P(TipWindows, ALineTipOfMarkupGetsABoxAsWideAsItsBytes)
{
    struct Case {
        std::string text;
        // The four-byte text is expected at 48 design units. The 102-byte one is expected at 700,
        // not at a width in step with its bytes.
        float width;
    } cases[] = {{"*2ab", 48}, {"*2" + std::string(100, 'x'), 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TipWindow* tip = TipWindow::newLineTipWindow(c.text.c_str(), 1);
        ASSERT_NE(tip, nullptr);
        auto* box = dynamic_cast<VIZeridu::SCTextBox*>(tip->getChildByTag(TipWindow::kTextTag));
        ASSERT_NE(box, nullptr);
        // The box is 36 design units tall, starts hidden, and is centred by half its design width.
        EXPECT_EQ(box->getobContentSize().width, static_cast<unsigned>(AutoPos_W(c.width)));
        EXPECT_EQ(box->getobContentSize().height, static_cast<unsigned>(AutoPos_H(36)));
        EXPECT_FALSE(box->getIsVisible());
        EXPECT_FLOAT_EQ(box->getPosition().x, W / 2 - AutoPos_X(c.width / 2));
        EXPECT_STREQ(box->getText(), c.text.c_str());

        // A YES handler lifts the text above the buttons.
        tip->luaSetLineBtnYES_NO(1, 0);
        EXPECT_FLOAT_EQ(box->getPosition().x, (W - box->getContentSize().width) / 2);
        EXPECT_EQ(box->getPosition().y, 18);
    }
    // Null makes no text at all.
    EXPECT_EQ(TipWindow::newLineTipWindow(nullptr, 0)->getChildByTag(TipWindow::kTextTag), nullptr);
}

TEST_P(TipWindows, AStripWhoseYesHandlerWasSetFirstRevealsTheSecondStrip)
{
    writeBars();
    // The strip is built by hand, W by 60. Its YES handler is set before the line action starts.
    auto* mass = new TipWindow();
    mass->autorelease();
    mass->setContentSize(CCSize(W, 60));
    mass->luaSetLineBtnYES_NO(noting("yes"), 0);
    mass->setlineNodeAction("second", colorWhite(), 1, 0);
    ui->addChild(mass, 10, TipWindow::MASS_TIP_WINDOW_TAG);
    // The text is still hidden at 0.4 s. By 0.6 s the text and the YES button show, and the unlock
    // sound has been played once.
    seconds(0.4f);
    EXPECT_FALSE(mass->getChildByTag(TipWindow::kTextTag)->getIsVisible());
    seconds(0.2f);
    EXPECT_TRUE(mass->getChildByTag(TipWindow::kTextTag)->getIsVisible());
    EXPECT_TRUE(mass->getChildByTag(TipWindow::kYesTag)->getIsVisible());
    EXPECT_EQ(unlockSounds(), 1u);
}

TEST_P(TipWindows, WithoutTheIconTheBarsCloseOnEachOther)
{
    // The icon image is not written, so no icon child is made.
    writeImage("kernal/tipline.png", 8, 4, vqtest::kGreen);
    writeImage("kernal/tipline2.png", 8, 4, vqtest::kGreen);
    TipWindow* tip = CallTipWindow("hello", colorWhite(), 0, 0);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getChildByTag(TipWindow::kIconTag), nullptr);
    seconds(0.6f);
    EXPECT_TRUE(tip->getChildByTag(TipWindow::kTextTag)->getIsVisible());
    // At 0.6 s the upper bar has reached -5 * s.y.
    EXPECT_FLOAT_EQ(tip->getChildByTag(TipWindow::kUpperBarTag)->getPosition().y, -5 * s.y);
    // After six more seconds the tip is no longer under the tip tag.
    seconds(6);
    EXPECT_EQ(ui->getChildByTag(TipWindow::TIP_WINDOW_TAG), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, TipWindows, VQ_GAME_SCREENS, vqtest::screenName);

}  // namespace

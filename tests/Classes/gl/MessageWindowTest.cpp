// The message box: its three layouts, the countdown of the timed box, the answers in its tag
// and the order and number of the calls that report them.
#include <string>

#include <gtest/gtest.h>

#include "GameWindowFixture.h"
#include "MessageWindow.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCTextBox.h"

using namespace core2d;

namespace {

class MessageWindows : public vqtest::GameWindowFixture {
protected:
    // One tick of the once-a-second countdown: the scheduler fires once a whole second has
    // summed up from the frames, and sixty steps of 1/60 s fall just short of one.
    void tick() { frames(61); }
    // A box of the type on the UI node, with both handlers noting into `seen`.
    MessageWindow* shownBox(int type, const char* text = "*2hello")
    {
        MessageWindow* box = MessageWindow::windowWithContentType(text, type);
        EXPECT_NE(box, nullptr);
        box->setReturnSelector(&notes, callfuncN_selector(vqtest::NativeNotes::onClose));
        box->luaSetYesOrNoClicked(noting("script"));
        ui->addChild(box);
        return box;
    }
};

TEST_P(MessageWindows, ATimedBoxCountsDownAndAnswersOne)
{
    MessageWindow* box = shownBox(MessageWindow::kTimedClose);
    VIZeridu::SCLabel* count = box->getCountdownLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->getIsVisible());
    EXPECT_STREQ(count->getText(), "wait");
    EXPECT_EQ(count->getAnchorPoint().x, 1);
    // The countdown label is right-aligned (anchor x of 1) and sits 8 scaled units in from the
    // right edge of the 300-wide box, at the same height as a one-button OK.
    EXPECT_FLOAT_EQ(count->getPosition().x, 300 * s.x - 8 * s.x);
    EXPECT_FLOAT_EQ(count->getPosition().y, 15 * s.y);
    EXPECT_FALSE(box->getOkButton()->getIsVisible());
    EXPECT_FALSE(box->getCancelButton()->getIsVisible());

    // Each tick lowers the count by one second: "wait" becomes "2 s left", then "1 s left", and
    // the third tick closes the box.
    tick();
    EXPECT_STREQ(count->getText(), "2 s left");
    tick();
    EXPECT_STREQ(count->getText(), "1 s left");
    EXPECT_EQ(box->getParent(), ui);
    // Taking the box off its parent can free it, so the test holds its own reference to read the
    // parent, tag and notes afterwards, and gives it back at the end.
    box->retain();
    tick();
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(box->getTag(), 1);
    // The native close handler is called before the script handler, and each is called once with
    // the answer kept in the tag.
    EXPECT_EQ(seen(), "nclose:1;script:1;");
    box->release();
}

TEST_P(MessageWindows, ATapOnOrOffATimedBoxAnswersZero)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        forget();
        // A button lies beneath the box, so the test can see whether a tap goes past the box to
        // it.
        buttonUnder();
        MessageWindow* box = shownBox(MessageWindow::kTimedClose);
        if (on)
            tapOn(box);
        else
            tapAt(2, 2);
        EXPECT_EQ(box->getTag(), 0);
        EXPECT_EQ(seen(), "nclose:0;script:0;") << "the button under it heard nothing";
        // Four seconds is past the timed close, and no second pair of notes appears, so a box
        // already answered by a tap never answers again from its countdown.
        seconds(4);
        EXPECT_EQ(seen(), "nclose:0;script:0;");
    }
}

TEST_P(MessageWindows, OkAnswersOneAndCancelZeroNativeFirst)
{
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        forget();
        MessageWindow* box = shownBox(MessageWindow::kTwoButtons);
        box->retain();
        // Taps elsewhere do not end a box with buttons.
        tapAt(2, 2);
        EXPECT_EQ(box->getParent(), ui);
        tapOn(answer ? box->getOkButton() : box->getCancelButton());
        EXPECT_EQ(box->getParent(), nullptr);
        const std::string a = std::to_string(answer);
        EXPECT_EQ(seen(), "nclose:" + a + ";script:" + a + ";");
        box->release();
    }
}

TEST_P(MessageWindows, LayoutsOfTheThreeTypes)
{
    MessageWindow* one = shownBox(MessageWindow::kOneButton);
    const float boxW = 300 * s.x;
    EXPECT_FLOAT_EQ(one->getContentSize().width, boxW);
    EXPECT_FLOAT_EQ(one->getContentSize().height, 130 * s.y);
    EXPECT_EQ(one->getPosition().x, W / 2);
    EXPECT_EQ(one->getPosition().y, H / 2);
    VIZeridu::SCButton* ok = one->getOkButton();
    const float okW = ok->getContentSize().width;
    EXPECT_FLOAT_EQ(okW, 48 * s.x);
    EXPECT_TRUE(ok->getIsVisible());
    EXPECT_FALSE(one->getCancelButton()->getIsVisible());
    // Both buttons are placed by their left edge. At a scale of 1 the box is 300 wide and OK is 48
    // wide, so a lone OK sits at 150 − 24 = 126. With two buttons, they are centred on the thirds
    // at 76 and 176.
    EXPECT_FLOAT_EQ(ok->getPosition().x, boxW / 2 - okW / 2);
    EXPECT_FLOAT_EQ(ok->getPosition().y, 15 * s.y);

    MessageWindow* two = shownBox(MessageWindow::kTwoButtons);
    EXPECT_FLOAT_EQ(two->getOkButton()->getPosition().x, boxW / 3 - okW / 2);
    EXPECT_FLOAT_EQ(two->getCancelButton()->getPosition().x, 2 * boxW / 3 - okW / 2);
    // Cancel sits at 10 scaled units from the bottom, while OK in the one-button box sits at 15.
    EXPECT_FLOAT_EQ(two->getCancelButton()->getPosition().y, 10 * s.y);
    EXPECT_TRUE(two->getCancelButton()->getIsVisible());

    // Without a picture the text sits in the wide box on top of OK; a picture type gives the
    // narrow one.
    VIZeridu::SCTextBox* wide = one->getTextBox();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getobContentSize().width, static_cast<unsigned>(240 * s.x));
    EXPECT_EQ(wide->getobContentSize().height, static_cast<unsigned>(65 * s.y));
    EXPECT_EQ(wide->getPosition().x, 30);
    EXPECT_FLOAT_EQ(wide->getPosition().y, ok->getPosition().y + ok->getContentSize().height);
    one->setContent("again");
    // Setting new text reuses the same text box, but after setImgType(2) setContent builds a
    // different, narrower box 25 units further right.
    EXPECT_EQ(one->getTextBox(), wide);
    EXPECT_STREQ(wide->getText(), "again");
    one->setImgType(2);
    one->setContent("narrow");
    VIZeridu::SCTextBox* narrow = one->getTextBox();
    ASSERT_NE(narrow, nullptr);
    EXPECT_NE(narrow, wide);
    EXPECT_EQ(narrow->getobContentSize().width, static_cast<unsigned>(220 * s.x));
    EXPECT_EQ(narrow->getobContentSize().height, static_cast<unsigned>(32.5f * s.y));
    EXPECT_EQ(narrow->getPosition().x, 55);

    // The box keeps its size.
    one->setContentSize(CCSize(50, 50));
    EXPECT_FLOAT_EQ(one->getContentSize().width, boxW);
    EXPECT_FLOAT_EQ(one->getContentSize().height, 130 * s.y);
}

TEST_P(MessageWindows, PicturesByType)
{
    // Without the first picture there is none to show.
    MessageWindow* bare = shownBox(MessageWindow::kOneButton);
    EXPECT_EQ(bare->getPicture(), nullptr);
    bare->setImgType(1);
    EXPECT_EQ(bare->getImgType(), 1);

    writeImage("img/img0045.png", 8, 8, vqtest::kRed);
    writeImage("img/img0046.png", 10, 20, vqtest::kGreen);
    MessageWindow* box = shownBox(MessageWindow::kOneButton);
    VIZeridu::SCImage* picture = box->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->getIsVisible());
    box->setImgType(1);
    EXPECT_TRUE(picture->getIsVisible());
    // The height of 20 is that of img0046 (10 × 20), not img0045 (8 × 8), so type 1 shows the
    // second file. It is centred vertically in the 130-high box.
    EXPECT_EQ(picture->getContentSize().height, 20);
    EXPECT_EQ(picture->getPosition().x, 25);
    EXPECT_FLOAT_EQ(picture->getPosition().y, (130 * s.y - 20) / 2);
    // The scene is drawn once before a pixel is read back.
    frames(1);
    const CCPoint at = picture->convertToWorldSpace(CCPoint(5, 10));
    // The pixel at (5, 10) inside the picture must be the colour written into img0046.
    EXPECT_EQ(readPixel(int(at.x), int(at.y)), vqtest::kGreen);
    box->setImgType(3);
    EXPECT_FALSE(picture->getIsVisible());
}

TEST_P(MessageWindows, RemovedWithoutAnAnswerItTellsTheNativeHandlerOnly)
{
    MessageWindow* box = shownBox(MessageWindow::kTwoButtons);
    box->removeFromParentAndCleanup(true);
    // The code 5 marks a close without an answer, and the script handler is not called at all.
    // Removing the box a second time after adding it back adds nothing.
    EXPECT_EQ(seen(), "nclose:5;");
    ui->addChild(box);
    box->removeFromParentAndCleanup(true);
    EXPECT_EQ(seen(), "nclose:5;");
}

TEST_P(MessageWindows, AHandlerThatTakesTheBoxAwayDoesNotHearItTwice)
{
    MessageWindow* box = shownBox(MessageWindow::kOneButton);
    // The handler removes the box itself while it is being closed, and the seen string shows it is
    // still heard exactly once with native and once with script.
    notes.onCloseExtra = [](CCNode* window) { window->removeFromParentAndCleanup(true); };
    tapOn(box->getOkButton());
    EXPECT_EQ(seen(), "nclose:1;script:1;");
}

TEST_P(MessageWindows, AnUnevenTimeStillCloses)
{
    MessageWindow* box = shownBox(MessageWindow::kTimedClose);
    // After a time of 2.5 seconds the box is still up after two ticks and has closed by the third,
    // so the half second left over still closes it.
    box->setAutoClose(2.5f);
    tick();
    tick();
    EXPECT_EQ(box->getParent(), ui);
    box->retain();
    tick();
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(seen(), "nclose:1;script:1;");
    box->release();
}

TEST_P(MessageWindows, TheCountdownTextIsCutToItsBuffer)
{
    // 200 bytes of three-byte characters: the cut falls before the sequence it would split.
    std::string longText;
    for (int i = 0; i < 66; ++i)
        longText += "\xE7\xA7\x92";
    // Writing the str0291 entry with 66 three-byte sequences and purging the parser makes the box
    // use the new text.
    bundle.write("common/zh-cn.ini", "\"str0291\"=\"" + longText + "\"\n");
    LanguageTextParser::purgeSingleton();
    MessageWindow* box = shownBox(MessageWindow::kTimedClose);
    tick();
    const std::string shown = box->getCountdownLabel()->getText();
    // The shown text is the digit followed by 42 whole three-byte sequences, which is 1 + 126 =
    // 127 bytes. The remaining 24 sequences are dropped rather than one being split.
    EXPECT_EQ(shown.size(), 1 + 42 * 3u);
    EXPECT_EQ(shown.substr(0, 4), "2\xE7\xA7\x92");
}

// Every test in the suite runs once for each screen in VQ_GAME_SCREENS, and each run is named by
// screenName.
INSTANTIATE_TEST_SUITE_P(Screens, MessageWindows, VQ_GAME_SCREENS, vqtest::screenName);

}  // namespace

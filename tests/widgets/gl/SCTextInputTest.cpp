// Typing into a text box through the view's text input and the real IME dispatcher: focus by
// tap, the Lua begin, insert and end handlers, Return, the character limit, an input delegate
// that takes the text, deletion of whole characters, bytes that are not UTF-8, the keyboard
// gate, a stand-alone control, and the blinking caret.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCIMEDispatcher.h"
#include "SCText.h"
#include "SCTextBox.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCText;
using VIZeridu::SCTextBox;

namespace {

// Records what a text box tells its watcher; takes the texts it is told to.
struct Watcher : VIZeridu::SCTextBoxDelegate {
    std::vector<std::string> events;
    std::string take;
    void onTextBoxBeginInput(SCTextBox*) override { events.push_back("begin"); }
    void onTextBoxEndInput(SCTextBox*) override { events.push_back("end"); }
    bool onTextBoxInsertText(SCTextBox*, const char* text, int length) override
    {
        events.push_back("insert:" + std::string(text, size_t(length)));
        return text == take;
    }
};

class SCTextInputTest : public vqtest::TextFixture {
protected:
    // A 200 x 100 box at (40, 40) with input on and the three handlers recording, drawn long
    // enough for its control to have the clip rectangle and to be served touches.
    SCTextBox* inputBox()
    {
        SCTextBox* box = SCTextBox::boxWithWidthHeight(200, 100);
        box->setPosition(CCPoint(40, 40));
        box->setTag(7);
        box->setInputEnabled(true);
        box->luaSetSelectorOnBeginInput(recorder("begin"));
        box->luaSetSelectorOnEndInput(recorder("end"));
        box->luaSetSelectorOnInsertText(handler(
            "return function(tag, length, text) seen = (seen or '') .. 'insert:' .. tag .. ':' .. length .. ':' .. "
            "text .. ';' end"));
        scene->addChild(box);
        frames(3);
        return box;
    }
    static CCIMEDelegate* attached() { return CCIMEDispatcher::sharedDispatcher()->attachedDelegate(); }
};

}  // namespace

TEST_F(SCTextInputTest, ATapInsideFocusesAndReturnEndsInputAfterTheTextBeforeIt)
{
    SCTextBox* box = inputBox();
    box->setKeyboardType(core2d::SCKeyboardTypeURL);
    box->setReturnKeyType(core2d::SCReturnKeySend);
    tap(100, 100);
    ASSERT_EQ(attached(), box->getTextControl());
    EXPECT_TRUE(box->getIsInputing());
    EXPECT_EQ(seen(), "begin:7:nil;");
    EXPECT_TRUE(view().isKeyboardShown());
    EXPECT_EQ(view().getKeyboardType(), core2d::SCKeyboardTypeURL);
    EXPECT_EQ(view().getReturnKeyType(), core2d::SCReturnKeySend);

    forget();
    view().insertText("abc\nxyz");
    EXPECT_EQ(seen(), "insert:7:3:abc;end:7:nil;");
    EXPECT_STREQ(box->getText(), "abc");
    EXPECT_EQ(box->getCharCount(), 3u);
    EXPECT_EQ(attached(), nullptr);
    EXPECT_FALSE(box->getIsInputing());
    EXPECT_FALSE(view().isKeyboardShown());
    EXPECT_EQ(box->getTextControl()->getRuns()->count(), 1u);

    // Return alone ends input too.
    tap(100, 100);
    forget();
    view().insertText("\n");
    EXPECT_EQ(seen(), "end:7:nil;");
}

TEST_F(SCTextInputTest, TextBeyondTheLimitEndsInputAndInsertsNothing)
{
    SCTextBox* box = inputBox();
    box->setMaxCharCount(5);
    tap(100, 100);
    view().insertText("abcd");
    forget();
    view().insertText("ef");
    EXPECT_EQ(seen(), "end:7:nil;");
    EXPECT_STREQ(box->getText(), "abcd");
    EXPECT_EQ(box->getCharCount(), 4u);
    EXPECT_EQ(attached(), nullptr);
}

TEST_F(SCTextInputTest, AnInputDelegateThatTakesTheTextKeepsItOutOfTheBox)
{
    Watcher watcher;
    watcher.take = "secret";
    SCTextBox* box = inputBox();
    box->setInputDelegate(&watcher);
    tap(100, 100);
    view().insertText("secret");
    view().insertText("open");
    box->stopInput();
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"begin", "insert:secret", "insert:open", "end"}));
    EXPECT_EQ(seen(), "begin:7:nil;insert:7:6:secret;insert:7:4:open;end:7:nil;")
        << "the script handler hears the text before the delegate may take it";
    EXPECT_STREQ(box->getText(), "open");
    EXPECT_EQ(box->getCharCount(), 4u);
}

TEST_F(SCTextInputTest, DeleteRemovesWholeCharactersAndNeverStepsBeforeTheText)
{
    SCTextBox* box = inputBox();
    tap(100, 100);
    view().insertText("a\xE4\xB8\xAD");  // a, then a three-byte character
    EXPECT_EQ(box->getCharCount(), 2u);
    view().deleteBackward();
    EXPECT_STREQ(box->getText(), "a");
    EXPECT_EQ(box->getCharCount(), 1u);
    view().deleteBackward();
    EXPECT_STREQ(box->getText(), "");
    EXPECT_EQ(box->getCharCount(), 0u);
    EXPECT_EQ(box->getTextControl()->getRuns()->count(), 0u);
    view().deleteBackward();
    EXPECT_STREQ(box->getText(), "");
    EXPECT_TRUE(box->getIsInputing()) << "no handler hears of deletions";

    struct Case {
        const char* text;
        const char* left;
    };
    const Case cases[] = {
        {"\x80\x80\x80", ""},       // nothing but continuation bytes
        {"a\x80\x80", ""},          // they belong to the character before them
        {"ab\xE4\xB8", "ab"},       // a character cut short
        {"\xE4\xB8\xAD\xE6\x96", "\xE4\xB8\xAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->setText(c.text, ccColor4B{255, 255, 255, 255});
        view().deleteBackward();
        EXPECT_STREQ(box->getText(), c.left);
        EXPECT_EQ(box->getCharCount(), VIZeridu::_calcCharCount(c.left));
    }
}

TEST_F(SCTextInputTest, TypedBytesAreCountedAndKeptWithinTheirLength)
{
    SCTextBox* box = inputBox();
    tap(100, 100);
    // Exactly the bytes given, with nothing after them: the second character is cut.
    const std::vector<char> typed = {'\xE4', '\xB8', '\xAD', '\xE6'};
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(typed.data(), int(typed.size()));
    EXPECT_EQ(std::string(box->getText()), std::string(typed.begin(), typed.end()));
    EXPECT_EQ(box->getCharCount(), 2u);
    // A stray continuation byte counts nothing; a NUL ends the text.
    const char withNul[] = {'\x80', 'x', '\0', 'y'};
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(withNul, 4);
    EXPECT_EQ(std::string(box->getText()), std::string(typed.begin(), typed.end()) + "\x80x");
    EXPECT_EQ(box->getCharCount(), 3u);
    EXPECT_EQ(seen(), "begin:7:nil;insert:7:4:" + std::string(typed.begin(), typed.end()) + ";insert:7:2:\x80x;");
}

TEST_F(SCTextInputTest, TheClosedGateRefusesAttachingAndDetaching)
{
    SCTextBox* box = inputBox();
    VIZeridu::s_can_detach_input = false;
    tap(100, 100);
    EXPECT_EQ(attached(), nullptr);
    EXPECT_EQ(seen(), "nil");

    VIZeridu::s_can_detach_input = true;
    tap(100, 100);
    ASSERT_EQ(attached(), box->getTextControl());
    VIZeridu::s_can_detach_input = false;
    box->stopInput();
    EXPECT_EQ(attached(), box->getTextControl());
    EXPECT_TRUE(box->getIsInputing());
    // Accepted text opens the gate again.
    view().insertText("x");
    EXPECT_TRUE(VIZeridu::s_can_detach_input);
    box->stopInput();
    EXPECT_EQ(attached(), nullptr);
}

TEST_F(SCTextInputTest, OnlyAControlInsideAClippingBoxTakesFocusByTap)
{
    SCText* alone = SCText::textWithWidth(200);
    alone->setContentSize(CCSize(200, 50));
    alone->setPosition(CCPoint(40, 200));
    alone->setTouchEnabled(true);
    scene->addChild(alone);
    frames(3);
    tap(100, 220);
    EXPECT_EQ(attached(), nullptr);
    EXPECT_FALSE(alone->isInputting());

    // Input switched off: the box's control gets no touches.
    SCTextBox* box = inputBox();
    box->setInputEnabled(false);
    frames(2);
    tap(100, 100);
    EXPECT_EQ(attached(), nullptr);
}

TEST_F(SCTextInputTest, TheBlueCaretBlinksEveryHalfSecondWhileInputting)
{
    SCTextBox* box = inputBox();
    // The control's origin is the box's top-left corner, (40, 140); the caret hangs 13 pixels
    // from it while there is no row.
    auto caretPixels = [this] { return colouredIn(38, 127, 43, 140, vqtest::kBlue); };
    frames(40);
    EXPECT_EQ(caretPixels(), 0) << "no caret before input";
    tap(100, 100);
    ASSERT_TRUE(box->getIsInputing());

    std::vector<int> runs;  // lengths of the frame runs with the caret shown or hidden
    bool shown = box->getTextControl()->isCaretVisible();
    int run = 0;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        const bool now = box->getTextControl()->isCaretVisible();
        EXPECT_EQ(caretPixels() > 0, now) << "frame " << i;
        if (now != shown) {
            runs.push_back(run);
            run = 0;
            shown = now;
        }
        ++run;
    }
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i], 30, 1);
    box->stopInput();
    frames(1);
    EXPECT_EQ(caretPixels(), 0);
}

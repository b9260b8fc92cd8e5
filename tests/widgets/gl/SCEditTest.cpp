// The edit field on a running director: typing through the view and the real IME dispatcher
// under the maximum, the minimum and the number mode, deletion of whole characters, the Lua
// handlers and the delegate, focus by tap (also inside a scroll box), and what is drawn: stars,
// the end of a long text with the caret at the right edge, the placeholder, and nothing
// outside the field grown by one pixel.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCTexture2D.h"
#include "SCEdit.h"
#include "SCScrollBox.h"
#include "TextFixture.h"

using namespace core2d;
using VIZeridu::SCEdit;
using VIZeridu::s_can_detach_input;

namespace {

const char* const kEditFont = "MarkerFelt-Wide";
const ccColor4B kRedText = {255, 0, 0, 255};
const ccColor4B kNoBox = {0, 0, 0, 0};

// Records what a field tells its delegate; takes the text it is told to.
struct Watcher : VIZeridu::SCEditDelegate {
    std::vector<std::string> events;
    std::string take;
    void onEditBeginInput(SCEdit*) override { events.push_back("begin"); }
    void onEditEndInput(SCEdit*) override { events.push_back("end"); }
    bool onEditInsertText(SCEdit*, const char* text, int length) override
    {
        events.push_back("insert:" + std::string(text, size_t(length)));
        return text == take;
    }
};

class SCEditTest : public vqtest::TextFixture {
protected:
    // A field of 120 x 30 at (100, 100), tag 5, on the scene and served touches.
    SCEdit* field(float width = 120, float height = 30)
    {
        SCEdit* edit = SCEdit::editWithFont(kEditFont, 20);
        EXPECT_NE(edit, nullptr);
        edit->setContentSize(CCSize(width, height));
        edit->setPosition(CCPoint(100, 100));
        edit->setTag(5);
        scene->addChild(edit);
        frames(2);
        return edit;
    }
    static CCIMEDelegate* attached() { return CCIMEDispatcher::sharedDispatcher()->attachedDelegate(); }
    static float widthOf(const char* text)
    {
        CCTexture2D texture;
        EXPECT_TRUE(texture.initWithString(text, kEditFont, 20));
        return texture.getContentSize().width;
    }
    // Frames until the caret shows (it blinks every 0.5 s).
    void untilCaretShows(SCEdit* edit)
    {
        for (int i = 0; i < 40 && !edit->isCaretVisible(); ++i)
            frames(1);
        ASSERT_TRUE(edit->isCaretVisible());
    }
};

}  // namespace

TEST_F(SCEditTest, TypingFollowsTheBoundsTheNumberModeAndReturn)
{
    enum Op { Type, Delete, Detach };
    struct Step {
        Op op;
        const char* text;
        bool attachedAfter;
        bool gateAfter;
    };
    struct Case {
        const char* name;
        uint32_t max, min;
        bool number;
        std::string preset;
        std::vector<Step> steps;
        std::string content;
        uint32_t count;
    };
    const std::string a999(999, 'a');
    const Case cases[] = {
        {"the 1000th character is taken, the 1001st refused whole", 1000, 0, false, a999,
         {{Type, "bc", true, true}, {Type, "b", true, true}, {Type, "c", true, true}}, a999 + "b", 1000},
        {"a Return at the maximum ends input", 3, 0, false, "abc", {{Type, "\n", false, true}}, "abc", 3},
        {"the newline counts: min 6 with 5 characters", 1000, 6, false, "abcde", {{Type, "\n", false, true}},
         "abcde", 5},
        {"min 6 with 4 characters holds the keyboard", 1000, 6, false, "abcd",
         {{Type, "\n", true, false},
          {Detach, nullptr, true, false},
          {Type, "x", true, false},
          {Type, "\n", false, true}},
         "abcdx", 5},
        {"number mode tests the first byte", 1000, 0, true, "",
         {{Type, "7", true, true}, {Type, "a", true, true}, {Type, "7a", true, true}, {Type, "\n", true, true}},
         "77a", 3},
        {"text before a newline is taken, the rest lost", 1000, 0, false, "", {{Type, "ab\ncd", false, true}}, "ab",
         2},
        {"a three-byte character goes whole", 1000, 0, false, "a\xE4\xB8\xAD", {{Delete, nullptr, true, true}}, "a",
         1},
        {"min 1: deleting the only character holds the keyboard", 1000, 1, false, "x",
         {{Delete, nullptr, true, false}, {Detach, nullptr, true, false}}, "", 0},
        {"stray and cut bytes are counted and deleted within the text", 1000, 0, false, "\x80\x80",
         {{Delete, nullptr, true, true},
          {Type, "\xE4\xB8", true, true},
          {Type, "\xFF\x80", true, true},
          {Delete, nullptr, true, true}},
         "\xE4\xB8", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_can_detach_input = true;
        SCEdit* edit = field();
        edit->setMaxCharCount(c.max);
        edit->setMinCharCount(c.min);
        edit->setIsNumberText(c.number);
        edit->setContentText(c.preset.c_str());
        tap(150, 115);
        ASSERT_EQ(attached(), edit);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            if (step.op == Type)
                view().insertText(step.text);
            else if (step.op == Delete)
                view().deleteBackward();
            else
                EXPECT_FALSE(edit->detachWithIME());
            EXPECT_EQ(attached() == edit, step.attachedAfter);
            EXPECT_EQ(edit->getIsInputing(), step.attachedAfter);
            EXPECT_EQ(s_can_detach_input, step.gateAfter);
        }
        EXPECT_EQ(std::string(edit->getContentText()), c.content);
        EXPECT_EQ(edit->getCharCount(), c.count);
        s_can_detach_input = true;
        edit->detachWithIME();
        edit->removeFromParentAndCleanup(true);
    }
}

TEST_F(SCEditTest, TypedBytesAreReadWithinTheirLengthAndUpToANul)
{
    SCEdit* edit = field();
    edit->luaSetSelectorOnInsertText(handler(
        "return function(tag, n, text) seen = (seen or '') .. n .. ':' .. text .. ';' end"));
    tap(150, 115);
    // Exactly the bytes given, with nothing after them (the buffer holds no NUL): a cut
    // character counts as one.
    const std::vector<char> cut = {'a', '\xE4', '\xB8'};
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(cut.data(), int(cut.size()));
    const char withNul[] = {'b', '\0', 'c', '\n'};
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(withNul, 4);
    EXPECT_EQ(std::string(edit->getContentText()), "a\xE4\xB8" "b");
    EXPECT_EQ(edit->getCharCount(), 3u);
    EXPECT_EQ(attached(), edit) << "the newline after the NUL is not part of the text";
    EXPECT_EQ(seen(), "3:a\xE4\xB8;1:b;");
}

TEST_F(SCEditTest, FocusComesFromATapThatEndsInsideTheField)
{
    EXPECT_NE(SCEdit::edit(), nullptr);
    SCEdit* edit = field();
    EXPECT_TRUE(edit->isKindOfClass(SC_RUNTIME_CLASS(SCEdit)));
    EXPECT_TRUE(edit->isTouchEnabled());
    edit->setKeyboardType(SCKeyboardTypeNumberPad);
    edit->setReturnKeyType(SCReturnKeyGo);
    tap(90, 115);  // beside the field
    EXPECT_EQ(attached(), nullptr);
    began(150, 115);
    ended(230, 115);  // ends beside it
    EXPECT_EQ(attached(), nullptr);

    // A touch that moves arms the field wherever it began.
    began(90, 115);
    moved(120, 115);
    ended(120, 115);
    ASSERT_EQ(attached(), edit);
    EXPECT_TRUE(view().isKeyboardShown());
    EXPECT_EQ(view().getKeyboardType(), SCKeyboardTypeNumberPad);
    EXPECT_EQ(view().getReturnKeyType(), SCReturnKeyGo);
    view().insertText("\n");
    EXPECT_FALSE(view().isKeyboardShown());

    // A hidden field takes no touches; the closed gate refuses focus.
    edit->setIsVisible(false);
    tap(150, 115);
    EXPECT_EQ(attached(), nullptr);
    edit->setIsVisible(true);
    frames(2);
    s_can_detach_input = false;
    tap(150, 115);
    EXPECT_EQ(attached(), nullptr);
    s_can_detach_input = true;
    tap(150, 115);
    EXPECT_EQ(attached(), edit);

    // A field let go while typing below its minimum opens the gate and hides the keyboard.
    edit->setMinCharCount(3);
    view().insertText("a");
    EXPECT_FALSE(s_can_detach_input);
    edit->removeFromParentAndCleanup(true);
    frames(3);  // the touch lists of the last two frames hold it until then
    EXPECT_EQ(attached(), nullptr);
    EXPECT_TRUE(s_can_detach_input);
    EXPECT_FALSE(view().isKeyboardShown());
}

TEST_F(SCEditTest, TheScriptHandlersHearTheTagAndTheTexts)
{
    SCEdit* edit = field();
    edit->luaSetSelectorOnBeginInput(recorder("begin"));
    edit->luaSetSelectorOnEndInput(recorder("end"));
    edit->luaSetSelectorOnInsertText(handler(
        "return function(tag, n, text) seen = (seen or '') .. 'insert:' .. tag .. ':' .. n .. ':' .. text .. ';' "
        "if text == take then return 1 end return 0 end"));
    edit->luaSetSelectorOndeleteText(handler(
        "return function(tag, n, text) seen = (seen or '') .. 'delete:' .. tag .. ':' .. n .. ':' .. text .. ';' end"));
    luaL_dostring(L, "take = 'secret'");

    tap(150, 115);
    view().insertText("ab\xE4\xB8\xAD");
    view().insertText("secret");
    EXPECT_STREQ(edit->getContentText(), "ab\xE4\xB8\xAD") << "the script took the second text";
    view().deleteBackward();
    view().deleteBackward();
    view().deleteBackward();
    view().deleteBackward();  // nothing left: nobody is told
    EXPECT_EQ(seen(),
              "begin:5:nil;insert:5:5:ab\xE4\xB8\xAD;insert:5:6:secret;delete:5:5:ab;delete:5:2:a;delete:5:0:;");
    forget();
    view().insertText("c\nd");
    EXPECT_EQ(seen(), "insert:5:3:c\nd;end:5:nil;") << "the script sees the newline and what follows it";
    EXPECT_STREQ(edit->getContentText(), "c");

    // A Return the script takes does not end input.
    tap(150, 115);
    luaL_dostring(L, "take = '\\n'");
    forget();
    view().insertText("\n");
    EXPECT_EQ(seen(), "insert:5:1:\n;");
    EXPECT_EQ(attached(), edit);
}

TEST_F(SCEditTest, TheDelegateHearsInputAndMayRefuseText)
{
    Watcher watcher;
    watcher.take = "veto";
    SCEdit* edit = field();
    edit->setDelegate(&watcher);
    edit->luaSetSelectorOnInsertText(handler("return function(tag, n, text) return text == 'mine' and 1 or 0 end"));
    tap(150, 115);
    view().insertText("veto");
    view().insertText("mine");  // taken by the script before the delegate hears of it
    view().insertText("kept");
    view().deleteBackward();    // deletions are not the delegate's business
    edit->detachWithIME();
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"begin", "insert:veto", "insert:kept", "end"}));
    EXPECT_STREQ(edit->getContentText(), "kep");
    EXPECT_EQ(edit->getCharCount(), 3u);
}

TEST_F(SCEditTest, PasswordModeDrawsOneStarPerCharacter)
{
    const float star = widthOf("*");
    ASSERT_GT(star, 0);
    SCEdit* edit = field(300, 30);
    edit->setBottomColor(kNoBox);
    edit->setFontColor(kRedText);
    edit->setIsPasswordText(true);
    for (const char* text : {"WWW", "\xE4\xB8\xAD\xE6\x96\x87"}) {
        SCOPED_TRACE(text);
        edit->setContentText(text);
        frames(1);
        const int stars = static_cast<int>(edit->getCharCount());
        const int first = litIn(100, 100, 100 + int(star), 130);
        EXPECT_GT(first, 0);
        for (int i = 1; i < stars; ++i)
            EXPECT_EQ(litIn(100 + int(i * star), 100, 100 + int((i + 1) * star), 130), first) << i;
        EXPECT_EQ(litIn(100 + int(stars * star), 95, 410, 135), 0);
    }
    edit->setIsPasswordText(false);
    frames(1);
    EXPECT_GT(litIn(100 + int(2 * star), 100, 400, 130), 0) << "the text itself is wider than two stars";
}

TEST_F(SCEditTest, ALongTextShowsItsEndWithTheCaretAtTheRightEdge)
{
    // Leading blanks push the one glyph beyond a left-aligned field; right-aligned, it stands
    // at the right edge and the blanks fill the rest.
    const std::string text = std::string(30, ' ') + "M";
    ASSERT_GT(widthOf(text.c_str()), 60 + widthOf("M"));
    SCEdit* edit = field(60, 30);
    edit->setBottomColor(kNoBox);
    edit->setFontColor(kRedText);
    edit->setContentText(text.c_str());
    tap(130, 115);
    ASSERT_EQ(attached(), edit);
    untilCaretShows(edit);
    EXPECT_GT(colouredIn(140, 100, 160, 130, vqtest::kRed), 0) << "the glyph at the right edge";
    EXPECT_EQ(litIn(100, 95, 140, 135), 0);
    EXPECT_GT(colouredIn(158, 101, 162, 129, vqtest::kBlue), 0) << "the caret at the right edge";
    EXPECT_EQ(colouredIn(90, 95, 157, 135, vqtest::kBlue), 0);

    // A text that fits starts at the left edge, the caret just after it.
    const float m = widthOf("M");
    edit->setContentText("M");
    frames(1);
    EXPECT_GT(litIn(100, 100, 100 + int(m), 130), 0);
    if (!edit->isCaretVisible())
        untilCaretShows(edit);
    EXPECT_GT(colouredIn(100 + int(m), 101, 100 + int(m) + 3, 129, vqtest::kBlue), 0);
    EXPECT_EQ(colouredIn(100 + int(m) + 4, 95, 170, 135, vqtest::kBlue), 0);
}

TEST_F(SCEditTest, NothingIsDrawnOutsideTheFieldGrownByOnePixel)
{
    SCEdit* edit = field(60, 30);
    edit->setBottomColor(ccColor4B{0, 200, 0, 255});
    edit->setFontColor(kRedText);
    edit->setContentText("a text far wider than the field it is typed into");
    frames(1);
    const int all = litPixels();
    EXPECT_EQ(litIn(99, 99, 161, 131), all);
    EXPECT_GT(all - litIn(100, 100, 160, 130), 0) << "the box's outline reaches the grown pixel";
    EXPECT_GT(colouredIn(100, 100, 160, 130, vqtest::Rgba{0, 200, 0, 255}), 0);
}

TEST_F(SCEditTest, TheDimmedPlaceholderShowsWhileThereIsNoTextToDraw)
{
    // The default look: black text on a white box. Inside the box, the darkest pixel tells a
    // black text from a placeholder drawn at 30 % (no darker than about 70 % white).
    SCEdit* edit = field(300, 30);
    auto darkest = [this] {
        int least = 255;
        for (int y = 102; y < 128; ++y)
            for (int x = 102; x < 398; ++x)
                least = std::min<int>(least, readPixel(x, y).r);
        return least;
    };
    frames(1);
    EXPECT_EQ(darkest(), 255) << "an empty box";
    edit->setPlaceHolder("name");
    edit->setPlaceHolder(nullptr);  // ignored
    edit->setContentText(nullptr);  // ignored
    frames(1);
    EXPECT_LT(darkest(), 250);
    EXPECT_GT(darkest(), 170);

    edit->setContentText("ok");
    frames(1);
    EXPECT_LT(darkest(), 40);

    // A text of which not even a line fits the largest texture has none: the placeholder shows
    // in its place.
    CCTexture2D::setMaxTextureSize(8);
    edit->setContentText("a text that no texture of 8 pixels holds");
    CCTexture2D::setMaxTextureSize(0);
    EXPECT_EQ(edit->getCharCount(), 40u);
    frames(1);
    EXPECT_GT(darkest(), 170);
    EXPECT_LT(darkest(), 250);
}

TEST_F(SCEditTest, InsideAScrollBoxOnlyTheVisiblePartTakesTouches)
{
    // The box shows (40, 40)-(240, 80); the field spans (40, 10)-(240, 70).
    VIZeridu::SCScrollBox* box = VIZeridu::SCScrollBox::boxWithWidthHeight(200, 40);
    box->setPosition(CCPoint(40, 40));
    SCEdit* edit = SCEdit::editWithFont(kEditFont, 20);
    edit->setContentSize(CCSize(200, 60));
    edit->setPosition(CCPoint(0, -30));
    box->addChild(edit);
    scene->addChild(box);
    frames(4);
    tap(100, 20);
    EXPECT_EQ(attached(), nullptr);
    EXPECT_FALSE(edit->getIsInputing());
    tap(100, 60);
    EXPECT_EQ(attached(), edit);
}

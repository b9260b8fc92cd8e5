// The edit window: what the player types through the text-input dispatcher outlives the window,
// however it closes, and reaches the scripts in the order the window leaves the stage.
#include <string>

#include <gtest/gtest.h>

#include "CCIMEDispatcher.h"
#include "EditWindow.h"
#include "GameWindowFixture.h"
#include "SCButton.h"
#include "SCEdit.h"

using namespace core2d;

namespace {

// Whether an edit window of this process has left the stage (the kept text is then no longer
// the empty one it starts with).
bool s_windowLeft = false;

// Each test runs once for every screen in VQ_GAME_SCREENS; SetUp writes two 12 x 12 button images
// and registers keptText so that a Lua handler can read the kept text at the moment it runs.
class EditWindows : public vqtest::GameWindowFixture {
protected:
    void SetUp() override
    {
        GameWindowFixture::SetUp();
        writeImage("img/Btn2110.png", 12, 12, vqtest::kRed);
        writeImage("img/Btn2111.png", 12, 12, vqtest::kBlue);
        // The kept text as the scripts would read it.
        lua_register(L, "keptText", [](lua_State* state) {
            // getContentText is static, so the text is read without any window, including after
            // the window has gone.
            lua_pushstring(state, EditWindow::getContentText());
            return 1;
        });
    }
    void TearDown() override
    {
        // Detaching any field still attached to the dispatcher keeps it from receiving the next
        // test's typed input.
        if (CCIMEDispatcher::sharedDispatcher()->attachedDelegate())
            CCIMEDispatcher::sharedDispatcher()->attachedDelegate()->detachWithIME();
        GameWindowFixture::TearDown();
    }

    EditWindow* shownWindow()
    {
        EditWindow* window = EditWindow::editWnd();
        EXPECT_NE(window, nullptr);
        window->addToCurWnd();
        EXPECT_EQ(window->getParent(), ui);
        return window;
    }
    // Taps the field and types the text.
    void type(EditWindow* window, const char* text)
    {
        tapOn(window->getEdit());
        // Unless the tap has attached this field to the dispatcher, insertText would not reach it,
        // so the helper stops here.
        ASSERT_EQ(CCIMEDispatcher::sharedDispatcher()->attachedDelegate(), window->getEdit());
        view().insertText(text);
    }
    // The window's OK button: the button child that is not the close button.
    VIZeridu::SCButton* okOf(EditWindow* window)
    {
        // Scans only the window's direct children; nullptr if no button other than the close
        // button is found.
        CCArray* children = window->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* b = dynamic_cast<VIZeridu::SCButton*>(children->objectAtIndex(i));
            if (b && b != window->getCloseButton())
                return b;
        }
        return nullptr;
    }
};

TEST_P(EditWindows, TheKeptTextIsEmptyBeforeAnyWindowLeaves)
{
    // All the tests share one process and s_windowLeft, so once any test has closed a window the
    // kept text is no longer empty and this check is skipped.
    if (s_windowLeft)
        GTEST_SKIP() << "an edit window of this process has left the stage already";
    EXPECT_STREQ(EditWindow::getContentText(), "");
}

TEST_P(EditWindows, HalfTheScreenCentredWithItsFieldAndButton)
{
    EditWindow* window = shownWindow();
    EXPECT_FLOAT_EQ(window->getContentSize().width, W / 2);
    EXPECT_FLOAT_EQ(window->getContentSize().height, H / 2);
    EXPECT_EQ(window->getPosition().x, W / 2);
    EXPECT_EQ(window->getPosition().y, H / 2);
    VIZeridu::SCEdit* edit = window->getEdit();
    ASSERT_NE(edit, nullptr);
    // Sizes scale with s.x on each screen: the field sits 14 scaled points in from the window's
    // edge and is 30 scaled points narrower than the half-screen window.
    EXPECT_FLOAT_EQ(edit->getPosition().x, 14 * s.x);
    EXPECT_FLOAT_EQ(edit->getContentSize().width, W / 2 - 30 * s.x);
    EXPECT_EQ(edit->getDelegate(), static_cast<VIZeridu::SCEditDelegate*>(window));
    VIZeridu::SCButton* ok = okOf(window);
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getPosition().x, W / 4);
    EXPECT_FLOAT_EQ(ok->getContentSize().width, 60 * s.x);
    ASSERT_NE(window->getCloseButton(), nullptr);
}

TEST_P(EditWindows, TheTypedTextOutlivesTheWindowHoweverItCloses)
{
    // This is set before any window closes, so the empty-text test, if it runs later, skips.
    s_windowLeft = true;
    for (bool byOk : {true, false}) {
        SCOPED_TRACE(byOk);
        forget();
        EditWindow* window = shownWindow();
        window->setTag(3);
        window->luaSetReturnSelector(
            handler("return function(tag) seen = (seen or '') .. 'edit:' .. tag .. ':' .. keptText() .. ';' end"));
        // Both the EditWindow handler and the FrameWindow base's handler are set; the expected log
        // shows the edit one runs first, already seeing the kept text, and the frame one after it.
        static_cast<FrameWindow*>(window)->luaSetReturnSelector(noting("frame"));
        // The OK case carries a multi-byte UTF-8 character, so the kept text must hold bytes
        // beyond ASCII.
        const std::string text = byOk ? "hello \xE4\xB8\xAD" : "bye";
        type(window, text.c_str());
        tapOn(byOk ? okOf(window) : window->getCloseButton());
        EXPECT_EQ(ui->getChildrenCount(), 0u);
        EXPECT_EQ(EditWindow::getContentText(), text);
        EXPECT_EQ(seen(), "edit:3:" + text + ";frame:3;");
    }
}

TEST_P(EditWindows, TheFieldTakes1024Characters)
{
    EditWindow* window = shownWindow();
    // 1000 one-byte characters plus 24 three-byte ones make 1024 characters; the extra "b" is
    // refused, so the text still ends in the last byte of the final three-byte character.
    type(window, std::string(1000, 'a').c_str());
    for (int i = 0; i < 24; ++i)
        view().insertText("\xE4\xB8\xAD");
    EXPECT_EQ(window->getEdit()->getCharCount(), 1024u);
    view().insertText("b");
    EXPECT_EQ(window->getEdit()->getCharCount(), 1024u);
    EXPECT_EQ(std::string(window->getEdit()->getContentText()).back(), '\xAD');
}

TEST_P(EditWindows, OutsideTouchesNeitherCloseItNorReachWhatLiesBelow)
{
    buttonUnder();
    EditWindow* window = shownWindow();
    tapAt(2, 2);
    tapAt(W - 2, H - 2);
    EXPECT_EQ(window->getParent(), ui);
    // seen() staying "nil" means neither corner tap fired any handler, including the one of the
    // button placed beneath.
    EXPECT_EQ(seen(), "nil");
}

INSTANTIATE_TEST_SUITE_P(Screens, EditWindows, VQ_GAME_SCREENS, vqtest::screenName);

}  // namespace

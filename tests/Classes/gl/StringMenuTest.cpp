// The pop-up string menu: its buttons from "_"-joined entries, its size and place, and a
// choice told to the native delegate, then the script handler, before the menu goes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "SCButton.h"
#include "SCListBox.h"
#include "menuList.h"

using core2d::CCNode;

namespace {

// The fixture is its own delegate. Its notes go into the same `seen` log the Lua handler writes
// to, so the order "delegate then lua" can be checked. It also checks that the menu is still
// parented when the delegate is told.
class StringMenu : public vqtest::ChatFixture, public StringListDelegate {
protected:
    void onStringListSelected(menuList* menu, int index, const char* text) override
    {
        note("delegate:" + std::to_string(index) + ":" + text);
        EXPECT_EQ(menu->getParent(), ui);
    }
    // Finds the list through the frame tag and then the list tag. It returns null when
    // `createMenu` built no frame.
    VIZeridu::SCListBox* listOf(menuList* menu)
    {
        CCNode* frame = menu->getChildByTag(menuList::kFrameTag);
        return frame ? dynamic_cast<VIZeridu::SCListBox*>(frame->getChildByTag(menuList::kListTag)) : nullptr;
    }
};

TEST_F(StringMenu, EntriesBecomeButtonsAndAChoiceClosesTheMenu)
{
    menuList* menu = menuList::newStringList();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), 5920);
    EXPECT_EQ(menu->getPosition().x, 240);
    EXPECT_EQ(menu->getPosition().y, 160);
    menu->setDelegate(this);
    menu->luasetSelector(handler("return function(i) seen = (seen or '') .. 'lua:' .. i .. ';' end"));
    // Three entries come from splitting "a_b_c" on underscores. Each button is tagged with its
    // index, and the menu measures 60 by 63.
    menu->createMenu("ignored", 3, "a_b_c");
    ASSERT_EQ(menu->getParent(), ui);
    EXPECT_EQ(menu->getContentSize().width, 60);
    EXPECT_EQ(menu->getContentSize().height, 63);
    VIZeridu::SCListBox* list = listOf(menu);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CCNode*>(list->getItems()->objectAtIndex(i))->getTag(), i);

    // The click removes the menu from its parent. The retain keeps it alive so its parent and
    // delegate can be checked afterwards.
    menu->retain();
    menu->onMenuClikced(static_cast<CCNode*>(list->getItems()->objectAtIndex(1)));
    // Button 1 carries the text "b". The delegate hears of it before the Lua handler does.
    EXPECT_EQ(seen(), "delegate:1:b;lua:1;");
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_EQ(menu->getDelegate(), nullptr);
    menu->release();
}

TEST_F(StringMenu, NoEntriesAskedBuildsNothing)
{
    menuList* menu = menuList::newStringList();
    ASSERT_NE(menu, nullptr);
    // A count of 0 builds no frame and attaches nothing, even though the text holds two entries.
    menu->createMenu("", 0, "a_b");
    EXPECT_EQ(menu->getParent(), nullptr);
    EXPECT_EQ(listOf(menu), nullptr);
    // One entry of nothing still makes its button.
    menu->createMenu(std::vector<std::string>{""}, 1);
    ASSERT_NE(listOf(menu), nullptr);
    EXPECT_EQ(listOf(menu)->itemCount(), 1u);
}

}  // namespace

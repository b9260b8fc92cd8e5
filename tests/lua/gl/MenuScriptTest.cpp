// End to end: a tap on a menu item, sent through the view, reaches the item's Lua handler with
// the item's tag; a toggle's handler runs once per switch.
#include <string>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCMenu.h"
#include "CCMenuItemSprite.h"
#include "CCMenuItemToggle.h"
#include "CCScene.h"
#include "LuaDirectorFixture.h"

using namespace core2d;

namespace {

class MenuScriptTest : public vqtest::LuaDirectorFixture {
protected:
    static CCMenuItemSprite* item(int tag)
    {
        CCNodeRGBA* image = new CCNodeRGBA();
        image->init();
        image->setContentSize(CCSize(40, 40));
        image->autorelease();
        CCMenuItemSprite* i = CCMenuItemSprite::itemFromNormalSprite(image, nullptr, nullptr);
        i->setTag(tag);
        return i;
    }
};

TEST_F(MenuScriptTest, ATapCallsTheItemsHandlerWithItsTag)
{
    CCMenuItemToggle* toggle = CCMenuItemToggle::itemWithItem(item(1));
    toggle->addSubItem(item(2));
    toggle->setTag(23);
    toggle->setPosition(CCPoint(100, 0));
    toggle->registerScriptHandler(handler("return function(tag) seen = (seen or '') .. tag .. ';' end"));
    CCMenuItemSprite* plain = item(5);
    plain->registerScriptHandler(handler("return function(tag) seen = (seen or '') .. 'plain' .. tag .. ';' end"));

    CCScene* scene = CCScene::node();
    scene->addChild(CCMenu::menuWithItems(toggle, plain, nullptr));
    director()->runWithScene(scene);
    advanceTime(1.0 / 60);
    director()->mainLoop();

    // The menu's origin is the centre (240, 160) of the 480 x 320 window; view y grows downwards.
    const int64_t id = 1;
    for (float x : {340.0f, 240.0f, 340.0f}) {
        const float y = 160;
        view().handleTouchesBegin(1, &id, &x, &y);
        view().handleTouchesEnd(1, &id, &x, &y);
    }
    EXPECT_EQ(global("seen"), "23;plain5;23;");
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

}  // namespace

// Layers and menus built by scripts on a running director: touch handlers and activation
// handlers reached through the view, and what colour layers draw.
#include <string>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLabelTTF.h"
#include "CCLayer.h"
#include "CCTouchDispatcher.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "PngWriter.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// The menu stands at the window's centre (240, 160); its item, tagged 12, covers 40 x 40
// points around it. Every handler appends what it saw to the global "seen".
const char* const kStage = R"(
    seen = ''
    function note(text) seen = seen .. text .. ';' end
    scene = CCScene:node()
    local image = CCNode:node()
    image:setContentSize(CCSizeMake(40, 40))
    item = CCMenuItemSprite:itemFromNormalSprite(image, nil)
    item:setTag(12)
    item:registerScriptHandler(function(tag) note('item' .. tag) end)
    menu = CCMenu:menuWithItem(item)
    scene:addChild(menu)
    layer = CCLayer:node()
    function single(event, x, y) note(event .. ':' .. x .. ',' .. y) return claim end
    function multi(event, points) note(event .. ':' .. table.concat(points, ',')) return true end
)";

class LayerMenuBindingTest : public vqtest::LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        ok(kStage);
    }

    // Runs the script's scene and draws its first frame.
    void start()
    {
        director()->runWithScene(object<CCScene>("scene"));
        frame();
    }
    // One frame; the layer, when given, is one of the receivers of the next touches, as
    // widgets that draw themselves are.
    void frame(CCLayer* receiver = nullptr)
    {
        if (receiver)
            CCTouchDispatcher::sharedDispatcher()->updateStandardDelegate(receiver);
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    // A finger put down, moved by one point and lifted at (x, y) in GL points; returns and
    // clears what the handlers saw.
    std::string tap(float x = 240, float y = 160)
    {
        const int64_t id = 1;
        float vx = x, vy = 320 - y;
        view().handleTouchesBegin(1, &id, &vx, &vy);
        vx += 1;
        view().handleTouchesMove(1, &id, &vx, &vy);
        view().handleTouchesEnd(1, &id, &vx, &vy);
        EXPECT_EQ(lua_gettop(L), 0);
        const std::string text = global("seen");
        ok("seen = ''");
        return text;
    }
};

TEST_F(LayerMenuBindingTest, ATargetedLayerHandlerComesBeforeTheMenuAndSwallows)
{
    ok(R"(
        claim = true
        layer:registerScriptTouchHandler(single, false, -200, true)
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
    )");
    start();
    // Claimed at -200 and swallowed: the menu (-128) never hears of the touch.
    EXPECT_EQ(tap(), "0:240,160;1:241,160;2:241,160;");

    // A handler that returns nothing on began claims nothing: no moved or ended, and the menu
    // gets the touch. The registration is the one made when touches were enabled.
    ok("claim = nil  layer:registerScriptTouchHandler(single, false, -200, true)");
    EXPECT_EQ(tap(), "0:240,160;item12;");
    ok("claim = 0");
    EXPECT_EQ(tap(), "0:240,160;item12;");

    // A disabled item calls nothing; a tap beside it neither.
    ok("item:setIsEnabled(false)");
    EXPECT_EQ(tap(), "0:240,160;");
    ok("item.isEnabled = true");
    EXPECT_EQ(tap(300, 160), "0:300,160;");
    EXPECT_EQ(tap(), "0:240,160;item12;");
}

TEST_F(LayerMenuBindingTest, AMultiTouchHandlerGetsTablesAtPriorityZero)
{
    ok(R"(
        layer:registerScriptTouchHandler(multi, true, -200, true)
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
    )");
    start();
    // Not a targeted handler at -200: the menu takes the touch, and the layer, a standard
    // handler, is called only while it is one of the frame's receivers.
    EXPECT_EQ(tap(), "item12;");
    CCLayer* layer = object<CCLayer>("layer");
    frame(layer);
    EXPECT_EQ(tap(100, 50), "0:100,50;1:101,50;2:101,50;");
}

TEST_F(LayerMenuBindingTest, AHandlerRegisteredAfterTouchesWereEnabledKeepsTheTableForm)
{
    ok(R"(
        claim = true
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
    )");
    start();
    ok("layer:registerScriptTouchHandler(function(e, p) note(e .. ':' .. type(p)) return true end, false, -200, true)");
    CCLayer* layer = object<CCLayer>("layer");
    frame(layer);
    // Still the standard registration: the single-touch function receives a table.
    EXPECT_EQ(tap(100, 50), "0:table;1:table;2:table;");

    // Enabled again, the layer registers as a targeted handler and swallows the menu's touch.
    ok(R"(
        layer:registerScriptTouchHandler(function(e, x, y) note(e .. ':' .. x .. ',' .. y) return true end,
                                         false, -200, true)
        layer:setIsTouchEnabled(false)
        layer:setIsTouchEnabled(true)
    )");
    frame(layer);
    EXPECT_EQ(tap(), "0:240,160;1:241,160;2:241,160;");
}

TEST_F(LayerMenuBindingTest, ALayerBackOnStageHasNoHandlerUntilItRegistersAgain)
{
    ok(R"(
        claim = true
        layer:registerScriptTouchHandler(single, false, -200, true)
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
    )");
    start();
    EXPECT_EQ(tap(), "0:240,160;1:241,160;2:241,160;");
    ok(R"(
        layer:retain()
        layer:removeFromParentAndCleanup(false)
        scene:addChild(layer)
        layer:release()
    )");
    CCLayer* layer = object<CCLayer>("layer");
    frame(layer);
    // Back as a standard handler without a function: nothing of the layer's is called.
    EXPECT_EQ(tap(), "item12;");
    frame(layer);
    EXPECT_EQ(tap(100, 50), "");

    ok("layer:registerScriptTouchHandler(multi, true)");
    frame(layer);
    EXPECT_EQ(tap(100, 50), "0:100,50;1:101,50;2:101,50;");
}

TEST_F(LayerMenuBindingTest, ErrorsInHandlersAreDroppedAndCountAsZero)
{
    ok(R"(
        layer:registerScriptTouchHandler(function(e) note('layer' .. e) error('boom') end, false, -200, true)
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
        item:registerScriptHandler(function(tag) note('item' .. tag) error('bang') end)
    )");
    start();
    // The layer's began fails: it claims nothing and the menu gets the touch.
    EXPECT_EQ(tap(), "layer0;item12;");
    EXPECT_EQ(tap(), "layer0;item12;");
    ok("item:activate()");
    EXPECT_EQ(global("seen"), "item12;");
}

TEST_F(LayerMenuBindingTest, UnregisteringATargetedLayersHandlerLeavesTouchesToOthers)
{
    ok(R"(
        claim = true
        layer:registerScriptTouchHandler(single, false, -200, true)
        layer:setIsTouchEnabled(true)
        scene:addChild(layer)
    )");
    start();
    // The dispatcher still asks the layer first; without any handler the engine would stop.
    ok("layer:unregisterScriptTouchHandler()");
    EXPECT_EQ(tap(), "item12;");
    // Also from inside the handler, while the dispatcher walks its handlers.
    ok(R"(
        layer:registerScriptTouchHandler(function(e) note('once' .. e) layer:unregisterScriptTouchHandler() return true end,
                                         false, -200, true)
    )");
    EXPECT_EQ(tap(), "once0;");
    EXPECT_EQ(tap(), "item12;");
    // Handlers that take their own layer or menu off the stage mid-touch.
    ok(R"(
        layer:registerScriptTouchHandler(function(e) note('gone') layer:removeFromParentAndCleanup(true) return true end,
                                         false, -200, true)
    )");
    EXPECT_EQ(tap(), "gone;");
    ok("item:registerScriptHandler(function(tag) note('menu' .. tag) menu:removeFromParentAndCleanup(true) end)");
    EXPECT_EQ(tap(), "menu12;");
    frame();
    EXPECT_EQ(tap(), "");
}

TEST_F(LayerMenuBindingTest, ColourAndGradientLayersDrawAtTheirPlaces)
{
    ok(R"(
        local colour = CCLayerColor:layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 40, 30)
        colour:setPosition(CCPointMake(100, 50))
        scene:addChild(colour)
        local gradient = CCLayerGradient:layerWithColor(ccc4(0, 0, 255, 255), ccc4(0, 255, 0, 255), CCPointMake(0, -1))
        gradient:changeWidthAndHeight(20, 100)
        gradient:setPosition(CCPointMake(300, 100))
        scene:addChild(gradient)
    )");
    start();
    const vqtest::Rgba red{255, 0, 0, 255};
    EXPECT_EQ(readPixel(101, 51), red);
    EXPECT_EQ(readPixel(138, 78), red);
    EXPECT_NE(readPixel(142, 60), red);
    EXPECT_NE(readPixel(110, 82), red);
    // Start colour at the top, end colour at the bottom.
    const vqtest::Rgba top = readPixel(310, 197), bottom = readPixel(310, 102);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.g, 15);
    EXPECT_GT(bottom.g, 240);
    EXPECT_LT(bottom.b, 15);
}

// Items made from files: image items with and without a disabled image, a font item, a
// character-map item, and what their colour entries reach.
TEST_F(LayerMenuBindingTest, ItemsFromImagesFontsAndCharacterMaps)
{
    vqtest::TestDir dir;
    // Shipped names end in ".pn"; scripts name them with ".png".
    for (const char* name : {"normal", "selected", "disabled", "digits"}) {
        const uint32_t w = name[0] == 'd' && name[1] == 'i' && name[2] == 'g' ? 80 : 30;
        std::vector<uint8_t> rgba(size_t(w) * 16 * 4, 255);
        const std::string path = dir.write(std::string(name) + ".pn", vqfixture::pngRGBA(w, 16, rgba));
        lua_pushstring(L, (path + "g").c_str());
        lua_setglobal(L, (std::string("FILE_") + name).c_str());
    }
    ok(R"(
        three = CCMenuItemImage:itemFromNormalImage(FILE_normal, FILE_selected, FILE_disabled)
        two = CCMenuItemImage:itemFromNormalImage(FILE_normal, FILE_selected)
        images = table.concat({ three:getChildrenCount(), two:getChildrenCount(),
                                tostring(three:getChildByTag(3) ~= nil), tostring(two:getChildByTag(3) ~= nil),
                                three:getContentSize().width }, ' ')
        three:setColor(ccc3(9, 8, 7))
        three:setOpacity(99)
        colour = three:getColor().g .. ' ' .. three:getOpacity()
        font = CCMenuItemFont:itemFromString('Go')
        fontSize = tostring(font ~= nil and font:getContentSize().width > 0)
        digits = CCMenuItemAtlasFont:itemFromString('0123', FILE_digits, 8, 16, 48)
        digitsWidth = digits:getContentSize().width
    )");
    EXPECT_EQ(global("images"), "3 2 true false 30");
    EXPECT_EQ(global("colour"), "8 99");
    EXPECT_EQ(global("fontSize"), "true");
    EXPECT_EQ(global("digitsWidth"), "32");

    // A label item over a system-font label (handed over as a node): its text and colour.
    toluafix_push<CCNode>(L, CCLabelTTF::create("A", "Arial", 12), "CCNode");
    lua_setglobal(L, "text");
    ok(R"(
        labelItem = CCMenuItemLabel:itemWithLabel(text)
        local narrow = labelItem:getContentSize().width
        labelItem:setString('A much longer text')
        wider = tostring(labelItem:getContentSize().width > narrow)
        labelItem:setColor(ccc3(1, 2, 3))
        labelItem:setOpacity(7)
        labelColour = labelItem:getColor().b .. ' ' .. labelItem:getOpacity()
    )");
    EXPECT_EQ(global("wider"), "true");
    EXPECT_EQ(global("labelColour"), "3 7");
    CCTextureCache::purgeSharedTextureCache();
}

}  // namespace

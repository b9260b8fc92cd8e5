// The Core2d entries of layers, menus and menu items as scripts call them (no drawing).
#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "CCLayerMultiplex.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

class LayerMenuEntryTest : public vqtest::BindingFixture {
protected:
    void TearDown() override
    {
        // The frame is ended before the base fixture tears down, while the script state the nodes
        // were made through still exists.
        endFrame();
        BindingFixture::TearDown();
    }
};

TEST_F(LayerMenuEntryTest, AMenusAddChildPassesZOrderZeroAndTagMinusOne)
{
    // The one-argument addChild overrides a's own tag 5 and z order 4 with 0 and -1. The
    // two-argument form keeps tag -1.
    ok(R"(
        menu = CCMenu:node()
        a = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)
        a:setTag(5)
        a:setZOrder(4)
        menu:addChild(a)
        b = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)
        menu:addChild(b, 3, 7)
        c = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)
        menu:addChild(c, 2)
    )");
    EXPECT_EQ(numbers("a:getTag(), a:getZOrder(), b:getTag(), b.zOrder, c:getTag(), c.zOrder, menu:getChildrenCount()"),
              (std::vector<double>{-1, 0, 7, 3, -1, 2, 3}));
    EXPECT_EQ(number("kCCMenuTouchPriority"), -128);
}

TEST_F(LayerMenuEntryTest, ColourGettersGiveCopies)
{
    // before must keep 10, 20, 30 after setColor, because getColor hands out a copy.
    ok(R"(
        layer = CCLayerColor:layerWithColorWidthHeight(ccc4(10, 20, 30, 40), 50, 60)
        before = layer:getColor()
        layer:setColor(ccc3(1, 2, 3))
        layer:setOpacity(300)   -- narrowed to a byte
        after = layer:getColor()
        layer:changeWidth(70)
        layer:changeHeight(80)
        layer:setBlendFunc(layer:getBlendFunc())
    )");
    // An opacity of 300 kept in a byte is 300 - 256 = 44.
    EXPECT_EQ(numbers("before.r, before.g, before.b, after.r, after.g, after.b, layer:getOpacity()"),
              (std::vector<double>{10, 20, 30, 1, 2, 3, 44}));
    EXPECT_EQ(numbers("layer:getContentSize().width, layer:getContentSize().height"), (std::vector<double>{70, 80}));
    ok("layer:changeWidthAndHeight(5, 6)");
    EXPECT_EQ(numbers("layer.contentSize.width, layer.contentSize.height"), (std::vector<double>{5, 6}));
}

TEST_F(LayerMenuEntryTest, GradientsTakeTheirVariantByArguments)
{
    // The two-colour form defaults its vector to (0, -1) and compressed interpolation to true. The
    // start and end opacities come from the alphas of the colours.
    ok(R"(
        plain = CCLayerGradient:layerWithColor(ccc4(255, 0, 0, 200), ccc4(0, 0, 255, 100))
        along = CCLayerGradient:layerWithColor(ccc4(255, 0, 0, 200), ccc4(0, 0, 255, 100), CCPointMake(1, 0))
        along:setStartColor(ccc3(4, 5, 6))
        along:setEndColor(ccc3(7, 8, 9))
        along:setStartOpacity(11)
        along:setEndOpacity(12)
        along:setIsCompressedInterpolation(false)
    )");
    EXPECT_EQ(numbers("plain:getVector().x, plain:getVector().y, along:getVector().x, along:getVector().y"),
              (std::vector<double>{0, -1, 1, 0}));
    EXPECT_EQ(numbers("plain:getStartOpacity(), plain:getEndOpacity(), plain:getEndColor().b"),
              (std::vector<double>{200, 100, 255}));
    EXPECT_EQ(numbers("along:getStartColor().b, along:getEndColor().r, along:getStartOpacity(), along:getEndOpacity(), "
                      "along:getIsCompressedInterpolation(), plain:getIsCompressedInterpolation()"),
              (std::vector<double>{6, 7, 11, 12, 0, 1}));
    ok("along:setVector(CCPointMake(0, 1))");
    EXPECT_EQ(number("along:getVector().y"), 1);
}

TEST_F(LayerMenuEntryTest, AMultiplexShowsOneLayerAtATime)
{
    // Layer 0 is shown first. switchTo(1) takes a off the multiplex and puts b on.
    ok(R"(
        a = CCLayer:node()
        b = CCLayer:node()
        m = CCLayerMultiplex:layerWithLayer(a)
        m:addLayer(b)
        shownA = tostring(a:getParent() ~= nil) .. tostring(b:getParent() ~= nil)
        m:switchTo(1)
        shownB = tostring(a:getParent() ~= nil) .. tostring(b:getParent() ~= nil)
        a:retain()
        m:switchToAndReleaseMe(0)
        back = tostring(a:getParent() ~= nil) .. tostring(b:getParent() ~= nil) .. ' ' .. b:retainCount()
    )");
    EXPECT_EQ(global("shownA"), "truefalse");
    EXPECT_EQ(global("shownB"), "falsetrue");
    EXPECT_EQ(global("back"), "truefalse 1");  // b is out of the multiplex: the pool holds it
    // This balances the retain taken before switchToAndReleaseMe.
    ok("a:release()");

    // A multiplex not made by layerWithLayer has no layers to add to or switch between.
    auto* bare = new CCLayerMultiplex();
    // The autorelease leaves the pool to free the object at the end of the frame.
    bare->autorelease();
    toluafix_push<CCLayerMultiplex>(L, bare, "CCLayerMultiplex");
    lua_setglobal(L, "bare");
    // run returns the error text of the script call, which is searched for the message.
    EXPECT_NE(run("bare:addLayer(CCLayer:node())").find("not made by layerWithLayer"), std::string::npos);
    EXPECT_NE(run("bare:switchTo(0)").find("Invalid index"), std::string::npos);
}

TEST_F(LayerMenuEntryTest, ItemsCallTheirHandlerWithTheirTag)
{
    // The second registerScriptHandler replaces the first. Neither the disabled activate nor the
    // one after unregisterScriptHandler reaches a handler, which leaves the expected seen string.
    ok(R"(
        seen = ''
        item = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)
        item:setTag(12)
        item:setPosition(CCPointMake(100, 50))
        item:setContentSize(CCSizeMake(40, 20))
        item:registerScriptHandler(function(tag) seen = seen .. 'first' .. tag .. ';' end)
        item:registerScriptHandler(function(tag) seen = seen .. 'second' .. tag .. ';' end)
        item:activate()
        item:setIsEnabled(false)
        item:activate()
        disabled = tostring(item.isEnabled) .. tostring(item:getIsEnabled())
        item.isEnabled = true
        item:selected()
        sel = tostring(item:getIsSelected())
        item:unselected()
        unsel = tostring(item:getIsSelected())
        r = item:rect()
        item:unregisterScriptHandler()
        item:activate()
        -- The node entry reaches the item's own handler.
        CCNode.registerScriptHandler(item, function(tag) seen = seen .. 'node' .. tag .. ';' end)
        item:activate()
    )");
    EXPECT_EQ(global("seen"), "second12;node12;");
    EXPECT_EQ(global("disabled"), "falsefalse");
    EXPECT_EQ(global("sel") + global("unsel"), "truefalse");
    // With the expected values the rectangle is centred on the position: 100 - 40 / 2 = 80 and 50
    // - 20 / 2 = 40.
    EXPECT_EQ(numbers("r.origin.x, r.origin.y, r.size.width, r.size.height"), (std::vector<double>{80, 40, 40, 20}));
}

TEST_F(LayerMenuEntryTest, TogglesFontDefaultsAndLayerFlags)
{
    // The toggle starts on its first item, and activate moves it to the next one.
    ok(R"(
        a = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)
        b = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil, CCNode:node())
        t = CCMenuItemToggle:itemWithItem(a)
        t:addSubItem(b)
        first = tostring(rawequal(t:selectedItem(), a))
        t:activate()
        second = tostring(rawequal(t:selectedItem(), b))
        CCMenuItemFont:setFontSize(18)
        CCMenuItemFont:setFontName('Serif')
        font = CCMenuItemFont:fontName() .. CCMenuItemFont:fontSize()
        l = CCLayer:node()
        l:setIsTouchEnabled(true)
        l:setIsKeypadEnabled(true)
        l:setIsAccelerometerEnabled(true)
        flags = tostring(l:getIsTouchEnabled()) .. tostring(l:getIsKeypadEnabled()) .. tostring(l:getIsAccelerometerEnabled())
    )");
    EXPECT_EQ(global("first") + global("second"), "truetrue");
    EXPECT_EQ(global("font"), "Serif18");
    EXPECT_EQ(global("flags"), "truetruetrue");
    // The font defaults are shared settings, so they are put back for later tests.
    ok("CCMenuItemFont:setFontSize(32) CCMenuItemFont:setFontName('Marker Felt')");
}

}  // namespace

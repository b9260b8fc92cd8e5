// Menu items: the label item's press zoom and grey disabled state, the toggle's cycle and the
// index its script handler sees, the sprite item's images by state, and items made from files
// and fonts.
#include <string>
#include <vector>

#include "AssertText.h"
#include "CCLabelTTF.h"
#include "CCMenu.h"
#include "CCMenuItemFont.h"
#include "CCMenuItemLabel.h"
#include "CCMenuItemSprite.h"
#include "CCMenuItemToggle.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "MenuTestSupport.h"
#include "RecordingScriptEngine.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;

namespace {

// A sprite item with just a normal image, a box of the given size, 40 x 40 unless told otherwise.
CCMenuItemSprite* spriteItem(float width = 40, float height = 40)
{
    return CCMenuItemSprite::itemFromNormalSprite(vqtest::box(width, height), nullptr, nullptr);
}

class MenuItemTest : public vqtest::MenuFixture {
protected:
    // Purges the texture cache, which may hold the images that the image and atlas tests load,
    // before the base fixture tears down.
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        vqtest::MenuFixture::TearDown();
    }

    vqtest::TestDir dir;
};

}  // namespace

TEST_F(MenuItemTest, ALabelItemZoomsWhilePressedAndSnapsBackWhenActivated)
{
    CCMenuItemLabel* item = new CCMenuItemLabel();
    // The receiver records the tag of every item that activates it, which is why the item gets tag
    // 3.
    item->initWithLabel(vqtest::box(40, 20), receiver, menu_selector(vqtest::Receiver::hit));
    item->autorelease();
    item->setTag(3);
    scene->addChild(CCMenu::menuWithItem(item));

    begin(240, 160);
    // Four frames of 0.05 seconds, 0.2 seconds in total, are enough for the zoom to reach 1.2.
    for (int i = 0; i < 4; ++i)
        frame(0.05);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    move(400, 160);  // sliding off zooms back
    for (int i = 0; i < 4; ++i)
        frame(0.05);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    // Released off the item, it does not activate; the receiver's single tag at the end proves it.
    end(400, 160);

    // Pressed again halfway through a zoom, it still aims at 1.2 times its unpressed scale.
    begin(240, 160);
    frame(0.05);
    move(400, 160);
    frame(0.05);
    end(400, 160);
    begin(240, 160);
    for (int i = 0; i < 4; ++i)
        frame(0.05);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);

    // Released on the item: it snaps back to 1 with no action left running, and this is the one
    // release that reaches the receiver.
    end(240, 160);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_EQ(receiver->tags, std::vector<int>{3});
}

TEST_F(MenuItemTest, ADisabledLabelItemIsGreyAndIgnoresPresses)
{
    CCNodeRGBA* label = vqtest::box(40, 20);
    label->setColor(ccc3(10, 20, 30));
    CCMenuItemLabel* item = CCMenuItemLabel::itemWithLabel(label);
    EXPECT_FLOAT_EQ(item->getContentSize().width, 40);
    item->setIsEnabled(false);
    // Disabling turns the label to the grey 126, 126, 126; enabling it again restores the colour
    // it had before.
    EXPECT_EQ(label->getColor(), ccc3(126, 126, 126));
    // A disabled item neither becomes selected nor starts its zoom action.
    item->selected();
    EXPECT_FALSE(item->getIsSelected());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    item->setIsEnabled(true);
    EXPECT_EQ(label->getColor(), ccc3(10, 20, 30));

    item->setOpacity(77);  // colour and opacity are the label's
    EXPECT_EQ(label->getOpacity(), 77);
    CCNodeRGBA* other = vqtest::box(10, 10);
    // Replacing the label takes the old one out of the item, and the item's size follows the new
    // one.
    item->setLabel(other);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), item);
    EXPECT_FLOAT_EQ(item->getContentSize().width, 10);
}

namespace {

// Records, with every integer call, the index the toggle shows at that moment.
class ToggleWatcher : public vqtest::RecordingScriptEngine {
public:
    // Must be set before the first integer call, because the override reads the index from it
    // without a check.
    CCMenuItemToggle* toggle = nullptr;
    std::vector<unsigned int> indexes;
    // Records the index first, then forwards to the base engine so its list of calls still fills.
    int executeFunctionWithIntegerData(int h, int d) override
    {
        indexes.push_back(toggle->getSelectedIndex());
        return RecordingScriptEngine::executeFunctionWithIntegerData(h, d);
    }
};

}  // namespace

TEST_F(MenuItemTest, AToggleCyclesAndItsHandlerSeesTheNewIndex)
{
    ToggleWatcher* script = new ToggleWatcher();
    CCScriptEngineManager::sharedManager()->setScriptEngine(script);
    script->release();

    // Sub-items of different widths, so the toggle's content width tells which one is current.
    CCMenuItem* subs[] = {spriteItem(40, 40), spriteItem(60, 30), spriteItem(20, 20)};
    CCMenuItemToggle* toggle = CCMenuItemToggle::itemWithItem(subs[0]);
    toggle->addSubItem(subs[1]);
    toggle->addSubItem(subs[2]);
    toggle->setTag(9);
    toggle->registerScriptHandler(44);
    script->toggle = toggle;
    EXPECT_EQ(toggle->getOpacity(), 0);
    scene->addChild(CCMenu::menuWithItem(toggle));

    // Each tap advances the index by one and wraps from the last sub-item back to 0.
    for (unsigned int expected : {1u, 2u, 0u}) {
        begin(240, 160);
        // While pressed, the sub-item currently shown is the one that is selected.
        EXPECT_TRUE(subs[toggle->getSelectedIndex()]->getIsSelected());
        end(240, 160);
        EXPECT_EQ(toggle->getSelectedIndex(), expected);
        EXPECT_EQ(toggle->selectedItem(), subs[expected]);
        EXPECT_EQ(toggle->getChildByTag(kCurrentItem), subs[expected]);
        EXPECT_EQ(toggle->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(toggle->getContentSize().width, subs[expected]->getContentSize().width);
    }
    // The indexes recorded during the calls are the new ones, so the toggle switches before it
    // calls its handler.
    EXPECT_EQ(script->indexes, (std::vector<unsigned int>{1, 2, 0}));
    ASSERT_EQ(script->calls.size(), 3u);
    EXPECT_EQ(script->calls[2].handler, 44);
    // The integer handed to the handler is the toggle's tag, 9.
    EXPECT_EQ(script->calls[2].value, 9);

    // Opacity and the enabled state of the toggle reach every sub-item, not only the one shown.
    toggle->setOpacity(50);
    toggle->setIsEnabled(false);
    for (CCMenuItem* sub : subs) {
        EXPECT_EQ(sub->getOpacity(), 50);
        EXPECT_FALSE(sub->getIsEnabled());
    }
    toggle->activate();  // disabled: no switch, no call
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(script->calls.size(), 3u);
    // With three sub-items, index 3 is out of range and hits the assertion.
    EXPECT_CC_ASSERT(toggle->setSelectedIndex(3), "uIndex < count()");
    EXPECT_EQ(CCMenuItemToggle::itemWithItem(nullptr), nullptr);

    // A sub-item a script put elsewhere stays there: a tap leaves the toggle as it is.
    toggle->setIsEnabled(true);
    CCNode* elsewhere = CCNode::node();
    scene->addChild(elsewhere);
    // Index 1 is the sub-item the next tap would show, so the tap below would have had to take it
    // from elsewhere.
    elsewhere->addChild(subs[1]);
    begin(240, 160);
    end(240, 160);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getChildByTag(kCurrentItem), subs[0]);
    EXPECT_EQ(subs[1]->getParent(), elsewhere);

    scene->removeAllChildrenWithCleanup(true);
    // Removes the watcher, so later tests run without this script engine.
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(MenuItemTest, ASpriteItemShowsTheImageOfItsState)
{
    CCNode* normal = vqtest::box(30, 20);
    CCNode* pressed = vqtest::box(30, 20);
    CCNode* disabled = vqtest::box(30, 20);
    CCMenuItemSprite* full = CCMenuItemSprite::itemFromNormalSprite(normal, pressed, disabled);
    EXPECT_EQ(full->getChildByTag(kNormalTag), normal);
    EXPECT_EQ(full->getChildByTag(kSelectedTag), pressed);
    EXPECT_EQ(full->getChildByTag(kDisableTag), disabled);
    EXPECT_FLOAT_EQ(full->getContentSize().width, 30);
    // Letters for the images that are visible: n for normal, s for selected, d for disabled.
    auto shown = [&] {
        return std::string(normal->getIsVisible() ? "n" : "") + (pressed->getIsVisible() ? "s" : "") +
               (disabled->getIsVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    full->selected();
    EXPECT_EQ(shown(), "s");
    full->unselected();
    EXPECT_EQ(shown(), "n");
    full->setIsEnabled(false);
    EXPECT_EQ(shown(), "d");
    full->setIsEnabled(true);
    EXPECT_EQ(shown(), "n");

    // With no selected or disabled image, the normal image stays visible in every state.
    CCNode* only = vqtest::box(10, 10);
    CCMenuItemSprite* plain = CCMenuItemSprite::itemFromNormalSprite(only, nullptr, nullptr);
    plain->selected();
    EXPECT_TRUE(only->getIsVisible());
    plain->setIsEnabled(false);
    EXPECT_TRUE(only->getIsVisible());

    EXPECT_CC_ASSERT(CCMenuItemSprite::itemFromNormalSprite(nullptr, nullptr, nullptr), "normalSprite != __null");
}

TEST_F(MenuItemTest, ImageItemsNeedTheirNormalImage)
{
    dir.write("ok.pn", vqtest::solidPng(12, 6, 10, 20, 30, 255));
    const std::string ok = dir.file("ok.png");
    const std::string absent = dir.file("absent.png");
    // Without its normal image no item is made; a missing selected image only leaves that image
    // empty.
    EXPECT_EQ(CCMenuItemImage::itemFromNormalImage(absent.c_str(), ok.c_str()), nullptr);
    CCMenuItemImage* item = CCMenuItemImage::itemFromNormalImage(ok.c_str(), absent.c_str(), ok.c_str());
    ASSERT_NE(item, nullptr);
    // The item takes its size, 12 x 6, from the normal image.
    EXPECT_FLOAT_EQ(item->getContentSize().width, 12);
    EXPECT_FLOAT_EQ(item->getContentSize().height, 6);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_NE(item->getDisabledImage(), nullptr);
}

TEST_F(MenuItemTest, FontItemsTakeTheDefaultsOfTheirMoment)
{
    EXPECT_STREQ(CCMenuItemFont::fontName(), "Marker Felt");
    EXPECT_EQ(CCMenuItemFont::fontSize(), 32u);
    // The item made before the change keeps the old defaults, and the one made after it takes the
    // new ones.
    CCMenuItemFont* before = CCMenuItemFont::itemFromString("A");
    CCMenuItemFont::setFontName("DejaVu Sans");
    CCMenuItemFont::setFontSize(18);
    CCMenuItemFont* after = CCMenuItemFont::itemFromString("B");
    // The class-wide defaults are put back before any ASSERT, so a failure here cannot leave them
    // changed for later tests.
    CCMenuItemFont::setFontName("Marker Felt");
    CCMenuItemFont::setFontSize(32);

    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->getItemFontName(), "Marker Felt");
    EXPECT_EQ(after->getItemFontName(), "DejaVu Sans");
    EXPECT_EQ(after->getItemFontSize(), 18u);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(after->getLabel())->getFontName(), "DejaVu Sans");
    EXPECT_STREQ(static_cast<CCLabelTTF*>(before->getLabel())->getFontName(), "Marker Felt");
    // A new string resizes the item to its label's new size.
    after->setString("Longer text");
    EXPECT_FLOAT_EQ(after->getContentSize().width, after->getLabel()->getContentSize().width);
    EXPECT_CC_ASSERT(CCMenuItemFont::itemFromString(""), "value != __null && strlen(value) != 0");
}

TEST_F(MenuItemTest, AtlasFontItemsDrawTheirTextFromACharacterMap)
{
    dir.write("digits.pn", vqtest::solidPng(80, 8, 255, 255, 255, 255));
    const std::string map = dir.file("digits.png");
    // Cells are 8 x 8 starting at '0', so "123" is three cells: 3 × 8 = 24 wide and 8 high, taken
    // from an 80 x 8 map of ten cells.
    CCMenuItemAtlasFont* item = CCMenuItemAtlasFont::itemFromString("123", map.c_str(), 8, 8, '0');
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getContentSize().width, 24);
    EXPECT_FLOAT_EQ(item->getContentSize().height, 8);
    // A map file that does not exist gives no item.
    EXPECT_EQ(CCMenuItemAtlasFont::itemFromString("1", dir.file("absent.png").c_str(), 8, 8, '0'), nullptr);
    EXPECT_CC_ASSERT(CCMenuItemAtlasFont::itemFromString(nullptr, map.c_str(), 8, 8, '0'),
                     "value != __null && strlen(value) != 0");
}

// Menus on a running director, with touches sent through the view as the platform sends them:
// taps, slides, overlapping items, what a menu does not claim, leaving the stage mid-touch,
// items taken away while pressed, and the menu's own colour and opacity.
#include <functional>
#include <vector>

#include "AssertText.h"
#include "CCMenu.h"
#include "CCMenuItemSprite.h"
#include "CCScene.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "MenuTestSupport.h"
#include "RecordingScriptEngine.h"

using namespace core2d;

namespace {

// A targeted handler behind every menu that claims whatever reaches it.
class Probe : public CCObject, public CCTouchDelegate {
public:
    int began = 0;
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        ++began;
        return true;
    }
};

class MenuTest : public vqtest::MenuFixture {
protected:
    void SetUp() override
    {
        vqtest::MenuFixture::SetUp();
        CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(probe, 0, true);
    }
    void TearDown() override
    {
        CCTouchDispatcher::sharedDispatcher()->removeDelegate(probe);
        probe->release();
        vqtest::MenuFixture::TearDown();
    }
    // A 40 x 40 item centred on (x, y) of the menu's space.
    CCMenuItemSprite* item(int tag, float x = 0, float y = 0)
    {
        CCMenuItemSprite* i = CCMenuItemSprite::itemFromNormalSprite(vqtest::box(40, 40), nullptr, nullptr,
                                                                     receiver, menu_selector(vqtest::Receiver::hit));
        i->setTag(tag);
        i->setPosition(CCPoint(x, y));
        return i;
    }

    Probe* probe = new Probe();
};

using Tags = std::vector<int>;

}  // namespace

TEST_F(MenuTest, ATapActivatesTheItemAndNoOtherHandlerSeesIt)
{
    vqtest::ScopedScriptEngine script;
    CCMenuItemSprite* a = item(7);
    a->registerScriptHandler(31);
    CCMenu* menu = CCMenu::menuWithItems(a, nullptr);
    scene->addChild(menu);
    EXPECT_FLOAT_EQ(menu->getPosition().x, 240);
    EXPECT_FLOAT_EQ(menu->getPosition().y, 160);

    begin(255, 175);
    EXPECT_TRUE(a->getIsSelected());
    EXPECT_EQ(menu->getState(), kCCMenuStateTrackingTouch);
    end(255, 175);
    EXPECT_FALSE(a->getIsSelected());
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    EXPECT_EQ(receiver->tags, Tags{7});
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(script->calls[0].what, "int");
    EXPECT_EQ(script->calls[0].handler, 31);
    EXPECT_EQ(script->calls[0].value, 7);
    EXPECT_EQ(probe->began, 0);

    tap(200, 160);  // beside the item: the menu lets it through
    EXPECT_EQ(probe->began, 1);
    EXPECT_EQ(receiver->tags, Tags{7});
}

TEST_F(MenuTest, TheSelectionFollowsTheFingerAndReleasingOffItemsActivatesNothing)
{
    CCMenuItemSprite* a = item(1, -30);
    CCMenuItemSprite* b = item(2, 30);
    scene->addChild(CCMenu::menuWithItems(a, b, nullptr));

    begin(210, 160);
    move(270, 160);
    EXPECT_FALSE(a->getIsSelected());
    EXPECT_TRUE(b->getIsSelected());
    move(400, 160);
    EXPECT_FALSE(b->getIsSelected());
    end(400, 160);
    EXPECT_TRUE(receiver->tags.empty());

    begin(210, 160);
    move(400, 160);
    move(270, 160);  // back onto an item after leaving them all
    end(270, 160);
    EXPECT_EQ(receiver->tags, Tags{2});
    EXPECT_EQ(probe->began, 0);
}

TEST_F(MenuTest, OfOverlappingItemsTheEarlierChildWins)
{
    scene->addChild(CCMenu::menuWithItems(item(1, -10), item(2, 10), nullptr));
    tap(240, 160);
    EXPECT_EQ(receiver->tags, Tags{1});

    // Once drawn, the children array is ordered by z order: a lower z comes first.
    CCMenu* menu = CCMenu::node();
    menu->addChild(item(3), 1);
    menu->addChild(item(4), -1);
    scene->addChild(menu, 1);
    frame();
    tap(240, 160);
    EXPECT_EQ(receiver->tags, (Tags{1, 4}));  // the later menu was registered first among equals
}

TEST_F(MenuTest, HiddenDisabledOrUnderAHiddenParentTheTouchIsNotClaimed)
{
    struct Case {
        const char* what;
        std::function<void(CCNode* parent, CCMenu* menu, CCMenuItem* item)> spoil;
    };
    const Case cases[] = {
        {"disabled item", [](CCNode*, CCMenu*, CCMenuItem* i) { i->setIsEnabled(false); }},
        {"hidden item", [](CCNode*, CCMenu*, CCMenuItem* i) { i->setIsVisible(false); }},
        {"hidden menu", [](CCNode*, CCMenu* m, CCMenuItem*) { m->setIsVisible(false); }},
        {"hidden parent", [](CCNode* p, CCMenu*, CCMenuItem*) { p->setIsVisible(false); }},
        {"hidden scene", [this](CCNode*, CCMenu*, CCMenuItem*) { scene->setIsVisible(false); }},
    };
    int expected = 0;
    for (const Case& c : cases) {
        CCNode* parent = CCNode::node();
        CCMenuItemSprite* i = item(1);
        CCMenu* menu = CCMenu::menuWithItem(i);
        parent->addChild(menu);
        scene->addChild(parent);
        c.spoil(parent, menu, i);
        tap(240, 160);
        EXPECT_EQ(probe->began, ++expected) << c.what;
        EXPECT_TRUE(receiver->tags.empty()) << c.what;
        parent->removeFromParentAndCleanup(true);
        scene->setIsVisible(true);
    }
}

TEST_F(MenuTest, OneTouchAtATime)
{
    CCMenuItemSprite* a = item(1);
    scene->addChild(CCMenu::menuWithItem(a));
    begin(240, 160, 1);
    begin(245, 165, 2);  // a second finger while the first is tracked goes on
    EXPECT_EQ(probe->began, 1);
    end(245, 165, 2);
    EXPECT_TRUE(receiver->tags.empty());
    end(240, 160, 1);
    EXPECT_EQ(receiver->tags, Tags{1});
}

TEST_F(MenuTest, LeavingTheStageWhileTrackingUnselectsAndWaits)
{
    CCMenuItemSprite* a = item(1);
    CCMenu* menu = CCMenu::menuWithItem(a);
    menu->retain();
    scene->addChild(menu);
    begin(240, 160);
    ASSERT_TRUE(a->getIsSelected());
    menu->removeFromParentAndCleanup(true);
    EXPECT_FALSE(a->getIsSelected());
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    end(240, 160);  // the menu is no longer registered
    EXPECT_TRUE(receiver->tags.empty());

    scene->addChild(menu);  // back on stage it takes touches again
    tap(240, 160);
    EXPECT_EQ(receiver->tags, Tags{1});
    menu->release();
}

TEST_F(MenuTest, ItemsTakenAwayWhilePressedOrOnActivationStayValid)
{
    vqtest::ScopedScriptEngine script;
    CCMenuItemSprite* a = item(5);
    CCMenu* menu = CCMenu::menuWithItem(a);
    scene->addChild(menu);
    begin(240, 160);
    menu->removeChild(a, true);  // the menu's was the last reference but for the tracking
    end(240, 160);
    EXPECT_TRUE(receiver->tags.empty());

    CCMenuItemSprite* b = item(6);
    b->registerScriptHandler(12);
    menu->addChild(b);
    receiver->onHit = [menu](CCMenuItem* i) { menu->removeChild(i, true); };
    tap(240, 160);
    EXPECT_EQ(receiver->tags, Tags{6});
    ASSERT_FALSE(script->calls.empty());
    EXPECT_EQ(script->calls.back().value, 6);  // the script still learns the tag
    EXPECT_EQ(menu->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ColourAndOpacityAreTheMenusOwnAndReachItsItems)
{
    CCMenuItemSprite* a = item(1);
    CCMenu* menu = CCMenu::menuWithItem(a);
    EXPECT_EQ(menu->getOpacity(), 0);
    menu->setOpacity(90);
    menu->setColor(ccc3(1, 2, 3));
    EXPECT_EQ(menu->getOpacity(), 90);
    EXPECT_EQ(menu->getColor(), ccc3(1, 2, 3));
    EXPECT_EQ(a->getOpacity(), 90);
    EXPECT_EQ(a->getColor(), ccc3(1, 2, 3));
    menu->setIsOpacityModifyRGB(true);
    EXPECT_FALSE(menu->getIsOpacityModifyRGB());
}

TEST_F(MenuTest, MovesEndsAndCancelsOfUnclaimedTouchesStopTheProgram)
{
    CCMenu* menu = CCMenu::node();
    CCTouch t(0, 240, 160);
    EXPECT_CC_ASSERT(menu->ccTouchMoved(&t, nullptr), "m_eState == kCCMenuStateTrackingTouch");
    EXPECT_CC_ASSERT(menu->ccTouchEnded(&t, nullptr), "m_eState == kCCMenuStateTrackingTouch");
    EXPECT_CC_ASSERT(menu->ccTouchCancelled(&t, nullptr), "m_eState == kCCMenuStateTrackingTouch");
}

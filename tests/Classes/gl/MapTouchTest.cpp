// Fingers on the map through the view: the tap at touch-down, move and end reports, slides, the
// one-finger drag near the scale limits, the two-finger pinch, element clicks, and what reaches
// the battle while one runs.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleHudWriter.h"
#include "GlobalFunctionScreen.h"
#include "MapFixture.h"
#include "MapTouchListener.h"

using core2d::CCPoint;
using core2d::CCRect;

namespace {

// Counts the scene's slide reports.
class SlideCounter : public core2d::CCObject {
public:
    void slid(CCPoint&, CCPoint&) { ++slides; }
    int slides = 0;
};

// An element that only answers clicks: a frame rect in map points, a native click count.
class ClickElement : public VIZeridu::SCSceneElement {
public:
    static ClickElement* at(const CCRect& rect)
    {
        auto* element = new ClickElement();
        element->autorelease();
        element->m_frameRect = rect;
        element->updateFrameRectInPixels();
        return element;
    }
    void draw() override {}
    void clicked(core2d::CCObject* element) { clicks += element == this; }
    int clicks = 0;
};

class MapTouch : public vqtest::MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        writeMap(kMap);
        ASSERT_EQ(launch(kMap, 0), 1);
        maps()->setMainTouchAction(true);
        frames(1);  // the scene takes touches from the frame it was drawn in
        luaCalls();
    }
    CCPoint position() { return scene->getPosition(); }
    static BattleMge* battle() { return BattleMge::getSingleton(); }

    // What the battle made of the touches it was handed. A touch-down restamps the charge
    // start (and, without a unit to charge, stops any charge); a move while charging is the
    // last touch point; an end stops the charge. So each probe charges without capturing the
    // touch and stamps the start with a time the clock never gives.
    static constexpr int64_t kNoTouchDown = -1;
    static void probe()
    {
        battle()->charging = true;
        battle()->chargeStartTime = kNoTouchDown;
        battle()->touchLast = CCPoint(-1, -1);
    }
    static bool touchedDown() { return battle()->chargeStartTime != kNoTouchDown; }
    static bool ended() { return !battle()->charging; }
    static CCPoint lastMove() { return battle()->touchLast; }

    // The player's unit in its turn, with the HUD's pictures and armatures for its charge bar
    // and aiming dots; the window point (y upward) over its centre.
    CFighter* playerInItsTurn(CCPoint& window)
    {
        EXPECT_TRUE(vqfixture::writeBattleHudImages(bundle.path()));
        for (const vqfixture::BattleUnitArmature& armature : vqfixture::battleHudArmatures())
            preloadArmature(armature);
        CFighter* unit = addUnit(kRedUnit, kPlayer, CFighter::kTypePlayer, 15, 10);
        battle()->setcurPlayID(kPlayer);
        battle()->curAttackId = kPlayer;
        battle()->turnSeconds = 20;
        battle()->inputLocked = false;
        frames(1);
        const CCPoint at = unit->getPosition();
        window = scene->convertToWorldSpaceAR(CCPoint(at.x, scene->getMapSize().height - at.y));
        return unit;
    }
    static constexpr int kPlayer = 7;
    static constexpr float kWindowHeight = 320;
};

void expectPoint(const CCPoint& actual, float x, float y)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

TEST_F(MapTouch, AStillFingerIsATapReportedAtTouchDownInWindowPoints)
{
    probe();
    begin(100, 50);
    EXPECT_TRUE(touchedDown());
    EXPECT_EQ(maps()->getLastTap().x, 100);
    EXPECT_EQ(maps()->getLastTap().y, 270);
    probe();
    end(100, 50);
    EXPECT_FALSE(touchedDown());
    EXPECT_FALSE(ended()) << "no slide, no end report";
}

TEST_F(MapTouch, AFingerLeavingItsBoxAndLiftedWithinASecondSlides)
{
    const struct {
        const char* name;
        double at;  // clock set before the touch (0: as it is)
        float outX;
        double wait;
        bool slides;
    } rows[] = {
        {"40 points stay in the box", 0, 240, 0.2, false},
        {"40.5 points leave it", 0, 240.5f, 0.2, true},
        {"lifted 999 ms after the last move in the box", 0, 300, 0.999, true},
        {"lifted 1000 ms after", 0, 300, 1.0, false},
        {"the millisecond clock passes the top of 32 bits", 2147483.0, 300, 0.9, true},
    };
    SlideCounter counter;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.at > 0)
            setTime(row.at);
        // The battle's own slide handler does nothing: the scene's report is what is seen.
        scene->setSlideTouchAtMap(&counter, mapslide_selector(SlideCounter::slid));
        counter.slides = 0;
        probe();
        begin(200, 100);
        EXPECT_TRUE(touchedDown());
        battle()->charging = true;
        move(210, 100);
        expectPoint(lastMove(), 210, 220);
        move(row.outX, 100);
        expectPoint(lastMove(), static_cast<float>(static_cast<int>(row.outX)), 220);  // whole points
        advanceTime(row.wait);
        end(row.outX, 100);
        EXPECT_FALSE(ended()) << "an uncaptured touch reports no end";
        EXPECT_EQ(counter.slides, row.slides ? 1 : 0);
    }
}

TEST_F(MapTouch, TheMapDragsOnlyNearItsScaleLimitsAndStaysOnTheWindow)
{
    scene->setPosition(CCPoint(-50, -50));
    scene->setScale(0.85f);  // minimum + 0.15, maximum - 0.15
    begin(300, 200);
    move(250, 200);
    EXPECT_EQ(position().x, -50) << "no drag between the limits";
    scene->setScale(0.7f);
    move(200, 200);
    EXPECT_EQ(position().x, -150) << "the whole way since the last map move";
    move(200, 150);
    EXPECT_EQ(position().y, 0) << "the finger up, the map up";
    move(600, 250);
    EXPECT_EQ(position().x, 0) << "never past the left edge";
    move(0, 319);
    EXPECT_EQ(position().x, -(0.7f * 960 - 480)) << "nor past the right edge";
    EXPECT_EQ(position().y, -(0.7f * 640 - 320)) << "nor past the bottom";
    end(0, 319);

    scene->setPosition(CCPoint(-50, -50));
    scene->setScale(0.95f);  // within 0.1 of the maximum
    begin(300, 200);
    move(250, 200);
    EXPECT_EQ(position().x, -100);
    maps()->setMainTouchAction(false);
    move(200, 200);
    EXPECT_EQ(position().x, -100) << "the battle holds the map still";
    maps()->setMainTouchAction(true);
    scene->setIsTouchCaptured(true);
    probe();
    move(150, 200);
    EXPECT_EQ(position().x, -100) << "a captured touch does not drag";
    expectPoint(lastMove(), 150, 120);
    end(150, 200);
    EXPECT_TRUE(ended()) << "a captured touch reports its end";
    EXPECT_FALSE(scene->getIsTouchCaptured());
}

TEST_F(MapTouch, AMapSmallerThanTheWindowIsPinnedWhereTheClampPutsIt)
{
    writeMap(8, 10, 5);  // 320 x 160 points: 224 x 112 at the minimum scale
    ASSERT_EQ(launch(8, 0), 1);
    maps()->setMainTouchAction(true);  // the battle screen of step 0 turned it off
    frames(1);
    scene->setPosition(CCPoint(0, 0));
    begin(300, 100);
    move(290, 120);
    EXPECT_EQ(position().x, 480 - 224.0f);
    EXPECT_EQ(position().y, 320 - 112.0f);
    end(290, 120);
}

TEST_F(MapTouch, APinchScalesBetweenTheLimitsAndItsFirstMoveOnlyMeasures)
{
    using Finger = vqtest::MapFixture::Finger;
    const auto pinch = [this](float left, float right) {
        touch(&core2d::CCEGLView::handleTouchesMove, {Finger{left, 160, 1}, Finger{right, 160, 2}});
        frames(3);  // the scale follows in 0.03 s
    };
    probe();
    touch(&core2d::CCEGLView::handleTouchesBegin, {Finger{200, 160, 1}, Finger{280, 160, 2}});
    EXPECT_FALSE(touchedDown()) << "two fingers are no tap";
    pinch(180, 300);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    EXPECT_NE(scene->getTouchMode(), 2);
    pinch(160, 320);  // 120 -> 160 points apart
    EXPECT_NEAR(scene->getScale(), 0.7 * 160 / 120, 1e-5);
    EXPECT_EQ(scene->getTouchMode(), 2);
    pinch(100, 380);
    EXPECT_FLOAT_EQ(scene->getScale(), 1) << "never above the largest scale";
    EXPECT_DOUBLE_EQ(scene->getPinchScale(), 1);
    pinch(230, 250);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f) << "nor below the smallest";
    expectPoint(lastMove(), -1, -1);  // a pinch reports no moves
    touch(&core2d::CCEGLView::handleTouchesEnd, {Finger{230, 160, 1}, Finger{250, 160, 2}});
    EXPECT_EQ(scene->getTouchMode(), 0);

    // A new pinch measures again; without touch action two fingers do nothing.
    touch(&core2d::CCEGLView::handleTouchesBegin, {Finger{200, 160, 1}, Finger{280, 160, 2}});
    pinch(100, 300);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    maps()->setMainTouchAction(false);
    pinch(0, 400);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    EXPECT_FALSE(touchedDown());
    expectPoint(lastMove(), -1, -1);
}

TEST_F(MapTouch, ATouchEndingOnAnElementClicksItAfterReportingACapturedEnd)
{
    // The lift point (300, 200) in view points is the map point (60, 40) of the scene's sums.
    const CCRect under(50, 30, 20, 20), beside(200, 200, 10, 10);
    const int handler = this->handler("return function(tag) calls[#calls + 1] = 'click ' .. tag end");
    struct Row {
        const char* name;
        std::function<void(ClickElement*, ClickElement*)> arrange;  // the first and second element
        bool captured;
        int clicks;
        std::vector<std::string> lua;
        bool slides;
    };
    const Row rows[] = {
        {"native callback", [](ClickElement* a, ClickElement*) { a->setSelectorOnClicked(a, callfuncO_selector(ClickElement::clicked)); },
         false, 1, {}, false},
        {"hidden: the script handler",
         [handler](ClickElement* a, ClickElement*) {
             a->setSelectorOnClicked(a, callfuncO_selector(ClickElement::clicked));
             a->setIsVisibled(false);
             a->luaSetSelectorOnClicked(handler);
         },
         false, 0, {"click 31"}, false},
        {"an element with neither is passed over", [handler](ClickElement*, ClickElement* b) { b->luaSetSelectorOnClicked(handler); },
         false, 0, {"click 32"}, false},
        {"nothing to click: a slide", [](ClickElement*, ClickElement*) {}, false, 0, {}, true},
        {"a captured touch ends first", [](ClickElement* a, ClickElement*) { a->setSelectorOnClicked(a, callfuncO_selector(ClickElement::clicked)); },
         true, 1, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickElement* first = ClickElement::at(under);
        ClickElement* second = ClickElement::at(under);
        scene->addElement(ClickElement::at(beside), 30);
        scene->addElement(first, 31);
        scene->addElement(second, 32);
        row.arrange(first, second);
        begin(300, 200);
        scene->setIsTouchCaptured(row.captured);
        move(310, 200);
        move(360, 200);
        move(300, 200);
        probe();
        end(300, 200);
        EXPECT_EQ(ended(), row.captured);
        EXPECT_FALSE(touchedDown());
        EXPECT_FALSE(scene->getIsTouchCaptured());
        EXPECT_EQ(first->clicks, row.clicks);
        EXPECT_EQ(luaCalls(), row.lua);
        scene->removeAllElements();
    }
}

TEST_F(MapTouch, TouchesReachTheBattleOnlyWhileItRunsButTheLastTapIsAlwaysKept)
{
    CCPoint from(1, 2), to(3, 4);
    struct Row {
        const char* name;
        std::function<void()> touch;
        bool touchDown, ends;
        CCPoint move;  // (-1, -1): none
    };
    const Row rows[] = {
        {"tap", [&] { maps()->OnTouchAtmap(10, 20); }, true, true, CCPoint(-1, -1)},
        {"double tap", [&] { maps()->onDoubleclickTouchAtMap(11, 21); }, false, false, CCPoint(-1, -1)},
        {"slide", [&] { maps()->onSlideTouchAtMap(from, to); }, false, false, CCPoint(-1, -1)},
        {"move", [&] { maps()->onTouchMoveAtMap(12, 22); }, false, false, CCPoint(12, 22)},
        {"end", [&] { maps()->onTouchEndMap(13, 23); }, false, true, CCPoint(-1, -1)},
        {"script tap", [&] { maps()->luaOnTouchAtMap(14, 24, "ignored"); }, true, true, CCPoint(-1, -1)},
    };
    // Double taps and slides reach the battle too, which does nothing with them; a tap without
    // a unit to charge stops the charge.
    for (bool running : {false, true}) {
        if (running)
            maps()->initMapInfo();
        else
            maps()->releaseObj();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (running ? " in a battle" : " without one"));
            probe();
            row.touch();
            EXPECT_EQ(touchedDown(), running && row.touchDown);
            EXPECT_EQ(ended(), running && row.ends);
            const CCPoint move = running ? row.move : CCPoint(-1, -1);
            expectPoint(lastMove(), move.x, move.y);
        }
        EXPECT_EQ(maps()->getLastTap().x, 10);
        EXPECT_EQ(maps()->getLastTap().y, 20);
    }
}

// Records what the map reports, in map points.
class TouchRecorder : public MapTouchListener {
public:
    void tappedAt(const CCPoint& p) override { add("tap", p); }
    void doubleTappedAt(const CCPoint& p) override { add("double tap", p); }
    void slid(const CCPoint& from, const CCPoint& to) override
    {
        add("slide from", from);
        add("slide to", to);
    }
    void touchMovedTo(const CCPoint& p) override { add("move", p); }
    void touchEndedAt(const CCPoint& p) override { add("end", p); }
    std::vector<std::string> heard;

private:
    void add(const char* what, const CCPoint& p)
    {
        heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }
};

TEST_F(MapTouch, TheMapReportsBattleTouchesToWhicheverListenerIsInstalled)
{
    // The battle's own listener is there before any test touches the map.
    MapTouchListener* battleListener = CMapMgr::getTouchListener();
    ASSERT_NE(battleListener, nullptr);
    // Put back whatever happens: later tests touch the battle through it.
    struct PutBack {
        MapTouchListener* listener;
        ~PutBack() { CMapMgr::setTouchListener(listener); }
    } putBack{battleListener};
    TouchRecorder recorder;
    CMapMgr::setTouchListener(&recorder);
    CCPoint from(1, 2), to(3, 4);
    const auto touchAll = [&] {
        maps()->OnTouchAtmap(10, 20);
        maps()->onDoubleclickTouchAtMap(11, 21);
        maps()->onSlideTouchAtMap(from, to);
        maps()->onTouchMoveAtMap(12, 22);
        maps()->onTouchEndMap(13, 23);
        maps()->luaOnTouchAtMap(14, 24, "ignored");
    };
    maps()->releaseObj();
    touchAll();
    EXPECT_TRUE(recorder.heard.empty()) << "no battle runs on the map";

    maps()->initMapInfo();
    probe();
    touchAll();
    const std::vector<std::string> expected = {"tap 10,20",       "double tap 11,21", "slide from 1,2", "slide to 3,4",
                                               "move 12,22",      "end 13,23",        "tap 14,24"};
    EXPECT_EQ(recorder.heard, expected);
    // The battle heard none of it, and without a listener the touches go nowhere.
    EXPECT_FALSE(touchedDown());
    CMapMgr::setTouchListener(nullptr);
    touchAll();
    EXPECT_FALSE(touchedDown());
    EXPECT_EQ(maps()->getLastTap().x, 10);
}

TEST_F(MapTouch, TheBottomPanelTakesTouchesOnlyOverItselfAndItsMoveButton)
{
    CCPoint window;
    playerInItsTurn(window);
    BattleUIMge* hud = BattleUIMge::getSingleton();
    VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
    hud->battleUIBzInterfaceNode();
    hud->UpBZNodeAction();
    frames(60);  // up and settled
    core2d::CCNode* panel = ui->getChildByTag(BattleUIMge::kTagPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->getIsVisible());
    // A node's rectangle in the window.
    const auto rectOf = [](core2d::CCNode* node) {
        const CCPoint low = node->convertToWorldSpace(CCPoint(0, 0));
        const core2d::CCSize size = node->getContentSize();
        const CCPoint high = node->convertToWorldSpace(CCPoint(size.width, size.height));
        return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // The panel, 690 x 250 of the design at the bottom centre, and the button over it that
    // takes its touches: the panel's rectangle grown by the 1 % every button is scaled by.
    const CCRect own = rectOf(panel);
    EXPECT_NEAR(own.size.width, CCWinSize(690, 250).width, 0.01f);
    EXPECT_NEAR(own.size.height, CCWinSize(690, 250).height, 0.01f);
    core2d::CCNode* blocker = panel->getChildByTag(BattleUIMge::kTagPanelBlocker);
    ASSERT_NE(blocker, nullptr);
    const CCRect area = rectOf(blocker);
    EXPECT_NEAR(area.size.width, own.size.width * 1.01f, 0.01f);
    EXPECT_NEAR(area.size.height, own.size.height * 1.01f, 0.01f);
    EXPECT_NEAR(CCRect::CCRectGetMidX(area), CCRect::CCRectGetMidX(own), 0.01f);
    EXPECT_NEAR(CCRect::CCRectGetMidY(area), CCRect::CCRectGetMidY(own), 0.01f);

    // A tap at a window point (y upward): whether the map handed it to the battle.
    const auto reachesMap = [&](float x, float y) {
        frames(2);  // touch lists are a frame late
        probe();
        begin(x, kWindowHeight - y);
        const bool reached = touchedDown();
        end(x, kWindowHeight - y);
        return reached;
    };
    const float midX = CCRect::CCRectGetMidX(area), midY = CCRect::CCRectGetMidY(area);
    const struct {
        const char* name;
        float x, y;
        bool map;
    } rows[] = {
        {"just inside the top edge", midX, CCRect::CCRectGetMaxY(area) - 1, false},
        {"just above it", midX, CCRect::CCRectGetMaxY(area) + 1, true},
        {"just inside the left edge", CCRect::CCRectGetMinX(area) + 1, midY, false},
        {"just left of it", CCRect::CCRectGetMinX(area) - 1, midY, true},
        {"just inside the right edge", CCRect::CCRectGetMaxX(area) - 1, midY, false},
        {"just right of it", CCRect::CCRectGetMaxX(area) + 1, midY, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(reachesMap(r.x, r.y), r.map);
    }

    // The move button stands out above the panel: there it takes the tap and tucks the panel
    // away; just above the button the map takes it.
    core2d::CCNode* button = panel->getChildByTag(BattleUIMge::kTagMoveButton);
    ASSERT_NE(button, nullptr);
    button->stopAllActions();
    const CCRect knob = rectOf(button);
    ASSERT_GT(CCRect::CCRectGetMaxY(knob) - 5, CCRect::CCRectGetMaxY(area)) << "the button's top stands above the panel";
    EXPECT_TRUE(reachesMap(CCRect::CCRectGetMidX(knob), CCRect::CCRectGetMaxY(knob) + 1));
    EXPECT_FALSE(reachesMap(CCRect::CCRectGetMidX(knob), CCRect::CCRectGetMaxY(knob) - 5));
    frames(30);
    EXPECT_LT(panel->getPosition().y, 0) << "the button's tap lowered the panel";

    // Sent away and hidden, the panel takes nothing.
    hud->DownBZNodeAction();
    frames(60);
    ASSERT_FALSE(panel->getIsVisible());
    EXPECT_TRUE(reachesMap(midX, 5));
}

TEST_F(MapTouch, AFingerOnTheSubmarineChargesAimsAndFiresThroughTheView)
{
    CCPoint window;
    CFighter* unit = playerInItsTurn(window);
    const auto viewY = [&](const CCPoint& p) { return kWindowHeight - p.y; };
    BattleUIMge* hud = BattleUIMge::getSingleton();
    VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();

    // A touch well off the unit's box starts nothing.
    const float box = unit->boundingBox().size.width / 2;
    begin(window.x + box + 61, viewY(window));
    EXPECT_FALSE(battle()->charging);
    end(window.x + box + 61, viewY(window));

    begin(window.x, viewY(window));
    ASSERT_TRUE(battle()->charging);
    expectPoint(battle()->touchStart, window.x, window.y);
    expectPoint(battle()->touchLast, window.x, window.y);
    EXPECT_TRUE(scene->getIsTouchCaptured());
    ASSERT_NE(ui->getChildByTag(BattleUIMge::kTagChargeBar), nullptr) << "the charge bar is up";
    EXPECT_NE(unit->getBackUINode()->getChildByTag(BattleUIMge::kTagRangeBar), nullptr);
    const int64_t down = battle()->chargeStartTime;

    // Left of the touch: the unit faces right and charges by the distance; the view leads the
    // shot once the charge passes 25.
    const CCPoint before = position();
    move(window.x - 10, viewY(window));
    move(window.x - 30, viewY(window));
    EXPECT_EQ(battle()->charge, 30);
    expectPoint(battle()->touchLast, window.x - 30, window.y);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight);
    EXPECT_EQ(hud->getChargeValue(), 30);
    core2d::CCNode* trajectory = unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory);
    ASSERT_NE(trajectory, nullptr) << "the aiming dots are drawn";
    EXPECT_TRUE(trajectory->getIsVisible());
    core2d::CCNode* fill = ui->getChildByTag(BattleUIMge::kTagChargeBar)->getChildByTag(1);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->getContentSize().width, AutoPos_X(0.3f * 498), 1) << "the bar holds 30 of 100";
    const CCPoint led = position();
    EXPECT_FALSE(CCPoint::CCPointEqualToPoint(led, before)) << "the view follows the charge";
    maps()->initMapCenterPosition(static_cast<int>(unit->getPosition().x + AutoPos_X((30 - 24) * (300 / 75))),
                                  static_cast<int>(unit->getPosition().y));
    expectPoint(position(), led.x, led.y);

    // Back towards the start the charge falls; past it the unit turns and charges again.
    move(window.x - 10, viewY(window));
    EXPECT_EQ(battle()->charge, 10);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight);
    move(window.x + 40, viewY(window));
    EXPECT_EQ(battle()->charge, 60);
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingLeft);

    advanceTime(0.1);  // no flick
    end(window.x + 40, viewY(window));
    EXPECT_GT(battle()->chargeStartTime, kNoTouchDown);
    EXPECT_EQ(battle()->chargeStartTime, down) << "a move or an end is no touch-down";
    EXPECT_TRUE(battle()->shotFired);
    EXPECT_FALSE(battle()->charging);
    EXPECT_TRUE(battle()->inputLocked);
    EXPECT_FALSE(scene->getIsTouchCaptured());
    EXPECT_EQ(ui->getChildByTag(BattleUIMge::kTagChargeBar), nullptr) << "the charge bar is gone";
    EXPECT_EQ(unit->getBackUINode()->getChildByTag(BattleUIMge::kTagRangeBar), nullptr);
    EXPECT_FLOAT_EQ(scene->getScale(), scene->getMinScale());
}

}  // namespace

// Fingers on the map through the view: the tap at touch-down, move and end reports, slides, the
// one-finger drag near the scale limits, the two-finger pinch, element clicks, and what reaches
// the battle while one runs.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MapFixture.h"

using core2d::CCPoint;
using core2d::CCRect;

namespace {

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
        battleCalls();
        luaCalls();
    }
    CCPoint position() { return scene->getPosition(); }
};

TEST_F(MapTouch, AStillFingerIsATapReportedAtTouchDownInWindowPoints)
{
    begin(100, 50);
    EXPECT_EQ(battleCalls(), std::vector<std::string>{"clickToPoint 0 100,270"});
    EXPECT_EQ(maps()->getLastTap().x, 100);
    EXPECT_EQ(maps()->getLastTap().y, 270);
    end(100, 50);
    EXPECT_TRUE(battleCalls().empty()) << "no slide, no end report";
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.at > 0)
            setTime(row.at);
        begin(200, 100);
        move(210, 100);
        move(row.outX, 100);
        advanceTime(row.wait);
        end(row.outX, 100);
        std::vector<std::string> expected = {"clickToPoint 0 200,220", "TouchMoveAtMapToPoint 0 210,220",
                                             "TouchMoveAtMapToPoint 0 " + std::to_string(int(row.outX)) + ",220"};
        // A slide reaches the battle, which does nothing with it.
        EXPECT_EQ(battleCalls(), expected);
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
    battleCalls();
    move(150, 200);
    EXPECT_EQ(position().x, -100) << "a captured touch does not drag";
    end(150, 200);
    EXPECT_EQ(battleCalls(), (std::vector<std::string>{"TouchMoveAtMapToPoint 0 150,120", "TouchEndMapToPoint 0 150,120"}));
    EXPECT_FALSE(scene->getIsTouchCaptured());
}

TEST_F(MapTouch, AMapSmallerThanTheWindowIsPinnedWhereTheClampPutsIt)
{
    writeMap(8, 10, 5);  // 320 x 160 points: 224 x 112 at the minimum scale
    ASSERT_EQ(launch(8, 0), 1);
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
    touch(&core2d::CCEGLView::handleTouchesBegin, {Finger{200, 160, 1}, Finger{280, 160, 2}});
    EXPECT_TRUE(battleCalls().empty()) << "two fingers are no tap";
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
    EXPECT_TRUE(battleCalls().empty()) << "a pinch reports no moves";
    touch(&core2d::CCEGLView::handleTouchesEnd, {Finger{230, 160, 1}, Finger{250, 160, 2}});
    EXPECT_EQ(scene->getTouchMode(), 0);

    // A new pinch measures again; without touch action two fingers do nothing.
    touch(&core2d::CCEGLView::handleTouchesBegin, {Finger{200, 160, 1}, Finger{280, 160, 2}});
    pinch(100, 300);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    maps()->setMainTouchAction(false);
    pinch(0, 400);
    EXPECT_FLOAT_EQ(scene->getScale(), 0.7f);
    EXPECT_TRUE(battleCalls().empty());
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
        battleCalls();
        end(300, 200);
        std::vector<std::string> battle;
        if (row.captured)
            battle.push_back("TouchEndMapToPoint 0 300,120");
        EXPECT_EQ(battleCalls(), battle);
        EXPECT_FALSE(scene->getIsTouchCaptured());
        EXPECT_EQ(first->clicks, row.clicks);
        EXPECT_EQ(luaCalls(), row.lua);
        scene->removeAllElements();
    }
}

TEST_F(MapTouch, TouchesReachTheBattleOnlyWhileItRunsButTheLastTapIsAlwaysKept)
{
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
    battleCalls();
    touchAll();
    EXPECT_TRUE(battleCalls().empty());
    EXPECT_EQ(maps()->getLastTap().x, 10);
    EXPECT_EQ(maps()->getLastTap().y, 20);

    maps()->initMapInfo();
    battleCalls();
    touchAll();
    // Double taps and slides reach the battle too, which does nothing with them.
    EXPECT_EQ(battleCalls(), (std::vector<std::string>{"clickToPoint 0 10,20", "TouchMoveAtMapToPoint 0 12,22",
                                                       "TouchEndMapToPoint 0 13,23", "clickToPoint 0 14,24"}));
}

}  // namespace

// The aiming trajectory over the player's unit: its points, the dots' looks and the power
// marker, the march, the power display of a flying shot, the charge bar and the guided line.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "BattleHudFixture.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "SCImage.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// The x values of the control points are evenly spaced, so a full cubic curve would also give x =
// 300 * t for these points.
const CCPoint kP0(0, 0), kP1(100, 40), kP2(200, -40), kP3(300, 0);

class BattleTrajectoryTest : public vqtest::BattleHudFixture {
protected:
    void TearDown() override
    {
        // The charge-bar test changes these counters; they go back to 0 so later tests start with
        // no limit set.
        Hero::getSingleton()->torpedoLimit = Hero::getSingleton()->torpedoesUsed = 0;
        BattleHudFixture::TearDown();
    }
    // Draws n points over kP0 to kP3 with 0 as the sixth argument, on the fixture's unit.
    void draw(unsigned n) { hud()->ScDrawCubicBezier(kP0, kP1, kP2, kP3, n, 0, unit); }
    CCNode* path() { return unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory); }
    // Dot i is the path's child tagged i. Power dot i sits inside the path's own child tagged
    // kTagTrajectory.
    CCNode* dot(int i) { return child(path(), {i}); }
    CCNode* powerDot(int i) { return child(path(), {BattleUIMge::kTagTrajectory, i}); }
    CCNode* marker() { return child(path(), {BattleUIMge::kTagPowerMarker}); }
    // A node that is not an SCImage gives an all-zero colour, so inside and beyondAlpha then
    // report false and -1.
    static core2d::ccColor4B tint(CCNode* node)
    {
        auto* image = dynamic_cast<VIZeridu::SCImage*>(node);
        return image ? image->getImageColor() : core2d::ccc4(0, 0, 0, 0);
    }
    // The look of a dot within the charge: red 255, alpha 200, scale 1.
    static bool inside(CCNode* d) { return tint(d).r == 255 && tint(d).a == 200 && d->getScale() == 1.0f; }
    // Gives the alpha of a dot with the beyond look (red 21, scale 0.6), or -1 for any other look.
    // The tests expect 125 - 2 * i for dot i.
    static int beyondAlpha(CCNode* d) { return tint(d).r == 21 && d->getScale() == 0.6f ? tint(d).a : -1; }
    CCPoint scaled(int i) const
    {
        // The stored point i put through AutoPos, which is where dot i is expected to stand.
        const CCPoint p = hud()->getTrajectoryPoints()[static_cast<size_t>(i)];
        return AutoPos(p.x, p.y);
    }
    static bool near(const CCPoint& a, const CCPoint& b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
};

TEST_F(BattleTrajectoryTest, PointsRunStraightInXAndAlongTheCurveInY)
{
    // Each row checks t = i / n. For y, with the two middle pulls 40 and -40: y = 3(1-t)^2 t * 40
    // - 3(1-t) t^2 * 40. At t = 0.9 that is 1.08 - 9.72 = -8.64, and at t = 0.25 it is 16.875 -
    // 5.625 = 11.25.
    const struct {
        unsigned i, n;
        CCPoint p;
    } rows[] = {
        {0, 10, CCPoint(0, 0)},
        {5, 10, CCPoint(150, 0)},           // t = 0.5: the two middle pulls cancel
        {9, 10, CCPoint(270, -8.64f)},      // the last point is at t = 9/10, not at p3
        {1, 4, CCPoint(75, 3 * 0.25f * 0.5625f * 40 + 3 * 0.0625f * 0.75f * -40)},
    };
    for (const auto& r : rows) {
        // With p0.x 10 and p3.x 110, t = 0.5 is expected to give 60, the straight midpoint. A full
        // cubic curve through 10, 100, 200 and 110 would give 127.5, so x ignores p1 and p2.
        const CCPoint p = BattleUIMge::trajectoryPoint(kP0, kP1, kP2, kP3, r.i, r.n);
        EXPECT_NEAR(p.x, r.p.x, 1e-3) << r.i << " of " << r.n;
        EXPECT_NEAR(p.y, r.p.y, 1e-3) << r.i << " of " << r.n;
    }
    // x starts from p0 as well.
    EXPECT_NEAR(BattleUIMge::trajectoryPoint(CCPoint(10, 5), kP1, kP2, CCPoint(110, 0), 5, 10).x, 60, 1e-3);

    draw(10);
    ASSERT_EQ(hud()->getTrajectoryPoints().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(dot(i), nullptr);
        EXPECT_TRUE(near(dot(i)->getPosition(), scaled(i))) << i;
        // Drawing builds the dots, the power dots and the marker, all hidden until a charge or a
        // flight shows them.
        EXPECT_FALSE(dot(i)->getIsVisible()) << "dots wait for the charge";
        ASSERT_NE(powerDot(i), nullptr);
        EXPECT_FALSE(powerDot(i)->getIsVisible());
    }
    ASSERT_NE(marker(), nullptr);
    EXPECT_FALSE(marker()->getIsVisible());
}

TEST_F(BattleTrajectoryTest, SameCountUpdatesInPlaceNewCountRebuildsBadCountsAreHeld)
{
    draw(9);
    CCNode* built = path();
    // The same count 9 with a new p1 keeps the node and only moves the dots and the stored points.
    hud()->ScDrawCubicBezier(kP0, CCPoint(100, 80), kP2, kP3, 9, 0, unit);
    EXPECT_EQ(path(), built) << "the same count moves the dots";
    EXPECT_NEAR(hud()->getTrajectoryPoints()[3].y, BattleUIMge::trajectoryPoint(kP0, CCPoint(100, 80), kP2, kP3, 3, 9).y, 1e-3);
    EXPECT_TRUE(near(dot(3)->getPosition(), scaled(3)));

    // A new count, 12, builds the node again with 12 dots.
    draw(12);
    EXPECT_NE(path(), nullptr);
    EXPECT_EQ(hud()->getTrajectoryPoints().size(), 12u);
    EXPECT_NE(dot(11), nullptr);

    // A negative range divided and passed unsigned.
    const int negativeRange = -120;
    // -120 / 60 is -2, which as unsigned is UINT_MAX - 1. Such a count is expected to leave no
    // points and no dots, and draw(0) leaves them empty too.
    draw(static_cast<unsigned>(negativeRange / 60));
    EXPECT_TRUE(hud()->getTrajectoryPoints().empty());
    EXPECT_EQ(dot(0), nullptr);
    draw(0);  // nothing more to do
    EXPECT_TRUE(hud()->getTrajectoryPoints().empty());

    // A large but plausible count is cut to kMaxDots points, with no dot beyond the last.
    draw(100000);
    EXPECT_EQ(hud()->getTrajectoryPoints().size(), BattleUIMge::kMaxDots);
    EXPECT_NE(dot(BattleUIMge::kMaxDots - 1), nullptr);
    EXPECT_EQ(dot(BattleUIMge::kMaxDots), nullptr);
}

TEST_F(BattleTrajectoryTest, BuiltDotsFadeDownToAlpha40FromThe55thDot)
{
    draw(60);
    const struct {
        int i, alpha;
    } rows[] = {{0, 255}, {10, 215}, {53, 43}, {54, 40}, {59, 40}};
    for (const auto& r : rows) {
        EXPECT_EQ(tint(dot(r.i)).a, r.alpha) << r.i;
        EXPECT_EQ(tint(dot(r.i)).b, 255);
        EXPECT_FLOAT_EQ(dot(r.i)->getScale(), 0.6f);
    }
}

TEST_F(BattleTrajectoryTest, TheChargeLightsTheDotsUpToItAndPlacesTheMarker)
{
    draw(10);
    // A charge of 0 leaves every dot in the beyond look and starts no march.
    hud()->updateBzDrawNode(0, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(beyondAlpha(dot(i)), 125 - 2 * i) << i;
    seconds(2);
    EXPECT_EQ(hud()->getMarchStep(), 0) << "no charge, no march";

    // A charge of 3 lights dots 0 to 3. The marker goes on the centre of dot 4, found as its
    // position plus half its content size, and grows from almost nothing to scale 2 in about half
    // a second.
    hud()->updateBzDrawNode(3, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i <= 3 ? inside(dot(i)) : beyondAlpha(dot(i)) == 125 - 2 * i, true) << i;
    EXPECT_TRUE(marker()->getIsVisible());
    const CCPoint d4 = dot(4)->getPosition();
    const core2d::CCSize half = dot(4)->getContentSize();
    EXPECT_TRUE(near(marker()->getPosition(), CCPoint(d4.x + half.width / 2, d4.y + half.height / 2)));
    EXPECT_LT(marker()->getScale(), 0.01f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(marker()->getScale(), 2) << "the marker grows after half a second";

    // A charge at or past the last dot, 9 or 15, lights all ten dots and holds the marker on dot
    // 9.
    for (int active : {9, 15}) {
        hud()->updateBzDrawNode(active, 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(inside(dot(i))) << active << " " << i;
        const CCPoint last = dot(9)->getPosition();
        EXPECT_NEAR(marker()->getPosition().x, last.x + dot(9)->getContentSize().width / 2, 0.01f) << active;
    }
}

// A drag moves the charge a dot at a time, up and down, with a march or none in between: after
// every move each dot looks as the charge asks and stands on its point.
TEST_F(BattleTrajectoryTest, EachChargeOfADragLooksAsIfDrawnAfresh)
{
    draw(10);
    const auto check = [&](int active, const char* when) {
        for (int i = 0; i < 10; ++i) {
            // No charge lights no dot, not even the first.
            EXPECT_EQ(active > 0 && i <= active ? inside(dot(i)) : beyondAlpha(dot(i)) == 125 - 2 * i, true)
                << when << ": charge " << active << ", dot " << i;
            EXPECT_TRUE(near(dot(i)->getPosition(), scaled(i))) << when << ": charge " << active << ", dot " << i;
        }
    };
    // The charges go up, down, repeat, drop to 0 and exceed the count, so any state a previous
    // charge leaves would show up.
    for (int active : {3, 7, 5, 1, 9, 15, 2, 2, 0, 6, 4}) {
        hud()->updateBzDrawNode(active, 10);
        check(active, "steady");
    }

    // The march moves the dots off their points and changes their looks; the next move puts
    // them back.
    hud()->updateBzDrawNode(5, 10);
    // 1.7 s covers at least one march step of 0.8 s.
    seconds(1.7f);
    ASSERT_GE(hud()->getMarchStep(), 1);
    hud()->updateBzDrawNode(8, 10);
    check(8, "after a march");
    hud()->updateBzDrawNode(3, 10);
    check(3, "after a march");
}

TEST_F(BattleTrajectoryTest, TheDotsMarchOnePointEvery08Seconds)
{
    draw(9);
    hud()->updateBzDrawNode(4, 9);
    // 47 frames of 1/60 s is about 0.78 s, short of a step. Two more frames, about 0.82 s, make
    // step 1.
    frames(47);
    EXPECT_EQ(hud()->getMarchStep(), 0);
    frames(2);
    ASSERT_EQ(hud()->getMarchStep(), 1);
    // On each step every dot moves on by one point, and the last dot wraps to point 0. It takes
    // the look of dot 8, which is beyond the charge.
    EXPECT_TRUE(near(dot(8)->getPosition(), scaled(0))) << "the last dot jumps back to the start";
    EXPECT_EQ(beyondAlpha(dot(8)), 125) << "put back at the start, beyond the power as dot 8";
    EXPECT_TRUE(inside(dot(0)));
    // Dot 4 heading for point 5 is past a charge of 4, so it takes the beyond alpha 125 - 10.
    EXPECT_EQ(beyondAlpha(dot(4)), 125 - 2 * 5) << "dot 4 heads for point 5, beyond the power";
    while (hud()->getMarchStep() < 2)
        frames(1);
    EXPECT_NEAR(dot(0)->getPosition().x, scaled(1).x, 0.5f) << "the first dot walked to point 1";
    EXPECT_NEAR(dot(0)->getPosition().y, scaled(1).y, 0.5f);
    seconds(0.8f);
    EXPECT_EQ(hud()->getMarchStep(), 3);

    // stopBz stops the march, hides the dots and puts each one back on its own point.
    hud()->stopBz();
    seconds(1.7f);
    EXPECT_EQ(hud()->getMarchStep(), 3) << "the march stops with the finger";
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(dot(i)->getIsVisible());
        EXPECT_TRUE(near(dot(i)->getPosition(), scaled(i)));
    }

    // The next finger's charge marches again.
    hud()->updateBzDrawNode(4, 9);
    seconds(0.85f);
    EXPECT_EQ(hud()->getMarchStep(), 1) << "a stopped march starts again";
}

TEST_F(BattleTrajectoryTest, ANodeTakenAwayOrReplacedIsNeverTheOneUpdated)
{
    draw(9);
    hud()->updateBzDrawNode(4, 9);
    CCNode* first = path();
    ASSERT_NE(first, nullptr);
    // Retains the old node so it can still be read after its parent removes it. The release below
    // balances this.
    first->retain();
    // Someone else takes the dots away; the next draw makes new ones and the charge lights them.
    unit->getUINode()->removeChild(first, true);
    draw(9);
    ASSERT_NE(path(), nullptr);
    ASSERT_NE(path(), first);
    hud()->updateBzDrawNode(6, 9);
    EXPECT_TRUE(inside(dot(6)));
    EXPECT_FALSE(inside(dot(7)));
    EXPECT_TRUE(marker()->getIsVisible()) << "the new node's marker is placed";
    EXPECT_FALSE(inside(child(first, {6}))) << "the old node is left as it was";
    first->release();

    // Another count rebuilds the node; the charge then reaches the rebuilt one.
    draw(6);
    hud()->updateBzDrawNode(5, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(inside(dot(i))) << i;
}

TEST_F(BattleTrajectoryTest, ThePowerDisplayFillsWithTheFlightAndStaysForTheNextTurn)
{
    draw(10);
    // drawD(100) shows every power dot lit. drawD(0) leaves only power dot 0, and drawD(40) counts
    // 4 shown dots here.
    hud()->drawD(100);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(powerDot(i)->getIsVisible() && inside(powerDot(i))) << i;
    hud()->drawD(0);
    EXPECT_TRUE(powerDot(0)->getIsVisible());
    for (int i = 1; i < 10; ++i)
        EXPECT_FALSE(powerDot(i)->getIsVisible()) << i;

    hud()->drawD(40);
    EXPECT_EQ(hud()->shownDots, 4);
    hud()->stopBz();
    EXPECT_FALSE(powerDot(0)->getIsVisible());
    // After stopBz hides them, statBz shows power dots 0 to shownDots (five dots for 4) in the
    // beyond look.
    hud()->statBz();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(powerDot(i)->getIsVisible(), i <= 4) << i;
        if (i <= 4) {
            EXPECT_EQ(beyondAlpha(powerDot(i)), 125 - 2 * i) << i;
        }
    }
}

TEST_F(BattleTrajectoryTest, TheChargeBarFollowsTheChargeAndMovesTheViewOnlyAbove25)
{
    // attackDistance 600 feeds the range bar's scale and the view shift checked below.
    unit->getFighterInfo().attackDistance = 600;
    Hero::getSingleton()->torpedoLimit = 3;
    Hero::getSingleton()->torpedoesUsed = 3;
    hud()->createXuli();
    // With every torpedo used (3 of 3), no bar is made. With 2 of 3 used, the bar comes with three
    // parts and a hidden range bar.
    EXPECT_EQ(uiChild(BattleUIMge::kTagChargeBar), nullptr) << "no torpedoes left";

    Hero::getSingleton()->torpedoesUsed = 2;
    hud()->createXuli();
    CCNode* bar = uiChild(BattleUIMge::kTagChargeBar);
    ASSERT_NE(bar, nullptr);
    for (int tag : {1, 2, 3})
        EXPECT_NE(bar->getChildByTag(tag), nullptr) << tag;
    CCNode* range = unit->getBackUINode()->getChildByTag(BattleUIMge::kTagRangeBar);
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->getIsVisible());

    const CCPoint view = scene->getPosition();
    // Charges up to 25 leave the map view where it was. The fill is then cut to 0.25 * 498 wide
    // and part 3 stands at the fill's end.
    for (float charge : {10.0f, 25.0f}) {
        hud()->updateXuli(charge);
        EXPECT_TRUE(near(scene->getPosition(), view)) << charge;
    }
    EXPECT_NEAR(bar->getChildByTag(1)->getContentSize().width, CCWinRect(0, 0, 0.25f * 498, 19).size.width, 0.01f);
    EXPECT_NEAR(bar->getChildByTag(3)->getPosition().x, AutoPos_X(0.25f * 498), 0.01f);
    // Another picture put on the fill (a script may) gives way to the bar's own at the next
    // charge, which is then only cut again.
    auto* fill = dynamic_cast<VIZeridu::SCImage*>(bar->getChildByTag(1));
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(fill->setImage("newimg/img1872.pn"));
    const uint32_t other = fill->pictureSerial();
    // The first charge after the picture swap puts the bar's own picture back. The next charge
    // only cuts it again, so its serial stays.
    hud()->updateXuli(20);
    EXPECT_NE(fill->pictureSerial(), other) << "the bar's picture is back";
    const uint32_t own = fill->pictureSerial();
    hud()->updateXuli(25);
    EXPECT_EQ(fill->pictureSerial(), own);
    EXPECT_NEAR(fill->getContentSize().width, CCWinRect(0, 0, 0.25f * 498, 19).size.width, 0.01f);

    const struct {
        int facing;
        unsigned transform;
        float anchorX;
    } facings[] = {{CFighter::kFacingLeft, 2, 1}, {CFighter::kFacingRight, 0, 0}};
    for (const auto& f : facings) {
        unit->setDirection(f.facing);
        hud()->updateXuli(50);
        auto* image = dynamic_cast<VIZeridu::SCImage*>(range);
        EXPECT_EQ(image->getTransform(), f.transform) << f.facing;
        EXPECT_FLOAT_EQ(range->getAnchorPoint().x, f.anchorX);
        // At a charge of 50: 600 / 221 is about 2.715, less 1 is 1.715, and half of that gives a
        // scale of about 0.857 on either facing.
        EXPECT_NEAR(range->getScaleX(), 0.5f * (600.0f / 221 - 1), 1e-4);
    }
    // 600 / 75 is the integer 8, so above 25 the map centre moves AutoPos_X(208) ahead of the
    // unit.
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x,
              static_cast<int>(unit->getPosition().x + AutoPos_X(static_cast<float>(26 * (600 / 75)))));
    EXPECT_FLOAT_EQ(hud()->getChargeValue(), 50);

    scene->setScale(1.5f);
    // Closing the bar sets the view back to its least scale and removes both the bar and the range
    // bar.
    hud()->colseXuli();
    EXPECT_FLOAT_EQ(scene->getScale(), scene->getMinScale());
    EXPECT_EQ(uiChild(BattleUIMge::kTagChargeBar), nullptr);
    EXPECT_EQ(unit->getBackUINode()->getChildByTag(BattleUIMge::kTagRangeBar), nullptr);

    // The next shot's bar keeps this one's charge on view; a launched map clears it.
    hud()->createXuli();
    // Part 2 of the next bar shows the last charge, 50, as 0.5 * 498. initBzXuliN sets the stored
    // charge back to 0.
    EXPECT_NEAR(child(uiChild(BattleUIMge::kTagChargeBar), {2})->getContentSize().width,
                CCWinRect(0, 0, 0.5f * 498, 19).size.width, 0.01f);
    hud()->initBzXuliN();
    EXPECT_EQ(hud()->getChargeValue(), 0);
}

TEST_F(BattleTrajectoryTest, TheGuidedLineCoversThenWalksThePathAndLeaves)
{
    draw(10);
    hud()->showLineAniNode();
    ASSERT_NE(uiChild(BattleUIMge::kTagLineCover), nullptr);
    // The cover is still up at 1.25 s and gone by 1.35 s, when the walker appears on the unit's UI
    // node.
    seconds(1.25f);
    EXPECT_NE(uiChild(BattleUIMge::kTagLineCover), nullptr);
    seconds(0.1f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagLineCover), nullptr);
    CCNode* walker = unit->getUINode()->getChildByTag(BattleUIMge::kTagLineWalker);
    ASSERT_NE(walker, nullptr);
    const auto& points = hud()->getTrajectoryPoints();
    // Steps of 0.03 s on frames of 1/60 s: at most two points a frame behind.
    seconds(0.1f);
    const CCPoint at = walker->getPosition();
    bool onPath = false;
    // Starts at point 1, since by this time the walker has left point 0.
    for (size_t i = 1; i < points.size(); ++i)
        onPath = onPath || near(at, points[i]);
    EXPECT_TRUE(onPath) << "the walker stands on the points as stored";
    // The walker is removed once it has walked the path, before 0.5 s more have passed.
    seconds(0.4f);
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleUIMge::kTagLineWalker), nullptr);
}

TEST_F(BattleTrajectoryTest, TimersEndWithTheirNodes)
{
    draw(10);
    hud()->updateBzDrawNode(5, 10);
    hud()->showLineAniNode();
    seconds(0.5f);
    // The release at 0.5 s removes the cover before it would have ended, so no walker ever
    // follows, and the march stays at 0.
    hud()->releaseBattleScreen();
    seconds(1.0f);
    EXPECT_EQ(hud()->getMarchStep(), 0) << "releasing the screen stops the march";
    EXPECT_EQ(unit->getUINode()->getChildByTag(BattleUIMge::kTagLineWalker), nullptr)
        << "a removed cover never brings the walker";

    // The walker and the dots leave with the unit mid-walk and mid-march.
    hud()->updateBzDrawNode(5, 10);
    hud()->showLineAniNode();
    seconds(1.4f);
    // Taking the unit away at 1.4 s, after march step 1 at 0.8 s, removes its dots and ends the
    // march there.
    scene->removeElement(unit);
    unit = nullptr;
    seconds(2);
    EXPECT_EQ(hud()->getMarchStep(), 1) << "the march ends once the dots are gone";
}

TEST_F(BattleTrajectoryTest, DotsShowWhiteInsideThePowerAndBlueBeyond)
{
    // With the trajectory shown and the unit in the window's left half, the dots are drawn on
    // screen so their pixels can be read.
    CMapMgr::getSingleton()->setShowTrajectory(true);
    scene->setPosition(CCPoint(0, 0));
    unit->setPosition(CCPoint(100, kMapHeight - 160));  // the window's left half
    hud()->ScDrawCubicBezier(kP0, CCPoint(50, 40), CCPoint(100, -40), CCPoint(150, 0), 10, 0, unit);
    hud()->updateBzDrawNode(4, 10);
    frames(1);
    int seenInside = 0, seenBeyond = 0;
    for (int i = 1; i < 10; ++i) {
        // The overlay is drawn by the unit inside the map scene.
        const CCPoint at = scene->convertToWorldSpace(dot(i)->convertToWorldSpace(CCPoint(3, 3)));
        // Skips dots that fall outside the 480 by 320 window.
        if (at.x < 0 || at.y < 0 || at.x >= 480 || at.y >= 320)
            continue;
        ++(i <= 4 ? seenInside : seenBeyond);
        const vqtest::Rgba p = pixelAt(at);
        if (i <= 4) {
            EXPECT_TRUE(p.r > 200 && p.g > 200 && p.b > 200) << i << " " << p;
        } else {
            // Dots beyond the charge must read clearly blue: b above r by more than 40 and above
            // g.
            EXPECT_TRUE(p.b > p.r + 40 && p.b > p.g) << i << " " << p;
        }
    }
    EXPECT_GT(seenInside, 0) << "the unit stands in view";
    EXPECT_GT(seenBeyond, 0);
}

}  // namespace

// The firing-curve panel on the battle ground: its points and settings, the handles and the
// hint, the dots it draws (read back as pixels), and the touches given to its handlers directly
// as the touch dispatcher would.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "DrawBzNode.h"
#include "GlobalFunctionScreen.h"

using core2d::CCPoint;

namespace {

constexpr float kW = 200, kH = 100;
const CCPoint kAt(40, 40);  // the panel's place on the running scene

class FiringCurveEditorTest : public vqtest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        if (HasFatalFailure())
            return;
        effectAnimations({}, {{202201, 202201}});
        image("common/img/img1394.png", 6, 6, 0, 255, 0);
        BattleMge::getSingleton()->curveEditorShown = 1;
    }

    // A panel as the battle screens make it, on the running scene above everything.
    DrawBzNode* panel(int samples = 50)
    {
        DrawBzNode* p = DrawBzNode::newdrawBzNode();
        p->setContentSize(core2d::CCSize(kW, kH));
        p->setSampleCount(samples);
        p->setBZpos(CCPoint(0, 0), CCPoint(60, 20), CCPoint(130, -20), CCPoint(200, 0));
        p->setPosition(kAt);
        director()->getRunningScene()->addChild(p, 1000);
        return p;
    }
    CFighter* player(int facing)
    {
        CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 25, 18);
        unit->setDirection(facing);
        BattleMge::getSingleton()->setcurPlayID(7);
        return unit;
    }

    // A set of one touch at the panel's point p.
    core2d::CCSet* touchAt(DrawBzNode* p, CCPoint at)
    {
        const CCPoint view = director()->convertToUI(p->convertToWorldSpace(at));
        auto* touch = new core2d::CCTouch(0, view.x, view.y);
        touch->autorelease();
        auto* set = new core2d::CCSet();
        set->autorelease();
        set->addObject(touch);
        return set;
    }

    // The dots the panel draws, in its own space: the curve's samples (t from 0 by 1/n) through
    // the shifted, mirrored and scaled points, then the end.
    static std::vector<CCPoint> dots(DrawBzNode* p, bool mirrored)
    {
        CCPoint d[4];
        for (int k = 0; k < 4; ++k) {
            const CCPoint c = p->getBZPos(k + 1);
            CCPoint q(c.x, c.y / static_cast<float>(p->getYScale()) + kH / 2.23f);
            if (mirrored)
                q.x = kW - q.x;
            q.x *= p->getDraw_per();
            d[k] = q;
        }
        std::vector<CCPoint> out;
        const float dt = 1.0f / static_cast<float>(p->getSampleCount());
        float t = 0;
        for (int i = 0; i < p->getSampleCount(); ++i, t += dt)
            out.push_back(DrawBzNode::bezierAt(d, t));
        out.push_back(d[3]);
        return out;
    }

    int callbacks = 0;
    core2d::CCNode* reported = nullptr;
};

// The drag-end target.
class EndTarget : public core2d::CCObject {
public:
    void ended(core2d::CCNode* node)
    {
        ++count;
        last = node;
    }
    int count = 0;
    core2d::CCNode* last = nullptr;
};

TEST_F(FiringCurveEditorTest, PointsAndSettingsAreStoredAsTheyAreAskedFor)
{
    DrawBzNode* p = panel();
    p->setYDraw_per(1600);
    EXPECT_EQ(p->getYDraw_per(), 175);
    p->setYDraw_per(40);
    EXPECT_EQ(p->getYDraw_per(), 40);

    const struct {
        int k;
        CCPoint given, got;
    } rows[] = {
        {2, CCPoint(10, 0), CCPoint(10, 0)},
        {2, CCPoint(10, 15), CCPoint(10, 15)},
        {0, CCPoint(5, 5), CCPoint(0, 0)},
        {5, CCPoint(5, 5), CCPoint(0, 0)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.k);
        p->setBZpos(r.k, r.given);
        EXPECT_EQ(p->getBZPos(r.k).x, r.got.x);
        EXPECT_EQ(p->getBZPos(r.k).y, r.got.y);
    }
    p->setBZpos(3, CCPoint(1, 12));  // stored as 12 / 5, the fraction kept
    EXPECT_FLOAT_EQ(p->getBZPos(3).y, 12);

    // No y scale keeps y as given; a negative count of dots is none.
    p->setYScale(0);
    p->setBZpos(4, CCPoint(1, 12));
    EXPECT_EQ(p->getBZPos(4).y, 0) << "reported times a scale of 0";
    p->setSampleCount(-3);
    EXPECT_EQ(p->getSampleCount(), 0);
    frames(1);  // draws the end dot alone
}

TEST_F(FiringCurveEditorTest, HandlesAreMadeOnceAndSitOnTheirDots)
{
    DrawBzNode* p = panel();
    core2d::CCNode* first = p->getChildByTag(DrawBzNode::kTagHandle1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(p->getChildByTag(DrawBzNode::kTagHint), nullptr);
    EXPECT_FALSE(first->getIsVisible());
    EXPECT_FALSE(p->getChildByTag(DrawBzNode::kTagHint)->getIsVisible());
    p->setBZpos(CCPoint(0, 0), CCPoint(60, 10), CCPoint(130, -10), CCPoint(200, 0));
    EXPECT_EQ(p->getChildByTag(DrawBzNode::kTagHandle1), first);
    EXPECT_EQ(p->getChildrenCount(), 4u);

    frames(1);
    const std::vector<CCPoint> d = dots(p, false);
    const int tags[] = {DrawBzNode::kTagHandle1, DrawBzNode::kTagHandle2, DrawBzNode::kTagHandle3};
    const size_t at[] = {16, 33, 50};
    for (int i = 0; i < 3; ++i) {
        core2d::CCNode* handle = p->getChildByTag(tags[i]);
        EXPECT_TRUE(handle->getIsVisible());
        EXPECT_FLOAT_EQ(handle->getPosition().x, d[at[i]].x);
        EXPECT_FLOAT_EQ(handle->getPosition().y, d[at[i]].y);
    }

    // The end dot is held into the band, even from a point far outside it.
    p->setBZpos(4, CCPoint(200, 5000));
    frames(1);
    EXPECT_EQ(p->getChildByTag(DrawBzNode::kTagHandle3)->getPosition().y, AutoPos_Y(175));
    p->setBZpos(4, CCPoint(200, -5000));
    frames(1);
    EXPECT_EQ(p->getChildByTag(DrawBzNode::kTagHandle3)->getPosition().y, 0);

    // The hint slides up and starts over while shown.
    p->showMoveBzimgCall(true);
    core2d::CCNode* hint = p->getChildByTag(DrawBzNode::kTagHint);
    EXPECT_TRUE(hint->getIsVisible());
    const float from = hint->getPosition().y;
    frames(48);
    EXPECT_GT(hint->getPosition().y, from + 60);
    frames(60);
    EXPECT_LT(hint->getPosition().y, from + 120) << "a new pass started";
    p->showMoveBzimgCall(false);
    EXPECT_FALSE(hint->getIsVisible());
}

TEST_F(FiringCurveEditorTest, TheDotsStandWhiteOnTheCurveMirroredForAUnitFacingLeft)
{
    DrawBzNode* p = panel();
    // A curve rising to its end, so that the mirrored one lies elsewhere.
    p->setBZpos(CCPoint(0, 0), CCPoint(60, 50), CCPoint(130, 50), CCPoint(200, 100));
    CFighter* unit = player(CFighter::kFacingRight);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        unit->setDirection(mirrored ? CFighter::kFacingLeft : CFighter::kFacingRight);
        frames(1);
        const std::vector<CCPoint> d = dots(p, mirrored);
        // Away from the handles, which cover their own dots.
        for (size_t i : {size_t(2), size_t(8), size_t(24), size_t(42)}) {
            SCOPED_TRACE(i);
            const CCPoint w = p->convertToWorldSpace(d[i]);
            EXPECT_EQ(readPixel(static_cast<int>(w.x) + 1, static_cast<int>(w.y) + 1), (vqtest::Rgba{255, 255, 255, 255}));
        }
        // Where the other facing would put dot 2, nothing white stands.
        const CCPoint other = p->convertToWorldSpace(dots(p, !mirrored)[2]);
        EXPECT_NE(readPixel(static_cast<int>(other.x) + 1, static_cast<int>(other.y) + 1),
                  (vqtest::Rgba{255, 255, 255, 255}));
    }

    // With the editor not open nothing is drawn and the handles hide.
    BattleMge::getSingleton()->curveEditorShown = 0;
    frames(1);
    const CCPoint w = p->convertToWorldSpace(dots(p, true)[8]);
    EXPECT_NE(readPixel(static_cast<int>(w.x) + 1, static_cast<int>(w.y) + 1), (vqtest::Rgba{255, 255, 255, 255}));
    EXPECT_FALSE(p->getChildByTag(DrawBzNode::kTagHandle2)->getIsVisible());
}

TEST_F(FiringCurveEditorTest, ATouchThatBeganOnThePanelMovesAPointAndReportsItsEnd)
{
    DrawBzNode* p = panel();
    CFighter* unit = player(CFighter::kFacingRight);
    frames(1);
    EndTarget target;
    p->setEndOnButtonMoveClicked(&target, callfuncN_selector(EndTarget::ended));
    // The aim's dots over the unit: gone now, drawn again when the unit redraws its aim.
    const auto aimDots = [unit] { return unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory); };
    unit->getUINode()->removeChildByTag(BattleUIMge::kTagTrajectory, true);

    // Begun outside: not swallowed, its moves change nothing, its end calls nobody.
    core2d::CCSet* outside = touchAt(p, CCPoint(-20, 50));
    p->ccTouchesBegan(outside, nullptr);
    EXPECT_EQ(outside->count(), 1);
    EXPECT_FALSE(p->getTouchedInside());
    p->ccTouchesMoved(touchAt(p, CCPoint(20, 60)), nullptr);
    p->ccTouchesEnded(touchAt(p, CCPoint(20, 60)), nullptr);
    EXPECT_EQ(p->getBZPos(2).y, 20);
    EXPECT_EQ(target.count, 0);

    // Begun inside: swallowed; a small slide over the left part raises point 2 by 1.5 times it.
    core2d::CCSet* inside = touchAt(p, CCPoint(20, 50));
    p->ccTouchesBegan(inside, nullptr);
    EXPECT_EQ(inside->count(), 0);
    EXPECT_TRUE(p->getTouchedInside());
    const float before = p->getBZPos(2).y;
    core2d::CCSet* move = touchAt(p, CCPoint(20, 52));
    p->ccTouchesMoved(move, nullptr);
    EXPECT_EQ(move->count(), 0);
    EXPECT_NEAR(p->getBZPos(2).y, before + 2 * 1.5f * 5, 1e-3);
    EXPECT_EQ(p->getBZPos(3).y, -20);
    EXPECT_EQ(p->getLastTouchPoint().y, 52);
    EXPECT_NE(aimDots(), nullptr) << "the player's unit redrew its aim";

    // A slide that would take the handle out of the band changes nothing, but is followed.
    const float y2 = p->getBZPos(2).y;
    p->ccTouchesMoved(touchAt(p, CCPoint(20, 52 + 400)), nullptr);
    EXPECT_EQ(p->getBZPos(2).y, y2);
    EXPECT_EQ(p->getLastTouchPoint().y, 452);
    p->ccTouchesMoved(touchAt(p, CCPoint(20, 52)), nullptr);
    EXPECT_EQ(p->getBZPos(2).y, y2);

    // A disabled point is not moved: the middle zone's point takes the slide where they overlap.
    p->setSelectMoveNum(false, true, true);
    p->ccTouchesMoved(touchAt(p, CCPoint(52, 54)), nullptr);
    EXPECT_EQ(p->getBZPos(2).y, y2);
    EXPECT_NEAR(p->getBZPos(3).y, -20 + 2 * 1.5f * 5, 1e-3);

    p->ccTouchesEnded(touchAt(p, CCPoint(60, 54)), nullptr);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(target.last, p);
    EXPECT_FALSE(p->getTouchedInside());
}

TEST_F(FiringCurveEditorTest, FacingLeftTheRightPartMovesTheSecondPoint)
{
    DrawBzNode* p = panel();
    player(CFighter::kFacingLeft);
    frames(1);
    p->ccTouchesBegan(touchAt(p, CCPoint(130, 50)), nullptr);
    const float y2 = p->getBZPos(2).y, y4 = p->getBZPos(4).y;
    p->ccTouchesMoved(touchAt(p, CCPoint(130, 51)), nullptr);
    EXPECT_NEAR(p->getBZPos(2).y, y2 + 1.5f * 5, 1e-3);
    EXPECT_EQ(p->getBZPos(4).y, y4);
}

TEST_F(FiringCurveEditorTest, AMovedPointIsBroughtBackTowardItsBand)
{
    DrawBzNode* p = panel();
    p->setYDraw_per(20);
    // Points far above or below the band: each call moves each by one step of AutoPos_Y(5).
    for (float far : {400.0f, -400.0f}) {
        SCOPED_TRACE(far);
        CCPoint a(0, far), b(60, far), c(130, far), d(200, far);
        p->getBZdataCinfo(a, b, c, d);
        const float back = far > 0 ? -AutoPos_Y(5) : AutoPos_Y(5);
        EXPECT_EQ(a.y, far);
        EXPECT_EQ(b.y, far + back);
        EXPECT_EQ(c.y, far + back);
        EXPECT_EQ(d.y, far + back);
    }
    CCPoint a(0, 0), b(60, 400), c(130, 400), d(200, 400);
    // Inside the band nothing moves; without dots nothing at all.
    CCPoint e(60, 0), f(130, 0), g(200, 0);
    p->getBZdataCinfo(a, e, f, g);
    EXPECT_EQ(e.y + f.y + g.y, 0);
    p->setSampleCount(0);
    p->getBZdataCinfo(a, b, c, d);
    EXPECT_EQ(b.y, 400);
}

}  // namespace

// The aiming trajectory over the acting unit (dots, the power marker, the march, the power
// display of a flying shot), the charge bar and the guided line of a skill.
#include <algorithm>
#include <climits>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CCArray.h"
#include "CCCachedCast.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "QZMainScene.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCImage.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

constexpr const char* kDotImage = "img/img1395.png";
constexpr float kMarchSeconds = 0.8f;
constexpr float kWalkerStep = 0.03f;
constexpr float kBarWidth = 498;

core2d::ccColor4B blueDot(int alpha)
{
    return core2d::ccc4(21, 137, 255, static_cast<uint8_t>(std::max(40, alpha)));
}

VIZeridu::SCImage* imageOf(CCNode* node)
{
    return core2d::cachedCast<VIZeridu::SCImage>(node);
}

VIZeridu::SCImage* childImage(CCNode* parent, int tag)
{
    return parent ? imageOf(parent->getChildByTag(tag)) : nullptr;
}

// Calls f(index, dot) for every child of parent whose tag is a dot index below n. One pass over
// the children: a lookup by tag for each dot would walk them once per dot, on every touch move
// and every frame of a flight.
template <class F>
void forEachDot(CCNode* parent, int n, F&& f)
{
    core2d::CCArray* children = parent ? parent->getChildren() : nullptr;
    if (!children)
        return;
    const unsigned count = children->count();
    for (unsigned k = 0; k < count; ++k) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(k));
        const int tag = child->getTag();
        if (tag >= 0 && tag < n)
            f(tag, child);
    }
}

}  // namespace

CCPoint BattleUIMge::trajectoryPoint(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3,
                                     unsigned i, unsigned n)
{
    const float fn = static_cast<float>(n);
    const float fi = static_cast<float>(i);
    const float t = fi / fn;
    const float u = 1 - t;
    const float x = p0.x + fi * (p3.x - p0.x) / fn;
    const float y = u * u * u * p0.y + 3 * t * u * u * p1.y + 3 * t * t * u * p2.y + t * t * t * p3.y;
    return CCPoint(x, y);
}

VIZeridu::SCNode* BattleUIMge::trajectoryNode()
{
    CFighter* unit = currentUnit();
    VIZeridu::SCNode* overlay = unit ? unit->getUINode() : nullptr;
    if (!overlay) {
        trajectory = nullptr;
        return nullptr;
    }
    // The node kept from the last draw or lookup while it is still the current unit's; it is
    // only ever an SCNode (checked when it was kept).
    if (trajectory && trajectory->getParent() == overlay && trajectory->getTag() == kTagTrajectory)
        return static_cast<VIZeridu::SCNode*>(trajectory.get());
    auto* found = dynamic_cast<VIZeridu::SCNode*>(overlay->getChildByTag(kTagTrajectory));
    trajectory = found;
    return found;
}

CCNode* BattleUIMge::trajectoryOn(CCNode* overlay)
{
    if (!overlay)
        return nullptr;
    if (trajectory && trajectory->getParent() == overlay && trajectory->getTag() == kTagTrajectory)
        return trajectory.get();
    return overlay->getChildByTag(kTagTrajectory);
}

VIZeridu::SCNode* BattleUIMge::powerNode(VIZeridu::SCNode* node)
{
    return node ? dynamic_cast<VIZeridu::SCNode*>(node->getChildByTag(kTagTrajectory)) : nullptr;
}

void BattleUIMge::setDotLook(CCNode* dot, bool inside, int k)
{
    VIZeridu::SCImage* image = imageOf(dot);
    if (!image)
        return;
    image->setScale(inside ? 1.0f : 0.6f);
    image->setImageColor(inside ? core2d::ccc4(255, 255, 255, 200) : blueDot(125 - 2 * k));
}

void BattleUIMge::stopMarch()
{
    if (marchScheduled)
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleUIMge::marchTick), this);
    marchScheduled = false;
    marching = false;
}

void BattleUIMge::forgetMarchSchedule()
{
    if (BattleUIMge* hud = BattleContext::running().hudIfMade())
        hud->marchScheduled = false;
}

void BattleUIMge::marchTick(float dt)
{
    if (!marching) {
        stopMarch();
        return;
    }
    // A 0.8 s timer that restarts without leaving the scheduler: the first tick after a
    // restart counts from 0, a late tick does not catch up.
    if (marchElapsed < 0)
        marchElapsed = 0;
    else
        marchElapsed += dt;
    if (marchElapsed < kMarchSeconds)
        return;
    marchElapsed = 0;
    moveBzDrawNode(kMarchSeconds);
}

void BattleUIMge::ScDrawCubicBezier(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3,
                                    unsigned n, unsigned, CFighter* unit)
{
    VIZeridu::SCNode* overlay = unit ? unit->getUINode() : nullptr;
    if (!overlay)
        return;
    // A negative range arrives as a huge count: no dots then; a huge range is held.
    if (n > static_cast<unsigned>(INT_MAX))
        n = 0;
    n = std::min(n, kMaxDots);
    const bool showAll = CMapMgr::getSingleton()->getShowTrajectory();

    CCNode* node = trajectory && trajectory->getParent() == overlay && trajectory->getTag() == kTagTrajectory
                       ? trajectory.get()
                       : overlay->getChildByTag(kTagTrajectory);
    if (node && node != trajectory.get())
        trajectory = dynamic_cast<VIZeridu::SCNode*>(node);
    if (node)
        node->setIsVisible(true);
    if (node && n == points.size()) {
        // The same four points give the same path: a drag keeps its aim over many moves.
        // Compared in place, coordinate by coordinate: the points were just written by the
        // caller, and reading them back whole would wait on those writes.
        const auto same = [](const CCPoint& a, const CCPoint& b) { return a.x == b.x && a.y == b.y; };
        bool moved = false;
        if (!same(p0, pointsFrom[0]) || !same(p1, pointsFrom[1]) || !same(p2, pointsFrom[2]) ||
            !same(p3, pointsFrom[3])) {
            for (unsigned i = 0; i < n; ++i) {
                const CCPoint p = trajectoryPoint(p0, p1, p2, p3, i, n);
                moved = moved || p.x != points[i].x || p.y != points[i].y;
                points[i] = p;
            }
            pointsFrom[0] = p0;
            pointsFrom[1] = p1;
            pointsFrom[2] = p2;
            pointsFrom[3] = p3;
        }
        // Dots already standing at the same points (every drag move of an unchanged aim) are
        // only shown.
        const bool placed = steadyDots == node && !moved;
        if (steadyDots != node)
            steadyDots = nullptr;  // the points now are this node's
        if (placed && !showAll)
            return;
        const CCPoint k = AutoPos(1, 1);
        forEachDot(node, static_cast<int>(n), [&](int i, CCNode* dot) {
            if (showAll)
                dot->setIsVisible(true);
            if (!placed) {
                const CCPoint& p = points[static_cast<size_t>(i)];
                dot->setPosition(CCPoint(p.x * k.x, p.y * k.y));
            }
        });
        return;
    }

    overlay->removeChildByTag(kTagTrajectory, true);
    trajectory = nullptr;
    points.clear();
    VIZeridu::SCDragNode* outer = VIZeridu::SCDragNode::node();
    VIZeridu::SCDragNode* inner = VIZeridu::SCDragNode::node();
    outer->setContentSize(CCWinSize(1, 1));
    outer->setTag(kTagTrajectory);
    inner->setContentSize(core2d::CCSize(1, 1));
    inner->setTag(kTagTrajectory);
    outer->addChild(inner);
    points.reserve(n);
    pointsFrom[0] = p0;
    pointsFrom[1] = p1;
    pointsFrom[2] = p2;
    pointsFrom[3] = p3;
    for (unsigned i = 0; i < n; ++i) {
        const CCPoint p = trajectoryPoint(p0, p1, p2, p3, i, n);
        points.push_back(p);
        const CCPoint at = AutoPos(p.x, p.y);
        VIZeridu::SCImage* dot = VIZeridu::SCImage::imageWithFile(kDotImage);
        if (!dot)
            continue;
        dot->setPosition(at);
        dot->setScale(0.6f);
        dot->setImageColor(blueDot(255 - 4 * static_cast<int>(i)));
        dot->setTag(static_cast<int>(i));
        dot->setIsVisible(showAll);
        outer->addChild(dot);
        if (VIZeridu::SCImage* copy = VIZeridu::SCImage::imageWithFile(kDotImage)) {
            copy->setTag(static_cast<int>(i));
            copy->setIsVisible(false);
            copy->setPosition(at);
            inner->addChild(copy);
        }
    }
    if (VIZeridu::SCArmatureNode* marker = VIZeridu::SCArmatureNode::createWithJsonFile("object_1048")) {
        marker->playWithName("object_1048_01");
        marker->setAnchorPoint(CCPoint(0.5f, 0.5f));
        marker->setPosition(CCPoint(0, 0));
        marker->setScale(2);
        marker->setIsVisible(false);
        outer->addChild(marker, 1000, kTagPowerMarker);
        powerMarker = marker;
    }
    unit->addChild(outer);
    if (outer->getParent() == overlay)
        trajectory = outer;
    steadyDots = outer;
    lookActive = lookCount = -1;
}

CCNode* BattleUIMge::markerOf(CCNode* node)
{
    if (powerMarker && powerMarker->getParent() == node && powerMarker->getTag() == kTagPowerMarker)
        return powerMarker.get();
    CCNode* marker = node->getChildByTag(kTagPowerMarker);
    powerMarker = marker;
    return marker;
}

void BattleUIMge::placeMarker(VIZeridu::SCNode* node, int dotIndex)
{
    CCNode* marker = markerOf(node);
    // The dots stand in their order after the power-display node: the dot is looked up only
    // when it is not at its place.
    CCNode* dot = nullptr;
    if (core2d::CCArray* children = node->getChildren()) {
        const unsigned at = static_cast<unsigned>(dotIndex) + 1;
        if (dotIndex >= 0 && at < children->count()) {
            auto* candidate = static_cast<CCNode*>(children->objectAtIndex(at));
            if (candidate->getTag() == dotIndex)
                dot = candidate;
        }
    }
    if (!dot)
        dot = node->getChildByTag(dotIndex);
    if (!marker || !dot)
        return;
    const core2d::CCSize size = dot->getContentSize();
    const CCPoint at = dot->getPosition();
    // The pop runs again from its start on this marker. While it still runs there (every move
    // of a drag) it restarts in place; one that another marker may still be running is left to
    // it (the target is only compared).
    core2d::CCNode* last = markerPop ? markerPop->getTarget() : nullptr;
    const bool restartInPlace = last == marker && marker->numberOfRunningActions() == 1;
    if (!restartInPlace)
        marker->stopAllActions();
    // A marker already standing there (every move within one dot) is not placed again.
    const CCPoint place(at.x + size.width / 2, at.y + size.height / 2);
    const CCPoint& now = marker->getPosition();
    if (now.x != place.x || now.y != place.y)
        marker->setPosition(place);
    marker->setIsVisible(true);
    marker->setScale(0.001f);
    if (restartInPlace) {
        markerPop->startWithTarget(marker);
        return;
    }
    if (!markerPop || (last && last != marker))
        markerPop = core2d::CCSequence::actions(core2d::CCDelayTime::actionWithDuration(0.5f),
                                                core2d::CCScaleTo::actionWithDuration(0.01f, 2), nullptr);
    marker->runAction(markerPop.get());
}

void BattleUIMge::updateBzDrawNode(int active, int n)
{
    // The march stops here; its per-frame tick stays scheduled for the restart below (it
    // unschedules itself at its next tick when no march follows).
    marching = false;
    VIZeridu::SCNode* node = trajectoryNode();
    if (!node)
        return;
    node->setIsVisible(true);
    if (CCNode* marker = markerOf(node))
        marker->setIsVisible(false);
    activeDot = active;
    const int m = std::min(n, static_cast<int>(points.size()));
    // Steady dots already shown for this charge (a drag move within one dot) keep their looks.
    const bool steady = steadyDots == node && lookCount == m;
    const bool shown = steady && lookActive == active;
    // Steady dots shown for another charge (a drag move into the next dot) stand where they
    // should already: only the dots between the two charges change their look.
    const bool shifted = steady && !shown && lookActive > 0 && active > 0;
    const int from = std::min(lookActive, active), to = std::max(lookActive, active);
    lookActive = active;
    lookCount = m;
    if (active == 0) {
        if (!shown)
            forEachDot(node, m, [this](int j, CCNode* dot) { setDotLook(dot, false, j); });
        return;
    }
    if (shifted) {
        forEachDot(node, m, [&](int j, CCNode* dot) {
            if (j > from && j <= to)
                setDotLook(dot, j <= active, j);
        });
    } else if (!shown) {
        const CCPoint k = AutoPos(1, 1);
        forEachDot(node, m, [&](int j, CCNode* dot) {
            const CCPoint& p = points[static_cast<size_t>(j)];
            dot->setPosition(CCPoint(p.x * k.x, p.y * k.y));
            dot->stopAllActions();
            setDotLook(dot, j <= active, j);
        });
    }
    steadyDots = node;
    if (m > 0)
        placeMarker(node, m - 1 <= active ? m - 1 : active + 1);
    marchStep = 0;
    marchElapsed = -1;
    marching = true;
    // Put on the scheduler once; the drag's later moves find it there.
    if (!marchScheduled) {
        core2d::CCDirector::sharedDirector()->addPurgeHook(core2d::kCCPurgeScheduler, &BattleUIMge::forgetMarchSchedule);
        core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(BattleUIMge::marchTick), this, 0,
                                                                 false);
        marchScheduled = true;
    }
}

void BattleUIMge::moveBzDrawNode(float)
{
    VIZeridu::SCNode* node = trajectoryNode();
    if (!node) {
        stopMarch();  // the dots are gone: nothing left to march
        return;
    }
    node->setIsVisible(true);
    steadyDots = nullptr;  // the dots move off their points
    ++marchStep;
    const int n = static_cast<int>(points.size());
    const int a = activeDot;
    if (n == 0)
        return;
    const CCPoint start = AutoPos(points[0].x, points[0].y);
    forEachDot(node, n, [&](int i, CCNode* dot) {
        int m = (i + marchStep) % n;
        if (m == n - 1 || m == 0) {
            if (m == n - 1 || !CCPoint::CCPointEqualToPoint(dot->getPosition(), start)) {
                dot->stopAllActions();
                dot->setPosition(start);
            }
            m = 0;
        } else {
            dot->stopAllActions();
            dot->runAction(core2d::CCMoveTo::actionWithDuration(kMarchSeconds, AutoPos(points[m].x, points[m].y)));
        }
        const bool inside = a == n || (i <= a && m <= a);
        setDotLook(dot, inside, m);
    });
}

void BattleUIMge::drawD(int percent)
{
    VIZeridu::SCNode* node = trajectoryNode();
    VIZeridu::SCNode* inner = powerNode(node);
    if (!inner)
        return;
    node->setIsVisible(true);
    inner->setIsVisible(true);
    const int n = static_cast<int>(points.size());
    shownDots = static_cast<int>(static_cast<int64_t>(percent) * n / 100);
    forEachDot(inner, n, [&](int i, CCNode* dot) {
        dot->setPosition(AutoPos(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y));
        dot->setIsVisible(i <= shownDots);
        if (i <= shownDots)
            setDotLook(dot, true, i);
    });
}

void BattleUIMge::statBz()
{
    VIZeridu::SCNode* node = trajectoryNode();
    VIZeridu::SCNode* inner = powerNode(node);
    if (!inner)
        return;
    node->setIsVisible(true);
    forEachDot(inner, static_cast<int>(points.size()), [&](int i, CCNode* dot) {
        dot->setIsVisible(i <= shownDots);
        if (i <= shownDots)
            setDotLook(dot, false, i);
    });
}

void BattleUIMge::stopBz()
{
    stopMarch();
    VIZeridu::SCNode* node = trajectoryNode();
    if (!node)
        return;
    node->setIsVisible(true);
    VIZeridu::SCNode* inner = powerNode(node);
    for (CCNode* set : {static_cast<CCNode*>(node), static_cast<CCNode*>(inner)})
        forEachDot(set, static_cast<int>(points.size()), [this](int i, CCNode* dot) {
            dot->stopAllActions();
            dot->setPosition(AutoPos(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y));
            dot->setIsVisible(false);
        });
    steadyDots = node;
}

// ---- charge bar ----

void BattleUIMge::initBzXuliN()
{
    chargeValue = 0;
}

void BattleUIMge::createXuli()
{
    const Hero* hero = Hero::getSingleton();
    if (hero->torpedoLimit > 0 && hero->torpedoesUsed >= hero->torpedoLimit)
        return;
    CFighter* unit = currentUnit();
    if (!unit)
        return;
    unit->removeItemIcon();
    if (VIZeridu::SCNode* ui = uiNode()) {
        ui->removeChildByTag(kTagChargeBar, true);
        chargeBar = chargeFill = chargeHead = nullptr;
        const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
        if (VIZeridu::SCImage* frame = VIZeridu::SCImage::imageWithFile("newimg/img1870.pn")) {
            chargeBar = frame;
            frame->setTag(kTagChargeBar);
            frame->setAnchorPoint(CCPoint(0.5f, 0));
            frame->setPosition(CCPoint(win.width * 0.5f, win.height * 0.7f));
            ui->addChild(frame);
            // The previous shot's charge stays on view under the new one.
            float w = chargeValue / 100 * kBarWidth;
            if (w <= 0)
                w = 1;
            if (VIZeridu::SCImage* previous = VIZeridu::SCImage::imageWithFile("newimg/img1872.pn", CCWinRect(0, 0, w, 19))) {
                previous->setPosition(AutoPos(2, 2));
                frame->addChild(previous, 0, 2);
            }
            if (VIZeridu::SCImage* fill =
                    VIZeridu::SCImage::imageWithFile("newimg/img1871.pn", core2d::CCRect(0, 0, 1, 27))) {
                fill->setPosition(CCPoint(2, 2));
                frame->addChild(fill, 0, 1);
                chargeFill = fill;
                chargeFillPicture = fill->pictureSerial();
            }
            if (VIZeridu::SCImage* head = VIZeridu::SCImage::imageWithFile("newimg/img1873.pn")) {
                head->setPosition(AutoPos(2, 2));
                head->setAnchorPoint(CCPoint(0.5f, 0));
                frame->addChild(head, 0, 3);
                chargeHead = head;
            }
        }
    }
    if (VIZeridu::SCNode* back = unit->getBackUINode()) {
        back->removeChildByTag(kTagRangeBar, true);
        rangeImage = nullptr;
        if (VIZeridu::SCImage* range = VIZeridu::SCImage::imageWithFile("newimg/img1864.pn")) {
            rangeImage = range;
            range->setAnchorPoint(CCPoint(0, 0.5f));
            range->setPosition(AutoPos(-80, 0));
            range->setScale(2);
            range->setTag(kTagRangeBar);
            range->setIsVisible(false);
            back->addChild(range);
        }
    }
}

void BattleUIMge::updateXuli(float charge)
{
    // The map scene is only needed once the charge moves the view.
    updateXuli(charge, charge > 25 ? mapScene() : nullptr);
}

void BattleUIMge::updateXuli(float charge, VIZeridu::SCMainScene* shown)
{
    chargeValue = charge;
    const float b = charge / 100;
    // The layout's two scales, fetched once for the bar, its head and the view's lead.
    const CCPoint k = AutoPos(1, 1);
    // The bar made at touch-down while it is up; otherwise the one the UI node holds.
    const bool barUp = chargeBar && chargeBar->getParent();
    CCNode* bar = barUp ? chargeBar.get() : nullptr;
    if (!barUp)
        if (VIZeridu::SCNode* ui = uiNode())
            bar = ui->getChildByTag(kTagChargeBar);
    if (bar) {
        const bool fillKept = barUp && chargeFill && chargeFill->getParent() == bar;
        VIZeridu::SCImage* fill =
            fillKept ? static_cast<VIZeridu::SCImage*>(chargeFill.get()) : childImage(bar, 1);
        // Member by member: every caller holds the charge within 0-100, so the checking
        // constructor would have nothing to catch.
        core2d::CCRect cut;
        cut.size = core2d::CCSize(b * kBarWidth * k.x, 19 * k.y);
        if (fill && !(fillKept && fill->pictureSerial() == chargeFillPicture && fill->recutImage(cut))) {
            fill->setImage("newimg/img1871.pn", cut);
            if (fillKept)
                chargeFillPicture = fill->pictureSerial();
        }
        CCNode* head = barUp && chargeHead && chargeHead->getParent() == bar ? chargeHead.get() : bar->getChildByTag(3);
        if (head)
            head->setPosition(CCPoint(b * kBarWidth * k.x, 2 * k.y));
    }
    CFighter* unit = currentUnit();
    if (!unit)
        return;
    const bool facingLeft = unit->getDirection() == CFighter::kFacingLeft;
    const int range = unit->getskillDist();
    if (!barRangeSet || range != barRange) {
        barRangeSet = true;
        barRange = range;
        barRangeStretch = static_cast<float>(range) / 221 - 1;
        barRangeLead = range / 75;
    }
    VIZeridu::SCNode* back = unit->getBackUINode();
    VIZeridu::SCImage* rangeBar = rangeImage && back && rangeImage->getParent() == back
                                      ? static_cast<VIZeridu::SCImage*>(rangeImage.get())
                                      : childImage(back, kTagRangeBar);
    if (rangeBar) {
        rangeBar->setAnchorPoint(CCPoint(facingLeft ? 1.0f : 0.0f, 0.5f));
        rangeBar->setTransform(facingLeft ? 2 : 0);
        rangeBar->setScaleX(b * barRangeStretch);
    }
    if (shown && charge > 25) {
        const float shift = static_cast<float>(static_cast<int>(charge - 24) * barRangeLead) * k.x;
        const CCPoint at = unit->getPosition();
        const float x = facingLeft ? at.x - shift : at.x + shift;
        CMapMgr::getSingleton()->initMapCenterPosition(shown, static_cast<int>(x), static_cast<int>(at.y));
    }
    lastCharge = charge;
    unit->drawBzLineNode(static_cast<int>(charge));
}

void BattleUIMge::colseXuli()
{
    if (QZMainScene* map = CMapMgr::getSingleton()->getQZMainScene())
        map->setScale(map->getMinScale());
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagChargeBar, true);
    if (CFighter* unit = currentUnit())
        if (VIZeridu::SCNode* back = unit->getBackUINode())
            back->removeChildByTag(kTagRangeBar, true);
    chargeBar = chargeFill = chargeHead = rangeImage = nullptr;
}

// ---- guided line ----

void BattleUIMge::showLineAniNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    walkerIndex = 0;
    ui->removeChildByTag(kTagLineCover, true);
    VIZeridu::SCDragNode* cover = VIZeridu::SCDragNode::node();
    cover->setBackgroundColor(core2d::ccc4(0, 0, 0, 180));
    cover->setTag(kTagLineCover);
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    if (VIZeridu::SCArmatureNode* look = VIZeridu::SCArmatureNode::createWithJsonFile("object_1031")) {
        look->playWithIndex(0);
        look->setAnchorPoint(CCPoint(0.5f, 0.5f));
        look->setPosition(CCPoint(win.width / 2, win.height / 2));
        cover->addChild(look);
    }
    ui->addChild(cover, -1);
    cover->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(1.3f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::showLineNode)), nullptr));
}

void BattleUIMge::showLineNode(CCNode*)
{
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagLineCover, true);
    CFighter* unit = currentUnit();
    VIZeridu::SCNode* overlay = unit ? unit->getUINode() : nullptr;
    if (!overlay)
        return;
    overlay->removeChildByTag(kTagLineWalker, true);
    VIZeridu::SCDragNode* walker = VIZeridu::SCDragNode::node();
    walker->setContentSize(CCWinSize(10, 10));
    walker->setTag(kTagLineWalker);
    if (!points.empty())
        walker->setPosition(points[0]);
    if (VIZeridu::SCArmatureNode* look = VIZeridu::SCArmatureNode::createWithJsonFile("object_1032")) {
        look->playWithIndex(0);
        look->setAnchorPoint(CCPoint(0.5f, 0.5f));
        const core2d::CCSize size = walker->getContentSize();
        look->setPosition(CCPoint(size.width / 2, size.height / 2));
        walker->addChild(look);
    }
    overlay->addChild(walker);
    walker->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(kWalkerStep),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::setbzLineNode)), nullptr));
}

void BattleUIMge::setbzLineNode(CCNode* walker)
{
    // The walker the step ran on: once it is off the stage nothing is left to walk.
    if (!walker || !walker->getParent())
        return;
    ++walkerIndex;
    if (walkerIndex >= 0 && static_cast<size_t>(walkerIndex) < points.size()) {
        walker->setPosition(points[static_cast<size_t>(walkerIndex)]);
        walker->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(kWalkerStep),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::setbzLineNode)), nullptr));
        return;
    }
    walker->removeFromParentAndCleanup(true);
}

/*
 * Shows a cubic Bezier curve as a trail of dots on a battle panel, with three animated handles:
 * two on the curve near 32% and 66% of its samples and one at its end. Control points are kept in
 * controlPoints and drawn lifted, mirrored when the current fighter faces left, and stretched by
 * draw_per. A drag that began on the panel moves the point behind the handle whose zone it is in.
 * getBZdataCinfo then nudges the points to keep the curve inside the band set by setYDraw_per, and
 * the end of the drag calls the native target. Drawing happens only while the battle manager's
 * curveEditorShown is non-zero.
 */
#include "DrawBzNode.h"

#include <vector>

#include "BattleMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CFighter.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCDraw.h"
#include "SCImage.h"

using core2d::CCPoint;
using core2d::CCRect;

namespace {

constexpr int kHandleAnimation = 202201;
constexpr float kHandleFps = 15;
// Start x of handles 1 and 2 as shares of the panel width; handle 3 starts at the right edge.
constexpr float kHandle1At = 0.276f, kHandle2At = 0.628f;
// Sample shares that carry handles 1 and 2: with 50 samples, samples 16 and 33.
constexpr float kDot1Share = 0.32f, kDot2Share = 0.66f;
// The hint starts 20 left of and 30 below handle 1's start, and rises to 120 above the middle over
// 1.6 seconds.
constexpr float kHintDx = -20, kHintDy = -30, kHintRise = 120, kHintSeconds = 1.6f;
constexpr const char* kHintImage = "img/img1394.pn";
// A finger moving 10 points moves a point by 15.
constexpr float kRaiseFactor = 1.5f;
constexpr int kBandTop = 175;      // design units
constexpr int kBandCentre = 87;
constexpr int kBandStep = 5;
// With a content height of 223, every point is drawn 100 points above its stored y.
constexpr float kCurveLift = 2.23f;  // the curve stands at content height / this
// Zones start at 0, 35% and 70% of the scaled width and are each 40% wide, so they overlap; the
// first matching zone whose point is enabled takes the drag.
constexpr float kZoneWidth = 0.4f, kZone2At = 0.35f, kZone3At = 0.7f;
const core2d::ccColor4B kDotColour = {255, 255, 255, 255};

// The dot clamped into the band 0 .. top.
void clampDot(CCPoint& dot, float top)
{
    if (dot.y > top)
        dot.y = top;
    else if (dot.y < 0)
        dot.y = 0;
}

void drawDot(const CCPoint& dot)
{
    // Each dot is a 2 x 2 point polygon in kDotColour.
    VIZeridu::SCDraw::drawPolygon(CCRect(dot.x, dot.y, 2, 2), kDotColour, 2);
}

bool inside(const CCRect& r, const CCPoint& p)
{
    return core2d::CCRect::CCRectContainsPoint(r, p);
}

}  // namespace

DrawBzNode::~DrawBzNode() = default;

DrawBzNode* DrawBzNode::newdrawBzNode()
{
    auto* panel = new DrawBzNode();
    // Deleted outright on a failed init since it is not yet autoreleased; touches are enabled only
    // for a panel that succeeded.
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->setTouchEnabled(true);
    panel->autorelease();
    return panel;
}

CCPoint DrawBzNode::bezierAt(const CCPoint* d, float t)
{
    const float u = 1 - t;
    // Bernstein weights of the cubic: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, giving (d0 + 3 d1
    // + 3 d2 + d3) / 8. d must hold four points.
    const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, e = t * t * t;
    return CCPoint(a * d[0].x + b * d[1].x + c * d[2].x + e * d[3].x, a * d[0].y + b * d[1].y + c * d[2].y + e * d[3].y);
}

// ---- the points ----

void DrawBzNode::setBZpos(const CCPoint& p1, const CCPoint& p2, const CCPoint& p3, const CCPoint& p4)
{
    const CCPoint given[4] = {p1, p2, p3, p4};
    for (int k = 0; k < 4; ++k)
        controlPoints[k] = CCPoint(given[k].x, storedY(given[k].y));
    // initbutton returns at once when all three handles exist, so only the first call builds them.
    initbutton();
}

void DrawBzNode::setBZpos(int k, const CCPoint& p)
{
    // k counts from 1; outside 1 to 4 nothing is stored, though initbutton still runs.
    if (k >= 1 && k <= 4)
        controlPoints[k - 1] = CCPoint(p.x, storedY(p.y));
    initbutton();
}

CCPoint DrawBzNode::getBZPos(int k) const
{
    if (k < 1 || k > 4)
        return CCPoint(0, 0);
    const CCPoint& p = controlPoints[k - 1];
    return CCPoint(p.x, p.y * static_cast<float>(yScale));
}

void DrawBzNode::setYDraw_per(int v)
{
    // Capped at 175 from above only; halfBand uses half of it.
    yDraw_per = v <= kBandTop ? v : kBandTop;
}

void DrawBzNode::setSelectMoveNum(bool a, bool b, bool c)
{
    // The flags gate handles 1 to 3, which move control points 2 to 4; point 1 is never dragged.
    handleMoveEnabled[0] = a;
    handleMoveEnabled[1] = b;
    handleMoveEnabled[2] = c;
}

void DrawBzNode::setEndOnButtonMoveClicked(core2d::CCObject* target, core2d::SEL_CallFuncN selector)
{
    endMoveTarget = target;
    endMoveSelector = selector;
}

// ---- handles and the hint ----

void DrawBzNode::initbutton()
{
    if (getChildByTag(kTagHandle1) && getChildByTag(kTagHandle2) && getChildByTag(kTagHandle3))
        return;
    // The width is cut to a whole number of points for the handle places.
    const float w = static_cast<float>(static_cast<int>(getContentSize().width));
    const float h = getContentSize().height;
    VIZeridu::SCAnimationFactory* factory = VIZeridu::SCAnimationFactory::getSingleton();
    std::vector<VIZeridu::SCAnimation*> copies;
    for (int i = 0; i < 4; ++i) {
        VIZeridu::SCAnimation* copy =
            factory->generateAnimationFormPlist(kHandleAnimation, kHandleAnimation, VIZeridu::EnumFrameAnchorCenter);
        // All four copies must be made; any failure leaves the panel without handles or hint.
        if (!copy)
            return;
        copy->setFPS(kHandleFps);
        copies.push_back(copy);
    }
    const CCPoint places[3] = {CCPoint(w * kHandle1At, h * 0.5f), CCPoint(w * kHandle2At, h * 0.5f),
                               CCPoint(w, h * 0.5f)};
    const int tags[3] = {kTagHandle1, kTagHandle2, kTagHandle3};
    for (int i = 0; i < 3; ++i) {
        VIZeridu::SCAnimationNode* handle = VIZeridu::SCAnimationNode::nodeWithAnimation(copies[i]);
        if (!handle)
            continue;
        handle->setTag(tags[i]);
        handle->setAnchorPoint(CCPoint(0.5f, 0.5f));
        handle->setPosition(places[i]);
        // Handles stay hidden until draw shows them.
        handle->setIsVisible(false);
        addChild(handle, 0, tags[i]);
    }
    const VIZeridu::SCString path = resPath(nullptr, kHintImage);
    if (!path.isEmpty())
        if (VIZeridu::SCImage* hint = VIZeridu::SCImage::imageWithFile(path.getData(), false)) {
            hint->setPosition(CCPoint(w * kHandle1At + kHintDx, h * 0.5f + kHintDy));
            hint->setAnchorPoint(CCPoint(0.5f, 0.5f));
            addChild(hint, 0, kTagHint);
        }
    // The hint starts hidden; showMoveBzimgCall(true) starts its loop.
    if (core2d::CCNode* hint = getChildByTag(kTagHint))
        hint->setIsVisible(false);
}

void DrawBzNode::showMoveBzimgCall(bool show)
{
    core2d::CCNode* hint = getChildByTag(kTagHint);
    if (!hint)
        return;
    if (!show) {
        hint->setIsVisible(false);
        return;
    }
    // A hint already showing already has its loop, so a second call does not start another.
    if (hint->getIsVisible())
        return;
    hint->setIsVisible(true);
    moveBzimgCall(this);
}

void DrawBzNode::moveBzimgCall(core2d::CCNode*)
{
    // Each pass puts the hint back at its start, moves it up and then calls itself again; hiding
    // the hint ends the loop at its next pass. With a height of 100 it rises from 20 to 170.
    core2d::CCNode* hint = getChildByTag(kTagHint);
    if (!hint || !hint->getIsVisible())
        return;
    const float w = getContentSize().width, h = getContentSize().height;
    hint->setPosition(CCPoint(w * kHandle1At + kHintDx, h * 0.5f + kHintDy));
    hint->runAction(core2d::CCSequence::actionOneTwo(
        core2d::CCMoveTo::actionWithDuration(kHintSeconds, CCPoint(w * kHandle1At + kHintDx, h * 0.5f + kHintRise)),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(DrawBzNode::moveBzimgCall))));
}

// ---- drawing ----

bool DrawBzNode::mirrored()
{
    CFighter* player = BattleMge::getSingleton()->getcurPlay();
    return player && player->getDirection() == CFighter::kFacingLeft;
}

void DrawBzNode::draw()
{
    core2d::CCNode* handles[3] = {getChildByTag(kTagHandle1), getChildByTag(kTagHandle2), getChildByTag(kTagHandle3)};
    const bool allHandles = handles[0] && handles[1] && handles[2];
    // While the panel is hidden or the editor flag is 0, the handles are hidden (only when all
    // three exist) and nothing is drawn, not even the base node.
    if (!isVisible() || BattleMge::getSingleton()->curveEditorShown == 0) {
        if (allHandles)
            for (core2d::CCNode* handle : handles)
                handle->setIsVisible(false);
        return;
    }
    const bool flip = mirrored();
    const float w = getContentSize().width, h = getContentSize().height;
    for (int k = 0; k < 4; ++k) {
        // Worked example: on a 300-wide panel with draw_per 1, a point at x 60 is drawn at 240
        // when mirrored.
        CCPoint p(controlPoints[k].x, controlPoints[k].y + h / kCurveLift);
        if (flip)
            p.x = w - p.x;
        p.x *= draw_per;
        drawPoints[k] = p;
    }
    if (allHandles)
        for (core2d::CCNode* handle : handles)
            handle->setIsVisible(true);
    const float top = AutoPos_Y(kBandTop);
    // t steps by 1/sampleCount from 0 and stops short of 1, so the end point is drawn on its own
    // below.
    if (sampleCount > 0) {
        const int a = static_cast<int>(static_cast<float>(sampleCount) * kDot1Share);
        const int b = static_cast<int>(static_cast<float>(sampleCount) * kDot2Share);
        const float dt = 1.0f / static_cast<float>(sampleCount);
        float t = 0;
        for (int i = 0; i < sampleCount; ++i, t += dt) {
            CCPoint dot = bezierAt(drawPoints, t);
            if (i == a && handles[0]) {
                // Only the dots under handles 1 and 2 are clamped into the band; the others are
                // drawn where they fall.
                clampDot(dot, top);
                handles[0]->setPosition(dot);
            }
            if (i == b && handles[1]) {
                clampDot(dot, top);
                handles[1]->setPosition(dot);
            }
            drawDot(dot);
        }
    }
    CCPoint end = drawPoints[3];
    clampDot(end, top);
    drawDot(end);
    if (handles[2])
        handles[2]->setPosition(end);
    // Base drawing comes after the curve.
    SCDragNode::draw();
}

// ---- touches ----

bool DrawBzNode::onPanel(const CCPoint& p)
{
    return inside(CCRect(0, 0, getContentSize().width, getContentSize().height), p);
}

float DrawBzNode::halfBand() const
{
    // Integer halving: the cap of 175 gives 87 design units.
    return AutoPos_Y(static_cast<float>(yDraw_per / 2));
}

void DrawBzNode::clearTouchEvent(core2d::CCSet* touches, core2d::CCEvent*)
{
    if (!touches)
        return;
    // When any touch lands on the panel the whole set is emptied, so later handlers see none. The
    // touches are copied first so the set is not changed while it is being walked.
    bool onIt = false;
    for (auto it = touches->begin(); it != touches->end() && !onIt; ++it)
        if (auto* touch = dynamic_cast<core2d::CCTouch*>(*it))
            onIt = onPanel(convertTouchToNodeSpace(touch));
    if (!onIt)
        return;
    std::vector<core2d::CCObject*> all(touches->begin(), touches->end());
    for (core2d::CCObject* touch : all)
        touches->removeObject(touch);
}

void DrawBzNode::ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event)
{
    // Only a touch that begins on the panel arms the move and end handlers.
    touchedInside = false;
    core2d::CCTouch* touch = firstTouch(touches);
    if (!getIsVisible() || !touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    if (onPanel(p))
        touchedInside = true;
    lastTouchPoint = p;
    // The base layer sees the touches before they are cleared.
    core2d::CCLayer::ccTouchesBegan(touches, event);
    clearTouchEvent(touches, event);
}

void DrawBzNode::ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event)
{
    core2d::CCTouch* touch = firstTouch(touches);
    if (!touchedInside || !touch)
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    core2d::CCNode* handles[3] = {getChildByTag(kTagHandle1), getChildByTag(kTagHandle2), getChildByTag(kTagHandle3)};
    const float top = AutoPos_Y(kBandTop);
    const float half = halfBand();
    const float w = getContentSize().width, h = getContentSize().height, s = draw_per;
    CCRect zones[3] = {CCRect(0, 0, w * kZoneWidth * s, h), CCRect(w * kZone2At * s, 0, w * kZoneWidth * s, h),
                       CCRect(w * kZone3At * s, 0, w * kZoneWidth * s, h)};
    if (mirrored())
        std::swap(zones[0], zones[2]);
    const float dy = p.y - lastTouchPoint.y;
    for (int k = 0; k < 3; ++k) {
        if (!inside(zones[k], p) || !handleMoveEnabled[k])
            continue;
        if (handles[k]) {
            // Worked example, if AutoPos_Y returns its input, with the full band: top 175 and half
            // 87 give upper 174 and lower 0. A handle at 173 moving up 4 would reach 179, and 177
            // >= 174 refuses the drag, with no other zone tried.
            const double y = static_cast<double>(handles[k]->getPosition().y) + static_cast<double>(dy) * kRaiseFactor;
            const float upper = static_cast<float>(static_cast<int>(top * 0.5f + half));
            const float lower = static_cast<float>(static_cast<int>(top * 0.5f - half));
            if (y - 2 >= upper || y <= lower)
                break;  // refused: no other point is tried
        }
        // Without a handle there is no band check.
        controlPoints[k + 1].y += dy * kRaiseFactor;
        getBZdataCinfo(controlPoints[0], controlPoints[1], controlPoints[2], controlPoints[3]);
        break;
    }
    // The last point moves on even when the drag was refused, so the next move counts from here.
    lastTouchPoint = p;
    // The set is emptied before the base handler runs, which therefore receives no touches.
    std::vector<core2d::CCObject*> all(touches->begin(), touches->end());
    for (core2d::CCObject* t : all)
        touches->removeObject(t);
    core2d::CCLayer::ccTouchesMoved(touches, event);
    clearTouchEvent(touches, event);
    // The current fighter redraws after every move.
    if (CFighter* player = BattleMge::getSingleton()->getcurPlay())
        player->drawnode();
}

void DrawBzNode::ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event)
{
    if (!touchedInside || !firstTouch(touches))
        return;
    // The target is not retained and is called only for a drag that began on the panel.
    if (endMoveTarget && endMoveSelector)
        (endMoveTarget->*endMoveSelector)(this);
    touchedInside = false;
    core2d::CCLayer::ccTouchesEnded(touches, event);
    clearTouchEvent(touches, event);
}

void DrawBzNode::getBZdataCinfo(CCPoint& p1, CCPoint& p2, CCPoint& p3, CCPoint& p4)
{
    // Tests the curve, lifted by the band centre, at the samples of handles 1 and 2 and at the
    // last sample. A sample at or past an edge moves its control point one step of 5 design units
    // back, and point 1 never moves. At scale 1 with the full band the edges are 0 and 174, so a
    // last sample at 180 lowers p4 by 5. Below one sample nothing changes.
    const float off = static_cast<float>(static_cast<int>(AutoPos_Y(kBandCentre)));
    const CCPoint q[4] = {CCPoint(p1.x, p1.y + off), CCPoint(p2.x, p2.y + off), CCPoint(p3.x, p3.y + off),
                          CCPoint(p4.x, p4.y + off)};
    const float half = halfBand();
    const float lo = static_cast<float>(static_cast<int>(off - half));
    const float hi = static_cast<float>(static_cast<int>(off + half));
    if (sampleCount < 1)
        return;
    const int a = static_cast<int>(static_cast<float>(sampleCount) * kDot1Share);
    const int b = static_cast<int>(static_cast<float>(sampleCount) * kDot2Share);
    const int c = sampleCount - 1;
    const float step = AutoPos_Y(kBandStep);
    const float dt = 1.0f / static_cast<float>(sampleCount);
    float t = 0;
    for (int i = 0; i < sampleCount; ++i, t += dt) {
        // The first match wins: with 1 sample, a, b and c are all 0 and only p2 is adjusted.
        CCPoint* adjust = i == a ? &p2 : i == b ? &p3 : i == c ? &p4 : nullptr;
        if (!adjust)
            continue;
        const float y = bezierAt(q, t).y;
        if (y >= hi)
            adjust->y -= step;
        else if (y <= lo)
            adjust->y += step;
    }
}

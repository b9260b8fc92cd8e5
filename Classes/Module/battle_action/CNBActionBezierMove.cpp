#include "CNBActionBezierMove.h"

#include <cmath>

#include "BattleContext.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "QuietStep.h"
#include "SCMainScene.h"

using core2d::CCPoint;

namespace {

// The point buffers of flights gone, for the flights that start next: a battle flies many
// curves of about the same length. Kept few and short, so that one long flight does not hold
// its memory for good. Leaked at exit: a flight may go after static objects are gone.
constexpr size_t kSpareBuffers = 64;
constexpr size_t kSparePoints = 512;

std::vector<std::vector<CCPoint>>& spareBuffers()
{
    static auto* spares = new std::vector<std::vector<CCPoint>>();
    return *spares;
}

}  // namespace

CNBActionBezierMove::~CNBActionBezierMove()
{
    const size_t capacity = points.capacity();
    if (capacity == 0 || capacity > kSparePoints)
        return;
    std::vector<std::vector<CCPoint>>& spares = spareBuffers();
    if (spares.size() >= kSpareBuffers)
        return;
    points.clear();
    spares.push_back(std::move(points));
}

CNBActionBezierMove* CNBActionBezierMove::create(float duration, const CCPoint& p0, const CCPoint& p1,
                                                 const CCPoint& p2, const CCPoint& p3, float samples)
{
    auto* action = new CNBActionBezierMove();
    action->initWithDuration(duration);
    action->control[0] = p0;
    action->control[1] = p1;
    action->control[2] = p2;
    action->control[3] = p3;
    action->samples = samples > kMaxSamples ? kMaxSamples : samples;
    return action;
}

void CNBActionBezierMove::setPowerupNum(float power)
{
    powerup = power < 1 ? power : 1;
}

void CNBActionBezierMove::selectframeCall(core2d::CCObject* object, core2d::SEL_CallFuncO function, float share)
{
    callee = object;
    selector = function;
    fraction = share;
}

void CNBActionBezierMove::startWithTarget(CFighter* unit)
{
    CNBActionInterval::startWithTarget(unit);
    index = 0;
    points.clear();
    if (!unit)
        return;
    const CCPoint& at = unit->getPosition();
    const float ox = std::trunc(at.x), oy = std::trunc(at.y);
    CCPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = CCPoint(control[i].x + ox, control[i].y + oy);
    // Not a number and negative counts sample nothing, not even the end.
    if (!(samples >= 0))
        return;
    const float wanted = powerup * samples;
    const int n = powerup == 0 || !(wanted > 0) ? 0 : static_cast<int>(wanted);
    limit = static_cast<float>(n) * fraction;
    // Only a scene with a mask layer masks anything: the others are not asked at every point.
    VIZeridu::SCMainScene* scene = unit->getMainScene();
    if (scene && !scene->getMaskLayer())
        scene = nullptr;
    if (points.capacity() == 0) {
        std::vector<std::vector<CCPoint>>& spares = spareBuffers();
        if (!spares.empty()) {
            points.swap(spares.back());
            spares.pop_back();
        }
    }
    // The points are written through a local pointer and counted in a local: the vector's own
    // end, written at every point, would be read back after every call to powf, which might
    // have changed it for all the compiler knows.
    points.resize(static_cast<size_t>(n) + 1);
    CCPoint* out = points.data();
    size_t count = 0;
    const float dt = 1 / samples;
    float t = 0;
    bool masked = false;
    for (int i = 0; i < n; ++i, t += dt) {
        const float u = 1 - t;
        const float a = powf(u, 3), b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        const CCPoint point(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
        if (scene && scene->isPassMaskPos(point)) {
            masked = true;
            break;
        }
        out[count++] = point;
    }
    if (!masked && powerup == 1)
        out[count++] = p[3];
    points.resize(count);
}

bool CNBActionBezierMove::stepQuiet(CFighter* unit, float dt, bool traced)
{
    return stepQuietly(this, unit, dt, traced);
}

namespace {

// Centres the map of the running scene on a flight's point (at the map's bottom while the map is
// zoomed out).
void centreMapOn(BattleContext& battle, const CCPoint& point)
{
    core2d::CCScene* running = core2d::CCDirector::sharedDirector()->getRunningScene();
    auto* map =
        running ? dynamic_cast<VIZeridu::SCMainScene*>(running->getChildByTag(CMapMgr::MAP_SCENE_TAG)) : nullptr;
    if (!map)
        return;
    const int y = map->getScale() >= 1 ? static_cast<int>(point.y) : static_cast<int>(map->getMapSize().height);
    battle.map()->initMapCenterPosition(static_cast<int>(point.x), y);
}

}  // namespace

void CNBActionBezierMove::update(float)
{
    CFighter* unit = target;
    if (index >= points.size()) {
        points.clear();
        done = true;
        return;
    }
    const CCPoint point = points[index];
    // The call may let go of this flight (its unit's queue emptied): it is then held to the end
    // of the step, as a quiet action must be.
    const bool calls = callee && selector;
    if (calls) {
        retain();
        if (fraction <= 0 || static_cast<float>(index) < limit) {
            (callee->*selector)(this);
        } else {
            core2d::CCObject* object = callee;
            core2d::SEL_CallFuncO function = selector;
            callee = nullptr;
            selector = nullptr;
            (object->*function)(this);
        }
    }
    if (unit) {
        // Counted before the unit moves: without a hold, moving it may let go of this flight.
        ++index;
        if (unit->getIsMapCenter())
            centreMapOn(unit->battleContext(), point);
        unit->setPosition(point);
    }
    if (calls)
        release();
}

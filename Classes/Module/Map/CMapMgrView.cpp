// The map manager's view of the map scene (centring with a parallax background, zooms, tint,
// time scale, point conversions) and the touches it reports to the battle's listener.
#include <algorithm>

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionTransform.h"
#include "CCCachedCast.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "MapTouchListener.h"
#include "QZMainScene.h"
#include "SCImage.h"
#include "SCNode.h"

using core2d::CCDirector;
using core2d::CCPoint;

namespace {

// The stepped zooms: how far each step moves, where zooming in stops and how long a step waits.
struct ZoomSteps {
    // in is added to extraZoom on each zoom-in step, and cap is where zooming in stops; out is
    // taken off on each zoom-out step. All three are in scale units above the scene's minimum, and
    // repeat is the seconds between steps.
    double in, cap, out;
    float repeat;
};
// The attack steps zoom in by 0.05 every 0.01 s until extraZoom passes 0.15, then hold at minimum
// + 0.15. The skill steps zoom out from extraZoom 0.8 to 0.8 − 0.65 = 0.15, then drop below zero,
// which ends the zoom at the minimum.
constexpr ZoomSteps kAttackZoom{0.05, 0.15, 0.05, 0.01f};
constexpr ZoomSteps kSkillZoom{0.1, 0.8, 0.65, 0.02f};
// The wait before the first step.
constexpr float kFirstStepDelay = 0.01f;

core2d::CCScheduler* scheduler() { return core2d::CCScheduler::sharedScheduler(); }

}  // namespace

// ---- touches ----

MapTouchListener* CMapMgr::touchListener = nullptr;

void CMapMgr::OnTouchAtmap(int x, int y)
{
    const CCPoint p(static_cast<float>(x), static_cast<float>(y));
    if (isBattleMap && touchListener)
        touchListener->tappedAt(p);
    // lastTap is kept even off a battle map or with no listener installed.
    lastTap = p;
}

void CMapMgr::onDoubleclickTouchAtMap(int x, int y)
{
    if (isBattleMap && touchListener)
        touchListener->doubleTappedAt(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

void CMapMgr::onSlideTouchAtMap(CCPoint& from, CCPoint& to)
{
    if (isBattleMap && touchListener)
        touchListener->slid(from, to);
}

void CMapMgr::onTouchMoveAtMap(int x, int y)
{
    if (isBattleMap && touchListener)
        touchListener->touchMovedTo(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

void CMapMgr::onTouchEndMap(int x, int y)
{
    if (isBattleMap && touchListener)
        touchListener->touchEndedAt(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

// The scripts' touch is reported as a plain tap; its text argument is not read.
void CMapMgr::luaOnTouchAtMap(int x, int y, const char*)
{
    if (isBattleMap && touchListener)
        touchListener->tappedAt(CCPoint(static_cast<float>(x), static_cast<float>(y)));
}

// ---- centring ----

void CMapMgr::initMapCenterPosition(int x, int y)
{
    centreScene(mapScene(), x, y);
}

void CMapMgr::initMapCenterPosition(VIZeridu::SCMainScene* shown, int x, int y)
{
    // A held main scene takes precedence over the scene being shown.
    centreScene(mainScene ? mainScene.get() : core2d::cachedCast<QZMainScene>(shown), x, y);
}

void CMapMgr::centreScene(QZMainScene* scene, int x, int y)
{
    if (!scene)
        return;
    // x and y are unscaled map points. They are kept so upCenterPosition can centre on them again
    // after a scale change, and they are multiplied by the scale because setMapCenter expects
    // scaled points: scale 1.5 and x 400 give cx 600.
    mapCenter = CCPoint(static_cast<float>(x), static_cast<float>(y));
    const float s = scene->getScale();
    const int cx = static_cast<int>(s * static_cast<float>(x));
    const int cy = static_cast<int>(s * static_cast<float>(y));
    // A background picture wider than the window slides by the point's share of the map.
    // The picture the launch added, while it is still there, spares a search of the scene.
    core2d::CCNode* picture = nullptr;
    if (gameScene)
        picture = backImg && backImg->getParent() == gameScene.get() && backImg->getTag() == MAP_BACKGROUND_TAG
                      ? backImg.get()
                      : gameScene->getChildByTag(MAP_BACKGROUND_TAG);
    const float mapWidth = s * scene->getMapSize().width;
    if (picture && mapWidth > 0) {
        const float spare = picture->getContentSize().width * picture->getScaleX() -
                            CCDirector::sharedDirector()->getWinSize().width;
        if (spare > 0) {
            // The picture moves left by the point's share of the map times the spare width. A
            // 2000-wide scaled map, a 1200-wide picture in a 960 window (spare 240) and cx 1000
            // give t = 120. The clamp holds points beyond the map to 0..spare.
            const float t = std::clamp(static_cast<float>(cx) / mapWidth * spare, 0.0f, spare);
            picture->setPosition(CCPoint(-t, 0));
        }
    }
    scene->setMapCenter(cx, cy);
}

void CMapMgr::upCenterPosition(core2d::CCNode*)
{
    // Centres again on the stored map point at the scene's current scale. The node argument is
    // ignored, so this can serve as a scaling action's callback.
    initMapCenterPosition(static_cast<int>(mapCenter.x), static_cast<int>(mapCenter.y));
}

// ---- zooms ----

void CMapMgr::mapScale(float factor, int mode, float)
{
    QZMainScene* scene = mapScene();
    // Only mode 0 zooms, and not while zoomLock is 1; the last argument is unused.
    if (zoomLock == 1 || mode != 0 || !scene)
        return;
    const float mapHeight = scene->getMapSize().height;
    if (!(mapHeight > 0))
        return;  // no map loaded yet
    // The factor is raised to at least window height over map height (a 640 window on a 1280 map
    // gives at least 0.5). The scene scales by it, then returns to fitScaleCopy, 0.05 s each.
    const float f = std::max(factor, CCDirector::sharedDirector()->getWinSize().height / mapHeight);
    scene->runAction(core2d::CCSequence::actions(core2d::CCScaleBy::actionWithDuration(0.05f, f),
                                                 core2d::CCScaleTo::actionWithDuration(0.05f, fitScaleCopy), nullptr));
}

void CMapMgr::setMainScale(float percent, float seconds)
{
    QZMainScene* scene = mapScene();
    if (!scene)
        return;
    const double minimum = scene->getMinScale(), maximum = scene->getMaxScale();
    // percent maps 0 to the minimum scale and 100 to the maximum, clamped: with 0.7 and 1.0, 50
    // gives 0.85. The map is centred again once the scale is reached.
    const double s = std::clamp(minimum + percent / 100.0 * (maximum - minimum), minimum, maximum);
    scene->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(seconds, static_cast<float>(s)),
        core2d::CCDelayTime::actionWithDuration(0),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(CMapMgr::upCenterPosition)), nullptr));
}

void CMapMgr::startZoom(int mode, core2d::SEL_SCHEDULE step)
{
    QZMainScene* scene = mapScene();
    if ((mode != 1 && mode != 2) || !scene)
        return;
    // Mode 1 zooms in from the minimum (extraZoom 0); mode 2 zooms out from the current scale's
    // height above the minimum. Any other mode does nothing.
    extraZoom = mode == 1 ? 0 : scene->getScale() - scene->getMinScale();
    zoomMode = static_cast<float>(mode);
    // Unscheduling first restarts a zoom already under way instead of running two timers on the
    // same step.
    scheduler()->unscheduleSelector(step, this);
    scheduler()->scheduleSelector(step, this, kFirstStepDelay, false);
}

void CMapMgr::setGameScreenScale(int mode)
{
    startZoom(mode, schedule_selector(CMapMgr::actionGameScreenScale));
}

void CMapMgr::setGameScreenScale2(int mode)
{
    startZoom(mode, schedule_selector(CMapMgr::actionGameScreenScale2));
}

void CMapMgr::actionGameScreenScale(float)
{
    zoomStep(kAttackZoom.in, kAttackZoom.cap, kAttackZoom.out, kAttackZoom.repeat,
             schedule_selector(CMapMgr::actionGameScreenScale));
}

void CMapMgr::actionGameScreenScale2(float)
{
    zoomStep(kSkillZoom.in, kSkillZoom.cap, kSkillZoom.out, kSkillZoom.repeat,
             schedule_selector(CMapMgr::actionGameScreenScale2));
}

void CMapMgr::zoomStep(double stepIn, double cap, double stepOut, float repeat, core2d::SEL_SCHEDULE self)
{
    // A one-shot timer: the next step schedules itself again.
    scheduler()->unscheduleSelector(self, this);
    QZMainScene* scene = mapScene();
    // zoomMode 0 means no zoom is running; since the timer was just removed, the chain stops here.
    if (zoomMode == 0 || !scene)
        return;
    const double minimum = scene->getMinScale();
    bool done = false;
    double scale = 0;
    if (zoomMode == 1) {
        extraZoom = static_cast<float>(extraZoom + stepIn);
        done = extraZoom > cap;
        scale = minimum + (done ? cap : extraZoom);
    } else {
        extraZoom = static_cast<float>(extraZoom - stepOut);
        done = !(extraZoom > 0);
        scale = done ? minimum : minimum + extraZoom;
    }
    scene->setScale(static_cast<float>(scale));
    // Each step centres again, so the map stays on its stored centre while it grows or shrinks.
    upCenterPosition(nullptr);
    // A finished zoom clears zoomMode; otherwise the next step is scheduled after repeat seconds.
    if (done)
        zoomMode = 0;
    else
        scheduler()->scheduleSelector(self, this, repeat, false);
}

// ---- background, time, touches, points ----

void CMapMgr::setBackImgColos(int grey, int alpha)
{
    auto* overlay = backImg ? dynamic_cast<VIZeridu::SCNode*>(backImg->getChildByTag(1)) : nullptr;
    if (!overlay)
        return;
    // grey and alpha are taken as 0-255; the cast keeps only their low eight bits.
    const auto g = static_cast<GLubyte>(grey), a = static_cast<GLubyte>(alpha);
    overlay->setBackgroundColor(core2d::ccc4(g, g, g, a));
}

void CMapMgr::setTimeScale(float scale)
{
    // The shared scheduler's time scale affects everything it schedules, not only the map. It is
    // changed only while a map scene exists.
    if (mapScene())
        scheduler()->setTimeScale(scale);
}

void CMapMgr::setMainTouchAction(bool on)
{
    if (QZMainScene* scene = mapScene())
        scene->setIsTouchAction(on);
}

void CMapMgr::mapDT()
{
    if (QZMainScene* scene = mapScene())
        scene->mapDT();
}

void CMapMgr::upPosToMapObjPos(CCPoint& point)
{
    QZMainScene* scene = mapScene();
    if (!scene)
        return;
    // The point is moved into the scene's own space, then its y is flipped to count down from the
    // map's top: map height 1280 and node y 200 give 1080.
    point = scene->convertToNodeSpaceAR(point);
    point.y = scene->getMapSize().height - point.y;
}

void CMapMgr::getPosToMapObjPos(CCPoint& point)
{
    if (QZMainScene* scene = mapScene())
        point.y = scene->getMapSize().height - point.y;
}

bool CMapMgr::isMapSizePos(float x, float y)
{
    QZMainScene* scene = mapScene();
    const core2d::CCSize size = scene ? scene->getMapSize() : core2d::CCSize();
    // Returns true when the point lies outside the map; edges count as inside. With no map scene
    // the size is zero, so every point except (0, 0) counts as outside.
    return x < 0 || x > size.width || y < 0 || y > size.height;
}

/*
 * Implements a map actor that draws either one main animation or a dictionary of layer animations,
 * and that walks the scene's cell grid. In layered mode, updateAniGroup turns elapsed time into
 * m_nFrameIndex, and drawEx pushes that index into each layer; setPosition and
 * animationGroupSetFrameRect keep the frame rect as the union of the layers. moveToPosition clamps
 * the target, finds an A* route into m_pPathNode and schedules updatePos every 1/30 s. updatePos
 * follows the route's parent links, and nearToPos takes one step. stopMove and moveEnded end the
 * walk and tell the hooks and the script handler.
 */
#include "SCRole.h"

#include <algorithm>
#include <cmath>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "CCTexture2D.h"
#include "SCAnimationFactory.h"
#include "SCDevice.h"
#include "SCMainScene.h"
#include "SCTexture2D.h"
#include "ccUtils.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// The walking tick: 30 steps a second.
constexpr float kWalkInterval = 1.0f / 30;

float contentScale() { return CCDirector::sharedDirector()->getContentScaleFactor(); }

// Screens whose points are pixels on a larger device walk with doubled steps.
bool doublesSteps() { return currentDeviceType() != SC_DEVICE_TYPE_MIN && contentScale() == 1.0f; }

CCScriptEngineProtocol* scriptEngine() { return CCScriptEngineManager::sharedManager()->getScriptEngine(); }

float distance(const CCPoint& a, const CCPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A coordinate held inside [0, limit) points; NaN becomes 0.
float clampInto(float v, float limit)
{
    // Negative values and NaN both fail this test, so both become 0.
    if (!(v >= 0))
        return 0;
    // The last allowed value is limit - 1, never below 0: with limit 800, 1000 becomes 799; with
    // limit 0.5 every value becomes 0.
    const float last = std::max(0.0f, limit - 1.0f);
    return v > last ? last : v;
}

}  // namespace

// The title node and the layer dictionary are created once and held through CCRefPtr.
// setMoveInterval(6) goes through doublesSteps, so on doubled screens the stored step is 12 and
// the diagonal step is 8.
SCRole::SCRole()
    : m_pTitleNode(CCRefPtr<CCNode>::adopt(new CCNode())),
      m_pLayers(CCRefPtr<CCMutableDictionary<int, SCAnimation*>>::adopt(new CCMutableDictionary<int, SCAnimation*>()))
{
    setMoveInterval(6);
}

// Unscheduling every selector of this role keeps updateAniGroup and updatePos from reaching it
// after destruction.
SCRole::~SCRole()
{
    m_pTitleNode->onExit();
    m_pTitleNode->cleanup();
    for (SCAnimation* layer : layerList())
        layer->cleanup();
    CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

// The role is autoreleased, so a caller that keeps it must retain it.
SCRole* SCRole::role()
{
    SCRole* r = new SCRole();
    r->autorelease();
    return r;
}

SCRole* SCRole::roleWithAnimation(SCAnimation* animation)
{
    SCRole* r = role();
    r->setAnimation(animation);
    return r;
}

CCObject* SCRole::copyWithZone(CCZone* zone)
{
    // A copy object handed in through the zone is filled in place when it is an SCRole; otherwise
    // a new role is made.
    SCRole* copy = zone ? dynamic_cast<SCRole*>(zone->m_pCopyObject) : nullptr;
    if (!copy)
        copy = new SCRole();
    copy->m_nMoveInterval = m_nMoveInterval;
    copy->m_nDiagonalStep = m_nDiagonalStep;
    copy->m_moveTarget = m_moveTarget;
    for (int i = 0; i < kEquipmentSlots; ++i)
        copy->m_equipments[i] = m_equipments[i];
    // The title node is shared with this role.
    copy->m_pTitleNode = m_pTitleNode;
    // The main animation gets its own copy, which is adopted by a local holder before setAnimation
    // stores it and takes its frame rects.
    if (m_pAnimation) {
        auto animation = CCRefPtr<SCAnimation>::adopt(static_cast<SCAnimation*>(m_pAnimation->copy()));
        copy->setAnimation(animation);
    }
    // Each layer is copied: the dictionary itself cannot be.
    copy->clearAnimationGroup();
    // Clearing the copy's layers first matters when a reused copy object already had some. The
    // entries are gathered into a vector first, and then each layer is copied under the same id.
    if (m_pLayers->begin()) {
        int key = 0;
        std::vector<std::pair<int, SCAnimation*>> layers;
        while (SCAnimation* layer = m_pLayers->next(&key))
            layers.emplace_back(key, layer);
        for (auto& [id, layer] : layers) {
            auto animation = CCRefPtr<SCAnimation>::adopt(static_cast<SCAnimation*>(layer->copy()));
            copy->m_pLayers->setObject(animation, id);
        }
    }
    copy->m_bUseAnimationGroup = m_bUseAnimationGroup;
    // The copied layers now give the copy its frame rect.
    copy->animationGroupSetFrameRect();
    copy->m_color = m_color;
    copy->m_bTransMirror = m_bTransMirror;
    // The zone names the copy, so SCSceneElement fills this same object.
    CCZone own(copy);
    SCSceneElement::copyWithZone(&own);
    return copy;
}

// The frame index is reset and resetAnimation starts the animation at the role's position, takes
// its frame rects and sizes the title node. With null, only the pointer, the index and the
// callback fire happen.
void SCRole::setAnimation(SCAnimation* animation)
{
    m_nFrameIndex = 0;
    m_pAnimation = animation;
    resetAnimation();
    notify(m_pAnimationChangeTarget, m_animationChangeSelector);
}

void SCRole::resetAnimation()
{
    if (!m_pAnimation)
        return;
    m_pAnimation->startup();
    m_pAnimation->setPosition(m_position);
    setFrameRects(m_pAnimation->getFrameRect(), m_pAnimation->getFrameRectInPixels());
    m_pTitleNode->setContentSize(getFrameRect().size);
}

// The animation is started and placed here only once; setPosition moves just the main animation
// and the layers.
void SCRole::setWingsAnimation(SCAnimation* animation)
{
    m_pWingsAnimation = animation;
    if (animation) {
        animation->startup();
        animation->setPosition(m_position);
    }
}

void SCRole::setPrestigeAnimation(SCAnimation* animation)
{
    m_pPrestigeAnimation = animation;
    if (animation) {
        animation->startup();
        animation->setPosition(m_position);
    }
}

std::vector<SCAnimation*> SCRole::layerList()
{
    // A snapshot, so callers can clean up or remove layers while looping; an empty dictionary
    // gives an empty vector.
    std::vector<SCAnimation*> layers;
    if (m_pLayers->begin())
        while (SCAnimation* layer = m_pLayers->next())
            layers.push_back(layer);
    return layers;
}

void SCRole::setDisplayUseAnimationGroup(bool use)
{
    m_bUseAnimationGroup = use;
    // Restarting the elapsed time sends updateAniGroup back to frame 0.
    m_fElapsed = 0;
}

void SCRole::setDisplayFps(float fps)
{
    m_fDisplayFps = fps;
    // The frame time is the inverse of the rate: 24 fps gives about 0.0417 s per frame.
    m_fFrameTime = 1 / fps;
}

void SCRole::setAnimationForDisplay(int layerId, int groupId, int index, EnumFrameAnchor anchor,
                                    const CCPoint& offset)
{
    // Any layer already under this id is cleaned up and removed first, so a failed factory call
    // leaves the id empty.
    removeAnimationWithLayerId(layerId);
    SCAnimation* animation = SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        groupId, static_cast<unsigned int>(index), anchor);
    if (!animation)
        return;
    m_pLayers->setObject(animation, layerId);
    animation->setPosition(m_position);
    animation->startup();
    // The offset is only tested for being nonzero; if it is, setPosition(m_position) re-places
    // every layer and the role's rect.
    if (offset.x != 0 || offset.y != 0)
        setPosition(m_position);
    animationGroupSetFrameRect();
    m_pTitleNode->setContentSize(getFrameRect().size);
    notify(m_pAnimationChangeTarget, m_animationChangeSelector);
}

void SCRole::removeAnimationWithLayerId(int layerId)
{
    if (SCAnimation* layer = m_pLayers->objectForKey(layerId)) {
        // The layer is stopped before the dictionary drops it.
        layer->cleanup();
        m_pLayers->removeObjectForKey(layerId);
    }
}

SCAnimation* SCRole::getAnimationWithLayerId(int layerId) { return m_pLayers->objectForKey(layerId); }

void SCRole::clearAnimationGroup()
{
    cleanupAniGroup();
    m_pLayers->removeAllObjects();
}

void SCRole::cleanupAniGroup()
{
    for (SCAnimation* layer : layerList())
        layer->cleanup();
}

void SCRole::setCurFrameIndex(unsigned char index)
{
    for (SCAnimation* layer : layerList())
        layer->setCurrentFrameIndex(index);
}

unsigned char SCRole::getFramesCount()
{
    // The count comes from the first layer alone and is cut to unsigned char, so 300 frames read
    // as 44. The count is zero outside layered mode or with no layers.
    if (!m_bUseAnimationGroup || !m_pLayers->begin())
        return 0;
    SCAnimation* first = m_pLayers->next();
    // end() closes the iteration that begin() opened, after only one entry was read.
    m_pLayers->end();
    return static_cast<unsigned char>(first->getFrameCount());
}

void SCRole::setCurAniGroupPos(const ___ANI_NEWPOS__& record)
{
    // Each key keeps at most one record: an earlier record with the same key is removed, and the
    // new one goes to the end.
    m_aniGroupPositions.erase(std::remove_if(m_aniGroupPositions.begin(), m_aniGroupPositions.end(),
                                             [&](const ___ANI_NEWPOS__& r) { return r.key == record.key; }),
                              m_aniGroupPositions.end());
    m_aniGroupPositions.push_back(record);
}

void SCRole::animationGroupSetFrameRect()
{
    // The frame rect becomes the box around every layer's frame rect: layers (0,0,40,60) and
    // (-10,5,30,80) give (-10,0,50,85). With no layers the rect stays as it was, and the source
    // rects come from the first layer only.
    std::vector<SCAnimation*> layers = layerList();
    if (layers.empty())
        return;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (SCAnimation* layer : layers) {
        const CCRect& r = layer->getFrameRect();
        if (first) {
            minX = r.origin.x, minY = r.origin.y;
            maxX = r.origin.x + r.size.width, maxY = r.origin.y + r.size.height;
            first = false;
            continue;
        }
        minX = std::min(minX, r.origin.x);
        minY = std::min(minY, r.origin.y);
        maxX = std::max(maxX, r.origin.x + r.size.width);
        maxY = std::max(maxY, r.origin.y + r.size.height);
    }
    m_sourceFrameRect = layers[0]->getSourceFrameRect();
    m_sourceFrameRectInPixels = layers[0]->getSourceFrameRectInPixels();
    const CCRect points(minX, minY, std::fabs(maxX - minX), std::fabs(maxY - minY));
    setFrameRects(points, rectInPixels(points));
}

void SCRole::updateAniGroup(float dt)
{
    // startup schedules this every frame, but it acts only in layered mode with at least one
    // layer.
    if (!m_bUseAnimationGroup || !m_pLayers->begin())
        return;
    SCAnimation* first = m_pLayers->next();
    m_pLayers->end();
    // The display-begin callback fires on every tick.
    notify(m_pDisplayBeginTarget, m_displayBeginSelector);
    m_fElapsed += dt;
    // The frame index is the elapsed time over the frame time, truncated: at 24 fps, 0.55 s gives
    // 13.
    m_nFrameIndex = static_cast<int>(static_cast<unsigned int>(m_fElapsed / m_fFrameTime));
    const unsigned char n = static_cast<unsigned char>(first->getFrameCount());
    // The elapsed time is not reset here, so once a full cycle has passed, display end fires on
    // every later tick. With 12 frames at 24 fps the cycle is 0.5 s, and at 0.55 s frame 13 wraps
    // to 1.
    if (m_fElapsed >= m_fFrameTime * n)
        notify(m_pDisplayEndTarget, m_displayEndSelector);
    // A first layer without frames shows frame 0.
    m_nFrameIndex = n ? m_nFrameIndex % n : 0;
}

void SCRole::notify(CCObject* target, SEL_CallFuncO selector)
{
    // A callback needs both target and selector; if either is null, nothing is called.
    if (target && selector)
        (target->*selector)(this);
}

void SCRole::setSelectorOnAnimationChange(CCObject* target, SEL_CallFuncO selector)
{
    m_pAnimationChangeTarget = target;
    m_animationChangeSelector = selector;
}

void SCRole::setSelectorOnDisplayBegin(CCObject* target, SEL_CallFuncO selector)
{
    m_pDisplayBeginTarget = target;
    m_displayBeginSelector = selector;
}

void SCRole::setSelectorOnDisplayEnd(CCObject* target, SEL_CallFuncO selector)
{
    m_pDisplayEndTarget = target;
    m_displayEndSelector = selector;
}

void SCRole::setSelectorActionOnDisplayEnd(CCObject* target, SEL_CallFuncO selector)
{
    m_pActionDisplayEndTarget = target;
    m_actionDisplayEndSelector = selector;
}

void SCRole::setPosition(const CCPoint& position)
{
    bool placed = false;
    if (m_bUseAnimationGroup) {
        std::vector<SCAnimation*> layers = layerList();
        // In layered mode with no layers nothing moves, not even the main animation or the base
        // element.
        if (layers.empty())
            return;
        for (SCAnimation* layer : layers)
            layer->setPosition(position);
        animationGroupSetFrameRect();
        m_position = position;
        // The sort key is y truncated toward zero, so 123.9 gives 123.
        setSortKey(ccTruncatedInt(position.y));
        placed = true;
    }
    if (m_pAnimation) {
        m_pAnimation->setPosition(position);
        setFrameRects(m_pAnimation->getFrameRect(), m_pAnimation->getFrameRectInPixels());
        m_position = position;
        setSortKey(ccTruncatedInt(position.y));
        placed = true;
    }
    // The base class places the role only when neither the layers nor a main animation did;
    // otherwise m_position is set in this method.
    if (!placed)
        SCSceneElement::setPosition(position);
}

void SCRole::setPosition(int x, int y) { setPosition(CCPoint(static_cast<float>(x), static_cast<float>(y))); }

void SCRole::startup()
{
    // Calling startup again while started does nothing.
    if (getIsStarted())
        return;
    resetAnimation();
    animationGroupSetFrameRect();
    m_fElapsed = 0;
    // startup forces 24 fps, so a different display rate must be set after it.
    setDisplayFps(24);
    // An interval of 0 makes updateAniGroup run every frame.
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCRole::updateAniGroup), this, 0, false);
    SCSceneElement::startup();
}

void SCRole::cleanup()
{
    // Animations are cleaned up only while started, but the animation-change callback is always
    // cleared.
    if (getIsStarted()) {
        cleanupAniGroup();
        if (m_pAnimation)
            m_pAnimation->cleanup();
        SCSceneElement::cleanup();
    }
    m_pAnimationChangeTarget = nullptr;
    m_animationChangeSelector = nullptr;
}

void SCRole::draw()
{
    // Drawing needs a scene and a started role. The map size goes to pixels by the content scale,
    // so 1000 x 800 points at scale 2 give 2000 x 1600.
    if (!m_pMainScene || !getIsStarted())
        return;
    const CCSize& size = m_pMainScene->getMapSize();
    const float scale = contentScale();
    drawEx(CCSize(size.width * scale, size.height * scale));
}

void SCRole::drawEx(const CCSize& mapSizeInPixels)
{
    // Map y runs downward, so the title's y is the map height minus the role's y plus the frame
    // height: map height 800, y 300 and frame height 100 give 600. The x centres the title on the
    // role, and without a scene the title sits at (0, frame height).
    const float mapHeight = m_pMainScene ? m_pMainScene->getMapSize().height : 0;
    // In layered mode the main animation is not drawn. The title is drawn before the layers, and
    // each layer takes the mirror flag, the frame index from updateAniGroup and the color.
    if (m_bUseAnimationGroup) {
        std::vector<SCAnimation*> layers = layerList();
        if (layers.empty())
            return;
        const CCSize& frame = getFrameRect().size;
        m_pTitleNode->setContentSize(frame);
        m_pTitleNode->setPosition(m_pMainScene ? CCPoint(m_position.x - 0.5f * frame.width,
                                                         mapHeight - m_position.y + frame.height)
                                               : CCPoint(0, frame.height));
        m_pTitleNode->visit();
        for (SCAnimation* layer : layers) {
            layer->setTransMirror(m_bTransMirror);
            layer->setCurrentFrameIndex(static_cast<unsigned char>(m_nFrameIndex));
            layer->setColor(m_color);
            layer->drawEx(mapSizeInPixels, nullptr);
        }
        return;
    }
    if (m_pAnimation) {
        m_pAnimation->setColor(m_color);
        m_pAnimation->setTransMirror(m_bTransMirror);
        m_pAnimation->drawEx(mapSizeInPixels, nullptr);
        m_pTitleNode->setContentSize(getFrameRect().size);
    }
    // In single mode the title is drawn after the animation, raised by 2 * uiScale().y on a scene
    // or 25 * uiScale().x without one.
    const CCSize& frame = getFrameRect().size;
    m_pTitleNode->setPosition(m_pMainScene
                                  ? CCPoint(m_position.x - 0.5f * frame.width,
                                            mapHeight - m_position.y + frame.height + 2 * uiScale().y)
                                  : CCPoint(0, frame.height + 25 * uiScale().x));
    m_pTitleNode->visit();
}

// Does nothing in this class; the method is virtual.
void SCRole::setEquipment(unsigned char, int) {}

void SCRole::clearEquipments()
{
    // Slots hold the shared empty texture rather than null, so getEquipment returns that texture
    // for cleared slots.
    CCTexture2D* empty = SCTexture2D::emptyTexture();
    for (CCRefPtr<CCTexture2D>& slot : m_equipments)
        slot = empty;
}

void SCRole::copyEquipmentFromTheRole(SCRole* other, bool)
{
    if (!other)
        return;
    for (int i = 0; i < kEquipmentSlots; ++i)
        m_equipments[i] = other->m_equipments[i];
}

CCTexture2D* SCRole::getEquipment(int slot) const
{
    // Slots outside 0 to 29 give null.
    return slot >= 0 && slot < kEquipmentSlots ? m_equipments[slot].get() : nullptr;
}

// ---- walking ----

void SCRole::setMoveInterval(int interval)
{
    // The doubled value is stored, and getMoveInterval halves it, so callers read back what they
    // set.
    if (doublesSteps())
        interval *= 2;
    m_nMoveInterval = interval;
    // The diagonal step is floor(sqrt(interval² / 2)), so one step of it on both axes covers about
    // one interval: 6 gives sqrt(18), which is 4, and 12 gives sqrt(72), which is 8.
    m_nDiagonalStep = static_cast<int>(
        std::sqrt(static_cast<float>(static_cast<unsigned>(interval * interval) >> 1)));
}

int SCRole::getMoveInterval() { return doublesSteps() ? m_nMoveInterval / 2 : m_nMoveInterval; }

void SCRole::luaSetSelectorOnMove(int handler) { m_nMoveHandler = handler; }

bool SCRole::cellOf(const CCPoint& point, int& x, int& y)
{
    // Without a scene, x and y are left unchanged and false is returned. Cells are truncated
    // toward zero: (100, 70) with 32 x 32 cells is cell (3, 2), and -10 also lands in 0.
    if (!m_pMainScene)
        return false;
    const CCSize& cell = m_pMainScene->getCellSize();
    x = ccTruncatedInt(point.x / cell.width);
    y = ccTruncatedInt(point.y / cell.height);
    return true;
}

bool SCRole::isValidOfCell(SCAStart*, int x, int y)
{
    if (!m_pMainScene)
        return false;
    // Cells off the map are blocked, so a search for an unreachable cell ends.
    CCTMXTiledMap* map = m_pMainScene->getMap();
    if (!map || x < 0 || y < 0 || x >= static_cast<int>(map->getMapSize().width) ||
        y >= static_cast<int>(map->getMapSize().height))
        return false;
    return !m_pMainScene->isPassMaskCell(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

bool SCRole::isValidOfPos(const CCPoint& point)
{
    int x = 0, y = 0;
    // Every point is invalid without a scene.
    return cellOf(point, x, y) && isValidOfCell(&m_pathFinder, x, y);
}

bool SCRole::isPosInCell(const CCPoint& point, int x, int y)
{
    int cx = 0, cy = 0;
    return cellOf(point, cx, cy) && cx == x && cy == y;
}

CCPoint SCRole::cellOfPos(const CCPoint& point)
{
    // Unlike cellOf, the result keeps fractions: (100, 70) over 32 x 32 cells is (3.125, 2.1875).
    // Without a scene the result is (0, 0).
    if (!m_pMainScene)
        return CCPoint(0, 0);
    const CCSize& cell = m_pMainScene->getCellSize();
    return CCPoint(point.x / cell.width, point.y / cell.height);
}

bool SCRole::getNearValidCell(const CCPoint& from, const CCPoint& toward, CCPoint& out)
{
    // From and toward are cell coordinates, truncated. The search goes down the column of from to
    // the row of toward, then along that row, stopping before toward: from (5,2) toward (8,6) it
    // tests (5,2) to (5,6), then (6,6) and (7,6). Equal cells give false.
    const int fx = static_cast<int>(from.x), fy = static_cast<int>(from.y);
    const int tx = static_cast<int>(toward.x), ty = static_cast<int>(toward.y);
    if (fx == tx && fy == ty)
        return false;
    // When the rows are equal, the column loop stops after testing from, whatever dy is.
    const int dx = fx < tx ? 1 : -1, dy = fy < ty ? 1 : -1;
    for (int y = fy;; y += dy) {
        // The cell toward itself is tested here only when it ends the column.
        if (isValidOfCell(&m_pathFinder, fx, y)) {
            out = CCPoint(static_cast<float>(fx), static_cast<float>(y));
            return true;
        }
        if (y == ty)
            break;
    }
    for (int x = fx + dx; x != tx; x += dx)
        if (isValidOfCell(&m_pathFinder, x, ty)) {
            out = CCPoint(static_cast<float>(x), static_cast<float>(ty));
            return true;
        }
    return false;
}

void SCRole::moveToPosition(const CCPoint& requested)
{
    if (!m_pMainScene)
        return;
    const CCSize cell = m_pMainScene->getCellSize();
    // When both cell sides are near zero, no point can be mapped to a cell.
    if (std::fabs(cell.width) < 0.000001f && std::fabs(cell.height) < 0.000001f)
        return;
    // Targets off the map (or NaN) are held on it before they become cells.
    const CCSize& mapSize = m_pMainScene->getMapSize();
    // A map 800 points wide turns x = 1000 into 799.
    const CCPoint target(clampInto(requested.x, mapSize.width), clampInto(requested.y, mapSize.height));
    int tx = 0, ty = 0, cx = 0, cy = 0;
    cellOf(target, tx, ty);
    cellOf(m_position, cx, cy);
    // A valid target cell keeps the exact point. Otherwise the route ends at the centre of the
    // first valid cell on the way back toward the role, so cell (7,6) of 32 x 32 becomes (240,
    // 208).
    if (isValidOfCell(&m_pathFinder, tx, ty)) {
        m_moveTarget = target;
    } else {
        CCPoint near;
        if (!getNearValidCell(CCPoint(static_cast<float>(tx), static_cast<float>(ty)),
                              CCPoint(static_cast<float>(cx), static_cast<float>(cy)), near))
            return;
        tx = static_cast<int>(near.x);
        ty = static_cast<int>(near.y);
        m_moveTarget = CCPoint((tx + 0.5f) * cell.width, (ty + 0.5f) * cell.height);
    }
    // The finder asks this role's isValidOfCell about each cell. The row count is the map's, or 0
    // without a map.
    m_pathFinder.setDelegate(this);
    CCTMXTiledMap* map = m_pMainScene->getMap();
    m_pathFinder.setRows(map ? static_cast<unsigned>(map->getMapSize().height) : 0u);
    // The search runs from the target to the role's cell, and updatePos starts at the returned
    // node and follows parent links toward the target.
    _asNode* node = m_pathFinder.findPath(tx, ty, cx, cy);
    if (!node) {
        // A search that ran may have freed the nodes the walk was following.
        if (m_bIsWalk)
            stopMove();
        return;
    }
    m_pPathNode = node;
    // The script handler gets the tag and 0 for each accepted move, and the tag and 1 from
    // moveEnded.
    if (m_nMoveHandler)
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeFunctionWith2IntegerData(m_nMoveHandler, getTag(), 0);
    // A walk already running keeps its schedule and just follows the new route. A new walk takes
    // its first step at once, then one every kWalkInterval.
    if (!m_bIsWalk) {
        beginMove();
        updatePos(0);
        setIsWalk(true);
        CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCRole::updatePos), this, kWalkInterval,
                                                         false);
    }
}

void SCRole::stopMove()
{
    // The route nodes are freed, so the pointer into them is cleared before the walk ends.
    m_pathFinder.clearNodes();
    m_pPathNode = nullptr;
    moveEnded();
}

void SCRole::moveEnded()
{
    // Unscheduling stops further ticks; endMove then runs, and the script gets the tag and 1.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCRole::updatePos), this);
    setIsWalk(false);
    endMove();
    if (m_nMoveHandler)
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeFunctionWith2IntegerData(m_nMoveHandler, getTag(), 1);
}

void SCRole::updatePos(float)
{
    // Exact equality works because nearToPos snaps onto the goal once the role is closer than one
    // step.
    if (m_position.x == m_moveTarget.x && m_position.y == m_moveTarget.y) {
        moveEnded();
        return;
    }
    if (!m_pPathNode) {
        moveEnded();
        return;
    }
    // The last node has no parent, so the role heads straight for m_moveTarget, which may lie off
    // the centre of that cell.
    if (!m_pPathNode->parent) {
        nearToPos(m_moveTarget);
        return;
    }
    // Reaching a node's cell advances to the next node, whose cell centre becomes the goal.
    if (isPosInCell(m_position, m_pPathNode->x, m_pPathNode->y))
        m_pPathNode = m_pPathNode->parent;
    if (!m_pMainScene)
        return;
    const CCSize& cell = m_pMainScene->getCellSize();
    CCPoint goal((m_pPathNode->x + 0.5f) * cell.width, (m_pPathNode->y + 0.5f) * cell.height);
    int cx = 0, cy = 0;
    cellOf(m_position, cx, cy);
    // When the role is already in the node's column or row, the goal keeps the role's own x or y,
    // so the step runs straight. For example, a role at (100,70) in cell (3,2), with node (3,4)
    // and 32 x 32 cells, aims at (100,144) rather than (112,144).
    if (cx == m_pPathNode->x)
        goal.x = m_position.x;
    else if (cy == m_pPathNode->y)
        goal.y = m_position.y;
    nearToPos(goal);
}

void SCRole::nearToPos(const CCPoint& goal)
{
    // Within one interval of the goal, the role lands exactly on it.
    if (distance(m_position, goal) < static_cast<float>(m_nMoveInterval)) {
        willSetPosition(goal);
        setPosition(goal);
        return;
    }
    const float x = m_position.x, y = m_position.y;
    const float d = static_cast<float>(m_nDiagonalStep), s = static_cast<float>(m_nMoveInterval);
    // The signs matter only on axes that still differ from the goal.
    const float sx = goal.x > x ? 1.0f : -1.0f, sy = goal.y > y ? 1.0f : -1.0f;
    std::vector<__Pos_Distance__> candidates;
    auto consider = [&](const CCPoint& p) {
        if (isValidOfPos(p))
            candidates.push_back({p, distance(p, goal)});
    };
    // Up to three steps are tried, diagonal first, then horizontal, then vertical, and each is
    // kept only if its cell is valid. From (100,70) toward (150,120) with steps 6 and 4, the
    // candidates are (104,74), (106,70) and (100,76), at about 65.1, 66.6 and 66.6.
    if (x != goal.x && y != goal.y)
        consider(CCPoint(x + sx * d, y + sy * d));
    if (x != goal.x)
        consider(CCPoint(x + sx * s, y));
    if (y != goal.y)
        consider(CCPoint(x, y + sy * s));
    // With every candidate blocked, the role stays put this tick and the walk keeps running.
    if (candidates.empty())
        return;
    const __Pos_Distance__* best = &candidates[0];
    // Strict less-than keeps the earlier candidate on a tie, so in the example the diagonal
    // (104,74) wins.
    for (const __Pos_Distance__& c : candidates)
        if (c.distance < best->distance)
            best = &c;
    const CCPoint step = best->position;
    willSetPosition(step);
    setPosition(step);
}

}  // namespace VIZeridu

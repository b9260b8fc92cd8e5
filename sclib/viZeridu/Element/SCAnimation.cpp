/*
 * Implements the scene element that plays a list of frames at a fixed frame rate, each frame
 * wrapped together with its kind, dat or plist. Animations built from shared animation data start
 * with no frames of their own. Their copies point at one shared source: the converter builds the
 * source's frames on the first startup, and each copy then borrows them. A count per group and id
 * in s_dat_ani_ref is raised by copyWithZone and lowered by the destructor. update advances the
 * frame from elapsed time and, once the animation is complete and set to remove itself, runs the
 * completion callbacks and leaves the scene.
 */
#include "SCAnimation.h"

#include <cmath>
#include <cstdint>

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "SCAnimationDataConverter.h"
#include "SCAnimationFrame.h"
#include "SCMainScene.h"
#include "SCScriptHandler.h"
#include "ccUtils.h"

using core2d::CCObject;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCRefPtr;
using core2d::CCSize;

namespace VIZeridu {

// Group id to id in group to count. setAnimationSharedRef makes entries; the reader and inc/dec
// leave a missing entry missing.
std::map<int, std::map<int, int>> s_dat_ani_ref;

namespace {

// The frame shown after a number of frame times, for n frames; time that is negative or not a
// number shows frame 0.
unsigned int frameAfter(float frameTimes, unsigned int n)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(frameTimes >= 1))
        return 0;
    const double whole = std::floor(static_cast<double>(frameTimes));
    // Values too large for uint64_t would make the cast undefined, so they saturate. E.g. 7.6
    // frame times over 3 frames gives 7 % 3 = 1. n must not be 0.
    const uint64_t k = whole >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(whole);
    return static_cast<unsigned int>(k % n);
}

// Changes an existing count only: entries are made by the factory alone.
void adjustSharedRef(int group, int id, int delta)
{
    auto g = s_dat_ani_ref.find(group);
    if (g == s_dat_ani_ref.end())
        return;
    auto entry = g->second.find(id);
    if (entry != g->second.end())
        entry->second += delta;
}

CCRect rectInPoints(const CCRect& pixels)
{
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    // With factor 2 the pixel rect (10, 20, 40, 60) becomes (5, 10, 20, 30) in points.
    if (factor == 1)
        return pixels;
    return CCRect(pixels.origin.x / factor, pixels.origin.y / factor, pixels.size.width / factor,
                  pixels.size.height / factor);
}

}  // namespace

SCFrameAndType::~SCFrameAndType() = default;

void SCFrameAndType::setFrame(CCObject* frame)
{
    m_pFrame = frame;
}

SCAnimation::SCAnimation() : m_pFrames(CCRefPtr<core2d::CCArray>::adopt(new core2d::CCArray())) {}

SCAnimation::~SCAnimation()
{
    replaceScriptHandler(m_nCompleteHandler, 0);
    // Every animation holding data lowers the count once, matching the raise made for each copy in
    // copyWithZone.
    if (m_pAnimationData)
        decAnimationSharedRef(m_nGroupId, m_nIdInGroup);
}

void SCAnimation::setAnimationSharedRef(int group, int id, int count)
{
    s_dat_ani_ref[group][id] = count;
}

int SCAnimation::getAnimationSharedRef(int group, int id)
{
    auto g = s_dat_ani_ref.find(group);
    if (g == s_dat_ani_ref.end())
        return 0;
    auto entry = g->second.find(id);
    return entry == g->second.end() ? 0 : entry->second;
}

void SCAnimation::incAnimationSharedRef(int group, int id)
{
    adjustSharedRef(group, id, 1);
}

void SCAnimation::decAnimationSharedRef(int group, int id)
{
    adjustSharedRef(group, id, -1);
}

CCObject* SCAnimation::copyWithZone(core2d::CCZone* zone)
{
    // A subclass object passed in through the zone is filled in place; otherwise a plain
    // SCAnimation is made.
    SCAnimation* copy = zone ? dynamic_cast<SCAnimation*>(zone->m_pCopyObject) : nullptr;
    if (!copy)
        copy = new SCAnimation();
    if (m_pAnimationData) {
        // Copies of copies point at the same first source, so one frame array serves them all; the
        // copy's own frames are filled from it in startup.
        copy->m_pSharedSource = m_pSharedSource ? m_pSharedSource.get() : this;
        incAnimationSharedRef(m_nGroupId, m_nIdInGroup);
    } else {
        // Without data the copy shares the very same frame array, not a duplicate.
        copy->m_pFrames = m_pFrames;
        copy->m_uCurrentFrameIndex = m_uCurrentFrameIndex;
    }
    copy->m_nGroupId = m_nGroupId;
    copy->m_nIdInGroup = m_nIdInGroup;
    copy->m_bAutoremoveOnComplete = m_bAutoremoveOnComplete;
    copy->m_bOnlyPlayFirstFrame = m_bOnlyPlayFirstFrame;
    copy->m_bTransMirror = m_bTransMirror;
    copy->m_pCompleteTarget = m_pCompleteTarget;
    copy->m_pfnCompleteSelector = m_pfnCompleteSelector;
    copy->m_pAnimationData = m_pAnimationData;
    copy->m_frameAnchor = m_frameAnchor;
    copy->m_sourceFrameRect = m_sourceFrameRect;
    copy->m_sourceFrameRectInPixels = m_sourceFrameRectInPixels;
    // The base class copies its own state into the same object through a zone naming it.
    core2d::CCZone inner(copy);
    SCSceneElement::copyWithZone(&inner);
    return copy;
}

void SCAnimation::update(float dt)
{
    // A first-frame-only animation never advances its clock and so never completes.
    if (m_bOnlyPlayFirstFrame) {
        m_uCurrentFrameIndex = 0;
        return;
    }
    m_fElapsed += dt;
    const unsigned int n = getFrameCount();
    if (n > 0)
        m_uCurrentFrameIndex = frameAfter(m_fElapsed / m_fFrameTime, n);
    // Completion is sticky, and without autoremove the index keeps wrapping. E.g. at 10 fps with 5
    // frames, the index is 3 at 0.37 s and the animation is complete from 0.5 s. With no frames it
    // completes on its first update.
    if (m_fElapsed >= m_fFrameTime * static_cast<float>(n))
        m_bIsCompleted = true;
    if (m_bAutoremoveOnComplete && m_bIsCompleted)
        completeAndLeave();
}

void SCAnimation::completeAndLeave()
{
    // The callbacks and the scene may drop every other reference; this one keeps the
    // animation alive until its own step is over.
    const CCRefPtr<SCAnimation> keepAlive(this);
    // Unscheduling comes first so no further update runs. The C++ selector is called before the
    // script handler, and leaving the scene comes last.
    core2d::CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(this);
    if (m_pCompleteTarget && m_pfnCompleteSelector)
        (m_pCompleteTarget->*m_pfnCompleteSelector)(this);
    if (m_nCompleteHandler) {
        if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
            engine->executeFunctionWithIntegerData(m_nCompleteHandler, getTag());
    }
    removeFromMainScene();
}

void SCAnimation::setPosition(const CCPoint& position)
{
    m_position = position;
    // Drawing order follows the truncated y of the position.
    setSortKey(core2d::ccTruncatedInt(position.y));
    // Rects are taken from the first frame, not the current one.
    if (getFrameCount() > 0)
        setFrameRectWithObject(static_cast<SCFrameAndType*>(m_pFrames->objectAtIndex(0)));
}

void SCAnimation::setPosition(int x, int y)
{
    SCSceneElement::setPosition(x, y);
}

void SCAnimation::startup()
{
    if (m_bIsStarted)
        return;
    // Only copies have a shared source. The first copy to start has the converter build the
    // source's frames; each copy then takes the same holders into its own array.
    if (m_pAnimationData && m_pSharedSource) {
        if (m_pSharedSource->getFrameCount() == 0)
            SCAnimationDataConverter::createFrames(m_pSharedSource, m_pAnimationData, m_nIdInGroup,
                                                   m_bLoadFrameImages);
        if (getFrameCount() == 0) {
            m_pFrames->addObjectsFromArray(m_pSharedSource->m_pFrames);
            if (getFrameCount() > 0)
                m_uCurrentFrameIndex = 0;
        }
    }
    if (getFrameCount() > 0)
        setFrameRectWithObject(static_cast<SCFrameAndType*>(m_pFrames->objectAtIndex(0)));
    // Priority 0, not paused: update runs every frame from now on.
    core2d::CCScheduler::sharedScheduler()->scheduleUpdateForTarget(this, 0, false);
    SCSceneElement::startup();
}

void SCAnimation::cleanup()
{
    if (m_bIsStarted && m_pAnimationData) {
        m_pFrames->removeAllObjects();
        // The source's frames are emptied only when the shared count reads exactly 2. The next
        // copy to start then finds the source empty and has it rebuilt.
        if (m_pSharedSource && getAnimationSharedRef(m_nGroupId, m_nIdInGroup) == 2)
            m_pSharedSource->m_pFrames->removeAllObjects();
    }
    SCSceneElement::cleanup();
}

void SCAnimation::draw()
{
    if (!m_pMainScene || !m_bIsStarted || !m_bIsVisibled)
        return;
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    const CCSize& map = m_pMainScene->getMapSize();
    // The canvas is the map size in pixels: a 480 x 320 map at factor 2 gives 960 x 640.
    drawEx(CCSize(map.width * factor, map.height * factor), nullptr);
}

void SCAnimation::setFPS(float fps)
{
    m_fFPS = fps;
    // The frame time is the reciprocal: 12.5 fps gives 0.08 s per frame.
    m_fFrameTime = 1 / fps;
}

void SCAnimation::setTransMirror(bool mirror)
{
    m_bTransMirror = mirror;
    // Mirroring changes the frame's bounds, so the rects are recomputed for the current frame.
    if (SCFrameAndType* current = getCurrentFrame())
        setFrameRectWithObject(current);
}

void SCAnimation::addFrame(SCAnimationFrame* frame)
{
    addHolder(frame, FrameTypeDat);
}

void SCAnimation::addFrame(SCPlistFrame* frame)
{
    addHolder(frame, FrameTypePlist);
}

void SCAnimation::addHolder(CCObject* frame, FrameType type)
{
    auto holder = CCRefPtr<SCFrameAndType>::adopt(new SCFrameAndType());
    holder->setFrame(frame);
    holder->setType(type);
    m_pFrames->addObject(holder);
    // The first frame added sets the index and the rects, so the element has bounds before it
    // starts.
    if (getFrameCount() == 1) {
        m_uCurrentFrameIndex = 0;
        setFrameRectWithObject(holder);
    }
}

SCFrameAndType* SCAnimation::getCurrentFrame()
{
    if (m_uCurrentFrameIndex >= getFrameCount())
        return nullptr;
    return static_cast<SCFrameAndType*>(m_pFrames->objectAtIndex(m_uCurrentFrameIndex));
}

void SCAnimation::setCurrentFrameIndex(unsigned int index)
{
    // Out-of-range indices are ignored. Once scheduled, the next update recomputes the index from
    // elapsed time anyway.
    if (index < getFrameCount())
        m_uCurrentFrameIndex = index;
}

void SCAnimation::resetAnimation()
{
    if (getFrameCount() == 0)
        return;
    // Only the index and the clock are reset; m_bIsCompleted keeps its value.
    m_uCurrentFrameIndex = 0;
    m_fElapsed = 0;
}

void SCAnimation::setSelectorOnComplete(CCObject* target, core2d::SEL_CallFuncO selector)
{
    m_pCompleteTarget = target;
    m_pfnCompleteSelector = selector;
}

void SCAnimation::luaSetSelectorOnComplete(int handler)
{
    replaceScriptHandler(m_nCompleteHandler, handler);
}

void SCAnimation::drawEx(const CCSize& canvasSizeInPixels, const core2d::CCTexture2D**)
{
    SCFrameAndType* current = getCurrentFrame();
    if (!current || !m_bIsVisibled)
        return;
    // Plist frames take the position in points together with the anchor and color; dat frames get
    // the position scaled to pixels and no color.
    if (current->getType() == FrameTypePlist) {
        if (SCPlistFrame* frame = dynamic_cast<SCPlistFrame*>(current->getFrame()))
            frame->draw(canvasSizeInPixels, m_position, m_frameAnchor, m_bTransMirror, m_color);
        return;
    }
    if (SCAnimationFrame* frame = dynamic_cast<SCAnimationFrame*>(current->getFrame())) {
        const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
        frame->drawEx(nullptr, canvasSizeInPixels, CCPoint(m_position.x * factor, m_position.y * factor),
                      m_bTransMirror);
    }
}

void SCAnimation::setFrameRectWithObject(SCFrameAndType* holder)
{
    if (!holder)
        return;
    CCRect pixels;
    if (holder->getType() == FrameTypePlist) {
        SCPlistFrame* frame = dynamic_cast<SCPlistFrame*>(holder->getFrame());
        if (!frame)
            return;
        pixels = frame->getRealRectInPixels(m_position, m_frameAnchor, m_bTransMirror);
        m_sourceFrameRectInPixels = frame->getSourceRectInPixels(m_position, m_frameAnchor);
    } else {
        SCAnimationFrame* frame = dynamic_cast<SCAnimationFrame*>(holder->getFrame());
        if (!frame)
            return;
        const CCRect bounds = frame->getRect(m_bTransMirror);
        const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
        // A dat frame's bounds are offsets from the position in pixels. Position (10, 20), factor
        // 2 and bounds (-5, -8, 30, 40) give pixels (15, 32, 30, 40), which become points (7.5,
        // 16, 15, 20).
        pixels = CCRect(m_position.x * factor + bounds.origin.x, m_position.y * factor + bounds.origin.y,
                        bounds.size.width, bounds.size.height);
    }
    setFrameRects(rectInPoints(pixels), pixels);
    // A dat frame leaves the source rect in pixels as it was, and the point rect is derived from
    // that.
    m_sourceFrameRect = rectInPoints(m_sourceFrameRectInPixels);
}

}  // namespace VIZeridu

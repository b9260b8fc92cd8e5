/*
 * Implements the motion streak. Initialisation creates the ribbon, makes it a child and schedules
 * update for every frame. Each update converts the streak's origin to world space and offsets the
 * ribbon so that its world points draw in place. It appends a point once the streak has moved
 * farther than the segment threshold since the last point, then lets the ribbon age its points.
 * Texture and blend settings are forwarded to the ribbon.
 */
#include "CCMotionStreak.h"

#include "CCPointExtension.h"

namespace core2d {

CCMotionStreak::~CCMotionStreak() = default;

CCMotionStreak* CCMotionStreak::streakWithFade(float fade, float seg, const char* imagePath, float width,
                                               float length, const ccColor4B& color)
{
    CCMotionStreak* streak = new CCMotionStreak();
    if (streak->initWithFade(fade, seg, imagePath, width, length, color)) {
        streak->autorelease();
        return streak;
    }
    streak->release();  // the factory's own reference: the object never leaves it
    return nullptr;
}

bool CCMotionStreak::initWithFade(float fade, float seg, const char* imagePath, float width, float length,
                                  const ccColor4B& color)
{
    m_fSegThreshold = seg;
    m_fWidth = width;
    // Because the last location starts at the world origin, the first update adds a point as soon
    // as the streak is farther than the threshold from (0, 0).
    m_tLastLocation = CCPointZero;
    m_pRibbon = CCRibbon::ribbonWithWidth(m_fWidth, imagePath, length, color, fade);
    if (!m_pRibbon)
        return false;
    addChild(m_pRibbon);
    // An interval of 0 runs update on every frame.
    schedule(schedule_selector(CCMotionStreak::update), 0);
    return true;
}

void CCMotionStreak::update(float dt)
{
    const CCPoint location = convertToWorldSpace(CCPointZero);
    // The ribbon's points are in world coordinates; moving it back by the streak's own
    // position shows them in place.
    m_pRibbon->setPosition(ccp(-location.x, -location.y));
    // For example, with a threshold of 5, a move from (0, 0) to (3, 4) is exactly 5 and adds
    // nothing. The last location changes only when a point is added, so small moves add up until
    // they cross the threshold.
    if (ccpDistance(m_tLastLocation, location) > m_fSegThreshold) {
        m_pRibbon->addPointAt(location, m_fWidth);
        m_tLastLocation = location;
    }
    // The ribbon is updated every frame, even when no point was added, so its existing points keep
    // fading.
    m_pRibbon->update(dt);
}

CCTexture2D* CCMotionStreak::getTexture()
{
    return m_pRibbon->getTexture();
}

void CCMotionStreak::setTexture(CCTexture2D* texture)
{
    m_pRibbon->setTexture(texture);
}

ccBlendFunc CCMotionStreak::getBlendFunc()
{
    return m_pRibbon->getBlendFunc();
}

void CCMotionStreak::setBlendFunc(ccBlendFunc blendFunc)
{
    m_pRibbon->setBlendFunc(blendFunc);
}

}  // namespace core2d

/*
 * Implements the blink, fade and tint actions. Each maps the normalised time passed to update onto
 * its node's visibility, opacity or colour. Those that move from the node's current value capture
 * it in startWithTarget, so update only interpolates. The colour protocol is looked up with
 * dynamic_cast at start and again on each update, and a node without it is skipped. Every computed
 * channel goes through toByte, and reverse builds a fresh autoreleased action from the stored
 * parameters.
 */
#include "CCActionAppearance.h"

#include <cmath>

#include "CCActionSupport.h"
#include "CCNode.h"
#include "CCRGBAProtocol.h"

namespace core2d {

namespace {

CCRGBAProtocol* rgba(CCNode* node)
{
    // Null for a null node or one without the protocol; this is how every action here skips such
    // nodes.
    return dynamic_cast<CCRGBAProtocol*>(node);
}

// Truncates toward zero and keeps the low 8 bits; eased times can take values out of range.
uint8_t toByte(float value)
{
    // Written as a negated range test so that NaN fails it too; values outside the int32 range
    // would make the cast undefined, so they give 0.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    // Examples: 127.9 gives 127, 306 gives 50, and -10 gives 246.
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}

}  // namespace

// -- CCBlink --

CCBlink* CCBlink::actionWithDuration(float duration, unsigned int uBlinks)
{
    CCBlink* action = new CCBlink();
    action->initWithDuration(duration, uBlinks);
    return ccAutoreleased(action);
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks)
{
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    return true;
}

CCObject* CCBlink::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCBlink> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_nTimes);
    return copy.object();
}

void CCBlink::update(float time)
{
    if (!m_pTarget || isDone())
        return;
    // Example: 2 blinks give slices of 0.5; at time 0.2 the remainder 0.2 is not above 0.25, so
    // the node is hidden; at 0.3 it is shown.
    const float slice = 1.0f / m_nTimes;
    const float m = fmodf(time, slice);
    m_pTarget->setIsVisible(m > slice / 2);
}

CCFiniteTimeAction* CCBlink::reverse()
{
    // A fresh blink with the same duration and count, not one run backwards in time.
    return actionWithDuration(m_fDuration, m_nTimes);
}

// -- CCFadeIn, CCFadeOut, CCFadeTo --

CCFadeIn* CCFadeIn::actionWithDuration(float d)
{
    CCFadeIn* action = new CCFadeIn();
    action->initWithDuration(d);
    return ccAutoreleased(action);
}

CCObject* CCFadeIn::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeIn> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    return copy.object();
}

void CCFadeIn::update(float time)
{
    if (CCRGBAProtocol* node = rgba(m_pTarget))
        node->setOpacity(toByte(255 * time));
}

CCFiniteTimeAction* CCFadeIn::reverse()
{
    return CCFadeOut::actionWithDuration(m_fDuration);
}

CCFadeOut* CCFadeOut::actionWithDuration(float d)
{
    CCFadeOut* action = new CCFadeOut();
    action->initWithDuration(d);
    return ccAutoreleased(action);
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeOut> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    return copy.object();
}

void CCFadeOut::update(float time)
{
    if (CCRGBAProtocol* node = rgba(m_pTarget))
        node->setOpacity(toByte(255 * (1 - time)));
}

CCFiniteTimeAction* CCFadeOut::reverse()
{
    return CCFadeIn::actionWithDuration(m_fDuration);
}

CCFadeTo* CCFadeTo::actionWithDuration(float duration, uint8_t opacity)
{
    CCFadeTo* action = new CCFadeTo();
    action->initWithDuration(duration, opacity);
    return ccAutoreleased(action);
}

bool CCFadeTo::initWithDuration(float duration, uint8_t opacity)
{
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_toOpacity);
    return copy.object();
}

void CCFadeTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* node = rgba(pTarget))
        m_fromOpacity = node->getOpacity();
}

void CCFadeTo::update(float time)
{
    if (CCRGBAProtocol* node = rgba(m_pTarget))
        node->setOpacity(toByte(m_fromOpacity + (m_toOpacity - m_fromOpacity) * time));
}

// -- CCTintTo, CCTintBy --

CCTintTo* CCTintTo::actionWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    CCTintTo* action = new CCTintTo();
    action->initWithDuration(duration, red, green, blue);
    return ccAutoreleased(action);
}

bool CCTintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCTintTo> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return copy.object();
}

void CCTintTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* node = rgba(pTarget))
        m_from = node->getColor();
}

void CCTintTo::update(float time)
{
    if (CCRGBAProtocol* node = rgba(m_pTarget))
        node->setColor(ccc3(toByte(m_from.r + (m_to.r - m_from.r) * time),
                            toByte(m_from.g + (m_to.g - m_from.g) * time),
                            toByte(m_from.b + (m_to.b - m_from.b) * time)));
}

CCTintBy* CCTintBy::actionWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    CCTintBy* action = new CCTintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    return ccAutoreleased(action);
}

bool CCTintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCTintBy> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    copy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    return copy.object();
}

void CCTintBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* node = rgba(pTarget)) {
        const ccColor3B& color = node->getColor();
        // Stored as int16 so that start plus delta can pass 255 before toByte wraps it.
        m_fromR = color.r;
        m_fromG = color.g;
        m_fromB = color.b;
    }
}

void CCTintBy::update(float time)
{
    if (CCRGBAProtocol* node = rgba(m_pTarget))
        node->setColor(ccc3(toByte(m_fromR + m_deltaR * time), toByte(m_fromG + m_deltaG * time),
                            toByte(m_fromB + m_deltaB * time)));
}

CCFiniteTimeAction* CCTintBy::reverse()
{
    // Negates each delta. The reverse reads its own start colour when it starts, not this
    // action's.
    return actionWithDuration(m_fDuration, static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                              static_cast<int16_t>(-m_deltaB));
}

}  // namespace core2d

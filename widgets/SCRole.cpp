#include "SCRole.h"

#include "CCDirector.h"
#include "SCAnimation.h"
#include "SCMainScene.h"
#include "ccUtils.h"

using core2d::CCPoint;
using core2d::CCSize;

namespace VIZeridu {

SCRole::~SCRole()
{
    if (m_pAnimation) {
        m_pAnimation->cleanup();
        m_pAnimation->release();
    }
}

SCRole* SCRole::role()
{
    SCRole* role = new SCRole();
    role->autorelease();
    return role;
}

SCRole* SCRole::roleWithAnimation(SCAnimation* animation)
{
    SCRole* role = SCRole::role();
    role->setAnimation(animation);
    return role;
}

void SCRole::setAnimation(SCAnimation* animation)
{
    if (animation)
        animation->retain();
    if (m_pAnimation) {
        m_pAnimation->cleanup();
        m_pAnimation->release();
    }
    m_pAnimation = animation;
    resetAnimation();
    animationChanged();
}

void SCRole::resetAnimation()
{
    if (!m_pAnimation)
        return;
    m_pAnimation->startup();
    m_pAnimation->setPosition(m_position);
    m_frameRect = m_pAnimation->getFrameRect();
    m_frameRectInPixels = m_pAnimation->getFrameRectInPixels();
}

void SCRole::setPosition(const CCPoint& position)
{
    if (!m_pAnimation) {
        SCSceneElement::setPosition(position);
        return;
    }
    m_pAnimation->setPosition(position);
    m_frameRect = m_pAnimation->getFrameRect();
    m_frameRectInPixels = m_pAnimation->getFrameRectInPixels();
    m_position = position;
    setSortKey(core2d::ccTruncatedInt(position.y));
}

void SCRole::setPosition(int x, int y)
{
    setPosition(CCPoint(float(x), float(y)));
}

void SCRole::startup()
{
    if (m_bIsStarted)
        return;
    resetAnimation();
    SCSceneElement::startup();
}

void SCRole::cleanup()
{
    if (m_bIsStarted && m_pAnimation)
        m_pAnimation->cleanup();
    SCSceneElement::cleanup();
    m_pAnimationChangeTarget = nullptr;
    m_pfnAnimationChangeSelector = nullptr;
}

void SCRole::draw()
{
    if (!m_pMainScene || !m_bIsStarted)
        return;
    const CCSize& map = m_pMainScene->getMapSize();
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    drawEx(CCSize(map.width * factor, map.height * factor));
}

void SCRole::drawEx(const CCSize& mapSizeInPixels)
{
    if (!m_pAnimation)
        return;
    m_pAnimation->setColor(m_color);
    m_pAnimation->setTransMirror(m_bTransMirror);
    m_pAnimation->drawEx(mapSizeInPixels, nullptr);
}

void SCRole::setSelectorOnAnimationChange(core2d::CCObject* target, core2d::SEL_CallFuncO selector)
{
    m_pAnimationChangeTarget = target;
    m_pfnAnimationChangeSelector = selector;
}

void SCRole::animationChanged()
{
    if (m_pAnimationChangeTarget && m_pfnAnimationChangeSelector)
        (m_pAnimationChangeTarget->*m_pfnAnimationChangeSelector)(this);
}

}  // namespace VIZeridu

/*
 * Wipes the outgoing scene away with a radial sweep. onEnter first renders the outgoing scene once
 * into a window-sized texture and then swaps which scene is visible. It then puts a progress timer
 * showing that texture on top and runs it from 100 down to 0 percent over the duration, finishing
 * after that. The clockwise subclass changes only the sweep direction, through radialType. onExit
 * removes the sweeping node by its tag.
 */
#include "CCTransitionRadial.h"

#include "CCActionComposite.h"
#include "CCActionProgressTimer.h"
#include "CCDirector.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"

namespace core2d {

CCTransitionRadialCCW* CCTransitionRadialCCW::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionRadialCCW>(t, scene);
}

void CCTransitionRadialCCW::sceneOrder()
{
    // The incoming scene lies underneath; the sweeping picture, added at z 2, covers it until
    // wiped away.
    m_bIsInSceneOnTop = false;
}

CCProgressTimerType CCTransitionRadialCCW::radialType()
{
    return kCCProgressTimerTypeRadialCCW;
}

void CCTransitionRadialCCW::onEnter()
{
    CCTransitionScene::onEnter();
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* outPicture = CCRenderTexture::renderTextureWithWidthAndHeight(static_cast<int>(size.width),
                                                                                   static_cast<int>(size.height));
    if (!outPicture) {
        // Nothing to wipe away: change scenes at once rather than stay here with touches off.
        finish();
        return;
    }
    outPicture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
    outPicture->setPosition(CCPoint(size.width / 2, size.height / 2));
    outPicture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Cleared to opaque black first, so any area the outgoing scene leaves undrawn comes out black
    // in the picture.
    outPicture->clear(0, 0, 0, 1);
    outPicture->begin();
    if (m_pOutScene)
        m_pOutScene->visit();
    outPicture->end(true);

    // From here on the incoming scene is drawn, under the picture.
    hideOutShowIn();

    CCProgressTimer* wipe = CCProgressTimer::progressWithTexture(outPicture->getSprite()->getTexture());
    if (!wipe) {
        finish();
        return;
    }
    wipe->getSprite()->setFlipY(true);  // the render texture's rows run bottom up
    wipe->setType(radialType());
    // Starts fully shown; the action below runs the percentage from 100 to 0, so after m_fDuration
    // the incoming scene is fully uncovered.
    wipe->setPercentage(100);
    wipe->setPosition(CCPoint(size.width / 2, size.height / 2));
    wipe->setAnchorPoint(CCPoint(0.5f, 0.5f));
    wipe->runAction(CCSequence::actionOneTwo(CCProgressFromTo::actionWithDuration(m_fDuration, 100, 0), finishAction()));
    addChild(wipe, 2, kSceneRadial);
}

void CCTransitionRadialCCW::onExit()
{
    // Cleanup of the removed node is requested only while isHandingOver() reports false.
    removeChildByTag(kSceneRadial, !isHandingOver());
    CCTransitionScene::onExit();
}

CCTransitionRadialCW* CCTransitionRadialCW::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionRadialCW>(t, scene);
}

CCProgressTimerType CCTransitionRadialCW::radialType()
{
    return kCCProgressTimerTypeRadialCW;
}

}  // namespace core2d

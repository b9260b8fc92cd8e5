/*
 * Two transitions that hide the scene change under a layer tagged kSceneFade at z 2. The fade
 * raises a colour layer over the first half and swaps the scenes' visibility when the colour is
 * opaque. It then lowers the colour over the second half and calls finish. The cross-fade renders
 * both scenes into window-sized pictures and fades the outgoing one away over the incoming one. On
 * exit each transition removes its layer, cleaning it up unless the exit is the hand-over.
 */
#include "CCTransitionFade.h"

#include "CCActionAppearance.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCDirector.h"
#include "CCLayerColor.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"

#include <GLES/gl.h>

namespace core2d {

// Fails the build if the tag constant changes, since scripts look the layer up by this value.
static_assert(kSceneFade == -86050082, "the fade layer's tag as scripts know it");

CCTransitionFade* CCTransitionFade::transitionWithDuration(float duration, CCScene* scene, const ccColor3B& color)
{
    return ccMakeTransition<CCTransitionFade>(duration, scene, color);
}

CCTransitionFade* CCTransitionFade::transitionWithDuration(float duration, CCScene* scene)
{
    return ccMakeTransition<CCTransitionFade>(duration, scene);
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene, const ccColor3B& color)
{
    if (!CCTransitionScene::initWithDuration(t, scene))
        return false;
    // Alpha 0 makes the layer start clear, so CCFadeIn raises it to full over the first half.
    m_tColor = ccColor4B{color.r, color.g, color.b, 0};
    return true;
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene)
{
    return initWithDuration(t, scene, ccBLACK);
}

void CCTransitionFade::onEnter()
{
    CCTransitionScene::onEnter();
    CCLayerColor* layer = CCLayerColor::layerWithColor(m_tColor);
    // Hidden now, so only the outgoing scene shows under the rising colour.
    m_pInScene->setIsVisible(false);
    addChild(layer, 2, kSceneFade);
    // The scenes change places while the colour covers the whole window.
    layer->runAction(CCSequence::actions(
        CCFadeIn::actionWithDuration(m_fDuration / 2),
        CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        CCFadeOut::actionWithDuration(m_fDuration / 2), finishAction(), nullptr));
}

void CCTransitionFade::onExit()
{
    // Asked before the base exit. When true, the layer is removed without cleanup; any other exit
    // cleans it up along with its running fade.
    const bool handingOver = isHandingOver();
    CCTransitionScene::onExit();
    removeChildByTag(kSceneFade, !handingOver);
}

CCTransitionCrossFade* CCTransitionCrossFade::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionCrossFade>(t, scene);
}

namespace {
// A window-sized picture of the scene (empty without one), centred on the window; null when
// no render texture can be made.
CCRenderTexture* pictureOf(CCScene* scene)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* picture = CCRenderTexture::renderTextureWithWidthAndHeight(static_cast<int>(size.width),
                                                                                static_cast<int>(size.height));
    if (!picture)
        return nullptr;
    picture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->setPosition(CCPoint(size.width / 2, size.height / 2));
    picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->begin();
    if (scene)
        scene->visit();
    picture->end(true);
    return picture;
}
}  // namespace

void CCTransitionCrossFade::onEnter()
{
    CCTransitionScene::onEnter();
    CCLayerColor* layer = CCLayerColor::layerWithColor(ccColor4B{0, 0, 0, 0});
    CCRenderTexture* inPicture = pictureOf(m_pInScene);
    // The outgoing picture is made only if the incoming one was. A null outgoing scene still gets
    // a picture, just an empty one.
    CCRenderTexture* outPicture = inPicture ? pictureOf(m_pOutScene) : nullptr;
    if (!outPicture) {
        // Without pictures there is nothing to fade: change scenes at once rather than stay
        // here with touches off.
        finish();
        return;
    }
    // The incoming picture adds straight in, while the outgoing one blends by its own alpha, so
    // lowering its opacity uncovers the incoming picture beneath.
    inPicture->getSprite()->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    outPicture->getSprite()->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inPicture);
    layer->addChild(outPicture);
    inPicture->getSprite()->setOpacity(255);
    outPicture->getSprite()->setOpacity(255);
    // Over the full duration the outgoing picture fades to 0; then visibility swaps and finish
    // schedules the hand-over.
    outPicture->getSprite()->runAction(CCSequence::actions(
        CCFadeTo::actionWithDuration(m_fDuration, 0),
        CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::hideOutShowIn)), finishAction(),
        nullptr));
    addChild(layer, 2, kSceneFade);
}

void CCTransitionCrossFade::onExit()
{
    // Removed before the base exit runs, with cleanup only when this is not the hand-over to the
    // incoming scene.
    removeChildByTag(kSceneFade, !isHandingOver());
    CCTransitionScene::onExit();
}

}  // namespace core2d

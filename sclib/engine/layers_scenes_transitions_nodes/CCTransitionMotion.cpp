/*
 * Transitions that move, scale or rotate the two scenes with actions started in onEnter. Each one
 * ends with finishAction at the end of one scene's sequence. Move-ins slide only the incoming
 * scene to the origin, from a start point chosen by initScenes. Slide-ins move both scenes by the
 * same eased step and pass the outgoing part, with finish, to runOnOutScene; sceneOrder picks
 * which scene is drawn on top. RotoZoom, JumpZoom and ShrinkGrow set scales and anchors first,
 * then animate.
 */
#include "CCTransitionMotion.h"

#include "CCActionComposite.h"
#include "CCActionEase.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCDirector.h"

namespace core2d {

namespace {
// The slide-ins keep the scenes this much closer than a window apart.
constexpr float kSlideAdjust = 0.5f;

CCSize winSize()
{
    return CCDirector::sharedDirector()->getWinSize();
}
}  // namespace

CCTransitionRotoZoom* CCTransitionRotoZoom::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionRotoZoom>(t, scene);
}

void CCTransitionRotoZoom::onEnter()
{
    CCTransitionScene::onEnter();
    // Not 0, so the reversed ScaleBy can grow it back: the reverse scales by 1/0.001 = 1000,
    // taking 0.001 to 1.
    m_pInScene->setScale(0.001f);
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (m_pOutScene) {
        m_pOutScene->setScale(1.0f);
        m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    // The outgoing scene shrinks by 0.001 and spins two turns (720 degrees) in the first half,
    // then idles. The reversed copy waits the first half, then unspins while growing in the
    // second, followed by finish.
    CCFiniteTimeAction* rotoZoom = CCSequence::actions(
        CCSpawn::actions(CCScaleBy::actionWithDuration(m_fDuration / 2, 0.001f),
                         CCRotateBy::actionWithDuration(m_fDuration / 2, 360 * 2), nullptr),
        CCDelayTime::actionWithDuration(m_fDuration / 2), nullptr);
    if (m_pOutScene)
        m_pOutScene->runAction(rotoZoom);
    m_pInScene->runAction(CCSequence::actions(rotoZoom->reverse(), finishAction(), nullptr));
}

CCTransitionJumpZoom* CCTransitionJumpZoom::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionJumpZoom>(t, scene);
}

void CCTransitionJumpZoom::onEnter()
{
    CCTransitionScene::onEnter();
    const CCSize s = winSize();
    m_pInScene->setScale(0.5f);
    // Starts one window to the right at half size, so a jump of -width lands it at x=0.
    m_pInScene->setPosition(CCPoint(s.width, 0));
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (m_pOutScene)
        m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));

    // One jump serves both scenes: the outgoing one is done with it when the incoming one
    // starts it.
    CCActionInterval* jump = CCJumpBy::actionWithDuration(m_fDuration / 4, CCPoint(-s.width, 0), s.width / 4, 2);
    CCActionInterval* scaleIn = CCScaleTo::actionWithDuration(m_fDuration / 4, 1.0f);
    CCActionInterval* scaleOut = CCScaleTo::actionWithDuration(m_fDuration / 4, 0.5f);
    // Timeline for d=4: the outgoing scene scales to 0.5 over 0-1 and jumps a window left over
    // 1-2. The incoming scene waits until 2, jumps from x=width to 0 over 2-3, scales to 1 over
    // 3-4, then finishes.
    if (m_pOutScene)
        m_pOutScene->runAction(CCSequence::actions(scaleOut, jump, nullptr));
    m_pInScene->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(m_fDuration / 2), jump, scaleIn,
                                              finishAction(), nullptr));
}

CCTransitionMoveInL* CCTransitionMoveInL::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionMoveInL>(t, scene);
}

void CCTransitionMoveInL::onEnter()
{
    CCTransitionScene::onEnter();
    initScenes();
    // The start point comes from initScenes, while the eased move and finish are the same for
    // every start point.
    m_pInScene->runAction(CCSequence::actions(easeActionWithAction(action()), finishAction(), nullptr));
}

CCActionInterval* CCTransitionMoveInL::action()
{
    // MoveTo the origin, so wherever initScenes put it, the incoming scene ends at (0, 0).
    return CCMoveTo::actionWithDuration(m_fDuration, CCPoint(0, 0));
}

CCActionInterval* CCTransitionMoveInL::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseOut::actionWithAction(action, 2.0f);
}

void CCTransitionMoveInL::initScenes()
{
    m_pInScene->setPosition(CCPoint(-winSize().width, 0));
}

CCTransitionMoveInR* CCTransitionMoveInR::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionMoveInR>(t, scene);
}

void CCTransitionMoveInR::initScenes()
{
    m_pInScene->setPosition(CCPoint(winSize().width, 0));
}

CCTransitionMoveInT* CCTransitionMoveInT::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionMoveInT>(t, scene);
}

void CCTransitionMoveInT::initScenes()
{
    m_pInScene->setPosition(CCPoint(0, winSize().height));
}

CCTransitionMoveInB* CCTransitionMoveInB::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionMoveInB>(t, scene);
}

void CCTransitionMoveInB::initScenes()
{
    m_pInScene->setPosition(CCPoint(0, -winSize().height));
}

CCTransitionSlideInL* CCTransitionSlideInL::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSlideInL>(t, scene);
}

void CCTransitionSlideInL::sceneOrder()
{
    // False makes draw visit the incoming scene first, so the outgoing scene is drawn over it.
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInL::onEnter()
{
    CCTransitionScene::onEnter();
    initScenes();
    // Each scene gets its own copy of the same eased move. Finish rides only on the outgoing
    // sequence, or on the wait runOnOutScene uses when no scene was running.
    m_pInScene->runAction(easeActionWithAction(action()));
    runOnOutScene(CCSequence::actions(easeActionWithAction(action()), finishAction(), nullptr));
}

void CCTransitionSlideInL::initScenes()
{
    // With a 480-wide window, the start is x = -479.5 and the move is +479.5, so the incoming
    // scene ends at 0 and the outgoing one at 479.5.
    m_pInScene->setPosition(CCPoint(-(winSize().width - kSlideAdjust), 0));
}

CCActionInterval* CCTransitionSlideInL::action()
{
    return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(winSize().width - kSlideAdjust, 0));
}

CCActionInterval* CCTransitionSlideInL::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseOut::actionWithAction(action, 2.0f);
}

CCTransitionSlideInR* CCTransitionSlideInR::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSlideInR>(t, scene);
}

void CCTransitionSlideInR::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInR::initScenes()
{
    m_pInScene->setPosition(CCPoint(winSize().width - kSlideAdjust, 0));
}

CCActionInterval* CCTransitionSlideInR::action()
{
    return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(-(winSize().width - kSlideAdjust), 0));
}

CCTransitionSlideInT* CCTransitionSlideInT::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSlideInT>(t, scene);
}

void CCTransitionSlideInT::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void CCTransitionSlideInT::initScenes()
{
    m_pInScene->setPosition(CCPoint(0, winSize().height - kSlideAdjust));
}

CCActionInterval* CCTransitionSlideInT::action()
{
    return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(0, -(winSize().height - kSlideAdjust)));
}

CCTransitionSlideInB* CCTransitionSlideInB::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSlideInB>(t, scene);
}

void CCTransitionSlideInB::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionSlideInB::initScenes()
{
    m_pInScene->setPosition(CCPoint(0, -(winSize().height - kSlideAdjust)));
}

CCActionInterval* CCTransitionSlideInB::action()
{
    return CCMoveBy::actionWithDuration(m_fDuration, CCPoint(0, winSize().height - kSlideAdjust));
}

CCTransitionShrinkGrow* CCTransitionShrinkGrow::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionShrinkGrow>(t, scene);
}

void CCTransitionShrinkGrow::onEnter()
{
    CCTransitionScene::onEnter();
    m_pInScene->setScale(0.001f);
    // Anchors at 2/3 and 1/3 of the width set the two scaling centres apart: the incoming scene
    // grows about a point right of centre, the outgoing one shrinks about a point left of it.
    m_pInScene->setAnchorPoint(CCPoint(2 / 3.0f, 0.5f));
    if (m_pOutScene) {
        m_pOutScene->setScale(1.0f);
        m_pOutScene->setAnchorPoint(CCPoint(1 / 3.0f, 0.5f));
    }
    m_pInScene->runAction(easeActionWithAction(CCScaleTo::actionWithDuration(m_fDuration, 1.0f)));
    // The outgoing scene shrinks to 0.01 and carries finish, while the incoming one grows from
    // 0.001 to 1 over the same eased duration.
    runOnOutScene(CCSequence::actions(easeActionWithAction(CCScaleTo::actionWithDuration(m_fDuration, 0.01f)),
                                      finishAction(), nullptr));
}

CCActionInterval* CCTransitionShrinkGrow::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseOut::actionWithAction(action, 2.0f);
}

}  // namespace core2d

/*
 * Turns a page between scenes with a 3D page-turn grid action that is followed by the finish and a
 * grid stop. Going forwards, the action runs on the outgoing scene. Going backwards, it runs
 * reversed in time on the incoming scene. The direction flag is stored before the base
 * initialisation and decides two things: which scene is drawn on top, and which scene carries the
 * action.
 */
#include "CCTransitionPageTurn.h"

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCDirector.h"
#include "CCGrid3DEffects.h"
#include "CCGridAction.h"

namespace core2d {

CCTransitionPageTurn* CCTransitionPageTurn::transitionWithDuration(float t, CCScene* scene, bool backwards)
{
    return ccMakeTransition<CCTransitionPageTurn>(t, scene, backwards);
}

bool CCTransitionPageTurn::initWithDuration(float t, CCScene* scene, bool backwards)
{
    m_bBack = backwards;
    return CCTransitionScene::initWithDuration(t, scene);
}

void CCTransitionPageTurn::sceneOrder()
{
    // Backwards, the incoming scene is the page that curls in, so it has to be drawn over the
    // outgoing one.
    m_bIsInSceneOnTop = m_bBack;
}

CCActionInterval* CCTransitionPageTurn::actionWithSize(const ccGridSize& vector)
{
    CCActionInterval* turn = CCPageTurn3D::actionWithSize(vector, m_fDuration);
    if (m_bBack && turn)
        return CCReverseTime::actionWithAction(turn);
    return turn;
}

void CCTransitionPageTurn::onEnter()
{
    CCTransitionScene::onEnter();
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // The grid's longer side follows the window's longer side: a landscape window gets 16 columns
    // by 12 rows, a portrait one 12 by 16.
    const ccGridSize grid = s.width > s.height ? ccg(16, 12) : ccg(12, 16);
    CCActionInterval* turn = actionWithSize(grid);
    if (!turn) {  // no grid fits the window: just change scenes
        finish();
        return;
    }
    if (!m_bBack) {
        runOnOutScene(CCSequence::actions(turn, finishAction(), CCStopGrid::action(), nullptr));
        return;
    }
    // The incoming scene stays hidden until its page starts to turn in.
    m_pInScene->setIsVisible(false);
    m_pInScene->runAction(
        CCSequence::actions(CCShow::action(), turn, finishAction(), CCStopGrid::action(), nullptr));
}

}  // namespace core2d

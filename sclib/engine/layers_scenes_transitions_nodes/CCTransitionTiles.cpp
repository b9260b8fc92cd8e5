/*
 * Builds grid-effect transitions. Each onEnter builds an effect, passes it through
 * easeActionWithAction and chains it, through thenFinishAndStopGrid, with the finish and a grid
 * stop. Tile turn-offs and tile fades use a grid from ccTransitionTileGrid and run on the outgoing
 * scene, which is drawn on top. Splits run on the transition node itself: they swap the visible
 * scenes halfway and then replay the split reversed. The subclasses change only the factory that
 * makes the effect.
 */
#include "CCTransitionTiles.h"

#include "CCActionComposite.h"
#include "CCActionEase.h"
#include "CCActionInstant.h"
#include "CCDirector.h"
#include "CCGridAction.h"
#include "CCTiledGridEffects.h"

namespace core2d {

ccGridSize ccTransitionTileGrid()
{
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // A zero-height window falls back to an aspect of 1 instead of dividing by zero. For example,
    // 480 by 320 gives 1.5, so 18 columns by 12 rows.
    const float aspect = s.height > 0 ? s.width / s.height : 1;
    return ccg(static_cast<int>(12 * aspect), 12);
}

namespace {
// The outgoing scene's effect, then the finish, then the grid switched off.
CCFiniteTimeAction* thenFinishAndStopGrid(CCFiniteTimeAction* effect, CCFiniteTimeAction* finish)
{
    if (!effect)  // a window without room for a grid: just change scenes
        return CCSequence::actionOneTwo(finish, CCStopGrid::action());
    return CCSequence::actions(effect, finish, CCStopGrid::action(), nullptr);
}
}  // namespace

CCTransitionTurnOffTiles* CCTransitionTurnOffTiles::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionTurnOffTiles>(t, scene);
}

void CCTransitionTurnOffTiles::sceneOrder()
{
    // The outgoing scene is drawn over the incoming one, so each tile that turns off reveals the
    // incoming scene.
    m_bIsInSceneOnTop = false;
}

void CCTransitionTurnOffTiles::onEnter()
{
    CCTransitionScene::onEnter();
    CCActionInterval* turnOff = CCTurnOffTiles::actionWithSize(ccTransitionTileGrid(), m_fDuration);
    // easeActionWithAction returns the action unchanged here, so the turn-off keeps an even pace.
    runOnOutScene(thenFinishAndStopGrid(easeActionWithAction(turnOff), finishAction()));
}

CCActionInterval* CCTransitionTurnOffTiles::easeActionWithAction(CCActionInterval* action)
{
    return action;
}

CCTransitionSplitCols* CCTransitionSplitCols::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSplitCols>(t, scene);
}

void CCTransitionSplitCols::onEnter()
{
    CCTransitionScene::onEnter();
    // Hidden for the first half; hideOutShowIn, called at the midpoint of the sequence, swaps
    // which scene is visible.
    m_pInScene->setIsVisible(false);
    // The transition itself runs the split, so that the grid holds both scenes' pictures.
    CCActionInterval* split = action();
    // With a duration of 2, the split takes 1, the swap is instant, and the reversed split takes
    // 1, bringing the pieces back showing the incoming scene.
    CCActionInterval* splitAndBack = static_cast<CCActionInterval*>(CCSequence::actions(
        split, CCCallFunc::actionWithTarget(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        split->reverse(), nullptr));
    // The ease wraps the whole split-swap-return sequence, so the easing spans both halves as one.
    runAction(thenFinishAndStopGrid(easeActionWithAction(splitAndBack), finishAction()));
}

CCActionInterval* CCTransitionSplitCols::action()
{
    // Half the duration, because the split plays once forward and once reversed.
    return CCSplitCols::actionWithCols(3, m_fDuration / 2);
}

CCActionInterval* CCTransitionSplitCols::easeActionWithAction(CCActionInterval* action)
{
    return CCEaseInOut::actionWithAction(action, 3.0f);
}

CCTransitionSplitRows* CCTransitionSplitRows::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionSplitRows>(t, scene);
}

CCActionInterval* CCTransitionSplitRows::action()
{
    return CCSplitRows::actionWithRows(3, m_fDuration / 2);
}

CCTransitionFadeTR* CCTransitionFadeTR::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionFadeTR>(t, scene);
}

void CCTransitionFadeTR::sceneOrder()
{
    // As with the tile turn-off, the outgoing scene stays on top so that fading tiles uncover the
    // incoming one.
    m_bIsInSceneOnTop = false;
}

void CCTransitionFadeTR::onEnter()
{
    CCTransitionScene::onEnter();
    // Only actionWithSize differs between the four fades; the grid, the ordering and the chaining
    // are shared here.
    runOnOutScene(thenFinishAndStopGrid(easeActionWithAction(actionWithSize(ccTransitionTileGrid())), finishAction()));
}

CCActionInterval* CCTransitionFadeTR::actionWithSize(const ccGridSize& size)
{
    return CCFadeOutTRTiles::actionWithSize(size, m_fDuration);
}

CCActionInterval* CCTransitionFadeTR::easeActionWithAction(CCActionInterval* action)
{
    return action;
}

CCTransitionFadeBL* CCTransitionFadeBL::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionFadeBL>(t, scene);
}

CCActionInterval* CCTransitionFadeBL::actionWithSize(const ccGridSize& size)
{
    return CCFadeOutBLTiles::actionWithSize(size, m_fDuration);
}

CCTransitionFadeUp* CCTransitionFadeUp::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionFadeUp>(t, scene);
}

CCActionInterval* CCTransitionFadeUp::actionWithSize(const ccGridSize& size)
{
    return CCFadeOutUpTiles::actionWithSize(size, m_fDuration);
}

CCTransitionFadeDown* CCTransitionFadeDown::transitionWithDuration(float t, CCScene* scene)
{
    return ccMakeTransition<CCTransitionFadeDown>(t, scene);
}

CCActionInterval* CCTransitionFadeDown::actionWithSize(const ccGridSize& size)
{
    return CCFadeOutDownTiles::actionWithSize(size, m_fDuration);
}

}  // namespace core2d

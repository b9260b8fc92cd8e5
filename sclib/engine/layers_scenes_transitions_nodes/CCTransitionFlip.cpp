/*
 * Each flip class turns its orientation into a FlipKind (direction, two axis angles, zoom) and
 * hands it with a finish action to runFlip. runFlip starts both scenes' actions at once. The
 * outgoing half plays first, while the incoming half is held back by a delay of half the duration.
 * Only the incoming scene's sequence carries finish, so the transition still ends when there is no
 * outgoing scene.
 */
#include "CCTransitionFlip.h"

#include "CCActionCamera.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionTransform.h"

namespace core2d {

namespace {

// What sets one flip apart from another.
struct FlipKind {
    bool forward;     // turning with the positive delta
    float inAngleX;   // the axis the scenes turn about, in degrees from x
    float outAngleX;
    bool zoom;        // shrink to half size while turning
};

// Runs the two halves of a flip: the outgoing scene turns away (and hides) in the first half,
// the incoming one (hidden until then) turns in during the second and ends with the finish.
void runFlip(CCScene* in, CCScene* out, float d, const FlipKind& kind, CCFiniteTimeAction* finish)
{
    // Forward, the incoming scene turns 270→360 while the outgoing one turns 0→90. Backward, the
    // incoming scene turns 90→0 and the outgoing one 0→-90. The halves meet edge-on at ±90
    // degrees, where the outgoing scene hides and the incoming one shows.
    const float inAngleZ = kind.forward ? 270 : 90;
    const float deltaZ = kind.forward ? 90 : -90;
    const float outAngleZ = 0;
    in->setIsVisible(false);
    // The zoom kind starts the incoming scene at half size, and its half scales it back to 1 while
    // turning.
    if (kind.zoom)
        in->setScale(0.5f);

    CCFiniteTimeAction* inCamera = CCOrbitCamera::actionWithDuration(d / 2, 1, 0, inAngleZ, deltaZ, kind.inAngleX, 0);
    CCFiniteTimeAction* inTurn =
        kind.zoom ? CCSpawn::actions(inCamera, CCScaleTo::actionWithDuration(d / 2, 1), CCShow::action(), nullptr)
                  : CCSequence::actionOneTwo(CCShow::action(), inCamera);
    // The d/2 delay starts the incoming half as the outgoing one ends. With d=2, the outgoing turn
    // runs 0-1 and the incoming turn 1-2, then finish runs.
    in->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(d / 2), inTurn, finish, nullptr));

    // With no outgoing scene only the incoming half runs, still after its delay, so the transition
    // keeps its full duration.
    if (!out)
        return;
    CCFiniteTimeAction* outTurn = CCOrbitCamera::actionWithDuration(d / 2, 1, 0, outAngleZ, deltaZ, kind.outAngleX, 0);
    if (kind.zoom)
        outTurn = CCSpawn::actionOneTwo(outTurn, CCScaleTo::actionWithDuration(d / 2, 0.5f));
    // Once turned edge-on, the outgoing scene hides and then waits out the second half.
    out->runAction(
        CCSequence::actions(outTurn, CCHide::action(), CCDelayTime::actionWithDuration(d / 2), nullptr));
}

}  // namespace

CCTransitionFlipX* CCTransitionFlipX::transitionWithDuration(float t, CCScene* scene, tOrientation o)
{
    return ccMakeTransition<CCTransitionFlipX>(t, scene, o);
}

void CCTransitionFlipX::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationRightOver, 0, 0, false},
            finishAction());
}

CCTransitionFlipY* CCTransitionFlipY::transitionWithDuration(float t, CCScene* scene, tOrientation o)
{
    return ccMakeTransition<CCTransitionFlipY>(t, scene, o);
}

void CCTransitionFlipY::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    // Y compares with kOrientationUpOver (0), so its default turns forward and
    // kOrientationDownOver (1) turns back. X and the angular kinds compare with
    // kOrientationRightOver (1) instead.
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationUpOver, 90, 90, false},
            finishAction());
}

CCTransitionFlipAngular* CCTransitionFlipAngular::transitionWithDuration(float t, CCScene* scene, tOrientation o)
{
    return ccMakeTransition<CCTransitionFlipAngular>(t, scene, o);
}

void CCTransitionFlipAngular::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    // The incoming half turns about the -45 degree diagonal and the outgoing half about the +45
    // one.
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationRightOver, -45, 45, false},
            finishAction());
}

CCTransitionZoomFlipX* CCTransitionZoomFlipX::transitionWithDuration(float t, CCScene* scene, tOrientation o)
{
    return ccMakeTransition<CCTransitionZoomFlipX>(t, scene, o);
}

void CCTransitionZoomFlipX::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationRightOver, 0, 0, true},
            finishAction());
}

CCTransitionZoomFlipY* CCTransitionZoomFlipY::transitionWithDuration(float t, CCScene* scene, tOrientation o)
{
    return ccMakeTransition<CCTransitionZoomFlipY>(t, scene, o);
}

void CCTransitionZoomFlipY::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationUpOver, 90, 90, true},
            finishAction());
}

CCTransitionZoomFlipAngular* CCTransitionZoomFlipAngular::transitionWithDuration(float t, CCScene* scene,
                                                                                 tOrientation o)
{
    return ccMakeTransition<CCTransitionZoomFlipAngular>(t, scene, o);
}

void CCTransitionZoomFlipAngular::onEnter()
{
    CCTransitionSceneOriented::onEnter();
    runFlip(m_pInScene, m_pOutScene, m_fDuration, {m_eOrientation == kOrientationRightOver, -45, 45, true},
            finishAction());
}

}  // namespace core2d

// Entries of the Core2d action, camera and transition classes written by hand, where a script
// can reach what the engine only allows its own callers: a missing action or one of the wrong
// kind, an orbit without a target, the invalid tag, an array too short for its count. These
// give nil or do nothing instead of stopping the program. Actions taken as arguments are any
// action box (scripts hold many actions under the CCAction type) and are checked here.
#pragma once

#include <string>

#include "ccTypes.h"

namespace core2d {
class CCAction;
class CCActionInterval;
class CCAnimation;
class CCCamera;
class CCFiniteTimeAction;
class CCFollow;
class CCNode;
class CCObject;
class CCOrbitCamera;
class CCRect;
class CCRepeat;
class CCRepeatForever;
class CCReverseTime;
class CCScene;
class CCSpawn;
class CCSpeed;
class CCTransitionFade;
class CCActionCamera;
class CCActionManager;
}  // namespace core2d

namespace CCActionScript {
core2d::CCSpeed* speed(core2d::CCAction* action, float rate);
core2d::CCFollow* follow(core2d::CCNode* followed);
core2d::CCFollow* follow(core2d::CCNode* followed, const core2d::CCRect& rect);
core2d::CCFiniteTimeAction* sequence(core2d::CCAction* one, core2d::CCAction* two);
core2d::CCSpawn* spawn(core2d::CCAction* one, core2d::CCAction* two);
core2d::CCRepeat* repeat(core2d::CCAction* action, unsigned int times);
core2d::CCRepeatForever* repeatForever(core2d::CCAction* action);
core2d::CCReverseTime* reverseTime(core2d::CCAction* action);
core2d::CCAction* animate(core2d::CCAnimation* animation);
core2d::CCAction* animate(core2d::CCAnimation* animation, bool restoreOriginalFrame);
core2d::CCAction* animate(float duration, core2d::CCAnimation* animation, bool restoreOriginalFrame);
// A camera action started on no node does nothing.
void startCamera(core2d::CCActionCamera* action, core2d::CCNode* target);
// Leaves the numbers as given while the orbit has no target.
void sphericalRadius(core2d::CCOrbitCamera* orbit, float* radius, float* zenith, float* azimuth);
void removeActionByTag(core2d::CCActionManager* manager, unsigned int tag, core2d::CCObject* target);
// The tile shuffles on a one-element array: counts above 1 are taken as 1.
void shuffle(int* value, unsigned int count);
}  // namespace CCActionScript

namespace CCEaseScript {
core2d::CCActionInterval* ease(core2d::CCAction* action);
core2d::CCActionInterval* rate(core2d::CCAction* action, float rate);
core2d::CCActionInterval* in(core2d::CCAction* action, float rate);
core2d::CCActionInterval* out(core2d::CCAction* action, float rate);
core2d::CCActionInterval* inOut(core2d::CCAction* action, float rate);
core2d::CCActionInterval* exponentialIn(core2d::CCAction* action);
core2d::CCActionInterval* exponentialOut(core2d::CCAction* action);
core2d::CCActionInterval* exponentialInOut(core2d::CCAction* action);
core2d::CCActionInterval* sineIn(core2d::CCAction* action);
core2d::CCActionInterval* sineOut(core2d::CCAction* action);
core2d::CCActionInterval* sineInOut(core2d::CCAction* action);
core2d::CCActionInterval* elastic(core2d::CCAction* action);
core2d::CCActionInterval* elastic(core2d::CCActionInterval* action, float period);
core2d::CCActionInterval* elasticIn(core2d::CCAction* action);
core2d::CCActionInterval* elasticIn(core2d::CCActionInterval* action, float period);
core2d::CCActionInterval* elasticOut(core2d::CCAction* action);
core2d::CCActionInterval* elasticOut(core2d::CCActionInterval* action, float period);
core2d::CCActionInterval* elasticInOut(core2d::CCAction* action);
core2d::CCActionInterval* elasticInOut(core2d::CCActionInterval* action, float period);
core2d::CCActionInterval* bounce(core2d::CCAction* action);
core2d::CCActionInterval* bounceIn(core2d::CCAction* action);
core2d::CCActionInterval* bounceOut(core2d::CCAction* action);
core2d::CCActionInterval* bounceInOut(core2d::CCAction* action);
core2d::CCActionInterval* backIn(core2d::CCAction* action);
core2d::CCActionInterval* backOut(core2d::CCAction* action);
core2d::CCActionInterval* backInOut(core2d::CCAction* action);
}  // namespace CCEaseScript

namespace CCCameraScript {
// "<CCCamera | center = (x,y,z)>"
std::string description(core2d::CCCamera* camera);
}  // namespace CCCameraScript

namespace CCTransitionScript {
// Through the colour, or black when none is given.
core2d::CCTransitionFade* fade(float duration, core2d::CCScene* scene, const core2d::ccColor3B* color);
// A flip knows two orientations (0 and 1); any other number is refused with a Lua error.
void checkOrientation(int orientation);
}  // namespace CCTransitionScript

#define toluafix_guard_CCTransitionSceneOriented_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionFlipX_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionFlipY_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionFlipAngular_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionZoomFlipX_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionZoomFlipY_transitionWithDuration(t, s, o) CCTransitionScript::checkOrientation(o)
#define toluafix_guard_CCTransitionZoomFlipAngular_transitionWithDuration(t, s, o) \
    CCTransitionScript::checkOrientation(o)

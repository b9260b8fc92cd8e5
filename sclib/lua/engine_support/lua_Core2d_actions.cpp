/*
 * Wraps the engine's action, ease, camera and transition factories so that arguments coming from
 * scripts are checked before the engine sees them. Each wrapper narrows the generic CCAction a
 * script passes, using dynamic_cast, to the kind its factory needs. It returns null when the cast
 * fails or a required object is missing, and the binding hands that back to the script as nil. All
 * ease wrappers share one template, eased, which forwards any extra rate or period. The remaining
 * helpers skip calls that lack a target, clamp a count, copy a camera's text, or raise a script
 * error.
 */
#include "lua_Core2d_actions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "CCAction.h"
#include "CCActionCamera.h"
#include "CCActionComposite.h"
#include "CCActionEase.h"
#include "CCActionEaseBounce.h"
#include "CCActionManager.h"
#include "CCAnimate.h"
#include "CCCamera.h"
#include "CCNode.h"
#include "CCTiledGridEffects.h"
#include "CCTransition.h"
#include "CCTransitionFade.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

CCActionInterval* interval(CCAction* action)
{
    // Yields null both for a null action and for an action of another kind, so callers need only
    // one check.
    return dynamic_cast<CCActionInterval*>(action);
}

CCFiniteTimeAction* finite(CCAction* action)
{
    return dynamic_cast<CCFiniteTimeAction*>(action);
}

// An ease of the inner action, or null when there is no interval action to ease.
template <class Ease, class... Args>
CCActionInterval* eased(CCAction* action, Args... args)
{
    // The extra arguments are taken by value and forwarded unchanged: eased<CCEaseIn>(a, 2.0f)
    // calls CCEaseIn::actionWithAction(inner, 2.0f) when a is an interval action.
    CCActionInterval* inner = interval(action);
    return inner ? Ease::actionWithAction(inner, args...) : nullptr;
}

}  // namespace

namespace CCActionScript {

CCSpeed* speed(CCAction* action, float rate)
{
    // Speed wraps only interval actions; anything else gives nil to the script.
    CCActionInterval* inner = interval(action);
    return inner ? CCSpeed::actionWithAction(inner, rate) : nullptr;
}

CCFollow* follow(CCNode* followed)
{
    return followed ? CCFollow::actionWithTarget(followed) : nullptr;
}

CCFollow* follow(CCNode* followed, const CCRect& rect)
{
    return followed ? CCFollow::actionWithTarget(followed, rect) : nullptr;
}

CCFiniteTimeAction* sequence(CCAction* one, CCAction* two)
{
    // Both halves are cast before either is used, and no sequence is built unless both succeed:
    // sequence(move, nullptr) gives null.
    CCFiniteTimeAction* first = finite(one);
    CCFiniteTimeAction* second = finite(two);
    return first && second ? CCSequence::actionOneTwo(first, second) : nullptr;
}

CCSpawn* spawn(CCAction* one, CCAction* two)
{
    CCFiniteTimeAction* first = finite(one);
    CCFiniteTimeAction* second = finite(two);
    return first && second ? CCSpawn::actionOneTwo(first, second) : nullptr;
}

CCRepeat* repeat(CCAction* action, unsigned int times)
{
    // Repeat and reverseTime accept any finite-time action, while repeatForever below needs an
    // interval action.
    CCFiniteTimeAction* inner = finite(action);
    return inner ? CCRepeat::actionWithAction(inner, times) : nullptr;
}

CCRepeatForever* repeatForever(CCAction* action)
{
    CCActionInterval* inner = interval(action);
    return inner ? CCRepeatForever::actionWithAction(inner) : nullptr;
}

CCReverseTime* reverseTime(CCAction* action)
{
    CCFiniteTimeAction* inner = finite(action);
    return inner ? CCReverseTime::actionWithAction(inner) : nullptr;
}

CCAction* animate(CCAnimation* animation)
{
    return animation ? CCAnimate::actionWithAnimation(animation) : nullptr;
}

CCAction* animate(CCAnimation* animation, bool restoreOriginalFrame)
{
    return animation ? CCAnimate::actionWithAnimation(animation, restoreOriginalFrame) : nullptr;
}

CCAction* animate(float duration, CCAnimation* animation, bool restoreOriginalFrame)
{
    return animation ? CCAnimate::actionWithDuration(duration, animation, restoreOriginalFrame) : nullptr;
}

void startCamera(CCActionCamera* action, CCNode* target)
{
    // Without a target, the action is left unstarted.
    if (target)
        action->startWithTarget(target);
}

void sphericalRadius(CCOrbitCamera* orbit, float* radius, float* zenith, float* azimuth)
{
    // Without a target the call is skipped, so the three pointed-to numbers keep the values the
    // caller put there.
    if (orbit->getTarget())
        orbit->sphericalRadius(radius, zenith, azimuth);
}

void removeActionByTag(CCActionManager* manager, unsigned int tag, CCObject* target)
{
    // The tag is compared as an int against the invalid-tag constant, and the removal is also
    // skipped for a null target.
    if (static_cast<int>(tag) != kCCActionTagInvalid && target)
        manager->removeActionByTag(tag, target);
}

void shuffle(int* value, unsigned int count)
{
    // The count is clamped to the one-element array: a count of 5 passes 1, and a count of 0
    // passes 0.
    CCShuffleTiles::shuffle(value, std::min(count, 1u));
}

}  // namespace CCActionScript

namespace CCEaseScript {

CCActionInterval* ease(CCAction* action) { return eased<CCActionEase>(action); }
CCActionInterval* rate(CCAction* action, float rate) { return eased<CCEaseRateAction>(action, rate); }
CCActionInterval* in(CCAction* action, float rate) { return eased<CCEaseIn>(action, rate); }
CCActionInterval* out(CCAction* action, float rate) { return eased<CCEaseOut>(action, rate); }
CCActionInterval* inOut(CCAction* action, float rate) { return eased<CCEaseInOut>(action, rate); }
CCActionInterval* exponentialIn(CCAction* action) { return eased<CCEaseExponentialIn>(action); }
CCActionInterval* exponentialOut(CCAction* action) { return eased<CCEaseExponentialOut>(action); }
CCActionInterval* exponentialInOut(CCAction* action) { return eased<CCEaseExponentialInOut>(action); }
CCActionInterval* sineIn(CCAction* action) { return eased<CCEaseSineIn>(action); }
CCActionInterval* sineOut(CCAction* action) { return eased<CCEaseSineOut>(action); }
CCActionInterval* sineInOut(CCAction* action) { return eased<CCEaseSineInOut>(action); }
CCActionInterval* elastic(CCAction* action) { return eased<CCEaseElastic>(action); }
// The overloads with a period pass it to the factory; those without one call the one-argument
// factory.
CCActionInterval* elastic(CCActionInterval* action, float period) { return eased<CCEaseElastic>(action, period); }
CCActionInterval* elasticIn(CCAction* action) { return eased<CCEaseElasticIn>(action); }
CCActionInterval* elasticIn(CCActionInterval* action, float period) { return eased<CCEaseElasticIn>(action, period); }
CCActionInterval* elasticOut(CCAction* action) { return eased<CCEaseElasticOut>(action); }
CCActionInterval* elasticOut(CCActionInterval* action, float period) { return eased<CCEaseElasticOut>(action, period); }
CCActionInterval* elasticInOut(CCAction* action) { return eased<CCEaseElasticInOut>(action); }
CCActionInterval* elasticInOut(CCActionInterval* action, float period)
{
    return eased<CCEaseElasticInOut>(action, period);
}
CCActionInterval* bounce(CCAction* action) { return eased<CCEaseBounce>(action); }
CCActionInterval* bounceIn(CCAction* action) { return eased<CCEaseBounceIn>(action); }
CCActionInterval* bounceOut(CCAction* action) { return eased<CCEaseBounceOut>(action); }
CCActionInterval* bounceInOut(CCAction* action) { return eased<CCEaseBounceInOut>(action); }
CCActionInterval* backIn(CCAction* action) { return eased<CCEaseBackIn>(action); }
CCActionInterval* backOut(CCAction* action) { return eased<CCEaseBackOut>(action); }
CCActionInterval* backInOut(CCAction* action) { return eased<CCEaseBackInOut>(action); }

}  // namespace CCEaseScript

namespace CCCameraScript {

std::string description(CCCamera* camera)
{
    // The unique_ptr<char[]> takes the returned buffer and releases it with delete[] once its text
    // is copied; a null buffer gives an empty string.
    std::unique_ptr<char[]> text(camera->description());
    return text ? std::string(text.get()) : std::string();
}

}  // namespace CCCameraScript

namespace CCTransitionScript {

CCTransitionFade* fade(float duration, CCScene* scene, const ccColor3B* color)
{
    // The colour pointer is dereferenced only when it is non-null.
    return CCTransitionFade::transitionWithDuration(duration, scene, color ? *color : ccBLACK);
}

void checkOrientation(int orientation)
{
    // An unknown value such as 7 throws ScriptError with the text "...unknown orientation 7", and
    // the guard macros in the header run this check before each flip factory.
    if (orientation != kOrientationLeftOver && orientation != kOrientationRightOver)
        throw toluafix::ScriptError("error in function 'transitionWithDuration': unknown orientation " +
                                    std::to_string(orientation));
}

}  // namespace CCTransitionScript

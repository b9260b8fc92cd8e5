/*
 * Looks up frame animations through the shared animation factory in two ways. By group and index,
 * it prefers the sprite-sheet animation and falls back to the tile animation. By look-face and
 * action, the group is look-face / 100 and the action maps to an animation id. The stand and move
 * helpers use actions 0 and 1 with the fallback on, and set mirroring only for a mirror of exactly
 * 1.
 */
#include "LookfaceParser.h"

#include "SCAnimation.h"
#include "SCAnimationFactory.h"

using VIZeridu::EnumFrameAnchor;
using VIZeridu::SCAnimation;
using VIZeridu::SCAnimationFactory;

namespace {

// Shown for a look-face whose group lacks the action, when the caller wants something shown.
const int kDefaultGroup = 1100;
const unsigned int kDefaultIndex = 1118;

}  // namespace

LookfaceParser* LookfaceParser::s_singleton = nullptr;

LookfaceParser* LookfaceParser::getSingleton()
{
    // Only this method creates an instance, since the constructor is private.
    if (!s_singleton)
        s_singleton = new LookfaceParser();
    return s_singleton;
}

void LookfaceParser::purgeSingleton()
{
    delete s_singleton;
    s_singleton = nullptr;
}

SCAnimation* LookfaceParser::getAnimationByIndex(int group, unsigned int index, EnumFrameAnchor anchor)
{
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    if (SCAnimation* animation = factory->generateAnimationFormPlist(group, index, anchor))
        return animation;
    return factory->generateAnimationByIndex(group, index);
}

SCAnimation* LookfaceParser::getAnimationWithFPS(int group, unsigned int index, float fps)
{
    SCAnimation* animation = getAnimationByIndex(group, index, VIZeridu::EnumFrameAnchorCenter);
    if (animation)
        animation->setFPS(fps);
    return animation;
}

unsigned int LookfaceParser::animationIdOfAction(int action)
{
    // Actions 7 and 8 become ids 50 and 60, and actions 0 and 5 both become 10. Every other action
    // is its own id, and a negative action wraps to a large unsigned id.
    switch (action) {
    case 7:
        return 50;
    case 8:
        return 60;
    case 0:
    case 5:
        return 10;
    default:
        return static_cast<unsigned int>(action);
    }
}

SCAnimation* LookfaceParser::getAnimationByLookFaceAndIndex(int lookface, int action, bool useDefault)
{
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    // Uses integer division: look-face 123456 with action 0 asks for group 1234, id 10, and any
    // look-face below 100 asks for group 0.
    SCAnimation* animation = factory->generateAnimationById(lookface / 100, animationIdOfAction(action));
    // The fallback is tried only when useDefault is set; it is anchored at the foot, unlike the
    // tile animation asked for first.
    if (!animation && useDefault)
        animation = factory->generateAnimationFormPlist(kDefaultGroup, kDefaultIndex, VIZeridu::EnumFrameAnchorFoot);
    return animation;
}

SCAnimation* LookfaceParser::getMoveAnimation(int lookface, int, int, int mirror, bool)
{
    SCAnimation* animation = getAnimationByLookFaceAndIndex(lookface, 1, true);
    if (animation && mirror == 1)
        animation->setTransMirror(true);
    return animation;
}

SCAnimation* LookfaceParser::getStandAnimation(int lookface, int, int, int mirror)
{
    SCAnimation* animation = getAnimationByLookFaceAndIndex(lookface, 0, true);
    if (animation && mirror == 1)
        animation->setTransMirror(true);
    return animation;
}

// Turns a look-face (the game's number for how a unit, monster or effect looks) and an action
// into a frame animation of the animation factory: the look-face's tile-animation group is
// look-face / 100, and within it the animation id follows from the action. Every result is a
// new autoreleased copy, or null.
#pragma once

#include "SCPlistFrame.h"

namespace VIZeridu {
class SCAnimation;
}  // namespace VIZeridu

class LookfaceParser {
public:
    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static LookfaceParser* getSingleton();
    static void purgeSingleton();

    // The sprite-sheet animation (group, index, anchor); when the sheet has none, the tile
    // animation at position index of the group.
    VIZeridu::SCAnimation* getAnimationByIndex(int group, unsigned int index, VIZeridu::EnumFrameAnchor anchor);
    // getAnimationByIndex with the centre anchor, playing at fps.
    VIZeridu::SCAnimation* getAnimationWithFPS(int group, unsigned int index, float fps);
    // The tile animation of the action in the look-face's group (stand is id 10, move id 1);
    // when there is none and useDefault is set, the stand-in sprite-sheet animation 1100/1118.
    VIZeridu::SCAnimation* getAnimationByLookFaceAndIndex(int lookface, int action, bool useDefault);
    // The move (action 1) and stand (action 0) animations, mirrored when mirror is 1. The
    // current group and index and force are accepted for callers and do not change the result.
    VIZeridu::SCAnimation* getMoveAnimation(int lookface, int currentGroup, int currentIndex, int mirror, bool force);
    VIZeridu::SCAnimation* getStandAnimation(int lookface, int currentGroup, int currentIndex, int mirror);

    // The tile-animation id that stands for an action.
    static unsigned int animationIdOfAction(int action);

private:
    LookfaceParser() = default;

    static LookfaceParser* s_singleton;
};

/*
 * Computes sprite-sheet groups and frame indices from a look-face, a facing and an action, using
 * 64-bit arithmetic. It fetches the animation from the shared factory only when both numbers fit
 * the factory's int and unsigned parameters. Look-faces 1300 and 1400 have their own table of
 * action groups; every other look-face uses a shorter one.
 */
#include "QzLookfaceParser.h"

#include <initializer_list>
#include <limits>

#include "SCAnimation.h"
#include "SCAnimationFactory.h"

using VIZeridu::EnumFrameAnchor;
using VIZeridu::SCAnimation;

namespace {

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

}  // namespace

SCAnimation* QzLookfaceParser::getAnimationByIndex(int group, unsigned int index, EnumFrameAnchor anchor)
{
    return VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(group, index, anchor);
}

int QzLookfaceParser::alterDir(int direction)
{
    // Maps facing 0 to column 4, 1 to 0, 2 and 3 to 2, 4 and 5 to 3, and 6 and 7 to 1. Each
    // mirrored facing (2, 4, 6) shares its column with an unmirrored one.
    static const int kColumns[8] = {4, 0, 2, 2, 3, 3, 1, 1};
    return direction >= 0 && direction < 8 ? kColumns[direction] : direction;
}

int64_t QzLookfaceParser::groupOf(int lookface, int dirAction)
{
    const int64_t face = lookface;
    // Example: look-face 1300 with action 11 gives group 130011, action 106 gives 1300106, and an
    // action in no list gives 130000.
    if (lookface == 1300 || lookface == 1400) {
        if (isOneOf(dirAction, {1, 6, 41, 46}))
            return face * 100 + 1;
        if (isOneOf(dirAction, {11, 16, 21, 36}))
            return face * 100 + 11;
        if (isOneOf(dirAction, {106, 111, 116, 121}))
            return face * 1000 + 106;
        if (isOneOf(dirAction, {61, 126}))
            return face * 100 + 61;
        if (isOneOf(dirAction, {26, 51, 56, 86, 91, 96, 131, 136}))
            return face * 100 + 26;
        return face * 100;
    }
    if (isOneOf(dirAction, {11, 16, 21}))
        return face * 100 + 11;
    if (dirAction == 106)
        return face * 1000 + 106;
    if (dirAction == 111)
        return face * 1000 + 111;
    return face * 100 + 1;
}

int64_t QzLookfaceParser::indexOf(int lookface, int direction, int dirAction)
{
    // Actions of 100 and up shift the look-face three digits instead of two. For example,
    // look-face 1300, facing 2, action 11 gives 130000 + 11 + 2 = 130013.
    const int64_t scale = dirAction < 100 ? 100 : 1000;
    return int64_t(lookface) * scale + dirAction + alterDir(direction);
}

SCAnimation* QzLookfaceParser::getAnimationByLookfaceAndIndex(int lookface, int direction, int dirAction)
{
    const int64_t group = groupOf(lookface, dirAction);
    const int64_t index = indexOf(lookface, direction, dirAction);
    // No animation file can carry numbers beyond these; asking with wrapped ones would find
    // an unrelated animation.
    if (group < std::numeric_limits<int>::min() || group > std::numeric_limits<int>::max() || index < 0 ||
        index > std::numeric_limits<unsigned int>::max())
        return nullptr;
    SCAnimation* animation =
        getAnimationByIndex(int(group), static_cast<unsigned int>(index), VIZeridu::EnumFrameAnchorFoot);
    if (animation) {
        animation->setFPS(24);
        animation->setTransMirror(direction == 2 || direction == 4 || direction == 6);
    }
    return animation;
}

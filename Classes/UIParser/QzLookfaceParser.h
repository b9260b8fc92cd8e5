// Sprite-sheet animations of the battle's look-faces, by look-face, facing and action: the
// plist group and the frame index are both computed from the three numbers, so the numbering
// is the contract with the animation files. Results are new autoreleased copies, or null.
#pragma once

#include <cstdint>

#include "SCPlistFrame.h"

namespace VIZeridu {
class SCAnimation;
}  // namespace VIZeridu

class QzLookfaceParser {
public:
    // The sprite-sheet animation (group, index, anchor); null when there is none.
    static VIZeridu::SCAnimation* getAnimationByIndex(int group, unsigned int index, VIZeridu::EnumFrameAnchor anchor);
    // Foot-anchored, 24 frames a second, mirrored for the facings 2, 4 and 6. Null as well
    // when the group or index computed does not fit the factory's numbers.
    static VIZeridu::SCAnimation* getAnimationByLookfaceAndIndex(int lookface, int direction, int dirAction);

    // The frame column of a facing 0-7; any other value stays as it is.
    static int alterDir(int direction);
    // The plist group and frame index of a look-face, facing and action, computed wide so
    // that large look-faces cannot overflow.
    static int64_t groupOf(int lookface, int dirAction);
    static int64_t indexOf(int lookface, int direction, int dirAction);
};

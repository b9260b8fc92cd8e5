// Entries of the game module whose code lies here rather than in one native operation taken as
// it stands (the package files name them with tolua_outside).
#pragma once

#include "LookfaceParser.h"
#include "SCPlistFrame.h"

namespace scriptexport {

// The anchor arrives as a number: 1 is the foot, anything else the centre (the frame code knows
// no third anchor).
inline VIZeridu::SCAnimation* animationByIndex(LookfaceParser* parser, unsigned int group, unsigned int index,
                                               int anchor)
{
    const VIZeridu::EnumFrameAnchor at =
        anchor == VIZeridu::EnumFrameAnchorFoot ? VIZeridu::EnumFrameAnchorFoot : VIZeridu::EnumFrameAnchorCenter;
    return parser->getAnimationByIndex(static_cast<int>(group), index, at);
}

}  // namespace scriptexport

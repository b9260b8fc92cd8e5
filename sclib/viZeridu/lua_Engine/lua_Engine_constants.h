// Script constants of the Engine module that belong to the frame animations, whose classes
// are bound in the module's later package files.
#pragma once

namespace engine_script {

enum {
    FrameTypeDat = 0,    // a tile animation file
    FrameTypePlist = 1,  // a sprite-sheet property list
};

enum {
    EnumFrameAnchorCenter = 0,
    EnumFrameAnchorFoot = 1,
};

}  // namespace engine_script

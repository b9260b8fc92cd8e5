// Turns tile-animation data into frame animations: an animation object for an id, and the tile
// frames of its steps.
#pragma once

namespace VIZeridu {

class SCAnimation;
class SCAnimationData;

class SCAnimationDataConverter {
public:
    // A new animation (count 1, the caller's) of the data's group and id, bound to the data and
    // without frames yet; null when the data has no animation with the id.
    static SCAnimation* getAnimationWithIdR(SCAnimationData* data, int id);
    // Appends one tile frame per step of animation id. A step naming a frame beyond the data
    // ends the list; a tile naming a tile, image or image file that is not there ends its
    // frame's tile list. With loadImages the tiles load their images in the background.
    static void createFrames(SCAnimation* animation, SCAnimationData* data, int id, bool loadImages);
};

}  // namespace VIZeridu

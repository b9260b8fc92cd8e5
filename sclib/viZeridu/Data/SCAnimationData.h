// One tile-animation file (".dat") in memory: the image ids, the tile rectangles cut from those
// images, the frames (lists of placed tiles) and the animations (lists of frame steps). Counts
// are bytes or 16-bit values, so a file can ask for little memory; a file shorter than its
// counts still loads, the missing values reading as zero.
#pragma once

#include <cstdint>
#include <vector>

#include "SCString.h"

namespace VIZeridu {

class SCInputStream;

// One tile placed in a frame.
struct SCAnimationTileParam {
    uint16_t tileIndex = 0;  // 12 bits used
    uint8_t transform = 0;   // 0 to 15; above 7 the tile is not drawn
    int16_t x = 0;           // offset from the frame origin, pixels, y downward
    int16_t y = 0;
};

// One step of an animation.
struct SCAnimtionFrameConfigParam {
    uint8_t frameIndex = 0;
    uint8_t duration = 0;  // kept as read; every step lasts one frame time
};

// One rectangle cut out of an image of the file, pixels.
struct SCAnimationTileRecord {
    uint8_t imageIndex = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
};

struct SCAnimationRecord {
    int32_t id = 0;
    std::vector<SCAnimtionFrameConfigParam> steps;
};

class SCAnimationData {
public:
    SCAnimationData() = default;
    virtual ~SCAnimationData() = default;

    // Stores fileId and reads the resource named path; false when it does not resolve or
    // cannot be read.
    bool load(int fileId, const SCString& path);
    virtual int getFileId() { return m_nFileId; }

    const std::vector<int32_t>& getImageIds() const { return m_imageIds; }
    const std::vector<SCAnimationTileRecord>& getTiles() const { return m_tiles; }
    const std::vector<std::vector<SCAnimationTileParam>>& getFrames() const { return m_frames; }
    const std::vector<SCAnimationRecord>& getAnimations() const { return m_animations; }
    // The first animation record with the id, or null.
    const SCAnimationRecord* findAnimation(int id) const;

private:
    void parse(SCInputStream& in);

    int m_nFileId = 0;
    std::vector<int32_t> m_imageIds;
    std::vector<SCAnimationTileRecord> m_tiles;
    std::vector<std::vector<SCAnimationTileParam>> m_frames;
    std::vector<SCAnimationRecord> m_animations;
};

}  // namespace VIZeridu

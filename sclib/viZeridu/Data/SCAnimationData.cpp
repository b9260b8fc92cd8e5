/*
 * Reads one tile-animation file into the tables the header declares. load resolves the resource,
 * reads its bytes into memory and hands a stream over them to parse, which fills the tables in
 * file order: header counts, image ids, tile rectangles, frames, then animations.
 */
#include "SCAnimationData.h"

#include "CCFileUtils.h"
#include "SCInputStream.h"
#include "SCPath.h"

namespace VIZeridu {

bool SCAnimationData::load(int fileId, const SCString& path)
{
    // Stored before anything can fail, so getFileId returns this id even when load returns false.
    m_nFileId = fileId;
    SCString* resolved = SCPath::getSingleton()->getResourceFileR(nullptr, path);
    if (!resolved)
        return false;
    unsigned long size = 0;
    unsigned char* bytes = core2d::CCFileUtils::getFileData(*resolved, "rb", &size);
    resolved->release();
    if (!bytes)
        return false;
    SCInputStream in(bytes, static_cast<uint32_t>(size));
    delete[] bytes;
    parse(in);
    return true;
}

const SCAnimationRecord* SCAnimationData::findAnimation(int id) const
{
    for (const SCAnimationRecord& animation : m_animations)
        if (animation.id == id)
            return &animation;
    return nullptr;
}

void SCAnimationData::parse(SCInputStream& in)
{
    // Cleared first, so parsing a second file into the same object replaces the tables instead of
    // appending to them.
    m_imageIds.clear();
    m_tiles.clear();
    m_frames.clear();
    m_animations.clear();

    // The header is eight bytes: two skipped, the image count, a tile count stored low byte first,
    // the frame count, the animation count, then two skipped; tile bytes 0x34 0x02 give 0x0234,
    // which is 564 tiles.
    in.readShort();
    const uint8_t imageCount = in.readByte();
    const uint8_t tileCountLow = in.readByte();
    const uint16_t tileCount = static_cast<uint16_t>(tileCountLow | (in.readByte() << 8));
    const uint8_t frameCount = in.readByte();
    const uint8_t animationCount = in.readByte();
    in.readShort();

    m_imageIds.resize(imageCount);
    for (int32_t& id : m_imageIds)
        id = static_cast<int32_t>(in.readInt());

    m_tiles.resize(tileCount);
    for (SCAnimationTileRecord& tile : m_tiles) {
        tile.imageIndex = in.readByte();
        tile.x = in.readShort();
        tile.y = in.readShort();
        tile.width = in.readShort();
        tile.height = in.readShort();
    }

    m_frames.resize(frameCount);
    for (std::vector<SCAnimationTileParam>& frame : m_frames) {
        frame.resize(in.readByte());
        for (SCAnimationTileParam& entry : frame) {
            const uint8_t low = in.readByte();
            const uint8_t high = in.readByte();
            // Two bytes pack a 12-bit tile index and a 4-bit transform: low 0x10 and high 0x3A
            // give tileIndex 0x0A10 (2576) and transform 3.
            entry.tileIndex = static_cast<uint16_t>(low | ((high & 0x0F) << 8));
            entry.transform = static_cast<uint8_t>(high >> 4);
            entry.x = static_cast<int16_t>(in.readShort());
            entry.y = static_cast<int16_t>(in.readShort());
        }
    }

    m_animations.resize(animationCount);
    for (SCAnimationRecord& animation : m_animations) {
        // A record stores its step count before its id, so the count must be read first.
        animation.steps.resize(in.readByte());
        animation.id = static_cast<int32_t>(in.readInt());
        for (SCAnimtionFrameConfigParam& step : animation.steps) {
            step.frameIndex = in.readByte();
            step.duration = in.readByte();
        }
    }
}

}  // namespace VIZeridu

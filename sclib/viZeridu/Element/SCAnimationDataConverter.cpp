/*
 * Builds tile-frame animations from parsed animation data. getAnimationWithIdR only makes an empty
 * animation bound to the data's group and id. createFrames later walks that id's steps, turns each
 * step's frame into a list of tiles cut from images, and appends one frame per step. Image files
 * are resolved through ImagePaths, which caches each image's path for one build, so tiles that
 * share an image look it up once.
 */
#include "SCAnimationDataConverter.h"

#include <cstdio>
#include <vector>

#include "CCRefPtr.h"
#include "SCAnimation.h"
#include "SCAnimationData.h"
#include "SCAnimationFrame.h"
#include "SCPath.h"

using core2d::CCObject;

namespace VIZeridu {

namespace {

// The resolved image files of one build, looked up once per image of the file.
class ImagePaths {
public:
    // Keeps a reference to ids, so the vector must outlive the object; both caches start with one
    // empty slot per image.
    explicit ImagePaths(const std::vector<int32_t>& ids) : m_ids(ids), m_paths(ids.size()), m_looked(ids.size()) {}
    ImagePaths(const ImagePaths&) = delete;
    ImagePaths& operator=(const ImagePaths&) = delete;

    // Null when the index, the id or the file is missing.
    SCString* pathOf(unsigned int index)
    {
        if (index >= m_ids.size() || m_ids[index] == 0)
            return nullptr;
        // The looked flag is kept apart from the path so that an image whose file was not found,
        // leaving a null path, is not looked up again.
        if (!m_looked[index]) {
            m_looked[index] = true;
            char name[32];
            std::snprintf(name, sizeof name, "ani/img/%d.png", static_cast<int>(m_ids[index]));
            // adopt takes over the reference the call returns instead of adding another.
            m_paths[index] = core2d::CCRefPtr<SCString>::adopt(SCPath::getSingleton()->getResourceFileR(nullptr, name));
        }
        return m_paths[index];
    }

private:
    const std::vector<int32_t>& m_ids;
    std::vector<core2d::CCRefPtr<SCString>> m_paths;
    std::vector<bool> m_looked;
};

}  // namespace

SCAnimation* SCAnimationDataConverter::getAnimationWithIdR(SCAnimationData* data, int id)
{
    if (!data || !data->findAnimation(id))
        return nullptr;
    SCAnimation* animation = new SCAnimation();
    animation->setGroupId(data->getFileId());
    animation->setIdInGroup(id);
    animation->setAnimationData(data);
    return animation;
}

void SCAnimationDataConverter::createFrames(SCAnimation* animation, SCAnimationData* data, int id, bool loadImages)
{
    if (!animation || !data)
        return;
    const SCAnimationRecord* record = data->findAnimation(id);
    if (!record)
        return;
    const auto& frames = data->getFrames();
    const auto& tiles = data->getTiles();
    ImagePaths images(data->getImageIds());
    // Example: steps naming frames 0, 1 and 7 of data with 3 frames give two frames, and step 7
    // ends the build.
    for (const SCAnimtionFrameConfigParam& step : record->steps) {
        if (step.frameIndex >= frames.size())
            break;
        auto* list = new core2d::CCMutableArray<CCObject*>();
        for (const SCAnimationTileParam& entry : frames[step.frameIndex]) {
            if (entry.tileIndex >= tiles.size())
                break;
            const SCAnimationTileRecord& cut = tiles[entry.tileIndex];
            SCString* path = images.pathOf(cut.imageIndex);
            // A tile loop that stops early still leaves the frame, with the tiles added so far, to
            // be appended below.
            if (!path)
                break;
            SCAnimationTile* tile = new SCAnimationTile();
            tile->setPlace(cut.imageIndex);
            if (loadImages)
                tile->loadTextureAsync(*path, nullptr, nullptr, 0);
            tile->setCutRect(core2d::CCRect(cut.x, cut.y, cut.width, cut.height));
            tile->setTransform(entry.transform);
            tile->setDrawAt(core2d::CCPoint(entry.x, entry.y));
            list->addObject(tile);
            tile->release();
        }
        SCAnimationFrame* frame = new SCAnimationFrame();
        frame->setAnimationTiles(list);
        list->release();
        animation->addFrame(frame);
        frame->release();
    }
}

}  // namespace VIZeridu

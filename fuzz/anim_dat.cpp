// Tile-animation files (".dat") of arbitrary contents: loaded, then every animation built into
// frames and measured, with images present for ids 1 to 3 so that tiles are made.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"
#include "SCAnimation.h"
#include "SCAnimationData.h"
#include "SCAnimationDataConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchFolder folder("anim_dat");
    static const bool ready = [] {
        if (folder.path().empty())
            return false;
        core2d::CCFileUtils::setIsPopupNotify(false);
        core2d::CCFileUtils::setBundlePath(folder.path());
        core2d::CCFileUtils::setDocumentsPath(folder.file("data"));
        std::filesystem::create_directories(folder.file("common/ani/dat"));
        std::filesystem::create_directories(folder.file("document/ani/img"));
        for (const char* id : {"1", "2", "3"})
            vqfuzz::writeFile(folder.file(std::string("document/ani/img/") + id + ".pn"), "", 0);
        return true;
    }();
    if (!ready || !vqfuzz::writeFile(folder.file("common/ani/dat/1.dat"), data, size))
        return 0;

    SCAnimationData animations;
    if (!animations.load(1, "common/ani/dat/1.dat"))
        return 0;
    for (const SCAnimationRecord& record : animations.getAnimations()) {
        SCAnimation* animation = SCAnimationDataConverter::getAnimationWithIdR(&animations, record.id);
        if (!animation)
            continue;
        SCAnimationDataConverter::createFrames(animation, &animations, record.id, false);
        for (unsigned i = 0; i < animation->getFrameCount(); ++i) {
            animation->setCurrentFrameIndex(i);
            animation->setTransMirror(i % 2 == 1);
        }
        animation->update(1.0f);
        animation->release();
    }
    return 0;
}

// Tile-animation files (".dat") of arbitrary contents: loaded, then every animation built into
// frames and measured, with images present for ids 1 to 3 so that tiles are made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratchBundle.h"
#include "SCAnimation.h"
#include "SCAnimationData.h"
#include "SCAnimationDataConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchBundle bundle(
        "anim_dat", {"document/ani/img/1.pn", "document/ani/img/2.pn", "document/ani/img/3.pn"});
    if (!bundle.ready() || !bundle.write("common/ani/dat/1.dat", data, size))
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

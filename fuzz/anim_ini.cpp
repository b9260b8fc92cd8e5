// "common/ani/animationInfo.ini" of arbitrary contents through the animation factory: the list
// is read, then every listed animation is asked for (their groups have no files here).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratchBundle.h"
#include "SCAnimationFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchBundle bundle("anim_ini", {});
    if (!bundle.ready() || !bundle.write("common/ani/animationInfo.ini", data, size))
        return 0;

    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    int asked = 0;
    for (const auto& group : factory->getAnimationInfo())
        for (unsigned index : group.second)
            if (asked++ < 16)
                factory->generateAnimationFormPlist(group.first, index, EnumFrameAnchorCenter);
    SCAnimationFactory::purgeSingleton();
    return 0;
}

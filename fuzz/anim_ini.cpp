// "common/ani/animationInfo.ini" of arbitrary contents through the animation factory: the list
// is read, then every listed animation is asked for (their groups have no files here).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"
#include "SCAnimationFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VIZeridu;
    static const vqfuzz::ScratchFolder folder("anim_ini");
    static const bool ready = [] {
        if (folder.path().empty())
            return false;
        core2d::CCFileUtils::setIsPopupNotify(false);
        core2d::CCFileUtils::setBundlePath(folder.path());
        core2d::CCFileUtils::setDocumentsPath(folder.file("data"));
        std::filesystem::create_directories(folder.file("common/ani"));
        return true;
    }();
    if (!ready || !vqfuzz::writeFile(folder.file("common/ani/animationInfo.ini"), data, size))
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

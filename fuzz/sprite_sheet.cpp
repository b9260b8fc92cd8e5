// Sprite-sheet property lists of arbitrary contents through the frame cache: every frame entry,
// alias list and format value a file may hold, without a texture.
#include <cstddef>
#include <cstdint>

#include "CCFileUtils.h"
#include "CCSpriteFrameCache.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFile scratch("sheet");
    if (!scratch.write(data, size))
        return 0;

    using namespace core2d;
    CCSpriteFrameCache::Dictionary* sheet = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(scratch.path().c_str());
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(sheet, nullptr);
    cache->addSpriteFramesWithDictionary(sheet, nullptr);  // a second load adds nothing
    for (const char* name : {"a", "b", "alias", ""})
        cache->spriteFrameByName(name);
    cache->removeSpriteFrameByName("alias");
    cache->removeSpriteFramesFromDictionary(sheet);
    cache->removeUnusedSpriteFrames();
    sheet->release();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}

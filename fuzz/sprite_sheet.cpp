// Sprite-sheet property lists of arbitrary contents through the frame cache: every frame entry,
// alias list and format value a file may hold, without a texture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CCFileUtils.h"
#include "CCSpriteFrameCache.h"

namespace {

// One scratch file per process, rewritten for every input and removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char name[] = "/tmp/vqfuzz-sheet-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile scratch;
    std::FILE* f = std::fopen(scratch.path.c_str(), "wb");
    if (!f)
        return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return 0;

    using namespace core2d;
    CCSpriteFrameCache::Dictionary* sheet = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(scratch.path.c_str());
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

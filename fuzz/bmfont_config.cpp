// Bitmap font description files of arbitrary contents through the parser and the shared cache,
// with the lookups a label makes afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCBMFontConfiguration.h"
#include "CCTexture2D.h"

namespace {

// One scratch file per process, rewritten for every input and removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char name[] = "/tmp/vqfuzz-fnt-XXXXXX";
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
    // No GL context here: the size limit a device would report is given instead.
    CCTexture2D::setMaxTextureSize(2048);
    CCBMFontConfiguration* conf = FNTConfigLoadFile(scratch.path.c_str());
    if (conf && FNTConfigLoadFile(scratch.path.c_str()) == conf) {
        for (uint32_t c : conf->getCharacterSet()) {
            const _BMFontDef* def = conf->fontDefForCharacter(c);
            if (!def)
                __builtin_trap();
            conf->kerningAmountForKey(CCBMFontConfiguration::kerningKey(c, 'A'));
        }
        conf->getAtlasName();
    }
    FNTConfigRemoveCache();
    CCPoolManager::getInstance()->pop();
    return 0;
}

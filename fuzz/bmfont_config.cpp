// Bitmap font description files of arbitrary contents through the parser and the shared cache,
// with the lookups a label makes afterwards.
#include <cstddef>
#include <cstdint>

#include "CCAutoreleasePool.h"
#include "CCBMFontConfiguration.h"
#include "CCTexture2D.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFile scratch("fnt");
    if (!scratch.write(data, size))
        return 0;

    using namespace core2d;
    // No GL context here: the size limit a device would report is given instead.
    CCTexture2D::setMaxTextureSize(2048);
    CCBMFontConfiguration* conf = FNTConfigLoadFile(scratch.path().c_str());
    if (conf && FNTConfigLoadFile(scratch.path().c_str()) == conf) {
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

// The property-list reader over arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFile scratch("plist");
    if (!scratch.write(data, size))
        return 0;
    core2d::CCMutableDictionary<std::string, core2d::CCObject*>* dict =
        core2d::CCFileUtils::dictionaryWithContentsOfFileThreadSafe(scratch.path().c_str());
    if (!dict)
        std::abort();
    dict->release();
    return 0;
}

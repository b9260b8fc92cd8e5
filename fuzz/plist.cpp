// The property-list reader over arbitrary file contents, read as a dictionary and as an array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CCAutoreleasePool.h"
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
    if (!core2d::CCFileUtils::arrayWithContentsOfFile(scratch.path().c_str()))
        std::abort();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}

// Character-map label configurations of arbitrary contents: every key a file may lack or give
// with the wrong kind of value, read without loading the map it names.
#include <cstddef>
#include <cstdint>

#include "CCAutoreleasePool.h"
#include "CCLabelAtlas.h"
#include "FuzzScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchFile scratch("labelatlas");
    if (!scratch.write(data, size))
        return 0;
    core2d::CCLabelAtlas::Configuration configuration;
    if (core2d::CCLabelAtlas::readConfiguration(scratch.path().c_str(), configuration) &&
        (configuration.itemWidth == 0 || configuration.itemHeight == 0))
        __builtin_trap();  // a usable configuration has cells of at least one pixel
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}

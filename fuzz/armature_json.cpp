// Armature JSON files (".ExportJson") of arbitrary contents read into a fresh data manager, then
// walked the way armatures and tweens read the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzArmatureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqfuzz::readArmatureFile("fuzz/unit.ExportJson", [&](core2d::_DataInfo* dataInfo) {
        core2d::CCDataReaderHelper::addDataFromJsonCache(text.c_str(), dataInfo);
    });
    return 0;
}

// Binary armature files (".csb") of arbitrary bytes read into a fresh data manager, then walked
// the way armatures and tweens read the data. The bytes are handed over read-only: the reader
// must not write into a plain body it reads in place.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzArmatureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A private read-only copy, so that a write into the caller's buffer faults.
    const size_t length = size ? size : 1;
    void* page = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return 0;
    if (size)
        std::memcpy(page, data, size);
    mprotect(page, length, PROT_READ);
    vqfuzz::readArmatureFile("fuzz/unit.csb", [&](core2d::_DataInfo* dataInfo) {
        core2d::CCDataReaderHelper::addDataFromBinaryCache(static_cast<const char*>(page), size, dataInfo);
    });
    munmap(page, length);
    return 0;
}

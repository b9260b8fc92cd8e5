// Character-map label configurations of arbitrary contents: every key a file may lack or give
// with the wrong kind of value, read without loading the map it names.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CCAutoreleasePool.h"
#include "CCLabelAtlas.h"

namespace {

// One scratch file per process, rewritten for every input and removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char name[] = "/tmp/vqfuzz-labelatlas-XXXXXX";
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

    core2d::CCLabelAtlas::Configuration configuration;
    if (core2d::CCLabelAtlas::readConfiguration(scratch.path.c_str(), configuration) &&
        (configuration.itemWidth == 0 || configuration.itemHeight == 0))
        __builtin_trap();  // a usable configuration has cells of at least one pixel
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}

// The property-list reader over arbitrary file contents.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CCFileUtils.h"

namespace {

// One scratch file per process, rewritten for every input and removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char name[] = "/tmp/vqfuzz-plist-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    bool write(const uint8_t* data, size_t size) const
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && ok;
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile scratch;
    if (!scratch.write(data, size))
        return 0;
    core2d::CCMutableDictionary<std::string, core2d::CCObject*>* dict =
        core2d::CCFileUtils::dictionaryWithContentsOfFileThreadSafe(scratch.path.c_str());
    if (!dict)
        std::abort();
    dict->release();
    return 0;
}

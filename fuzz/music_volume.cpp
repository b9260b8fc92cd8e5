// The stored volume file over arbitrary bytes: the volume read is always a tenth step from 0 to
// 1, and the file is always left holding exactly that step as one big-endian integer.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzScratchFile.h"
#include "GlobalFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchFile file("volume");
    if (size > 4096 || !file.write(data, size))
        return 0;
    const float volume = InitMusicVolume(file.path().c_str());
    if (!(volume >= 0.0f && volume <= 1.0f))
        __builtin_trap();
    std::ifstream in(file.path(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after.size() != 4 || after[0] || after[1] || after[2] || static_cast<uint8_t>(after[3]) > 10)
        __builtin_trap();
    if (static_cast<float>(static_cast<uint8_t>(after[3])) / 10.0f != volume)
        __builtin_trap();
    return 0;
}

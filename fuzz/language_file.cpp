// The language and server file reader over arbitrary bytes: entries never hold a quote or a
// line end, and a second read of the same file gives the same entries.
#include <cstddef>
#include <cstdint>

#include "FuzzScratchFile.h"
#include "LanguageTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchFile file("language");
    if (size > (1u << 20) || !file.write(data, size))
        return 0;
    LanguageTextParser::Entries entries, again{{"x", "y"}};
    LanguageTextParser::loadFile(file.path().c_str(), entries);
    LanguageTextParser::loadFile(file.path().c_str(), again);
    if (entries != again)
        __builtin_trap();
    for (const auto& [key, value] : entries)
        if (key.find_first_of("\"\r\n") != std::string::npos || value.find_first_of("\"\r\n") != std::string::npos)
            __builtin_trap();
    return 0;
}

// The table reader over arbitrary bytes: every row kept is one whole line of at most 1024
// bytes with two fields, stored under the integer its first field starts with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzScratchFile.h"
#include "TableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchFile file("table");
    if (size > (1u << 20) || !file.write(data, size))
        return 0;
    TableParser::Rows rows;
    TableParser::parse(file.path().c_str(), rows);
    for (const auto& [key, row] : rows) {
        if (row.size() > 1024 || row.find_first_of("\r\n") != std::string::npos || row.find('|') == std::string::npos)
            __builtin_trap();
        const long long v = std::strtoll(row.c_str(), nullptr, 10);
        if (key != static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v))))
            __builtin_trap();
    }
    return 0;
}

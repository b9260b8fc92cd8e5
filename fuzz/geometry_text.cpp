// The text forms of points, sizes and rectangles from property lists and skin files: any text
// must parse without stopping the program, and a rectangle never has a negative size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CCGeometryText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first NUL
    core2d::CCPointFromString(text.c_str());
    core2d::CCSizeFromString(text.c_str());
    const core2d::CCRect rect = core2d::CCRectFromString(text.c_str());
    if (!(rect.size.width >= 0 && rect.size.height >= 0))
        std::abort();
    return 0;
}

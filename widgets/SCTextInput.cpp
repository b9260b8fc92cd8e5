#include "SCTextInput.h"

namespace VIZeridu {

bool s_can_detach_input = true;

uint32_t _calcCharCount(const char* text)
{
    if (!text)
        return 0;
    uint32_t count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        count += (*p & 0xC0) != 0x80;
    return count;
}

}  // namespace VIZeridu

// How text widgets count characters: lead bytes and stray bytes count, continuation bytes do not.
#include <gtest/gtest.h>

#include "SCTextInput.h"

TEST(SCCharCountTest, CountsEveryByteThatIsNoContinuationByte)
{
    struct Case {
        const char* text;
        uint32_t count;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 2},   // two three-byte characters
        {"\xF0\x9F\x98\x80x", 2},          // a four-byte character
        {"\x80\xBF", 0},                   // nothing but continuation bytes
        {"a\xE4", 2},                      // a character cut after its lead byte
        {"\xFF\xFE", 2},                   // bytes that never appear in UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(VIZeridu::_calcCharCount(c.text), c.count) << (c.text ? c.text : "(null)");
}

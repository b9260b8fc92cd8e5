#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base64.h"

using namespace core2d;

namespace {

// "<error>" when decoding fails (result 0 and a null buffer), else the decoded bytes.
std::string decode(const std::string& in)
{
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int n = base64Decode(reinterpret_cast<const unsigned char*>(in.data()), static_cast<unsigned>(in.size()), &out);
    std::unique_ptr<unsigned char[]> owned(out);
    if (!out)
        return n == 0 ? "<error>" : "<bad result>";
    return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

}  // namespace

TEST(Base64Test, DecodesGroupsPaddingAndSkipsForeignBytes)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"Q===", "<error>"},
        {"QUJ", ""},
        {"QUJDRA", "ABC"},
        {"", ""},
        {"QU\nJD\r\n", "ABC"},
        {std::string("Q\0U*J D", 7), "ABC"},
        {"QQ==QUJD", "A"},
        {"+/+/", "\xfb\xff\xbf"},
        {"AAAA", std::string(3, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.in), c.out) << c.in;
}

TEST(Base64Test, LongInputFitsItsBuffer)
{
    // At this length a single-precision size estimate comes out one byte short.
    const std::string full(22369628, 'A');
    EXPECT_EQ(decode(full).size(), 16777221u);
}

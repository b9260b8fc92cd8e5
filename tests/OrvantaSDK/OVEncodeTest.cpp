// Request signatures, the device-information scrambler (undone here by the test's own decoder,
// as the operator's server would), MD5 helpers and the string helpers.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MD5Util.h"
#include "NSStringEncode.h"
#include "NSStringEncodeUtil.h"
#include "OVSigningSecrets.h"
#include "OVUtil.h"
#include "TestDir.h"

namespace {

// The server's side: swap the two characters back, Base64-decode with the shared alphabet and
// undo the byte mixing.
std::string unscramble(std::string text)
{
    if (text.empty())
        return "";
    std::swap(text[0], text[text.size() / 2]);
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // Padding carries no bits, so reading stops at the first '='.
        if (c == '=')
            break;
        const char* at = std::strchr(ovsecret::kScramblerAlphabet, c);
        EXPECT_TRUE(at) << "not in the alphabet: " << c;
        if (!at)
            return "";
        // Each character adds its 6-bit index in the alphabet. Once 8 or more bits are waiting,
        // the top 8 of them form a byte, so 4 characters give 24 bits and 3 bytes. Older bits can
        // leave the 32-bit accumulator because only the low 8 bits of acc >> bits are ever kept.
        acc = (acc << 6) | static_cast<uint32_t>(at - ovsecret::kScramblerAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) - i);
        bytes[i] = static_cast<char>((b ^ ovsecret::kScramblerKey[i % 8]) ^ 0xFF);
    }
    return bytes;
}

TEST(OVEncodeTest, SaltAlphabetAndKeyHaveTheirShape)
{
    // The salt must be 8 characters: six lowercase letters, then two digits.
    const std::string salt = ovsecret::kSigningSalt;
    ASSERT_EQ(salt.size(), 8u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(salt[i] >= 'a' && salt[i] <= 'z');
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(salt[6])) && std::isdigit(static_cast<unsigned char>(salt[7])));
    const std::string alphabet = ovsecret::kScramblerAlphabet;
    // The alphabet must hold exactly 64 characters, each a letter, digit, '-' or '_'.
    ASSERT_EQ(alphabet.size(), 64u);
    for (char c : alphabet)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    EXPECT_EQ(std::string(alphabet).find_first_not_of(alphabet), std::string::npos);
    // Each character's first position must equal its own index, so no character appears twice.
    for (size_t i = 0; i < alphabet.size(); ++i)
        EXPECT_EQ(alphabet.find(alphabet[i]), i) << "repeated " << alphabet[i];
}

TEST(OVEncodeTest, SignatureWrapsTheJoinedTextsInTheSalt)
{
    const std::string salt = ovsecret::kSigningSalt;
    // With no texts, the signature is the MD5 of the salt alone.
    EXPECT_EQ(NSStringEncodeUtil::hashParam({}), MD5Util::md5(salt));
    // The texts are joined with no separator, so ["a", "bc"] and ["ab", "c"] sign the same.
    EXPECT_EQ(NSStringEncodeUtil::hashParam({"a", "bc"}), NSStringEncodeUtil::hashParam({"ab", "c"}));
    // The joined text goes between the salt's first 4 characters and its last 4: "4.0", "1000" and
    // "中文" become salt[0..4) + "4.01000中文" + salt[4..8).
    EXPECT_EQ(NSStringEncodeUtil::hashParam({"4.0", "1000", "中文"}),
              MD5Util::md5(salt.substr(0, 4) + "4.01000中文" + salt.substr(4)));
    // OVUtil::hash is expected to give the same signature as hashParam.
    EXPECT_EQ(OVUtil::hash({"x"}), NSStringEncodeUtil::hashParam({"x"}));
}

TEST(OVEncodeTest, ScramblerShapesAndRoundTrips)
{
    EXPECT_EQ(NSStringEncodeUtil::base64Encoding(""), "");
    // One byte encodes to two data characters and two '='. The swap of positions 0 and 2 moves one
    // '=' to the front and a data character to index 2.
    const std::string one = NSStringEncodeUtil::base64Encoding("a");
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], '=') << "the first character moved to the middle";
    EXPECT_NE(one[2], '=');
    // Two bytes give three data characters and one '='. The swap only touches positions 0 and 2,
    // both data, so the '=' stays last.
    const std::string two = NSStringEncodeUtil::base64Encoding("ab");
    EXPECT_EQ(two.back(), '=');
    EXPECT_EQ(std::count(two.begin(), two.end(), '='), 1);
    EXPECT_EQ(NSStringEncodeUtil::base64Encoding("abc").find('='), std::string::npos);
    // Output length is 4 * ceil(n / 3): for example n = 4 gives 8 and n = 39 gives 52.
    for (size_t n = 1; n < 40; ++n) {
        const std::string text(n, static_cast<char>('A' + n % 26));
        EXPECT_EQ(NSStringEncodeUtil::base64Encoding(text).size(), 4 * ((n + 2) / 3));
    }
    const std::string device = "0F8E2D1C-AAAA-4BBB-8CCC-123456789ABC&&&x86_64&x86_64&6.1&&中文";
    // The scrambler is deterministic, and the test's decoder must restore the exact device text,
    // including the multibyte part.
    EXPECT_EQ(NSStringEncodeUtil::base64Encoding(device), NSStringEncodeUtil::base64Encoding(device));
    EXPECT_EQ(unscramble(NSStringEncodeUtil::base64Encoding(device)), device);
    // getEncriptString goes through the same scrambler, so the same decoder restores it.
    EXPECT_EQ(unscramble(OVUtil::getEncriptString("u&")), "u&");
    // Long texts wrap the position past 255 and still come back.
    std::string longText(700, 'z');
    EXPECT_EQ(unscramble(NSStringEncodeUtil::base64Encoding(longText)), longText);
}

TEST(OVEncodeTest, Md5FlavoursAgreeOnTheDigest)
{
    const std::string text = "abc中";
    // md5 gives 32 lowercase hex digits. md5ForData and NSStringEncode::md5 give the same digest
    // in uppercase.
    const std::string lower = MD5Util::md5(text);
    ASSERT_EQ(lower.size(), 32u);
    for (char c : lower)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << lower;
    std::string upper = lower;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(MD5Util::md5ForData(text), upper);
    EXPECT_EQ(NSStringEncode::md5(text), upper);
    EXPECT_EQ(MD5Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // Empty data gives no result from md5ForData, while md5 of "" still gives the standard
    // empty-input digest.
    EXPECT_FALSE(MD5Util::md5ForData(""));

    vqtest::TestDir dir;
    const std::string path = dir.path() + "/f";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    // The file's bytes hash to the same uppercase digest as the string; a missing file gives no
    // result.
    EXPECT_EQ(MD5Util::md5ForFileContent(path), upper);
    EXPECT_FALSE(MD5Util::md5ForFileContent(dir.path() + "/missing"));
}

TEST(OVEncodeTest, HtmlAndXmlEscaping)
{
    EXPECT_EQ(NSStringEncode::HTMLEscapeString("&<"), "&amp;&lt;");
    EXPECT_EQ(NSStringEncode::HTMLEntityString("&amp;&lt;"), "&<");
    // Entities are decoded in one pass, so "&amp;lt;" becomes "&lt;" and not "<".
    EXPECT_EQ(NSStringEncode::HTMLEntityString("&amp;lt;"), "&lt;");
    EXPECT_EQ(NSStringEncode::HTMLEscapeString("a b\"'>"), "a&nbsp;b&quot;&#39;&gt;");
    // Entity names are read without regard to case, and &nbsp; decodes to a plain space.
    EXPECT_EQ(NSStringEncode::HTMLEntityString("&LT;&Nbsp;&QUOT;&#39;&GT;"), "< \"'>");
    // The XML form writes the apostrophe as the hex reference &#x27;, while the HTML form uses
    // &#39;.
    EXPECT_EQ(NSStringEncode::xmlEncodeString("&\"'><"), "&amp;&quot;&#x27;&gt;&lt;");
}

TEST(OVEncodeTest, UrlEncodingBothWays)
{
    // Only letters, digits and "-_.~" pass through; every other byte, space included, becomes %XX
    // in uppercase hex.
    EXPECT_EQ(NSStringEncode::URLEncodedString("!*'();:@&=+$,/?%#[] a-_.~"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20a-_.~");
    EXPECT_EQ(NSStringEncode::URLEncodedString("中"), "%E4%B8%AD");
    // Decoding turns '+' into a space and %XX into its byte.
    EXPECT_EQ(NSStringEncode::URLDecodedString("a+b%20c"), "a b c");
    EXPECT_EQ(NSStringEncode::URLDecodedString("%E4%B8%AD"), "中");
    // A truncated escape, non-hex digits or bytes that do not form valid UTF-8 give no result.
    for (const char* broken : {"%", "%2", "%zz", "%FF"})
        EXPECT_FALSE(NSStringEncode::URLDecodedString(broken)) << broken;
}

TEST(OVEncodeTest, SmallStringHelpers)
{
    // A character outside ASCII counts as 2, so "ab中" is 1 + 1 + 2 = 4.
    EXPECT_EQ(NSStringEncode::asciiCharLength("ab中"), 4u);
    EXPECT_EQ(NSStringEncode::base64Encoding(""), "");
    // This Base64 uses '-' and '_' in place of the standard last two characters, and still pads
    // with '='.
    EXPECT_EQ(NSStringEncode::base64Encoding("\xfb\xff"), "-_8=");
    EXPECT_EQ(NSStringEncode::base64Encoding("ab"), "YWI=");
    // Spaces, tabs and the multibyte blank sequences at each end are removed, but the newline is
    // kept.
    EXPECT_EQ(NSStringEncode::trim(" \t\xE3\x80\x80x y\n \xC2\xA0"), "x y\n");
    EXPECT_TRUE(NSStringEncode::isEmailAddress("a.b+c@mail.example.com"));
    // An address needs a dot in its domain and no spaces.
    EXPECT_FALSE(NSStringEncode::isEmailAddress("a@b"));
    EXPECT_FALSE(NSStringEncode::isEmailAddress("x a@b.com"));
    EXPECT_FALSE(NSStringEncode::basestationTitle("x"));
    EXPECT_EQ(NSStringEncode::timeString().size(), 14u);
}

}  // namespace

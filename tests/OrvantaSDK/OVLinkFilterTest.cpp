// The browser's link readers without a screen: which row of the link table a link takes, query
// values, copied texts, the Weibo answer and the addresses made from the API server's host.
#include <gtest/gtest.h>

#include "OVBrowserLinks.h"
#include "OVUIText.h"

namespace {

using OVBrowserLinks::Kind;

// Only links carrying this address, with port 8080, count as Weibo; the same path on port 9090
// falls through to Load.
const char kIntercept[] = "http://127.0.0.1:8080/login/intercept?login=weibo";

TEST(OVLinkFilterTest, TheFirstRowThatMatchesDecides)
{
    const struct {
        const char* url;
        Kind kind;
    } cases[] = {
        {"http://pay.x/order/getResult.do?code=0", Kind::Paid},
        {"http://pay.x/order/getResult.do?code=1", Kind::Unpaid},
        {"http://pay.x/order/getResult.do?code=0&objc://x&pay/upmpclient.do", Kind::Paid},
        {"objc://http://pay.x/order/getResult.do?code=1", Kind::Unpaid},
        {"http://pay.x/pay/alipayclient.do?a=1", Kind::Wallet},
        {"http://pay.x/pay/upmpclient.do?a=1", Kind::Card},
        {"http://pay.x/pay/upmpclient.do?u=objd://x", Kind::Card},
        {"objc://%E8%AE%A2%E5%8D%95", Kind::CopyOrder},
        {"http://x/?a=objc://b", Kind::CopyOrder},
        {"objd://ABCD", Kind::CopyCode},
        {"http://127.0.0.1:8080/login/intercept?login=weibo&msg_code=2000", Kind::Weibo},
        {"http://127.0.0.1:9090/login/intercept?login=weibo", Kind::Load},
        {"http://pay.x/order/getResult.do?code=2", Kind::Load},
        {"", Kind::Load},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVBrowserLinks::kindOf(c.url, kIntercept), c.kind) << c.url;
}

TEST(OVLinkFilterTest, QueryValuesByTheirKey)
{
    // The key is matched whole and without regard to case: "xnick=1" is skipped and "NICK" finds
    // "Nick". A key with no '=' is passed over. Leading '=' after the key are dropped
    // ("msg_code==2000" gives "2000"), but later ones stay ("nick=a=b" gives "a=b"). A bare query
    // with no '?' also works. The key is taken literally, so "a.c" does not match "abc", and
    // anything missing gives "".
    const struct {
        const char* key;
        const char* address;
        const char* value;
    } cases[] = {
        {"nick", "nick=n&gender=m", "n"},
        {"nick", "http://h/p?nick=n&gender=m", "n"},
        {"gender", "http://h/p?nick=n&gender=m", "m"},
        {"openid", "http://h/p?a=1&openid=o1&b=2", "o1"},
        {"NICK", "http://h/p?Nick=Mixed", "Mixed"},
        {"msg_code", "http://h/p?msg_code==2000", "2000"},
        {"nick", "http://h/p?xnick=1&nick=2", "2"},
        {"nick", "http://h/p?nick&nick=3", "3"},
        {"nick", "http://h/p?nick=", ""},
        {"nick", "http://h/p?nick=a=b", "a=b"},
        {"nick", "http://h/p??&nick=q", "q"},
        {"missing", "http://h/p?nick=n", ""},
        {"nick", "", ""},
        {"a.c", "http://h/p?abc=1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVBrowserLinks::jiexi(c.key, c.address), c.value) << c.key << " in " << c.address;

    // A long address is one pass: no recursion, no copy but the value's.
    std::string longAddress = "http://h/p?" + std::string(100 * 1024, 'a') + "&nick=" + std::string(50 * 1024, 'n');
    // The 50 KiB value comes back whole, and a key absent from the long address gives an empty
    // string.
    EXPECT_EQ(OVBrowserLinks::jiexi("nick", longAddress).size(), 50u * 1024);
    EXPECT_EQ(OVBrowserLinks::jiexi("gender", longAddress), "");
}

TEST(OVLinkFilterTest, CopiedTextsAreUnescapedValidAndBounded)
{
    // The first 7 characters are dropped whatever they are, and the rest is unescaped.
    EXPECT_EQ(OVBrowserLinks::copyText("objc://%E8%AE%A2%E5%8D%95"), std::optional<std::string>("订单"));
    EXPECT_EQ(OVBrowserLinks::copyText("objd://ABCD-1234"), std::optional<std::string>("ABCD-1234"));
    EXPECT_EQ(OVBrowserLinks::copyText("http://x/objc://y"), std::optional<std::string>("x/objc://y"))
        << "the first 7 characters, whatever they are";
    std::string sevenCharacters;
    for (int i = 0; i < 7; ++i)
        sevenCharacters += "%E8%AE%A2";
    // The drop counts decoded characters: seven escaped 3-byte characters (63 characters before
    // unescaping) are removed, leaving "1".
    EXPECT_EQ(OVBrowserLinks::copyText(sevenCharacters + "1"), std::optional<std::string>("1"))
        << "characters, not bytes";
    // A truncated UTF-8 sequence or a broken escape gives no text.
    EXPECT_EQ(OVBrowserLinks::copyText("objc://%E8%AE"), std::nullopt) << "not UTF-8";
    EXPECT_EQ(OVBrowserLinks::copyText("objc://%G1"), std::nullopt) << "a broken escape";
    // 30000 three-byte characters make 90000 bytes, which must be cut to at most kMaxCopyBytes and
    // more than kMaxCopyBytes - 3, on a character boundary.
    std::string big = "objc://";
    for (int i = 0; i < 30000; ++i)
        big += "%E8%AE%A2";
    const auto copy = OVBrowserLinks::copyText(big);
    ASSERT_TRUE(copy);
    EXPECT_LE(copy->size(), OVBrowserLinks::kMaxCopyBytes);
    EXPECT_GT(copy->size(), OVBrowserLinks::kMaxCopyBytes - 3);
    EXPECT_TRUE(ovui::isValidUtf8(*copy)) << "cut on a character boundary";
}

TEST(OVLinkFilterTest, TheWeiboAnswerKeepsEscapedValuesWhole)
{
    // The query is split before the values are unescaped, so %26 and %3D in the nick become '&'
    // and '=' without breaking the split.
    const auto ok = OVBrowserLinks::weiboAnswer(
        "http://h/login/intercept?login=weibo&msg_code=2000&openid=o1&nick=a%26b%3Dc&gender=m");
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.openid, "o1");
    EXPECT_EQ(ok.nick, "a&b=c");
    EXPECT_EQ(ok.gender, "m");
    const auto refused =
        OVBrowserLinks::weiboAnswer("http://h/login/intercept?login=weibo&msg_code=3001&msg_desc=%E5%A4%B1%E8%B4%A5");
    // Any code other than 2000 is a refusal, and its unescaped msg_desc is carried in desc.
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.desc, "失败");
    // An answer with no msg_code at all is not a success.
    EXPECT_FALSE(OVBrowserLinks::weiboAnswer("http://h/login/intercept?login=weibo").success);
}

TEST(OVLinkFilterTest, AddressesFromTheApiHost)
{
    // The scheme is removed and "account/index" is appended after the host's trailing slash, port
    // included.
    EXPECT_EQ(OVBrowserLinks::memberCentreMarker("https://127.0.0.1:8443/"), "127.0.0.1:8443/account/index");
    EXPECT_EQ(OVBrowserLinks::memberCentreMarker("https://api.orvanta.invalid/"), "api.orvanta.invalid/account/index");
    // The intercept address is the base with "login/intercept?login=weibo" appended.
    EXPECT_EQ(OVBrowserLinks::weiboInterceptAddress("http://127.0.0.1:8080/"),
              "http://127.0.0.1:8080/login/intercept?login=weibo");
    // A host given without a scheme comes back as it is.
    EXPECT_EQ(OVBrowserLinks::hostOf("api.x"), "api.x");
}

}  // namespace

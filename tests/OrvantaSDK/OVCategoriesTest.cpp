// The helpers every screen uses: frame accessors and depths on views, timers paused and resumed,
// null-safe reading of answers, Base64 and DES.
#include <string>

#include <gtest/gtest.h>

#include "NSObjectExternal.h"
#include "OVUIClock.h"
#include "OVUITimer.h"
#include "OVUIViewCategories.h"

namespace {

using namespace ovui;

TEST(OVCategoriesTest, FrameSettersChangeOneComponent)
{
    // The frame starts as (10, 20, 30, 40), so after the width alone changes to 99 the expected
    // rect still holds x 10, y 20 and height 40.
    auto v = View::create({10, 20, 30, 40});
    setFrameWidth(*v, 99);
    EXPECT_EQ(v->frame(), Rect(10, 20, 99, 40));
    setFrameX(*v, 1);
    setFrameY(*v, 2);
    setFrameHeight(*v, 3);
    EXPECT_EQ(v->frame(), Rect(1, 2, 99, 3));
    // After the four setters the frame is (1, 2, 99, 3), so the four accessors must sum to 1 + 2 +
    // 99 + 3 = 105.
    EXPECT_EQ(frameX(*v) + frameY(*v) + frameWidth(*v) + frameHeight(*v), 105);
}

TEST(OVCategoriesTest, DepthHelpersReorderSiblings)
{
    auto parent = View::create();
    ViewPtr a = View::create(), b = View::create(), c = View::create();
    for (auto& v : {a, b, c})
        parent->addSubview(v);
    auto order = [&] {
        std::string s;
        for (auto& v : parent->subviews())
            s += v == a ? 'a' : v == b ? 'b' : 'c';
        return s;
    };
    // In "abc" c is already frontmost and a backmost, so both calls have no neighbour to swap with
    // and must leave the order unchanged.
    bringOneLevelUp(*c);
    sendOneLevelDown(*a);
    EXPECT_EQ(order(), "abc") << "the frontmost and the backmost stay";
    // One level up swaps a with its next sibling: "abc" becomes "bac".
    bringOneLevelUp(*a);
    EXPECT_EQ(order(), "bac");
    // One level down swaps c with its previous sibling: "bac" becomes "bca".
    sendOneLevelDown(*c);
    EXPECT_EQ(order(), "bca");
    // The two views trade positions, wherever they are: in "bca" b sits at 0 and a at 2, which
    // gives "acb".
    swapDepthsWithView(*b, *a);
    EXPECT_EQ(order(), "acb");
    // "acb" becomes "cba" once a is moved to the end, then "bca" once b is moved to the start,
    // which leaves c at index 1.
    bringToFront(*a);
    sendToBack(*b);
    EXPECT_EQ(order(), "bca");
    EXPECT_TRUE(isInFront(*a));
    EXPECT_TRUE(isAtBack(*b));
    EXPECT_EQ(getSubviewIndex(*c), 1);
    hide(*c);
    EXPECT_TRUE(c->isHidden());
    show(*c);
    EXPECT_FALSE(c->isHidden());
    // Removing the children also clears each child's link back to the parent, as the check on a
    // shows.
    removeAllSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    EXPECT_EQ(a->superview(), nullptr);
}

TEST(OVCategoriesTest, TimerPauseAndResume)
{
    // The fake clock lets the test move time by hand, and Timer::fireDue runs only the timers that
    // are due at the current fake time.
    Clock::useFake(100, 0);
    int fired = 0;
    TimerPtr repeating = Timer::scheduled(2, true, [&](Timer&) { ++fired; });
    repeating->pauseTimer();
    // A 2-second repeating timer that is paused must not fire, even after 10 seconds, five
    // intervals, have passed.
    Clock::advance(10);
    Timer::fireDue();
    EXPECT_EQ(fired, 0);
    repeating->resumeTimer();
    Timer::fireDue();
    EXPECT_EQ(fired, 1) << "a resumed timer fires at once";
    // After the resume fires, the next fire time is the resume time plus 2 s: 1.9 s is not enough,
    // and the extra 0.1 s reaches exactly 2.0.
    Clock::advance(1.9);
    Timer::fireDue();
    EXPECT_EQ(fired, 1);
    Clock::advance(0.1);
    Timer::fireDue();
    EXPECT_EQ(fired, 2) << "then keeps its interval";

    repeating->invalidate();
    // Pausing and resuming an invalidated timer must not bring it back: 5 s later the count is
    // still 2.
    repeating->pauseTimer();
    repeating->resumeTimer();
    Clock::advance(5);
    Timer::fireDue();
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(repeating->isValid()) << "an invalid timer is not revived";
    // The timers and the fake clock are process-wide, so both are reset here and later tests do
    // not inherit them.
    Timer::invalidateAll();
    Clock::real();
}

TEST(OVCategoriesTest, SafeObjectForKeyAndNotNull)
{
    Json::Value answer;
    answer["null"] = Json::Value();
    answer["zero"] = 0;
    answer["text"] = "t";
    // A null member reads as an empty string, while a missing key gives a false value; a stored 0
    // is kept as 0 and is not taken for missing.
    EXPECT_EQ(NSDictionarySafe::safeObjectForKey(answer, "null"), Json::Value(""));
    EXPECT_FALSE(NSDictionarySafe::safeObjectForKey(answer, "absent"));
    EXPECT_EQ(NSDictionarySafe::safeObjectForKey(answer, "zero"), Json::Value(0));
    // A value that is not an object, whether text or an array, answers with a false value instead
    // of being searched.
    EXPECT_FALSE(NSDictionarySafe::safeObjectForKey(Json::Value("not an object"), "text"));
    EXPECT_FALSE(NSDictionarySafe::safeObjectForKey(Json::Value(Json::arrayValue), "text"));

    Json::Value null;
    // A null pointer and a pointer to a null value both give ""; any other value comes back
    // unchanged, so 7 stays the number 7.
    EXPECT_EQ(NSStringNotNull::notNullString(nullptr), Json::Value(""));
    EXPECT_EQ(NSStringNotNull::notNullString(&null), Json::Value(""));
    Json::Value seven(7);
    EXPECT_EQ(NSStringNotNull::notNullString(&seven), Json::Value(7));
}

TEST(OVCategoriesTest, NullAndWrongTypesAnswerEmptyWithoutThrowing)
{
    const Json::Value null;
    EXPECT_EQ(NSNullSafe::description(null), "");
    EXPECT_EQ(NSNullSafe::intValue(null), 0);
    EXPECT_EQ(NSNullSafe::floatValue(null), 0.0);
    // Null is not equal even to an empty string.
    EXPECT_FALSE(NSNullSafe::isEqualToString(null, ""));
    EXPECT_EQ(NSNullSafe::count(null), 0u);
    EXPECT_EQ(NSNullSafe::length(null), 0u);

    Json::Value list(Json::arrayValue);
    list.append(1);
    // Each case gives the text form and the int32 reading: "12abc" reads its leading 12, 3.9
    // truncates to 3, true gives 1, "x" and an array give 0, and 1e30 and the largest 64-bit
    // unsigned value both clamp to INT32_MAX.
    struct Case {
        Json::Value value;
        std::string description;
        int32_t integer;
    } cases[] = {
        {Json::Value("12abc"), "12abc", 12},  {Json::Value(3.9), "3.9", 3},        {Json::Value(true), "1", 1},
        {Json::Value("x"), "x", 0},           {list, "[1]", 0},                     {Json::Value(1e30), "1e+30", INT32_MAX},
        {Json::Value(Json::UInt64(-1)), "18446744073709551615", INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_NO_THROW(NSNullSafe::description(c.value));
        EXPECT_EQ(NSNullSafe::description(c.value), c.description);
        EXPECT_EQ(NSNullSafe::intValue(c.value), c.integer) << c.description;
    }
    // count is the number of array elements and length is the byte count of a string, so "abc"
    // gives 3.
    EXPECT_EQ(NSNullSafe::count(list), 1u);
    EXPECT_EQ(NSNullSafe::length(Json::Value("abc")), 3u);
    EXPECT_TRUE(NSNullSafe::isEqualToString(Json::Value("abc"), "abc"));
}

TEST(OVCategoriesTest, Base64Helpers)
{
    // Encoding empty text gives no result at all, not an empty string.
    EXPECT_FALSE(NSStringBase64::base64String(""));
    EXPECT_EQ(NSStringBase64::base64String("中文"), "5Lit5paH");
    EXPECT_EQ(NSStringBase64::stringFromBase64String("5Lit5paH"), "中文");
    EXPECT_EQ(NSStringBase64::stringFromBase64String("YQ=="), "a");
    // Decoding refuses empty text, a length that is not a multiple of 4 ("abc"), padding in the
    // wrong place ("a===", "Y=Q=") and characters outside the alphabet.
    for (const char* bad : {"", "abc", "a===", "Y=Q=", "@@@@"})
        EXPECT_FALSE(NSStringBase64::stringFromBase64String(bad)) << bad;
}

TEST(OVCategoriesTest, DesRoundTripAndEmptyInput)
{
    const std::string data = "operator 中文 payload of some length";
    auto sealed = NSDataCrypto::DESEncrypt(data, "key");
    ASSERT_TRUE(sealed);
    // The sealed form is made of whole 8-byte blocks and is strictly longer than the 38-byte
    // input, which rounds up to 40.
    EXPECT_EQ(sealed->size() % 8, 0u);
    EXPECT_GT(sealed->size(), data.size());
    EXPECT_EQ(NSDataCrypto::DESDecrypt(*sealed, "key"), data);
    // Only the first 8 bytes of the key count; a shorter key is padded with zeros.
    EXPECT_EQ(NSDataCrypto::DESEncrypt(data, "12345678abc"), NSDataCrypto::DESEncrypt(data, "12345678"));
    EXPECT_EQ(NSDataCrypto::DESEncrypt(data, "key"), NSDataCrypto::DESEncrypt(data, std::string("key\0\0", 5)));
    // Empty data and an empty key give no result; decrypting refuses empty input and 7 bytes, one
    // short of a whole block.
    EXPECT_FALSE(NSDataCrypto::DESEncrypt("", "key"));
    EXPECT_FALSE(NSDataCrypto::DESEncrypt(data, ""));
    EXPECT_FALSE(NSDataCrypto::DESDecrypt("", "key"));
    EXPECT_FALSE(NSDataCrypto::DESDecrypt("1234567", "key")) << "not a whole block";
}

}  // namespace

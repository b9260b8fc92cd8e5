// The remembering cast gives what dynamic_cast gives, whatever order classes come in: a class
// met again, a failed cast met again, and a class holding the source type twice, where the same
// class seen from its other copy of the base needs another offset.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CCCachedCast.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Wanted {
    virtual ~Wanted() = default;
    int wanted = 1;
};
struct Plain : Base {};
struct Mixed : Base, Wanted {};
struct Padded : Wanted, Base {
    char pad[24] = {};
};
struct Mid : Base {
    int mid = 2;
};
// Two Mid parts, each with its Base: a cast to Mid from either Base gives that Base's Mid.
struct LeftMid : Mid {};
struct RightMid : Mid {};
struct Twice : LeftMid, RightMid {};

TEST(CachedCastTest, GivesWhatDynamicCastGivesInAnyOrder)
{
    Plain plain;
    Mixed mixed, mixed2;
    Padded padded;
    Twice twice;
    Base* left = static_cast<LeftMid*>(&twice);
    Base* right = static_cast<RightMid*>(&twice);
    ASSERT_NE(left, right);
    const std::vector<std::pair<const char*, Base*>> order = {
        {"first mixed", &mixed}, {"mixed again", &mixed},       {"another mixed", &mixed2},
        {"plain", &plain},       {"plain again", &plain},       {"padded", &padded},
        {"mixed after padded", &mixed}, {"twice", left},        {"null", nullptr},
        {"padded again", &padded},
    };
    for (const auto& [what, p] : order) {
        Wanted* expected = p ? dynamic_cast<Wanted*>(p) : nullptr;
        EXPECT_EQ(core2d::cachedCast<Wanted>(p), expected) << what;
    }
    // The same class reached through its other Base: the other Mid.
    for (Base* p : {left, right, left, left, right, right}) {
        Mid* expected = dynamic_cast<Mid*>(p);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(core2d::cachedCast<Mid>(p), expected) << (p == left ? "left" : "right");
    }
    EXPECT_NE(core2d::cachedCast<Mid>(left), core2d::cachedCast<Mid>(right));
}

}  // namespace

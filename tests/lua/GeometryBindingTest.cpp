// Points, sizes, rectangles, affine transforms and the point functions as scripts use them.
#include <cmath>
#include <vector>

#include "BindingFixture.h"

using Values = std::vector<double>;

class GeometryBindingTest : public vqtest::BindingFixture {
protected:
    // Compares at float precision: every component is a 32-bit float.
    void expectFloats(const std::string& expressions, const Values& expected)
    {
        // The results come back in the order the comma-separated expressions are written, so the
        // expected list must follow that same order.
        const Values got = numbers(expressions);
        // This is an ASSERT rather than an EXPECT, so a count mismatch ends the helper before the
        // loop could read past the shorter vector.
        ASSERT_EQ(got.size(), expected.size()) << expressions;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(static_cast<float>(got[i]), static_cast<float>(expected[i])) << expressions << " #" << i;
    }
};

TEST_F(GeometryBindingTest, ConstructorsTakeTheNumbersOrMakeZero)
{
    expectFloats("CCPoint(3, 4).x, CCPoint(3, 4).y", {3, 4});
    expectFloats("CCPoint(3).x, CCPoint(3).y, CCPoint().x", {0, 0, 0});  // one number fits no variant
    expectFloats("CCPoint:new(1, 2).y, CCPoint:new_local(5, 6).x", {2, 5});
    expectFloats("CCSize(7, 8).height, CCSize:new().width", {8, 0});
    // The four numbers are origin x and y, then width and height. So CCRect(1, 2, 3, 4) has
    // size.width 3 and origin.y 2.
    expectFloats("CCRect(1, 2, 3, 4).size.width, CCRect(1, 2, 3, 4).origin.y, CCRect().size.height", {3, 2, 0});
    expectFloats("CCPointMake(1, 2).x, CCSizeMake(3, 4).width, CCRectMake(5, 6, 7, 8).origin.x", {1, 3, 5});
}

TEST_F(GeometryBindingTest, EveryValueAScriptMakesIsCollected)
{
    // The box of new is registered for collection as the one of new_local (the leak checks of
    // the sanitizer runs see the rest: a value that is never freed fails them).
    ok(R"(
        made = { CCPoint:new(1, 2), CCSize:new(1, 2), CCRect:new(0, 0, 1, 2), CCPoint:new(),
                 CCPoint:new_local(1, 2), CCPointMake(1, 2), CCAffineTransformMakeIdentity() }
    )");
    lua_getglobal(L, "made");
    // The stack slot of the table is kept. The registry lookup then lands at made + 1, and the
    // loop indexes both by these fixed positions.
    const int made = lua_gettop(L);
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");  // native pointer -> metatable of the owner
    // The loop runs to seven because the made table above holds exactly seven values.
    for (int i = 1; i <= 7; ++i) {
        lua_rawgeti(L, made, i);
        // The script value is a userdata box whose first pointer-sized word is the native pointer.
        // That pointer is the key tolua_gc is looked up by.
        lua_pushlightuserdata(L, *static_cast<void**>(lua_touserdata(L, -1)));
        lua_rawget(L, made + 1);
        EXPECT_FALSE(lua_isnil(L, -1)) << "value " << i << " is not collected";
        // This pops the element and the lookup result, leaving made and tolua_gc at their slots
        // for the next pass.
        lua_pop(L, 2);
    }
    // This drops both the made table and tolua_gc, returning the stack to its height before the
    // test.
    lua_settop(L, made - 1);
}

TEST_F(GeometryBindingTest, FieldsOfARectangleStayPartOfIt)
{
    // Writes through origin reach the rectangle. The origin kept after its rectangle is collected
    // must stay valid to write into.
    ok(R"(
        rect = CCRect(0, 0, 10, 20)
        local origin = rect.origin
        origin.x = 4
        rect.size = CCSize(30, 40)
        kept = CCRect(1, 1, 1, 1).origin   -- the rectangle itself is no longer held
        collectgarbage()
        kept.y = 9
    )");
    expectFloats("rect.origin.x, rect.size.width, rect.size.height, kept.y", {4, 30, 40, 9});
}

TEST_F(GeometryBindingTest, RectangleTests)
{
    ok("r = CCRect(0, 0, 10, 10)");
    expectFloats("CCRect:CCRectContainsPoint(r, CCPoint(5, 5)), CCRect:CCRectContainsPoint(r, CCPoint(11, 5))", {1, 0});
    // MidX is 0 + 10 / 2 = 5 and MaxY is 0 + 10 = 10.
    expectFloats("CCRect:CCRectGetMidX(r), CCRect:CCRectGetMaxY(r), CCRect:CCRectGetMinX(CCRect(-2, 0, 1, 1))", {5, 10, -2});
    // The second rectangle only touches r at the corner (10, 10), and that still counts as
    // intersecting.
    expectFloats("CCRect:CCRectIntersectsRect(r, CCRect(10, 10, 1, 1)), CCRect:CCRectEqualToRect(r, CCRectMake(0, 0, 10, 10))",
                 {1, 1});
    expectFloats("CCPoint:CCPointEqualToPoint(CCPoint(1, 2), CCPoint(1, 2)), CCSize:CCSizeEqualToSize(CCSize(1, 2), CCSize(2, 1))",
                 {1, 0});
}

TEST_F(GeometryBindingTest, AffineTransforms)
{
    ok(R"(
        t = CCAffineTransformMake(1, 0, 0, 1, 10, 20)
        p = CCPointApplyAffineTransform(CCPoint(1, 1), t)
        same = CCAffineTransformEqualToTransform(CCAffineTransformMakeIdentity(), __CCAffineTransformMake(1, 0, 0, 1, 0, 0))
        inv = CCAffineTransformInvert(CCAffineTransformMake(2, 0, 0, 4, 10, 20))
        quarter = CCAffineTransformRotate(CCAffineTransformMakeIdentity(), math.pi / 2)
        turned = CCRectApplyAffineTransform(CCRect(0, 0, 10, 20), quarter)
        size = __CCSizeApplyAffineTransform(CCSize(2, 3), CCAffineTransformScale(t, 2, 5))
        moved = CCAffineTransformTranslate(CCAffineTransformMake(2, 0, 0, 2, 1, 1), 3, 4)
        both = CCAffineTransformConcat(CCAffineTransformMake(2, 0, 0, 2, 0, 0), t)
    )");
    expectFloats("p.x, p.y, same", {11, 21, 1});
    // Inverting a scale of 2 and 4 with a shift of (10, 20) gives a = 1/2 and d = 1/4. The shifts
    // become -10 / 2 = -5 and -20 / 4 = -5.
    expectFloats("inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty", {0.5, 0, 0, 0.25, -5, -5});
    const Values turned = numbers("turned.origin.x, turned.size.width, turned.size.height");
    ASSERT_EQ(turned.size(), 3u);
    // A quarter turn maps (x, y) to (-y, x), so the far corner (10, 20) goes to (-20, 10). The box
    // spans x -20..0 and y 0..10. NEAR is used because cos(pi/2) is not exactly zero.
    EXPECT_NEAR(turned[0], -20, 1e-5);  // left of the y axis
    EXPECT_NEAR(turned[1], 20, 1e-5);
    EXPECT_NEAR(turned[2], 10, 1e-5);
    // Scaling t by 2 and 5 makes a = 2 and d = 5. A size ignores the shift, so (2, 3) becomes (4,
    // 15).
    expectFloats("size.width, size.height", {4, 15});
    // Translating by (3, 4) after a scale of 2 moves the origin by (6, 8), giving 1 + 6 = 7 and 1
    // + 8 = 9. In the concatenation, the 2x scale comes first and the (10, 20) shift after, so a =
    // 2 and tx = 10.
    expectFloats("moved.tx, moved.ty, both.a, both.tx", {7, 9, 2, 10});
}

TEST_F(GeometryBindingTest, SingularTransformsGiveNonFiniteValuesWithoutStopping)
{
    // The determinant is 1 * 4 - 2 * 2 = 0. Inverting divides by it, and the script carries on
    // with the results.
    ok(R"(
        inv = CCAffineTransformInvert(CCAffineTransformMake(1, 2, 2, 4, 0, 0))
        box = CCRectApplyAffineTransform(CCRect(0, 0, 1, 1), inv)
    )");
    const Values v = numbers("inv.a, box.size.width");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FALSE(std::isfinite(v[0]));
    EXPECT_FALSE(std::isfinite(v[1]));
}

TEST_F(GeometryBindingTest, PointFunctions)
{
    // With a = (1, 2) and b = (3, 4): the dot product is 3 + 8 = 11, the squared length of b is 9
    // + 16 = 25, and the distance is sqrt(2² + 2²) = sqrt(8).
    ok("a, b = CCPoint(1, 2), CCPoint(3, 4)");
    const struct {
        const char* expressions;
        Values expected;
    } cases[] = {
        {"ccpAdd(a, b).x, ccpAdd(a, b).y", {4, 6}},
        {"ccpSub(a, b).x, ccpSub(a, b).y", {-2, -2}},
        {"ccpMidpoint(a, b).x, ccpMidpoint(a, b).y", {2, 3}},
        {"ccpNeg(a).x, ccpMult(a, 3).y, ccpDot(a, b), ccpLengthSQ(b), ccpLength(b), ccpDistance(a, b)",
         {-1, 6, 11, 25, 5, std::sqrt(8.0)}},
        {"ccpCross(CCPoint(1, 0), CCPoint(0, 1)), ccpPerp(CCPoint(1, 0)).y, ccpRPerp(CCPoint(1, 0)).y", {1, 1, -1}},
        {"ccpRotate(CCPoint(1, 0), CCPoint(0, 1)).y, ccpUnrotate(CCPoint(0, 1), CCPoint(0, 1)).x", {1, 1}},
        {"ccpProject(CCPoint(2, 2), CCPoint(1, 0)).x, ccpNormalize(CCPoint(0, 5)).y, ccpForAngle(0).x", {2, 1, 1}},
        {"ccpToAngle(CCPoint(0, 1)), ccpFromSize(CCSize(6, 7)).y, ccpCompMult(a, b).y", {M_PI / 2, 7, 8}},
        {"clampf(5, 10, 0), clampf(5, 3, 1), ccpClamp(CCPoint(5, -5), CCPoint(0, 0), CCPoint(2, 2)).x", {5, 3, 2}},
        {"ccpLerp(a, b, 0.5).x, ccpRotateByAngle(CCPoint(2, 1), CCPoint(1, 1), math.pi / 2).y", {2, 2}},
        {"ccpAngleSigned(CCPoint(1, 0), CCPoint(0, 1)), ccpAngleSigned(CCPoint(0, 1), CCPoint(1, 0))",
         {M_PI / 2, -M_PI / 2}},
        {"ccpAngle(CCPoint(1, 0), CCPoint(0, 1)), ccpAngle(CCPoint(1, 0), CCPoint(-2, 0))", {M_PI / 2, M_PI}},
        {"ccpFuzzyEqual(CCPoint(1, 1), CCPoint(1.05, 0.95), 0.1), ccpFuzzyEqual(CCPoint(1, 1), CCPoint(1.05, 0.95), 0.01)",
         {1, 0}},
    };
    for (const auto& c : cases)
        expectFloats(c.expressions, c.expected);
}

TEST_F(GeometryBindingTest, LineIntersectionReturnsSAndT)
{
    // AB runs along the x axis and MN is vertical at x = 1. They cross at (1, 0), halfway along
    // each, so S and T are both 0.5.
    ok("A, B, M, N = CCPoint(0, 0), CCPoint(2, 0), CCPoint(1, -1), CCPoint(1, 1)");
    expectFloats("ccpLineIntersect(A, B, M, N)", {1, 0.5, 0.5});
    expectFloats("ccpIntersectPoint(A, B, M, N).x, ccpIntersectPoint(A, B, M, N).y, ccpSegmentIntersect(A, B, M, N)",
                 {1, 0, 1});
    // Parallel and distinct; then a line that is a single point keeps the S and T given.
    expectFloats("(ccpLineIntersect(A, B, CCPoint(0, 1), CCPoint(2, 1)))", {0});
    // The first line has zero length, so the call reports false and returns the passed S and T, 7
    // and 9, unchanged.
    expectFloats("ccpLineIntersect(A, A, M, N, 7, 9)", {0, 7, 9});
    expectFloats("ccpIntersectPoint(A, B, CCPoint(0, 1), CCPoint(2, 1)).x", {0});
}

// How boxes of native objects behave across their objects' lives: every box of a dying
// object is emptied, field boxes follow their owner, collectors and number conversions.
#include <cmath>
#include <cstdint>
#include <string>

#include "CCNode.h"
#include "BindingFixture.h"
#include "tolua_boxes.h"
#include "tolua_entry.h"

using namespace core2d;

class BindingBoxesTest : public vqtest::BindingFixture {};

TEST_F(BindingBoxesTest, ADyingObjectEmptiesItsBoxesInEveryCache)
{
    ok(R"(
        parent = CCNode:node()
        label = testLabelTTF()       -- the CCLabelTTF cache
        label:setTag(7)
        parent:addChild(label)
        asNode = parent:getChildByTag(7)            -- a second box, in the CCNode cache
        asSprite = tolua.cast(label, 'CCSprite')    -- a third, in the CCSprite cache
        asProtocol = tolua.cast(label, 'CCBlendProtocol')  -- its blending part, elsewhere in it
        anchor = asNode.anchorPoint                 -- a field box into the label
        parent:retain()
    )");
    endFrame();
    ok("parent:removeAllChildrenWithCleanup(true)");  // the label's last holder lets go
    for (const char* chunk : {"return label:getTag()", "return asNode:getTag()", "return asSprite:getTag()"})
        EXPECT_NE(run(chunk).find("invalid 'self'"), std::string::npos) << chunk;
    lua_getglobal(L, "asProtocol");
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), nullptr);
    lua_pop(L, 1);
    EXPECT_NE(run("parent:setAnchorPoint(anchor)").find("argument #2 is 'CCPoint'; 'CCPoint' expected"), std::string::npos);
    lua_getglobal(L, "anchor");
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), nullptr);
    lua_pop(L, 1);
    ok("parent:release()");
}

TEST_F(BindingBoxesTest, BoxesOfNodesThatDiedWithTheFrameRaiseErrors)
{
    // Many nodes made in one frame: some seen again under another class (a box in another
    // cache), some cast, some deleted at once. Once the frame's pool has let the rest go, every
    // box scripts kept raises an error when called; none reaches freed memory (ASan watches).
    ok(R"(
        boxes, casts = {}, {}
        local parent = CCNode:node()
        parent:retain()
        for i = 1, 3000 do
            local n = CCNode:node()
            boxes[#boxes + 1] = n
            if i % 3 == 0 then
                n:setTag(i)
                parent:addChild(n)
                boxes[#boxes + 1] = parent:getChildByTag(i)
            end
            if i % 5 == 0 then casts[#casts + 1] = tolua.cast(n, 'CCObject') end
            if i % 7 == 0 and i % 3 ~= 0 then n:delete() end
        end
        parent:removeAllChildrenWithCleanup(true)
        parent:release()
    )");
    endFrame();
    ok(R"(
        called, unclear = 0, 0
        for _, n in ipairs(boxes) do
            local fine, message = pcall(function() return n:getTag() end)
            if fine then called = called + 1
            elseif not tostring(message):find("invalid 'self'", 1, true) then unclear = unclear + 1 end
        end
        for _, o in ipairs(casts) do
            if pcall(function() o:retain() end) then called = called + 1 end
        end
    )");
    EXPECT_EQ(number("called"), 0) << "a box of a dead node reached it";
    EXPECT_EQ(number("unclear"), 0) << "a dead node's box gave an unclear error";
}

// Registers this many more userdata caches, as further script modules do with their classes.
void addCaches(lua_State* L, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = "ExtraCacheClass" + std::to_string(i);
        luaL_newmetatable(L, name.c_str());
        lua_pushstring(L, "tolua_ubox");
        lua_newtable(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    toluafix::refreshCaches(L);
}

TEST_F(BindingBoxesTest, ADeathLooksOnlyInTheCachesOfItsBoxes)
{
    // A node whose boxes lie in one cache is looked for in that cache, whatever the number of
    // caches the modules made; one also cast into another class's cache, in both.
    auto lookupsToFree = [&](const std::string& chunk) {
        ok(chunk);
        const unsigned long long before = toluafix::cacheLookupCount();
        endFrame();
        return toluafix::cacheLookupCount() - before;
    };
    constexpr int kNodes = 100;
    const std::string plain = "for i = 1, " + std::to_string(kNodes) + " do CCNode:node() end";
    const std::string cast = "for i = 1, " + std::to_string(kNodes) +
                             " do last = tolua.cast(testLabelTTF(), 'CCSprite') end";
    const unsigned long long plainFew = lookupsToFree(plain);
    const unsigned long long castFew = lookupsToFree(cast);
    addCaches(L, 200);
    const unsigned long long plainMany = lookupsToFree(plain);
    const unsigned long long castMany = lookupsToFree(cast);
    EXPECT_GT(castFew, 0u) << "a cast box in another cache was not looked for";
    EXPECT_LE(plainFew, 2u * kNodes);
    EXPECT_EQ(plainMany, plainFew) << "the number of caches changed the work of a death";
    EXPECT_EQ(castMany, castFew) << "the number of caches changed the work of a death";
    EXPECT_EQ(object<CCNode>("last"), nullptr) << "the cast box outlived its object";
}

TEST_F(BindingBoxesTest, AFieldBoxOfAValueKeepsTheValueAlive)
{
    // A value holding a value, as a rectangle holds its origin: the field box is pushed
    // with the rectangle's box at index 1, the way a generated field getter pushes it.
    tolua_pushusertype(L, new CCRect(1, 2, 3, 4), "CCRect");
    tolua_register_gc(L, 1);
    CCRect* rect = static_cast<CCRect*>(tolua_tousertype(L, 1, nullptr));
    toluafix_push_field<CCPoint>(L, rect, &rect->origin, "CCPoint");
    lua_setglobal(L, "origin");
    lua_pop(L, 1);
    endFrame();
    lua_getglobal(L, "origin");
    const CCPoint* origin = static_cast<CCPoint*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_EQ(origin, &rect->origin);
    EXPECT_EQ(origin->y, 2) << "the rectangle was collected while its field box lived";
    ok("origin = nil");
    endFrame();
}

TEST_F(BindingBoxesTest, TypesWithoutClassGetDeletingCollectors)
{
    static int collected = 0;
    struct Counted {
        ~Counted() { ++collected; }
    };
    toluafix_set_default_collector(L, "Tile", [](lua_State* S) -> int {
        toluafix_collect(static_cast<Counted*>(tolua_tousertype(S, 1, nullptr)));
        return 0;
    });
    tolua_pushusertype(L, new Counted, "Tile");
    tolua_register_gc(L, lua_gettop(L));
    lua_pop(L, 1);
    endFrame();
    EXPECT_EQ(collected, 1);
}

TEST(BindingNumbersTest, OutOfRangeNumbersKeepTheirLowBits)
{
    using toluafix::narrow;
    struct Case {
        double value;
        int32_t asInt;
        uint32_t asUnsigned;
        uint8_t asByte;
    } cases[] = {
        {300, 300, 300, 44},
        {-1, -1, 4294967295u, 255},
        {255.9, 255, 255, 255},
        {-2.7, -2, 4294967294u, 254},
        {4294967301.0, 5, 5, 5},
        {1e10, 1410065408, 1410065408u, 0},
        {-1e300, 0, 0, 0},
        {std::nan(""), 0, 0, 0},
        {INFINITY, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrow<int32_t>(c.value), c.asInt) << c.value;
        EXPECT_EQ(narrow<uint32_t>(c.value), c.asUnsigned) << c.value;
        EXPECT_EQ(narrow<uint8_t>(c.value), c.asByte) << c.value;
    }
    EXPECT_EQ(narrow<float>(1e300), INFINITY);
    EXPECT_EQ(narrow<float>(-1e300), -INFINITY);
    EXPECT_TRUE(std::isnan(narrow<float>(std::nan(""))));
    EXPECT_EQ(narrow<bool>(0.5), true);
}

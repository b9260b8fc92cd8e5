// The frame of the Core2d module compared with a table of what it registers
// (tests/data/lua/core2d_frame.lua), and the consequences of its registration order.
#include <set>
#include <string>

#include "BindingFixture.h"
#include "CCSprite.h"
#include "tolua_entry.h"

// Before each test, loads the expected-registration table from the data file into the global
// frame. The ASSERT stops setup with Lua's error text if the file fails to load or run.
class Core2dFrameTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        const std::string path = std::string(VQ_TEST_DATA_DIR) + "/lua/core2d_frame.lua";
        ASSERT_EQ(luaL_dofile(L, path.c_str()), 0) << lua_tostring(L, -1);
        lua_setglobal(L, "frame");
        // The type name a class table or metatable is registered under ("" for none).
        ok("function registeredName(t) return debug.getregistry()[t] or '' end");
    }
};

// The registry maps each class table back to its type name, so the check reads names rather than
// comparing tables.
TEST_F(Core2dFrameTest, ClassesHaveTheirTypeNamesBasesAndCollectors)
{
    // Each frame.classes entry is {Lua name, type name, base type name, has collector}. A
    // metatable registered as tolua_commonclass counts as no base, which the table writes as ''.
    ok(R"(
        problems = {}
        for _, c in ipairs(frame.classes) do
            local lname, typeName, base, collector = c[1], c[2], c[3], c[4]
            local class = rawget(_G, lname)
            if type(class) ~= 'table' then
                problems[#problems + 1] = lname .. ' is not registered'
            else
                local meta = getmetatable(class)
                local got = registeredName(meta)
                if got == 'tolua_commonclass' then got = '' end
                if registeredName(class) ~= typeName then problems[#problems + 1] = lname .. ' type ' .. registeredName(class) end
                if got ~= base then problems[#problems + 1] = lname .. ' base ' .. got end
                if (rawget(class, '.collector') ~= nil) ~= collector then problems[#problems + 1] = lname .. ' collector' end
            end
        end
        problems = table.concat(problems, '; ')
    )");
    EXPECT_EQ(global("problems"), "");
}

// Every type name must exist in the registry in both its plain and its const form.
TEST_F(Core2dFrameTest, ConstantsAndTypeNamesAreRegistered)
{
    // Mismatched constants are reported with the value actually found, so a wrong number shows in
    // the failure text.
    ok(R"(
        problems = {}
        for _, c in ipairs(frame.constants) do
            if rawget(_G, c[1]) ~= c[2] then problems[#problems + 1] = c[1] .. '=' .. tostring(rawget(_G, c[1])) end
        end
        for _, name in ipairs(frame.typeNames) do
            for _, n in ipairs({ name, 'const ' .. name }) do
                if type(debug.getregistry()[n]) ~= 'table' then problems[#problems + 1] = 'type ' .. n end
            end
        end
        problems = table.concat(problems, '; ')
        constants, typeNames = #frame.constants, #frame.typeNames
    )");
    EXPECT_EQ(global("problems"), "");
    // Pinning the table sizes means entries dropped from the data file cannot pass unnoticed.
    EXPECT_EQ(global("constants"), "74");
    EXPECT_EQ(global("typeNames"), "245");
    // Two constants that scripts compare with others.
    EXPECT_EQ(number("kCCTexture2DPixelFormat_Default"), number("kCCTexture2DPixelFormat_RGBA8888"));
    EXPECT_EQ(number("kOrientationUpOver"), number("kOrientationLeftOver"));
}

// Walks classes in registration order, recording the first class seen with each tolua_ubox cache.
// A class is expected to share the cache of its group's first member when frame.sharedCaches lists
// it, and to own a new cache otherwise. It is reported if it joins another owner's cache or fails
// to join its group's.
TEST_F(Core2dFrameTest, ClassesShareUserdataCachesAsTheirOrderDecides)
{
    ok(R"(
        problems = {}
        local owner = {}   -- cache -> the first class seen with it
        local shared = {}
        for _, group in ipairs(frame.sharedCaches) do
            for _, lname in ipairs(group) do shared[lname] = group[1] end
        end
        for _, c in ipairs(frame.classes) do
            local cache = rawget(_G[c[1]], 'tolua_ubox')
            local expected = shared[c[1]] or c[1]
            if cache == nil then
                problems[#problems + 1] = c[1] .. ' has no cache'
            elseif owner[cache] and owner[cache] ~= expected then
                problems[#problems + 1] = c[1] .. ' shares the cache of ' .. owner[cache]
            elseif not owner[cache] and expected ~= c[1] then
                problems[#problems + 1] = c[1] .. ' does not share the cache of ' .. expected
            end
            owner[cache] = owner[cache] or c[1]
        end
        problems = table.concat(problems, '; ')
    )");
    EXPECT_EQ(global("problems"), "");
}

// Whether a box passes tolua_isusertype depends on which base links existed when its class and
// each ancestor were registered, not on the C++ hierarchy.
TEST_F(Core2dFrameTest, TypeTestsFollowTheBasesRegisteredBefore)
{
    struct Case {
        const char* make;
        const char* type;
        bool passes;
    } cases[] = {
        {"testLayer", "CCNode", true},         // CCNode registered after CCLayer, but is its base
        {"testLayer", "CCObject", false},      // ... so CCNode's own base was not known yet
        {"testLabelBMFont", "CCNode", false},  // its base CCSpriteBatchNode came later
        {"testLabelTTF", "CCSprite", true},
        {"testLabelTTF", "CCNode", false},
        {"testSprite", "CCNode", true},
        {"testSprite", "CCObject", true},
    };
    for (const Case& c : cases) {
        lua_getglobal(L, c.make);
        // Calls the factory with no arguments, leaving its one result at the top for the type
        // test.
        lua_call(L, 0, 1);
        tolua_Error err;
        // The final 0 makes nil not count as a pass, so each result reflects the type check alone.
        EXPECT_EQ(tolua_isusertype(L, lua_gettop(L), c.type, 0, &err) != 0, c.passes) << c.make << " as " << c.type;
        lua_pop(L, 1);
    }
}

// A child comes back as the same box only when its class shares the cache that getChildByTag's
// CCNode push looks in. The sprite does; the layer and label come back as new boxes typed CCNode.
TEST_F(Core2dFrameTest, ChildrenComeBackInTheBoxOfTheirCache)
{
    // The label is given its tag first because, failing the CCNode test, addChild ignores the
    // z-order and tag arguments.
    ok(R"(
        parent = CCNode:node()
        sprite, layer, label = testSprite(), testLayer(), testLabelTTF()
        parent:addChild(sprite, 0, 1)
        parent:addChild(layer, 0, 2)
        label:setTag(3)    -- a label fails the CCNode test: addChild takes only the child
        parent:addChild(label, 0, 3)
        spriteSame = rawequal(parent:getChildByTag(1), sprite)
        spriteType = tolua.type(parent:getChildByTag(1))
        layerBox, labelBox = parent:getChildByTag(2), parent:getChildByTag(3)
        layerSame, labelSame = rawequal(layerBox, layer), rawequal(labelBox, label)
        layerType, labelType = tolua.type(layerBox), tolua.type(labelBox)
        parentSame = rawequal(sprite:getParent(), parent)
    )");
    EXPECT_EQ(global("spriteSame"), "true");
    EXPECT_EQ(global("spriteType"), "CCSprite");
    EXPECT_EQ(global("layerSame"), "false");
    EXPECT_EQ(global("labelSame"), "false");
    EXPECT_EQ(global("layerType"), "CCNode");
    EXPECT_EQ(global("labelType"), "CCNode");
    EXPECT_EQ(global("parentSame"), "true");
}

TEST_F(Core2dFrameTest, ArmatureBaseIsAcceptedWhereANodeIsExpected)
{
    // An armature's registered base has no class table; entries taking a node accept it all
    // the same, as scripts add armatures to layers. A node pushed under that name stands in.
    auto* rgba = new core2d::CCSprite();
    // Autoreleased, so the pool, not the box, owns the sprite.
    rgba->autorelease();
    // Pushing under "CCNodeRGBA" gives the box a type name that has no class table, as an
    // armature's base does.
    toluafix_push<core2d::CCSprite>(L, rgba, "CCNodeRGBA");
    lua_setglobal(L, "child");
    ok(R"(
        parent = CCNode:node()
        parent:addChild(child)
        count = parent:getChildrenCount()
    )");
    // The child was accepted and added despite its type name.
    EXPECT_EQ(global("count"), "1");
}

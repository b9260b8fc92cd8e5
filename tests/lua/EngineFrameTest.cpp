// The frame of the Engine module compared with a table of what it registers
// (tests/data/lua/engine_frame.lua), and its two global functions.
#include <string>

#include "BindingFixture.h"
#include "SCDevice.h"

using namespace core2d;

// Resets the device screen source and cached screen class after each test, so a size set by one
// test cannot decide the device type in the next.
class EngineFrameTest : public vqtest::BindingFixture {
protected:
    void TearDown() override
    {
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
        BindingFixture::TearDown();
    }
};

TEST_F(EngineFrameTest, ClassesConstantsAndTypeNamesAreRegistered)
{
    const std::string path = std::string(VQ_TEST_DATA_DIR) + "/lua/engine_frame.lua";
    // On failure the assertion prints the error message left on the stack by luaL_dofile.
    ASSERT_EQ(luaL_dofile(L, path.c_str()), 0) << lua_tostring(L, -1);
    lua_setglobal(L, "frame");
    // Each frame.classes entry is {Lua name, type name, base type name, has collector}; base names
    // are read from the registry entry for the class's metatable.
    ok(R"(
        local registry = debug.getregistry()
        problems = {}
        for _, c in ipairs(frame.classes) do
            local class = rawget(_G, c[1])
            if type(class) ~= 'table' then
                problems[#problems + 1] = c[1] .. ' is not registered'
            else
                if registry[class] ~= c[2] then problems[#problems + 1] = c[1] .. ' type' end
                if registry[getmetatable(class)] ~= c[3] then problems[#problems + 1] = c[1] .. ' base' end
                if (rawget(class, '.collector') ~= nil) ~= c[4] then problems[#problems + 1] = c[1] .. ' collector' end
            end
        end
        for _, c in ipairs(frame.constants) do
            if rawget(_G, c[1]) ~= c[2] then problems[#problems + 1] = c[1] end
        end
        for _, name in ipairs(frame.typeNames) do
            if type(registry[name]) ~= 'table' then problems[#problems + 1] = 'type ' .. name end
        end
        problems = table.concat(problems, '; ')
        typeNames = #frame.typeNames
    )");
    EXPECT_EQ(global("problems"), "");
    // Pins the table's length, so entries removed from the data file fail the test.
    EXPECT_EQ(global("typeNames"), "33");
}

TEST_F(EngineFrameTest, ClassesOfEitherModuleFindMethodsTheSameWay)
{
    // Every class metatable of a module has one index event: the fast one, whose second upvalue
    // is ".get". (The test probe registers itself by hand, after the modules.)
    std::string slow;
    // Walks every registry entry; the pop at each step removes the value and leaves the key for
    // lua_next.
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        // Only named type metatables are checked; the probe's own hand-made class is skipped by
        // name.
        if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1) ||
            std::string(lua_tostring(L, -2)).find("Probe") != std::string::npos)
            continue;
        lua_getfield(L, -1, "__index");
        const bool tolua = lua_iscfunction(L, -1);
        // lua_getupvalue pushes the value only when the upvalue exists, so the pop count below
        // follows whether it returned a name.
        const char* upvalue = tolua ? lua_getupvalue(L, -1, 2) : nullptr;
        if (tolua && !(upvalue && lua_isstring(L, -1) && std::string(lua_tostring(L, -1)) == ".get"))
            slow += std::string(lua_tostring(L, -3)) + " ";
        lua_pop(L, upvalue ? 2 : 1);
    }
    EXPECT_EQ(slow, "");
}

TEST_F(EngineFrameTest, DeviceClassAndLayoutScale)
{
    VIZeridu::SCDevice::resetScreenClassForTesting();
    // The screen class is reset first so the new 1280x720 source at scale 1 is read afresh; it
    // classifies as device type 3.
    VIZeridu::SCDevice::setScreenSource([] { return CCSize(1280, 720); }, [] { return 1.0f; });
    ok("deviceType = currentDeviceType() scale = uiScale() scaleType = tolua.type(scale)");
    EXPECT_EQ(global("deviceType"), "3");
    EXPECT_EQ(global("scaleType"), "const CCPoint");
    lua_getglobal(L, "scale");
    // uiScale() returns a reference, and the pushed box holds its address rather than a copy.
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), &uiScale()) << "the box points at the process-wide scale";
    lua_pop(L, 1);
}

TEST_F(EngineFrameTest, GlobalsTakeNoArgument)
{
    // The checking form names the function and the surplus argument.
    EXPECT_NE(run("uiScale(1)").find("error in function 'uiScale'.\n     argument #1 is 'number'; '[no object]' expected."),
              std::string::npos);
    EXPECT_NE(run("currentDeviceType(nil)").find("error in function 'currentDeviceType'."), std::string::npos);
}

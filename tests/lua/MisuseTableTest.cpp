// Scripts that misuse the bindings, run by the real engine: each row of the files in
// tests/data/lua/misuse is a chunk and the pattern its error must match (nil: it must run).
// Under the sanitizers a row that crashes, overruns or leaks fails the whole run.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BindingFixture.h"

namespace {

std::vector<std::string> misuseFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VQ_TEST_DATA_DIR) + "/lua/misuse")) {
        if (entry.path().extension() == ".lua")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

class MisuseTableTest : public vqtest::BindingFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(MisuseTableTest, EveryRowFailsAsExpected)
{
    ASSERT_EQ(luaL_dofile(L, GetParam().c_str()), 0) << lua_tostring(L, -1);
    const int rows = lua_gettop(L);
    ASSERT_TRUE(lua_istable(L, rows));
    const int count = static_cast<int>(lua_objlen(L, rows));
    EXPECT_GT(count, 0);
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, rows, i);
        lua_rawgeti(L, -1, 1);
        const std::string chunk = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_rawgeti(L, -2, 2);
        const bool expectsError = !lua_isnil(L, -1);
        const std::string pattern = expectsError ? lua_tostring(L, -1) : "";
        lua_pop(L, 3);

        const std::string error = run(chunk);
        if (!expectsError) {
            EXPECT_EQ(error, "") << "row " << i << ": " << chunk;
        } else {
            lua_getglobal(L, "string");
            lua_getfield(L, -1, "find");
            lua_pushstring(L, error.c_str());
            lua_pushstring(L, pattern.c_str());
            lua_call(L, 2, 1);
            EXPECT_FALSE(lua_isnil(L, -1)) << "row " << i << ": " << chunk << "\n  error: '" << error
                                           << "'\n  expected: " << pattern;
            lua_pop(L, 2);
        }
        endFrame();
    }
    lua_settop(L, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, MisuseTableTest, ::testing::ValuesIn(misuseFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(info.param.rfind('/') + 1);
                             name = name.substr(0, name.size() - 4);
                             std::replace_if(name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                             return name;
                         });

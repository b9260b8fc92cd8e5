// Tables of scripts that misuse the bindings: each file of a folder under tests/data/lua returns
// rows { chunk, error pattern } ({ chunk } for a chunk that must run). A test runs every row in
// a state with the modules open and matches its error with string.find. Under the sanitizers a
// row that crashes, overruns or leaks fails the whole run. Header only: for tests of libraries
// that link the script host.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tolua_fix.h"

namespace vqtest {

// The .lua files of tests/data/lua/<folder>, sorted.
inline std::vector<std::string> misuseFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VQ_TEST_DATA_DIR) + "/lua/" + folder)) {
        if (entry.path().extension() == ".lua")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A test name for a file: its base name with anything but letters and digits as '_'.
inline std::string misuseFileName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Runs the rows of the file: run(chunk) gives "" or the chunk's error; endFrame() follows each row.
template <class Run, class EndFrame>
void checkMisuseRows(lua_State* L, const std::string& path, Run run, EndFrame endFrame)
{
    ASSERT_EQ(luaL_dofile(L, path.c_str()), 0) << lua_tostring(L, -1);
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

}  // namespace vqtest

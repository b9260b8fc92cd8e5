// What the tests of the game module's widget entries share: the window fixture (skins, sounds,
// touches, pixels) with the game module open on its Lua state and a base scene running, whose
// UI node and navigation controller the scripts reach as `ui` and `nav`.
#pragma once

#include <string>
#include <vector>

#include "../../widgets/gl/WindowFixture.h"
#include "SCBaseScene.h"
#include "SCNavigationController.h"
#include "SCNode.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"

namespace vqtest {

class ScriptExportWidgetFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        tolua_scriptexport_open(L);
        base = VIZeridu::SCBaseScene::scene();
        ASSERT_NE(base, nullptr);
        director()->replaceScene(base);
        frames(1);
        ok("ui = SCBaseScene:getRunningScene():getUINode() nav = SCBaseScene:getRunningScene():getNavigationController()");
    }

    // The value of an expression as text ("nil", "true", "false" for those).
    std::string value(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << expression << ": " << lua_tostring(L, -1);
            lua_settop(L, 0);
            return "";
        }
        const std::string text = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                 : lua_isnil(L, -1)   ? "nil"
                                 : lua_tostring(L, -1) ? lua_tostring(L, -1)
                                                       : luaL_typename(L, -1);
        lua_settop(L, 0);
        return text;
    }

    // A chunk to run (none for nullptr) and, after it, an expression and its value as text.
    struct Case {
        const char* chunk;
        const char* expression;
        const char* expected;
    };
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            if (c.chunk)
                ok(c.chunk);
            EXPECT_EQ(value(c.expression), c.expected) << (c.chunk ? c.chunk : "") << " / " << c.expression;
        }
    }

    // The lit pixel with the largest sum of channels in the rectangle (corners included).
    Rgba brightest(int x0, int y0, int x1, int y1)
    {
        Rgba best = kBackdrop;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Rgba p = readPixel(x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b)
                    best = p;
            }
        }
        return best;
    }

    // Hands a native object to scripts as the global name, under the type name given.
    template <class T>
    void put(const char* name, T* object, const char* type)
    {
        toluafix_push<T>(L, object, type);
        lua_setglobal(L, name);
    }

    VIZeridu::SCBaseScene* base = nullptr;
};

}  // namespace vqtest

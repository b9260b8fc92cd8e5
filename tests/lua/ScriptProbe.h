// A tiny engine object bound to scripts by hand, the way the generated modules bind theirs,
// for tests of how the script host tracks the objects scripts hold.
#pragma once

#include "CCObject.h"

struct lua_State;

namespace vqtest {

class ScriptProbe : public core2d::CCObject {
public:
    explicit ScriptProbe(int value = 7) : m_value(value) {}
    int getValue() const { return m_value; }

private:
    int m_value;
};

// Registers the class "ScriptProbe" (one method, getValue) and a second type name "ProbeAlias"
// without class table; call once per Lua state.
void openScriptProbe(lua_State* L);
// Pushes the probe as the bindings push every engine object; typeName defaults to the class.
int pushProbe(lua_State* L, ScriptProbe* probe, const char* typeName = "ScriptProbe");

}  // namespace vqtest

-- Loaded into tolua++5.1 with -L before it reads a module's package files. It adapts the
-- generator to this code base; tolua_fixup.py finishes the generated file afterwards.
--
-- Package syntax added here:
--   typename T;             a type name scripts only see as opaque boxes (no class table)
--   typename T : Base;      the same, and entries that take a Base accept boxes of T too
--   typename T = CppType;   a type name whose objects are in fact CppType in C++
--                           (the ":" and "=" stand between spaces)
--   TOLUA_COLLECTOR;        first in a class body: the class gets a collector even while
--                           nothing in the module makes a script-owned instance of it
--   TOLUA_NEW_IS_LOCAL;     in a class body: `new` gives script-owned objects, as new_local
--                           does (for value classes that no entry could ever free otherwise)
--   tolua_property__cc      a field read and written through getName() and setName()
-- and package files may use one-line class bodies and template lines, which tolua++ 1.0.93
-- cannot parse (the template parameters come from TOLUA_TEMPLATE_BIND, first in the body).

local collected_classes = {}   -- class names given TOLUA_COLLECTOR
local local_new_classes = {}   -- class names given TOLUA_NEW_IS_LOCAL
local check_bases = {}         -- { type, base } from "typename T : Base;"
local cpp_types = {}           -- script type name -> C++ type, from "typename T = CppType;"

-- Puts a one-line body of the given keyword ("class A : public B { f(); };") on lines of its own.
local function spread_bodies(code, keyword)
    return (string.gsub(code, "(\n[ \t]*" .. keyword .. "%s[^\n{;]-){([^\n{}]*)}[ \t]*;", "%1\n{\n%2\n};"))
end

function preprocess_hook(p)
    -- The parameters of a template come from TOLUA_TEMPLATE_BIND; the line itself is noise.
    local code = string.gsub("\n" .. p.code, "template%s*<[^>]*>%s*", "")
    p.code = spread_bodies(spread_bodies(code, "class"), "struct")
end

local function trim(s)
    return (string.gsub(s, "^%s*(.-)%s*$", "%1"))
end

function parser_hook(s)
    local b, e = string.find(s, "^%s*TOLUA_COLLECTOR%s*;")
    if b then
        collected_classes[classContainer.curr.name] = true
        return string.sub(s, e + 1)
    end
    b, e = string.find(s, "^%s*TOLUA_NEW_IS_LOCAL%s*;")
    if b then
        local_new_classes[classContainer.curr.name] = true
        return string.sub(s, e + 1)
    end
    local body
    b, e, body = string.find(s, "^%s*typename%s+([^;]-)%s*;")
    if b then
        -- The separators stand between spaces; names may hold "::".
        local name, base = string.match(body, "^(.-)%s+:%s+(.+)$")
        local alias
        if not name then
            name, alias = string.match(body, "^(.-)%s+=%s+(.+)$")
        end
        name = trim(name or body)
        regtype(name)
        if base then
            check_bases[#check_bases + 1] = { name, trim(base) }
        end
        if alias then
            cpp_types[name] = trim(alias)
        end
        return string.sub(s, e + 1)
    end
end

-- tolua++ writes collectors only for the classes it finds in need of one.
local base_requirecollection = classClass.requirecollection
function classClass:requirecollection(t)
    local needed = base_requirecollection(self, t)
    if collected_classes[self.name] then
        t[self.type] = "tolua_collect_" .. string.gsub(self.type, "[^%w_]", "_")
        return true
    end
    return needed
end

-- Handler arguments: a script function kept under a new handler id. The test is tolua++'s
-- shape of a usertype test; tolua_fixup.py turns the conversion into tolua_ref_function.
_is_functions["LUA_FUNCTION"] = "toluafix_isfunction"
_to_functions["LUA_FUNCTION"] = "toluafix_ref_function"

-- Every pushed object goes through one template, which pushes reference-counted objects
-- tracked (their boxes are emptied when they die) and everything else plain.
local base_push_function = get_push_function
-- tolua++ asks for an array element's push function without its type: the element type of
-- the array being written stands in.
local array_type
local base_array_supcode = classArray.supcode
function classArray:supcode()
    array_type = self.type
    base_array_supcode(self)
    array_type = nil
end
function get_push_function(t)
    t = t or array_type
    if _basic[t] or t == "LUA_FUNCTION" then
        return base_push_function(t)
    end
    local plain = string.gsub(t, "^const%s+", "")
    return "toluafix_push<" .. (cpp_types[plain] or plain) .. ">"
end

function get_property_methods_hook(ptype, name)
    if ptype == "cc" then
        local cap = string.upper(string.sub(name, 1, 1)) .. string.sub(name, 2)
        return "get" .. cap, "set" .. cap
    end
end

-- Engine preconditions that scripts can reach are tested before the native call: a module
-- defines toluafix_guard_<Class>_<name> for the entries that need it (see tolua_entry.h).
function pre_call_hook(f)
    local in_class = f.parent and f.parent.classtype == "class"
    -- Operators have names such as ".geti" and ".std::string"; a macro name keeps the word
    -- characters ("toluafix_guard_SCString__geti").
    local guard = string.gsub("toluafix_guard_" .. (in_class and (f.parent.lname .. "_") or "") .. f.lname, "[^%w_]", "_")
    local args = {}
    -- tolua++ has taken "static" out of a static member's own modifiers by now; what is
    -- left is the class default.
    local static = rawget(f, "mod") == nil
    if in_class and not static and f.name ~= "new" and f.name ~= "new_local" then
        args[#args + 1] = "self"
    end
    local i = 1
    while f.args[i] do
        if f.args[i].type ~= "void" and f.args[i].name ~= "" then
            args[#args + 1] = f.args[i].name
        end
        i = i + 1
    end
    -- tolua_fixup.py registers the result of such a `new` for collection.
    if in_class and f.name == "new" and local_new_classes[f.parent.name] then
        output("  /* toluafix: new is script-owned */\n")
    end
    output("#ifdef " .. guard .. "\n")
    output("  " .. guard .. "(" .. table.concat(args, ",") .. ");\n")
    output("#endif\n")
end

-- What tolua++ registers nowhere: the collectors of types without class table (script-owned
-- results of them would otherwise be released with free()) and the extra type-test bases.
function pre_register_hook(p)
    output("static void tolua_reg_extras(lua_State* tolua_S)\n")
    output("{\n")
    output(" (void)tolua_S;\n")
    local names = {}
    for name in pairs(_collect) do
        names[#names + 1] = name
    end
    table.sort(names)
    for _, name in ipairs(names) do
        output(' toluafix_set_default_collector(tolua_S,"' .. name .. '",' .. _collect[name] .. ");\n")
    end
    for _, pair in ipairs(check_bases) do
        output(' toluafix_add_check_base(tolua_S,"' .. pair[1] .. '","' .. pair[2] .. '");\n')
    end
    -- tolua_fixup.py adds the run-time type entries of the module's types here.
    output("}\n\n")
end

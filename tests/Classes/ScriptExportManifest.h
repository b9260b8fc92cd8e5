// What the game's script module must register (tests/data/scriptexport/manifest.txt, less the
// items pending.txt lists) and what its generated open function does register, both read into
// one form so that a test can compare them item by item.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vqtest {

struct ScriptExportClass {
    struct Entry {
        std::string name;
        bool isStatic = false;
    };
    struct Field {
        std::string name;
        bool writable = true;
    };
    struct Array {
        std::string name;
        std::string element;
        int size = 0;
    };

    std::string luaName;  // "gotye.X" for a class of the nested module
    std::string type;
    std::string base;  // empty: none
    bool collected = false;
    std::vector<Entry> functions;
    std::vector<Field> fields;
    std::vector<Array> arrays;
};

struct ScriptExportModule {
    std::vector<std::string> types;
    // The root items in order, one line each as manifest.txt writes them, less the constant
    // values: "constant NAME", "global NAME #2", "class LUA TYPE BASE COLLECTOR", "  function
    // NAME static", "  field NAME ro", "  array NAME ELEMENT SIZE", "end".
    std::vector<std::string> sequence;
    std::vector<ScriptExportClass> classes;
    std::vector<std::string> globals;         // one per name
    std::map<std::string, std::string> constants;  // name to value as written ("computed" too)
};

// Reads pending.txt: the names it lists as "class NAME" and "global NAME"; "" when all went
// well, else what was wrong.
std::string readScriptExportPending(const std::string& path, std::set<std::string>& pending);

// Reads the manifest, leaving out the pending classes and global functions; "" when all went
// well, else what was wrong.
std::string readScriptExportManifest(const std::string& path, const std::set<std::string>& pending,
                                     ScriptExportModule& module);

// Reads the generated module as tolua_fixup.py reads it (its tolua_reg_types, then the calls of
// its open function; a class's entries are static when they test the class table), leaving out
// the pending names; "" when all went well.
std::string readGeneratedScriptExport(const std::string& generatedPath, const std::set<std::string>& pending,
                                      ScriptExportModule& module);

// The class's lines of a sequence, as manifest.txt writes them.
std::vector<std::string> scriptExportClassLines(const ScriptExportClass& c);

}  // namespace vqtest

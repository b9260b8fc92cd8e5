/*
 * Reads two descriptions of the game's script module into the same ScriptExportModule form so a
 * test can compare them: the hand-written manifest, checked line by line, and the generated tolua
 * source, matched with regular expressions inside its open function. Both readers add classes and
 * globals through appendClass and appendGlobal, so their sequence lines come out in one format,
 * with a "#N" mark on each repeat of a name. Names in the pending set are still read and counted
 * but are not added. Each reader stops at the first problem and returns it as text; an empty
 * string means success.
 */
#include "ScriptExportManifest.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace vqtest {

namespace {

// Returns false only when the file cannot be opened. Otherwise it appends every line, so a
// caller's earlier lines stay in place.
bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}

// Splits on any run of whitespace, so indentation and repeated spaces in manifest lines do not
// matter.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// A blank line gives no words and counts as a comment. When there are words, w[0] is never empty,
// so reading its first character is in range.
bool isComment(const std::vector<std::string>& w) { return w.empty() || w[0][0] == '#'; }

// The class's lines of the sequence; overload marks count the registrations of each name.
void appendClass(const ScriptExportClass& c, std::vector<std::string>& sequence)
{
    // An empty base is written as "-", the same way the manifest reader turns "-" back into an
    // empty base.
    sequence.push_back("class " + c.luaName + " " + c.type + " " + (c.base.empty() ? "-" : c.base) + " " +
                       (c.collected ? "collected" : "-"));
    std::map<std::string, int> seen;
    for (const auto& f : c.functions) {
        // Overloads are counted per name within this class. For two entries named "new", this
        // gives "  function new" and then "  function new #2".
        const int n = ++seen[f.name];
        sequence.push_back("  function " + f.name + (f.isStatic ? " static" : "") +
                           (n > 1 ? " #" + std::to_string(n) : ""));
    }
    for (const auto& f : c.fields)
        sequence.push_back("  field " + f.name + (f.writable ? " rw" : " ro"));
    for (const auto& a : c.arrays)
        sequence.push_back("  array " + a.name + " " + a.element + " " + std::to_string(a.size));
    sequence.push_back("end");
}

// Global registrations, numbered per name like overloads.
void appendGlobal(const std::string& name, std::map<std::string, int>& seen, ScriptExportModule& module)
{
    // Only the first registration of a name goes into globals, but every registration adds a line
    // to the sequence.
    const int n = ++seen[name];
    if (n == 1)
        module.globals.push_back(name);
    module.sequence.push_back("global " + name + (n > 1 ? " #" + std::to_string(n) : ""));
}

// The "#N" of a manifest line, 1 without one.
int mark(const std::vector<std::string>& w)
{
    // For a last word of "#3" this gives 3. With no such word it gives 1, which matches the
    // unmarked first overload.
    return !w.empty() && w.back()[0] == '#' ? std::stoi(w.back().substr(1)) : 1;
}

}  // namespace

std::vector<std::string> scriptExportClassLines(const ScriptExportClass& c)
{
    std::vector<std::string> lines;
    appendClass(c, lines);
    return lines;
}

// Each non-comment line must be exactly two words, either "class NAME" or "global NAME". Entries
// are stored as the joined pair because the readers look them up with that same key.
std::string readScriptExportPending(const std::string& path, std::set<std::string>& pending)
{
    std::vector<std::string> lines;
    if (!readLines(path, lines))
        return "cannot read " + path;
    for (const auto& line : lines) {
        const auto w = words(line);
        if (isComment(w))
            continue;
        if (w.size() != 2 || (w[0] != "class" && w[0] != "global"))
            return "pending.txt: not 'class NAME' or 'global NAME': " + line;
        pending.insert(w[0] + " " + w[1]);
    }
    return "";
}

std::string readScriptExportManifest(const std::string& path, const std::set<std::string>& pending,
                                     ScriptExportModule& module)
{
    std::vector<std::string> lines;
    if (!readLines(path, lines))
        return "cannot read " + path;

    // globalsSeen counts repeats across the whole file, while entriesSeen restarts for each class.
    // current only gets into the module when its "end" line is reached.
    std::map<std::string, int> globalsSeen;
    ScriptExportClass current;
    std::map<std::string, int> entriesSeen;
    bool inClass = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto w = words(lines[i]);
        if (isComment(w))
            continue;
        const std::string where = "manifest.txt line " + std::to_string(i + 1) + ": ";
        const std::string& kind = w[0];
        // Class items are allowed only between a class line and its end, and other kinds only
        // outside a class. A "function" line before any "class" line therefore gives "outside a
        // class".
        const bool classItem = kind == "function" || kind == "field" || kind == "array" || kind == "end";
        if (classItem != inClass)
            return where + (inClass ? "a class's item expected" : "outside a class");
        // Type names go into types only and add no line to the sequence.
        if (kind == "type" && w.size() == 2) {
            module.types.push_back(w[1]);
        } else if (kind == "constant" && w.size() == 3) {
            // Only the name goes into the sequence; the value is kept in constants exactly as
            // written.
            module.constants[w[1]] = w[2];
            module.sequence.push_back("constant " + w[1]);
        } else if (kind == "global" && (w.size() == 2 || w.size() == 3)) {
            // Marks must count up by one per name. "global f #3" straight after a plain "global f"
            // fails because #2 is expected. Pending globals are counted too, so the numbering
            // stays the same whether they are listed or not.
            if (mark(w) != globalsSeen[w[1]] + 1)
                return where + "overload mark out of order";
            if (pending.count("global " + w[1]))
                ++globalsSeen[w[1]];
            else
                appendGlobal(w[1], globalsSeen, module);
        } else if (kind == "class" && w.size() == 5) {
            // Resetting both the class and its overload counts keeps entries from one class out of
            // the next.
            current = ScriptExportClass{};
            current.luaName = w[1];
            current.type = w[2];
            current.base = w[3] == "-" ? "" : w[3];
            current.collected = w[4] == "collected";
            entriesSeen.clear();
            inClass = true;
        } else if (kind == "function" && w.size() >= 2) {
            // The name runs up to the marks (".const _cstring" holds a space).
            auto end = w.end();
            // Trailing words are removed from the end: first a mark greater than 1, then "static".
            // "function .const _cstring static #2" gives n = 2, isStatic, and the name ".const
            // _cstring". The check that more than two words remain keeps a function named "static"
            // from losing its name.
            const int n = mark(w);
            end -= n > 1;
            const bool isStatic = end - w.begin() > 2 && *(end - 1) == "static";
            end -= isStatic;
            std::string name = w[1];
            for (auto it = w.begin() + 2; it < end; ++it)
                name += " " + *it;
            if (n != ++entriesSeen[name])
                return where + "overload mark out of order";
            current.functions.push_back({name, isStatic});
        } else if (kind == "field" && w.size() == 3 && (w[2] == "rw" || w[2] == "ro")) {
            // The third word must be rw or ro; any other value falls through to the error below.
            current.fields.push_back({w[1], w[2] == "rw"});
        } else if (kind == "array" && w.size() == 4) {
            current.arrays.push_back({w[1], w[2], std::stoi(w[3])});
        } else if (kind == "end" && w.size() == 1) {
            // A pending class is still parsed, so its lines must follow the format, but it is
            // dropped here.
            inClass = false;
            if (!pending.count("class " + current.luaName)) {
                module.classes.push_back(current);
                appendClass(current, module.sequence);
            }
        } else {
            // This is reached by an unknown kind or a known kind with the wrong number of words.
            return where + "cannot read '" + lines[i] + "'";
        }
    }
    // A class with no "end" before the end of the file is an error and is never added.
    return inClass ? "manifest.txt ends inside a class" : "";
}

std::string readGeneratedScriptExport(const std::string& generatedPath, const std::set<std::string>& pending,
                                      ScriptExportModule& module)
{
    // The whole file is read into memory at once, because the body lookups below search all of it.
    std::ifstream in(generatedPath);
    if (!in)
        return "cannot read " + generatedPath;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    // The entry body that tolua_fixup.py wrapped for a registered C function.
    auto body = [&](const std::string& cfn) {
        const size_t start = text.find("static int " + cfn + "_body(lua_State* tolua_S)\n{");
        return start == std::string::npos ? std::string() : text.substr(start, text.find("\n}\n", start) - start);
    };

    // Both function headers must be present, because the two passes below each start from one of
    // them.
    const size_t types = text.find("static void tolua_reg_types (lua_State* tolua_S)\n{");
    const size_t open = text.find("TOLUA_API int tolua_scriptexport_open (lua_State* tolua_S)\n{");
    if (types == std::string::npos || open == std::string::npos)
        return "no tolua_reg_types or open function in " + generatedPath;
    static const std::regex usertype(R"re(^ tolua_usertype\(tolua_S,"(.*)"\);$)re");
    // The text is cut at the first closing brace after tolua_reg_types. If there is none, substr
    // runs to the end of the text.
    std::istringstream typeLines(text.substr(types, text.find("\n}\n", types) - types));
    std::smatch m;
    for (std::string line; std::getline(typeLines, line);) {
        if (std::regex_match(line, m, usertype))
            module.types.push_back(m[1]);
    }

    // Each pattern must match a whole line, with optional indentation. arraySize and elementType
    // are different: they are searched for inside a getter body.
    static const std::regex cclass(R"re(^\s*tolua_cclass\(tolua_S,"([^"]*)","([^"]*)","([^"]*)",(\w+)\);$)re");
    static const std::regex begin(R"re(^\s*tolua_beginmodule\(tolua_S,(?:"([^"]*)"|NULL)\);$)re");
    static const std::regex function(R"re(^\s*tolua_function\(tolua_S,"([^"]*)",(\w+)\);$)re");
    static const std::regex variable(R"re(^\s*tolua_variable\(tolua_S,"([^"]*)",(\w+),(\w+)\);$)re");
    static const std::regex array(R"re(^\s*tolua_array\(tolua_S,"([^"]*)",(\w+),(\w+)\);$)re");
    static const std::regex constant(R"re(^\s*tolua_constant\(tolua_S,"([^"]*)",.*\);$)re");
    static const std::regex arraySize(R"re(tolua_index>=(\d+)\))re");
    static const std::regex elementType(R"re(,"([^"]*)"\);\n return 1;)re");

    // tolua_beginmodule(tolua_S,NULL) pushes an empty string because its group does not match,
    // which gives the root entry.
    std::vector<std::string> stack;  // the open modules: "" for the root
    std::map<std::string, int> globalsSeen;
    ScriptExportClass current;
    // Only the C++ branch of a conditional is read. Everything from #else up to #endif is skipped,
    // so entries registered in both branches are not counted twice.
    bool skipBranch = false;  // inside the C (#else) branch of an #ifdef __cplusplus
    // The open function is cut just before its final "return 1;" and closing brace.
    std::istringstream openLines(text.substr(open, text.find("\n return 1;\n}", open) - open));
    for (std::string line; std::getline(openLines, line);) {
        if (line.find("#else") != std::string::npos) {
            skipBranch = true;
            continue;
        }
        if (line.find("#endif") != std::string::npos) {
            skipBranch = false;
            continue;
        }
        if (skipBranch)
            continue;
        // This is worked out before the line is matched, so on the tolua_cclass line itself the
        // new class is not yet open.
        const bool inClass = !current.type.empty();
        if (std::regex_match(line, m, cclass)) {
            current = ScriptExportClass{};
            // The name is prefixed only when a module other than the root is innermost. With the
            // stack "", "gotye", class CoreGotyeSDK becomes "gotye.CoreGotyeSDK".
            current.luaName = (stack.size() > 1 ? stack.back() + "." : "") + std::string(m[1]);
            current.type = m[2];
            current.base = m[3];
            // A collector argument of NULL means not collected, matching the "-" form in the
            // manifest.
            current.collected = m[4] != "NULL";
        } else if (std::regex_match(line, m, begin)) {
            stack.push_back(m[1]);
        } else if (line.find("tolua_endmodule(tolua_S);") != std::string::npos) {
            // An endmodule while a class is open closes that class's module. The class is added
            // unless it is pending, and clearing current closes it.
            if (inClass) {
                if (!pending.count("class " + current.luaName)) {
                    module.classes.push_back(current);
                    appendClass(current, module.sequence);
                }
                current = ScriptExportClass{};
            }
            if (!stack.empty())
                stack.pop_back();
        } else if (std::regex_match(line, m, function)) {
            if (inClass) {
                // An entry counts as static when its body checks argument 1 with
                // tolua_isusertable, meaning it is called on the class table.
                const bool onClassTable = body(m[2]).find("tolua_isusertable(tolua_S,1,") != std::string::npos;
                current.functions.push_back({m[1], onClassTable});
            } else if (pending.count("global " + std::string(m[1]))) {
                ++globalsSeen[m[1]];
            } else {
                appendGlobal(m[1], globalsSeen, module);
            }
        } else if (std::regex_match(line, m, variable) && inClass) {
            // A field is writable when its setter argument is anything but NULL.
            current.fields.push_back({m[1], m[3] != "NULL"});
        } else if (std::regex_match(line, m, array) && inClass) {
            // The size comes from the getter's "tolua_index>=N)" bound and the element type from
            // the last quoted name pushed before "return 1". Without them the array is recorded as
            // "number" with size 0.
            const std::string getter = body(m[2]);
            std::smatch size, element;
            std::regex_search(getter, size, arraySize);
            const bool typed = std::regex_search(getter, element, elementType);
            current.arrays.push_back(
                {m[1], typed ? std::string(element[1]) : "number", size.empty() ? 0 : std::stoi(size[1])});
        } else if (std::regex_match(line, m, constant)) {
            // Only the name is recorded, so constants stays empty when reading generated code.
            module.sequence.push_back("constant " + std::string(m[1]));
        }
    }
    // Lines that match no pattern are ignored, so this reader gives no error after the two headers
    // are found.
    return "";
}

}  // namespace vqtest

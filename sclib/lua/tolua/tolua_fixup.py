#!/usr/bin/env python3
"""Generates one script binding module: runs tolua++5.1 on the module's package files, in
registration order, with tolua_hook.lua, and rewrites its output into the file the build
compiles.

What the rewriting changes in tolua++'s code (the helpers named here are in tolua_entry.h):
- no date line, so an unchanged module gives an unchanged file;
- every entry runs inside toluafix_guarded: errors travel as C++ exceptions and become Lua
  errors once the entry's C++ objects are destroyed (Lua unwinds with longjmp), and no
  exception of the native call leaves the entry;
- the release form (modules compiled with TOLUA_RELEASE) still tests the object and the
  class-typed arguments, by the base chain that method lookup follows, and never calls with
  a null object; the checking form refuses emptied boxes where a value is required;
- numbers are narrowed to integers without undefined behaviour (toward zero, low bits kept),
  array indexes included; --tonumber names another rule for a module's conversions;
- array indexes are range-checked in both forms, and an element assigned from a script must
  be a value of the element's type;
- a class table where an object belongs fails the test (tolua++ would end in a bare Lua
  error looking it up for a wrapped object);
- handler arguments become handler ids through tolua_ref_function;
- a value result is made in the script's copy itself (no temporary copied into it);
- collectors release reference-counted objects instead of deleting them, and `delete`
  refuses an object that others still hold;
- the open function registers, for tolua.cast, the run-time type entries of the module's
  classes and of every type its entries push (with the C++ type they push it as);
- what the static entries of shared instances (shared*, getSingleton, getInstance) push is
  marked as the engine's, which scripts may not release or delete;
- `new` of a class marked TOLUA_NEW_IS_LOCAL registers its result for collection;
- field boxes pointing into an object are tied to it (toluafix_push_field);
- the module's open function registers what tolua++ leaves out (tolua_reg_extras) and
  tells the script host that a module was opened;
- with --ordered-types, tolua_reg_types registers the names that the package files declare
  with `typename` first, in the order declared (tolua++ writes them in hash order).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ENTRY_RE = re.compile(
    r"(?P<comment>/\* (?P<kind>method|function|get function|set function): (?P<what>[^\n]*?) \*/\n)"
    r"#ifndef TOLUA_DISABLE_(?P<cname>\w+)\n"
    r"static int (?P=cname)\(lua_State\* tolua_S\)\n"
    r"\{\n(?P<body>.*?)\n\}\n"
    r"#endif //#ifndef TOLUA_DISABLE\n",
    re.S)

CHECK_RE = re.compile(
    r"(?P<guard>#ifndef TOLUA_RELEASE\n)?"
    r" tolua_Error tolua_err;\n"
    r" if \(\n(?P<tests>.*?)\n \)\n"
    r"  goto tolua_lerror;\n"
    r" else\n"
    r"(?(guard)#endif\n)",
    re.S)

USERTYPE_TEST_RE = re.compile(r'!tolua_isusertype\(tolua_S,(\d+),("[^"]*"),(\d+),&tolua_err\)')
VALUE_TEST_RE = re.compile(
    r'^\(tolua_isvaluenil\(tolua_S,(\d+),&tolua_err\) \|\| !tolua_isusertype\(tolua_S,\1,("[^"]*"),(\d+),&tolua_err\)\)$')
POINTER_TEST_RE = re.compile(r'^!tolua_isusertype\(tolua_S,(\d+),("[^"]*"),(\d+),&tolua_err\)$')

# A value result: tolua++ keeps it in tolua_ret, then copies it into the script's copy.
VALUE_RESULT_RE = re.compile(
    r"(?P<indent> +)(?P<type>[^\n]+?) tolua_ret = \((?P=type)\)  (?P<expr>[^\n]+);\n"
    r"(?P=indent)\{\n#ifdef __cplusplus\n"
    r"(?P<alloc> +void\* tolua_obj = )Mtolua_new\(\((?P=type)\)\(tolua_ret\)\);\n"
    r"(?P<push>(?:(?!#else)[^\n]*\n)*?)#else\n(?:(?!#endif)[^\n]*\n)*#endif\n")
VALUE_COPY_RE = re.compile(r"Mtolua_new\(\((?P<type>[^()]+)\)\(tolua_ret\)\)")

NEW_MARK = "  /* toluafix: new is script-owned */\n"

# The static entries that hand out an instance the engine keeps (sharedDirector, getSingleton,
# ...): what they push must never be released or deleted by a script.
SHARED_NAME_RE = re.compile(r"^(shared\w*|getSingleton|getInstance)$")
SHARED_PUSH_RE = re.compile(r"(\n(\s*)toluafix_push<[^\n]*?>\(tolua_S,\(void\*\)(&?)tolua_ret,[^\n]*\);\n)")

NUMBER_CAST_RE = re.compile(r"\((?P<type>[A-Za-z_][\w:]*(?: [A-Za-z_][\w:]*)*)\)\s+tolua_tonumber\(")
ARRAY_INDEX = " tolua_index = (int)tolua_tonumber(tolua_S,2,0);"
ARRAY_VALUE_RE = re.compile(r"\n(?P<assign> +self->\w+\[tolua_index\] = \*\(\((?P<type>[^*()]+)\*\)  tolua_tousertype\(tolua_S,3,0\)\);)")
ARRAY_RANGE_RE = re.compile(r"#ifndef TOLUA_RELEASE\n( if \(tolua_index<0[^\n]*\))\n(  toluafix_error\(tolua_S,\"array indexing out of range\.\",NULL\);)\n#endif\n")
TYPENAME_RE = re.compile(r"^\s*typename\s+(?P<name>.+?)(?:\s+[:=]\s+.*)?\s*;", re.M)


def fail(message):
    sys.stderr.write("tolua_fixup: %s\n" % message)
    sys.exit(1)


def run_tolua(args, pkgs):
    with tempfile.TemporaryDirectory() as tmp:
        master = os.path.join(tmp, args.module + ".pkg")
        with open(master, "w") as f:
            for header in args.include:
                f.write('$#include "%s"\n' % header)
            for pkg in pkgs:
                f.write('$pfile "%s"\n' % os.path.abspath(pkg))
        raw = os.path.join(tmp, "raw.cpp")
        done = subprocess.run([args.tolua, "-L", args.hook, "-n", args.module, "-o", raw, master],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
        # tolua++ reports parse errors on its output and still exits with 0.
        if done.returncode != 0 or "error" in done.stdout or not os.path.exists(raw):
            fail("tolua++ failed on module %s:\n%s" % (args.module, done.stdout))
        with open(raw) as f:
            return f.read()


def registrations(text):
    """Maps each registered C function to (class Lua name or None, Lua name) from the open
    function's tolua_beginmodule/tolua_function/tolua_variable calls."""
    names = {}
    stack = []
    open_start = text.index("/* Open function */")
    for line in text[open_start:].splitlines():
        m = re.match(r'\s*tolua_beginmodule\(tolua_S,(?:"([^"]*)"|NULL)\);', line)
        if m:
            stack.append(m.group(1))
            continue
        if re.match(r"\s*tolua_endmodule\(tolua_S\);", line):
            stack.pop()
            continue
        m = re.match(r'\s*tolua_function\(tolua_S,"([^"]*)",(\w+)\);', line)
        if m:
            names.setdefault(m.group(2), (stack[-1] if stack else None, m.group(1)))
            continue
        m = re.match(r'\s*tolua_variable\(tolua_S,"([^"]*)",(\w+),(\w+)\);', line)
        if m:
            for fn in (m.group(2), m.group(3)):
                if fn != "NULL":
                    names.setdefault(fn, (stack[-1] if stack else None, m.group(1)))
    return names


def narrow_numbers(body, tonumber):
    # tolua_tonumber gives a double; a C cast of an out-of-range double to an integer is
    # undefined, so every conversion to a number type goes through the module's rule
    # (toluafix_tonumber<T> unless the module names another).
    body = NUMBER_CAST_RE.sub(lambda m: "(%s)  %s<%s>(" % (m.group("type"), tonumber, m.group("type")), body)
    body = body.replace(ARRAY_INDEX, " tolua_index = %s<int>(tolua_S,2,0);" % tonumber)
    # An index outside the array is refused in the release form as well.
    return ARRAY_RANGE_RE.sub(r"\1 {\n\2\n }\n", body)


def check_array_value(body):
    # tolua++ copies whatever the third argument points to: nil or a box of another type would
    # be read as the element.
    return ARRAY_VALUE_RE.sub(
        lambda m: ("\n {\n  tolua_Error tolua_err;\n"
                   "  if (tolua_isvaluenil(tolua_S,3,&tolua_err) || !toluafix_isusertype_arg(tolua_S,3,\"%s\",0,&tolua_err))\n"
                   "   toluafix_error(tolua_S,\"#vinvalid type in variable assignment.\",&tolua_err);\n }\n%s"
                   % (m.group("type").strip(), m.group("assign"))),
        body)


def split_tests(tests):
    return [t.strip()[:-3].strip() if t.strip().endswith(" ||") else t.strip() for t in tests.split("\n")]


def rewrite_checks(body, kind):
    """The test block of an entry: the checking form keeps tolua++'s tests (values must not be
    emptied boxes); the release form tests the object and the class-typed arguments only."""
    m = CHECK_RE.search(body)
    if not m:
        return body, False
    tests = split_tests(m.group("tests"))
    is_method = kind == "method"

    def checking(test):
        return USERTYPE_TEST_RE.sub(
            lambda u: ("!toluafix_isself(tolua_S,1,%s,%s,&tolua_err)" % (u.group(2), u.group(3)))
            if (is_method and u.group(1) == "1")
            else "!toluafix_isusertype_arg(tolua_S,%s,%s,%s,&tolua_err)" % (u.group(1), u.group(2), u.group(3)),
            test)

    checking_tests = [checking(t) for t in tests]
    release_tests = []
    for test in tests:
        v = VALUE_TEST_RE.match(test)
        p = POINTER_TEST_RE.match(test)
        if is_method and p and p.group(1) == "1":
            release_tests.append("!toluafix_isobject(tolua_S,1,%s,&tolua_err)" % p.group(2))
        elif v:
            release_tests.append("(tolua_isvaluenil(tolua_S,%s,&tolua_err) || !toluafix_isargument(tolua_S,%s,%s,%s,0,&tolua_err))"
                                 % (v.group(1), v.group(1), v.group(2), v.group(3)))
        elif p:
            release_tests.append("!toluafix_isargument(tolua_S,%s,%s,%s,1,&tolua_err)" % (p.group(1), p.group(2), p.group(3)))

    def block(ts):
        return (" tolua_Error tolua_err;\n if (\n     " + " ||\n     ".join(ts) + "\n )\n  goto tolua_lerror;\n else\n")

    if not m.group("guard"):
        # A later variant: its tests choose it in both forms.
        return body[:m.start()] + block(checking_tests) + body[m.end():], True
    # A static entry without arguments tests nothing in the release form.
    release = block(release_tests) if release_tests else " (void)tolua_S;\n"
    new = "#ifndef TOLUA_RELEASE\n" + block(checking_tests) + "#else\n" + release + "#endif\n"
    body = body[:m.start()] + new + body[m.end():]
    # The error path of the first variant: needed in the release form only when it tests.
    tail = re.compile(r"#ifndef TOLUA_RELEASE\n( tolua_lerror:\n toluafix_error\([^\n]*\);\n return 0;\n)#endif")
    if release_tests:
        body = tail.sub(lambda t: t.group(1).rstrip("\n"), body)
    return body, True


def rewrite_field(body, cname, names):
    cls, lname = names.get(cname, (None, None))
    accessor = "get" if cname.startswith("tolua_get_") else "set"
    # The field's own name in the error, also for fields renamed with '@'.
    if lname:
        body = re.sub(r"in accessing variable '[^']*'", "in accessing variable '%s'" % lname, body)
    # The object is tested in both forms; the value's type only in the checking form, except
    # that a class-typed value must be a live box in both.
    m = re.search(r"#ifndef TOLUA_RELEASE\n(  tolua_Error tolua_err;\n)?(  if \(!self\) [^\n]*\n)(.*?)#endif\n", body, re.S)
    if m:
        rest = m.group(3)
        replacement = m.group(2)
        if rest.strip():
            test = re.match(r"  if \((.*)\)\n(   toluafix_error\([^\n]*\);\n)", rest, re.S)
            release = ""
            if test:
                v = VALUE_TEST_RE.match(test.group(1))
                if v:
                    release = ("#else\n  tolua_Error tolua_err;\n  if ((tolua_isvaluenil(tolua_S,%s,&tolua_err) || !toluafix_isargument(tolua_S,%s,%s,%s,0,&tolua_err)))\n%s"
                               % (v.group(1), v.group(1), v.group(2), v.group(3), test.group(2)))
            checking = USERTYPE_TEST_RE.sub(
                lambda u: "!toluafix_isusertype_arg(tolua_S,%s,%s,%s,&tolua_err)" % (u.group(1), u.group(2), u.group(3)), rest)
            replacement += "#ifndef TOLUA_RELEASE\n  tolua_Error tolua_err;\n" + checking + release + "#endif\n"
        body = body[:m.start()] + replacement + body[m.end():]
    if cls is not None and lname:
        guard = "toluafix_guard_%s_%s_%s" % (accessor, cls, lname)
        body = re.sub(r"(  if \(!self\) [^\n]*\n)",
                      lambda s: s.group(1) + "#ifdef %s\n  %s(self);\n#endif\n" % (guard, guard), body, count=1)
    if accessor == "get":
        # A box that points into the object it was read from.
        body = body.replace("toluafix_push<", "toluafix_push_field<")
        body = re.sub(r"toluafix_push_field<([^\n]*?)>\(tolua_S,\(void\*\)&self->",
                      r"toluafix_push_field<\1>(tolua_S,self,(void*)&self->", body)
        body = re.sub(r"toluafix_push_field<([^\n]*?)>\(tolua_S,\(void\*\)(?!&self->)", r"toluafix_push<\1>(tolua_S,(void*)", body)
    return body


def rewrite_entry(m, names, tonumber):
    kind, cname, body = m.group("kind"), m.group("cname"), m.group("body")
    body = body.replace("tolua_error(", "toluafix_error(")
    body = narrow_numbers(body, tonumber)
    body = body.replace("*((LUA_FUNCTION*)  toluafix_ref_function(", "((LUA_FUNCTION)  tolua_ref_function(")
    body = VALUE_RESULT_RE.sub(
        lambda r: "%s{\n%sMtolua_new((%s)(%s));\n%s" % (r.group("indent"), r.group("alloc"), r.group("type"),
                                                      r.group("expr"), r.group("push")), body)
    # Results of another shape (a const value) move what they can.
    body = VALUE_COPY_RE.sub(r"Mtolua_new((\1)(std::move(tolua_ret)))", body)
    if kind in ("get function", "set function"):
        body = rewrite_field(body, cname, names)
        if kind == "set function":
            body = check_array_value(body)
    else:
        body, _ = rewrite_checks(body, kind)
        # Entries never call with a null object, in either form.
        body = re.sub(r"#ifndef TOLUA_RELEASE\n(  if \(!self\) toluafix_error\([^\n]*\);\n)#endif\n", r"\1", body)
        # Names of outside functions kept in a namespace: the error names the operation.
        body = re.sub(r"(invalid 'self' in function ')[\w:]*::(\w+')", r"\1\2", body)
        if NEW_MARK in body:
            body = body.replace(NEW_MARK, "")
            if m.group("what").startswith("new of class"):
                body = re.sub(r"(\n(\s*)toluafix_push<[^\n]*\);\n)(?!\s*tolua_register_gc)",
                              lambda p: p.group(1) + p.group(2) + "tolua_register_gc(tolua_S,lua_gettop(tolua_S));\n", body)
        if m.group("what").startswith("delete of class"):
            body = body.replace("Mtolua_delete(self);", "toluafix_delete(tolua_S,self);")
        # What new makes is the script's: delete may free it (toluafix_delete).
        if "Mtolua_new(" in body:
            body = re.sub(r"(\n(\s*)toluafix_push<[^\n]*?>\(tolua_S,\(void\*\)tolua_ret,[^\n]*\);\n)",
                          lambda p: p.group(1) + p.group(2) + "toluafix_mark_made(tolua_ret);\n", body)
        cls, lname = names.get(cname, (None, None))
        if lname and SHARED_NAME_RE.match(lname) and "tolua_isusertable(tolua_S,1," in body:
            body = SHARED_PUSH_RE.sub(lambda p: p.group(1) + p.group(2) + "toluafix_mark_shared(%stolua_ret);\n" % p.group(3),
                                      body)
    return (m.group("comment") + "#ifndef TOLUA_DISABLE_%s\n" % cname
            # An entry that neither tests nor converts nor pushes leaves the state unused.
            + "static int %s_body(lua_State* tolua_S)\n{\n (void)tolua_S;\n%s\n}\n" % (cname, body)
            + "static int %s(lua_State* tolua_S)\n{\n return toluafix_guarded<%s_body>(tolua_S);\n}\n" % (cname, cname)
            + "#endif //#ifndef TOLUA_DISABLE\n")


def declared_types(pkgs):
    """The type names that the package files declare with `typename`, in order."""
    names = []
    for pkg in pkgs:
        with open(pkg) as f:
            code = re.sub(r"//[^\n]*", "", f.read())
        for m in TYPENAME_RE.finditer(code):
            if m.group("name") not in names:
                names.append(m.group("name"))
    return names


def order_types(text, declared):
    m = re.search(r"(static void tolua_reg_types \(lua_State\* tolua_S\)\n\{\n)(.*?)(\n\}\n)", text, re.S)
    lines = m.group(2).split("\n")
    rank = {name: i for i, name in enumerate(declared)}

    def key(item):
        i, line = item
        n = re.match(r' tolua_usertype\(tolua_S,"(.*)"\);$', line)
        return (0, rank[n.group(1)]) if n and n.group(1) in rank else (1, i)
    ordered = [line for _, line in sorted(enumerate(lines), key=key)]
    return text[:m.start(2)] + "\n".join(ordered) + text[m.end(2):]


# A type argument of one nesting level, as in CCMutableArray<CCObject*>.
TYPE_ARG = r"(?:[^<>\n]|<[^<>\n]*>)+"
PUSHED_RE = re.compile(r"toluafix_push(?:_field)?<(" + TYPE_ARG + r")>\(tolua_S,[^;\n]*?\"([^\"]+)\"\)")
CCLASS_RE = re.compile(r'tolua_cclass\(tolua_S,"[^"]*","([^"]+)",')
CONVERTED_RE = re.compile(r"\(\((?:const )?(" + TYPE_ARG + r")\*\)\s+tolua_tousertype\(")
REG_EXTRAS = "static void tolua_reg_extras(lua_State* tolua_S)\n{\n (void)tolua_S;\n"


def rtti_registrations(text):
    """The module's types that surely are C++ types: its classes, what its entries push (as the
    C++ type of the push) and what they take. The template keeps those with run-time type
    information."""
    def plain(name):
        return name[6:] if name.startswith("const ") else name
    types = {}
    for m in CCLASS_RE.finditer(text):
        types.setdefault(m.group(1), m.group(1))
    for m in PUSHED_RE.finditer(text):
        types.setdefault(plain(m.group(2)), plain(m.group(1)))
    for m in CONVERTED_RE.finditer(text):
        types.setdefault(m.group(1), m.group(1))
    return "".join(' toluafix_add_rtti<%s>(tolua_S,"%s");\n' % (types[name], name) for name in sorted(types))


def fix(text, module, tonumber="toluafix_tonumber", declared=None):
    text = re.sub(r"\*\* Generated automatically by (tolua\+\+-[\d.]+) on [^\n]*\.\n",
                  r"** Generated automatically by \1 from the module's package files; do not edit.\n", text)
    names = registrations(text)
    text = ENTRY_RE.sub(lambda m: rewrite_entry(m, names, tonumber), text)
    if REG_EXTRAS not in text:
        fail("no tolua_reg_extras in module %s" % module)
    text = text.replace(REG_EXTRAS, REG_EXTRAS + rtti_registrations(text), 1)
    if declared:
        text = order_types(text, declared)
    # Collectors hand reference-counted objects back to their other owners.
    text = re.sub(r"(static int tolua_collect_\w+ \(lua_State\* tolua_S\)\n\{\n[^\n]*\n)\tMtolua_delete\(self\);",
                  r"\1\ttoluafix_collect(self);", text)
    open_fn = "TOLUA_API int tolua_%s_open (lua_State* tolua_S)\n{\n" % module
    start = text.index(open_fn)
    end = text.index("\n return 1;\n}\n", start)
    text = (text[:end] + "\n tolua_reg_extras(tolua_S);\n toluafix_module_opened(tolua_S);" + text[end:])
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tolua", required=True)
    parser.add_argument("--hook", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--include", action="append", default=[])
    parser.add_argument("--tonumber", default="toluafix_tonumber",
                        help="the template every number conversion goes through, as toluafix_tonumber")
    parser.add_argument("--ordered-types", action="store_true",
                        help="register the typename declarations first, in their order")
    parser.add_argument("pkgs", nargs="+", help="the module's package files in registration order")
    args = parser.parse_args()

    for p in args.pkgs:
        if not os.path.exists(p):
            fail("no package file %s" % p)
    text = fix(run_tolua(args, args.pkgs), args.module, args.tonumber,
               declared_types(args.pkgs) if args.ordered_types else None)
    with open(args.output, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()

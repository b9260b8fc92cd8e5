-- Misuse of the Core2d value structures and their makers: { chunk, error pattern } or
-- { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    row("ccc4FFromccc3B(nil)", "argument #1 is 'nil'; 'value' expected"),
    row("ccc4FFromccc4B(ccc3(1, 2, 3))", "argument #1 is 'ccColor3B'; 'ccColor4B' expected"),
    row("ccc4FEqual(ccc4FFromccc3B(ccc3(1, 2, 3)))", "argument #2 is '%[no object%]'; 'ccColor4F' expected"),
    row("vertex2(1, 2).x = vertex3(1, 2, 3)", nil),   -- not a number: converts to 0
    row("return vertex2('a', {}).x, ccg(1e300, 0/0).x, ccc3(-1e300, 1/0, 0/0).r, tex2().u", nil),
    row("local v = vertex2(1, 2) v.z = 3", nil),       -- an unknown field stays in Lua
    row("local c = ccc3(1, 2, 3) c.r = nil", nil),
}

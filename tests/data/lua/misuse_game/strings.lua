-- Misuse of the game module's SCString entries: { chunk, error pattern } or { chunk } for a
-- chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Counts and positions past the text, numbers past every range.
    row("assert(SCString('abc', 2^40):getData() == 'abc')"),
    row("assert(SCString('abc', 0/0):getData() == '')"),
    row("assert(SCString(nil, 3):getData() == '')"),
    row("assert(SCString('x'):substr(2^40):isEmpty()) assert(SCString('x'):substr(-2^40, 2^40):isEmpty())"),
    row("local s = SCString('xy') s:setchar(2^40, 65) assert(s:getData() == 'xy') s:setchar(-1, 65) assert(s:getData() == 'Ay')"),
    row("assert(SCString('x'):getChar(1/0) == 0)"),
    row("local s = SCString('hello') s:replace(2^40, -2^40, SCString('!')) assert(s:getData() == 'hello!')"),
    row("SCString('abc'):inflate(2^40, SCString('x'))", "beyond the longest string allowed"),
    row("local s = SCString('abc') s:inflate(-5, SCString('x')) s:inflate(9, SCString('')) assert(s:getData() == 'abc')"),
    row("assert(SCString('a,,b'):split(SCString('')) ~= nil and SCString('a'):split(SCString(','), nil) ~= nil)"),
    row("assert(SCString:xorString(SCString(''), SCString('')):isEmpty())"),
    row("assert(SCString('zz'):tobcd(0) == false)"),
    row("assert(SCString(string.rep('a', 65536)):length() == 65536)"),
    -- A text of digits reads as a number: the float constructor, whatever its length.
    row("assert(SCString(string.rep('7', 400)):getData() == 'inf')"),
    -- Values that must not be nil, selves of other types, arguments that fit no overload.
    row("SCString('a'):expand(nil, SCString(''), SCString(''), SCString(''))", "error in function 'expand'"),
    row("SCString('a'):find(nil)", "error in function 'find'"),
    row("SCString('a'):deepCopy(nil)", "error in function 'deepCopy'"),
    row("SCString('a'):append(SCString('b'), 1)", "error in function 'append'"),
    row("SCString.length(nil)", "invalid 'self' in function 'length'"),
    row("SCString.length(CCNode:node())", "argument #1 is 'CCNode'; 'SCString' expected"),
    row("SCString.xorString(SCString('a'), SCString('b'))", "error in function 'xorString'"),
    row("SCString({})", "error in function 'new'"),
    -- What delete may and may not free.
    row("local s = SCString('x') s:delete() collectgarbage()"),
    row("SCString:stringWithNULL():delete()"),
    row("local s = SCString:new('x') s:delete() s:delete()", "invalid 'self' in function 'delete'"),
    row("local s = SCString('x') local a = CCArray:array() a:addObject(s) s:delete()", "still held elsewhere"),
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) d.name:delete()", "belongs to another object"),
}

-- Misuse of the Core2d entries of CCArray, the application and the draw functions:
-- { chunk, error pattern } or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Indexes outside the array.
    row("CCArray:array():objectAtIndex(0)", "error in function 'objectAtIndex': index out of range"),
    row("CCArray:array():objectAtIndex(-1)", "index out of range"),
    row("CCArray:array():removeObjectAtIndex(0)", "error in function 'removeObjectAtIndex': index out of range"),
    row("local a = CCArray:array() a:addObject(CCObject:new_local()) a:fastRemoveObjectAtIndex(1)",
        "error in function 'fastRemoveObjectAtIndex': index out of range"),
    row("local a = CCArray:array() a:addObject(CCObject:new_local()) a:exchangeObjectAtIndex(0, 1)",
        "error in function 'exchangeObjectAtIndex': index out of range"),
    row("CCArray:array():exchangeObjectAtIndex(4294967296, 0)", "index out of range"),
    row("CCArray:array():insertObject(CCObject:new_local(), 1)", "error in function 'insertObject': index out of range"),
    row("local a = CCArray:array() a:insertObject(CCObject:new_local(), 0) return a:objectAtIndex(0)", nil),
    row("CCArray:array():removeLastObject()", "error in function 'removeLastObject': no objects added"),
    -- Nil objects and arrays where the array would use them.
    row("CCArray:array():addObject(nil)", "error in function 'addObject': Argument must be non%-nil"),
    row("CCArray:array():insertObject(nil, 0)", "error in function 'insertObject': Argument must be non%-nil"),
    row("CCArray:array():addObjectsFromArray(nil)", "error in function 'addObjectsFromArray'"),
    row("CCArray:array():removeObjectsInArray(nil)", "error in function 'removeObjectsInArray'"),
    row("CCArray:arrayWithArray(nil)", "error in function 'arrayWithArray'"),
    row("CCArray:array():addObject(CCPoint(1, 2))", "argument #2 is 'CCPoint'; 'CCObject' expected"),
    row("CCArray.count(nil)", "invalid 'self' in function 'count'"),
    -- Removing or looking for nothing changes nothing.
    row("local a = CCArray:array() a:removeObject(nil) a:fastRemoveObject(nil) return a:indexOfObject(nil), a:containsObject(nil)", nil),
    -- Exchanging needs both objects in the array.
    row("local a, o = CCArray:array(), CCObject:new_local() a:addObject(o) a:exchangeObject(o, CCObject:new_local())",
        "error in function 'exchangeObject': the object is not in the array"),
    row("local a, o = CCArray:array(), CCObject:new_local() a:addObject(o) a:exchangeObject(nil, o)", "not in the array"),
    row("local a, o = CCArray:array(), CCObject:new_local() a:addObject(o) a:exchangeObject(o, o)", nil),
    -- Capacities no allocation should be asked for.
    row("CCArray:arrayWithCapacity(1e10)", "error in function 'arrayWithCapacity': capacity too large"),
    row("CCArray:arrayWithCapacity(-1)", "capacity too large"),
    row("return CCArray:arrayWithCapacity(0):capacity()", nil),
    -- Self-referencing changes.
    row("local a = CCArray:array() a:addObject(CCObject:new_local()) a:addObjectsFromArray(a) a:addObjectsFromArray(a) "
        .. "assert(a:count() == 4) a:removeObjectsInArray(a) assert(a:count() == 0)", nil),

    -- No application object in this state.
    row("CCApplication:sharedApplication()", "error in function 'sharedApplication': no application object exists"),
    -- Curves are bounded; the point-list draws take the one point given, or none.
    row("ccDrawCircle(CCPoint(0, 0), 1, 0, 1e9, false)", "error in function 'ccDrawCircle': too many segments"),
    row("ccDrawQuadBezier(CCPoint(0, 0), CCPoint(1, 1), CCPoint(2, 0), 65537)", "error in function 'ccDrawQuadBezier'"),
    row("ccDrawCubicBezier(CCPoint(0, 0), CCPoint(1, 1), CCPoint(2, 0), CCPoint(3, 3), 2^31)", nil),
    row("ccDrawPoints(nil, 3) ccDrawPoly(nil, 5, true)", nil),
    row("ccDrawLine(nil, CCPoint(1, 1))", "argument #1 is 'nil'; 'value' expected"),
}

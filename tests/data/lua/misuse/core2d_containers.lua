-- Misuse of the Core2d array instances and CCString: { chunk, error pattern } or { chunk } for
-- a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    row("CCMutableArray_CCObject__:new_local():getObjectAtIndex(0)", "error in function 'getObjectAtIndex': index out of range"),
    row("CCMutableArray_CCSpriteFrame__:new_local():removeObjectAtIndex(0)", "error in function 'removeObjectAtIndex'"),
    row("CCMutableArray_CCObject__:new_local():insertObjectAtIndex(CCObject:new_local(), 1)", "error in function 'insertObjectAtIndex'"),
    row("CCMutableArray_CCObject__:new_local():insertObjectAtIndex(nil, 0)", nil),
    row("CCMutableArray_CCFiniteTimeAction__:new_local():replaceObjectAtIndex(0, nil)", "error in function 'replaceObjectAtIndex'"),
    row("local a = CCMutableArray_CCObject__:new_local() a:addObject(CCObject:new_local()) a:addObjectsFromArray(a) "
        .. "assert(a:count() == 2) a:removeObjectsInArray(a) assert(a:count() == 0)", nil),
    row("CCMutableArray_CCObject__:new_local(-1)", "error in function 'new': capacity too large"),
    row("CCMutableArray_CCSpriteFrame__(1e10)", "capacity too large"),
    row("return CCMutableArray_CCObject__:arrayWithArray(nil):count()", nil),
    row("CCString.toInt(nil)", "invalid 'self' in function 'toInt'"),
    row("local s = CCString:new_local('x') local a = CCMutableArray_CCObject__:new_local() a:addObject(s) s:delete()",
        "still held elsewhere"),
}

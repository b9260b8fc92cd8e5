-- Misuse of the Core2d geometry values and point functions: { chunk, error pattern } or
-- { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- A rectangle's size must be a number not below 0, in every way of making one.
    row("CCRect(0, 0, -1, 5)", "error in function 'new': width and height of Rect must not less than 0"),
    row("CCRect:new(0, 0, 5, -1)", "width and height of Rect must not less than 0"),
    row("CCRect:new_local(0, 0, 0/0, 1)", "width and height of Rect must not less than 0"),
    row("CCRectMake(0, 0, 1, -0.5)", "error in function 'CCRectMake'"),
    row("local r = CCRect(0, 0, 1, 1) r.size.width = -3 return CCRect:CCRectGetMaxX(r)", nil),
    -- Values are required where the engine takes a reference.
    row("ccpAdd(nil, CCPoint(1, 2))", "argument #1 is 'nil'; 'value' expected"),
    row("ccpLength(CCSize(1, 2))", "argument #1 is 'CCSize'; 'const CCPoint' expected"),
    row("CCAffineTransformInvert(CCPoint(1, 2))", "'const CCAffineTransform' expected"),
    row("CCRect:CCRectContainsPoint(CCRect(0, 0, 1, 1))", "argument #3 is '%[no object%]'; 'const CCPoint' expected"),
    row("CCRect:CCRectContainsPoint(CCRect(0, 0, 1, 1), nil)", "argument #3 is 'nil'; 'value' expected"),
    row("CCRect(0, 0, 1, 1).origin = CCSize(1, 1)", "invalid type in variable assignment"),
    -- Numbers out of every range are narrowed, never undefined.
    row("return CCPoint(1e300, -1e300).x, ccpNormalize(CCPoint(0, 0)).x, clampf(0/0, 1, 2)", nil),
    row("return ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 1), CCPoint(0, 1), CCPoint(1, 0), 'x', {})", nil),
    -- The inverse of a singular transform is not finite; using it stops nothing.
    row("local t = CCAffineTransformInvert(CCAffineTransformMake(0, 0, 0, 0, 1, 1)) "
        .. "return CCRectApplyAffineTransform(CCRect(1e38, 0, 1e38, 1), t), "
        .. "CCRectApplyAffineTransform(CCRect(1e38, 0, 3e38, 1), CCAffineTransformMake(10, 0, 0, 1, 0, 0))", nil),
}

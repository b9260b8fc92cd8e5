-- Misuse of the Core2d entries of objects and nodes: { chunk, error pattern } or { chunk }
-- for a chunk that must run. Each chunk runs on its own; the frame ends after each.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- The object of an entry: a dot instead of a colon, nil, a box of another class, a box
    -- whose object died.
    row("local n = CCNode:node() n.setPosition(1, 2)", "argument #1 is 'number'; 'CCNode' expected"),
    row("CCNode.getTag(nil)", "invalid 'self' in function 'getTag'"),
    row("CCNode.getTag(testPoint(1, 2))", "argument #1 is 'CCPoint'; 'CCNode' expected"),
    row("CCNode.getTag()", "argument #1 is '%[no object%]'; 'CCNode' expected"),
    row("CCObject.retain(7)", "argument #1 is 'number'; 'CCObject' expected"),
    row("local n = CCNode:node() n:release() n:getTag()", "invalid 'self' in function 'getTag'"),
    row("local n = CCObject:new() n:release() n:retain()", "invalid 'self' in function 'retain'"),
    row("local n = CCObject:new() n:release() local t = n.zOrder", nil),
    row("local n = CCNode:node() n:retain() n:release() n:release() return n.tag", "invalid 'self' in accessing variable 'tag'"),

    -- Class-typed arguments: nil where a value is needed, boxes of other classes, dead boxes.
    row("CCNode:node():setAnchorPoint(nil)", "argument #2 is 'nil'; 'value' expected"),
    row("CCNode:node():setAnchorPoint(CCNode:node())", "argument #2 is 'CCNode'; 'CCPoint' expected"),
    row("CCNode:node():setPosition('x')", "argument #2 is 'string'; 'CCPoint' expected"),
    row("CCNode:node():setContentSize(testPoint(1, 2))", "argument #2 is 'CCPoint'; 'CCSize' expected"),
    row("CCNode:node().anchorPoint = 4", "invalid type in variable assignment"),
    row("CCNode:node():addChild(testPoint(1, 2))", "argument #2 is 'CCPoint'; 'CCNode' expected"),
    row("local a = CCNode:node() local b = a.anchorPoint a:retain() a:release() a:release() CCNode:node():setAnchorPoint(b)",
        "argument #2 is 'CCPoint'; 'CCPoint' expected"),
    row("CCNode:node():convertTouchToNodeSpace(nil)", "Argument must be non%-nil"),
    row("CCNode:node():isEqual(nil)", nil),
    -- A label passes as a node by its base chain, but two numbers are not a point.
    row("testLabelTTF():setPosition(10, 20)", "argument #2 is 'number'; 'CCPoint' expected"),
    row("testLabelBMFont():setPosition(testPoint(1, 2)) testLabelBMFont():getTag()", nil),

    -- Engine preconditions the entries test first.
    row("CCNode:node():addChild(nil)", "error in function 'addChild': Argument must be non%-nil"),
    row("local a, b = CCNode:node(), CCNode:node() a:addChild(b) CCNode:node():addChild(b, 1)", "child already added"),
    row("local a = CCNode:node() a:addChild(a)", "cannot be added to itself"),
    row("local a, b, c = CCNode:node(), CCNode:node(), CCNode:node() a:addChild(b) b:addChild(c) c:addChild(a, 0, 4)",
        "cannot be added to itself or to one of its children"),
    row("CCNode:node():getChildByTag(-1)", "error in function 'getChildByTag': Invalid tag"),
    row("CCNode:node():removeChildByTag(-1)", "Invalid tag"),
    row("CCNode:node():removeChildByTag(-1, true)", "Invalid tag"),
    row("CCNode:node():getActionByTag(-1)", "Invalid tag"),
    row("CCNode:node():stopActionByTag(-1)", "Invalid tag"),
    row("CCNode:node():reorderChild(CCNode:node(), 1)", "Child must be non%-nil and a child of this node"),
    row("CCNode:node():reorderChild(nil, 1)", "Child must be non%-nil"),
    row("CCNode:node():runAction(nil)", "error in function 'runAction': Argument must be non%-nil"),
    row("local n, a = CCNode:node(), testAction() n:runAction(a) n:runAction(a)", "already runs on this node"),
    row("local n, a = CCNode:node(), testAction() n:runAction(a) n:stopAction(a) n:runAction(a)", nil),
    row("local n = CCNode:node() n:setScaleX(2) n:getScale()", "ScaleX != ScaleY"),
    row("local n = CCNode:node() n:setScaleY(2) return n.scale", "error in function 'scale'"),
    row("local n = CCNode:node() n:setRotationX(30) n:getRotation()", "RotationX != RotationY"),
    row("local n = CCNode:node() n:setRotationY(30) return n.rotation", "error in function 'rotation'"),
    row("CCNode:node():autorelease()", "object already in a pool"),
    row("local o = CCObject:new() o:autorelease() o:autorelease()", "object already in a pool"),
    row("local o = CCObject:new() o:autorelease()", nil),
    row("assert(CCNode:node():copy() == nil)", nil),
    row("local a, b = CCNode:node(), CCNode:node() a:setParent(b)", "the parent must hold this node"),
    row("local a, b = CCNode:node(), CCNode:node() b:addChild(a) a:setParent(b) a:setParent(nil)", nil),

    -- Deleting what others still hold (the chunks clean up before they raise the error).
    row("local n = CCNode:node() n:retain() local ok, e = pcall(n.delete, n) n:release() error(e)", "still held elsewhere"),
    row("local p, c = CCNode:node(), CCNode:node() p:addChild(c) local ok, e = pcall(c.delete, c) error(e)",
        "still held elsewhere"),
    row("local n = CCNode:node() n:delete()", nil),
    row("local n = CCObject:new() n:delete() n:getTag()", "attempt to call method 'getTag'"),
    row("local n = CCObject:new() n:delete() n:retain()", "invalid 'self' in function 'retain'"),
    row("local n = CCObject:new_local() n:delete()", nil),

    -- Numbers out of range convert toward zero and keep their low bits.
    row("local n = CCNode:node() n:setTag(4294967301) assert(n:getTag() == 5, n:getTag())", nil),
    row("local n = CCNode:node() n:setTag(-1e300) n:setTag(0/0) assert(n:getTag() == 0)", nil),
    row("local n = CCNode:node() n:setTag(1/0) assert(n:getTag() == 0)", nil),
    row("local n = CCNode:node() n:setOrderOfArrival(-1) assert(n:getOrderOfArrival() == 4294967295)", nil),
    row("local n = CCNode:node() n:setPosition(1e300, -1e300) local x, y = n:getPosition() assert(x == 1/0 and y == -1/0)", nil),
    row("local n = CCNode:node() n:setTag('12') assert(n:getTag() == 12)", nil),
    row("local n = CCNode:node() n:setTag({}) assert(n:getTag() == 0)", nil),

    -- Handlers that are not functions keep nothing.
    row("local n = CCNode:node() n:registerScriptHandler(5) n:unregisterScriptHandler()", nil),
}

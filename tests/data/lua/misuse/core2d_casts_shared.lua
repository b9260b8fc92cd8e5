-- tolua.cast against the object's own type, and the instances the engine shares, which
-- scripts may not release or delete: { chunk, error pattern } or { chunk } for one that runs.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- A node is not a label: the cast refuses instead of handing out a label box.
    row("tolua.cast(CCNode:node(), 'CCLabelTTF'):setString('x')",
        "error in function 'cast': the CCNode given is not a CCLabelTTF"),
    row("tolua.cast(CCNode:node(), 'CCBlendProtocol')", "error in function 'cast': the CCNode given is not a CCBlendProtocol"),
    row("tolua.cast(CCPoint(1, 2), 'CCRect')", "error in function 'cast': the CCPoint given is not a CCRect"),
    row("tolua.cast(CCNode:node(), 'CCPoint')", "error in function 'cast'"),
    -- What the object is passes, down from a base as up to one; nil stays nil.
    row("local a = CCArray:array() a:addObject(testLabelTTF()) tolua.cast(a:objectAtIndex(0), 'CCLabelTTF'):setString('x')"),
    row("assert(tolua.cast(testSprite(), 'const CCNode'):getTag() == -1)"),
    row("assert(tolua.cast(CCPoint(1, 2), 'CCPoint').x == 1)"),
    row("assert(tolua.cast(nil, 'CCNode') == nil and tolua.cast(CCNode:node()) == nil)"),
    -- The shared instances stay the engine's.
    row("CCDirector:sharedDirector():delete()", "error in function 'delete': the engine shares this object"),
    row("CCDirector:sharedDirector():release()", "error in function 'release': the engine shares this object"),
    row("CCScheduler:sharedScheduler():release()", "error in function 'release': the engine shares this object"),
    row("CCScheduler:sharedScheduler():autorelease()", "error in function 'autorelease': the engine shares this object"),
    row("CCActionManager:sharedManager():delete()", "the engine shares this object"),
    row("CCAnimationCache:sharedAnimationCache():release()", "the engine shares this object"),
    row("CCSpriteFrameCache:sharedSpriteFrameCache():release()", "the engine shares this object"),
    row("CCArmatureDataManager:sharedArmatureDataManager():delete()", "the engine shares this object"),
    row("tolua.cast(SCMessageCenter:getSingleton(), 'CCObject'):release()", "the engine shares this object"),
    row("assert(CCDirector:sharedDirector():retainCount() >= 1)"),
    -- Objects of the script's own still go.
    row("local n = CCNode:node() n:retain() n:release() n:delete()"),
}

-- Misuse of the Core2d entries of parallax nodes, particle systems, progress timers, render
-- textures and ribbons that needs no texture: { chunk, error pattern } or { chunk } for a
-- chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Parallax nodes: the array, the child forms, objects and arguments of other classes.
    row("local p = CCParallaxNode:node() p:setParallaxArray(CCParallaxNode:node():getParallaxArray())",
        "error in function 'setParallaxArray': only the node's own array can be set"),
    row("CCParallaxNode:node():setParallaxArray(nil)", "error in function 'setParallaxArray'"),
    row("local p = CCParallaxNode:node() p:setParallaxArray(p:getParallaxArray()) p:visit()", nil),
    row("CCParallaxNode:node():setParallaxArray(testPoint(1, 2))", "argument #2 is 'CCPoint'; '_ccArray' expected"),
    row("CCParallaxNode:node():addChild(CCNode:node(), 0, 7)", "error in function 'addChild': a parallax child needs a ratio"),
    row("CCParallaxNode:node():addChild(testPoint(1, 2), 0, CCPoint(1, 1), CCPoint(0, 0))",
        "argument #2 is 'CCPoint'; 'CCNode' expected"),
    row("CCParallaxNode:node():addChild(CCNode:node(), 0, nil, CCPoint(0, 0))", "argument #4 is 'nil'; 'value' expected"),
    row("local p = CCParallaxNode:node() local c = testSprite() p:addChild(c, 0, CCPoint(1, 1), CCPoint(0, 0)) "
        .. "p:removeChild(c, true) p:addChild(c, 0, CCPoint(2, 2), CCPoint(1, 1)) assert(p:getChildrenCount() == 1) p:visit()", nil),
    row("local p = CCParallaxNode:node() p:retain() p:release() p:release() p:visit()", "invalid 'self' in function 'visit'"),
    row("CCParallaxNode.getParallaxArray(nil)", "invalid 'self' in function 'getParallaxArray'"),

    -- Particle files that cannot give a system, and calls without a system.
    row("assert(CCParticleSystem:particleWithFile(nil) == nil) assert(CCParticleSystemQuad:particleWithFile('') == nil) "
        .. "assert(CCParticleSystemPoint:particleWithFile('no/such.plist') == nil)", nil),
    row("CCParticleSystem.getSpeed(nil)", "invalid 'self' in function 'getSpeed'"),
    row("CCParticleSystem.initParticle(CCNode:node(), nil)", "argument #1 is 'CCNode'; 'CCParticleSystem' expected"),

    -- Progress timers, render textures, ribbons and streaks: factories without a texture and
    -- calls without an object.
    row("assert(CCProgressTimer:progressWithTexture(nil) == nil) assert(CCProgressTimer:progressWithFile(nil) == nil)", nil),
    row("CCProgressTimer.setPercentage(nil, 40)", "invalid 'self' in function 'setPercentage'"),
    row("CCRenderTexture.saveBuffer(nil, 'x.png')", "invalid 'self' in function 'saveBuffer'"),
    row("CCRenderTexture.endToLua(nil)", "invalid 'self' in function 'endToLua'"),
    row("CCRibbon.addPointAt(nil, CCPoint(1, 1), 2)", "invalid 'self' in function 'addPointAt'"),
    row("CCRibbon:ribbonWithWidth(4, nil, 8, nil, 1)", "argument #5 is 'nil'; 'value' expected"),
    row("CCMotionStreak.getRibbon(CCNode:node())", "argument #1 is 'CCNode'; 'CCMotionStreak' expected"),
}

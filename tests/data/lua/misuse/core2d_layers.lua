-- Misuse of the Core2d entries of layers, menus and menu items: { chunk, error pattern } or
-- { chunk } for a chunk that must run. Each chunk runs on its own; the frame ends after each.
local function row(chunk, pattern) return { chunk, pattern } end

-- A toggle of two sub-items of plain nodes; `t` shows `a`.
local toggle = "local a = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil) "
    .. "local b = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil) "
    .. "local t = CCMenuItemToggle:itemWithItem(a) t:addSubItem(b) local elsewhere = CCNode:node() "

return {
    -- A sub-item put elsewhere is not the toggle's to show any more.
    row(toggle .. "elsewhere:addChild(b) t:activate()", "error in function 'activate': the toggle's next sub%-item was put elsewhere"),
    row(toggle .. "t:activate() b:removeFromParentAndCleanup(false) elsewhere:addChild(b) t:activate() t:activate()",
        "error in function 'activate': the toggle's next sub%-item"),
    row(toggle .. "t:activate() t:activate() assert(t:selectedItem() == a)"),
    -- The grid layouts take a variable argument list, which no script can make.
    row("CCMenu:node():alignItemsInColumns(2)", "alignItemsInColumns': the counts are a variable argument list"),
    row("CCMenu:node():alignItemsInRows(1, nil)", "alignItemsInRows': the counts are a variable argument list"),
    row("CCMenu:node():alignItemsInRows(1, 2)", "argument #3 is 'number'; 'va_list' expected"),

    -- Multiplex: indexes, emptied slots, layers that cannot become its child.
    row("CCLayerMultiplex:layerWithLayer(CCLayer:node()):switchTo(1)", "Invalid index in MultiplexLayer switchTo message"),
    row("CCLayerMultiplex:layerWithLayer(CCLayer:node()):switchTo(-1)", "Invalid index"),
    row("CCLayerMultiplex:layerWithLayer(CCLayer:node()):switchToAndReleaseMe(0)", "no layer at this index"),
    row([[local m = CCLayerMultiplex:layerWithLayer(CCLayer:node()) m:addLayer(CCLayer:node())
          m:switchToAndReleaseMe(1) m:switchTo(0)]], "switchTo': no layer at this index"),
    row("CCLayerMultiplex:layerWithLayer(CCLayer:node()):addLayer(nil)", "Argument must be non%-nil"),
    row("local m = CCLayerMultiplex:layerWithLayer(CCLayer:node()) m:addLayer(m)", "cannot hold itself"),
    row([[local m = CCLayerMultiplex:layerWithLayer(CCLayer:node()) local l = CCLayer:node()
          CCNode:node():addChild(l) m:addLayer(l) m:switchTo(1)]], "the layer already has a parent"),
    row([[local m = CCLayerMultiplex:layerWithLayer(CCLayer:node()) m:addLayer(CCLayer:node())
          m:switchTo(1) m:switchTo(1) m:switchTo(0) m:switchToAndReleaseMe(1)]]),
    row("assert(CCLayerMultiplex:layerWithLayer(nil) == nil)"),
    row("local l = CCLayer:node() CCNode:node():addChild(l) assert(CCLayerMultiplex:layerWithLayer(l) == nil)"),
    row("CCLayerMultiplex:layerWithLayer(CCNode:node())", "argument #2 is 'CCNode'; 'CCLayer' expected"),

    -- Menus: children that exist and have no parent.
    row("CCMenu:node():addChild(nil)", "addChild': Argument must be non%-nil"),
    row("local m = CCMenu:node() local i = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil) m:addChild(i) m:addChild(i, 1, 2)",
        "child already added"),
    row("local m = CCMenu:node() m:addChild(m)", "cannot be added to itself"),
    row("local i = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil) CCNode:node():addChild(i) assert(CCMenu:menuWithItem(i) == nil)"),
    row("assert(CCMenu:menuWithItem(nil):getChildrenCount() == 0)"),

    -- Item factories: texts, character maps and normal images that are missing, nodes that
    -- already have a parent or are given twice.
    row("assert(CCMenuItemFont:itemFromString(nil) == nil and CCMenuItemFont:itemFromString('') == nil)"),
    row("assert(CCMenuItemAtlasFont:itemFromString(nil, 'digits.png', 8, 8, 48) == nil)"),
    row("assert(CCMenuItemAtlasFont:itemFromString('', 'digits.png', 8, 8, 48) == nil)"),
    row("assert(CCMenuItemAtlasFont:itemFromString('12', nil, 8, 8, 48) == nil)"),
    row("assert(CCMenuItemAtlasFont:itemFromString('12', 'missing.png', 8, 8, 48) == nil)"),
    row("assert(CCMenuItemSprite:itemFromNormalSprite(nil, CCNode:node()) == nil)"),
    row("assert(CCMenuItemSprite:itemFromNormalSprite(nil, nil, CCNode:node()) == nil)"),
    row("local n = CCNode:node() assert(CCMenuItemSprite:itemFromNormalSprite(n, n) == nil)"),
    row("local n = CCNode:node() assert(CCMenuItemSprite:itemFromNormalSprite(n, nil, n) == nil)"),
    row("local s = CCNode:node() assert(CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), s, s) == nil)"),
    row("local n = CCNode:node() CCNode:node():addChild(n) assert(CCMenuItemSprite:itemFromNormalSprite(n, nil) == nil)"),
    row("local n = CCNode:node() CCNode:node():addChild(n) assert(CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), n) == nil)"),
    row("assert(CCMenuItemImage:itemFromNormalImage(nil, nil) == nil)"),
    row("assert(CCMenuItemImage:itemFromNormalImage(nil, 'b.png', 'c.png') == nil)"),
    row("assert(CCMenuItemImage:itemFromNormalImage('missing.png', nil) == nil)"),
    row("local n = CCNode:node() CCNode:node():addChild(n) assert(CCMenuItemLabel:itemWithLabel(n) == nil)"),
    row("CCMenuItemLabel:itemWithLabel(CCNode:node()):setString(nil)", "setString': Argument must be non%-nil"),
    row("CCMenuItemLabel:itemWithLabel(nil):setString('no label')"),

    -- Toggles: sub-items become the toggle's children when shown.
    row("assert(CCMenuItemToggle:itemWithItem(nil) == nil)"),
    row([[local i = CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil) CCMenu:node():addChild(i)
          assert(CCMenuItemToggle:itemWithItem(i) == nil)]]),
    row("local t = CCMenuItemToggle:itemWithItem(CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)) t:addSubItem(nil)",
        "addSubItem': Argument must be non%-nil"),
    row("local t = CCMenuItemToggle:itemWithItem(CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil)) t:addSubItem(t)",
        "addSubItem': the item already has a parent or holds the toggle"),
    row([[local t = CCMenuItemToggle:itemWithItem(CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil))
          t:addSubItem(t:selectedItem())]], "the item already has a parent"),

    -- Handlers: anything but a function stores none; nil objects.
    row("local l = CCLayer:node() l:registerScriptTouchHandler(7) l:unregisterScriptTouchHandler()"),
    row("local l = CCLayer:node() l:registerScriptTouchHandler(function() end, nil, nil, nil)"),
    row("CCMenuItemSprite:itemFromNormalSprite(CCNode:node(), nil):registerScriptHandler('x')"),
    row("CCLayer.unregisterScriptTouchHandler(nil)", "invalid 'self'"),
    row("CCMenuItem.activate(CCLayer:node())", "argument #1 is 'CCLayer'; 'CCMenuItem' expected"),
    row("CCLayerColor:layerWithColor(nil)", "argument #2 is 'nil'"),
    row("CCLayerGradient:layerWithColor(ccc4(1, 2, 3, 4), nil)", "argument #3 is 'nil'"),
}

-- Misuse of the game module's widget, lookup and role entries: { chunk, error pattern } or
-- { chunk } for a chunk that must run. Nil widgets, controllers, animations and roles reach the
-- natives as null and change nothing; children that cannot join a tree are not added.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Children: nil, one that has a parent, the node itself or one of its ancestors.
    row("local n = SCNode:node() n:addChild(nil) n:addChild(nil, 1) n:addChild(nil, 1, 2) assert(n:getChildren() == nil)"),
    row("local a, b = SCNode:node(), SCNode:node() a:addChild(b) b:addChild(a) a:addChild(a, 1, 2) assert(b:getChildren() == nil)"),
    row("local a, b = SCNode:node(), SCNode:node() a:addChild(b) SCNode:node():addChild(b, 3) assert(a:getChildren():count() == 1)"),
    row("local n = SCNode:node() n:removeChild(nil, true) n:removeChildByTag(-1, true) n:removeChildByTag(5, false)"),
    row("local s = SCScrollBox:boxWithWidthHeight(10, 10) s:addChild(nil) s:addChild(s) s:removeChild(nil, true) s:removeChildByTag(-1, true) assert(s:getChildren() == nil)"),
    row("local p = SCPageScrollBox:boxWithWidthHeight(10, 10) p:addChild(nil, 1) p:addChild(p, 1, 1) p:removeChild(nil, true) assert(p:getPageCount() == 0)"),
    row("SCNode:node():addChild(CCNode:node())", "error in function 'addChild'"),
    -- Items, pages and tables.
    row("local l = SCListBox:boxWithWidthHeight(10, 10) l:addItem(nil) l:insertItemAtIndex(nil, 0) l:addItem(l) l:removeItem(nil) assert(l:itemCount() == 0)"),
    row("local m = SCMultiPage:pageWithType(0) m:addPage(nil) m:addPage(m) assert(m:selectedPageIndex() == -1)"),
    row("local b = SCTableBox:boxWithWidthHeight(10, 10) b:addTable(nil) b:removeTable(nil) assert(b:getTableByIndex(0) == nil)"),
    row("local t, b = SCTable:table(), SCTableBox:boxWithWidthHeight(10, 10) t:addChild(b) b:addTable(t) assert(b:getTableByIndex(0) == nil)"),
    row("local h = SCPageHint:hintWithType(0) if h then h:setBoundPageScrollBox(nil) end"),
    -- Tables too large to lay out.
    row("local t = SCTable:table() t:setNumberOfRows(2^40) t:setHeightForRow(1, 5)", "too large"),
    row("local t = SCTable:table() t:setNumberOfRows(300) t:setNumberOfColumns(300) t:reflashData()", "too large"),
    row("local t = SCTable:table() t:setNumberOfRows(3) t:setNumberOfColumns(2) t:reflashData() assert(t:cellForRowAndColumn(2^40, 2^40) == nil)"),
    -- Window stacks: nil controllers.
    row("local nav = SCBaseScene:scene():getNavigationController() assert(not nav:setRootWindowController(nil))\n"
        .. "nav:pushWindowController(nil) nav:addWindowController(nil) nav:removeWindowController(nil)\n"
        .. "nav:bringWindowControllerToTop(nil) nav:popWindowController(7) nav:removeAllWindowControllers(true)\n"
        .. "assert(nav:topWindowController() == nil and nav:getWindowControllerByTag(1) == nil)"),
    row("SCBaseScene:scene():getNavigationController():pushWindowController(SCNode:node())", "error in function 'pushWindowController'"),
    -- The scene holds its controller's one reference: delete would free what the scene still uses.
    row("SCBaseScene:scene():getNavigationController():delete()", "error in function 'delete': the object is still held elsewhere"),
    row("local s = SCBaseScene:scene() s:delete() local t = CCString:new() t:delete()"),
    -- Animations and roles.
    row("local n = SCAnimationNode:nodeWithAnimation(nil) n:setAnimation(nil) n:setLuaSelectorAniOnComplete(function() end) assert(n:getAnimation() == nil)"),
    row("local n = SCRoleNode:nodeWithRole(nil) n:setRole(nil) assert(n:getRole() == nil)"),
    row("local r = SCRole:roleWithAnimation(nil) r:setAnimation(nil) r:copyEquipmentFromTheRole(nil, true) assert(not r:isValidOfCell(nil, 1, 1))"),
    row("local r = SCRole:role() r:luaSetSelectorOnMove(-5) r:moveToPosition(CCPointMake(1, 1)) r:stopMove() r:drawEx(CCSizeMake(10, 10))"),
    row("SCRole:role():luaSetSelectorOnMove(function() end)", "error in function 'luaSetSelectorOnMove'"),
    row("SCRole:role():setPosition('x', 1)", "error in function 'setPosition'"),
    -- Lookups and the indicator's purge with none made.
    row("assert(SCFunction:getUiIdlist(nil):getData() == '' and SCFunction:getUiNodeByIdlistAndParent('1-2', nil) == nil)"),
    row("assert(SCFunction:getUiNodeByIdlist(nil) == nil and SCFunction:getUiByName(nil) == nil and SCFunction:getUiByZipAndId(0, 0) == nil)"),
    row("SCActivityIndicator:purgeSingleton() SCActivityIndicator:purgeSingleton()"),
    -- Handlers and fixed values.
    row("SCButton:button():luaSetSelectorOnClicked(nil)", "error in function 'luaSetSelectorOnClicked'"),
    row("SCButton:button():setTitle(nil, nil, 12) SCButton:button():setBackgroundImage(nil)"),
    row("SCEdit:edit():insertText(nil, 40)"),
    row("local e = SCEdit:edit() e:insertText('abc', -1) e:insertText('abc', 2^40) assert(e:getContentText() == 'abc')"),
    row("SCImage.setImageColor(nil, ccc4(1, 2, 3, 4))", "invalid 'self' in function 'setImageColor'"),
    row("SCListBox:boxWithWidthHeight(-1, 10):setSelectItem(-1)"),
}

-- Misuse of the game module's text, window and control entries, casts, global functions,
-- utility object, language texts and effect widgets: { chunk, error pattern } or { chunk } for
-- a chunk that must run. Nil texts, nodes and names change nothing; counts past what the
-- script gave are cut to it.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Casts: nil and widgets of another class give nil; what is no widget fails the check.
    row("assert(SCTypeCast:castNodeToButton(nil) == nil and SCTypeCast:castNodeToWindow(SCNode:node()) == nil)"),
    row("assert(SCTypeCast:castNodeToTable(SCButton:button()) == nil and SCTypeCast:castNodeToForm(SCNode:node()) == nil)"),
    row("SCTypeCast:castNodeToButton(CCNode:node())", "error in function 'castNodeToButton'"),
    row("SCTypeCast.castNodeToImage(SCNode:node())", "error in function 'castNodeToImage'"),
    -- Rich text: nil texts and images, byte counts past the userdata or the text.
    row("local t = SCText:textWithWidth(100) t:addNormalText(nil, colorWhite()) t:addNormalImage(nil) t:addNormalImage(nil, CCRectMake(0, 0, 1, 1))"),
    row("local t = SCText:textWithWidth(100) t:addTextButton(nil, colorWhite(), nil, 2^40) t:addImageButton(nil, nil, 2^40)"),
    row("local t = SCText:textWithWidth(100) t:addTextButton('go', colorWhite(), SCString('x'), 2^40) t:insertText(nil, 40) t:insertText('ab', 2^40)"),
    row("SCText:textWithWidth(100):addTextButton('go', nil, nil, 1)", "error in function 'addTextButton'"),
    row("SCText:textWithWidthFont(2^40, nil, -1):clear()"),
    -- Windows, controllers, maps, check boxes and bars with nothing behind them.
    row("local w = SCWindow:window() if w then w:setTitle(nil) w:setTitle(nil, nil, 18) w:setTitleWithImage(nil) end"),
    row("SCWindow.setBackButtonSelector(nil, nil, nil)", "error in function 'setBackButtonSelector'"),
    row("assert(SCWindowController:controllerWithWindow(nil) == nil)"),
    row("local m = SCScrollNode:new_local() assert(not m:setImageFile(nil)) m:addNode(nil) m:setMoveMapPos(nil) m:setscrollImage(nil, 1) m:setScrollStatus(true) m:setScrollStatus(false) assert(m:getNodeByTag(1) == nil)"),
    row("local m = SCScrollNode:new_local() local p = CCPointMake(5, 5) m:setMapPos(p) assert(m:getCurNodePoint().x == 0)"),
    row("SCScrollNode:new_local():setMapPos(nil)", "error in function 'setMapPos'"),
    row("local c = SCCheckBox:box() c:setDescribe(nil, nil, 12) c:setBackgroundImage(nil) c:setSelectedImage(nil) assert(SCCheckBox:boxWithDescribe(nil, nil, 12) ~= nil)"),
    row("assert(SCProgressBar:barWithType(-1) == nil and SCProgressBar:barWithType(2^40) == nil)"),
    -- Global functions.
    row("assert(cutDownText(100, 'ab'):getData() == 'ab' and cutDownText(-1, nil):getData() == '' and cutDownText(2^40, nil):getData() == '')"),
    row("assert(strIndexOf(nil, nil) == -1 and _RES(nil, nil) == nil and _LTParser(nil) == nil)"),
    row("setNodePostion(nil, CCPointMake(1, 1)) setNodeContentSize(nil, CCSizeMake(1, 1)) setSCrollBoxWithWidthHeight(nil, 1, 1) setItemBtnTitle(1, nil)"),
    row("assert(getNodePostion(nil).x == 0 and getFaceImg(2^40) == nil and getItemTextNode(nil) == nil)"),
    row("showScrollTip(nil) showMessage(nil) showTipLua(nil) showTipExe(nil) gTalkTo(nil) friendChatName(nil)"),
    row("splitString('a,b', ',', nil)", "error in function 'splitString'"),
    row("getItemTypeImage(7)", "error in function 'getItemTypeImage'"),
    row("systemEffectNode(0, nil, function() end, 2^40, -2^40) getGuide_node(0, nil, 99)"),
    row("setLuaAnimationColor(nil, colorWhite()) setSCAnimationTag(nil, 1)"),
    -- The utility object and the language texts.
    row("Global:getSingleton():Int2And('x', 1)", "error in function 'Int2And'"),
    row("assert(Global:getSingleton():Int2And(2^40, -2^40) == 0 and Global:getSingleton():fontSizeMake(2^40) ~= nil)"),
    row("local t = LanguageTextParser:new_local() assert(t:valueOfKey(nil) == nil and t:valueOfKeyForUpdate(nil) == nil)"),
    row("Global:purgeSingleton() Global:purgeSingleton() LanguageTextParser:purgeSingleton() LanguageTextParser:purgeSingleton()"),
    -- Effect widgets and streams.
    row("assert(SCParticleSystem:progressBarWithImage(nil, nil) == nil and SCArmatureNode:createWithJsonFile('../x') == nil)"),
    row("assert(SCDataTransStream:streamWithCommand(-1):readCommand() == 65535 and SCDataTransStream:streamWithCommand(2^40):getSize() == 4)"),
    row("SCArmatureDataLoadManager:getSingleton():removeAllMapArmatureData() SCArmatureDataLoadManager:getSingleton():removeAllNodeArmatureData()"),
}

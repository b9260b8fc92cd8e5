-- Misuse of the player model, the look-face parser, the item processor and their records:
-- { chunk, error pattern } or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Arguments the entries do not take; numbers past every range find nothing.
    row("Hero:getSingleton():getFaceIconID(1)", "error in function 'getFaceIconID'"),
    row("Hero:getSingleton():updateWithServerInfo(nil)", "error in function 'updateWithServerInfo'"),
    row("Hero:getSingleton():updateWithServerInfo(SCString('x'))", "error in function 'updateWithServerInfo'"),
    row("Hero.getID(nil)", "invalid 'self' in function 'getID'"),
    row("Hero:getSingleton():getSubInfo('x')", "error in function 'getSubInfo'"),
    row("local h = Hero:getSingleton() assert(h:getSubInfo(2^40).idRole == 0) assert(h:getTorpedoInfo(0/0).type == 0)"),
    -- Without a player record: nothing to write into, nothing to read.
    row("local h = Hero:getSingleton() h:setGuide(2^40) assert(h:getWorldMap() == 0 and h:getHeroInfo() == nil)"),
    row("local h = Hero:getSingleton() assert(h:getIDSubInfo(-1).idRole == 0 and h:getTypeIDTorpedoInfo(1/0).idRole == 0)"),
    row("LookfaceParser:getSingleton():getAnimationByIndex(1)", "error in function 'getAnimationByIndex'"),
    row("LookfaceParser:getSingleton():getAnimationByLookFaceAndIndex(1, nil)", "error in function 'getAnimationByLookFaceAndIndex'"),
    row("ItemProcessor:getSingleton():getItemPlace(SCString('x'))", "error in function 'getItemPlace'"),
    row("local p = ItemProcessor:getSingleton() assert(p:luaGetItem(-2^40) == nil and p:getTempItemTypeObj(2^40) == nil)"),
    row("local p = ItemProcessor:getSingleton() assert(p:getcopyListName(2^40) == '' and p:getcopyRewardTypeinfo(0/0, 1/0) == 0)"),
    row("ItemProcessor:getSingleton():getMapDropItemInfo(1)", "error in function 'getMapDropItemInfo'"),
    row("Item.getName(nil)", "invalid 'self' in function 'getName'"),
    -- Records: values of the field's kind, no nil self.
    row("local d = ItemProcessor:getSingleton():getMapDropItemInfo(1, 0) assert(d.tip == nil) d.info = nil",
        "invalid type in variable assignment"),
    row("ItemProcessor:getSingleton():getSubModeDataInfo(1).name = 'x'", "invalid type in variable assignment"),
    row("ItemProcessor:getSingleton():getVIPShow(-1).nLevel = {}", "invalid type in variable assignment"),
    row("local s = Hero:getSingleton():getSubInfo(0) s.battleTorpedoinfo = s", "invalid type in variable assignment"),
    row("local s = Hero:getSingleton():getSubInfo(0) getmetatable(s)['.get'].submodedata(nil)",
        "invalid 'self' in accessing variable 'submodedata'"),
}

-- Misuse of the game module's value holder, data dispatch and records: { chunk, error pattern }
-- or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    row("LuaReCall:getSingleton():setText(nil) assert(LuaReCall:getSingleton():getszText() == '')"),
    row("LuaReCall:getSingleton():reCall() LuaReCall:getSingleton():reCall()"),
    row("LuaReCall.getSingleton()", "error in function 'getSingleton'"),
    row("LuaReCall:getSingleton():setnID()", "error in function 'setnID'"),
    -- Kinds outside the table are refused by the native; a handler must be a function.
    row("LuaData:getSingleton():luaSetSelectorOnRecvData(function() end, 2^40)"),
    row("LuaData:getSingleton():luaSetSelectorOnRecvData(function() end, -1)"),
    row("LuaData:getSingleton():setDataTransStream(0, nil)"),
    row("LuaData:getSingleton():luaSetSelectorOnRecvData(42, 0)", "error in function 'luaSetSelectorOnRecvData'"),
    -- Record fields: values of the field's kind only, copies on assignment, no nil self.
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) d.name = nil", "invalid type in variable assignment"),
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) d.ID = 'x'", "invalid type in variable assignment"),
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) d.ID = '12' assert(d.ID == 12)"),
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) local n = SCString('n') d.name = n "
        .. "n:append('!') assert(d.name:getData() == 'n')"),
    row("local d = GameNetReceive:getInstance():getServerlistIndexData(0) getmetatable(d)['.get'].ID(nil)",
        "invalid 'self' in accessing variable 'ID'"),
}

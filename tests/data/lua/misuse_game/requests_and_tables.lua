-- Misuse of the game module's sender, receiver, operator bridge and table store: { chunk, error
-- pattern } or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- A class table where an object belongs is no object, for any member entry.
    row("SCString:length()", "error in function 'length'"),
    row("GameNetReceive:sendshopinfo()", "error in function 'sendshopinfo'"),
    row("TableParser:getFormulaTypeCounts()", "error in function 'getFormulaTypeCounts'"),
    row("GameNetSend:getInstance():send_task_open(1, 2)", "error in function 'send_task_open'"),
    row("GameNetSend:getInstance():LuaWSData_Create('x')", "error in function 'LuaWSData_Create'"),
    row("GameNetSend:getInstance():send_phpCreaterole('n', 5, '1')", "error in function 'send_phpCreaterole'"),
    row("GameNetSend.send_phpCreaterole(nil, 'n', 5)", "invalid 'self' in function 'send_phpCreaterole'"),
    row("assert(GameNetSend:getInstance():send_phpCreaterole(nil, 5) == '')"),
    -- Indexes and ids past every range.
    row("assert(GameNetReceive:getInstance():getServerlistIndexData(2^40).ID == 0)"),
    row("assert(GameNetReceive:getInstance():getServerlistIndexData(-2^40).ID == 0)"),
    row("GameNetReceive:getInstance():luaRegistration(2^40, function() end)"),
    row("getmetatable(GameNetReceive:getInstance():getserverList())['.get'].num(nil)",
        "invalid 'self' in accessing variable 'num'"),
    -- Table look-ups with names and keys that find nothing.
    row("assert(TableParser:getSingleton():getTableData(nil, 1):getData() == '')"),
    row("assert(TableParser:getSingleton():getTableData('../../etc/passwd', 2^40):getData() == '')"),
    row("assert(TableParser:getSingleton():getCaveParaInfo(2^40, nil).uIcon == 0)"),
    row("assert(TableParser:getSingleton():getCaveParaInfo(1, '/no/such/file').itemName:getData() == '')"),
    row("assert(TableParser:getSingleton():getsubmaInfo(-2^40).id == 0)"),
    row("TableParser:getSingleton():getTableData(1)", "error in function 'getTableData'"),
    -- The operator's texts: nil is the empty text, other kinds are refused.
    row("local c = PlatformSDK:getMsgCellInfo() c.orderId = nil assert(c.orderId == '')"),
    row("PlatformSDK:getMsgCellInfo().tradeId = {}", "invalid type in variable assignment"),
    row("PlatformSDK:OnPay('a', 1, 2, 3)", "error in function 'OnPay'"),
}

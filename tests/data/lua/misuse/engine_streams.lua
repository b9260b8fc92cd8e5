-- Misuse of the Engine entries of streams, transport, files, paths and strings:
-- { chunk, error pattern } or { chunk } for a chunk that must run.
local function row(chunk, pattern) return { chunk, pattern } end

return {
    -- Objects: dot-calls, nil, emptied boxes, boxes of other classes.
    row("SCDataTransStream:stream().readInt(5)", "argument #1 is 'number'; 'SCDataTransStream' expected"),
    row("SCDataTransStream.readInt(nil)", "invalid 'self' in function 'readInt'"),
    row("SCString.getData(5)", "argument #1 is 'number'; 'const SCString' expected"),
    row("SCDataTransStream.read(nil, '', 1)", "invalid 'self' in function 'read'"),
    row("SCOutputStream.getData(SCInputStream:streamWithBuffer('', 0))", "argument #1 is 'SCInputStream'; 'SCOutputStream' expected"),
    row("SCDataTransStream:stream():getBuffer(1)", "argument #2 is 'number'; '%[no object%]' expected"),
    row("local t = SCDataTransThread:new() t:release() t:run()", "invalid 'self' in function 'run'"),
    row("SCDataTransThread.delete(nil)", "invalid 'self' in function 'delete'"),
    row("local t = SCDataTransThread:new() t:retain() local held = pcall(t.delete, t) t:release() t:delete() assert(not held)"),
    row("SCString:stringWithNULL():find(SCString:stringWithString('a,b'):split(SCString:stringWithString(',')))",
        "'const SCString' expected"),

    -- Byte strings and counts: the count never reaches past the string, nil is empty.
    row("local s = SCDataTransStream:stream() assert(s:write('ab', 1e10)) assert(s:getSize() == 4)"),
    row("local s = SCDataTransStream:stream() s:write(nil, 64) s:writeData(nil, 64) assert(s:getSize() == 5)"),
    row("local s = SCDataTransStream:stream() s:write('ab', 0/0) s:write('ab', -5) assert(s:getSize() == 2)"),
    row("assert(not SCDataTransStream:stream():write(string.rep('x', 70000), 70000))"),
    row("local s = SCOutputStream:stream() s:writeData(string.rep('x', 70000), 70000) assert(s:getSize() == 0)"),
    row("assert(SCOutputStream:streamWithBuffer(string.rep('x', 70000), 70000):getSize() == 0)"),
    row("assert(SCInputStream:streamWithBuffer(nil, 1e9):getSize() == 0)"),
    row("assert(SCInputStream:streamWithBuffer(12, 5):getSize() == 2)"),
    row("SCDataTransStream:stream():write({}, 1)", "argument #2 is 'table'; 'string' expected"),
    row("SCInputStream:streamWithBuffer('abc')", "argument #3 is '.-'; 'number' expected"),

    -- Every reader on empty and cut streams.
    row([[local s = SCDataTransStream:stream()
          assert(s:readByte() == 0 and s:readShort() == 0 and s:readInt() == 0 and s:readCommand() == 0)
          assert(s:readString() == nil and s:readData() == nil and s:getCommand() == 0)
          local ok, bytes = s:read('', 1) assert(not ok and bytes == nil)]]),
    row([[local s = SCDataTransStream:stream() s:write('\4\0\0', 3) assert(s:readInt() == 0)]]),
    row([[local s = SCDataTransStream:stream() s:write('\6\0\9ab', 5) assert(s:readString() == nil)]]),
    row([[local s = SCDataTransStream:stream() s:write('\7\255\255', 3) assert(s:readData() == nil)]]),
    row([[local s = SCInputStream:streamWithBuffer('\0\9ab', 4)
          assert(s:readString():length() == 0)
          local ok, bytes = s:readData('', 1e12) assert(not ok and bytes == nil)
          ok, bytes = s:readData('', -1) assert(not ok)]]),

    -- Texts given as nil are empty texts; the transport does nothing with them.
    row("local t = SCDataTransThread:new_local() t:setParams(nil, 1) t:run() assert(not t:isRunning())"),
    row("assert(SCDataTransThread:new_local():getIpByHostName(nil) == 0)"),
    row("SCMessageCenter:getSingleton():luaRegistCommand(function() end, 5, 0, nil) SCMessageCenter:purgeSingleton()"),
    row("SCMessageCenter:getSingleton():luaRegistCommand(5, 5, 0, 'x')", "error in function 'luaRegistCommand'"),
    row("assert(SCPath:getSingleton():getResourceFileR(nil, nil) == nil)"),
    row("SCAsyncLoadImage:getSingleton():luaLoadBatchImage(nil, function() end)"),
    row("SCAsyncLoadImage:getSingleton():luaLoadBatchImage(nil, 5)", "error in function 'luaLoadBatchImage'"),
    row("SCPreLoadImage:getSingleton():addImage(nil) SCPreLoadImage:getSingleton():doPatchAsyncLoad()"),
    row("SCDataTransThread:new_local():transData(nil)"),
    row("SCDataTransThread:new_local():transUdpData(0, 0, SCDataTransStream:stream())"),

    -- Strings: sizes no script needs are refused, odd arguments are harmless.
    row("SCString:stringWithString('a'):inflate(2147483647, SCString:stringWithString('-'))",
        "error in function 'inflate': the length 2147483647"),
    row("local s = SCString:stringWithString('a') s:inflate(1e12, SCString:stringWithString('-')) s:inflate(-5, s)"),
    row("local s = SCString:stringWithString('abc') s:setchar(99, 65) s:setchar(-1, 65) assert(s:getChar(-1) == 0)"),
    row("local s = SCString:stringWithString('abc') assert(s:substr(99):length() == 0 and s:substr(-4, 99):length() >= 0)"),
    row("local s = SCString:stringWithString('abc') s:replace(-3, 99, SCString:stringWithNULL()) s:replace(9, -1, s)"),
    row("assert(SCString:stringWithStringLength(nil, 99):length() == 0)"),
    row("SCString:stringWithNULL():append(true)", "argument #2 is 'boolean'; 'SCString' expected"),
    row("SCString:stringWithNULL():find(nil)", "argument #2 is 'nil'; 'value' expected"),
    row("local s = SCString:stringWithString('ab') s:expand(s, s, s, s) s:removeLastChar(98) s:makePath() s:fillFilePath()"),
    row("local s = SCString:stringWithString('ab') assert(SCString:xorString(s, SCString:stringWithNULL()):length() == 2)"),
    row("SCFile:isFileExists(nil)", "argument #2 is 'nil'; 'value' expected"),
    row("assert(not SCFile:isFileExists(SCString:stringWithNULL()) and SCFile:getFileSize(SCString:stringWithNULL()) == 0)"),
}

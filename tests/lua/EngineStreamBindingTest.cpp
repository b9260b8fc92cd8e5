// The Engine module's streams, files, paths, singletons and string class, driven from scripts.
#include <string>

#include "BindingFixture.h"
#include "LogCapture.h"
#include "SCPath.h"
#include "TestDir.h"

// Adds helpers that return a chunk's value or error as text, and read globals with embedded zero
// bytes intact.
class EngineStreamBindingTest : public vqtest::BindingFixture {
protected:
    // Runs a chunk whose last statement returns a value, as text ("nil" for none).
    std::string eval(const std::string& chunk)
    {
        // Wrapping the chunk in a function lets it end in `return`; the value lands in the global
        // result, which global reads back as text.
        const std::string error = run("result = (function() " + chunk + " end)()");
        if (!error.empty()) {
            // Without the chunk's name and line.
            const size_t at = error.rfind("]:");
            const size_t text = at == std::string::npos ? std::string::npos : error.find(": ", at + 2);
            return "error: " + (text == std::string::npos ? error : error.substr(text + 2));
        }
        return global("result");
    }
    // A global string with its zero bytes.
    std::string bytes(const char* name)
    {
        lua_getglobal(L, name);
        size_t length = 0;
        // lua_tolstring with a length keeps bytes after a zero; it gives null for values that are
        // neither strings nor numbers, read here as "nil".
        const char* data = lua_tolstring(L, -1, &length);
        std::string value = data ? std::string(data, length) : "nil";
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(EngineStreamBindingTest, CommandStreamsWriteAndReadBackEveryByte)
{
    // A command stream starts with a two-byte size header and then the command, written
    // big-endian: 300 appears as bytes 01 2c after the header. A fresh stream already holds its
    // two header bytes, hence emptySize 2. The reader is filled with a copy of the whole buffer,
    // so its first two bytes are that copy's header. read returns a success flag and a new string,
    // leaving the passed string alone.
    ok(R"(
        local s = SCDataTransStream:streamWithCommand(300)
        emptySize = SCDataTransStream:stream():getSize()
        s:writeByte(7) s:writeShort(513) s:writeInt(-2) s:writeString('hi')
        s:writeString(SCString:stringWithString('yo'))
        s:writeData('a\0b', 3)
        s:write('\1\2\3', 100)    -- the count is clamped to the string
        s:write(nil, 4)            -- nil writes nothing
        s:write('xyz', -1)         -- nor does a negative count
        buffer = s:getBuffer()
        size = s:getSize()
        command = s:getCommand()
        reader = SCDataTransStream:stream()
        reader:write(buffer, #buffer)
        local ok, bytes = reader:read('', 2)      -- the copy's own size header
        header = bytes
        readCommand = reader:readCommand()
        values = table.concat({ reader:readByte(), reader:readShort(), reader:readInt(),
                                reader:readString():getData(), reader:readString():getData() }, ',')
        data = reader:readData():getData()
        local buf = 'zz'
        rawOk, raw = reader:read(buf, 3)
        untouched = buf
        tooMuch = reader:read('', 1)
    )");
    EXPECT_EQ(global("emptySize"), "2");
    const std::string buffer = bytes("buffer");
    // The whole buffer must reach Lua, zero bytes included, matching the reported size.
    ASSERT_EQ(std::to_string(buffer.size()), global("size")) << "zero bytes do not cut the buffer";
    EXPECT_EQ(buffer.substr(0, 4), std::string("\0\x21\x01\x2c", 4)) << "the size header comes first";
    EXPECT_EQ(global("command"), "300");
    EXPECT_EQ(bytes("header"), std::string("\0\x21", 2));
    EXPECT_EQ(global("readCommand"), "300");
    EXPECT_EQ(global("values"), "7,513,-2,hi,yo");
    EXPECT_EQ(bytes("data"), std::string("a\0b", 3));
    EXPECT_EQ(global("rawOk"), "true");
    EXPECT_EQ(global("raw"), "\1\2\3");
    EXPECT_EQ(global("untouched"), "zz") << "the script's string is never written";
    // Reading past the end reports false instead of returning short data.
    EXPECT_EQ(global("tooMuch"), "false");
}

TEST_F(EngineStreamBindingTest, StreamReadersOnEmptyAndCutStreams)
{
    // An empty string reads as nil from a command stream, as an empty object from a file stream.
    EXPECT_EQ(eval("local s = SCDataTransStream:stream() s:writeString('') return tostring(s:readString())"), "nil");
    EXPECT_EQ(eval("local s = SCInputStream:streamWithBuffer('\\0\\0', 2) local r = s:readString() "
                   "return tolua.type(r) .. ':' .. r:length()"),
              "SCString:0");
    // Cut values read as 0 and a failed readData leaves the position alone.
    EXPECT_EQ(eval("local s = SCInputStream:streamWithBuffer('\\1\\2\\3', 3) "
                   "local ok = s:readData('', 4) return table.concat({ tostring(ok), s:readInt(), s:getRemainSize(), "
                   "select(2, s:readData('', 3)) == '\\1\\2\\3' and 'all' or 'cut' }, ',')"),
              "false,0,3,all");
    // The count of 1e12 is clamped to the three bytes the string holds.
    EXPECT_EQ(eval("local s = SCInputStream:streamWithBuffer('\\1\\2\\3', 1e12) return s:getSize()"), "3");
    // Every reader on an empty data stream returns 0 or nil instead of raising an error.
    EXPECT_EQ(eval("local s = SCDataTransStream:stream() return table.concat({ s:readByte(), s:readShort(), "
                   "s:readInt(), tostring(s:readString()), tostring(s:readData()), s:readCommand() }, ',')"),
              "0,0,0,nil,nil,0");
}

TEST_F(EngineStreamBindingTest, OutputStreamsSaveWhatFileStreamsReadBack)
{
    // The capture absorbs the log message for the missing file; the directory is removed with dir.
    vqtest::LogCapture log;  // the missing file's message
    vqtest::TestDir dir;
    const std::string path = dir.file("out.bin");
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "path");
    ok(R"(
        local out = SCOutputStream:stream()
        out:writeByte(1) out:writeShort(2) out:writeInt(3) out:writeString(SCString:stringWithString('ab'))
        out:writeData('\0\9', 5)
        data = out:getData()
        saved = out:saveToFile(path)
        notSaved = out:saveToFile(nil)
        local input = SCInputStream:streamWithFile(path)
        read = table.concat({ input:getSize(), input:readByte(), input:readShort(), input:readInt(),
                              input:readString():getData(), select(2, input:readData('', 2)) == '\0\9' and 'data' or '' }, ',')
        missing = SCInputStream:streamWithFile(nil):getSize()
        copied = SCOutputStream:streamWithBuffer('\0\1\2', 2):getData()
    )");
    // Big-endian layout: byte 1, short 2 as 00 02, int 3 as 00 00 00 03, 'ab' with a two-byte
    // length 00 02, then the raw data 00 09 clamped from 5 to the string's 2 bytes, 13 bytes in
    // all.
    EXPECT_EQ(bytes("data"), std::string("\1\0\2\0\0\0\3\0\2ab\0\t", 13));
    EXPECT_EQ(global("saved"), "true");
    EXPECT_EQ(global("notSaved"), "false");
    // The file stream reads the same 13 bytes back, field by field.
    EXPECT_EQ(global("read"), "13,1,2,3,ab,data");
    EXPECT_EQ(global("missing"), "0");
    // streamWithBuffer copies only the given 2 bytes of the 3-byte string.
    EXPECT_EQ(bytes("copied"), std::string("\0\1", 2));
}

TEST_F(EngineStreamBindingTest, FilesAndFoldersTakeStringObjects)
{
    vqtest::TestDir dir;
    const std::string file = dir.write("a.txt", "12345");
    lua_pushstring(L, file.c_str());
    lua_setglobal(L, "file");
    lua_pushstring(L, dir.file("x/y").c_str());
    lua_setglobal(L, "folder");
    // A plain Lua string is rejected: the path must be an SCString. Argument #2 counts the class
    // itself as #1.
    const std::string error = run("SCFile:isFileExists('x')");
    EXPECT_NE(error.find("error in function 'isFileExists'.\n     argument #2 is 'string'; 'const SCString' expected."),
              std::string::npos)
        << error;
    ok(R"(
        local s = SCString:stringWithString(file)
        exists = SCFile:isFileExists(s)
        size = SCFile:getFileSize(s)
        local f = SCString:stringWithString(folder)
        made = SCDirectory:createDirectory(f)
        isFolder = SCDirectory:isDirectoryExists(f)
    )");
    // A five-byte file reports size 5, and createDirectory makes the nested x/y folder.
    EXPECT_EQ(global("exists"), "true");
    EXPECT_EQ(global("size"), "5");
    EXPECT_EQ(global("made"), "true");
    EXPECT_EQ(global("isFolder"), "true");
}

TEST_F(EngineStreamBindingTest, SingletonsAndTheirPurge)
{
    // Each purge invalidates the box taken before it, so the next call fails the self check.
    vqtest::LogCapture log;
    EXPECT_EQ(eval("local p = SCPath:getSingleton() SCPath:purgeSingleton() p:getDocumentPath()"),
              "error: invalid 'self' in function 'getDocumentPath'");
    EXPECT_EQ(eval("local c = SCCodeConvert:getSingleton() SCCodeConvert:purgeSingleton() "
                   "c:convt_utf8_to_gb2312(SCString:stringWithNULL())"),
              "error: invalid 'self' in function 'convt_utf8_to_gb2312'");
    EXPECT_EQ(eval("local m = SCMessageCenter:getSingleton() SCMessageCenter:purgeSingleton() m:unregistCommand(1)"),
              "error: invalid 'self' in function 'unregistCommand'");
    EXPECT_EQ(eval("local a = SCAsyncLoadImage:getSingleton() SCAsyncLoadImage:purgeSingleton() "
                   "a:luaLoadBatchImage(nil, function() end)"),
              "error: invalid 'self' in function 'luaLoadBatchImage'");
    EXPECT_EQ(eval("local p = SCPreLoadImage:getSingleton() SCPreLoadImage:purgeSingleton() p:clearImages()"),
              "error: invalid 'self' in function 'clearImages'");
    // The paths are the path object's own strings; names that resolve to nothing give nil.
    EXPECT_EQ(eval("return SCPath:getSingleton():getDocumentPath():getData()"),
              VIZeridu::SCPath::getSingleton()->getDocumentPath().str());
    EXPECT_EQ(eval("return tostring(SCPath:getSingleton():getResourceFile(nil, nil))"), "nil");
    EXPECT_EQ(eval("return tostring(SCPath:getSingleton():getResourceFile('', 'no/such.file'))"), "nil");
    EXPECT_EQ(eval("return SCCodeConvert:getSingleton():convt_gb2312_to_utf8(SCString:stringWithString('a')):length()"),
              "0");
    // Adding nil or a missing image and clearing must not raise an error.
    ok("local p = SCPreLoadImage:getSingleton() p:addImage(nil) p:addImage('no/such.png') p:clearImages() "
       "SCPreLoadImage:purgeSingleton()");
    // Purges the path singleton that the calls above recreated, so it does not outlive the test.
    VIZeridu::SCPath::purgeSingleton();
}

TEST_F(EngineStreamBindingTest, TransportThreadWithoutALink)
{
    // Without a link there is no TCP client, and an empty or nil host resolves to 0.
    EXPECT_EQ(eval("local t = SCDataTransThread:new_local() return tostring(t:getTcpClient())"), "nil");
    EXPECT_EQ(eval("return SCDataTransThread:new_local():getIpByHostName('')"), "0");
    EXPECT_EQ(eval("return SCDataTransThread:new_local():getIpByHostName(nil)"), "0");
    // setParams(nil, 80) keeps an empty address, and run then leaves the thread not running.
    EXPECT_EQ(eval("local t = SCDataTransThread:new_local() t:setParams(nil, 80) t:run() "
                   "return tostring(t:isRunning()) .. '[' .. t:getServerAddress():getData() .. ']' .. t:getPort()"),
              "false[]80");
    EXPECT_EQ(eval("local t = SCDataTransThread:new_local() t:setUdpStartup(true) local on = t:getUdpStartup() "
                   "t:setUdpStartup(false) return on"),
              "true");
    // Each selector entry types its third argument as a member-function pointer (self is #1, the
    // target #2), so nil fails there.
    for (const char* entry : {"setSelectorOnInterrupt", "setSelectorOnConnectFailed", "setSelectorOnConnectSuccess"}) {
        // No script value is such a pointer (nor can a cast make one).
        const std::string error = run(std::string("local t = SCDataTransThread:new_local() t:") + entry + "(nil, t)");
        EXPECT_NE(error.find(std::string("error in function '") + entry + "'.\n     argument #3"), std::string::npos)
            << error;
        EXPECT_NE(error.find("'core2d::SEL_CallFunc' expected"), std::string::npos) << error;
    }
}

TEST_F(EngineStreamBindingTest, StringEntries)
{
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // Expected values follow the entries: substr makes a new box on each call, so rawequal is
    // false. Indexing gives byte codes, with 0 past the end. find returns 0-based positions: 'ab'
    // at 0 in 'abab', the last 'a' at 2. isEndWith is case-sensitive unless passed false.
    // inflate(5, '-') pads on the left to length 5.
    const Case cases[] = {
        {"local s = SCString:stringWithString('x') s:append(2.5) return s:getData()", "x2.5"},
        {"local s = SCString:stringWithString('x') s:append(nil) s:append(SCString:stringWithString('y')) "
         "return s:getData()",
         "xy"},
        {"local s = SCString:stringWithString('abcdef') local a, b = s:substr(2), s:substr(2) "
         "return a:getData() .. tostring(rawequal(a, b)) .. s:substr(1, 2):getData()",
         "cdeffalsebc"},
        {"local s, t = SCString:stringWithSTDString(nil) return s:length() .. '[' .. t .. ']'", "0[]"},
        {"local s, t = SCString:stringWithSTDString('q') return s:getData() .. t", "qq"},
        {"local a, b = SCString:stringWithNULL():deepCopy(SCString:stringWithString('z')) "
         "return tostring(a) .. b",
         "nil0"},
        {"local s = SCString:stringWithString('AB') return s[0] .. ',' .. s[1] .. ',' .. s[2] .. ',' .. s[99]",
         "65,66,0,0"},
        {"local s, n = SCString:stringWithString('abab'), SCString:stringWithString('ab') "
         "return s:find(n) .. s:findlast(SCString:stringWithString('a')) .. s:findNoCase(SCString:stringWithString('AB'))",
         "020"},
        {"return SCString:stringWithString('a.txt'):isEndWith(SCString:stringWithString('.TXT'))", "false"},
        {"return SCString:stringWithString('a.txt'):isEndWith(SCString:stringWithString('.TXT'), false)", "true"},
        {"local s = SCString:stringWithString('42') return SCString['.std::string'](s) .. "
         "SCString['.const _cstring'](s) .. SCString['.int'](s) + 1",
         "424243"},
        {"local s = SCString:stringWithString('a/b/c.png') "
         "return s:getFilePath():getData() .. '|' .. s:getFileName():getData() .. '|' .. s:getExtName():getData()",
         "a/b/|c.png|png"},
        {"local s = SCString:stringWithString('ab') s:inflate(5, SCString:stringWithString('-')) return s:getData()",
         "---ab"},
        {"local s = SCString:stringWithInt(-3) s:append(SCString:stringWithUnsignedInt(7)) "
         "return s:getData() .. SCString:stringWithChar(65):getData()",
         "-37A"},
        {"local m = SCString:stringWithString('a,b'):split(SCString:stringWithString(',')) return tolua.type(m)",
         "std::map<int,SCString>"},
        {"local s = SCString:stringWithString('a b\\tc') s:replace(SCString:stringWithString('b'), "
         "SCString:stringWithString('B')) s:removeTab() return s:getData() .. tostring(s:isEmpty())",
         "a Bcfalse"},
    };
    // The chunk is printed with any mismatch, so a failing case can be found in the list.
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.chunk), c.expected) << c.chunk;

    // A boolean matches none of append's accepted forms, so the error names argument #2.
    const std::string error = run("SCString:stringWithNULL():append(true)");
    EXPECT_NE(error.find("error in function 'append'.\n     argument #2 is 'boolean'; 'SCString' expected."),
              std::string::npos)
        << error;
    // The copies and maps the entries made are deleted with their boxes (LeakSanitizer).
    endFrame();
}

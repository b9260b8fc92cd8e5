// The chat processor's entries driven from Lua with the game link connected to the stand-in game
// server: what the stubs answer, the header strings scripts own, channels read from the script's
// userdata only as far as it reaches, and that nothing goes to the server.
#include <string>

#include <gmock/gmock.h>

#include "ChatDataCache.h"
#include "ChatProcessor.h"
#include "GameNetFixture.h"

using ::testing::HasSubstr;

namespace {

// The chat singletons are purged before the base teardown, so each test gets a new processor and
// cache.
class ScriptExportChat : public vqtest::GameNetFixture {
protected:
    void TearDown() override
    {
        ChatProcessor::purgeSingleton();
        ChatDataCache::purgeSingleton();
        GameNetFixture::TearDown();
    }
    std::string value(const std::string& expression)
    {
        ok("result = tostring(" + expression + ")");
        lua_getglobal(L, "result");
        // lua_tostring gives null for a value that is neither a string nor a number, so the text
        // falls back to empty rather than building a string from null.
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    }
    // Returns the Lua error message, or an empty string on success. On failure the stack is
    // cleared, so later reads start from an empty stack.
    std::string run(const std::string& chunk)
    {
        std::string error;
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_settop(L, 0);
        }
        return error;
    }
    // A ChatType box holding the address of the byte, as the global name.
    void chatType(const char* name, unsigned char* channel)
    {
        // The box holds the byte's address, so the byte must stay alive for as long as the script
        // may use the global.
        tolua_pushusertype(L, channel, "ChatType");
        lua_setglobal(L, name);
    }
    // Counts the lines the chat cache holds for one channel.
    size_t lines(int channel) { return ChatDataCache::getSingleton()->lines(channel).size(); }
};

TEST_F(ScriptExportChat, StubsAnswerAndHeadersAreTheScriptsOwn)
{
    // setLoadingMapIng returns the value it was given.
    EXPECT_EQ(value("ChatProcessor:getSingleton():setLoadingMapIng(true)"), "true");
    EXPECT_EQ(value("ChatProcessor:getSingleton():setLoadingMapIng(false)"), "false");
    EXPECT_EQ(value("ChatProcessor:getSingleton():isChating()"), "false");
    EXPECT_EQ(value("ChatProcessor:getSingleton():getChatCopyMark('x')"), "-1");
    // Two calls to getChatStr with the same arguments give two distinct string objects with equal
    // text beginning "*3*", and leave sender and target unchanged.
    ok("sender = SCString('me') target = SCString('you')"
       " line = ChatProcessor:getSingleton():getChatStr(1, sender, target, true, false)"
       " again = ChatProcessor:getSingleton():getChatStr(1, sender, target, true, false)");
    EXPECT_EQ(value("sender:getData() .. '/' .. target:getData()"), "me/you");
    EXPECT_EQ(value("rawequal(line, again)"), "false");
    EXPECT_EQ(value("line:getData() == again:getData()"), "true");
    EXPECT_EQ(value("line:getData():sub(1, 3)"), "*3*");
    // These entries only have to run without raising an error.
    ok("ChatProcessor:getSingleton():starShowMessage() ChatProcessor:getSingleton():refreshPromptInfo()"
       " ChatProcessor:getSingleton():pushChatController()");
}

TEST_F(ScriptExportChat, AChannelIsTheFirstByteOfAWholeChatType)
{
    unsigned char two = 2, seven = 7;
    chatType("two", &two);
    chatType("seven", &seven);
    ok("ChatProcessor:getSingleton():addMessage(two, 'hello')");
    EXPECT_EQ(lines(2), 1u);
    // Channel 7 is past the channels 0 to 6 checked below, and the message lands on none of them.
    ok("ChatProcessor:getSingleton():addMessage(seven, 'lost')");
    for (int channel = 0; channel <= 6; ++channel)
        EXPECT_EQ(lines(channel), channel == 2 ? 1u : 0u) << channel;

    // A userdata under the type's name too short to hold an object's address adds nothing.
    lua_newuserdata(L, 1);
    luaL_getmetatable(L, "ChatType");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "short");
    lua_newuserdata(L, 1);
    luaL_getmetatable(L, "SRV_MSG_INFO");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "shortMessage");
    // Neither call adds a line: channel 2 still holds only "hello".
    ok("ChatProcessor:getSingleton():addMessage(short, 'short')"
       " ChatProcessor:getSingleton():showProcessorMessage(shortMessage)");
    EXPECT_EQ(lines(2), 1u);

    // A number or nil in place of a ChatType box fails the type check. So does a call with nil as
    // self, and so does a ChatType passed where a SRV_MSG_INFO is expected.
    EXPECT_THAT(run("ChatProcessor:getSingleton():addMessage(2, 'x')"), HasSubstr("error in function 'addMessage'."));
    EXPECT_THAT(run("ChatProcessor:getSingleton():addMessage(nil, 'x')"),
                HasSubstr("error in function 'addMessage'."));
    EXPECT_THAT(run("ChatProcessor.addMessage(nil, two, 'x')"), HasSubstr("function 'addMessage'"));
    EXPECT_THAT(run("ChatProcessor:getSingleton():showProcessorMessage(two)"),
                HasSubstr("error in function 'showProcessorMessage'."));
}

TEST_F(ScriptExportChat, NothingGoesToTheServer)
{
    // Only this test connects the link, so any packet the chat entries sent would show up in the
    // server's received list.
    connect();
    const size_t before = server.received().size();
    ok("local c = ChatProcessor:getSingleton()"
       " c:sendTalkPacket(1, SCString('a'), SCString('b'), SCString('c'))"
       " c:addSystemMessage('system') c:talkToFriend('friend') c:sendMessageToFriendAndShow('friend')");
    EXPECT_TRUE(sentSince(before).empty());
    // addSystemMessage stores its line on channel 3 without sending anything.
    EXPECT_EQ(lines(3), 1u) << "the system line stays on this side";
}

}  // namespace

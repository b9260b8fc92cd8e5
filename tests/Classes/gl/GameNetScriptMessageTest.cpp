// Messages that scripts build and read themselves: the builder's bytes as the stand-in game
// server receives them, the pending message's lifetime and the readers' widths, all driven
// from Lua as the scripts do.
#include <gtest/gtest.h>

#include "GameNetFixture.h"

using namespace vqtest;

namespace {

// The cases add nothing to GameNetFixture and use its connect(), Lua runner ok(), recorded server
// messages and log capture as they are.
class ScriptMessages : public GameNetFixture {};

TEST_F(ScriptMessages, ABuiltMessageReachesTheServerByteForByteWithTheIndicator)
{
    connect();
    // The count taken here lets the check skip whatever the connection itself left at the server,
    // so received()[before] is the script's own message.
    const size_t before = server.received().size();
    ok("local s = GameNetSend:getInstance()\n"
       "s:LuaWSData_Create(2035) s:LuaWSDataWriteInt(7) s:LuaWSDataWriteString('abc') s:LuaWSDataSendMsg()");
    EXPECT_TRUE(indicatorShown());
    // Waiting for before + 1 messages means the one script message has arrived before its bytes
    // are compared with the fixed packet below.
    ASSERT_TRUE(server.waitForMessages(before + 1, vqtest::kWaitMs));
    const fakeserver::Bytes expected = {0x10, 0x00, 0x02, 0xF3, 0x07, 0x03, 0x07, 0x00,
                                        0x00, 0x00, 0x04, 0x03, 0x00, 0x61, 0x62, 0x63};
    EXPECT_EQ(server.received()[before].packet, expected);
}

TEST_F(ScriptMessages, OnlyTheLastCreatedMessageIsSentAndOnlyOnce)
{
    connect();
    // The second Create replaces the pending message, so id 1 and its 11 never go out. The second
    // SendMsg and the trailing WriteInt find nothing pending, so exactly one message, id 2, is
    // expected.
    ok("local s = GameNetSend:getInstance()\n"
       "s:LuaWSData_Create(1) s:LuaWSDataWriteInt(11)\n"
       "s:LuaWSData_Create(2) s:LuaWSDataWriteByte(200) s:LuaWSDataWriteShort(70)\n"
       "s:LuaWSDataSendMsg() s:LuaWSDataSendMsg()\n"
       "s:LuaWSDataWriteInt(5)");
    // Each FakeValue holds the tag the server read, the number and an empty text. They must match
    // the byte 200 and the short 70, in write order.
    fakeserver::FakeValue byte200{1, 200, {}}, short70{2, 70, {}};
    EXPECT_EQ(sentSince(0), (std::vector<SentMessage>{{2, {byte200, short70}}}));
}

TEST_F(ScriptMessages, APendingMessageOutlivesItsFrame)
{
    connect();
    ok("GameNetSend:getInstance():LuaWSData_Create(2040) GameNetSend:getInstance():LuaWSDataWriteInt(1)");
    // Two frames between the writes show that the pending message is held by the sender itself and
    // is not lost with anything released at a frame's end.
    frames(2);  // the pools drain
    ok("GameNetSend:getInstance():LuaWSDataWriteString('late') GameNetSend:getInstance():LuaWSDataSendMsg()");
    // Values written in two separate Lua chunks arrive as one message, in write order.
    EXPECT_EQ(sentSince(0), (std::vector<SentMessage>{{2040, {N(1), S("late")}}}));
}

TEST_F(ScriptMessages, AMessageThatLostAValueIsDroppedWithALogLine)
{
    connect();
    GameNetSend* s = GameNetSend::getInstance();
    s->LuaWSData_Create(2041);
    // 65000 bytes still fits. The next string would take the body past 65535 bytes, so that value
    // is lost.
    s->LuaWSDataWriteString(std::string(65000, 'x'));
    s->LuaWSDataWriteString(std::string(1000, 'y'));  // would pass 65535 bytes
    // A value written after the lost one does not rescue the message. The whole message is dropped
    // at send, with only the log line left.
    s->LuaWSDataWriteInt(3);
    s->LuaWSDataSendMsg();
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(log.contains("script message 2041 grew past one message, not sent"));
    EXPECT_TRUE(sentSince(0).empty());
    // The next message is whole again.
    const size_t mark = server.received().size();
    // A new Create starts a whole message again. An empty string still goes out as one text value
    // with no characters.
    s->LuaWSData_Create(2042);
    s->LuaWSDataWriteString("");
    s->LuaWSDataSendMsg();
    EXPECT_EQ(sentSince(mark), (std::vector<SentMessage>{{2042, {S("")}}}));
}

TEST_F(ScriptMessages, HandlersReadTheMessageAtTheirReadersWidths)
{
    ok("got = ''\n"
       "GameNetReceive:getInstance():luaRegistration(2035, function()\n"
       "  local r = GameNetReceive:getInstance()\n"
       "  got = r:LuaWSDataReadShort() .. ',' .. r:LuaWSDataReadInt() .. ',' .. r:LuaWSDataReadByte() .. ','\n"
       "     .. r:LuaWSDataReadString() .. ',' .. r:LuaWSDataReadInt() .. ',' .. r:LuaWSDataReadString()\n"
       "end)");
    HttpDataTrans::WSTransData msg = incoming(2035, {N(70000), {1, 200, {}}, N(300), S("abc")});
    GameNetReceive::getInstance()->process(2035, &msg);
    // 4464 is 70000 modulo 65536, and 44 is 300 modulo 256, so each reader keeps only its own
    // width of the value it meets. Once the string is read the message is used up, so ReadInt
    // gives 0 and ReadString gives an empty string.
    EXPECT_EQ(global("got"), "4464,200,44,abc,0,");
    // Outside a handler there is no message to read.
    ok("local r = GameNetReceive:getInstance()\n"
       "got = r:LuaWSDataReadByte() .. r:LuaWSDataReadShort() .. r:LuaWSDataReadInt() .. '[' .. r:LuaWSDataReadString() .. ']'");
    // With no message being handled, each reader gives its zero: 0 for the three numbers and
    // nothing between the brackets.
    EXPECT_EQ(global("got"), "000[]");
}

}  // namespace

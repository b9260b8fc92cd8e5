// The engine transport driven from a script against a loopback peer: the thread's events, a
// stream sent byte for byte, a received command read by its script handler.
#include <string>

#include "BindingFixture.h"
#include "CCScheduler.h"
#include "EngineSocketPeer.h"
#include "LogCapture.h"
#include "SCMessageCenter.h"

using enginetest::Bytes;
using enginetest::TcpPeer;
using enginetest::waitUntil;

class EngineTransportBindingTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        ok("events = {} link = SCDataTransThread:new() "
           "link:luaSetSelectorOnEvent(function(event) events[#events + 1] = event end)");
    }
    void TearDown() override
    {
        ok("link:stop() link:release() link = nil");
        tick(0);
        VIZeridu::SCMessageCenter::purgeSingleton();
        endFrame();
        BindingFixture::TearDown();
    }
    static void tick(float dt) { core2d::CCScheduler::sharedScheduler()->tick(dt); }
    std::string events() { return run("eventText = table.concat(events, ',')").empty() ? global("eventText") : "?"; }
    void connectTo(uint16_t port)
    {
        lua_pushnumber(L, port);
        lua_setglobal(L, "port");
        ok("link:setParams('127.0.0.1', port) link:run()");
    }

    vqtest::LogCapture log;  // the link's messages stay out of the output
    TcpPeer peer;
};

TEST_F(EngineTransportBindingTest, ScriptConnectsSendsReceivesAndHearsTheDrop)
{
    connectTo(peer.port());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(waitUntil([&] {
        tick(0);
        tick(1);
        return events() == "0";
    })) << events();
    EXPECT_EQ(events(), "0");  // LuaNetEventConnectSuccess

    // Sent: the stream reaches the peer byte for byte.
    ok(R"(
        local s = SCDataTransStream:streamWithCommand(301)
        s:writeByte(1) s:writeInt(-7) s:writeString('ok') s:writeData('\0\1', 2)
        sent = s:getBuffer()
        link:transData(s)
        connected = link:getTcpClient():connected()
    )");
    EXPECT_EQ(global("connected"), "true");
    lua_getglobal(L, "sent");
    size_t length = 0;
    const char* sent = lua_tolstring(L, -1, &length);
    const Bytes expected(sent, sent + length);
    lua_pop(L, 1);
    EXPECT_EQ(peer.receive(expected.size()), expected);

    // Received: the handler of the command reads the stream the centre hands it.
    ok(R"(
        received = {}
        SCMessageCenter:getSingleton():luaRegistCommand(function(value, name)
            local s = SCMessageCenter:getSingleton():getDataTransStream()
            received[#received + 1] = table.concat({ value, name, s:getCommand(), s:readInt(), s:readString():getData() }, ',')
        end, 300, 9, 'login')
    )");
    ASSERT_TRUE(peer.send({0x00, 0x0F, 0x01, 0x2C, 0x04, 0x00, 0x00, 0x00, 0x07,  // 300: int 7
                           0x06, 0x00, 0x03, 'a', 'b', 'c'}));                    // string "abc"
    ASSERT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return run("assert(#received > 0)").empty();
    }));
    ok("first = received[1] outside = tostring(SCMessageCenter:getSingleton():getDataTransStream())");
    EXPECT_EQ(global("first"), "9,login,300,7,abc");
    EXPECT_EQ(global("outside"), "nil") << "only a running handler has a stream";

    peer.closeClient();
    ASSERT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return events() == "0,2";
    })) << events();  // LuaNetEventInterrupt
}

TEST_F(EngineTransportBindingTest, RefusedPortReportsTheFailure)
{
    peer.closeListener();
    connectTo(peer.port());
    ASSERT_TRUE(waitUntil([&] {
        tick(0);
        tick(1);
        return events() == "1";
    })) << events();  // LuaNetEventConnectFailed
}

TEST_F(EngineTransportBindingTest, HandlersThatPurgeOrDeleteWhatCallsThem)
{
    // The centre purged by one of its own handlers: the next command finds a fresh centre.
    connectTo(peer.port());
    ASSERT_TRUE(peer.accept());
    ok(R"(
        heard = 0
        SCMessageCenter:getSingleton():luaRegistCommand(function()
            heard = heard + 1
            SCMessageCenter:purgeSingleton()
        end, 302, 0, 'purge')
    )");
    ASSERT_TRUE(peer.send({0x00, 0x04, 0x01, 0x2E, 0x00, 0x04, 0x01, 0x2E}));  // 302 twice
    ASSERT_TRUE(waitUntil([&] {
        tick(1.0f / 60);
        return global("heard") == "1";
    }));
    tick(1.0f / 60);
    EXPECT_EQ(global("heard"), "1") << "the purged centre's receivers are gone";

    // A thread deleted from its own handler: refused while the scheduler still holds it.
    peer.closeListener();
    ok(R"(
        local t = SCDataTransThread:new()
        t:luaSetSelectorOnEvent(function(event)
            deleted, message = pcall(function() t:delete() end)
            t:release()
        end)
        t:setParams('127.0.0.1', port)
        t:run()
    )");
    ASSERT_TRUE(waitUntil([&] {
        tick(0);
        tick(1);
        return global("deleted") != "nil";
    }));
    EXPECT_EQ(global("deleted"), "false");
    EXPECT_NE(global("message").find("still held"), std::string::npos) << global("message");

    // A script-owned thread collected while it still runs goes once it has reported.
    ok(R"(
        local t = SCDataTransThread:new_local()
        t:setParams('127.0.0.1', port)
        t:run()
        t = nil
        collectgarbage()
    )");
    for (int i = 0; i < 3; ++i) {
        tick(0);
        tick(1);
    }
}

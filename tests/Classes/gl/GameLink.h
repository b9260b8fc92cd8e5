// The game's link to the stand-in server over loopback for tests that play scenarios: the
// receiver's handlers installed, the link thread connected, and a scenario runner whose frame is
// the test's frame followed by the received messages going to their handlers, as the game's
// dispatcher does once it is running.
//
//     vqtest::GameLink link;
//     ASSERT_TRUE(link.open([this] { frames(1); }));
//     ASSERT_TRUE(link.runner->play(link.scenario("send 2100: 1, 0, 30, 0")));
//     link.close();   // in TearDown, before the scene goes
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "WSDataTransThread.h"
#include "WSNetMsgPool.h"
#include "WSPacketBatch.h"
#include "WSSocket.h"

namespace vqtest {

class GameLink {
public:
    ~GameLink() { close(); }

    // Connects the client's link to a fresh stand-in; false when it does not connect.
    bool open(std::function<void()> frame)
    {
        GameNetSend::purgeInstance();
        GameNetReceive::purgeInstance();
        GameNetReceive::getInstance()->initNetReceive();
        if (!server.start())
            return false;
        HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", server.port());
        if (!server.waitForClient(10000))
            return false;
        runner = std::make_unique<ScenarioRunner>(server, [frame] {
            frame();
            pump();
        });
        opened = true;
        return true;
    }
    void close()
    {
        if (!opened)
            return;
        opened = false;
        runner.reset();
        HttpDataTrans::WSDataTransThread::ResetDefaultThread();
        HttpDataTrans::WSTransData drained;
        while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
        }
        GameNetReceive::purgeInstance();
        GameNetSend::purgeInstance();
        server.stop();
    }
    // The frame's received messages go to their handlers.
    static void pump()
    {
        HttpDataTrans::WSPacketBatch taken;
        HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPackets(taken, 10);
        HttpDataTrans::WSTransData message;
        for (size_t cursor = 0; taken.next(cursor, message);)
            WSNetMsgPool::GetNetMsgPool()->Process(&message);
    }
    static fakeserver::Scenario scenario(const std::string& text)
    {
        fakeserver::Scenario s;
        std::string error;
        EXPECT_TRUE(fakeserver::Scenario::parse(text, s, error)) << error;
        return s;
    }

    fakeserver::FakeGameServer server;
    std::unique_ptr<ScenarioRunner> runner;

private:
    bool opened = false;
};

}  // namespace vqtest

// The game's link to a stand-in server on loopback, for tests that play scenarios against the
// client in this process: the receiver's handlers installed, the client connected, and a
// scenario runner whose frame is the test's frame followed by the dispatch of what arrived.
//
//     vqtest::GameLink link;
//     ASSERT_TRUE(link.open([this] { frames(1); }));
//     ASSERT_TRUE(link.runner->play(vqtest::GameLink::scenario("send 1062"))) << link.runner->failure();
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

    // False when the stand-in does not start or the client does not connect within 10 s.
    bool open(std::function<void()> frame)
    {
        GameNetSend::purgeInstance();
        GameNetReceive::purgeInstance();
        GameNetReceive::getInstance()->initNetReceive();
        if (!server.start())
            return false;
        opened = true;
        HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", server.port());
        if (!server.waitForClient(10000))
            return false;
        restart(std::move(frame));
        return true;
    }
    // A fresh runner (frame counts from 0, only what arrives from now on is looked at).
    void restart(std::function<void()> frame)
    {
        runner = std::make_unique<ScenarioRunner>(server, [frame] {
            frame();
            pump();
        });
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

    // The frame's received messages go to their handlers, as the game's dispatcher does once
    // it is running.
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

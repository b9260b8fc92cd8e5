// The game link of an in-process test connected to a stand-in game server: received messages
// go to their handlers once a frame as the game's dispatcher does, and scenarios send to the
// client and wait, frame by frame, for what it sends.
//
//     vqtest::StandInLink link;
//     ASSERT_TRUE(link.connect([this] { frames(1); }));
//     ASSERT_TRUE(link.play("send 2034: 1, 77\nexpect 2036 within 5 frames")) << link.failure();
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
#include "SentLink.h"
#include "WSDataTransThread.h"
#include "WSNetMsgPool.h"
#include "WSPacketBatch.h"
#include "WSSocket.h"
#include "WaitUntil.h"

namespace vqtest {

class StandInLink {
public:
    ~StandInLink() { disconnect(); }

    // Fresh sender and receiver, the default link on the stand-in; each frame of a scenario is
    // `frame` and then the received messages.
    bool connect(std::function<void()> frame)
    {
        GameNetSend::purgeInstance();
        GameNetReceive::purgeInstance();
        GameNetReceive::getInstance()->initNetReceive();
        if (!server.start())
            return false;
        HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", server.port());
        if (!server.waitForClient(vqtest::kWaitMs))
            return false;
        runner = std::make_unique<ScenarioRunner>(server, [frame] {
            frame();
            pump();
        });
        return true;
    }
    void disconnect()
    {
        if (!runner)
            return;
        runner.reset();
        closeDefaultLink(server);
    }
    // The received messages go to their handlers.
    static void pump()
    {
        HttpDataTrans::WSPacketBatch taken;
        HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPackets(taken, 10);
        HttpDataTrans::WSTransData message;
        for (size_t cursor = 0; taken.next(cursor, message);)
            WSNetMsgPool::GetNetMsgPool()->Process(&message);
    }
    // A scenario from its text; a text that does not parse fails the test.
    static fakeserver::Scenario scenario(const std::string& text)
    {
        fakeserver::Scenario s;
        std::string error;
        EXPECT_TRUE(fakeserver::Scenario::parse(text, s, error)) << error;
        return s;
    }
    // Plays a scenario (frames pass while it waits); false when it fails.
    bool play(const std::string& text)
    {
        fakeserver::Scenario s;
        std::string error;
        if (!fakeserver::Scenario::parse(text, s, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return runner->play(s);
    }
    std::string failure() const { return runner->failure(); }

    fakeserver::FakeGameServer server;
    std::unique_ptr<ScenarioRunner> runner;
};

}  // namespace vqtest

// What the tests of the game link's receiving side share: the game scene on a running director
// (the waiting indicator and the one-line messages need a stage), the real Lua engine with the
// game's script module, script globals that note their own names in the Lua list `calls` when
// nothing defines them, the receiver registered for its ids, and a stand-in game server.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameRoots.h"
#include "BattleMge.h"
#include "CCDirector.h"
#include "CCHttpClient.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "FakeGameServer.h"
#include "GameHost.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "GameScene.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LogCapture.h"
#include "LuaDirectorFixture.h"
#include "LuaReCall.h"
#include "NotedLuaGlobals.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCActivityIndicator.h"
#include "SCLabel.h"
#include "TableParser.h"
#include "TipWindow.h"
#include "WSDataTransThread.h"
#include "WSSocket.h"
#include "WaitUntil.h"
#include "lua_scriptexport.h"

namespace fakeserver {

inline void PrintTo(const FakeValue& v, std::ostream* out)
{
    *out << (v.tag == 4 ? "\"" + v.text + "\"" : std::to_string(v.number));
}

}  // namespace fakeserver

namespace vqtest {

inline fakeserver::FakeValue N(int32_t v)
{
    return fakeserver::FakeValue::num(v);
}

inline fakeserver::FakeValue S(std::string v)
{
    return fakeserver::FakeValue::str(std::move(v));
}

// One message as the server saw it.
struct SentMessage {
    uint16_t id;
    std::vector<fakeserver::FakeValue> values;
    bool operator==(const SentMessage& o) const { return id == o.id && values == o.values; }
};

inline void PrintTo(const SentMessage& m, std::ostream* out)
{
    *out << m.id << "{";
    for (const auto& v : m.values) {
        fakeserver::PrintTo(v, out);
        *out << ",";
    }
    *out << "}";
}

// A message as the dispatcher hands it over: the values after the id, the id already read.
inline HttpDataTrans::WSTransData incoming(uint16_t id, const std::vector<fakeserver::FakeValue>& values)
{
    HttpDataTrans::WSTransData data(id);
    for (const auto& v : values) {
        if (v.tag == 4)
            data.WriteString(v.text);
        else if (v.tag == 1)
            data.WriteByte(static_cast<unsigned char>(v.number));
        else
            data.WriteInt(static_cast<int>(v.number));
    }
    data.readCode();
    return data;
}

class GameNetFixture : public LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        roots = std::make_unique<GameRoots>();
        GameHost::reset();
        resetModels();
        tolua_scriptexport_open(L);
        ok(noteUndefinedGlobals());
        roots->inBundle("common/zh-cn.ini", "\"str6103\"=\"连接失败\"\n\"str6157\"=\"没有这个服务器\"\n"
                                            "\"str6180\"=\"账号在别处登录\"\n\"str2021\"=\"名字不可用\"\n"
                                            "\"str2022\"=\"名字已存在\"\n");
        LanguageTextParser::purgeSingleton();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
        ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
        GameNetReceive::getInstance()->initNetReceive();
    }
    void TearDown() override
    {
        // Requests under way end before the objects they answer to go.
        core2d::CCHttpClient::destroyInstance();
        VIZeridu::SCActivityIndicator::getSingleton()->close();
        HttpDataTrans::WSDataTransThread::ResetDefaultThread();
        HttpDataTrans::WSTransData drained;
        while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
        }
        resetModels();
        CMapMgr::purgeSingleton();
        LanguageTextParser::purgeSingleton();
        lua_settop(L, 0);
        LuaDirectorFixture::TearDown();
        roots.reset();
    }
    void resetModels()
    {
        GameNetReceive::purgeInstance();
        GameLinkRecords::shared().reset();
        GameNetSend::purgeInstance();
        TableParser::purgeSingleton();
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        LuaReCall::purgeSingleton();
        PVPBattle::purgeSingleton();
        Profitbattle::purgeSingleton();
        CMonsterMgr::purgeSingleton();
        BattleMge::purgeSingleton();
    }

    void frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }

    void ok(const std::string& chunk)
    {
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            ADD_FAILURE() << chunk << ": " << lua_tostring(L, -1);
            lua_settop(L, 0);
        }
    }

    // The names noted by the script globals since the last look, in order; the list empties.
    std::vector<std::string> luaCalls() { return notedGlobals(L); }

    // Connects the default link to the stand-in game server.
    void connect()
    {
        ASSERT_TRUE(server.running() || server.start());
        HttpDataTrans::WSDataTransThread* link = HttpDataTrans::WSDataTransThread::DefaultThread();
        link->Start("127.0.0.1", server.port());
        ASSERT_EQ(link->GetThreadStatus(), HttpDataTrans::WSThreadRunning);
        ASSERT_TRUE(server.waitForClient(vqtest::kWaitMs));
    }

    // What reached the server from index `from` up to a heart-beat marker sent now.
    std::vector<SentMessage> sentSince(size_t from)
    {
        GameNetSend::getInstance()->send_heart_beat(kMarker);
        std::vector<SentMessage> out;
        // Messages sent before the marker may still come in ahead of it, one at a time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(vqtest::kWaitMs);
        for (;;) {
            out.clear();
            const auto got = server.received();
            bool marked = false;
            for (size_t i = from; i < got.size(); ++i) {
                std::vector<fakeserver::FakeValue> values;
                EXPECT_TRUE(fakeserver::decodeBody(got[i].packet, values));
                if (got[i].id == kMarker && values.empty()) {
                    marked = true;
                    break;
                }
                out.push_back({got[i].id, values});
            }
            if (marked)
                return out;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            server.waitForMessages(got.size() + 1, static_cast<int>(left.count()));
        }
        ADD_FAILURE() << "the marker did not arrive within " << vqtest::kWaitMs / 1000 << " s";
        return out;
    }

    bool indicatorShown() { return VIZeridu::SCActivityIndicator::getSingleton()->getParent() != nullptr; }

    // The text of the one-line message on the game scene's UI node; "" when none is shown.
    std::string shownText()
    {
        core2d::CCNode* tip = ui ? ui->getChildByTag(TipWindow::TIP_WINDOW_TAG) : nullptr;
        auto* label = tip ? dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag)) : nullptr;
        return label && label->getText() ? label->getText() : "";
    }
    void clearShown()
    {
        if (ui)
            ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    }

    static constexpr uint16_t kMarker = 10009;  // an id the client never sends

    std::unique_ptr<GameRoots> roots;
    LogCapture log;
    fakeserver::FakeGameServer server;
    VIZeridu::SCNode* ui = nullptr;
};

}  // namespace vqtest

// A one-against-one match on the battle ground of BattleFlowFixture: the local player (kPlayer,
// the fixture's red unit at cell (12, 10)) and a foe (kFoe, green, type 7, cell (20, 10)), both
// participants of the PvP manager; the game link connected to a stand-in game server, received
// messages handed to their handlers as the game's dispatcher does, and scenarios to see what
// the client sent.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "Hero.h"
#include "PVPBattle.h"
#include "StandInLink.h"
#include "WSNetMsgPool.h"

namespace vqtest {

class PvpFixture : public BattleFlowFixture {
protected:
    static constexpr int kFoe = 9;
    using V = fakeserver::FakeValue;
    static V N(int32_t v) { return V::num(v); }
    static V S(const std::string& v) { return V::str(v); }

    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        Hero::getSingleton()->setHeroInfo(info);
        ASSERT_TRUE(link.connect([this] { frames(1); }));
        runner = link.runner.get();
        foe = addUnit(kGreenUnit, kFoe, CFighter::kTypeOpponent, 20, 10);
        for (CFighter* u : {unit, foe})
            pvp()->fighterInfos.push_back(u->getFighterInfo());
        pvp()->isPvp1v1 = true;
        pvp()->myId = kPlayer;
        pvp()->actingId = kPlayer;
        scriptCalls();
    }
    void TearDown() override
    {
        link.disconnect();
        Hero::purgeSingleton();
        BattleFlowFixture::TearDown();
    }

    static PVPBattle* pvp() { return PVPBattle::getSingleton(); }
    // The script globals called since the last look, without the receiver's own call that
    // comes with every message ("choose_no").
    std::vector<std::string> scriptCalls()
    {
        std::vector<std::string> calls = BattleFlowFixture::scriptCalls();
        calls.erase(std::remove(calls.begin(), calls.end(), "choose_no"), calls.end());
        return calls;
    }

    // A message from the server, handed to its handler as the dispatcher does.
    static HttpDataTrans::WSTransData message(uint16_t id, const std::vector<V>& values)
    {
        HttpDataTrans::WSTransData data(id);
        for (const V& v : values) {
            if (v.tag == 4)
                data.WriteString(v.text);
            else
                data.WriteInt(static_cast<int>(v.number));
        }
        data.readCode();
        return data;
    }
    static void receive(uint16_t id, const std::vector<V>& values)
    {
        HttpDataTrans::WSTransData data = message(id, values);
        WSNetMsgPool::GetNetMsgPool()->Process(id, &data);
    }
    bool play(const std::string& text) { return link.play(text); }
    std::string failure() const { return link.failure(); }

    StandInLink link;
    ScenarioRunner* runner = nullptr;
    CFighter* foe = nullptr;
};

}  // namespace vqtest

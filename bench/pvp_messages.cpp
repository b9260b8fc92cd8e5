// 10,000 relayed match messages through the game receiver to the PvP manager, in turn a move
// (1058), a unit state (1073) and a hurt list of three entries (1053), on a device without the
// match's map (the units are looked for and not found, the hurts are kept); against a plain
// decode of the same tagged values into structs, each message copied and its id read as the
// receiver's caller does.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "PVPBattle.h"
#include "SCPath.h"
#include "TestDir.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

constexpr int kMessages = 10000;

std::vector<WSTransData> messages()
{
    std::vector<WSTransData> out;
    WSTransData move(1058);
    for (int v : {9, 640, 320, 2})
        move.WriteInt(v);
    out.push_back(move);
    WSTransData state(1073);
    for (int v : {9, 11})
        state.WriteInt(v);
    out.push_back(state);
    WSTransData hurts(1053);
    for (int v : {3, 9, 40, 2, 7, 25, 2, 9, 10, 1})
        hurts.WriteInt(v);
    out.push_back(hurts);
    return out;
}

struct Setup {
    Setup()
    {
        core2d::CCFileUtils::setBundlePath(dir.path());
        core2d::CCFileUtils::setDocumentsPath(dir.path());
        VIZeridu::SCPath::purgeSingleton();
        auto* info = new SRV_USER_INFO();
        info->nID = 7;
        Hero::getSingleton()->setHeroInfo(info);
        GameNetReceive::getInstance()->initNetReceive();
        GameNetSend::getInstance()->m_announcementAsked = 1;
        PVPBattle::getSingleton()->isPvp1v1 = true;
        PVPBattle::getSingleton()->myId = 7;
    }
    vqtest::TestDir dir;
};

void BM_PvpMessages_GameNetReceive_process(benchmark::State& state)
{
    static Setup setup;
    const std::vector<WSTransData> mix = messages();
    GameNetReceive* receiver = GameNetReceive::getInstance();
    WSTransData current;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            current = mix[static_cast<size_t>(i % 3)];
            const unsigned short id = current.readCode();
            receiver->process(id, &current);
            if (i % 1000 == 999)
                core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        }
        benchmark::DoNotOptimize(PVPBattle::getSingleton()->keptHurts.size());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    // The last hurt list reached the manager: two ordinary hurts kept.
    state.counters["kept"] = static_cast<double>(PVPBattle::getSingleton()->keptHurts.size());
}

struct PlainMove {
    int32_t id, x, y, facing;
};
struct PlainState {
    int32_t id, state;
};
struct PlainHurt {
    int32_t id, value, flag;
};

void BM_PvpMessages_PlainDecode(benchmark::State& state)
{
    const std::vector<WSTransData> mix = messages();
    WSTransData current;
    PlainMove move{};
    PlainState unitState{};
    std::vector<PlainHurt> hurts;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            current = mix[static_cast<size_t>(i % 3)];
            switch (current.readCode()) {
            case 1058:
                move = {current.ReadInt(), current.ReadInt(), current.ReadInt(), current.ReadInt()};
                break;
            case 1073:
                unitState = {current.ReadInt(), current.ReadInt()};
                break;
            default: {
                hurts.clear();
                const int32_t n = current.ReadInt();
                for (int32_t k = 0; k < n && current.getReadPos() < current.getLength(); ++k) {
                    PlainHurt h;
                    h.id = current.ReadInt();
                    h.value = current.ReadInt();
                    h.flag = current.ReadInt();
                    if (h.flag != 1)
                        hurts.push_back(h);
                }
                break;
            }
            }
        }
        benchmark::DoNotOptimize(move);
        benchmark::DoNotOptimize(unitState);
        benchmark::DoNotOptimize(hurts.size());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

}  // namespace

BENCHMARK(BM_PvpMessages_GameNetReceive_process)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PvpMessages_PlainDecode)->Unit(benchmark::kMillisecond);

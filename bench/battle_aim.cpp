// The charge drag of the player's shot: a touch on the submarine, then 120 finger moves through
// the battle manager (TouchMoveAtMapToPoint), each charging, turning the submarine, redrawing
// its aim, updating the charge bar and the range image and moving the view. Against the same
// bar, range-image and view changes made on plain nodes in a loop. Target: within 2x.
//
// Both time their 120 moves alone on the steady clock. The library's pause and resume around
// the touch-down read the process's CPU clock, a system call here, and put several
// microseconds of their own into every drag that the reference never pays.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleFlowFixture.h"
#include "CCSprite.h"
#include "RecordingAudioEngine.h"
#include "support/BattleHudGround.h"

using namespace core2d;

namespace {

constexpr int kMoves = 120;
using Clock = std::chrono::steady_clock;

// The battle flow's ground in the player's turn.
class AimGround : public vqbench::HudGround<vqtest::BattleFlowFixture> {
public:
    CCPoint onUnit() { return nearUnit(0); }
    int dotCount() { return unit->getskillDist() / 60; }

protected:
    bool ready() override
    {
        playersTurn();
        return true;
    }
};

void BM_BattleAim_ChargeDrag(benchmark::State& state)
{
    AimGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    BattleMge* battle = BattleMge::getSingleton();
    for (auto _ : state) {
        battle->charging = false;
        const CCPoint start = ground.onUnit();
        battle->clickToPoint(start);
        if (!battle->charging) {
            state.SkipWithError("the touch started no charge");
            return;
        }
        // Out to full charge and back, so that the charge keeps changing.
        const auto began = Clock::now();
        for (int k = 0; k < kMoves; ++k) {
            const int step = k < kMoves / 2 ? k : kMoves - k;
            battle->TouchMoveAtMapToPoint(CCPoint(start.x - static_cast<float>(2 * step), start.y));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        battle->charging = false;
        // The headless sound stand-in logs every call; its log is no part of the client and
        // would otherwise grow over the whole run.
        SoundKit::RecordingAudioEngine::clear();
    }
}

void BM_Reference_PlainNodes(benchmark::State& state)
{
    AimGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    CCTexture2D* texture = vqbench::bundleTexture("newimg/img1871.pn");
    if (!texture) {
        state.SkipWithError("no bar picture");
        return;
    }
    CCNode* view = CCNode::node();
    CCSprite* bar = CCSprite::spriteWithTexture(texture);
    CCSprite* head = CCSprite::spriteWithTexture(texture);
    CCSprite* range = CCSprite::spriteWithTexture(texture);
    view->addChild(bar);
    view->addChild(head);
    view->addChild(range);
    // The aim's dots as the unit's range gives them (one every 60).
    std::vector<CCSprite*> dots;
    for (int i = 0; i < ground.dotCount(); ++i) {
        CCSprite* dot = CCSprite::spriteWithTexture(texture);
        view->addChild(dot);
        dots.push_back(dot);
    }
    for (auto _ : state) {
        const auto began = Clock::now();
        for (int k = 0; k < kMoves; ++k) {
            const float charge = static_cast<float>(k < kMoves / 2 ? k : kMoves - k) * 2;
            for (size_t i = 0; i < dots.size(); ++i) {
                dots[i]->setPosition(CCPoint(static_cast<float>(i * 60), static_cast<float>((i * 7 + k) % 40)));
                dots[i]->setOpacity(static_cast<uint8_t>(i * 100 < charge * dots.size() ? 255 : 40));
            }
            bar->setTextureRect(CCRect(0, 0, charge * 2.5f, 19));
            head->setPosition(CCPoint(charge * 2.5f, 2));
            range->setScaleX(charge / 100 * 3);
            range->setFlipX(k % 2 == 0);
            view->setPosition(CCPoint(-charge * 8, 0));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
}

}  // namespace

BENCHMARK(BM_BattleAim_ChargeDrag)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_Reference_PlainNodes)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);

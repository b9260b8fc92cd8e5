// The aiming drag of the battle HUD: one finger drag of 120 moves over the player's unit, each
// move redrawing the 60-dot trajectory in place (ScDrawCubicBezier), updating the charge bar
// and the range bar (updateXuli), which through the unit lights the dots up to the charge and
// restarts the march (updateBzDrawNode). Against the same number of position, colour and
// texture-rectangle changes on 60 plain sprites in a loop. Target: within 2x.
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleHudFixture.h"
#include "CCSprite.h"
#include "support/BattleHudGround.h"

using namespace core2d;

namespace {

constexpr int kDots = 60;
constexpr int kMoves = 120;

class HudGround : public vqbench::HudGround<vqtest::BattleHudFixture> {
public:
    CFighter* player() { return unit; }
};

void BM_BattleHud_Drag(benchmark::State& state)
{
    HudGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    CFighter* unit = ground.player();
    unit->getFighterInfo().attackDistance = kDots * 60;
    BattleUIMge* hud = BattleUIMge::getSingleton();
    const CCPoint p0(0, 0), p2(2520, -40), p3(3600, 0);
    hud->ScDrawCubicBezier(p0, CCPoint(1260, 40), p2, p3, kDots, 0, unit);
    hud->createXuli();
    for (auto _ : state) {
        for (int k = 0; k < kMoves; ++k) {
            hud->ScDrawCubicBezier(p0, CCPoint(1260, static_cast<float>(k % 40)), p2, p3, kDots, 0, unit);
            hud->updateXuli(20.0f + 0.5f * static_cast<float>(k));
        }
        state.PauseTiming();
        state.ResumeTiming();
    }
}

void BM_Reference_SixtySprites(benchmark::State& state)
{
    HudGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    // The HUD's own dot picture, found as the HUD finds it.
    CCTexture2D* texture = vqbench::bundleTexture("img/img1395.png");
    if (!texture) {
        state.SkipWithError("no dot picture");
        return;
    }
    CCNode* holder = CCNode::node();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < kDots; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(texture);
        holder->addChild(sprite);
        sprites.push_back(sprite);
    }
    for (auto _ : state) {
        for (int k = 0; k < kMoves; ++k)
            for (int i = 0; i < kDots; ++i) {
                CCSprite* s = sprites[static_cast<size_t>(i)];
                s->setPosition(CCPoint(static_cast<float>(i * 6), static_cast<float>((i + k) % 40)));
                s->setColor(ccc3(255, static_cast<uint8_t>(i * 4), 255));
                s->setOpacity(static_cast<uint8_t>(200 - i));
                s->setTextureRect(CCRect(0, 0, static_cast<float>(1 + (i + k) % 6), 6));
            }
    }
}

}  // namespace

BENCHMARK(BM_BattleHud_Drag)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_Reference_SixtySprites)->Unit(benchmark::kMicrosecond)->MinTime(1);

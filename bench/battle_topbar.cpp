// The open top bar of the player's turn: 60 minimap marks (59 monsters and the player's unit),
// each blinking on its own random rhythm of 0.1 to 0.199 s (each blink finds its mark by its
// tag path under the bar and runs the next one), for 600 scheduler frames of 1/60 s. Against 60
// plain sprites toggled on the same rhythm by the same kind of delayed call. Target: within 2x.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleHudFixture.h"
#include "BattleRandom.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "PngWriter.h"
#include "support/BattleHudGround.h"

using namespace core2d;

namespace {

constexpr int kMarks = 60;
constexpr int kFrames = 600;

// The HUD's ground with 59 monsters on the map.
class TopBarGround : public vqbench::HudGround<vqtest::BattleHudFixture> {
protected:
    bool ready() override
    {
        for (const char* name : {"newimg/littlemap1.pn", "newimg/littlemap2.pn", "newimg/littlemap4.pn"})
            bundle.write(std::string("common/") + name, vqfixture::pngRGBA(4, 4, std::vector<uint8_t>(64, 200)));
        for (int i = 0; i < kMarks - 1; ++i)
            addUnit(kGreenUnit, 100 + i, CFighter::kTypeMonster, i % 30, i / 30 + 2);
        return true;
    }
};

void BM_TopBar_Blinking(benchmark::State& state)
{
    TopBarGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    BattleUIMge* hud = BattleUIMge::getSingleton();
    hud->showPvPPrepare();
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    for (int f = 0; f < 30; ++f)  // the bar is in, every mark blinks
        scheduler->tick(1.0f / 60);
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            scheduler->tick(1.0f / 60);
}

// One plain sprite's blink: toggle, then the same delayed call again.
class Blinker : public CCObject {
public:
    void blink(CCNode* sprite)
    {
        sprite->setIsVisible(!sprite->getIsVisible());
        const float next = static_cast<float>(battleVisualRandom() % 100 + 100) / 1000.0f;
        sprite->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(next),
                                              CCCallFuncN::actionWithTarget(this, callfuncN_selector(Blinker::blink)),
                                              nullptr));
    }
};

void BM_Reference_SixtyToggledSprites(benchmark::State& state)
{
    TopBarGround ground;
    if (!ground.open()) {
        state.SkipWithError("no battle ground");
        return;
    }
    CCTexture2D* texture = vqbench::bundleTexture("newimg/littlemap4.png");
    if (!texture) {
        state.SkipWithError("no mark picture");
        return;
    }
    CCNode* holder = CCNode::node();
    holder->retain();
    holder->onEnter();
    auto* blinker = new Blinker();
    for (int i = 0; i < kMarks; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(texture);
        holder->addChild(sprite, 0, 13 + i);
        blinker->blink(sprite);
    }
    CCScheduler* scheduler = CCScheduler::sharedScheduler();
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            scheduler->tick(1.0f / 60);
    holder->onExit();
    holder->removeAllChildrenWithCleanup(true);
    holder->release();
    blinker->release();
}

}  // namespace

BENCHMARK(BM_TopBar_Blinking)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_Reference_SixtyToggledSprites)->Unit(benchmark::kMicrosecond)->MinTime(1);

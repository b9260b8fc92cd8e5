// One frame of the action manager with 1000 nodes, each in an endless cycle of a sequence (a
// move, a scale, a wait, a call-back), against a plain loop that computes the same positions
// and scales from each node's clock.
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionManager.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCAutoreleasePool.h"
#include "CCNode.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"

using namespace core2d;

namespace {

constexpr int kNodes = 1000;
constexpr float kFrame = 1.0f / 60;

struct Counter : CCObject {
    void reached(CCNode*) { ++calls; }
    int calls = 0;
};

void BM_ActionManagerFrame(benchmark::State& state)
{
    CCActionManager* manager = CCActionManager::sharedManager();
    Counter counter;
    std::vector<CCNode*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        CCNode* node = CCNode::node();
        node->retain();
        node->onEnter();
        node->runAction(CCRepeatForever::actionWithAction(static_cast<CCActionInterval*>(CCSequence::actions(
            CCMoveTo::actionWithDuration(1, ccp(100, 50)), CCScaleTo::actionWithDuration(0.5f, 2),
            CCDelayTime::actionWithDuration(0.1f),
            CCCallFuncN::actionWithTarget(&counter, callfuncN_selector(Counter::reached)), NULL))));
        nodes.push_back(node);
    }
    CCPoolManager::getInstance()->pop();
    for (auto _ : state)
        manager->update(kFrame);
    state.SetItemsProcessed(state.iterations() * kNodes);
    benchmark::DoNotOptimize(counter.calls);
    for (CCNode* node : nodes) {
        node->onExit();
        node->release();
    }
    CCActionManager::purgeSharedManager();
    CCScheduler::purgeSharedScheduler();
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

// The same motion as plain data: each node's clock picks the stage of its cycle.
struct PlainNode {
    float clock = 0, x = 0, y = 0, scale = 1;
    float startX = 0, startY = 0, startScale = 1;
    int calls = 0;
};

void BM_Reference_PlainCycle(benchmark::State& state)
{
    std::vector<PlainNode> nodes(kNodes);
    for (auto _ : state) {
        for (PlainNode& n : nodes) {
            n.clock += kFrame;
            if (n.clock >= 1.6f) {
                n.clock -= 1.6f;
                ++n.calls;
                n.startX = n.x, n.startY = n.y, n.startScale = n.scale;
            }
            if (n.clock < 1) {
                n.x = n.startX + (100 - n.startX) * n.clock;
                n.y = n.startY + (50 - n.startY) * n.clock;
            } else if (n.clock < 1.5f) {
                n.scale = n.startScale + (2 - n.startScale) * std::min(1.0f, (n.clock - 1) / 0.5f);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    benchmark::DoNotOptimize(nodes.data());
}
BENCHMARK(BM_Reference_PlainCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

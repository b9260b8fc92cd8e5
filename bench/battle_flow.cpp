// The battle manager's questions of the map that every frame of a flying shot asks: which map
// object's collider meets the shot (getCollisionBoneMapobj) and which gold object lies within
// its pick-up range of the player (getGoldattackobj), over a map of 300 such elements of which
// none answers, against a flat vector scan of the same rectangles (the elements' boxes taken
// beforehand) and of the same distances (positions and ranges taken beforehand).
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleFixture.h"
#include "MapobjFighter.h"
#include "support/BattleHudGround.h"

using namespace core2d;

namespace {

constexpr int kElements = 300;

class FlowGround : public vqbench::HudGround<vqtest::BattleFixture> {
public:
    // kElements map objects (or gold objects) over the map and the player's unit in a corner.
    bool open(int type)
    {
        elementType = type;
        return HudGround::open();
    }

    CFighter* player = nullptr;
    std::vector<CFighter*> elements;
    std::vector<CCRect> boxes;
    std::vector<CCPoint> positions;

protected:
    bool ready() override
    {
        const int type = elementType;
        player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 29, 19);
        for (int i = 0; i < kElements; ++i) {
            const int col = i % 25, row = i / 25;
            if (type == CFighter::kTypeGold) {
                MapGoldObjInfo gold;
                gold.value0 = 1;
                gold.collectRadius = 10;
                gold.armature = kGreenUnit;
                gold.action = "stand";
                gold.id = 60000000 + i;
                gold.cellX = col, gold.cellY = row;
                MapobjFighter* item = MapobjFighter::createItemobj(gold);
                if (!item)
                    return false;
                item->setType(CFighter::kTypeGold);
                scene->addElement(item);
                elements.push_back(item);
            } else {
                elements.push_back(addUnit(kGreenUnit, 1000 + i, type, col, row));
            }
        }
        frames(1);  // drawn once: the colliders hold their vertices
        for (CFighter* e : elements) {
            boxes.push_back(e->boundingBox());
            positions.push_back(e->getPosition());
        }
        return true;
    }

private:
    int elementType = 0;
};

// Far from every element.
const CCRect kShot(29 * 32 - 4, 19 * 32 - 4, 8, 8);

void BM_CollisionBoneMapobj(benchmark::State& state)
{
    FlowGround ground;
    if (!ground.open(CFighter::kTypeMapObject)) {
        state.SkipWithError("no offscreen GL context, or the map objects cannot be made");
        return;
    }
    BattleMge* battle = BattleMge::getSingleton();
    for (auto _ : state)
        benchmark::DoNotOptimize(battle->getCollisionBoneMapobj(kShot));
    if (battle->getCollisionBoneMapobj(kShot))
        state.SkipWithError("the shot met an object");
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_CollisionBoneMapobj);

void BM_Reference_FlatRectangleScan(benchmark::State& state)
{
    FlowGround ground;
    if (!ground.open(CFighter::kTypeMapObject)) {
        state.SkipWithError("no offscreen GL context, or the map objects cannot be made");
        return;
    }
    for (auto _ : state) {
        const CCRect* found = nullptr;
        for (const CCRect& box : ground.boxes)
            if (CCRect::CCRectIntersectsRect(box, kShot)) {
                found = &box;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Reference_FlatRectangleScan);

void BM_GoldAttackObj(benchmark::State& state)
{
    FlowGround ground;
    if (!ground.open(CFighter::kTypeGold)) {
        state.SkipWithError("no offscreen GL context, or the gold cannot be made");
        return;
    }
    BattleMge* battle = BattleMge::getSingleton();
    battle->itemsEaten = 0;
    for (auto _ : state)
        battle->getGoldattackobj(ground.player);
    if (battle->itemsEaten != 0)
        state.SkipWithError("the player took gold");
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_GoldAttackObj);

void BM_Reference_FlatDistanceScan(benchmark::State& state)
{
    FlowGround ground;
    if (!ground.open(CFighter::kTypeGold)) {
        state.SkipWithError("no offscreen GL context, or the gold cannot be made");
        return;
    }
    const CCPoint at = ground.player->getPosition();
    for (auto _ : state) {
        int found = -1;
        for (size_t i = 0; i < ground.positions.size(); ++i) {
            const CCPoint& p = ground.positions[i];
            if (static_cast<int>(std::hypot(p.x - at.x, p.y - at.y)) <= 10) {
                found = static_cast<int>(i);
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Reference_FlatDistanceScan);

}  // namespace

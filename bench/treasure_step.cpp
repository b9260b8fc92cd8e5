// One collision step of the treasure battle's torpedo on a map with 20 live waves of gold (four
// pieces each) and 25 boxes, none of them in reach of the point: the manager walks the map
// scene's elements for the first gold piece and the first box in reach. The reference scans the
// same points and radii, copied into a flat vector, with the same truncated-distance tests.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleFixtureWriter.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionScreen.h"
#include "MapobjFighter.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "SCArmatureDataLoadManager.h"
#include "SCPath.h"
#include "support/BenchGL.h"

using namespace core2d;
namespace fs = std::filesystem;

namespace {

constexpr int kWaves = 20, kPiecesPerWave = 4, kBoxes = 25;

// The map scene under the running scene and the armature "piece" loaded from a temporary
// bundle; made once for the executable.
QZMainScene* treasureMap()
{
    static QZMainScene* scene = []() -> QZMainScene* {
        if (!vqbench::openHeadlessView(CCEGLViewConfig()))
            return nullptr;
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(kCCDirectorProjection2D);
        director->runWithScene(CCScene::node());
        director->mainLoop();
        std::string folder = (fs::temp_directory_path() / "treasure-step-bench-XXXXXX").string();
        vqfixture::BattleUnitArmature piece;
        piece.name = "piece";
        piece.movements = {"piece_01"};
        piece.size = 12;
        if (!mkdtemp(folder.data()) || !vqfixture::writeBattleUnitArmature(folder, piece))
            return nullptr;
        CCFileUtils::setBundlePath(folder);
        VIZeridu::SCPath::purgeSingleton();
        VIZeridu::SCPath::getSingleton();
        const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf("piece");
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync("piece", nullptr, nullptr);
        QZMainScene* map = QZMainScene::node();
        director->getRunningScene()->addChild(map, 0, CMapMgr::MAP_SCENE_TAG);
        return map;
    }();
    return scene;
}

struct Field {
    QZMainScene* scene = nullptr;
    std::vector<CCPoint> points;
    std::vector<int> reaches;  // the truncated reach of each point's kind
    std::vector<int> kinds;

    bool build()
    {
        scene = treasureMap();
        if (!scene)
            return false;
        MapGoldObjInfo record;
        record.id = 60000000;
        record.armature = "piece";
        record.action = "piece_01";
        const int goldReach = static_cast<int>(AutoPos_X(50)), boxReach = static_cast<int>(AutoPos_X(100));
        const auto add = [&](int type, const CCPoint& at) {
            MapobjFighter* object = MapobjFighter::createItemobj(record);
            if (!object)
                return false;
            object->setType(type);
            scene->addElement(object);
            object->setPosition(at);
            points.push_back(at);
            reaches.push_back(type == CFighter::kTypeGold ? goldReach : boxReach);
            kinds.push_back(type);
            return true;
        };
        for (int w = 0; w < kWaves; ++w)
            for (int i = 0; i < kPiecesPerWave; ++i)
                if (!add(CFighter::kTypeGold, CCPoint(2000.0f + w * 300 + i * 32, 300.0f + i * 16)))
                    return false;
        for (int b = 0; b < kBoxes; ++b)
            if (!add(CFighter::kTypeTreasureBox, CCPoint(2000.0f + b * 110, 40)))
                return false;
        Profitbattle::getSingleton()->setIsProfitbattle(true);
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        return true;
    }
    ~Field()
    {
        Profitbattle::purgeSingleton();
        if (scene)
            scene->removeAllElements();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
};

// The torpedo's two points, far from everything.
const CCPoint kWays[2] = {CCPoint(100, 300), CCPoint(101, 300)};

void BM_TreasureCollisionStep(benchmark::State& state)
{
    Field field;
    if (!field.build()) {
        state.SkipWithError("no offscreen GL context or armature data");
        return;
    }
    Profitbattle* treasure = Profitbattle::getSingleton();
    int turn = 0;
    for (auto _ : state) {
        treasure->setCollisionPosition(kWays[turn ^= 1]);
        benchmark::DoNotOptimize(treasure->getGoldTaken());
    }
    if (treasure->getGoldTaken() != 0)
        state.SkipWithError("something was in reach");
    state.SetItemsProcessed(state.iterations() * (kWaves * kPiecesPerWave + kBoxes));
}
BENCHMARK(BM_TreasureCollisionStep);

// The same tests over plain points: the first gold piece and the first box within their reach.
void BM_Reference_FlatPointScan(benchmark::State& state)
{
    Field field;
    if (!field.build()) {
        state.SkipWithError("no offscreen GL context or armature data");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        const CCPoint q = kWays[turn ^= 1];
        int gold = -1, box = -1;
        for (size_t i = 0; i < field.points.size(); ++i) {
            int& found = field.kinds[i] == CFighter::kTypeGold ? gold : box;
            if (found >= 0)
                continue;
            const float dx = field.points[i].x - q.x, dy = field.points[i].y - q.y;
            if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= field.reaches[i])
                found = static_cast<int>(i);
        }
        benchmark::DoNotOptimize(gold);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * (kWaves * kPiecesPerWave + kBoxes));
}
BENCHMARK(BM_Reference_FlatPointScan);

}  // namespace

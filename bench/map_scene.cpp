// The world map's map scene. A frame of a 60 x 30-cell map (32-point cells) with 50 elements
// (each a 16 x 16 textured quad) drawn by the game's map scene (QZMainScene) against the
// engine's own map scene (SCMainScene) on the same map; each frame clears, visits the scene and
// waits for the GPU. And a map launch by the map manager, from lualaunchMap until the map scene
// reports launchMapFinish (the tileset loading on the texture loader, the background picture,
// the layers, the stage battle's start), against parsing the same TMX file and decoding the
// same tileset and 1024 x 512 background PNGs. The map is released between launches (not
// timed), so that every launch loads both pictures afresh, as a launch after a battle does.
// Targets: within 1.1x and within 1.5x.
#include <GLES/gl.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BattleFixtureWriter.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCScheduler.h"
#include "CCTextureCache.h"
#include "CCTMXXMLParser.h"
#include "CMapMgr.h"
#include "QZMainScene.h"
#include "SCMainScene.h"
#include "SCPath.h"
#include "support/BenchGL.h"

using namespace core2d;
namespace fs = std::filesystem;

namespace {

constexpr int kMapId = 7;
constexpr int kBackgroundId = 70;
constexpr int kCols = 60;
constexpr int kRows = 30;
constexpr int kCell = 32;
constexpr int kElements = 50;

// A 16 x 16 white quad at its map position.
class QuadElement : public VIZeridu::SCSceneElement {
public:
    static QuadElement* create(float x, float y)
    {
        auto* element = new QuadElement();
        element->autorelease();
        element->setPosition(CCPoint(x, y));
        return element;
    }
    void draw() override
    {
        const float x = getPosition().x, y = kRows * kCell - getPosition().y;
        const GLfloat vertices[] = {x, y, x + 16, y, x, y + 16, x + 16, y + 16};
        static const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDisableClientState(GL_COLOR_ARRAY);
        glBindTexture(GL_TEXTURE_2D, vqbench::whiteTexture<16>()->getName());
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_COLOR_ARRAY);
    }
};

// The map and its pictures in a writable folder, the view and the map manager's game scene.
struct Ground {
    fs::path root;
    std::string map, tileset, background;
    bool ok = false;

    Ground()
    {
        // The allocator's thresholds fixed: left to adjust themselves, they settle in some
        // processes on giving the launch's picture buffers (2 MB each) back to the system after
        // every launch and faulting them in again at the next, which tripled the launch in those
        // processes while the reference, whose buffers stayed in the heap, kept its time.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        std::string pattern = (fs::temp_directory_path() / "map-scene-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root = pattern;
        CCFileUtils::setBundlePath((root / "bundle").string());
        CCFileUtils::setDocumentsPath((root / "data").string());
        VIZeridu::SCPath::purgeSingleton();
        const std::string writable = VIZeridu::SCPath::getSingleton()->getWritablePath().str();
        vqfixture::BattleMap m;
        m.name = std::to_string(kMapId);
        m.cols = kCols;
        m.rows = kRows;
        m.tile = kCell;
        m.masked = {{3, 3}};  // a second layer
        const uint8_t rgb[3] = {30, 200, 60};
        map = vqfixture::writeBattleMap(writable, m);
        tileset = writable + "common/map/" + m.name + "_tiles.pn";
        background = vqfixture::writeMapBackground(writable, kBackgroundId, 1024, 512, rgb);
        CCEGLViewConfig config;
        config.screenScale = 1;
        if (map.empty() || background.empty() || !vqbench::openHeadlessView(config))
            return;
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        ok = CMapMgr::getSingleton()->init();
        CCDirector::sharedDirector()->mainLoop();  // the game scene runs from its first frame
    }
    ~Ground() { fs::remove_all(root); }
};

Ground& ground()
{
    static Ground g;
    return g;
}

// Runs scheduler ticks (the texture loader's results arrive on one) until done.
template <class Done>
bool pump(Done done)
{
    for (int i = 0; i < 2000000 && !done(); ++i)
        CCScheduler::sharedScheduler()->tick(1.0f / 60);
    return done();
}

template <class Scene>
Scene* loadedScene(Scene* scene)
{
    scene->retain();
    if (!scene->launchMap(ground().map.c_str()) || !pump([scene] { return scene->getChildrenCount() > 0; }))
        return nullptr;
    for (int i = 0; i < kElements; ++i)
        scene->addElement(QuadElement::create(40.0f + (i % 10) * 90, 40.0f + (i / 10) * 110));
    return scene;
}

template <class Scene>
void drawFrames(benchmark::State& state, Scene* scene)
{
    if (!ground().ok || !scene) {
        state.SkipWithError("no map or no offscreen GL context");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->visit();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_QZMainScene_Frame(benchmark::State& state)
{
    static QZMainScene* scene = ground().ok ? loadedScene(QZMainScene::node()) : nullptr;
    drawFrames(state, scene);
}

void BM_Reference_SCMainScene_Frame(benchmark::State& state)
{
    static VIZeridu::SCMainScene* scene = ground().ok ? loadedScene(VIZeridu::SCMainScene::layer()) : nullptr;
    drawFrames(state, scene);
}

void BM_CMapMgr_LaunchToFinish(benchmark::State& state)
{
    if (!ground().ok) {
        state.SkipWithError("no map or no offscreen GL context");
        return;
    }
    CMapMgr* maps = CMapMgr::getSingleton();
    for (auto _ : state) {
        maps->lualaunchMap(1, kMapId, "bench", 5, kBackgroundId);
        QZMainScene* scene = maps->getQZMainScene();
        if (!scene || !pump([scene] { return scene->getIsLaunchMapFinish(); }) || !maps->getBackImg()) {
            state.SkipWithError("the map never loaded");
            break;
        }
        state.PauseTiming();
        maps->releaseObj();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        // The launch's purge of unused textures would keep the tileset, which the released
        // map's mask layer still holds, and the next launch would take it from the cache at
        // once. Out of the cache, it is decoded afresh on the loader thread.
        CCTextureCache::sharedTextureCache()->removeTextureForKey(ground().tileset.c_str());
        state.ResumeTiming();
    }
}

bool decode(const char* path)
{
    CCFileData data(path, "rb");
    CCImage image;
    return data.getBuffer() && image.initWithImageData(data.getBuffer(), static_cast<int>(data.getSize()),
                                                       kCCImageFormatPNG);
}

void BM_Reference_ParseTMXAndDecodePictures(benchmark::State& state)
{
    if (!ground().ok) {
        state.SkipWithError("no map");
        return;
    }
    for (auto _ : state) {
        CCTMXMapInfo* info = CCTMXMapInfo::formatWithTMXFile(ground().map.c_str());
        if (!info || !decode(ground().tileset.c_str()) || !decode(ground().background.c_str()))
            state.SkipWithError("the files were not read");
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
}

}  // namespace

BENCHMARK(BM_QZMainScene_Frame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Reference_SCMainScene_Frame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CMapMgr_LaunchToFinish)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Reference_ParseTMXAndDecodePictures)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

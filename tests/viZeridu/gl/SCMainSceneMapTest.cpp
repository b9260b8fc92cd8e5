/*
 * Tests how the main scene loads a TMX map. It checks which named layers become its children and
 * at what z order, which stay in the map only as masks, and how animation entries become scene
 * elements. It also covers the parallax of background layers and the Lua handlers for finish and
 * error. Maps are written with fullMap and writeMap, and launches are pumped until the Recorder
 * counts a finish or a failure. Relaunching detaches the old layers at once, and reports from a
 * map already replaced change nothing.
 */
#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCTMXLayer.h"
#include "MapSceneFixture.h"

using namespace core2d;
using VIZeridu::SCMainScene;
using vqtest::TmxLayer;

namespace {

// The full map is 30 columns by 4 rows of 32-pixel cells, 960 by 128 pixels.
constexpr int kCols = 30, kRows = 4, kTile = 32;

// Builds a layer's gids in row-major order at y * kCols + x, with 1 in each listed cell and 0
// elsewhere.
std::vector<uint32_t> cells(std::initializer_list<std::pair<int, int>> filled)
{
    std::vector<uint32_t> gids(kCols * kRows, 0);
    for (auto [x, y] : filled)
        gids[y * kCols + x] = 1;
    return gids;
}

// Tiles in the first `reach` columns of every row.
std::vector<uint32_t> reaching(int reach)
{
    // Same layout as cells(); a reach of 30 fills whole rows and 15 fills half of each.
    std::vector<uint32_t> gids(kCols * kRows, 0);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < reach; ++x)
            gids[y * kCols + x] = 1;
    return gids;
}

class MainSceneMapTest : public vqtest::MapSceneFixture {
protected:
    void TearDown() override
    {
        // Each scene came from new with one reference held here.
        for (SCMainScene* s : scenes)
            s->release();
        // Objects the scenes autoreleased are freed before the map fixture tears down.
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        vqtest::MapSceneFixture::TearDown();
    }
    Recorder* scene()
    {
        scenes.push_back(new Recorder());
        // Every entry is created as a Recorder, so the downcast is exact.
        return static_cast<Recorder*>(scenes.back());
    }
    std::string fullMap(const std::string& name)
    {
        const int g = 49101;
        // The sheet group is written before the map whose animation entries name it.
        writeSheetGroup(g);
        // Each entry is a layer name, its gids and its animation entries; only fx-a and fx-b carry
        // animations, and the test below expects only fx-a's two to become elements.
        return writeMap(name, kCols, kRows, kTile,
                        {{"background1", reaching(kCols), {}},
                         {"background2", reaching(15), {}},
                         {"background4", {}, {}},
                         {"fx-a", cells({}), {animationEntry(g, 1, 64, 96), animationEntry(g, 1, 10, 20)}},
                         {"floor1", {}, {}},
                         {"fx-b", cells({}), {animationEntry(g, 1, 200, 40)}},
                         {"object1", cells({{3, 1}}), {}},
                         {"front1", cells({{1, 1}}), {}},
                         {"mask", cells({{5, 0}, {5, 1}, {5, 2}}), {}},
                         {"object-mask", cells({{7, 3}}), {}},
                         {"unused", {}, {}}});
    }
    std::vector<SCMainScene*> scenes;
};

}  // namespace

TEST_F(MainSceneMapTest, BuildsNamedLayersMasksElementsAndCallsTheFinishHandler)
{
    // The Lua state outlives a test, so the global is reset first.
    luaL_dostring(L, "heard = nil");
    Recorder* s = scene();
    s->luaSetSelectorOnLaunchMapFinish(handler("return function(f) heard = f end"));
    const std::string path = fullMap("full.tmx");
    ASSERT_TRUE(launch(s, path));
    ASSERT_EQ(s->finished, 1);
    // The finish handler is given the map's path.
    EXPECT_EQ(global("heard"), path);
    CCTMXTiledMap* map = s->getMap();
    ASSERT_NE(map, nullptr);

    struct Z { const char* name; int z; };
    // Backgrounds, floor and objects get z from -255 upward in that order; front1 goes above the
    // scene at 1.
    for (const Z& c : {Z{"background1", -255}, Z{"background2", -254}, Z{"floor1", -253}, Z{"object1", -252},
                       Z{"front1", 1}}) {
        CCTMXLayer* layer = map->layerNamed(c.name);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->getParent(), s) << c.name;
        EXPECT_EQ(layer->getZOrder(), c.z) << c.name;
    }
    // These layers are loaded into the map but never attached to the scene.
    for (const char* name : {"background4", "mask", "object-mask", "unused"}) {
        ASSERT_NE(map->layerNamed(name), nullptr) << name;
        EXPECT_EQ(map->layerNamed(name)->getParent(), nullptr) << name;
    }
    // The scene's only children are the five layers listed above.
    EXPECT_EQ(s->getChildren()->count(), 5u);

    // Only the first record's entries: two animations at their pixel positions.
    ASSERT_EQ(s->elementCount(), 2u);
    auto* first = static_cast<VIZeridu::SCSceneElement*>(s->arrayOfElement()->getVector()[0]);
    EXPECT_EQ(vqtest::show(first->getPosition()), vqtest::show(CCPoint(64, 96)));

    // The mask cells are (5,0), (5,1) and (5,2); column 500 is out of range and answers false.
    EXPECT_TRUE(s->isPassMaskCell(5, 1));
    EXPECT_FALSE(s->isPassMaskCell(4, 1));
    EXPECT_FALSE(s->isPassMaskCell(500, 1));
    // x 191.9 is still column 5 (160 up to 192) and y 64 is row 2; x 192 starts column 6.
    EXPECT_TRUE(s->isPassMaskPos(CCPoint(5 * 32 + 31.9f, 2 * 32)));
    EXPECT_FALSE(s->isPassMaskPos(CCPoint(6 * 32, 2 * 32)));
    EXPECT_TRUE(s->isObjectMaskCell(7, 3));
    // (5,0) is in the pass mask but not in the object mask.
    EXPECT_FALSE(s->isObjectMaskPos(CCPoint(5 * 32, 0)));

    EXPECT_EQ(vqtest::show(s->getMapSize()), vqtest::show(CCSize(960, 128)));
    EXPECT_EQ(vqtest::show(s->getCellSize()), vqtest::show(CCSize(32, 32)));
    EXPECT_TRUE(s->getIsTouchEnabled());

    // Full width scrolls with the scene; one window wide stays still on screen.
    EXPECT_EQ(s->getUsedWidth(0), 960);
    // A layer as wide as the map has factor 0, and background2's 15 columns (480 pixels) give
    // factor 1.
    EXPECT_EQ(s->getParallaxFactor(0), 0.0f);
    EXPECT_EQ(s->getUsedWidth(1), 480);
    EXPECT_EQ(s->getParallaxFactor(1), 1.0f);
    s->setPosition(CCPoint(-200, 0));
    // With factor 1 the layer moves against the scene: 200 for the scene's -200, plus the anchor
    // times the map width; at factor 0 it stays at 0.
    EXPECT_EQ(map->layerNamed("background1")->getPosition().x, 0.0f);
    EXPECT_EQ(map->layerNamed("background2")->getPosition().x, 200.0f + s->getAnchorPoint().x * 960);

    // Relaunching takes every layer of the old map away before the new one loads.
    CCTMXLayer* oldFloor = map->layerNamed("floor1");
    // Retained so its parent can still be checked once the old map is gone.
    oldFloor->retain();
    ASSERT_TRUE(s->launchMap(writeMap("small.tmx", 2, 2, kTile, {{"floor1", {}, {}}}).c_str()));
    // By the time launchMap returns, the old layers are detached and the elements cleared, before
    // the new map finishes loading.
    EXPECT_EQ(oldFloor->getParent(), nullptr);
    EXPECT_EQ(s->elementCount(), 0u);
    oldFloor->release();
    // The second finish only comes after the new map loads; its one layer is then the only child.
    ASSERT_TRUE(pumpUntil([s] { return s->finished == 2; }));
    ASSERT_EQ(s->getChildren()->count(), 1u);
    EXPECT_EQ(s->getChildren()->objectAtIndex(0), s->getMap()->layerNamed("floor1"));
}

TEST_F(MainSceneMapTest, MissingTilesetReportsTheErrorWithTheFile)
{
    luaL_dostring(L, "err = nil");
    Recorder* s = scene();
    s->luaSetSelectorOnLaunchMapError(handler("return function(a, b) err = a .. '|' .. b end"));
    const std::string path = writeMap("broken.tmx", 2, 2, kTile, {{"floor1", {}, {}}}, false);
    bundle.write("map/tiles.pn", "");  // an empty image file
    // The tileset image named by the map is an empty file, so loading fails.
    launch(s, path);
    EXPECT_EQ(s->failed, 1);
    EXPECT_EQ(s->failedFile, path);
    // The error handler gets a fixed message and the map path, joined here with |.
    EXPECT_EQ(global("err"), "load map data error!|" + path);
    EXPECT_EQ(s->getChildren() ? s->getChildren()->count() : 0u, 0u);
    EXPECT_NE(s->getMap(), nullptr);  // the failed map stays held
    // A failed map masks nothing.
    EXPECT_FALSE(s->isPassMaskPos(CCPoint(1, 1)));
}

TEST_F(MainSceneMapTest, ReportsOfAReplacedMapAreIgnored)
{
    Recorder* s = scene();
    ASSERT_TRUE(s->launchMap(fullMap("a.tmx").c_str()));
    CCTMXTiledMap* stale = s->getMap();
    stale->retain();
    ASSERT_TRUE(s->launchMap(writeMap("b.tmx", 2, 2, kTile, {{"floor1", {}, {}}}).c_str()));
    // Callbacks naming the replaced map change no counts and add no children.
    s->onTMXMapLoadSuccess(stale);
    s->onTMXMapLoadFailed(stale);
    EXPECT_EQ(s->finished, 0);
    EXPECT_EQ(s->failed, 0);
    EXPECT_EQ(s->getChildren() ? s->getChildren()->count() : 0u, 0u);
    stale->release();
    ASSERT_TRUE(pumpUntil([s] { return s->finished == 1; }));
    // The map that finishes is the second one, which is 2 columns wide.
    EXPECT_EQ(s->getMap()->getMapSize().width, 2.0f);
}

TEST_F(MainSceneMapTest, MapsWithoutWidthOrSubPointCellsAnswerSafely)
{
    Recorder* s = scene();
    // Without a map nothing is masked.
    EXPECT_FALSE(s->isPassMaskPos(CCPoint(10, 10)));
    EXPECT_FALSE(s->isPassMaskCell(0, 0));
    // A map with zero columns.
    ASSERT_TRUE(launch(s, writeMap("thin.tmx", 0, 2, kTile, {{"background1", {}, {}}, {"mask", {}, {}}})));
    // At zero width the factor is 0.
    EXPECT_EQ(s->getParallaxFactor(0), 0.0f);
    // 0.0f / 0.0f is NaN, and a NaN position answers false.
    EXPECT_FALSE(s->isPassMaskPos(CCPoint(0.0f / 0.0f, 5)));
    s->removeMap();
    EXPECT_EQ(s->getMap(), nullptr);
}

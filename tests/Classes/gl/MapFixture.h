// The world map on the battle ground: the map manager makes its own map scene by launching maps
// written into the data folder ("common/map/<id>.tmx", cells of 32 points, and the background
// "common/map/<bg>.jp"), undefined script globals note their names, and touches go through the
// view as the player's fingers would (view points, origin top left).
//
//     class MyTest : public vqtest::MapFixture {};
//     TEST_F(MyTest, Something) {
//         writeMap(kMap);
//         ASSERT_EQ(launch(kMap, 0), 1);   // waits until the map has loaded
//         begin(100, 50);                  // a finger down
//     }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "BattleFixtureWriter.h"
#include "CCEGLView.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "NotedLuaGlobals.h"
#include "TableParser.h"

namespace vqtest {

class MapFixture : public BattleFixture {
protected:
    // A 30 x 20 map (960 x 640 points, twice the window each way) and a background.
    static constexpr int kMap = 7;
    static constexpr int kBackground = 70;
    static constexpr Rgba kGreenBackground{30, 200, 60, 255};

    void SetUp() override
    {
        BattleFixture::SetUp();
        // The manager makes its own map scene: the ground's goes.
        scene->removeFromParentAndCleanup(true);
        scene = nullptr;
        ok(noteUndefinedGlobals());
        CMapMgr::setMessageShower([](const char* text) { showMessage(text, 3); });
    }
    void TearDown() override
    {
        ok("setmetatable(_G, nil)");
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        Hero::purgeSingleton();
        BattleFixture::TearDown();
    }

    CMapMgr* maps() { return CMapMgr::getSingleton(); }
    // Where downloaded resources go; the lookup tries it before the bundle.
    std::string writable() const { return data.path() + "/MyGameRes"; }
    void writeMap(int id, int cols = 30, int rows = 20)
    {
        vqfixture::BattleMap map;
        map.name = std::to_string(id);
        map.cols = cols;
        map.rows = rows;
        ASSERT_FALSE(vqfixture::writeBattleMap(writable(), map).empty());
    }
    void writeBackground(int id, int width, int height, Rgba c = kGreenBackground)
    {
        const uint8_t rgb[3] = {c.r, c.g, c.b};
        ASSERT_FALSE(vqfixture::writeMapBackground(writable(), id, width, height, rgb).empty());
    }
    // Launches the map and runs frames until it has loaded; the launch's result.
    int launch(int mapId = kMap, int bgId = kBackground, int copyId = 1, int layout = 5)
    {
        const int launched = maps()->lualaunchMap(copyId, mapId, "bay", layout, bgId);
        awaitMap();
        return launched;
    }
    void awaitMap()
    {
        scene = maps()->getQZMainScene();
        if (scene) {
            EXPECT_TRUE(pumpUntil([this] { return scene->getIsLaunchMapFinish(); })) << "the map never loaded";
        }
    }
    std::vector<std::string> luaCalls() { return notedGlobals(L); }

    // Fingers on the view, in view points; ids tell fingers apart.
    void begin(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesBegin, {{x, y, id}}); }
    void move(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesMove, {{x, y, id}}); }
    void end(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesEnd, {{x, y, id}}); }
    struct Finger {
        float x, y;
        int64_t id;
    };
    void touch(void (core2d::CCEGLView::*phase)(int, const int64_t[], const float[], const float[]),
               const std::vector<Finger>& fingers)
    {
        std::vector<int64_t> ids;
        std::vector<float> xs, ys;
        for (const Finger& f : fingers) {
            ids.push_back(f.id);
            xs.push_back(f.x);
            ys.push_back(f.y);
        }
        (view().*phase)(static_cast<int>(fingers.size()), ids.data(), xs.data(), ys.data());
    }
};

}  // namespace vqtest

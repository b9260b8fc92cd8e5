// Tiled maps on a running director: tileset images written beside the map under the names
// they ship with, a delegate that records what it hears, and frames run until it heard it.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCTMXLayer.h"
#include "CCTMXTiledMap.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "TestDir.h"
#include "WaitUntil.h"
#include "../ImageTestFixtures.h"
#include "../TMXTestFiles.h"

namespace vqtest {

struct TMXRecorder : public core2d::CCTMXTiledMapDelegate {
    void onTMXMapLoadSuccess(core2d::CCTMXTiledMap* map) override
    {
        heard.push_back("success");
        last = map;
    }
    void onTMXMapLoadFailed(core2d::CCTMXTiledMap* map) override
    {
        heard.push_back("failed");
        last = map;
    }
    std::vector<std::string> heard;
    core2d::CCTMXTiledMap* last = nullptr;
};

// A tileset image of square tiles in a row, each of one opaque colour, written beside the map
// under the name it ships with (the last character dropped).
inline void writeTilesetImage(const TestDir& dir, const std::string& name, int tileSize,
                              const std::vector<std::vector<unsigned char>>& colours)
{
    const int width = tileSize * static_cast<int>(colours.size());
    std::vector<unsigned char> pixels;
    for (int y = 0; y < tileSize; ++y)
        for (int x = 0; x < width; ++x) {
            const std::vector<unsigned char>& c = colours[x / tileSize];
            pixels.insert(pixels.end(), {c[0], c[1], c[2], 255});
        }
    std::string shipped = name;
    shipped.pop_back();
    dir.write(shipped, makePng(width, tileSize, PNG_COLOR_TYPE_RGBA, 8, pixels));
}

class TMXMapFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        core2d::CCFileUtils::setIsPopupNotify(false);
        log().clear();
        core2d::CCSetLogSink(&recordLine);
        director()->runWithScene(core2d::CCScene::node());
    }
    void TearDown() override
    {
        for (core2d::CCTMXTiledMap* map : maps)
            map->release();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        core2d::CCTextureCache::purgeSharedTextureCache();
        core2d::CCSetLogSink(nullptr);
        core2d::CCFileUtils::setIsPopupNotify(true);
        DirectorFixture::TearDown();
    }

    static std::vector<std::string>& log()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void recordLine(const char* line) { log().push_back(line); }

    void frame()
    {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    // Frames until the recorder heard something (for at most 30 s).
    void runUntilHeard()
    {
        EXPECT_TRUE(vqtest::stepUntil([&] { return !recorder.heard.empty(); }, [this] { frame(); }, vqtest::kWaitMs, 10))
            << "the map's loader reported nothing within 30 s";
    }

    void writeTileset(const std::string& name, int tileSize, const std::vector<std::vector<unsigned char>>& colours)
    {
        writeTilesetImage(dir, name, tileSize, colours);
    }

    // A map made with the recorder as its delegate, kept until the test ends; null when
    // initWithTMXFile said false.
    core2d::CCTMXTiledMap* load(const std::string& name, const std::string& text)
    {
        return loadPath(dir.write(name, text));
    }
    core2d::CCTMXTiledMap* loadPath(const std::string& path)
    {
        core2d::CCTMXTiledMap* map = new core2d::CCTMXTiledMap();
        map->setDelegate(&recorder);
        if (!map->initWithTMXFile(path.c_str())) {
            map->release();
            return nullptr;
        }
        maps.push_back(map);
        return map;
    }
    bool logged(const std::string& text) const
    {
        for (const std::string& line : log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TestDir dir;
    TMXRecorder recorder;
    std::vector<core2d::CCTMXTiledMap*> maps;
};

}  // namespace vqtest

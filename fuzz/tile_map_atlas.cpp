// TGA tile maps of arbitrary contents through the tile-map atlas: the map read, its cells
// turned into quads over a 64 x 32 tile image, and every filled cell rewritten.
// Needs a GL context: a hidden offscreen view.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCTextureCache.h"
#include "CCTileMapAtlas.h"
#include "FuzzScratchFile.h"

namespace {

// The tile image in a folder of its own, written once as a PNG named the way resources ship
// it (".pn"), and removed at exit.
struct TileImage {
    TileImage()
    {
        char name[] = "/tmp/vqfuzz-tiles-XXXXXX";
        if (!mkdtemp(name))
            return;
        folder = name;
        std::vector<unsigned char> pixels(64 * 32 * 4, 180);
        core2d::CCImage image;
        image.initWithImageData(pixels.data(), int(pixels.size()), core2d::kCCImageFormatRawData, 1, 1, 64, 32);
        image.saveToFile((folder + "/tiles.png").c_str(), true);
        std::rename((folder + "/tiles.png").c_str(), (folder + "/tiles.pn").c_str());
        path = folder + "/tiles.png";
    }
    ~TileImage()
    {
        if (folder.empty())
            return;
        std::remove((folder + "/tiles.pn").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
    std::string path;
};

bool openView()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    core2d::CCEGLViewConfig config;
    config.widthInPixels = 64;
    config.heightInPixels = 64;
    config.screenScale = 1;
    config.headless = true;
    return core2d::CCEGLView::sharedOpenGLView().create(config);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = openView();
    static const TileImage tiles;
    static const vqfuzz::ScratchFile map("tilemap");
    if (!viewOpen || tiles.path.empty() || !map.write(data, size))
        return 0;

    using namespace core2d;
    CCPoolManager::getInstance()->push();
    if (CCTileMapAtlas* atlas = CCTileMapAtlas::tileMapAtlasWithTileFile(tiles.path.c_str(), map.path().c_str(), 16, 16)) {
        const sImageTGA* info = atlas->getTGAInfo();
        const int bytesPerCell = info->pixelDepth / 8;
        for (int x = 0; x < info->width; ++x)
            for (int y = 0; y < info->height; ++y)
                if (info->imageData[(size_t(y) * info->width + x) * bytesPerCell] != 0)
                    atlas->setTile(ccc3(uint8_t((x + y) % 255 + 1), 0, 0), ccg(x, y));
    }
    CCPoolManager::getInstance()->pop();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}

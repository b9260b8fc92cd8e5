// TGA tile maps of arbitrary contents through the tile-map atlas: the map read, its cells
// turned into quads over a 64 x 32 tile image, and every filled cell rewritten.
// Needs a GL context: a hidden offscreen view.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCTextureCache.h"
#include "CCTileMapAtlas.h"
#include "FuzzScratchFile.h"
#include "FuzzView.h"

namespace {

// The tile image in a folder of its own, named the way resources ship it.
struct TileImage : vqfuzz::ScratchFolder {
    TileImage() : ScratchFolder("tiles")
    {
        if (path().empty())
            return;
        vqfuzz::writeShippedImage(path(), "tiles", 64, 32, 180);
        imagePath = file("tiles.png");
    }
    std::string imagePath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = vqfuzz::openHiddenView();
    static const TileImage tiles;
    static const vqfuzz::ScratchFile map("tilemap");
    if (!viewOpen || tiles.imagePath.empty() || !map.write(data, size))
        return 0;

    using namespace core2d;
    CCPoolManager::getInstance()->push();
    if (CCTileMapAtlas* atlas = CCTileMapAtlas::tileMapAtlasWithTileFile(tiles.imagePath.c_str(), map.path().c_str(), 16, 16)) {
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

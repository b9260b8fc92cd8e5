// TMX maps of arbitrary contents through the map reader. The input holds up to three files
// separated by lines of "----": the map and two tileset files it may name as "a.tsx" and
// "b.tsx" (also each other or themselves). All of them live in one temporary folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCTMXObjectGroup.h"
#include "CCTMXXMLParser.h"
#include "FuzzScratchFile.h"

namespace {

const char* const kNames[] = {"map.tmx", "a.tsx", "b.tsx"};

// Reads everything the description offers, as the tiled map and the game's map scene do.
void walk(core2d::CCTMXMapInfo* info)
{
    using namespace core2d;
    for (CCTMXTilesetInfo* tileset : *info->getTilesets()) {
        tileset->m_tImageSize = CCSize(64, 64);
        tileset->rectForGID(tileset->m_uFirstGid + 5);
        tileset->rectForGID(0);
    }
    for (CCTMXLayerInfo* layer : *info->getLayers()) {
        const size_t cells = size_t(layer->m_tLayerSize.width) * size_t(layer->m_tLayerSize.height);
        uint32_t sum = 0;
        for (size_t i = 0; i < cells; ++i)
            sum += layer->m_pTiles[i];
        (void)sum;
    }
    for (CCTMXObjectGroup* group : *info->getObjectGroups()) {
        group->objectNamed("a");
        group->propertyNamed("a");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchFolder folder("tmx");
    if (folder.path().empty())
        return 0;
    core2d::CCFileUtils::setIsPopupNotify(false);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < 2) {
        size_t cut = input.find("\n----\n", start);
        if (cut == std::string::npos)
            break;
        parts.push_back(input.substr(start, cut - start));
        start = cut + 6;
    }
    parts.push_back(input.substr(start));
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = folder.file(kNames[i]);
        if (i < parts.size()) {
            if (!vqfuzz::writeFile(path, parts[i].data(), parts[i].size()))
                return 0;
        } else {
            std::remove(path.c_str());
        }
    }

    if (core2d::CCTMXMapInfo* info = core2d::CCTMXMapInfo::formatWithTMXFile(folder.file("map.tmx").c_str()))
        walk(info);
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}

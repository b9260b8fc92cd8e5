/*
 * Builds a tile map node from a TMX file in steps. initWithTMXFile reads the description into a
 * CCTMXMapInfo and copies its sizes, groups and properties. doAsyncLoadImages collects the
 * distinct tileset images and asks the texture cache for each. onAsyncLoadedImage counts the
 * answers down in m_nImagesToLoad until the last one triggers buildLayers and the delegate's
 * success call. m_bLoadFailed, set by reportFailure, turns every later answer into a no-op, and
 * the built layers are kept by name in m_pTMXLayers rather than added as children.
 */
#include "CCTMXTiledMap.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "CCCommon.h"
#include "CCFileUtilsPlatform.h"
#include "CCTMXLayer.h"
#include "CCTMXObjectGroup.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

std::string::size_type lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

}  // namespace

CCTMXTiledMap::CCTMXTiledMap()
    : m_pLoadedTextures(CCRefPtr<CCMutableArray<CCTexture2D*>>::adopt(new CCMutableArray<CCTexture2D*>()))
{
}

CCTMXTiledMap::~CCTMXTiledMap() = default;

CCTMXTiledMap* CCTMXTiledMap::tiledMapWithTMXFile(const char* tmxFile)
{
    // On failure the map is deleted directly, since its only reference is the one new gave; on
    // success that reference goes to the autorelease pool.
    CCTMXTiledMap* map = new CCTMXTiledMap();
    if (!map->initWithTMXFile(tmxFile)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool CCTMXTiledMap::initWithTMXFile(const char* tmxFile)
{
    CCAssert(tmxFile != NULL && strlen(tmxFile)>0, "TMXTiledMap: tmx file should not be empty");
    setContentSize(CCSizeZero);

    auto mapInfo = CCRefPtr<CCTMXMapInfo>::adopt(new CCTMXMapInfo());
    if (!mapInfo->initWithTMXFile(tmxFile)) {
        // A file that cannot be read makes no map; contents that make no map are reported
        // to the delegate as a map without a description.
        const bool refused = mapInfo->isContentRefused();
        // Dropping mapInfo leaves m_pMapInfo null, which doAsyncLoadImages turns into the "tmx map
        // info error!" failure report.
        mapInfo = nullptr;
        if (!refused)
            return false;
    } else if (mapInfo->getTilesets()->count() == 0) {
        // A map without tilesets is handled like refused content: logged, then carried on without
        // a description so that the delegate hears of the failure.
        CCLog("tmx map %s refused: it has no tileset", tmxFile);
        mapInfo = nullptr;
    }

    if (mapInfo) {
        // Only a readable description is copied; with a null mapInfo the sizes, orientation,
        // groups and properties keep their defaults.
        m_tMapSize = mapInfo->getMapSize();
        m_tTileSize = mapInfo->getTileSize();
        m_nMapOrientation = mapInfo->getOrientation();
        setObjectGroups(mapInfo->getObjectGroups());
        setProperties(mapInfo->getProperties());
        m_pTileProperties = mapInfo->getTileProperties();
    }

    const std::string path = tmxFile;
    const std::string::size_type separator = lastSeparator(path);
    if (separator == std::string::npos)
        return false;
    // The directory keeps its trailing separator, e.g. "maps/level1.tmx" gives "maps/", so image
    // names can be appended as they are.
    m_sDirectory = path.substr(0, separator + 1);

    setMapInfo(mapInfo);
    doAsyncLoadImages();
    return true;
}

void CCTMXTiledMap::setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups)
{
    m_pObjectGroups = groups;
}

void CCTMXTiledMap::setProperties(CCStringToStringDictionary* properties)
{
    m_pProperties = properties;
}

void CCTMXTiledMap::setMapInfo(CCTMXMapInfo* mapInfo)
{
    m_pMapInfo = mapInfo;
}

// -- loading --

void CCTMXTiledMap::reportFailure(const char* format, const char* detail)
{
    // The flag is set even without a delegate; only the log line and the notice need one. format
    // is a printf format with detail as its one argument.
    m_bLoadFailed = true;
    if (!m_pDelegate)
        return;
    if (detail)
        CCLog(format, detail);
    else
        CCLog("%s", format);
    m_pDelegate->onTMXMapLoadFailed(this);
}

void CCTMXTiledMap::doAsyncLoadImages()
{
    // Each call starts a new loading round: the failure flag, the counter and the kept textures
    // are all reset.
    m_bLoadFailed = false;
    if (!m_pMapInfo) {
        reportFailure("tmx map info error!");
        return;
    }
    m_nImagesToLoad = 0;
    m_pLoadedTextures->removeAllObjects();
    std::set<std::string> paths;
    // Animated layers, layers whose GIDs match no tileset, and images already listed add no path;
    // the set both removes duplicates and fixes the request order.
    for (CCTMXLayerInfo* layer : *m_pMapInfo->getLayers()) {
        if (layer->m_pAnimationInfos->count() != 0)
            continue;
        CCTMXTilesetInfo* tileset = tilesetForLayer(layer, m_pMapInfo);
        if (!tileset)
            continue;
        // Images ship beside the map, under their shipped names.
        const std::string path = ccTMXShippedImagePath(m_sDirectory, tileset->m_sSourceImage);
        if (!paths.insert(path).second)
            continue;
        // A missing file stops the scan before any image is requested, so no answer can arrive for
        // this round.
        if (!ccFileUtilsExists(path)) {
            reportFailure("tmx map image file do not exitst:%s!", path.c_str());
            return;
        }
    }

    // The counter is set before the first request, since an answer may come back synchronously
    // inside addImageAsync.
    m_nImagesToLoad = static_cast<int>(paths.size());
    if (m_nImagesToLoad == 0) {
        reportFailure("tmx map no image in this map!");
        return;
    }
    // An image the cache already holds is answered inside addImageAsync, and the answer may
    // end with the delegate letting go of the map.
    CCRefPtr<CCTMXTiledMap> alive(this);
    // The flag is checked before each request: once an earlier answer has failed, no more images
    // are asked for.
    for (const std::string& path : paths) {
        if (m_bLoadFailed)
            break;
        CCTextureCache::sharedTextureCache()->addImageAsync(
            path.c_str(), this, callfuncO_selector(CCTMXTiledMap::onAsyncLoadedImage), 0);
    }
}

void CCTMXTiledMap::onAsyncLoadedImage(CCObject* texture)
{
    // Answers after a failure, or after the last expected one, are ignored; this is also what
    // keeps buildLayers from running twice in a round.
    if (m_bLoadFailed || m_nImagesToLoad <= 0)
        return;
    if (!texture) {
        // Zeroing the counter sends any answer still on its way into the early return above, on
        // top of the failure flag.
        m_nImagesToLoad = 0;
        reportFailure("tmx map image load failed!");
        return;
    }
    --m_nImagesToLoad;
    // The texture is kept in m_pLoadedTextures for the rest of the round.
    m_pLoadedTextures->addObject(static_cast<CCTexture2D*>(texture));
    if (m_nImagesToLoad != 0)
        return;
    // Layers are built only once every distinct image has arrived; they are built even when there
    // is no delegate to hear of success.
    buildLayers();
    if (m_pDelegate)
        m_pDelegate->onTMXMapLoadSuccess(this);
}

void CCTMXTiledMap::buildLayers()
{
    CCMutableArray<CCTMXLayerInfo*>* layers = m_pMapInfo->getLayers();
    if (layers->count() == 0)
        return;
    // The dictionary is created once and reused, so a later build adds to it.
    if (!m_pTMXLayers)
        m_pTMXLayers = CCRefPtr<CCMutableDictionary<std::string, CCTMXLayer*>>::adopt(new CCMutableDictionary<std::string, CCTMXLayer*>());
    for (CCTMXLayerInfo* layerInfo : *layers) {
        // Invisible and animated layers get no CCTMXLayer, so layerNamed returns null for them.
        if (!layerInfo->m_bVisible || layerInfo->m_pAnimationInfos->count() != 0)
            continue;
        CCTMXLayer* layer = parseLayer(layerInfo, m_pMapInfo);
        m_pTMXLayers->setObject(layer, layerInfo->m_sName);  // the first of a name stays
        const CCSize& own = getContentSize();
        const CCSize& size = layer->getContentSize();
        // The map's content size grows to the widest and tallest layer, e.g. layers of 320x480 and
        // 640x240 give 640x480.
        setContentSize(CCSize(std::max(own.width, size.width), std::max(own.height, size.height)));
    }
}

CCTMXTilesetInfo* CCTMXTiledMap::tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCMutableArray<CCTMXTilesetInfo*>* tilesets = mapInfo->getTilesets();
    if (!layerInfo->m_pTiles || !tilesets)
        return nullptr;
    const size_t cells = size_t(layerInfo->m_tLayerSize.width) * size_t(layerInfo->m_tLayerSize.height);
    // Tilesets are tried from last to first, and the first one that covers any non-zero GID wins.
    // For example, with first GIDs 1 and 101 and a layer holding only 5 and 0, tileset 101 matches
    // nothing, so tileset 1 is returned.
    for (auto it = tilesets->rbegin(); it != tilesets->rend(); ++it) {
        CCTMXTilesetInfo* tileset = *it;
        for (size_t i = 0; i < cells; ++i) {
            const uint32_t gid = layerInfo->m_pTiles[i];
            if (gid != 0 && gid >= tileset->m_uFirstGid)
                return tileset;
        }
    }
    return nullptr;
}

CCTMXLayer* CCTMXTiledMap::parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    CCTMXLayer* layer = CCTMXLayer::layerWithTilesetInfo(tilesetForLayer(layerInfo, mapInfo), layerInfo, mapInfo);
    // Clearing m_bOwnTiles stops the layer info's destructor from freeing m_pTiles, leaving the
    // array to the layer.
    layerInfo->m_bOwnTiles = false;
    layer->setupTiles();
    return layer;
}

// -- lookups --

CCTMXLayer* CCTMXTiledMap::layerNamed(const char* layerName)
{
    // Null until buildLayers has created the dictionary.
    if (!m_pTMXLayers || !layerName)
        return nullptr;
    return m_pTMXLayers->objectForKey(layerName);
}

CCTMXObjectGroup* CCTMXTiledMap::objectGroupNamed(const char* groupName)
{
    if (!m_pObjectGroups || !groupName)
        return nullptr;
    // The first group in file order with that name wins.
    for (CCTMXObjectGroup* group : *m_pObjectGroups)
        if (group->getGroupName() == groupName)
            return group;
    return nullptr;
}

CCString* CCTMXTiledMap::propertyNamed(const char* propertyName)
{
    if (!m_pProperties || !propertyName)
        return nullptr;
    return m_pProperties->objectForKey(propertyName);
}

CCStringToStringDictionary* CCTMXTiledMap::propertiesForGID(int GID)
{
    // Looked up by GID; a GID without tile properties gives null.
    if (!m_pTileProperties)
        return nullptr;
    return m_pTileProperties->objectForKey(GID);
}

}  // namespace core2d

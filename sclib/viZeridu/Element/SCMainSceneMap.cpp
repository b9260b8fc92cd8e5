// The map scene's map: loading, building its layers, the masks, parallax and touches.
#include <climits>
#include <cmath>
#include <cstdio>

#include "CCDirector.h"
#include "CCScriptSupport.h"
#include "CCTMXLayer.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CCTouchDispatcher.h"
#include "SCAnimationFactory.h"
#include "SCMainScene.h"
#include "SCScriptHandler.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// Layer name patterns in the order the layers are added. removeMap tells the kinds apart by
// comparing against these entries, and object layers have no list of their own.
const char* const kNumberedKinds[] = {"background%d", "floor%d", "object%d", "front%d"};

// Example: ("floor%d", 3) gives "floor3".
std::string numberedName(const char* format, int n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

CCScriptEngineProtocol* scriptEngine()
{
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

float contentScale() { return CCDirector::sharedDirector()->getContentScaleFactor(); }

}  // namespace

void SCMainScene::setMap(CCTMXTiledMap* map)
{
    m_pMap = map;
}

// Returns the bool result as an int: 1 after a successful parse, otherwise 0. Cell and map sizes
// here are in points. For example, 64-pixel tiles at scale 2 give 32-point cells, and a map 100
// tiles wide is then 3200 points wide.
int SCMainScene::launchMap(const char* file)
{
    removeMap();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    m_mapFile = file ? file : "";
    CCTMXTiledMap* map = new CCTMXTiledMap();
    setMap(map);
    // m_pMap now holds the map; this drops the reference from new.
    map->release();
    // Reports may come before initWithTMXFile returns (a missing image is known at once).
    map->setDelegate(this);
    bool ok = map->initWithTMXFile(m_mapFile.getData());
    if (!ok)
        return ok;
    const CCSize& tile = map->getTileSize();
    const float scale = contentScale();
    m_cellSize = CCSize(tile.width / scale, tile.height / scale);
    m_mapSize = CCSize(map->getMapSize().width * m_cellSize.width, map->getMapSize().height * m_cellSize.height);
    return ok;
}

void SCMainScene::removeMap()
{
    // Elements go even when there is no map.
    removeAllElements();
    if (!m_pMap)
        return;
    for (const char* kind : kNumberedKinds) {
        for (int n = 1; n <= kMaxNumberedLayers; ++n) {
            CCTMXLayer* layer = m_pMap->layerNamed(numberedName(kind, n).c_str());
            // Only layers already added to this scene are removed; before a successful load there
            // are none.
            if (layer && layer->getParent() == this)
                removeChild(layer, true);
        }
        if (kind == kNumberedKinds[0])
            m_pBackgroundLayers->removeAllObjects();
        else if (kind == kNumberedKinds[1])
            m_pFloorLayers->removeAllObjects();
        else if (kind == kNumberedKinds[3])
            m_pFrontLayers->removeAllObjects();
    }
    // Detached so that the dropped map no longer reports to this scene.
    m_pMap->setDelegate(nullptr);
    setMap(nullptr);
}

void SCMainScene::onTMXMapLoadSuccess(CCTMXTiledMap* map)
{
    // A report from a map other than the current one, such as a map replaced by a later launch, is
    // ignored.
    if (!map || map != m_pMap)
        return;
    takeMaskLayers(map);
    addAnimationEntries(map);
    // Backgrounds start at z -255, and floors and then objects continue where the previous kind
    // stopped; fronts take their own number. Example: two backgrounds, three floors and one object
    // layer sit at -255 and -254, at -253 to -251, and at -250.
    int z = addNumberedLayers(kNumberedKinds[0], -255, true, m_pBackgroundLayers, true);
    z = addNumberedLayers(kNumberedKinds[1], z, true, m_pFloorLayers, false);
    addNumberedLayers(kNumberedKinds[2], z, true, nullptr, false);
    addNumberedLayers(kNumberedKinds[3], 1, true, m_pFrontLayers, false);

    const CCSize& tile = map->getTileSize();
    // The content size comes from the map in pixels; m_mapSize then reads it back in points.
    setContentSizeInPixels(CCSize(map->getMapSize().width * tile.width, map->getMapSize().height * tile.height));
    m_mapSize = getContentSize();
    const float scale = contentScale();
    m_cellSize = CCSize(tile.width / scale, tile.height / scale);

    // Touches start only once a map has loaded, and the native hook runs before the script
    // handler.
    setIsTouchEnabled(true);
    didFinishLaunching();
    if (m_nLaunchFinishHandler)
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeFunctionWithString(m_nLaunchFinishHandler, m_mapFile.getData());
}

void SCMainScene::onTMXMapLoadFailed(CCTMXTiledMap* map)
{
    if (!map || map != m_pMap)
        return;
    didLaunchingError(m_mapFile.getData());
    if (m_nLaunchErrorHandler)
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeFunctionWith2String(m_nLaunchErrorHandler, "load map data error!", m_mapFile.getData());
}

void SCMainScene::takeMaskLayers(CCTMXTiledMap* map)
{
    m_pMaskLayer = map->layerNamed("mask");
    m_pObjectMaskLayer = map->layerNamed("object-mask");
}

void SCMainScene::addAnimationEntries(CCTMXTiledMap* map)
{
    CCTMXMapInfo* info = map->getMapInfo();
    if (!info || !info->getLayers())
        return;
    const float scale = contentScale();
    for (CCTMXLayerInfo* layer : *info->getLayers()) {
        CCMutableArray<CCTMXAnimationInfo*>* entries = layer ? layer->m_pAnimationInfos : nullptr;
        if (!entries || entries->count() == 0)
            continue;
        // Only the first layer record with entries places animations.
        for (CCTMXAnimationInfo* entry : *entries) {
            SCAnimation* animation = SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
                entry->plistId, static_cast<unsigned int>(entry->id), EnumFrameAnchorCenter);
            if (!animation)
                continue;
            // Entry positions are in pixels and are turned into points here.
            animation->setPosition(CCPoint(entry->position.x / scale, entry->position.y / scale));
            addElement(animation);
        }
        return;
    }
}

int SCMainScene::addNumberedLayers(const char* format, int z, bool advance, CCMutableArray<CCTMXLayer*>* list,
                                   bool measure)
{
    // Numbers are read from 1 up and stop at the first missing one: with background1, background2
    // and background4, only the first two are added.
    for (int n = 1; n <= kMaxNumberedLayers; ++n) {
        CCTMXLayer* layer = m_pMap->layerNamed(numberedName(format, n).c_str());
        if (!layer)
            break;
        if (measure)
            if (CCTexture2D* texture = layer->getTexture())
                texture->setAntiAliasTexParameters();
        // Front layers, and any call without advance, take their number as z; the other kinds use
        // the running z.
        addChild(layer, advance && list != m_pFrontLayers ? z : n);
        if (list)
            list->addObject(layer);
        if (measure)
            measureBackground(layer, n - 1);
        // z advances only for layers that are not fronts, so the returned z is the next free one
        // after this kind.
        if (list != m_pFrontLayers)
            ++z;
    }
    return z;
}

void SCMainScene::measureBackground(CCTMXLayer* layer, int index)
{
    const unsigned int cols = static_cast<unsigned int>(layer->getLayerSize().width);
    const unsigned int rows = static_cast<unsigned int>(layer->getLayerSize().height);
    unsigned int reach = 0;
    // reach ends as one past the rightmost column that holds a tile in any row, and each row
    // searches only the columns right of the reach found so far. Example: in a 50-column layer
    // whose row 0 ends at column 29, reach becomes 30 and later rows check only columns 49 down to
    // 30.
    for (unsigned int row = 0; row < rows; ++row)
        for (unsigned int col = cols; col > reach; --col)
            if (layer->tileGIDAt(col - 1, row) != 0) {
                reach = col;
                break;
            }
    const int used = static_cast<int>(static_cast<float>(reach) * m_cellSize.width);
    m_usedWidth[index] = used;
    const float mapWidth = m_mapSize.width;
    // A map without width cannot scroll: its backgrounds move with the scene.
    if (static_cast<float>(used) == mapWidth || !(mapWidth > 0)) {
        m_parallaxFactor[index] = 0;
        return;
    }
    const float window = CCDirector::sharedDirector()->getWinSize().width;
    // Example: with a map 3200 points wide, a used width of 1600 and a window 480 wide, the factor
    // is 1 - 1120 / 3200 = 0.65.
    m_parallaxFactor[index] = 1 - (static_cast<float>(used) - window) / mapWidth;
}

int SCMainScene::getUsedWidth(int index) const
{
    // Only indices 0 to 13 are read, matching the numbered layers, although the arrays have room
    // for 16.
    return index >= 0 && index < kMaxNumberedLayers ? m_usedWidth[index] : 0;
}

float SCMainScene::getParallaxFactor(int index) const
{
    return index >= 0 && index < kMaxNumberedLayers ? m_parallaxFactor[index] : 0;
}

void SCMainScene::setPosition(const CCPoint& position)
{
    CCNode::setPosition(position);
    // anchored grows as the scene moves left. Each measured background sits at factor times
    // anchored inside the scene, so on screen it moves at 1 - factor of the scene's speed.
    // Example: with anchor x 0, the scene at x -1000 and a factor of 0.65, the layer sits at 650,
    // which is -350 on screen. A factor of 0 keeps the layer moving with the scene.
    const float anchored = getAnchorPoint().x * getContentSize().width - position.x;
    unsigned int k = 0;
    for (CCTMXLayer* layer : *m_pBackgroundLayers) {
        // Backgrounds without tiles, and any past the measured ones, keep their position.
        if (k < static_cast<unsigned int>(kMaxNumberedLayers) && m_usedWidth[k] > 0)
            layer->setPosition(CCPoint(m_parallaxFactor[k] * anchored, layer->getPosition().y));
        ++k;
    }
}

bool SCMainScene::maskedAt(CCTMXLayer* layer, unsigned int col, unsigned int row)
{
    return layer && layer->tileGIDAt(col, row) != 0;
}

bool SCMainScene::maskedAtPos(CCTMXLayer* layer, const CCPoint& point)
{
    if (!m_pMap || !layer)
        return false;
    // Cell sizes are truncated to whole points before dividing.
    const int w = static_cast<int>(m_cellSize.width), h = static_cast<int>(m_cellSize.height);
    // Cells narrower than a point cannot be addressed; and a NaN or far point names no cell.
    if (w <= 0 || h <= 0 || !(std::fabs(point.x) < 1e9f) || !(std::fabs(point.y) < 1e9f))
        return false;
    // Example: with 32-point cells, the point (70, 40) falls in column 2, row 1.
    return maskedAt(layer, static_cast<unsigned int>(static_cast<int>(point.x) / w),
                    static_cast<unsigned int>(static_cast<int>(point.y) / h));
}

bool SCMainScene::isPassMaskCell(unsigned int col, unsigned int row) { return maskedAt(m_pMaskLayer, col, row); }

bool SCMainScene::isObjectMaskCell(unsigned int col, unsigned int row)
{
    return maskedAt(m_pObjectMaskLayer, col, row);
}

bool SCMainScene::isPassMaskPos(const CCPoint& point) { return maskedAtPos(m_pMaskLayer, point); }

bool SCMainScene::isObjectMaskPos(const CCPoint& point) { return maskedAtPos(m_pObjectMaskLayer, point); }

void SCMainScene::luaSetSelectorOnLaunchMapFinish(int handler) { replaceScriptHandler(m_nLaunchFinishHandler, handler); }

void SCMainScene::luaSetSelectorOnLaunchMapError(int handler) { replaceScriptHandler(m_nLaunchErrorHandler, handler); }

void SCMainScene::luaSetSelectorOnTouchAtMap(int handler) { replaceScriptHandler(m_nTouchAtMapHandler, handler); }

void SCMainScene::visit()
{
    if (m_bIsTouchEnabled && getIsVisible())
        CCTouchDispatcher::sharedDispatcher()->updateStandardDelegate(this);
    CCLayer::visit();
}

void SCMainScene::ccTouchesBegan(CCSet*, CCEvent*) {}

void SCMainScene::ccTouchesMoved(CCSet*, CCEvent*) {}

void SCMainScene::ccTouchesEnded(CCSet*, CCEvent*) {}

void SCMainScene::ccTouchesCancelled(CCSet*, CCEvent*) { unschedule(schedule_selector(SCMainScene::updateTouchPos)); }

void SCMainScene::registerWithTouchDispatcher()
{
    CCTouchDispatcher::sharedDispatcher()->addStandardDelegate(this, INT_MAX);
}

void SCMainScene::updateTouchPos(float)
{
    if (!m_pMap)
        return;
    CCPoint mapPoint = screenPointToMapPoint(m_touchPoint);
    onTouchAtMap(mapPoint);
    if (m_nTouchAtMapHandler)
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeFunctionWith2IntegerString(m_nTouchAtMapHandler, static_cast<int>(mapPoint.x),
                                                      static_cast<int>(mapPoint.y), m_mapFile.getData());
}

}  // namespace VIZeridu

/*
 * Builds one TMX tile layer and draws it. initWithTilesetInfo loads the tileset image, takes over
 * or copies the description's GID array, and records the tile size, orientation and layer offset.
 * setupTiles must run after that: it walks the cells row by row and adds one atlas quad per cell
 * of this tileset through a single reused sprite, recording each quad's cell index in
 * m_pAtlasIndexArray. positionAt and vertexZForPos choose their formula by the map orientation.
 * draw turns on alpha testing around the batch draw when depth is automatic.
 */
#include "CCTMXLayer.h"

#include <GLES/gl.h>

#include <cstring>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"

namespace core2d {

CCTMXLayer::CCTMXLayer() = default;

CCTMXLayer::~CCTMXLayer()
{
    releaseMap();
}

CCTMXLayer* CCTMXLayer::layerWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                                             CCTMXMapInfo* mapInfo)
{
    CCTMXLayer* layer = new CCTMXLayer();
    layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo);
    layer->autorelease();
    return layer;
}

bool CCTMXLayer::initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo)
{
    const CCSize size = layerInfo->m_tLayerSize;
    const float total = size.width * size.height;
    // Room is reserved for about a third of the cells. A 10×10 layer gives 100 × 0.35 + 1 = 36.
    const unsigned int capacity = static_cast<unsigned int>(total * 0.35f + 1);

    if (tilesetInfo) {
        // The image the map loaded: beside the map file, under its shipped name, also when
        // the tileset names it inside a folder.
        const std::string& tmxFile = mapInfo->getTMXFileName();
        // For "maps/a.tmx" the folder is "maps/". With no separator, npos + 1 wraps to 0 and the
        // folder is empty.
        const std::string folder = tmxFile.substr(0, tmxFile.find_last_of("/\\") + 1);
        const std::string shipped = ccTMXShippedImagePath(folder, tilesetInfo->m_sSourceImage);
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(shipped.c_str(), 0);
        // Without a texture the atlas is never created, so setupTiles and draw later do nothing.
        if (texture)
            initWithTexture(texture, capacity);
    }

    m_sLayerName = layerInfo->m_sName;
    m_tLayerSize = size;
    // The layer owns the tiles from here on. A description whose tiles another layer took
    // already (the map built its layers twice) gives this one a copy.
    if (layerInfo->m_bOwnTiles || !layerInfo->m_pTiles) {
        m_pTiles = layerInfo->m_pTiles;
        layerInfo->m_bOwnTiles = false;
    } else {
        // The copy needs at least one element even for a zero-cell layer. The layer frees either
        // kind of array with delete[].
        const size_t cells = size_t(size.width) * size_t(size.height);
        m_pTiles = new uint32_t[cells == 0 ? 1 : cells];
        std::memcpy(m_pTiles, layerInfo->m_pTiles, cells * sizeof(uint32_t));
    }
    m_uMinGID = layerInfo->m_uMinGID;
    m_uMaxGID = layerInfo->m_uMaxGID;
    m_cOpacity = layerInfo->m_cOpacity;
    m_pProperties = CCRefPtr<CCStringToStringDictionary>::adopt(
        CCStringToStringDictionary::dictionaryWithDictionary(layerInfo->getProperties()));
    m_fContentScaleFactor = CCDirector::sharedDirector()->getContentScaleFactor();
    setTileSet(tilesetInfo);
    m_tMapTileSize = mapInfo->getTileSize();
    m_uLayerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());

    // This runs while the tile size is still in pixels, before it is divided by the scale factor
    // below.
    setPosition(calculateLayerOffset(layerInfo->m_tOffset));

    m_pAtlasIndexArray.reset(new std::vector<uint32_t>());
    m_pAtlasIndexArray->reserve(capacity);

    // The content size is computed from pixel tile sizes. Afterwards the tile size becomes points:
    // with a scale factor of 2, a 64-pixel tile becomes 32.
    setContentSizeInPixels(
        CCSize(m_tLayerSize.width * m_tMapTileSize.width, m_tLayerSize.height * m_tMapTileSize.height));
    m_tMapTileSize.width /= m_fContentScaleFactor;
    m_tMapTileSize.height /= m_fContentScaleFactor;

    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    m_fAlphaFuncValue = 0;
    setLayerInfo(layerInfo);
    return true;
}

void CCTMXLayer::setTileSet(CCTMXTilesetInfo* tileset)
{
    m_pTileSet = tileset;
}

void CCTMXLayer::setProperties(CCStringToStringDictionary* properties)
{
    m_pProperties = properties;
}

void CCTMXLayer::setLayerInfo(CCTMXLayerInfo* layerInfo)
{
    m_pLayerInfo = layerInfo;
}

CCString* CCTMXLayer::propertyNamed(const char* propertyName)
{
    if (!m_pProperties || !propertyName)
        return nullptr;
    return m_pProperties->objectForKey(propertyName);
}

void CCTMXLayer::releaseMap()
{
    // The description the tiles came from outlives the layer inside the map's description;
    // it must not keep pointing at freed cells.
    if (m_pLayerInfo && m_pLayerInfo->m_pTiles == m_pTiles && !m_pLayerInfo->m_bOwnTiles)
        m_pLayerInfo->m_pTiles = nullptr;
    delete[] m_pTiles;
    m_pTiles = nullptr;
    m_pAtlasIndexArray.reset();
}

// -- building --

void CCTMXLayer::setupTiles()
{
    if (!m_pobTextureAtlas || !m_pobTextureAtlas->getTexture() || !m_pTileSet || !m_pTiles)
        return;
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    // The tileset's image size is set from the texture's pixel size before any tile rectangle is
    // asked for.
    m_pTileSet->m_tImageSize = texture->getContentSizeInPixels();
    texture->setAliasTexParameters();
    parseInternalProperties();

    const unsigned int width = static_cast<unsigned int>(m_tLayerSize.width);
    const unsigned int height = static_cast<unsigned int>(m_tLayerSize.height);
    // The walk is row-major, so cell indices rise as quads are appended, which keeps the atlas
    // index array ascending.
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned int gid = m_pTiles[x + y * width];
            // A cell of another tileset (below this one's first GID) has no tile here.
            if (gid == 0 || gid < m_pTileSet->m_uFirstGid)
                continue;
            // The range is widened by each GID placed, starting from the range the description
            // carried.
            appendTileForGID(gid, CCPoint(static_cast<float>(x), static_cast<float>(y)));
            if (gid < m_uMinGID)
                m_uMinGID = gid;
            if (gid > m_uMaxGID)
                m_uMaxGID = gid;
        }
    }
}

void CCTMXLayer::parseInternalProperties()
{
    if (CCString* vertexZ = propertyNamed("cc_vertexz")) {
        // The value is either the word "automatic" or a fixed depth that every tile of the layer
        // gets.
        if (vertexZ->m_sString == "automatic") {
            // Automatic depth is defined for orthogonal and isometric maps only.
            if (m_uLayerOrientation == CCTMXOrientationOrtho || m_uLayerOrientation == CCTMXOrientationIso)
                m_bUseAutomaticVertexZ = true;
            else
                CCLog("tmx layer %s: automatic vertex z needs an orthogonal or isometric map", m_sLayerName.c_str());
        } else {
            m_nVertexZvalue = vertexZ->toInt();
        }
    }
    if (CCString* alpha = propertyNamed("cc_alpha_func"))
        m_fAlphaFuncValue = alpha->toFloat();
}

CCRect CCTMXLayer::tileRectForGID(unsigned int gid)
{
    CCRect rect = m_pTileSet->rectForGID(gid);
    // A pixel rectangle (64, 0, 32, 32) with a scale factor of 2 becomes (32, 0, 16, 16) in
    // points.
    return CCRect(rect.origin.x / m_fContentScaleFactor, rect.origin.y / m_fContentScaleFactor,
                  rect.size.width / m_fContentScaleFactor, rect.size.height / m_fContentScaleFactor);
}

void CCTMXLayer::prepareTileSprite(CCSprite* sprite, const CCPoint& pos)
{
    sprite->setPosition(positionAt(pos));
    sprite->setVertexZ(static_cast<float>(vertexZForPos(pos)));
    sprite->setAnchorPoint(CCPointZero);
    sprite->setOpacity(m_cOpacity);
}

CCSprite* CCTMXLayer::reusedTileFor(unsigned int gid, const CCPoint& pos)
{
    // The sprite is created once and re-initialised for every cell. The pointer returned is only
    // good until the next call.
    if (!m_pReusedTile)
        m_pReusedTile = CCRefPtr<CCSprite>::adopt(new CCSprite());
    m_pReusedTile->initWithBatchNode(this, tileRectForGID(gid));
    prepareTileSprite(m_pReusedTile, pos);
    return m_pReusedTile;
}

void CCTMXLayer::appendTileForGID(unsigned int gid, const CCPoint& pos)
{
    const unsigned int z = cellIndex(pos);
    CCSprite* tile = reusedTileFor(gid, pos);
    const unsigned int index = static_cast<unsigned int>(m_pAtlasIndexArray->size());
    // The new quad goes at the end of the atlas, which stays in step with the index array only
    // while cells arrive in ascending order.
    addQuadFromSprite(tile, index);
    m_pAtlasIndexArray->push_back(z);
}

// -- geometry --

unsigned int CCTMXLayer::cellIndex(const CCPoint& pos) const
{
    // With a layer width of 10, cell (3, 2) is index 23.
    return static_cast<unsigned int>(pos.x + pos.y * m_tLayerSize.width);
}

CCPoint CCTMXLayer::calculateLayerOffset(const CCPoint& offset)
{
    const CCSize& tile = m_tMapTileSize;
    switch (m_uLayerOrientation) {
    case CCTMXOrientationOrtho:
        // TMX y grows downward, so it is negated. With 32×32 tiles, offset (1, 2) gives (32, -64).
        return CCPoint(offset.x * tile.width, -offset.y * tile.height);
    case CCTMXOrientationIso:
        // With 64×32 tiles, offset (1, 0) gives (32, -16).
        return CCPoint(tile.width / 2 * (offset.x - offset.y), tile.height / 2 * (-offset.x - offset.y));
    case CCTMXOrientationHex:
        // Offsets are not defined for hexagonal layers: the layer stays in place.
        if (offset.x != 0 || offset.y != 0)
            CCLog("tmx layer %s: offsets of hexagonal layers are ignored", m_sLayerName.c_str());
        return CCPointZero;
    default:
        return CCPointZero;
    }
}

CCPoint CCTMXLayer::positionAt(const CCPoint& pos)
{
    const float tw = m_tMapTileSize.width;
    const float th = m_tMapTileSize.height;
    const float w = m_tLayerSize.width;
    const float h = m_tLayerSize.height;
    switch (m_uLayerOrientation) {
    case CCTMXOrientationOrtho:
        // Rows are flipped to a bottom-left origin. With h = 10 and th = 32, row 0 lands at y 288.
        return CCPoint(pos.x * tw, th * (h - pos.y - 1));
    case CCTMXOrientationIso:
        // With a 10×10 layer of 64×32 tiles, cell (0, 0) lands at (288, 288), the top corner of
        // the diamond.
        return CCPoint(tw / 2 * (w + pos.x - pos.y - 1), th / 2 * (2 * h - pos.x - pos.y - 2));
    case CCTMXOrientationHex: {
        // Columns sit three quarters of a tile apart, and odd columns drop half a tile.
        const float shift = static_cast<int>(pos.x) % 2 == 1 ? -th / 2 : 0;
        return CCPoint(pos.x * tw * 0.75f, th * (h - pos.y - 1) + shift);
    }
    default:
        return CCPointZero;
    }
}

int CCTMXLayer::vertexZForPos(const CCPoint& pos)
{
    if (!m_bUseAutomaticVertexZ)
        return m_nVertexZvalue;
    if (m_uLayerOrientation == CCTMXOrientationIso) {
        const unsigned int maxVal = static_cast<unsigned int>(m_tLayerSize.width + m_tLayerSize.height);
        // With a 10×10 layer, cell (3, 4) gets -(20 - 7) = -13. Cells further down and right come
        // nearer to 0 and are drawn in front.
        return static_cast<int>(-(static_cast<float>(maxVal) - (pos.x + pos.y)));
    }
    // With a height of 10, row 4 gets -6, so lower rows come in front.
    return static_cast<int>(-(m_tLayerSize.height - pos.y));
}

// -- drawing --

CCTexture2D* CCTMXLayer::getTexture()
{
    return m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : nullptr;
}

void CCTMXLayer::draw()
{
    // A layer without a texture (all cells empty, or no image) draws nothing.
    if (!m_pobTextureAtlas)
        return;
    if (m_bUseAutomaticVertexZ) {
        // GL_GREATER discards fragments whose alpha is at or below the property value, so
        // transparent tile pixels write no depth.
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, m_fAlphaFuncValue);
    }
    CCSpriteBatchNode::draw();
    // Alpha testing is turned off again so nodes drawn afterwards are not affected.
    if (m_bUseAutomaticVertexZ)
        glDisable(GL_ALPHA_TEST);
}

}  // namespace core2d

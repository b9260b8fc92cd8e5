// One tile layer of a TMX map: a sprite batch node that holds the layer's GIDs and draws each
// non-empty cell as one quad of its atlas. Quads are computed through one reused sprite; a cell
// becomes a real child sprite only when somebody asks for it with tileAt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CCSpriteBatchNode.h"
#include "CCTMXXMLParser.h"

namespace core2d {

class CCSprite;

class CCTMXLayer : public CCSpriteBatchNode {
public:
    CCTMXLayer();
    ~CCTMXLayer() override;

    // Autoreleased; never null. The layer takes the description's tiles array over (the
    // description no longer frees it) and retains the tileset and the description.
    static CCTMXLayer* layerWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                                            CCTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    // Creates the quads of all non-empty cells.
    void setupTiles();
    // Frees the tiles and the atlas index array; only drawing works afterwards.
    void releaseMap();

    // Cells are (column, row) from the top-left cell (0, 0).
    CCSprite* tileAt(const CCPoint& tileCoordinate);
    unsigned int tileGIDAt(const CCPoint& tileCoordinate);
    unsigned int tileGIDAt(unsigned int x, unsigned int y);
    void setTileGID(unsigned int gid, const CCPoint& tileCoordinate);
    void removeTileAt(const CCPoint& tileCoordinate);
    // The cell's position in points, bottom-left origin.
    CCPoint positionAt(const CCPoint& tileCoordinate);
    CCString* propertyNamed(const char* propertyName);

    virtual const CCSize& getLayerSize() { return m_tLayerSize; }
    virtual void setLayerSize(const CCSize& size) { m_tLayerSize = size; }
    virtual const CCSize& getMapTileSize() { return m_tMapTileSize; }
    virtual void setMapTileSize(const CCSize& size) { m_tMapTileSize = size; }
    virtual uint32_t* getTiles() { return m_pTiles; }
    virtual void setTiles(uint32_t* tiles) { m_pTiles = tiles; }
    virtual CCTMXTilesetInfo* getTileSet() { return m_pTileSet; }
    virtual void setTileSet(CCTMXTilesetInfo* tileset);
    virtual unsigned int getLayerOrientation() { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned int orientation) { m_uLayerOrientation = orientation; }
    virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCStringToStringDictionary* properties);
    virtual CCTMXLayerInfo* getLayerInfo() { return m_pLayerInfo; }
    virtual void setLayerInfo(CCTMXLayerInfo* layerInfo);

    const std::string& getLayerName() const { return m_sLayerName; }
    void setLayerName(const std::string& name) { m_sLayerName = name; }

    // Tile sprites are added by tileAt only: adding a child otherwise stops the program.
    using CCSpriteBatchNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // Removing a tile sprite empties its cell.
    using CCSpriteBatchNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    CCTexture2D* getTexture() override;
    void draw() override;
    void drawRect(const CCRect& rect) override { (void)rect; }

private:
    unsigned int cellIndex(const CCPoint& pos) const;
    CCPoint calculateLayerOffset(const CCPoint& offset);
    int vertexZForPos(const CCPoint& pos);
    void parseInternalProperties();
    // The tile rectangle of a GID in points.
    CCRect tileRectForGID(unsigned int gid);
    // The reused sprite set up for the cell and GID.
    CCSprite* reusedTileFor(unsigned int gid, const CCPoint& pos);
    void prepareTileSprite(CCSprite* sprite, const CCPoint& pos);
    void appendTileForGID(unsigned int gid, const CCPoint& pos);
    void insertTileForGID(unsigned int gid, const CCPoint& pos);
    void updateTileForGID(unsigned int gid, const CCPoint& pos);
    // The atlas index of the cell's quad, or CC_INVALID_INDEX when it has none.
    unsigned int atlasIndexForExistantZ(unsigned int z);
    unsigned int atlasIndexForNewZ(unsigned int z);
    // Adds delta to the atlas index of every tile sprite at or above index.
    void shiftTileSprites(unsigned int index, int delta);
    // Takes a tile sprite and its quad out of the atlas without touching its cell.
    void dropTileSprite(CCSprite* sprite, bool cleanup);

    CCSize m_tLayerSize;    // tiles
    CCSize m_tMapTileSize;  // points once initialised
    uint32_t* m_pTiles = nullptr;  // owned (new[])
    CCRefPtr<CCTMXTilesetInfo> m_pTileSet;
    unsigned int m_uLayerOrientation = CCTMXOrientationOrtho;
    CCRefPtr<CCStringToStringDictionary> m_pProperties;
    CCRefPtr<CCTMXLayerInfo> m_pLayerInfo;
    std::string m_sLayerName;
    unsigned char m_cOpacity = 255;
    unsigned int m_uMinGID = 100000;
    unsigned int m_uMaxGID = 0;
    int m_nVertexZvalue = 0;
    bool m_bUseAutomaticVertexZ = false;
    float m_fAlphaFuncValue = 0;
    CCRefPtr<CCSprite> m_pReusedTile;  // never a child
    // For each quad of the atlas, in atlas order, the cell index of its tile; ascending.
    std::unique_ptr<std::vector<uint32_t>> m_pAtlasIndexArray;
    float m_fContentScaleFactor = 1;
};

}  // namespace core2d

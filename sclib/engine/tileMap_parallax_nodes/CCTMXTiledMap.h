// A TMX map turned into tile layers. The tileset images load on the texture cache's loader
// thread; when the last one has arrived the visible tile layers are built and the delegate
// hears of success (or, at any point before, of failure). The layers are not children of the
// map: the owner takes them by name and places them in its own node tree.
#pragma once

#include <string>

#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTMXXMLParser.h"

namespace core2d {

class CCTMXLayer;
class CCTMXObjectGroup;
class CCTMXTiledMap;
class CCTexture2D;

class CCTMXTiledMapDelegate {
public:
    virtual ~CCTMXTiledMapDelegate() = default;
    virtual void onTMXMapLoadSuccess(CCTMXTiledMap* map) = 0;
    virtual void onTMXMapLoadFailed(CCTMXTiledMap* map) = 0;
};

class CCTMXTiledMap : public CCNode {
public:
    CCTMXTiledMap();
    ~CCTMXTiledMap() override;

    // Autoreleased; null when the file cannot be read.
    static CCTMXTiledMap* tiledMapWithTMXFile(const char* tmxFile);
    // True when the file was read and the image loading was started (or its failure
    // reported). Set the delegate first: it may be called before this returns.
    bool initWithTMXFile(const char* tmxFile);

    // Null before the layers are built, after a failure, and for names without a layer.
    CCTMXLayer* layerNamed(const char* layerName);
    CCTMXObjectGroup* objectGroupNamed(const char* groupName);
    CCString* propertyNamed(const char* propertyName);
    CCStringToStringDictionary* propertiesForGID(int GID);

    void doAsyncLoadImages();
    // The texture cache's answer for one image: the texture, or null when it failed.
    void onAsyncLoadedImage(CCObject* texture);
    // The one tileset a layer draws from: the last tileset that covers one of its GIDs.
    CCTMXTilesetInfo* tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    CCTMXLayer* parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

    virtual const CCSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual int getMapOrientation() { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    virtual CCMutableArray<CCTMXObjectGroup*>* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups);
    virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCStringToStringDictionary* properties);
    virtual CCTMXMapInfo* getMapInfo() { return m_pMapInfo; }
    virtual void setMapInfo(CCTMXMapInfo* mapInfo);
    virtual CCTMXTiledMapDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(CCTMXTiledMapDelegate* delegate) { m_pDelegate = delegate; }

private:
    void reportFailure(const char* format, const char* detail = nullptr);
    void buildLayers();

    CCSize m_tMapSize;
    CCSize m_tTileSize;
    int m_nMapOrientation = CCTMXOrientationOrtho;
    CCRefPtr<CCMutableArray<CCTMXObjectGroup*>> m_pObjectGroups;
    CCRefPtr<CCStringToStringDictionary> m_pProperties;
    CCRefPtr<CCTMXMapInfo> m_pMapInfo;
    CCTMXTiledMapDelegate* m_pDelegate = nullptr;  // not retained
    CCRefPtr<CCMutableDictionary<int, CCStringToStringDictionary*>> m_pTileProperties;
    CCRefPtr<CCMutableDictionary<std::string, CCTMXLayer*>> m_pTMXLayers;
    int m_nImagesToLoad = 0;
    std::string m_sDirectory;  // the TMX path up to and including its last separator
    CCRefPtr<CCMutableArray<CCTexture2D*>> m_pLoadedTextures;
    // After a failure notice, images that still arrive change nothing.
    bool m_bLoadFailed = false;
};

}  // namespace core2d

// The reader of TMX tile maps (the Tiled editor's XML format, base64 layer data optionally
// zlib- or gzip-compressed): it turns a file, and the external tileset files it names, into
// plain descriptions that the tiled map and its layers are built from.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCSAXParser.h"
#include "CCString.h"

namespace core2d {

class CCTMXObjectGroup;

enum {
    CCTMXOrientationOrtho = 0,
    CCTMXOrientationHex = 1,
    CCTMXOrientationIso = 2,
};

// Layer data encodings seen so far in a file; a set of flags.
enum {
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

// Which element a following "property" belongs to.
enum {
    TMXPropertyNone,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile,
};

// Property values by name; the first value stored under a name wins.
typedef CCMutableDictionary<std::string, CCString*> CCStringToStringDictionary;

// One tileset: which GIDs it covers and where each tile sits in its image.
class CCTMXTilesetInfo : public CCObject {
public:
    std::string m_sName;
    unsigned int m_uFirstGid = 0;
    CCSize m_tTileSize;
    unsigned int m_uSpacing = 0;
    unsigned int m_uMargin = 0;
    std::string m_sSourceImage;  // resolved path
    CCSize m_tImageSize;         // pixels; set by the layer that loads the image

    // The tile's rectangle in the image, in pixels. Never divides by zero: a tileset whose
    // tiles do not fit its image counts as one tile per row, and a GID below the first one
    // wraps like the unsigned number it is.
    CCRect rectForGID(unsigned int gid);
};

// Where a tileset image is loaded from: the folder (ending with its separator) followed by the
// image's file name without its last character, the name images ship under (grass.png is
// shipped as grass.pn).
std::string ccTMXShippedImagePath(const std::string& directory, const std::string& sourceImage);

// One makers' animation entry of a layer: frame animation `id` of group `plistId`.
class CCTMXAnimationInfo : public CCObject {
public:
    int plistId = 0;
    int id = 0;
    CCPoint position;
};

// One tile layer as read: its size, its GIDs and its properties.
class CCTMXLayerInfo : public CCObject {
public:
    CCTMXLayerInfo();
    ~CCTMXLayerInfo() override;

    virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCStringToStringDictionary* properties);

    CCRefPtr<CCStringToStringDictionary> m_pProperties;
    std::string m_sName;
    CCSize m_tLayerSize;  // tiles
    // Layer width x layer height GIDs, row by row from the top (new[]); null until read.
    uint32_t* m_pTiles = nullptr;
    bool m_bVisible = true;
    unsigned char m_cOpacity = 255;
    bool m_bOwnTiles = true;
    unsigned int m_uMinGID = 100000;
    unsigned int m_uMaxGID = 0;
    CCPoint m_tOffset;  // tiles
    // A plain pointer (owned, made in the constructor): code outside the engine reads it directly.
    CCMutableArray<CCTMXAnimationInfo*>* m_pAnimationInfos;
};

// The whole map as read, and the event handler that reads it.
class CCTMXMapInfo : public CCObject, public CCSAXDelegator {
public:
    CCTMXMapInfo();
    ~CCTMXMapInfo() override;

    static CCTMXMapInfo* formatWithTMXFile(const char* tmxFile);
    // False when the file cannot be read or is not well-formed XML, or when its contents
    // are refused (see isContentRefused).
    bool initWithTMXFile(const char* tmxFile);
    bool parseXMLFile(const char* xmlFilename);

    virtual int getOrientation() { return m_nOrientation; }
    virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
    virtual const CCSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual CCMutableArray<CCTMXLayerInfo*>* getLayers() { return m_pLayers; }
    virtual void setLayers(CCMutableArray<CCTMXLayerInfo*>* layers);
    virtual CCMutableArray<CCTMXTilesetInfo*>* getTilesets() { return m_pTilesets; }
    virtual void setTilesets(CCMutableArray<CCTMXTilesetInfo*>* tilesets);
    virtual CCMutableArray<CCTMXObjectGroup*>* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups);
    virtual int getParentElement() { return m_nParentElement; }
    virtual void setParentElement(int element) { m_nParentElement = element; }
    virtual unsigned int getParentGID() { return m_uParentGID; }
    virtual void setParentGID(unsigned int gid) { m_uParentGID = gid; }
    virtual int getLayerAttribs() { return m_nLayerAttribs; }
    virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
    virtual bool getStoringCharacters() { return m_bStoringCharacters; }
    virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
    virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCStringToStringDictionary* properties);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    const std::string& getTMXFileName() const { return m_sTMXFileName; }
    void setTMXFileName(const std::string& fileName) { m_sTMXFileName = fileName; }
    const std::string& getCurrentString() const { return m_sCurrentString; }
    void setCurrentString(const std::string& text) { m_sCurrentString = text; }
    CCMutableDictionary<int, CCStringToStringDictionary*>* getTileProperties() { return m_pTileProperties; }
    void setTileProperties(CCMutableDictionary<int, CCStringToStringDictionary*>* tileProperties);

    // True when the XML was well-formed but what it says cannot make a map: layer data of
    // the wrong size, an unknown encoding or compression, sizes past the limits, or an
    // external tileset that cannot be read. The first reason is logged.
    bool isContentRefused() const { return !m_sRefusal.empty(); }

private:
    // One open element of the file being read; ignored ones hide their whole subtree.
    struct OpenElement {
        std::string name;
        bool ignored;
    };

    void refuse(const std::string& reason);
    // True when the innermost open element is one of parents.
    bool placedUnder(std::initializer_list<const char*> parents) const;
    void startTileset(const std::map<std::string, std::string>& atts);
    void endData();
    // Gives every layer read without data its cells, all empty; false when memory runs out.
    bool fillEmptyLayers();

    int m_nOrientation;
    CCSize m_tMapSize;
    CCSize m_tTileSize;
    CCRefPtr<CCMutableArray<CCTMXLayerInfo*>> m_pLayers;
    CCRefPtr<CCMutableArray<CCTMXTilesetInfo*>> m_pTilesets;
    CCRefPtr<CCMutableArray<CCTMXObjectGroup*>> m_pObjectGroups;
    int m_nParentElement;
    unsigned int m_uParentGID;
    int m_nLayerAttribs;
    bool m_bStoringCharacters;
    CCRefPtr<CCStringToStringDictionary> m_pProperties;
    std::string m_sTMXFileName;
    std::string m_sCurrentString;
    CCRefPtr<CCMutableDictionary<int, CCStringToStringDictionary*>> m_pTileProperties;

    // -- parser state --
    std::vector<OpenElement> m_elements;  // of the file being read
    int m_nExternalDepth = 0;             // 1 while an external tileset file is read
    bool m_bHasExternalFirstGid = false;  // the referring element's first GID, for that file
    unsigned int m_uExternalFirstGid = 0;
    std::string m_sRefusal;
    uint64_t m_uMapCells = 0;  // the cells of every layer declared so far
};

}  // namespace core2d

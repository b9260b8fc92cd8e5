// A tile map laid out by an image: each pixel of a TGA file is one cell, and its red value picks
// the tile of the tile image (0 leaves the cell empty). Every non-empty cell is one quad of the
// atlas node's texture atlas, so the whole map draws in one call.
#pragma once

#include <map>
#include <string>

#include "CCAtlasNode.h"
#include "TGAlib.h"
#include "ccTypes.h"

namespace core2d {

class CCTileMapAtlas : public CCAtlasNode {
public:
    CCTileMapAtlas() = default;
    ~CCTileMapAtlas() override;

    // Tile size in points. Autoreleased; null when the map cannot be read (missing file, a
    // status other than OK, fewer than 3 bytes per cell) or the tile image gives no atlas.
    static CCTileMapAtlas* tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                                    int tileHeight);
    bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    // Rewrites a non-empty cell with the tile's colour and redraws its quad; an empty cell
    // stays empty.
    void setTile(const ccColor3B& tile, const ccGridSize& position);
    // Frees the map and the cell index; the quads already built keep drawing.
    void releaseMap();

    void updateAtlasValues() override;
    // Plain access: setting does not free the record held before.
    virtual sImageTGA* getTGAInfo() { return m_pTGAInfo; }
    virtual void setTGAInfo(sImageTGA* info) { m_pTGAInfo = info; }

    // Quad index of each non-empty cell under its key "column,row"; null after releaseMap.
    const std::map<std::string, int>* getPosToAtlasIndex() const { return m_pPosToAtlasIndex; }

private:
    bool loadTGAfile(const char* file);
    void calculateItemsToRender();
    void updateAtlasValueAt(const ccGridSize& position, const ccColor3B& value, unsigned int index);
    // The first byte (red) of a cell; the map stores rows from the bottom.
    unsigned char* cellAt(int x, int y);

    sImageTGA* m_pTGAInfo = nullptr;                           // owned
    std::map<std::string, int>* m_pPosToAtlasIndex = nullptr;  // owned
    int m_nItemsToRender = 0;                                  // cells whose red is not 0
};

}  // namespace core2d

// A label drawn from a character map: one fixed-size cell per byte of the text, the byte minus
// the start character giving the cell, counted row by row across the map.
#pragma once

#include <string>

#include "CCAtlasNode.h"
#include "CCLabelProtocol.h"

namespace core2d {

class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    CCLabelAtlas() = default;

    // Autoreleased; null when the character map gives no texture.
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // The configuration form: a property list naming the map, the cell size in pixels and the
    // first character. Null when the file lacks a key, is not version 1 or its map is missing.
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);

    // What a configuration file says: the map's path (beside the file), the cell size in pixels
    // and the first character. False, with a log line, for a file that is not version 1, lacks
    // a key or gives a cell size below 1.
    struct Configuration {
        std::string texturePath;
        unsigned int itemWidth = 0;
        unsigned int itemHeight = 0;
        unsigned int firstChar = 0;
    };
    static bool readConfiguration(const char* fntFile, Configuration& configuration);

    void updateAtlasValues() override;
    // Grows the atlas when needed; the content size follows the text.
    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar = 0;
};

}  // namespace core2d

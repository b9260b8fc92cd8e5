// One bitmap font description file, parsed: line height, padding, the one glyph image, a glyph
// definition per character code and the kerning pairs; and the process-wide cache that shares
// one parsed file among every label naming it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "CCGeometry.h"
#include "CCObject.h"

namespace core2d {

// One glyph: where it lies in the image (pixels, origin top-left) and how it sits on the pen.
struct _BMFontDef {
    uint32_t charID = 0;
    CCRect rect;
    int16_t xOffset = 0;   // from the pen position to the glyph's left edge
    int16_t yOffset = 0;   // from the top of the line to the glyph's top edge
    int16_t xAdvance = 0;  // how far the pen moves after the glyph
};

struct _BMFontPadding {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class CCBMFontConfiguration : public CCObject {
public:
    // Autoreleased; null when the file cannot be read or describes a font this engine cannot
    // draw (more than one page, a page other than 0, an image above the maximum texture size).
    static CCBMFontConfiguration* create(const char* fntFile);
    ~CCBMFontConfiguration() override;

    bool hasCharacter(uint32_t charID) const { return m_pCharacterSet && m_pCharacterSet->count(charID) != 0; }
    // Null when the font has no glyph for the code.
    const _BMFontDef* fontDefForCharacter(uint32_t charID) const;
    // Amount stored under (first << 16) | (second & 0xFFFF); 0 when there is none.
    int32_t kerningAmountForKey(uint32_t key) const;
    static uint32_t kerningKey(uint32_t first, uint32_t second) { return (first << 16) | (second & 0xFFFF); }

    int32_t getCommonHeight() const { return m_nCommonHeight; }
    const _BMFontPadding& getPadding() const { return m_tPadding; }
    // Full path of the glyph image.
    const std::string& getAtlasName() const { return m_sAtlasName; }
    const std::set<uint32_t>& getCharacterSet() const;
    size_t kerningCount() const { return m_kerningDictionary.size(); }

protected:
    CCBMFontConfiguration() = default;

    // The set of defined character codes (owned by the caller), or null when refused.
    std::set<uint32_t>* parseConfigFile(const char* fntFile);
    void parseInfoArguments(const std::string& line);
    bool parseCommonArguments(const std::string& line);
    bool parseImageFileName(const std::string& line, const char* fntFile);
    void parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition);
    void parseKerningEntry(const std::string& line);
    void purgeFontDefDictionary();
    void purgeKerningDictionary();

private:
    std::unordered_map<uint32_t, _BMFontDef> m_fontDefDictionary;
    // The definitions of codes below 256 (most text), filled once the file is parsed; entries
    // point into the dictionary, whose elements never move.
    const _BMFontDef* m_asciiDefs[256] = {};
    int32_t m_nCommonHeight = 0;
    _BMFontPadding m_tPadding;
    std::string m_sAtlasName;
    std::unordered_map<uint32_t, int32_t> m_kerningDictionary;
    std::set<uint32_t>* m_pCharacterSet = nullptr;
};

// The cached configuration of fntFile (keyed by the name exactly as given), parsed on first
// use; null when it cannot be parsed. Not retained for the caller.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Releases the cache; labels keep the configurations they retained.
void FNTConfigRemoveCache();

}  // namespace core2d

// Text drawn with a bitmap font: a sprite batch over the font's glyph image with one child
// sprite per drawn character, laid out with the font's line height, offsets, advances and
// kerning, broken at line feeds, optionally wrapped to a width and aligned.
//
// The glyph of the character at index k of the displayed (wrapped) text is the child tagged k,
// at z order k. Glyph sprites are never removed: a text change hides them all and shows again,
// moved, those the new text needs, so changing a text allocates only for new positions.
#pragma once

#include <string>
#include <vector>

#include "CCLabelProtocol.h"
#include "CCRGBAProtocol.h"
#include "CCSpriteBatchNode.h"
#include "CCRefPtr.h"
#include "CCTexture2D.h"

namespace core2d {

class CCBMFontConfiguration;
class CCSprite;
struct _BMFontDef;

// A width that means "do not wrap".
constexpr float kCCLabelAutomaticWidth = -1;

class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    // Out of line: the font configuration is only declared here.
    CCLabelBMFont();
    ~CCLabelBMFont() override;

    // Drops the shared font configurations; labels keep the ones they hold.
    static void purgeCachedData();

    // Autoreleased; null when the font cannot be loaded or its image gives no texture.
    static CCLabelBMFont* create();
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                 CCPoint imageOffset);

    bool init() override;
    // Both texts or neither: without a font the label is empty, over an empty texture.
    bool initWithString(const char* theString, const char* fntFile, float width, CCTextAlignment alignment,
                        CCPoint imageOffset);

    // -- text --

    void setString(const char* newString) override;
    // With isInitial the text becomes what getString gives and is wrapped and aligned;
    // without it only the glyphs are rebuilt from it.
    virtual void setString(const char* newString, bool isInitial);
    const char* getString() override;
    virtual void setCString(const char* label);
    // Wraps the text set by the caller to the width, then aligns its lines.
    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);
    // Wrap anywhere in place of at blanks.
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    // -- colour: glyphs are drawn with the label's displayed colour and opacity --

    bool getIsOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setIsOpacityModifyRGB(bool isOpacityModifyRGB) override;
    GLubyte getOpacity() override { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }
    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }

    // A zero-terminated UTF-16 text; see setString(const char*, bool).
    virtual void setString(unsigned short* newString, bool isInitial);

    // -- layout follows the node's scale and anchor --

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const CCPoint& point) override;

    // -- font --

    // Switches font and rebuilds the glyphs, without wrapping or aligning them again.
    void setFntFile(const char* fntFile);
    const char* getFntFile() { return m_sFntFile.c_str(); }

    int kerningAmountForFirst(unsigned short first, unsigned short second);

protected:
    void createFontChars();

private:
    // Where the glyph of one character goes; no glyph when def is null.
    struct GlyphPlacement {
        const _BMFontDef* def;
        CCRect rect;        // texture rectangle, points
        CCPoint position;   // centre, points
    };

    // Computes the glyphs of text into m_placements and returns the content size.
    CCSize layoutGlyphs(const std::vector<unsigned short>& text);
    // Shows, creates and moves the glyph sprites as m_placements says.
    void applyGlyphs();
    void indexGlyphs(size_t count);
    // The displayed text wrapped to the width, measured by m_placements.
    std::vector<unsigned short> wrapToWidth(const std::vector<unsigned short>& text);
    // Moves the placements of every line of the displayed text to the alignment.
    void alignLines(float labelWidth);
    void passDisplayedColor(CCNode* child);
    void passDisplayedOpacity(CCNode* child);

    std::vector<unsigned short> m_sString;         // displayed, after wrapping
    std::string m_sFntFile;
    std::vector<unsigned short> m_sInitialString;  // as the caller set it
    std::string m_sInitialStringUTF8;
    CCTextAlignment m_pAlignment = CCTextAlignmentCenter;
    float m_fWidth = kCCLabelAutomaticWidth;
    CCRefPtr<CCBMFontConfiguration> m_pConfiguration;
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = true;
    bool m_bCascadeOpacityEnabled = true;
    bool m_bIsOpacityModifyRGB = false;

    std::vector<CCSprite*> m_glyphs;  // index of the children by tag; the children own them
    std::vector<GlyphPlacement> m_placements;  // scratch of the last layout
};

}  // namespace core2d

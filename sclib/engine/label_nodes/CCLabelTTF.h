// A sprite showing a text rendered with a system font (or a TrueType file found by name). Every
// change of text, font, size, alignment or box renders a new texture; an unchanged value costs
// nothing.
#pragma once

#include <string>

#include "CCLabelProtocol.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

namespace core2d {

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;

    // Autoreleased labels; null when the initialisation fails. Without dimensions and
    // alignments the text is centred horizontally and placed at the top.
    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    // The empty text in "Helvetica" 12, aligned left.
    bool init() override;
    // Aligned left and at the top, without a box.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    void setString(const char* string) override;
    const char* getString() override { return m_string.c_str(); }

    const char* getFontName() { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);
    float getFontSize() { return m_fFontSize; }
    void setFontSize(float fontSize);
    // In points; 0 x 0 lets the texture take the text's own size.
    const CCSize& getDimensions() { return m_tDimensions; }
    void setDimensions(const CCSize& dimensions);
    CCTextAlignment getHorizontalAlignment() { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment alignment);

private:
    // The settings in pixels for the renderer.
    ccFontDefinition prepareTextDefinition();
    void updateTexture();
    void updateTextureIfShown();

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment = CCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    std::string m_pFontName;
    float m_fFontSize = 0;
    std::string m_string;
    ccColor3B m_textFillColor = ccWHITE;
    bool m_shadowEnabled = false;
    bool m_strokeEnabled = false;
};

}  // namespace core2d

/*
 * Builds the label and re-renders its text texture. The create and init overloads fill in defaults
 * and all end in the six-argument initWithString. That method stores the settings and then hands
 * the text to setString. setString and each setter compare with the stored value and return early
 * when nothing changed. A change calls updateTexture, which turns the settings into a pixel-sized
 * font definition, renders the text into a new CCTexture2D, gives it to the sprite and sizes the
 * texture rectangle to it; setters other than setString render only while the text is non-empty.
 */
#include "CCLabelTTF.h"

#include "CCDisplayMetrics.h"

namespace core2d {

CCLabelTTF::CCLabelTTF() = default;
CCLabelTTF::~CCLabelTTF() = default;

// -- creation --

CCLabelTTF* CCLabelTTF::create()
{
    // A failed init deletes the label directly, since it was never autoreleased.
    CCLabelTTF* label = new CCLabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return create(string, fontName, fontSize, CCSizeZero, CCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment)
{
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    CCLabelTTF* label = new CCLabelTTF();
    if (!label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CCLabelTTF::init()
{
    // The empty text matches the fresh empty m_string, so setString returns early and no texture
    // is rendered until a non-empty text arrives.
    return initWithString("", "Helvetica", 12, CCSizeZero, CCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, CCSizeZero, CCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment)
{
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    // A failure of the sprite part returns false, and the create overloads then delete the label.
    if (!CCSprite::init())
        return false;
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // A null font name is kept as the empty name.
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    // Called after every setting is stored, so the one render sees them all.
    setString(string);
    return true;
}

// -- text and settings --

void CCLabelTTF::setString(const char* string)
{
    // The comparison below is by content, so setting the same characters again does not re-render.
    CCAssert(string != NULL, "Invalid string");
    if (m_string == string)
        return;
    m_string = string;
    updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName)
{
    const std::string name = fontName ? fontName : "";
    if (name == m_pFontName)
        return;
    m_pFontName = name;
    // With an empty text the change is only stored; the next non-empty setString renders with it.
    updateTextureIfShown();
}

void CCLabelTTF::setFontSize(float fontSize)
{
    if (fontSize == m_fFontSize)
        return;
    m_fFontSize = fontSize;
    updateTextureIfShown();
}

void CCLabelTTF::setDimensions(const CCSize& dimensions)
{
    if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height)
        return;
    m_tDimensions = dimensions;
    updateTextureIfShown();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    updateTextureIfShown();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    updateTextureIfShown();
}

// -- rendering --

ccFontDefinition CCLabelTTF::prepareTextDefinition()
{
    // Points become pixels: for a font size of 12 and a box of 100 x 50 at a scale factor of 2,
    // the renderer gets ccWholeFontSize(24) and a 200 x 100 box.
    const float scale = CCDisplayMetrics::getContentScaleFactor();
    ccFontDefinition def;
    def.m_fontSize = ccWholeFontSize(m_fFontSize * scale);
    def.m_fontName = m_pFontName;
    def.m_alignment = m_hAlignment;
    def.m_vertAlignment = m_vAlignment;
    def.m_dimensions = CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale);
    def.m_shadowEnabled = m_shadowEnabled;
    def.m_strokeEnabled = m_strokeEnabled;
    def.m_fontFillColor = m_textFillColor;
    return def;
}

void CCLabelTTF::updateTextureIfShown()
{
    if (!m_string.empty())
        updateTexture();
}

void CCLabelTTF::updateTexture()
{
    // A texture that fails to take the text may have released itself on the way (a text too
    // large for a texture) or not (no font, nothing to draw); the extra reference tells which.
    CCTexture2D* texture = new CCTexture2D();
    texture->retain();  // the probe: still 2 after a failure means it did not release itself
    if (texture->initWithString(m_string.c_str(), prepareTextDefinition())) {
        texture->release();  // the probe's reference
    } else {
        if (texture->retainCount() > 1)
            texture->release();  // the probe's reference
        texture->release();  // the reference of new, if the texture did not drop it itself
        // Nothing to show: an empty texture and a content size of 0 x 0.
        texture = new CCTexture2D();
    }
    setTexture(texture);
    texture->release();  // the reference of new: the label holds the texture now
    const CCSize size = texture->getContentSize();
    // The rectangle covers the whole texture, from its origin to its content size.
    setTextureRect(CCRect(0, 0, size.width, size.height));
}

}  // namespace core2d

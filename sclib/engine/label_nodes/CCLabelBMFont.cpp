/*
 * Creates and configures a bitmap-font label and keeps its glyph sprites in step with its text,
 * font, layout settings and colour. Text arrives as UTF-8 and is converted to UTF-16. It is stored
 * either as the caller's initial text, which updateLabel wraps, aligns and shows, or directly as
 * the displayed text, which createFontChars lays out without wrapping. Each layout setter stores
 * its value and lays the label out again through updateLabel. Colour and opacity each have a real
 * and a displayed value; the displayed one is multiplied by the parent's when cascading and pushed
 * to every child glyph.
 */
#include "CCLabelBMFont.h"

#include <cstring>

#include "CCBMFontConfiguration.h"
#include "CCCommon.h"
#include "CCPointExtension.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "ccUTF8.h"

namespace core2d {

void CCLabelBMFont::purgeCachedData()
{
    // Clears the shared configuration cache; labels keep their configurations through their own
    // references.
    FNTConfigRemoveCache();
}

CCLabelBMFont* CCLabelBMFont::create()
{
    // init with no text and no font gives an empty label over an empty texture.
    CCLabelBMFont* label = new CCLabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment)
{
    // No image offset: glyph rectangles are taken from the font image as they stand.
    return create(str, fntFile, width, alignment, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                     CCPoint imageOffset)
{
    CCLabelBMFont* label = new CCLabelBMFont();
    if (!label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

CCLabelBMFont::CCLabelBMFont() = default;

CCLabelBMFont::~CCLabelBMFont() = default;

bool CCLabelBMFont::init()
{
    return initWithString(nullptr, nullptr, kCCLabelAutomaticWidth, CCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* theString, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset)
{
    // A label that already holds a configuration was initialised before; a second call would
    // replace its font state.
    CCAssert(!m_pConfiguration, "a label is initialised once");
    CCAssert((theString && fntFile) || (theString==NULL && fntFile==NULL), "a text needs a font and a font a text");

    CCTexture2D* texture = nullptr;
    if (fntFile) {
        // A font that cannot be read or drawn gives no label rather than stopping the program.
        CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (!configuration)
            return false;
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
        texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str(), 0);
        if (!texture) {
            CCLog("CCLabelBMFont: no glyph image for \"%s\"", fntFile);
            return false;
        }
    } else {
        // Without a font the batch still needs a texture, so it gets an empty one that the
        // autorelease pool releases once the batch has taken it.
        texture = new CCTexture2D();
        texture->autorelease();
    }

    const char* text = theString ? theString : "";
    // The batch's starting capacity is the UTF-8 byte count of the text.
    if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(text))))
        return false;

    m_fWidth = width;
    m_pAlignment = alignment;
    m_tImageOffset = imageOffset;
    // Colour and opacity start at white and fully opaque, and both cascade.
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = true;
    setContentSize(CCSizeZero);
    // Glyphs fold opacity into their colour exactly when the font image has premultiplied alpha.
    m_bIsOpacityModifyRGB = texture->getHasPremultipliedAlpha();
    // The base class setter is called so that the override's relayout does not run before the text
    // is set.
    CCSpriteBatchNode::setAnchorPoint(ccp(0.5f, 0.5f));

    // Stored as the initial text, so the label is wrapped, aligned and its glyphs created here.
    setString(text, true);
    return true;
}

// -- text --

void CCLabelBMFont::setString(const char* newString)
{
    // The plain setter always sets the caller's text, so the label is wrapped and aligned again.
    setString(newString, true);
}

void CCLabelBMFont::setCString(const char* label)
{
    setString(label, true);
}

void CCLabelBMFont::setString(const char* newString, bool isInitial)
{
    const char* text = newString ? newString : "";
    // Only the initial text is kept as UTF-8, so getString is unchanged by a displayed-only text.
    if (isInitial)
        m_sInitialStringUTF8 = text;
    // The converted array is freed below once its contents are copied into a vector.
    unsigned short* utf16 = cc_utf8_to_utf16(text);
    if (!utf16)
        CCLog("CCLabelBMFont: the text is not valid UTF-8 and is shown empty");
    setString(utf16, isInitial);
    delete[] utf16;
}

void CCLabelBMFont::setString(unsigned short* newString, bool isInitial)
{
    std::vector<unsigned short>& target = isInitial ? m_sInitialString : m_sString;
    target = cc_utf16_vec_from_utf16_str(newString);
    // A new initial text is shown through updateLabel, which rebuilds the glyphs from it. Glyphs
    // the text does not need are hidden as the glyphs are rebuilt.
    if (isInitial)
        updateLabel();
    else
        createFontChars();
}

const char* CCLabelBMFont::getString()
{
    // The caller's text as set, not the wrapped text on show.
    return m_sInitialStringUTF8.c_str();
}

int CCLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second)
{
    // With no font or no kerning pairs the amount is 0 and no lookup is made.
    if (!m_pConfiguration || m_pConfiguration->kerningCount() == 0)
        return 0;
    return m_pConfiguration->kerningAmountForKey(CCBMFontConfiguration::kerningKey(first, second));
}

// -- layout settings --

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void CCLabelBMFont::setScale(float scale)
{
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX)
{
    CCSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY)
{
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point)
{
    // An unchanged anchor returns early, so no relayout takes place.
    if (CCPoint::CCPointEqualToPoint(point, m_tAnchorPoint))
        return;
    CCSpriteBatchNode::setAnchorPoint(point);
    updateLabel();
}

// -- font --

void CCLabelBMFont::setFntFile(const char* fntFile)
{
    // A null name or the current font does nothing.
    if (!fntFile || m_sFntFile == fntFile)
        return;
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    CCTexture2D* texture = configuration
                               ? CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str(), 0)
                               : nullptr;
    if (!texture) {
        // The label keeps the font it has.
        CCLog("CCLabelBMFont: cannot switch to the font \"%s\"", fntFile);
        return;
    }
    // The label's font state changes only once both the configuration and its texture have been
    // found.
    m_sFntFile = fntFile;
    m_pConfiguration = configuration;
    setTexture(texture);
    // Rebuilds the glyphs from the already wrapped text, keeping the old line breaks.
    createFontChars();
}

// -- colour --

void CCLabelBMFont::setIsOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pChildren, child)
    {
        // Children that do not take colour are skipped.
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child))
            rgba->setIsOpacityModifyRGB(isOpacityModifyRGB);
    }
}

void CCLabelBMFont::setColor(const ccColor3B& color)
{
    // With cascading off, the displayed colour stays equal to the real one and the children are
    // not updated.
    m_tDisplayedColor = m_tRealColor = color;
    if (!m_bCascadeColorEnabled)
        return;
    // The parent's colour counts only when the parent itself cascades; otherwise white leaves the
    // real colour unchanged.
    ccColor3B parentColor = ccWHITE;
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (parent && parent->isCascadeColorEnabled())
        parentColor = parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Channel by channel, the parent's value times the label's over 255: a parent red of 128 and a
    // real red of 200 give 100.
    m_tDisplayedColor.r = static_cast<GLubyte>(parentColor.r * m_tRealColor.r / 255.0);
    m_tDisplayedColor.g = static_cast<GLubyte>(parentColor.g * m_tRealColor.g / 255.0);
    m_tDisplayedColor.b = static_cast<GLubyte>(parentColor.b * m_tRealColor.b / 255.0);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pChildren, child)
    {
        passDisplayedColor(static_cast<CCNode*>(child));
    }
}

void CCLabelBMFont::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (!m_bCascadeOpacityEnabled)
        return;
    GLubyte parentOpacity = 255;
    CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (parent && parent->isCascadeOpacityEnabled())
        parentOpacity = parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // For example, a parent opacity of 128 and a real opacity of 255 give 128.
    m_cDisplayedOpacity = static_cast<GLubyte>(parentOpacity * m_cRealOpacity / 255.0);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pChildren, child)
    {
        passDisplayedOpacity(static_cast<CCNode*>(child));
    }
}

// A sprite draws with its own colour, not the one a cascade hands it: a glyph takes what it
// is handed as its own as well, so the label's colour is the colour on screen.
void CCLabelBMFont::passDisplayedColor(CCNode* child)
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child);
    if (!rgba)
        return;
    // The glyph first combines the label's displayed colour with its own real colour; setColor
    // then makes that result its real colour too.
    rgba->updateDisplayedColor(m_tDisplayedColor);
    if (CCSprite* glyph = dynamic_cast<CCSprite*>(child))
        glyph->setColor(glyph->getDisplayedColor());
}

void CCLabelBMFont::passDisplayedOpacity(CCNode* child)
{
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child);
    if (!rgba)
        return;
    rgba->updateDisplayedOpacity(m_cDisplayedOpacity);
    if (CCSprite* glyph = dynamic_cast<CCSprite*>(child))
        glyph->setOpacity(glyph->getDisplayedOpacity());
}

}  // namespace core2d

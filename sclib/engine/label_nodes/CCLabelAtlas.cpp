/*
 * Builds a label that draws text from a character-map texture of equal-size cells, one quad per
 * byte of the text. Creation either takes the map and cell size directly or reads them from a
 * version-1 property list whose sizes are pixels and are divided by the content scale before
 * reaching the shared initialiser. That initialiser sets up the atlas node with room for the text,
 * records the start character and then calls setString. setString grows the atlas if needed,
 * rebuilds every quad in updateAtlasValues and sets the content size and the count of quads to
 * draw.
 */
#include "CCLabelAtlas.h"

#include <cstring>
#include <string>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCMutableDictionary.h"
#include "CCString.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

// The integer under a configuration key, or false when the key is missing or not a number.
bool configInt(CCMutableDictionary<std::string, CCObject*>* dict, const char* key, int& value)
{
    // dynamic_cast yields null for a missing key and for a value that is not a string, and both
    // count as absent.
    CCString* text = dynamic_cast<CCString*>(dict->objectForKey(key));
    if (!text || text->m_sString.empty())
        return false;
    value = text->toInt();
    return true;
}

}  // namespace

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    // On failure the label is deleted directly because it was never autoreleased; on success the
    // caller must retain it to keep it.
    if (label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    if (label->initWithString(string, fntFile)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    // The texture cache loads the map or hands back the one already loaded under that name, and
    // its result, possibly null, goes straight to the texture form.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile, 0);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    CCAssert(string != NULL, "the text must not be null");
    // The atlas is sized to the byte length of the text, so the setString call below needs no
    // growth for it.
    if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(std::strlen(string))))
        return false;
    // The start character must be set before setString, because updateAtlasValues subtracts it
    // from each byte.
    m_uMapStartChar = startCharMap;
    setString(string);
    return true;
}

bool CCLabelAtlas::readConfiguration(const char* fntFile, Configuration& configuration)
{
    const char* path = CCFileUtils::fullPathFromRelativePath(fntFile);
    if (!path)
        return false;
    const std::string fullPath = path;
    const std::string::size_type slash = fullPath.rfind('/');
    // The folder keeps its trailing slash so the texture name can be appended: for
    // /data/fonts/digits.plist it is /data/fonts/. A path with no slash gives an empty folder, and
    // the name is used as it stands.
    const std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);

    CCMutableDictionary<std::string, CCObject*>* dict = CCFileUtils::dictionaryWithContentsOfFile(fullPath.c_str());
    int version = 0, width = 0, height = 0, firstChar = 0;
    CCString* textureName = dynamic_cast<CCString*>(dict->objectForKey("textureFilename"));
    // The texture name and all four numbers must be present, version must be exactly 1 and both
    // cell sizes positive; firstChar may be any integer and is reinterpreted as unsigned below.
    if (!configInt(dict, "version", version) || version != 1 || !textureName ||
        !configInt(dict, "itemWidth", width) || !configInt(dict, "itemHeight", height) ||
        !configInt(dict, "firstChar", firstChar) || width <= 0 || height <= 0) {
        CCLog("CCLabelAtlas: %s is not a usable character-map configuration", fullPath.c_str());
        return false;
    }
    configuration.texturePath = folder + textureName->m_sString;
    configuration.itemWidth = static_cast<unsigned int>(width);
    configuration.itemHeight = static_cast<unsigned int>(height);
    configuration.firstChar = static_cast<unsigned int>(firstChar);
    return true;
}

bool CCLabelAtlas::initWithString(const char* string, const char* fntFile)
{
    Configuration configuration;
    if (!readConfiguration(fntFile, configuration))
        return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(configuration.texturePath.c_str(), 0);
    // The sizes are pixels; initialisation multiplies by the scale factor again.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // For example, a 32-pixel cell at scale factor 2 is passed as 16.
    return initWithString(string, texture, static_cast<unsigned int>(configuration.itemWidth / scale),
                          static_cast<unsigned int>(configuration.itemHeight / scale), configuration.firstChar);
}

void CCLabelAtlas::updateAtlasValues()
{
    // One quad per byte, so a character encoded in several bytes takes several cells.
    const unsigned int n = static_cast<unsigned int>(m_sString.size());
    CCAssert(n <= m_pTextureAtlas->getCapacity(), "the atlas must hold every character");

    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    const float w = static_cast<float>(m_uItemWidth);
    const float h = static_cast<float>(m_uItemHeight);
    // A cell larger than the map leaves no cell to show: the quads are left empty.
    const bool usable = m_uItemsPerRow != 0 && textureWide > 0 && textureHigh > 0;
    const ccColor4B color = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};

    for (unsigned int i = 0; i < n; ++i) {
        ccV3F_C4B_T2F_Quad quad = {};
        if (usable) {
            // The byte minus the start character, wrapped into 0..255. With start character '0'
            // (48), the byte '5' (53) gives cell 5, which with 10 cells per row is row 0, column
            // 5. A byte below the start wraps to a high index.
            const unsigned int index = static_cast<unsigned char>(m_sString[i] - m_uMapStartChar);
            const unsigned int row = index / m_uItemsPerRow;
            const unsigned int column = index % m_uItemsPerRow;
            // Half a texel inwards on every side, so that neighbouring cells never bleed in.
            const float left = (2 * column * w + 1) / (2 * textureWide);
            const float right = left + (2 * w - 2) / (2 * textureWide);
            const float top = (2 * row * h + 1) / (2 * textureHigh);
            const float bottom = top + (2 * h - 2) / (2 * textureHigh);
            quad.tl.texCoords = {left, top};
            quad.bl.texCoords = {left, bottom};
            quad.tr.texCoords = {right, top};
            quad.br.texCoords = {right, bottom};
            // Cells sit side by side from x 0 on one baseline, each one item width further, with
            // no kerning or line breaks.
            const float x0 = static_cast<float>(i * m_uItemWidth);
            const float x1 = static_cast<float>((i + 1) * m_uItemWidth);
            quad.bl.vertices = {x0, 0, 0};
            quad.br.vertices = {x1, 0, 0};
            quad.tl.vertices = {x0, h, 0};
            quad.tr.vertices = {x1, h, 0};
            quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
        }
        // Marks the atlas for upload and counts the quad in its total.
        m_pTextureAtlas->updateQuad(&quad, i);
    }
}

void CCLabelAtlas::setString(const char* label)
{
    const std::string text = label ? label : "";
    const unsigned int n = static_cast<unsigned int>(text.size());
    // Growth happens only when the text outgrows both the quads in use and the capacity. A shorter
    // text reuses the atlas, and its extra quads are not drawn because m_uQuadsToDraw becomes n.
    if (n > m_pTextureAtlas->getTotalQuads() && n > m_pTextureAtlas->getCapacity() &&
        !m_pTextureAtlas->resizeCapacity(n)) {
        CCLog("CCLabelAtlas: no memory for %u characters", n);
        // When growth fails the label becomes empty and draws nothing.
        m_sString.clear();
        setContentSize(CCSizeZero);
        m_uQuadsToDraw = 0;
        return;
    }
    m_sString = text;
    updateAtlasValues();
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // The content size is in points: 3 characters in 32 by 32 pixel cells at scale 2 give 48 by
    // 16.
    setContentSize(CCSize(n * m_uItemWidth / scale, m_uItemHeight / scale));
    m_uQuadsToDraw = n;
}

}  // namespace core2d

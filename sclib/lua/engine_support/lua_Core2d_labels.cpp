#include "lua_Core2d_labels.h"

#include <string>

#include "tolua_entry.h"

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

}  // namespace

void checkLabelText(const char* entry, const char* text)
{
    if (!text)
        refuse(entry, "the text must not be nil");
}

void checkAtlasTexture(core2d::CCTexture2D* texture)
{
    if (!texture)
        refuse("setTexture", "a character map needs a texture");
}

// A label made by `new` has no batch atlas until it is initialised; it is initialised once.
void checkFirstInit(core2d::CCLabelBMFont* label)
{
    if (label->getTextureAtlas())
        refuse("init", "the label is initialised already");
}

void checkInitialised(const char* entry, core2d::CCNode* label)
{
    (void)entry;
    (void)label;
}

}  // namespace core2d_script

namespace CCLabelScript {

using namespace core2d;

CCLabelAtlas* atlasWithMap(const char* text, const char* mapFile, unsigned int itemWidth, unsigned int itemHeight,
                           unsigned int firstChar)
{
    if (!text || !mapFile)
        return nullptr;
    return CCLabelAtlas::create(text, mapFile, itemWidth, itemHeight, firstChar);
}

CCLabelAtlas* atlasWithConfiguration(const char* text, const char* configurationFile)
{
    if (!text || !configurationFile)
        return nullptr;
    return CCLabelAtlas::create(text, configurationFile);
}

CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, CCTextAlignment alignment)
{
    return bmFont(text, fontFile, width, alignment, CCPointZero);
}

CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, CCTextAlignment alignment,
                      CCPoint imageOffset)
{
    // Both nil makes an empty label, as create() does.
    if (!text != !fontFile)
        return nullptr;
    return CCLabelBMFont::create(text, fontFile, width, alignment, imageOffset);
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                       CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    if (!text || !fontName)
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                       CCTextAlignment hAlignment)
{
    if (!text || !fontName)
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize, dimensions, hAlignment);
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize)
{
    if (!text || !fontName)
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize);
}

}  // namespace CCLabelScript

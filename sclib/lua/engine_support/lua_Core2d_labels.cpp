/*
 * Two sets of helpers for label entries share one size bound and one alignment range. The
 * core2d_script tests throw a ScriptError naming the entry. The CCLabelScript factories instead
 * return null, seen by scripts as nil, for input the engine would fail on, before they call
 * create. getColorEntry runs its body through toluafix_guarded and pushes the label's colour back
 * to Lua.
 */
#include "lua_Core2d_labels.h"

#include <cmath>
#include <cstring>
#include <string>

#include "lua_Core2d_textures.h"
#include "tolua_entry.h"

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

}  // namespace

bool isTextExtent(float value)
{
    // NaN and both infinities fail; the magnitude is tested, so a negative value within the bound
    // passes.
    return std::isfinite(value) && std::fabs(value) <= kMaxTextExtent;
}

void checkFontSize(const char* entry, float size)
{
    if (!isTextExtent(size))
        refuse(entry, "font size out of range");
}

void checkTextBox(const char* entry, const core2d::CCSize& box)
{
    if (!isTextExtent(box.width) || !isTextExtent(box.height))
        refuse(entry, "dimensions out of range");
}

void checkSystemFontText(const char* entry, const char* text)
{
    if (!text)
        refuse(entry, "the text must not be nil");
}

void checkAtlasTexture(core2d::CCTexture2D* texture)
{
    if (!texture)
        refuse("setTexture", "a character map needs a texture");
}

// One quad per byte of the text.
void checkAtlasText(const char* text)
{
    // A nil text passes here; only a text longer than kMaxAtlasCapacity bytes is refused.
    if (text && std::strlen(text) > kMaxAtlasCapacity)
        refuse("setString", "the text is too long for a character map");
}

// A label made by `new` has no batch atlas until it is initialised; it is initialised once.
void checkBMFontFirstInit(core2d::CCLabelBMFont* label)
{
    // A non-null batch atlas shows that init has already run.
    if (label->getTextureAtlas())
        refuse("init", "the label is initialised already");
}

void checkBMFontReady(const char* entry, core2d::CCLabelBMFont* label)
{
    if (!label->getTextureAtlas())
        refuse(entry, "the label is not initialised");
}

}  // namespace core2d_script

namespace CCLabelScript {

using namespace core2d;

namespace {

bool fitsAtlas(const char* text)
{
    // Callers test the text for nil first, as strlen needs a string.
    return std::strlen(text) <= core2d_script::kMaxAtlasCapacity;
}

using core2d_script::isTextExtent;

bool fitsText(float fontSize, const CCSize& box)
{
    return isTextExtent(fontSize) && isTextExtent(box.width) && isTextExtent(box.height);
}

bool isAlignment(int alignment)
{
    // The range relies on the alignments from left to right being consecutive values, the 0, 1 and
    // 2 named in the error.
    return alignment >= CCTextAlignmentLeft && alignment <= CCTextAlignmentRight;
}

CCTextAlignment checkedAlignment(const char* entry, int alignment)
{
    if (!isAlignment(alignment))
        throw toluafix::ScriptError(std::string("error in function '") + entry +
                                    "': the alignment must be 0, 1 or 2");
    // The cast is reached only with a value inside that range.
    return static_cast<CCTextAlignment>(alignment);
}

}  // namespace

void setHorizontalAlignment(CCLabelTTF* label, int alignment)
{
    label->setHorizontalAlignment(checkedAlignment("setHorizontalAlignment", alignment));
}

void setAlignment(CCLabelBMFont* label, int alignment)
{
    label->setAlignment(checkedAlignment("setAlignment", alignment));
}

CCLabelAtlas* atlasWithMap(const char* text, const char* mapFile, unsigned int itemWidth, unsigned int itemHeight,
                           unsigned int firstChar)
{
    // Any nil name, an over-long text or an item size past the bound gives null without calling
    // create.
    if (!text || !mapFile || !fitsAtlas(text) || itemWidth > core2d_script::kMaxTextExtent ||
        itemHeight > core2d_script::kMaxTextExtent)
        return nullptr;
    return CCLabelAtlas::create(text, mapFile, itemWidth, itemHeight, firstChar);
}

CCLabelAtlas* atlasWithConfiguration(const char* text, const char* configurationFile)
{
    if (!text || !configurationFile || !fitsAtlas(text))
        return nullptr;
    return CCLabelAtlas::create(text, configurationFile);
}

CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, int alignment)
{
    // The four-argument form is the full one with a zero image offset.
    return bmFont(text, fontFile, width, alignment, CCPointZero);
}

CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, int alignment, CCPoint imageOffset)
{
    // Both nil makes an empty label, as create() does.
    if (!text != !fontFile || !isAlignment(alignment))
        return nullptr;
    return CCLabelBMFont::create(text, fontFile, width, static_cast<CCTextAlignment>(alignment), imageOffset);
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                       int hAlignment, CCVerticalTextAlignment vAlignment)
{
    if (!text || !fontName || !isAlignment(hAlignment) || !fitsText(fontSize, dimensions))
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize, dimensions, static_cast<CCTextAlignment>(hAlignment),
                              vAlignment);
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                       int hAlignment)
{
    if (!text || !fontName || !isAlignment(hAlignment) || !fitsText(fontSize, dimensions))
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize, dimensions, static_cast<CCTextAlignment>(hAlignment));
}

CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize)
{
    // With no box, only the font size is bounded.
    if (!text || !fontName || !isTextExtent(fontSize))
        return nullptr;
    return CCLabelTTF::create(text, fontName, fontSize);
}

namespace {

int getColorBody(lua_State* L)
{
    tolua_Error err;
    // Argument 1 must be a CCLabelBMFont; otherwise toluafix_error reports the type mismatch.
    if (!toluafix_isobject(L, 1, "CCLabelBMFont", &err))
        toluafix_error(L, "#ferror in function 'getColor'.", &err);
    auto* self = static_cast<CCLabelBMFont*>(tolua_tousertype(L, 1, nullptr));
    // A matching type can still carry a null pointer, which is reported as an invalid self.
    if (!self)
        toluafix_error(L, "invalid 'self' in function 'getColor'", nullptr);
    const ccColor3B& colour = self->getColor();
    // The address of the label's colour is passed together with the label itself, under the type
    // name const ccColor3B; the const_cast only fits that pointer to the parameter.
    toluafix_push_field<ccColor3B>(L, self, const_cast<ccColor3B*>(&colour), "const ccColor3B");
    // One value, the colour, is left on the Lua stack.
    return 1;
}

}  // namespace

int getColorEntry(lua_State* L)
{
    return toluafix_guarded<getColorBody>(L);
}

CCTextFieldTTF* textField(const char* placeholder, const CCSize& dimensions, int alignment, const char* fontName,
                          float fontSize)
{
    // Alignment and sizes are tested as for systemFont; a failure gives null instead of a text
    // field.
    if (!isAlignment(alignment) || !fitsText(fontSize, dimensions))
        return nullptr;
    return CCTextFieldTTF::textFieldWithPlaceHolder(placeholder, dimensions, static_cast<CCTextAlignment>(alignment),
                                                    fontName, fontSize);
}

CCTextFieldTTF* textField(const char* placeholder, const char* fontName, float fontSize)
{
    // Without a box, only the font size is bounded.
    if (!isTextExtent(fontSize))
        return nullptr;
    return CCTextFieldTTF::textFieldWithPlaceHolder(placeholder, fontName, fontSize);
}

}  // namespace CCLabelScript

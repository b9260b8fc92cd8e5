// Preconditions of the Core2d entries of labels that scripts can break. The engine stops the
// program on a nil text for a system-font or character-map label, on a bitmap-font label given
// a text without a font (or a font without a text), and on a second initialisation of a
// bitmap-font label; a character-map label without texture reads through null when it next
// lays out its text. Operations test these first and raise a Lua error; factories give nil.
#pragma once

#include "CCLabelAtlas.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"

namespace core2d_script {

void checkLabelText(const char* entry, const char* text);
void checkAtlasTexture(core2d::CCTexture2D* texture);
void checkFirstInit(core2d::CCLabelBMFont* label);
void checkInitialised(const char* entry, core2d::CCNode* label);

template <class... Rest>
void checkInitialised(const char* entry, core2d::CCNode* label, Rest...)
{
    checkInitialised(entry, label);
}

}  // namespace core2d_script

namespace CCLabelScript {
// nil for a nil text or image (or configuration) file, and when the map gives no texture.
core2d::CCLabelAtlas* atlasWithMap(const char* text, const char* mapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int firstChar);
core2d::CCLabelAtlas* atlasWithConfiguration(const char* text, const char* configurationFile);
// nil when only one of text and font file is given, and for a font that cannot be loaded.
core2d::CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, core2d::CCTextAlignment alignment);
core2d::CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, core2d::CCTextAlignment alignment,
                              core2d::CCPoint imageOffset);
// nil for a nil text or font name.
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize,
                               const core2d::CCSize& dimensions, core2d::CCTextAlignment hAlignment,
                               core2d::CCVerticalTextAlignment vAlignment);
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize,
                               const core2d::CCSize& dimensions, core2d::CCTextAlignment hAlignment);
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize);
}  // namespace CCLabelScript

#define toluafix_guard_CCLabelTTF_setString(label, text) core2d_script::checkLabelText("setString", text)
#define toluafix_guard_CCLabelAtlas_setTexture(label, texture) core2d_script::checkAtlasTexture(texture)
#define toluafix_guard_CCLabelBMFont_init(label) core2d_script::checkFirstInit(label)

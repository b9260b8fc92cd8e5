// Preconditions of the Core2d entries of labels that scripts can break. The engine stops the
// program on a nil text for a system-font or character-map label, on a bitmap-font label given
// a text without a font (or a font without a text), and on a second initialisation of a
// bitmap-font label, and a bitmap-font label made by `new` writes through null when given a
// font before init; a character-map label without texture reads through null when it next
// lays out its text, whose length is its atlas's capacity (held to the limit of script-made
// atlases); an alignment number beyond the three alignments is no value of the
// engine's enumeration; font sizes, boxes and cell sizes become integer pixel counts, which a
// number beyond them does not fit. Operations test these first and raise a Lua error; factories give nil.
// Alignments arrive as plain integers and become the enumeration only once they are known good.
#pragma once

#include "CCLabelAtlas.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCTextFieldTTF.h"

struct lua_State;

namespace core2d_script {

// The largest font size, box side and character cell, in points: far beyond any texture, and
// in pixels still an int at every content scale.
constexpr float kMaxTextExtent = 65536;

bool isTextExtent(float value);
void checkFontSize(const char* entry, float size);
void checkTextBox(const char* entry, const core2d::CCSize& box);

void checkSystemFontText(const char* entry, const char* text);
void checkAtlasTexture(core2d::CCTexture2D* texture);
void checkAtlasText(const char* text);
void checkBMFontFirstInit(core2d::CCLabelBMFont* label);
void checkBMFontReady(const char* entry, core2d::CCLabelBMFont* label);

}  // namespace core2d_script

namespace CCLabelScript {
// Raise an error for an alignment other than 0 (left), 1 (centre) and 2 (right).
void setHorizontalAlignment(core2d::CCLabelTTF* label, int alignment);
void setAlignment(core2d::CCLabelBMFont* label, int alignment);

// nil for a nil or too long text, a nil image (or configuration) file, a cell beyond the
// largest, and when the map gives no texture.
core2d::CCLabelAtlas* atlasWithMap(const char* text, const char* mapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int firstChar);
core2d::CCLabelAtlas* atlasWithConfiguration(const char* text, const char* configurationFile);
// nil when only one of text and font file is given, for a font that cannot be loaded and for
// an unknown alignment.
core2d::CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, int alignment);
core2d::CCLabelBMFont* bmFont(const char* text, const char* fontFile, float width, int alignment,
                              core2d::CCPoint imageOffset);
// nil for a nil text or font name and for an unknown alignment, font size or box.
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize,
                               const core2d::CCSize& dimensions, int hAlignment,
                               core2d::CCVerticalTextAlignment vAlignment);
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize,
                               const core2d::CCSize& dimensions, int hAlignment);
core2d::CCLabelTTF* systemFont(const char* text, const char* fontName, float fontSize);
// The entry getColor of bitmap-font labels: the box points into the label, so it is tied to
// the label and emptied when the label dies (a plain box would read freed memory). The module's
// own entry is replaced through tolua++'s TOLUA_DISABLE switch below.
int getColorEntry(lua_State* L);
// nil for an unknown alignment, font size or box.
core2d::CCTextFieldTTF* textField(const char* placeholder, const core2d::CCSize& dimensions, int alignment,
                                  const char* fontName, float fontSize);
core2d::CCTextFieldTTF* textField(const char* placeholder, const char* fontName, float fontSize);
}  // namespace CCLabelScript

#define toluafix_guard_CCLabelTTF_setString(label, text) core2d_script::checkSystemFontText("setString", text)
#define toluafix_guard_CCLabelTTF_setFontSize(label, size) core2d_script::checkFontSize("setFontSize", size)
#define toluafix_guard_CCLabelTTF_setDimensions(label, box) core2d_script::checkTextBox("setDimensions", *(box))
#define toluafix_guard_CCLabelAtlas_setString(label, text) core2d_script::checkAtlasText(text)
#define toluafix_guard_CCLabelAtlas_setTexture(label, texture) core2d_script::checkAtlasTexture(texture)
#define toluafix_guard_CCLabelBMFont_init(label) core2d_script::checkBMFontFirstInit(label)
#define toluafix_guard_CCLabelBMFont_setFntFile(label, file) core2d_script::checkBMFontReady("setFntFile", label)

#define TOLUA_DISABLE_tolua_Core2d_CCLabelBMFont_getColor00
#define tolua_Core2d_CCLabelBMFont_getColor00 CCLabelScript::getColorEntry

// Preconditions of the Core2d entries of layers, menus and menu items that scripts can break.
// The engine stops the program on some (a layer switch beyond the multiplex's layers, a font
// item without text, a sprite item without its normal image, a child added twice, a targeted
// layer asked about a touch without its script handler) and dereferences null on others (a
// multiplex without its layer array, an emptied multiplex slot, a nil sub-item). The entries
// test them first and raise a Lua error; the factories give nil.
#pragma once

#include <cstdarg>

#include "CCLayer.h"
#include "CCLayerMultiplex.h"
#include "CCMenu.h"
#include "CCMenuItem.h"
#include "CCMenuItemFont.h"
#include "CCMenuItemLabel.h"
#include "CCMenuItemSprite.h"
#include "CCMenuItemToggle.h"

namespace core2d_script {

void checkLayerToAdd(core2d::CCLayerMultiplex* multiplex, core2d::CCLayer* layer);
void checkLayerSwitch(const char* entry, core2d::CCLayerMultiplex* multiplex, unsigned int index);
void checkItemLabelText(const char* entry, const char* text);
void checkSubItem(core2d::CCMenuItemToggle* toggle, core2d::CCMenuItem* item);
// A toggle's activation shows its next sub-item: that one must not have been put elsewhere.
void checkItemToActivate(core2d::CCMenuItem* item);

}  // namespace core2d_script

namespace CCLayerScript {
// Drops the layer's script touch handler. A layer that the dispatcher asks as a targeted
// handler keeps an entry without function instead, which claims no touch: without any entry
// it would stop the program at the next touch.
void unregisterTouchHandler(core2d::CCLayer* layer);
// nil for a nil layer or one that already has a parent.
core2d::CCLayerMultiplex* multiplexWithLayer(core2d::CCLayer* layer);
}  // namespace CCLayerScript

namespace CCMenuScript {
// The grid layouts read their counts from a variable argument list: always an error.
void alignItemsInColumns(core2d::CCMenu* menu, unsigned int columns, va_list* items);
void alignItemsInRows(core2d::CCMenu* menu, unsigned int rows, va_list* items);
// The factories give nil where the engine would stop: a nil or empty text, a nil character
// map, a missing normal image or node, nodes that already have a parent or are given twice.
core2d::CCMenu* menuWithItem(core2d::CCMenuItem* item);
core2d::CCMenuItemLabel* itemWithLabel(core2d::CCNode* label);
core2d::CCMenuItemAtlasFont* atlasItemFromString(const char* text, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap);
core2d::CCMenuItemFont* fontItemFromString(const char* text);
core2d::CCMenuItemSprite* itemFromNormalSprite(core2d::CCNode* normal, core2d::CCNode* selected,
                                               core2d::CCNode* disabled = nullptr);
core2d::CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                             const char* disabled = nullptr);
core2d::CCMenuItemToggle* toggleWithItem(core2d::CCMenuItem* item);
}  // namespace CCMenuScript

#define toluafix_guard_CCLayerMultiplex_addLayer(m, layer) core2d_script::checkLayerToAdd(m, layer)
#define toluafix_guard_CCLayerMultiplex_switchTo(m, n) core2d_script::checkLayerSwitch("switchTo", m, n)
#define toluafix_guard_CCLayerMultiplex_switchToAndReleaseMe(m, n) \
    core2d_script::checkLayerSwitch("switchToAndReleaseMe", m, n)
#define toluafix_guard_CCMenu_addChild(menu, child, z, tag) core2d_script::checkChildToAdd("addChild", menu, child)
#define toluafix_guard_CCMenuItemLabel_setString(item, text) core2d_script::checkItemLabelText("setString", text)
#define toluafix_guard_CCMenuItemToggle_addSubItem(toggle, item) core2d_script::checkSubItem(toggle, item)
#define toluafix_guard_CCMenuItem_activate(item) core2d_script::checkItemToActivate(item)

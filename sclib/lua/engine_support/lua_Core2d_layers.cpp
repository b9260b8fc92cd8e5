#include "lua_Core2d_layers.h"

#include <string>

#include "CCScriptSupport.h"
#include "lua_Core2d_guards.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

// The multiplex keeps its layers to itself; a derived class may look.
struct MultiplexView : CCLayerMultiplex {
    static CCMutableArray<CCLayer*>* layersOf(CCLayerMultiplex* multiplex)
    {
        return multiplex->*(&MultiplexView::m_pLayers);
    }
    static unsigned int shownOf(CCLayerMultiplex* multiplex) { return multiplex->*(&MultiplexView::m_nEnabledLayer); }
};

// Whether node could become a child of parent (which may be null: a parent yet to be made).
bool addable(CCNode* parent, CCNode* node)
{
    if (!node || node->getParent())
        return false;
    for (CCNode* ancestor = parent; ancestor; ancestor = ancestor->getParent()) {
        if (ancestor == node)
            return false;
    }
    return true;
}

}  // namespace

void checkLayerToAdd(CCLayerMultiplex* multiplex, CCLayer* layer)
{
    if (!MultiplexView::layersOf(multiplex))
        refuse("addLayer", "the multiplex was not made by layerWithLayer");
    if (!layer)
        refuse("addLayer", "Argument must be non-nil");
    for (CCNode* ancestor = multiplex; ancestor; ancestor = ancestor->getParent()) {
        if (ancestor == layer)
            refuse("addLayer", "a layer cannot hold itself or one of its parents");
    }
}

void checkLayerSwitch(const char* entry, CCLayerMultiplex* multiplex, unsigned int index)
{
    CCMutableArray<CCLayer*>* layers = MultiplexView::layersOf(multiplex);
    if (!layers || index >= layers->count())
        refuse(entry, "Invalid index in MultiplexLayer switchTo message");
    const unsigned int shown = MultiplexView::shownOf(multiplex);
    CCLayer* next = layers->getObjectAtIndex(index);
    // switchToAndReleaseMe empties the shown layer's slot before it shows layer n.
    const bool releasesNext = std::string(entry) == "switchToAndReleaseMe" && index == shown;
    if (!next || releasesNext)
        refuse(entry, "no layer at this index");
    // The shown layer leaves the multiplex first; any other must be free to become its child.
    CCLayer* current = shown < layers->count() ? layers->getObjectAtIndex(shown) : nullptr;
    const bool leavesFirst = next == current && next->getParent() == multiplex;
    if (!leavesFirst && !addable(multiplex, next))
        refuse(entry, "the layer already has a parent");
}

void checkItemLabelText(const char* entry, const char* text)
{
    if (!text)
        refuse(entry, "Argument must be non-nil");
}

void checkSubItem(CCMenuItemToggle* toggle, CCMenuItem* item)
{
    // The toggle makes a sub-item its child when it shows it.
    if (!item)
        refuse("addSubItem", "Argument must be non-nil");
    if (!addable(toggle, item))
        refuse("addSubItem", "the item already has a parent or holds the toggle");
}

void checkItemToActivate(CCMenuItem* item)
{
    auto* toggle = dynamic_cast<CCMenuItemToggle*>(item);
    CCMutableArray<CCMenuItem*>* items = toggle ? toggle->getSubItems() : nullptr;
    if (!items || items->count() == 0 || !toggle->getIsEnabled())
        return;
    CCMenuItem* next = items->getObjectAtIndex((toggle->getSelectedIndex() + 1) % items->count());
    if (next->getParent() && next->getParent() != toggle)
        refuse("activate", "the toggle's next sub-item was put elsewhere");
}

}  // namespace core2d_script

namespace CCLayerScript {

void unregisterTouchHandler(CCLayer* layer)
{
    CCTouchScriptHandlerEntry* entry = layer->getScriptTouchHandlerEntry();
    // Registered while running with touches on and a single-touch entry: the dispatcher may
    // hold the layer as a targeted handler, whose began event needs an entry.
    if (entry && !entry->getIsMultiTouches() && layer->getIsRunning() && layer->getIsTouchEnabled()) {
        layer->registerScriptTouchHandler(0, false, entry->getPriority(), entry->getSwallowsTouches());
        return;
    }
    layer->unregisterScriptTouchHandler();
}

CCLayerMultiplex* multiplexWithLayer(CCLayer* layer)
{
    if (!layer || layer->getParent())
        return nullptr;
    return CCLayerMultiplex::layerWithLayer(layer);
}

}  // namespace CCLayerScript

namespace CCMenuScript {

namespace {

bool addable(CCNode* node)
{
    return node && !node->getParent();
}

}  // namespace

void alignItemsInColumns(CCMenu*, unsigned int, va_list*)
{
    throw toluafix::ScriptError(
        "error in function 'alignItemsInColumns': the counts are a variable argument list, which scripts cannot make");
}

void alignItemsInRows(CCMenu*, unsigned int, va_list*)
{
    throw toluafix::ScriptError(
        "error in function 'alignItemsInRows': the counts are a variable argument list, which scripts cannot make");
}

CCMenu* menuWithItem(CCMenuItem* item)
{
    if (item && item->getParent())
        return nullptr;
    return CCMenu::menuWithItem(item);
}

CCMenuItemLabel* itemWithLabel(CCNode* label)
{
    if (label && label->getParent())
        return nullptr;
    return CCMenuItemLabel::itemWithLabel(label);
}

CCMenuItemAtlasFont* atlasItemFromString(const char* text, const char* charMapFile, int itemWidth, int itemHeight,
                                         char startCharMap)
{
    if (!text || !*text || !charMapFile || itemWidth < 0 || itemHeight < 0)
        return nullptr;
    return CCMenuItemAtlasFont::itemFromString(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

CCMenuItemFont* fontItemFromString(const char* text)
{
    if (!text || !*text)
        return nullptr;
    return CCMenuItemFont::itemFromString(text);
}

CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled)
{
    // Each node becomes a child of the item: none may have a parent or be given twice.
    if (!addable(normal) || (selected && !addable(selected)) || (disabled && !addable(disabled)))
        return nullptr;
    if (selected == normal || disabled == normal || (selected && selected == disabled))
        return nullptr;
    return CCMenuItemSprite::itemFromNormalSprite(normal, selected, disabled);
}

CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected, const char* disabled)
{
    if (!normal)
        return nullptr;
    return CCMenuItemImage::itemFromNormalImage(normal, selected, disabled);
}

CCMenuItemToggle* toggleWithItem(CCMenuItem* item)
{
    if (!addable(item))
        return nullptr;
    return CCMenuItemToggle::itemWithItem(item);
}

}  // namespace CCMenuScript

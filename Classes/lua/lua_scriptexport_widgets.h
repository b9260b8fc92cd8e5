// The game module's widget, lookup and role entries that are not one native call with the
// script's arguments: fixed trailing values (the title colour, alignment 0, white text, the
// indicator's 5 seconds), lookups that hand scripts a widget only where the node is one, and
// what the entries mend before or after the native call (the toluafix_guard_<Class>_<entry>
// macros, which tolua_hook.lua calls with the entry's converted arguments).
#pragma once

#include <cstring>

#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCFunction.h"
#include "SCListBox.h"
#include "SCNode.h"
#include "SCTable.h"
#include "SCTextBox.h"
#include "tolua_entry.h"

namespace SCNodeScript {
// The node's own colour, read from a node that may be const (the entry's self is "const SCNode").
const core2d::ccColor4B& getBackgroundColor(const VIZeridu::SCNode* node);
// The first child of the tag when it is a widget; nil for another node, none, or tag -1.
VIZeridu::SCNode* getChildByTag(VIZeridu::SCNode* node, int tag);
}  // namespace SCNodeScript

namespace SCActivityIndicatorScript {
// Always for 5 seconds.
void show(VIZeridu::SCActivityIndicator* indicator);
void showWithText(VIZeridu::SCActivityIndicator* indicator, const char* text);
// Closes and lets go of the shared indicator, if there is one; a new one's init then fails,
// since an indicator initialises once per process.
void purgeSingleton();
}  // namespace SCActivityIndicatorScript

namespace SCButtonScript {
// The title in the buttons' warm yellow (253, 230, 171, 255).
void setTitle(VIZeridu::SCButton* button, const char* text, const char* fontName, float fontSize);
}  // namespace SCButtonScript

namespace SCListBoxScript {
// Items aligned left; an item that cannot join the list (see scriptexport::addable) is not added.
void addItem(VIZeridu::SCListBox* list, VIZeridu::SCNode* item);
void insertItemAtIndex(VIZeridu::SCListBox* list, VIZeridu::SCNode* item, unsigned int index);
}  // namespace SCListBoxScript

namespace SCTableCellScript {
// The table that holds the cell; nil when its parent is none or no table.
VIZeridu::SCTable* boundForTable(VIZeridu::SCTableCell* cell);
}  // namespace SCTableCellScript

namespace SCTextBoxScript {
// Opaque white text.
void setText(VIZeridu::SCTextBox* box, const char* text);
void addText(VIZeridu::SCTextBox* box, const char* text);
void addLine(VIZeridu::SCTextBox* box, const char* text);
}  // namespace SCTextBoxScript

namespace SCFunctionScript {
// The node at the tag path when it is a widget, else nil.
VIZeridu::SCNode* getUiNodeByIdlist(const char* path);
VIZeridu::SCNode* getUiNodeByIdlistAndParent(const char* path, VIZeridu::SCNode* parent);
}  // namespace SCFunctionScript

namespace scriptexport {

// Whether child may join parent's tree: a widget without a parent that is neither parent nor
// one of its ancestors. The engine stops the program on the first two; the last would make a
// tree that draws itself for ever.
bool addable(core2d::CCNode* parent, core2d::CCNode* child);

// The most rows or columns a script's table is laid out with, and cells in all: a count from
// a script (or the server) past them would have the table allocate for ever.
constexpr unsigned int kMostTableLines = 4096;
constexpr unsigned int kMostTableCells = 65536;
// Raises a Lua error for a table beyond those bounds.
void checkTableSize(const char* entry, VIZeridu::SCTable* table);

// The typed text is read no further than its end, whatever length the script gives.
inline void guardTextLength(const char* text, int& length)
{
    if (length > 0)
        length = text ? static_cast<int>(::strnlen(text, static_cast<size_t>(length))) : 0;
}

// Lives through the rest of an entry: when the entry has pushed its one result (a new object
// whose reference the native call handed to the caller), the result's box is registered for
// collection, so the box gives that reference back when scripts drop it.
class CollectResult {
public:
    explicit CollectResult(lua_State* L) : state(L), top(lua_gettop(L)) {}
    ~CollectResult()
    {
        if (lua_gettop(state) == top + 1 && lua_isuserdata(state, -1))
            tolua_register_gc(state, lua_gettop(state));
    }
    CollectResult(const CollectResult&) = delete;
    CollectResult& operator=(const CollectResult&) = delete;

private:
    lua_State* state;
    int top;
};

}  // namespace scriptexport

// An entry whose guard returns does nothing: a child that cannot join the tree (nil among them)
// is not added, and tag -1, which the engine stops on, names no child to remove.
#define toluafix_guard_SCNode_addChild(self, child, ...) \
    if (!scriptexport::addable(self, child))            \
    return 0
#define toluafix_guard_SCScrollBox_addChild(self, child, ...) toluafix_guard_SCNode_addChild(self, child)
#define toluafix_guard_SCPageScrollBox_addChild(self, child, ...) toluafix_guard_SCNode_addChild(self, child)
#define toluafix_guard_SCMultiPage_addPage(self, page) toluafix_guard_SCNode_addChild(self, page)
#define toluafix_guard_SCTableBox_addTable(self, table) toluafix_guard_SCNode_addChild(self, table)
#define toluafix_guard_SCNode_removeChildByTag(self, tag, cleanup) \
    if (tag == core2d::kCCNodeTagInvalid)                          \
    return 0
#define toluafix_guard_SCScrollBox_removeChildByTag(self, tag, cleanup) \
    toluafix_guard_SCNode_removeChildByTag(self, tag, cleanup)

#define toluafix_guard_SCTable_setHeightForRow(self, ...) scriptexport::checkTableSize("setHeightForRow", self)
#define toluafix_guard_SCTable_setWidthForColumn(self, ...) scriptexport::checkTableSize("setWidthForColumn", self)
#define toluafix_guard_SCTable_reflashData(self) scriptexport::checkTableSize("reflashData", self)

#define toluafix_guard_SCEdit_insertText(self, text, length) scriptexport::guardTextLength(text, length)
#define toluafix_guard_SCRole_copyWithZone(self, zone) scriptexport::CollectResult collectCopy(tolua_S)

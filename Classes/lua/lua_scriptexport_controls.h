// The game module's entries of the rich text, the window, the check box and the image map that
// are not one native call with the script's arguments: the fixed values scripts cannot give
// (opaque white, scale 1), a lookup that hands scripts a widget only where the node is one, and
// the guards (toluafix_guard_<Class>_<entry>, see tolua_hook.lua) that keep a script's byte
// counts within the bytes it gave.
#pragma once

#include "SCCheckBox.h"
#include "SCScrollNode.h"
#include "SCText.h"
#include "SCWindow.h"
#include "lua_scriptexport_widgets.h"

namespace SCTextScript {
// At scale 1.
void addNormalImage(VIZeridu::SCText* text, const char* image);
void addNormalImage(VIZeridu::SCText* text, const char* image, const core2d::CCRect& rect);
}  // namespace SCTextScript

namespace SCWindowScript {
// In opaque white.
void setTitle(VIZeridu::SCWindow* window, const char* title, const char* font, float size);
}  // namespace SCWindowScript

namespace SCCheckBoxScript {
// The description in opaque white.
VIZeridu::SCCheckBox* boxWithDescribe(const char* text, const char* font, float size);
void setDescribe(VIZeridu::SCCheckBox* box, const char* text, const char* font, float size);
}  // namespace SCCheckBoxScript

namespace SCScrollNodeScript {
// The map layer's child of the tag when it is a widget; nil for another node or none.
VIZeridu::SCNode* getNodeByTag(VIZeridu::SCScrollNode* node, int tag);
}  // namespace SCScrollNodeScript

namespace scriptexport {

// The bytes a button keeps are copied from the script's userdata at index: never more than the
// userdata holds, and none for nil or a light userdata, whose size nothing tells.
void capScriptBytes(lua_State* L, int index, unsigned int& size);

// A widget made by new is held by its not-added check until the next tick as well; a script
// deleting it before then cancels the check, so that its own reference is the only one left.
void dropNotAddedCheck(VIZeridu::SCNode* node);

inline void guardImageButton(lua_State* L, VIZeridu::SCText*, const char*, void*, unsigned int& size)
{
    capScriptBytes(L, 3, size);
}
inline void guardImageButton(lua_State* L, VIZeridu::SCText*, const char*, const core2d::CCRect*, void*,
                             unsigned int& size)
{
    capScriptBytes(L, 4, size);
}

}  // namespace scriptexport

#define toluafix_guard_SCText_addTextButton(self, text, color, script, size) \
    scriptexport::capScriptBytes(tolua_S, 4, size)
#define toluafix_guard_SCText_addImageButton(...) scriptexport::guardImageButton(tolua_S, __VA_ARGS__)
// The entry calls the guard without arguments; self is the entry's.
#define toluafix_guard_SCScrollNode_delete() scriptexport::dropNotAddedCheck(self)
#define toluafix_guard_SCText_insertText(self, text, length) scriptexport::guardTextLength(text, length)

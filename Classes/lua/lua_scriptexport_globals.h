// The game module's global functions that are not one native call with the script's
// arguments: the title colour and the tip position that scripts cannot give, the resource paths
// handed to scripts as string objects of the frame, and the size test of the window rectangle.
#pragma once

#include "SCString.h"
#include "lua_Core2d_geometry.h"

class TipWindow;

namespace scriptexport {

// A tip without title colour (0).
TipWindow* showTip(const char* content, const char* title, int value);
// The scrolling tip enters at the window's right edge, 40 points below its top.
void showScrollTip(const char* text, float time, unsigned char count);
// The resolved path of a resource name as an autoreleased string (scripts that keep it past
// the frame copy it); nil for a null name or one that resolves nowhere. The first argument is
// not read.
VIZeridu::SCString* resPath(const char* unused, const char* name);
// The same for the face picture of the id.
VIZeridu::SCString* getFaceImagePath(unsigned int id);

}  // namespace scriptexport

// A window rectangle of a negative or undefined size is the script's error, as for CCRectMake.
#define toluafix_guard_CCWinRect(...) core2d_script::RectConstructorGuard{"CCWinRect"}(__VA_ARGS__)

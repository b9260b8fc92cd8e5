// Tip windows and the scrolling tip on the running scene, and the shortcuts to its window stack.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "ccTypes.h"

class Item;
class TipWindow;

namespace VIZeridu {
class SCNavigationController;
class SCScrollTip;
class SCWindow;
class SCWindowController;
}  // namespace VIZeridu

// ---- One-line messages --------------------------------------------------------------------
// A line tip across the middle of the map manager's game scene, on its UI node at the top z
// order under the tip tag, replacing the tip there. Null while there is no game scene. a and b
// ask for the YES and NO buttons; without them the tip closes itself after 6 s.
TipWindow* CallTipWindow(const char* text, const core2d::ccColor4B& colour, int a, int b);
TipWindow* lineNodeMessage(const char* text, const core2d::ccColor4B& colour, int a, int b);
// In white, without buttons; type is not used.
TipWindow* showMessage(const char* text, int type);

// ---- Boxed tips: one at a time on the running scene's UI node, under TipWindow::TIP_WINDOW_TAG;
// null without a running scene ----
TipWindow* showTip(const char* content, const char** buttons, int count, core2d::CCObject* target,
                   core2d::SEL_CallFuncN handler);
// Titled: the title follows the markup colour code of colour's last digit.
TipWindow* showTip(const char* content, const char* title, int, unsigned int colour, const char** buttons, int count,
                   core2d::CCObject* target, core2d::SEL_CallFuncN handler);
TipWindow* showTip(const char* content, const char* title, int, unsigned int colour);
TipWindow* showTip(Item* item, const char** buttons, int count, core2d::CCObject* target,
                   core2d::SEL_CallFuncN handler);
// Button labels cut at runs of "_" (at most 100).
TipWindow* showTipExe(Item* item, const char* labels, int);
TipWindow* showTipEx(const char* content, const char* title, const char* labels, int a, unsigned int colour);
TipWindow* showTipLua(const char* text);
// The battle screen's dialogue tip; the script handler runs when it is tapped.
void luaShowLogTip(const char* text, int handler);
VIZeridu::SCScrollTip* showScrollTip(const char* text, float cost, unsigned char repeats,
                                     const core2d::CCPoint& position);

// ---- The running scene's window stack; null or nothing without one ----
VIZeridu::SCNavigationController* getCurentSceneNavigationController();
VIZeridu::SCWindowController* getCurentSceneWindowController(int tag);
VIZeridu::SCWindow* getCurentSceneWindow(int tag);
bool isWindControllerExistence(int tag);
VIZeridu::SCWindow* getTopWindow();
void setTopWindowVisible(bool visible);
void removeAllWindwoController();
void removeWindowCtrl(VIZeridu::SCWindowController* controller);

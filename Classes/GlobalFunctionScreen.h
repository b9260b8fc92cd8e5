// Screen fitting. Points are the director's window size. Design units (scripts, layout files)
// become points through the UI scale pair s = uiScale(): x and widths times s.x, y and heights
// times s.y. Layout units become points through the layout scales kx and ky.
#pragma once

#include "CCGeometry.h"

namespace VIZeridu {
class SCBaseScene;
class SCNode;
}  // namespace VIZeridu

// The window size in points, fraction dropped.
int getScreenWidth();
int getScreenHeight();
core2d::CCPoint gUIScale();
// The window size, but 1136 wide when the window is 568 points wide.
core2d::CCSize getSGameSize();
// kx and ky, worked out on every call from the screen class and the window size.
float getSpecialScaleX();
float getSpecialScaleY();

core2d::CCSize CCWinSize(float w, float h);
// Scripts call this `_CCWinSize`: the size unscaled.
core2d::CCSize CCWinSizeRaw(float w, float h);
core2d::CCPoint AutoPos(float x, float y);
// Scripts call this `_AutoPos`: the point unscaled.
core2d::CCPoint AutoPosRaw(float x, float y);
float AutoPos_X(float x);
float AutoPos_W(float w);
float AutoPos_Y(float y);
float AutoPos_H(float h);
core2d::CCRect CCWinRect(float x, float y, float w, float h);

// Design units to points (set...) and back (get...).
core2d::CCPoint setPoint(const core2d::CCPoint& p);
core2d::CCPoint getPoint(const core2d::CCPoint& p);
core2d::CCRect setRealRect(const core2d::CCRect& r);
core2d::CCRect getRealRect(const core2d::CCRect& r);
// A null node does nothing; the getters then give (0, 0).
void setNodePostion(VIZeridu::SCNode* node, const core2d::CCPoint& p);
void setNodeContentSize(VIZeridu::SCNode* node, const core2d::CCSize& size);
core2d::CCPoint getNodePostion(VIZeridu::SCNode* node);
core2d::CCSize getNodeContentSize(VIZeridu::SCNode* node);
// Item rectangles: both directions divide, and the height too is divided by s.x, as the item
// layouts were made.
core2d::CCRect setRealRectForItem(const core2d::CCRect& r);
core2d::CCRect getRealRectForItem(const core2d::CCRect& r);

// n on the smallest screens; otherwise n times the content scale factor times s.x.
float getFontSize(float n);
inline const char* getDefaultFontName() { return "MarkerFelt-Wide"; }
// The director's running scene when it is a base scene; null otherwise.
VIZeridu::SCBaseScene* getRunningScene();

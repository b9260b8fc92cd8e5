// Screen fitting: window size, layout and design units, font sizes and the running scene.
#include "GlobalFunctionScreen.h"

#include "CCDirector.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "SCNode.h"

using core2d::CCDirector;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace {

CCSize winSize()
{
    return CCDirector::sharedDirector()->getWinSize();
}

// Horizontal and vertical layout factors, recomputed on every call.
struct LayoutScales {
    float x;
    float y;
};

// The layouts were drawn for a 1136 x 640 screen: a 4-inch phone (568 points wide) and the
// larger screen classes scale them to fit, except a 480 x 320 window, which scales by half the
// UI scale like every smaller class.
LayoutScales layoutScales()
{
    const CCSize size = winSize();
    const CCPoint& s = uiScale();
    const float w = size.width, h = size.height;
    // Only a 568-wide window or an HD device other than 480 x 320 is fitted; a non-HD 960 x 640
    // window, for one, gets half the UI scale.
    const bool fitted = w == 568 || (currentDeviceType() == SC_DEVICE_TYPE_HD && !(w == 480 && h == 320));
    if (!fitted)
        return {s.x * 0.5f, s.y * 0.5f};
    // Widths other than 568 and 1024 take uiScale.x, and heights other than 768 divide by 640, so
    // an HD 2048 x 1536 window gives (uiScale.x, 2.4).
    const float x = w == 568 ? w / 1136 : w == 1024 ? w / 1024 : s.x;
    const float y = w == 568 ? h / 640 : h == 768 ? h / 768 : h / 640;
    return {x, y};
}

}  // namespace

int getScreenWidth()
{
    return static_cast<int>(winSize().width);
}

int getScreenHeight()
{
    return static_cast<int>(winSize().height);
}

CCPoint gUIScale()
{
    return uiScale();
}

CCSize getSGameSize()
{
    CCSize size = winSize();
    // Only a 568-wide window changes: it reports the 1136 design width with its height unchanged.
    if (size.width == 568)
        size.width = 1136;
    return size;
}

float getSpecialScaleX()
{
    return layoutScales().x;
}

float getSpecialScaleY()
{
    return layoutScales().y;
}

CCSize CCWinSize(float w, float h)
{
    // Layout factors, not uiScale: on 568 x 320, (100, 50) becomes (50, 25).
    const LayoutScales k = layoutScales();
    return CCSize(w * k.x, h * k.y);
}

CCSize CCWinSizeRaw(float w, float h)
{
    // The Raw variants return their arguments unscaled.
    return CCSize(w, h);
}

CCPoint AutoPos(float x, float y)
{
    const LayoutScales k = layoutScales();
    return CCPoint(x * k.x, y * k.y);
}

CCPoint AutoPosRaw(float x, float y)
{
    return CCPoint(x, y);
}

float AutoPos_X(float x)
{
    return x * getSpecialScaleX();
}

float AutoPos_W(float w)
{
    return w * getSpecialScaleX();
}

float AutoPos_Y(float y)
{
    return y * getSpecialScaleY();
}

float AutoPos_H(float h)
{
    return h * getSpecialScaleY();
}

CCRect CCWinRect(float x, float y, float w, float h)
{
    const LayoutScales k = layoutScales();
    return CCRect(x * k.x, y * k.y, w * k.x, h * k.y);
}

CCPoint setPoint(const CCPoint& p)
{
    // Design units to UI units by uiScale; getPoint divides back, so the two undo each other.
    const CCPoint& s = uiScale();
    return CCPoint(p.x * s.x, p.y * s.y);
}

CCPoint getPoint(const CCPoint& p)
{
    const CCPoint& s = uiScale();
    return CCPoint(p.x / s.x, p.y / s.y);
}

CCRect setRealRect(const CCRect& r)
{
    // setRealRect and getRealRect do the same per component for a rectangle's origin and size.
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x * s.x, r.origin.y * s.y, r.size.width * s.x, r.size.height * s.y);
}

CCRect getRealRect(const CCRect& r)
{
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x / s.x, r.origin.y / s.y, r.size.width / s.x, r.size.height / s.y);
}

void setNodePostion(VIZeridu::SCNode* node, const CCPoint& p)
{
    // A null node is ignored.
    if (node)
        node->setPosition(setPoint(p));
}

void setNodeContentSize(VIZeridu::SCNode* node, const CCSize& size)
{
    if (!node)
        return;
    const CCPoint& s = uiScale();
    node->setContentSize(CCSize(size.width * s.x, size.height * s.y));
}

CCPoint getNodePostion(VIZeridu::SCNode* node)
{
    // A null node reads as the origin; otherwise the position comes back in design units.
    return node ? getPoint(node->getPosition()) : CCPoint();
}

CCSize getNodeContentSize(VIZeridu::SCNode* node)
{
    // A null node gives a zero size.
    if (!node)
        return CCSize();
    const CCPoint& s = uiScale();
    const CCSize size = node->getContentSize();
    return CCSize(size.width / s.x, size.height / s.y);
}

CCRect setRealRectForItem(const CCRect& r)
{
    const CCPoint& s = uiScale();
    return CCRect(r.origin.x / s.x, r.origin.y / s.y, r.size.width / s.x, r.size.height / s.x);
}

CCRect getRealRectForItem(const CCRect& r)
{
    // Returns the same rectangle as setRealRectForItem.
    return setRealRectForItem(r);
}

float getFontSize(float n)
{
    // The smallest device class keeps the size; otherwise 10 with content scale 2 and UI scale x
    // 1.5 gives 30.
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        return n;
    return n * CCDirector::sharedDirector()->getContentScaleFactor() * uiScale().x;
}

VIZeridu::SCBaseScene* getRunningScene()
{
    return VIZeridu::SCBaseScene::getRunningScene();
}

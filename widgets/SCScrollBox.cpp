/*
 * Holds the scroll box's construction, its child forwarding, offset geometry and drawing.
 * initWithWidthHeight builds the real children through the base SCNode calls: a content layer and
 * two hidden bars. Afterwards the widget child calls go to the content layer. Every offset change
 * flows through setOffset(point, animated). That call moves the layer, then recomputes the length
 * and place of both bars from the offset, the content size and the viewport. visit clips to the
 * viewport each frame and, with increaseRender, hides the layer's children outside it.
 */
#include "SCScrollBox.h"

#include <cmath>

#include "CCActionComposite.h"
#include "CCActionEaseBounce.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCAffineTransform.h"
#include "CCArray.h"
#include "SCDraw.h"
#include "SCSlider.h"
#include "SCWidgetImage.h"
#include "ccUtils.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCScrollBox, SCNode)

namespace {

// One duration is shared by the layer's settle and the bars, so the two finish together.
constexpr float kSettleSeconds = 0.3f;

// The settle runs under the plain bounce ease, which passes the time through unchanged.
CCActionInterval* settleEase(CCActionInterval* move)
{
    return CCEaseBounce::actionWithAction(move);
}

// A bar's length, in whole points, over a viewport of `view` showing `extent` of content; a
// content of no extent gives the viewport's length.
float barLength(float view, float extent)
{
    // Worked example: a viewport of 100 over an extent of 400 gives 100 / 400 * 100 = 25; an
    // extent of 150 gives 66.67, truncated to 66.
    return extent > 0 ? float(ccTruncatedInt(view / extent * view)) : view;
}

}  // namespace

SCScrollBox::~SCScrollBox() = default;

SCScrollBox* SCScrollBox::boxWithWidthHeight(unsigned int w, unsigned int h)
{
    SCScrollBox* box = new SCScrollBox();
    box->autorelease();
    // Autoreleased before init, so a box whose init fails is freed by the pool and the caller gets
    // null.
    return box->initWithWidthHeight(w, h) ? box : nullptr;
}

bool SCScrollBox::initWithWidthHeight(unsigned int w, unsigned int h)
{
    if (!SCNode::init())
        return false;
    // The layer is made with new, added through SCNode::addChild and then released. This leaves
    // the box as its only owner. The base call is needed because this class's addChild would
    // forward into contentLayer itself.
    SCNode* layer = new SCNode();
    if (!layer->init()) {
        layer->release();
        contentLayer = nullptr;
        return false;
    }
    contentLayer = layer;
    SCNode::addChild(layer, layer->getZOrder(), layer->getTag());
    layer->release();
    const CCSize viewport(static_cast<float>(w), static_cast<float>(h));
    // The content starts as large as the viewport, so both limits start at 0.
    layer->setContentSize(viewport);
    contentSize = viewport;

    // The horizontal bar starts at the origin with the viewport's full width. It stays hidden
    // until setVisibleHorizontalSlider(true).
    horizontalSlider = new SCSlider();
    horizontalSlider->initWithType(SCSlider::SliderHorizontal);
    horizontalSlider->setSize(viewport.width);
    horizontalSlider->setPosition(CCPointZero);
    horizontalSlider->setIsVisible(false);
    SCNode::addChild(horizontalSlider, horizontalSlider->getZOrder(), horizontalSlider->getTag());
    horizontalSlider->release();

    verticalSlider = new SCSlider();
    verticalSlider->initWithType(SCSlider::SliderVertical);
    verticalSlider->setSize(viewport.height);
    // Anchored at its top-right corner and placed at the viewport's top-right, the vertical bar's
    // position is its top end. setOffset relies on this for verticalAt.
    verticalSlider->setAnchorPoint(CCPoint(1, 1));
    verticalSlider->setPosition(CCPoint(viewport.width, viewport.height));
    verticalSlider->setIsVisible(false);
    SCNode::addChild(verticalSlider, verticalSlider->getZOrder(), verticalSlider->getTag());
    verticalSlider->release();

    // The base call sets the node's own size to the viewport without the override's bar and offset
    // work. That work would run with width and height still 0, since they are only set below.
    SCNode::setContentSize(viewport);
    setTouchEnabled(true);
    setIsAccelerometerEnabled(false);
    setIsRelativeAnchorPoint(true);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    width = w;
    height = h;
    return true;
}

void SCScrollBox::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

// -- the content layer's children --

CCArray* SCScrollBox::getChildren()
{
    // Before init there is no layer, and this returns null.
    return contentLayer ? contentLayer->getChildren() : nullptr;
}

void SCScrollBox::addChild(SCNode* child)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    addChild(child, child->getZOrder(), child->getTag());
}

void SCScrollBox::addChild(SCNode* child, int zOrder)
{
    CCAssert(child != NULL, "Argument must be non-nil");
    addChild(child, zOrder, child->getTag());
}

void SCScrollBox::addChild(SCNode* child, int zOrder, int tag)
{
    // Without a content layer the child is not added.
    if (!contentLayer)
        return;
    contentLayer->addChild(child, zOrder, tag);
    clipPassOn = true;
}

void SCScrollBox::removeChild(SCNode* child, bool cleanup)
{
    if (contentLayer)
        contentLayer->removeChild(child, cleanup);
}

void SCScrollBox::removeChildByTag(int tag, bool cleanup)
{
    if (contentLayer)
        contentLayer->removeChildByTag(tag, cleanup);
}

CCNode* SCScrollBox::getChildByTag(int tag)
{
    return contentLayer ? contentLayer->getChildByTag(tag) : nullptr;
}

void SCScrollBox::removeAllChildrenWithCleanup(bool cleanup)
{
    if (contentLayer)
        contentLayer->removeAllChildrenWithCleanup(cleanup);
    // Resetting the content to the viewport's size makes the limits 0. setContentSize then gives
    // the bars full length and settles the offset back to 0 over 0.3 s.
    setContentSize(viewportSize());
}

// -- geometry --

CCSize SCScrollBox::viewportSize() const
{
    return CCSize(float(width), float(height));
}

CCPoint SCScrollBox::limits() const
{
    // Worked example: content 300 x 800 in a 300 x 400 viewport gives limits (0, 400).
    return CCPoint(contentSize.width - float(width), contentSize.height - float(height));
}

bool SCScrollBox::outsideLimits() const
{
    const CCPoint limit = limits();
    return offset.x < 0 || offset.x > limit.x || offset.y < 0 || offset.y > limit.y;
}

const CCSize& SCScrollBox::getContentSize()
{
    return contentSize;
}

void SCScrollBox::setContentSize(const CCSize& size)
{
    // The bars take their new lengths at once. setOffset(offset) then holds the current offset to
    // the new limits and animates there. For example, shrinking the content from 800 to 500 tall
    // with offset.y 350 makes the limit 100, and the box settles to 100.
    contentSize = size;
    const CCSize view = viewportSize();
    if (horizontalSlider)
        horizontalSlider->setSize(barLength(view.width, size.width));
    if (verticalSlider)
        verticalSlider->setSize(barLength(view.height, size.height));
    setOffset(offset);
}

void SCScrollBox::relocateOffset(const CCPoint& point)
{
    const CCPoint limit = limits();
    // Below 0 (or NaN) goes to 0; above the limit to the limit, which is negative when the
    // content is smaller than the viewport.
    auto hold = [](float value, float upper) { return !(value >= 0) ? 0 : (value > upper ? upper : value); };
    offset = CCPoint(hold(point.x, limit.x), hold(point.y, limit.y));
}

void SCScrollBox::setOffset(const CCPoint& point)
{
    // relocateOffset leaves the held point in offset, which is then passed by reference; the
    // assignment at the start of the two-argument setOffset is a self-assignment.
    relocateOffset(point);
    setOffset(offset, true);
}

void SCScrollBox::setCurOffset(const CCPoint& point)
{
    relocateOffset(point);
    setOffset(offset, false);
}

void SCScrollBox::setOffset(const CCPoint& point, bool animated)
{
    offset = point;
    // x is negated because a positive offset scrolls the content left; y is used as is because it
    // scrolls the content up. Offset (50, 120) puts the layer at (-50, 120).
    const CCPoint layerAt(-point.x, point.y);
    if (contentLayer) {
        // The animated move ends by calling onChangePageEnd, which derived boxes override.
        if (animated)
            contentLayer->runAction(CCSequence::actionOneTwo(
                settleEase(CCMoveTo::actionWithDuration(kSettleSeconds, layerAt)),
                CCCallFunc::actionWithTarget(this, callfunc_selector(SCScrollBox::onChangePageEnd))));
        else
            contentLayer->setPosition(layerAt);
    }

    // The bars show the part of the content in view; pulled beyond an edge, the content
    // counts as longer by the overshoot.
    const CCSize view = viewportSize();
    const CCPoint limit = limits();
    CCSize extent = contentSize;
    // Worked example: content 800 tall, viewport 400, limit 400, point.y 450. The extent becomes
    // 450 + 400 = 850 and the bar 400 / 850 * 400 = 188.
    if (point.x < 0)
        extent.width += -point.x;
    else if (point.x > limit.x)
        extent.width = point.x + view.width;
    if (point.y < 0)
        extent.height += -point.y;
    else if (point.y > limit.y)
        extent.height = point.y + view.height;
    const CCSize length(barLength(view.width, extent.width), barLength(view.height, extent.height));
    // The bar's start is the visible share of the extent scaled to the viewport, and it is clamped
    // so its far end stays inside. Continuing the example, 450 / 850 * 400 = 211.8, and 211.8 +
    // 188 = 399.8 fits within 400.
    const CCPoint shown(point.x > 0 ? point.x : 0, point.y > 0 ? point.y : 0);
    CCPoint origin(extent.width > 0 ? shown.x / extent.width * view.width : 0,
                   extent.height > 0 ? shown.y / extent.height * view.height : 0);
    if (origin.x + length.width > view.width)
        origin.x = view.width - length.width;
    if (origin.y + length.height > view.height)
        origin.y = view.height - length.height;

    const CCPoint horizontalAt(origin.x, 0);
    // The vertical bar hangs from its top-right anchor, so its top sits origin.y below the
    // viewport's top edge.
    const CCPoint verticalAt(view.width, view.height - origin.y);
    if (animated) {
        if (horizontalSlider) {
            horizontalSlider->runAction(CCMoveTo::actionWithDuration(kSettleSeconds, horizontalAt));
            horizontalSlider->runActionToSize(length.width, kSettleSeconds);
        }
        if (verticalSlider) {
            verticalSlider->runAction(CCMoveTo::actionWithDuration(kSettleSeconds, verticalAt));
            verticalSlider->runActionToSize(length.height, kSettleSeconds);
        }
    } else {
        if (horizontalSlider) {
            horizontalSlider->setPosition(horizontalAt);
            horizontalSlider->setSize(length.width);
        }
        if (verticalSlider) {
            verticalSlider->setPosition(verticalAt);
            verticalSlider->setSize(length.height);
        }
    }
}

void SCScrollBox::setVisibleHorizontalSlider(bool visible)
{
    // The flag is kept even when the bar does not exist yet.
    visibleHorizontalSlider = visible;
    if (horizontalSlider)
        horizontalSlider->setIsVisible(visible);
}

void SCScrollBox::setVisibleVerticalSlider(bool visible)
{
    visibleVerticalSlider = visible;
    if (verticalSlider)
        verticalSlider->setIsVisible(visible);
}

void SCScrollBox::setBottomBox(SCScrollBox* box)
{
    bottomBox = box;
}

void SCScrollBox::cleanup()
{
    SCNode::cleanup();
    bottomBox = nullptr;
}

// -- drawing --

void SCScrollBox::draw()
{
    SCNode::draw();
}

void SCScrollBox::visit()
{
    if (!contentLayer)
        return;
    // A change in the box's world position, such as a moving parent, also marks clipPassOn.
    const CCPoint world = convertToWorldSpace(CCPointZero);
    if (!CCPoint::CCPointEqualToPoint(world, clipRect.origin))
        clipPassOn = true;
    // clipRect is in world points. cullChildren tests each child against it.
    clipping = true;
    clipRect.origin = world;
    clipRect.size = viewportSize();

    // The scissor is in pixels, widened by one pixel on each side. World (10, 20), scale 2 and 640
    // x 960 pixels give origin (19, 39) and size 642 x 962.
    const float s = widgetContentScale();
    const CCSize pixels = getContentSizeInPixels();
    CCRect scissor;
    scissor.origin = CCPoint(world.x * s - 1, world.y * s - 1);
    scissor.size = CCSize(pixels.width + 2, pixels.height + 2);
    // The push and pop bracket the base visit, so the scissor of an enclosing clip is restored
    // afterwards.
    SCDraw::pushScissor(scissor);
    // While increaseRender is on, any visibility set by code on a content child is overwritten
    // each frame.
    if (increaseRender)
        cullChildren();
    SCNode::visit();
    SCDraw::popScissor();
}

void SCScrollBox::cullChildren()
{
    CCArray* children = contentLayer->getChildren();
    if (!children)
        return;
    // Each child's origin in world points through the layer's transform, found once: long
    // lists would otherwise walk up the tree once per child.
    const CCAffineTransform layerToWorld = contentLayer->nodeToWorldTransform();
    const float s = widgetContentScale();
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // A null entry stops the loop, leaving the remaining children's visibility unchanged for
        // this frame.
        if (!child)
            break;
        const CCAffineTransform toWorld = CCAffineTransformConcat(child->nodeToParentTransform(), layerToWorld);
        CCRect area;
        // Dividing the translation by the content scale gives the child's origin in points,
        // matching clipRect. The area pairs that origin with the child's unscaled content size.
        area.origin = CCPoint(toWorld.tx / s, toWorld.ty / s);
        area.size = child->getContentSize();
        child->setIsVisible(CCRect::CCRectIntersectsRect(area, clipRect));
    }
}

}  // namespace VIZeridu

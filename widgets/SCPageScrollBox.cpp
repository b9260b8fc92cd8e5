/*
 * A scroll box whose children are pages one page size long, snapping each finished drag to a page
 * boundary. A parallel array of boxed flags, indexed by page position, holds true until that page
 * is selected: adds grow it, a removed page drops the flag at its position, and each snap clears
 * the flag of the page landed on. The end of a drag compares the snapped offset with the offset at
 * touch begin to report next or previous to the delegate and then the script handler.
 */
#include "SCPageScrollBox.h"

#include <cstdint>

#include "CCArray.h"
#include "CCTouch.h"
#include "SCNumber.h"
#include "ccUtils.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCPageScrollBox, SCScrollBox)

namespace {

using Flag = SCNumber<bool>;

// Where a drag that ended at offset o snaps along one axis of pages `span` long; forward is
// the finger's direction that brings earlier pages (right, or down).
float snap(float o, int span, bool forward, float contentLength)
{
    if (span < 1)
        return o;  // pages under a point: no snapping
    const float w = float(span);
    const int q = ccTruncatedInt(o / w);
    // Both truncate toward zero and % keeps the sign of o: o = -50 on a span of 320 gives q = 0
    // and r = -50.
    const int r = ccTruncatedInt(o) % span;
    if (r == 0)
        return o;
    // Forward on a span of 320: o = 400 (r = 80, under three quarters) goes back to 320, o = 600
    // (r = 280) on to 640, and any negative o to 0.
    if (forward) {
        if (r < 0.75f * w && o > 0)
            return float(q) * w;
        return o < 0 ? 0 : float(q + 1) * w;
    }
    // Backward: o = 500 (r = 180, over a quarter) goes on to 640 unless o is within a page of the
    // content's end; o = 400 (r = 80, not over) stays at 320.
    if (r > 0.25f * w && o < contentLength - w)
        return float(q + 1) * w;
    return float(q) * w;
}

}  // namespace

SCPageScrollBox::SCPageScrollBox() = default;
SCPageScrollBox::~SCPageScrollBox() = default;

SCPageScrollBox* SCPageScrollBox::boxWithWidthHeight(unsigned int w, unsigned int h)
{
    SCPageScrollBox* box = new SCPageScrollBox();
    box->autorelease();
    return box->initWithWidthHeight(w, h) ? box : nullptr;
}

bool SCPageScrollBox::initWithWidthHeight(unsigned int w, unsigned int h)
{
    if (!SCScrollBox::initWithWidthHeight(w, h))
        return false;
    pageSize = CCSize(float(w), float(h));
    if (!firstTimeFlags)
        firstTimeFlags = CCRefPtr<CCArray>::adopt(new CCArray());
    return true;
}

int SCPageScrollBox::pageSpan(float size)
{
    return ccTruncatedInt(size);
}

int SCPageScrollBox::getPageIndex()
{
    const bool across = scrollHorizontal;
    const float size = across ? pageSize.width : pageSize.height;
    const int span = pageSpan(size);
    if (span < 1)
        return 0;
    // Half a page rounds up: offset 500 on pages 320 long gives 660 / 320 = 2, offset 100 gives 0.
    return ccTruncatedInt((across ? offset.x : offset.y) + size * 0.5f) / span;
}

unsigned int SCPageScrollBox::getPageCount()
{
    CCArray* pages = getChildren();
    return pages ? pages->count() : 0;
}

bool SCPageScrollBox::isPageFirstTimeSelected(unsigned int index)
{
    if (!firstTimeFlags || index >= firstTimeFlags->count())
        return true;
    return static_cast<Flag*>(firstTimeFlags->objectAtIndex(index))->value;
}

void SCPageScrollBox::setPageIndexSelected(unsigned int index, bool firstTime)
{
    if (firstTimeFlags && index < firstTimeFlags->count())
        static_cast<Flag*>(firstTimeFlags->objectAtIndex(index))->value = firstTime;
}

void SCPageScrollBox::canclePageSelectedFlag(unsigned int index)
{
    setPageIndexSelected(index, true);
}

// -- pages --

void SCPageScrollBox::addChild(SCNode* page)
{
    CCAssert(page != NULL, "Argument must be non-nil");
    addChild(page, page->getZOrder(), page->getTag());
}

void SCPageScrollBox::addChild(SCNode* page, int zOrder)
{
    CCAssert(page != NULL, "Argument must be non-nil");
    addChild(page, zOrder, page->getTag());
}

void SCPageScrollBox::addChild(SCNode* page, int zOrder, int tag)
{
    SCScrollBox::addChild(page, zOrder, tag);
    growFlags();
    // Only the add that brings the count to one marks page 0 as selected.
    if (getPageCount() == 1)
        setPageIndexSelected(0, false);
}

void SCPageScrollBox::growFlags()
{
    if (!firstTimeFlags || firstTimeFlags->count() >= getPageCount())
        return;
    // One pass towards twice as many flags, recounted after each append.
    const unsigned int before = firstTimeFlags->count();
    // The loop checks i against the target minus the current count, so from 0, 1 or 2 flags it
    // appends one, from 4 two, from 8 four.
    const unsigned int target = before ? before * 2 : 2;
    unsigned int i = 0;
    do {
        firstTimeFlags->addObject(Flag::number(true));
        ++i;
    } while (int64_t(i) < int64_t(target) - int64_t(firstTimeFlags->count()));
}

void SCPageScrollBox::removeChild(SCNode* page, bool cleanup)
{
    if (!page || !contentLayer || page->getParent() != contentLayer)
        return;
    const bool across = scrollHorizontal;
    const int span = pageSpan(across ? pageSize.width : pageSize.height);
    const float at = across ? page->getPosition().x : page->getPosition().y;
    // The flag dropped is the one at the page's position: a page at x = 640 with pages 320 wide
    // drops flag 2.
    const int index = span < 1 ? 0 : ccTruncatedInt(at / (across ? pageSize.width : pageSize.height));
    if (firstTimeFlags && index >= 0 && unsigned(index) < firstTimeFlags->count())
        firstTimeFlags->removeObjectAtIndex(unsigned(index));
    SCScrollBox::removeChild(page, cleanup);
}

void SCPageScrollBox::removeAllChildrenWithCleanup(bool cleanup)
{
    SCScrollBox::removeAllChildrenWithCleanup(cleanup);
    if (firstTimeFlags)
        firstTimeFlags->removeAllObjects();
}

// -- touches --

void SCPageScrollBox::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    SCScrollBox::ccTouchesBegan(touches, event);
    if (!touching)
        return;
    touchStartPoint = lastTouchPoint;
    touchStartOffset = offset;
}

void SCPageScrollBox::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    SCScrollBox::ccTouchesMoved(touches, event);
}

void SCPageScrollBox::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    if (!touching)
        return;
    touching = false;
    // No inertia runs, so nothing else would end the drag for a box above that waits on it.
    scrolling = false;
    CCTouch* touch = firstTouch(touches);
    // A set without a touch leaves the offset where the drag left it.
    if (!touch)
        return;
    const CCPoint end = convertTouchToNodeSpace(touch);
    // Forward on x is the finger moving right, on y the finger ending lower (GL y grows upward).
    CCPoint target(snap(offset.x, pageSpan(pageSize.width), end.x > touchStartPoint.x, contentSize.width),
                   snap(offset.y, pageSpan(pageSize.height), end.y < touchStartPoint.y, contentSize.height));
    if (!scrollHorizontal)
        target.x = 0;
    if (!scrollVertical)
        target.y = 0;
    setOffset(target);

    // Next when either axis ended past its start offset, previous when either ended short; a gain
    // on one axis wins over a loss on the other, and no change reports nothing.
    if (target.x > touchStartOffset.x || target.y > touchStartOffset.y) {
        if (delegate)
            delegate->onPageScrollBoxScrollToNext(this);
        runScriptHandler(luaScrollToNext);
    } else if (target.x < touchStartOffset.x || target.y < touchStartOffset.y) {
        if (delegate)
            delegate->onPageScrollBoxScrollToPrevious(this);
        runScriptHandler(luaScrollToPrevious);
    }
    const int index = getPageIndex();
    if (index >= 0)
        setPageIndexSelected(unsigned(index), false);
}

void SCPageScrollBox::ccTouchesCancelled(CCSet* touches, CCEvent* event)
{
    // A cancelled drag snaps and reports like an ended one.
    ccTouchesEnded(touches, event);
}

}  // namespace VIZeridu

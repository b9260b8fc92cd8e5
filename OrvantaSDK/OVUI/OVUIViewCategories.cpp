/*
 * Free helpers on a View, built only on its public frame and subview calls. Each frame setter
 * copies the frame, changes one field and hands the result back through setFrame, so any override
 * of setFrame still runs. The depth helpers read the superview's subview order (index 0 at the
 * back) and move the view through the superview's own reorder calls; a view without a superview is
 * left alone.
 */
#include "OVUIViewCategories.h"

#include <vector>

namespace ovui {

void setFrameX(View& v, float x)
{
    Rect f = v.frame();
    f.origin.x = x;
    v.setFrame(f);
}

void setFrameY(View& v, float y)
{
    Rect f = v.frame();
    f.origin.y = y;
    v.setFrame(f);
}

void setFrameWidth(View& v, float width)
{
    Rect f = v.frame();
    f.size.width = width;
    v.setFrame(f);
}

void setFrameHeight(View& v, float height)
{
    Rect f = v.frame();
    f.size.height = height;
    v.setFrame(f);
}

int getSubviewIndex(const View& v)
{
    return v.indexInSuperview();
}

void bringToFront(View& v)
{
    if (View* parent = v.superview())
        parent->bringSubviewToFront(&v);
}

void sendToBack(View& v)
{
    if (View* parent = v.superview())
        parent->sendSubviewToBack(&v);
}

void bringOneLevelUp(View& v)
{
    View* parent = v.superview();
    const int i = v.indexInSuperview();
    // Index i + 1 must exist, so the front view is not moved.
    if (parent && i >= 0 && static_cast<size_t>(i) + 1 < parent->subviews().size())
        parent->exchangeSubviews(static_cast<size_t>(i), static_cast<size_t>(i) + 1);
}

void sendOneLevelDown(View& v)
{
    View* parent = v.superview();
    const int i = v.indexInSuperview();
    // i > 0 leaves the back view where it is.
    if (parent && i > 0)
        parent->exchangeSubviews(static_cast<size_t>(i), static_cast<size_t>(i) - 1);
}

bool isInFront(const View& v)
{
    const View* parent = v.superview();
    return parent && !parent->subviews().empty() && parent->subviews().back().get() == &v;
}

bool isAtBack(const View& v)
{
    const View* parent = v.superview();
    return parent && !parent->subviews().empty() && parent->subviews().front().get() == &v;
}

void swapDepthsWithView(View& v, View& other)
{
    View* parent = v.superview();
    // Both views must share the parent, so both indices are valid ones.
    if (!parent || other.superview() != parent)
        return;
    parent->exchangeSubviews(static_cast<size_t>(v.indexInSuperview()), static_cast<size_t>(other.indexInSuperview()));
}

void removeAllSubviews(View& v)
{
    // The list is copied first, because each removeFromSuperview shrinks the vector being walked.
    const std::vector<ViewPtr> children = v.subviews();
    for (const ViewPtr& child : children)
        child->removeFromSuperview();
}

}  // namespace ovui

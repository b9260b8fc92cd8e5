/*
 * A clipping view that scrolls one inner fixed container, placed at minus the offset, which holds
 * the subviews. It claims every hit inside its area and remembers which subview was hit, so a drag
 * scrolls while a short touch is replayed on that subview. Drags are clamped horizontally but may
 * overscroll vertically. On release the offset snaps to a page when paging, or springs back inside
 * the content and insets, with delegate callbacks at each stage.
 */
#include "OVUIScrollView.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "OVUIAnimation.h"
#include "OVUIWindow.h"

namespace ovui {

namespace {

constexpr float kDragSlop = 4;

int px(float v)
{
    // Rounds to whole pixels for the toolkit's integer positions.
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame)
{
    return std::shared_ptr<ScrollView>(new ScrollView(frame));
}

ScrollView::ScrollView(const Rect& frame) : View(frame)
{
    setClipsToBounds(true);
    if (!widget())
        return;
    // The content is one fixed inside the view's own, placed at minus the offset; the view clips.
    m_content = gtk_fixed_new();
    // The content starts at offset zero.
    gtk_fixed_put(GTK_FIXED(widget()), m_content, 0, 0);
    gtk_widget_show(m_content);
}

void ScrollView::setContentSize(const Size& size)
{
    m_contentSize = size;
    // A negative size is requested as 0.
    if (m_content)
        gtk_widget_set_size_request(m_content, std::max(0, px(size.width)), std::max(0, px(size.height)));
}

void ScrollView::placeContent()
{
    if (m_content)
        gtk_fixed_move(GTK_FIXED(widget()), m_content, px(-m_offset.x), px(-m_offset.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    if (!animated) {
        m_offset = offset;
        placeContent();
        // didScroll fires on every change, including each frame of an animated scroll, because
        // those frames call this immediate form.
        if (scrollDelegate.didScroll)
            scrollDelegate.didScroll(*this);
        return;
    }
    const Point from = m_offset;
    std::weak_ptr<View> weak = self();
    // Interpolates linearly: from y 0 to y 100, t 0.5 gives 50.
    Animation::run(0.3, [weak, from, offset](float t) {
        if (auto v = weak.lock())
            static_cast<ScrollView*>(v.get())
                ->setContentOffset({from.x + (offset.x - from.x) * t, from.y + (offset.y - from.y) * t});
    });
}

void ScrollView::moveSubviewWidget(View* child)
{
    // Only children actually parented in the content container are moved.
    if (m_content && child->widget() && gtk_widget_get_parent(child->widget()) == m_content)
        gtk_fixed_move(GTK_FIXED(m_content), child->widget(), px(child->frame().x()), px(child->frame().y()));
}

View* ScrollView::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    if (!hit)
        return nullptr;
    // Records the subview under the point, or none when the view itself was hit, and claims the
    // touch for the scroll view.
    m_tapTarget = hit == this ? std::weak_ptr<View>() : hit->self();
    return this;
}

void ScrollView::touchesBegan(Point point)
{
    // A touch on the scroll view ends any text editing in its window.
    if (Window* w = window())
        w->endEditing(true);
    m_dragStart = point;
    m_offsetAtStart = m_offset;
    m_dragging = false;
}

void ScrollView::touchesMoved(Point point)
{
    if (!m_scrollEnabled)
        return;
    const float dx = point.x - m_dragStart.x;
    const float dy = point.y - m_dragStart.y;
    // A move shorter than 4 points still counts as a tap: (3, 2) has a length of about 3.6.
    if (!m_dragging && std::hypot(dx, dy) < kDragSlop)
        return;
    if (!m_dragging && scrollDelegate.willBeginDragging) {
        // Set before the delegate call so a nested move does not call it again; if the delegate
        // freed the view, stop.
        m_dragging = true;
        std::weak_ptr<View> alive = self();
        scrollDelegate.willBeginDragging(*this);
        if (alive.expired())
            return;
    }
    m_dragging = true;
    const float maxX = std::max(0.0f, m_contentSize.width - frame().width());
    // Horizontal offset stays within the content: content 500 wide in a frame 200 wide gives a
    // maxX of 300.
    const float x = std::clamp(m_offsetAtStart.x - dx, 0.0f, maxX);
    // Vertically the content follows the finger past its ends (the pull that refreshes a list).
    setContentOffset({x, m_offsetAtStart.y - dy});
}

void ScrollView::touchesEnded(Point point)
{
    // Not dragged, so this was a tap: it is replayed as a begin and end on the recorded subview.
    if (!m_dragging) {
        ViewPtr target = m_tapTarget.lock();
        m_tapTarget.reset();
        if (!target || target.get() == this) {
            View::touchesEnded(point);
            return;
        }
        const Rect mine = frameInRoot();
        const Rect theirs = target->frameInRoot();
        // Converts through root frames: with this view at x 10, the target at x 60 and the point
        // at 80, the local x is 30.
        const Point local{point.x + mine.x() - theirs.x(), point.y + mine.y() - theirs.y()};
        target->touchesBegan(local);
        target->touchesEnded(local);
        return;
    }
    m_dragging = false;
    if (scrollDelegate.didEndDragging)
        scrollDelegate.didEndDragging(*this, m_paging);
    if (m_paging) {
        settleOnPage();
        return;
    }
    // Back inside the content unless the delegate moved it meanwhile (a refresh holds an inset).
    const float maxY = std::max(-m_inset.top, m_contentSize.height - frame().height() + m_inset.bottom);
    const float y = std::clamp(m_offset.y, -m_inset.top, maxY);
    if (y != m_offset.y)
        setContentOffset({m_offset.x, y}, true);
}

void ScrollView::settleOnPage()
{
    const float h = frame().height();
    const float w = frame().width();
    const float maxY = std::max(0.0f, m_contentSize.height - h);
    const float maxX = std::max(0.0f, m_contentSize.width - w);
    // Rounds to the nearest page: width 320 and offset 500 give 1.5625, which rounds to 2, so 640,
    // clamped to maxX.
    const Point page{w > 0 ? std::clamp(std::round(m_offset.x / w) * w, 0.0f, maxX) : 0,
                     h > 0 ? std::clamp(std::round(m_offset.y / h) * h, 0.0f, maxY) : 0};
    const Point from = m_offset;
    std::weak_ptr<View> weak = self();
    Animation::run(
        0.3,
        [weak, from, page](float t) {
            if (auto v = weak.lock())
                static_cast<ScrollView*>(v.get())
                    ->setContentOffset({from.x + (page.x - from.x) * t, from.y + (page.y - from.y) * t});
        },
        [weak](bool) {
            if (auto v = weak.lock()) {
                auto* scroll = static_cast<ScrollView*>(v.get());
                // Called whenever the animation ends; the finished flag is ignored.
                if (scroll->scrollDelegate.didEndDecelerating)
                    scroll->scrollDelegate.didEndDecelerating(*scroll);
            }
        });
}

void ScrollView::touchesCancelled()
{
    // A cancelled touch only clears the drag and leaves the offset where it is.
    m_dragging = false;
}

}  // namespace ovui

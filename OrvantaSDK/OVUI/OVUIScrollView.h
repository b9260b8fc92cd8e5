// A scroll view: its subviews lie on a content area of contentSize, shown from contentOffset.
// A drag moves the offset (past the ends while dragging, as a pull gesture needs); the delegate
// hears each move and the end of the drag. Touching it ends editing in the window.
#pragma once

#include <functional>
#include <memory>

#include "OVUIView.h"

namespace ovui {

class ScrollView;

struct ScrollViewDelegate {
    std::function<void(ScrollView&)> didScroll;
    std::function<void(ScrollView&, bool willDecelerate)> didEndDragging;
    // A touch has begun to move the content.
    std::function<void(ScrollView&)> willBeginDragging;
    // A paging view has come to rest on a page after a drag.
    std::function<void(ScrollView&)> didEndDecelerating;
};

class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(const Rect& frame = {});
    const char* className() const override { return "ScrollView"; }

    ScrollViewDelegate scrollDelegate;

    void setContentSize(const Size& size);
    const Size& contentSize() const { return m_contentSize; }
    // Moves the content; the delegate hears it.
    void setContentOffset(const Point& offset, bool animated = false);
    const Point& contentOffset() const { return m_offset; }
    void setContentInsetTop(float top) { m_inset.top = top; }
    float contentInsetTop() const { return m_inset.top; }
    // Room kept around the content: a drag settles back to it (a refresh keeps its header shown).
    void setContentInset(const EdgeInsets& inset) { m_inset = inset; }
    const EdgeInsets& contentInset() const { return m_inset; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // With paging a drag ends on the nearest page (pages are the view's size).
    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    bool isDragging() const { return m_dragging; }

    Point subviewOffset() const override { return m_offset; }
    _GtkWidget* subviewContainer() const override { return m_content ? m_content : widget(); }

    // The scroll view takes every touch inside it; a touch that did not drag reaches the view
    // under it as a tap.
    View* hitTest(Point point) override;
    void touchesBegan(Point point) override;
    void touchesMoved(Point point) override;
    void touchesEnded(Point point) override;
    void touchesCancelled() override;

protected:
    explicit ScrollView(const Rect& frame);
    void moveSubviewWidget(View* child) override;

private:
    void placeContent();
    void settleOnPage();

    Size m_contentSize;
    Point m_offset;
    EdgeInsets m_inset;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_dragging = false;
    Point m_dragStart;
    Point m_offsetAtStart;
    std::weak_ptr<View> m_tapTarget;
    _GtkWidget* m_content = nullptr;  // the fixed that holds the subviews, moved by the offset
};

}  // namespace ovui

// The package's view: a rectangle in its superview's points (y down) with a background, an alpha,
// a tag and subviews drawn back to front. Views are shared: a superview holds its subviews and a
// caller may hold one too; a view never outlives its last holder, even while its own touch handler
// removes it. On a display each view is a GtkFixed placed in its superview's; without one the
// views keep their state only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVUIGeometry.h"

struct _GtkWidget;

namespace ovui {

class View;
class ViewController;
class Window;
using ViewPtr = std::shared_ptr<View>;

class View : public std::enable_shared_from_this<View> {
public:
    static ViewPtr create(const Rect& frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name that finders match ("View", "Label", "Button", ...).
    virtual const char* className() const { return "View"; }
    // The text the view shows, for finders ("" when none).
    virtual std::string displayedText() const { return ""; }

    // ---- hierarchy ----
    // Adding a view that has a superview moves it; adding a view to itself or to one of its own
    // subviews is refused.
    void addSubview(const ViewPtr& view);
    void insertSubview(const ViewPtr& view, size_t index);
    void removeFromSuperview();
    View* superview() const { return m_superview; }
    const std::vector<ViewPtr>& subviews() const { return m_subviews; }
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    void exchangeSubviews(size_t a, size_t b);
    // The index among the superview's subviews (-1 without superview).
    int indexInSuperview() const;
    // This view or the first descendant (depth first, back to front) with the tag.
    ViewPtr viewWithTag(int tag);
    bool isDescendantOf(const View* ancestor) const;
    // The window whose root this view's topmost ancestor is, or null.
    Window* window() const;
    ViewPtr self() { return shared_from_this(); }

    // ---- geometry ----
    const Rect& frame() const { return m_frame; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return {0, 0, m_frame.width(), m_frame.height()}; }
    Point center() const { return {m_frame.x() + m_frame.width() / 2, m_frame.y() + m_frame.height() / 2}; }
    // The frame in the coordinates of the topmost ancestor (its window's).
    Rect frameInRoot() const;

    // ---- look ----
    void setBackgroundColor(const Color& color);
    const Color& backgroundColor() const { return m_background; }
    void setAlpha(float alpha);
    float alpha() const { return m_alpha; }
    virtual void setHidden(bool hidden);
    bool isHidden() const { return m_hidden; }
    void setCornerRadius(float radius);
    float cornerRadius() const { return m_cornerRadius; }
    void setBorder(float width, const Color& color);
    float borderWidth() const { return m_borderWidth; }
    // Whether the view draws anything itself: a background, a border, a toolkit widget of its
    // own (a label, a button, an image, a field, a page) or a scroller. A plain panel with a
    // clear background draws nothing.
    bool drawsSomething() const
    {
        return !m_background.isClear() || m_borderWidth > 0 || m_content || subviewContainer() != m_widget;
    }
    void setClipsToBounds(bool clips);
    bool clipsToBounds() const { return m_clips; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setUserInteractionEnabled(bool enabled) { m_interactive = enabled; }
    bool isUserInteractionEnabled() const { return m_interactive; }
    // Not hidden and not transparent, up to a root that lies in a visible window.
    bool isVisibleOnScreen() const;

    // ---- responders ----
    // The controller whose view this is (set by the controller), else null.
    ViewController* viewController() const { return m_controller; }
    void setViewController(ViewController* controller) { m_controller = controller; }
    // Ends editing in this view's subtree (the keyboard goes). True when nothing edits any more.
    virtual bool endEditing(bool force);
    virtual bool isFirstResponder() const { return false; }
    virtual bool resignFirstResponder() { return true; }

    // ---- touches (points in this view) ----
    // The deepest interactive visible view under the point, or null.
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const { return bounds().contains(point); }
    virtual void touchesBegan(Point point);
    virtual void touchesMoved(Point point);
    virtual void touchesEnded(Point point);
    virtual void touchesCancelled();
    // Called for a tap in this view, after touchesEnded inside it.
    std::function<void(View&)> onTap;

    // ---- toolkit ----
    _GtkWidget* widget() const { return m_widget; }
    // Where subviews are placed (a scroll view's content, else the view's own widget).
    virtual _GtkWidget* subviewContainer() const { return m_widget; }
    // Offset of the subviews' coordinates (a scroll view's content offset).
    virtual Point subviewOffset() const { return {}; }
    // Redraws the view on the next frame.
    void setNeedsDisplay();

protected:
    explicit View(const Rect& frame);
    // A widget that fills the view below its subviews (label, button, entry, ...).
    void setContentWidget(_GtkWidget* content);
    _GtkWidget* contentWidget() const { return m_content; }
    virtual void layoutContent();
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}
    virtual void moveSubviewWidget(View* child);
    // The root view's window (set by the window).
    void setRootWindow(Window* window) { m_rootWindow = window; }
    void notifyMovedToWindow();

private:
    friend class Window;
    friend struct ViewPainter;
    void detachWidget(View* child);
    void attachWidget(View* child, size_t index);
    void restackWidgets();

    Rect m_frame;
    Color m_background;
    float m_alpha = 1;
    bool m_hidden = false;
    float m_cornerRadius = 0;
    float m_borderWidth = 0;
    Color m_borderColor;
    bool m_clips = false;
    int m_tag = 0;
    bool m_interactive = true;
    View* m_superview = nullptr;
    std::vector<ViewPtr> m_subviews;
    ViewController* m_controller = nullptr;
    Window* m_rootWindow = nullptr;
    _GtkWidget* m_widget = nullptr;   // owned reference
    _GtkWidget* m_content = nullptr;  // child of m_widget
};

}  // namespace ovui

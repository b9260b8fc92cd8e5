/*
 * Keeps a tree of views and mirrors it in toolkit fixed containers. Each view owns one container
 * widget, and its subviews' widgets are put into its subviewContainer at their frame origins,
 * rounded to whole pixels. The order of m_subviews is the drawing order, and restackWidgets keeps
 * the widgets in it. A draw handler paints each view's background and border and, when the view
 * clips, draws its children under a rounded clip. An optional content widget sits below every
 * subview and is sized to the frame; with no active host no widgets exist, and only the tree,
 * geometry and hit testing work.
 */
#include "OVUIView.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "OVUIHost.h"
#include "OVUIWindow.h"

namespace ovui {

namespace {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side: 40 by 20 with radius 15 gets radius 10, a
    // pill.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // A new sub-path, so no line joins the shape to the current point; the corners run clockwise
    // from the top right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

int px(float points)
{
    return static_cast<int>(std::lround(points));
}

// A size request of the toolkit: never negative (a frame not laid out yet may be).
int side(float points)
{
    return std::max(0, px(points));
}

}  // namespace

struct ViewPainter {
    // Background and border, below the view's content and subviews; a view that clips draws
    // those within its rounded bounds.
    static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer data)
    {
        const View* view = static_cast<const View*>(data);
        const double w = view->m_frame.width();
        const double h = view->m_frame.height();
        if (!view->m_background.isClear()) {
            roundedRect(cr, 0, 0, w, h, view->m_cornerRadius);
            const Color& c = view->m_background;
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
            cairo_fill(cr);
        }
        if (view->m_borderWidth > 0) {
            // Stroked along a rectangle inset by half the line width, so the stroke lies inside
            // the frame: a width of 2 draws along 1 to w-1 and covers 0 to w.
            const double half = view->m_borderWidth / 2;
            roundedRect(cr, half, half, w - view->m_borderWidth, h - view->m_borderWidth, view->m_cornerRadius);
            const Color& c = view->m_borderColor;
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
            cairo_set_line_width(cr, view->m_borderWidth);
            cairo_stroke(cr);
        }
        if (!view->m_clips)
            return FALSE;
        // The toolkit restores the drawing state after each handler of the signal, so a clip set
        // here would not reach the widget's own drawing of its children: that drawing runs here,
        // under the clip, and the signal ends with it.
        cairo_save(cr);
        roundedRect(cr, 0, 0, w, h, view->m_cornerRadius);
        cairo_clip(cr);
        GTK_WIDGET_GET_CLASS(widget)->draw(widget, cr);
        cairo_restore(cr);
        // TRUE ends the signal, so the default drawing does not run a second time without the
        // clip.
        return TRUE;
    }
};

ViewPtr View::create(const Rect& frame)
{
    return ViewPtr(new View(frame));
}

View::View(const Rect& frame) : m_frame(frame)
{
    // Without a host the view has no widget, and every toolkit call elsewhere is skipped for it.
    if (!Host::isActive())
        return;
    m_widget = gtk_fixed_new();
    // The view holds its own reference, released in the destructor.
    g_object_ref_sink(m_widget);
    g_signal_connect(m_widget, "draw", G_CALLBACK(ViewPainter::draw), this);
    // The size request follows the frame, and a fixed container gives each child its requested
    // size.
    gtk_widget_set_size_request(m_widget, side(frame.width()), side(frame.height()));
    gtk_widget_show(m_widget);
}

View::~View()
{
    for (const ViewPtr& child : m_subviews) {
        // Children may outlive this view, so their back pointer is cleared.
        child->m_superview = nullptr;
        // A subview someone else still holds keeps its widgets: destroying this container
        // would otherwise destroy them under it.
        if (GtkWidget* w = child->m_widget) {
            if (GtkWidget* parent = gtk_widget_get_parent(w))
                gtk_container_remove(GTK_CONTAINER(parent), w);
        }
    }
    if (m_widget) {
        // Disconnected first, so destruction cannot run the draw handler on a view being freed.
        g_signal_handlers_disconnect_by_data(m_widget, this);
        gtk_widget_destroy(m_widget);
        g_object_unref(m_widget);
    }
    if (m_content)
        g_object_unref(m_content);
}

// ---- hierarchy ----

void View::addSubview(const ViewPtr& view)
{
    insertSubview(view, m_subviews.size());
}

void View::insertSubview(const ViewPtr& view, size_t index)
{
    // Refuses a null view, this view and any ancestor of it, which would make a cycle;
    // isDescendantOf counts a view as its own descendant.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return;
    ViewPtr keep = view;  // removing it from its old superview must not free it
    if (view->m_superview)
        view->removeFromSuperview();
    // An index past the end appends.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->m_superview = this;
    // The widget is attached before didAddSubview and notifyMovedToWindow run, so both see it in
    // place.
    attachWidget(view.get(), index);
    didAddSubview(view.get());
    view->notifyMovedToWindow();
}

void View::removeFromSuperview()
{
    View* parent = m_superview;
    if (!parent)
        return;
    // The parent's list may hold the last reference, and erasing it must not free this view
    // mid-call.
    ViewPtr keep = shared_from_this();
    // The hook runs while the view is still a subview.
    parent->willRemoveSubview(this);
    parent->detachWidget(this);
    auto& list = parent->m_subviews;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const ViewPtr& v) { return v.get() == this; }),
               list.end());
    m_superview = nullptr;
    notifyMovedToWindow();
}

void View::notifyMovedToWindow()
{
    didMoveToWindow();
    // A copy, so a didMoveToWindow that adds or removes subviews does not disturb the walk.
    std::vector<ViewPtr> children = m_subviews;
    for (const ViewPtr& child : children)
        child->notifyMovedToWindow();
}

void View::bringSubviewToFront(View* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [view](const ViewPtr& v) { return v.get() == view; });
    // Absent or already in front: nothing to do.
    if (it == m_subviews.end() || it + 1 == m_subviews.end())
        return;
    ViewPtr keep = *it;
    m_subviews.erase(it);
    m_subviews.push_back(keep);
    restackWidgets();
}

void View::sendSubviewToBack(View* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [view](const ViewPtr& v) { return v.get() == view; });
    if (it == m_subviews.end() || it == m_subviews.begin())
        return;
    ViewPtr keep = *it;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), keep);
    restackWidgets();
}

void View::exchangeSubviews(size_t a, size_t b)
{
    // Out-of-range or equal indices are ignored.
    if (a >= m_subviews.size() || b >= m_subviews.size() || a == b)
        return;
    std::swap(m_subviews[a], m_subviews[b]);
    restackWidgets();
}

int View::indexInSuperview() const
{
    if (!m_superview)
        return -1;
    const auto& list = m_superview->m_subviews;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

ViewPtr View::viewWithTag(int tag)
{
    // Depth first, this view before its children, and children from back to front; the first match
    // wins.
    if (m_tag == tag)
        return shared_from_this();
    for (const ViewPtr& child : m_subviews)
        if (ViewPtr found = child->viewWithTag(tag))
            return found;
    return nullptr;
}

bool View::isDescendantOf(const View* ancestor) const
{
    // Starts at this view, so a view counts as its own descendant.
    for (const View* v = this; v; v = v->m_superview)
        if (v == ancestor)
            return true;
    return false;
}

Window* View::window() const
{
    const View* root = this;
    while (root->m_superview)
        root = root->m_superview;
    // Only the root's window counts; a subtree whose root has no m_rootWindow has no window.
    return root->m_rootWindow;
}

// ---- geometry ----

void View::setFrame(const Rect& frame)
{
    // Only a change of size lays out the content again; a move just repositions the widget.
    const bool resized = frame.size != m_frame.size;
    m_frame = frame;
    if (m_widget) {
        gtk_widget_set_size_request(m_widget, side(frame.width()), side(frame.height()));
        if (m_superview)
            m_superview->moveSubviewWidget(this);
        if (resized)
            layoutContent();
        gtk_widget_queue_draw(m_widget);
    }
}

Rect View::frameInRoot() const
{
    // Each ancestor adds its origin less its subviewOffset. With the root at 5,5, a parent at
    // 10,20 and the view at 3,4, all offsets zero, the sum is 18,29.
    Rect r = m_frame;
    for (const View* v = m_superview; v; v = v->m_superview) {
        const Point offset = v->subviewOffset();
        r.origin.x += v->m_frame.x() - offset.x;
        r.origin.y += v->m_frame.y() - offset.y;
    }
    // The root's own origin is its place in the window: the window's root starts at zero.
    const View* root = this;
    while (root->m_superview)
        root = root->m_superview;
    if (root != this) {
        // The loop also added the root's own origin, which is removed here: 18,29 becomes 13,24.
        r.origin.x -= root->m_frame.x();
        r.origin.y -= root->m_frame.y();
    } else {
        r.origin = {};
    }
    return r;
}

// ---- look ----

void View::setBackgroundColor(const Color& color)
{
    m_background = color;
    setNeedsDisplay();
}

void View::setAlpha(float alpha)
{
    // Opacity is clamped to 0 through 1.
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (m_widget)
        gtk_widget_set_opacity(m_widget, m_alpha);
}

void View::setHidden(bool hidden)
{
    m_hidden = hidden;
    if (m_widget)
        gtk_widget_set_visible(m_widget, !hidden);
}

void View::setCornerRadius(float radius)
{
    m_cornerRadius = std::max(0.0f, radius);
    setNeedsDisplay();
}

void View::setBorder(float width, const Color& color)
{
    m_borderWidth = std::max(0.0f, width);
    m_borderColor = color;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    m_clips = clips;
    setNeedsDisplay();
}

bool View::isVisibleOnScreen() const
{
    const View* v = this;
    for (; v; v = v->m_superview) {
        // Any hidden or nearly transparent view up the chain hides this one; the walk stops at the
        // root.
        if (v->m_hidden || v->m_alpha <= 0.01f)
            return false;
        if (!v->m_superview)
            break;
    }
    // The root must belong to a visible window.
    return v && v->m_rootWindow && v->m_rootWindow->isVisible();
}

void View::setNeedsDisplay()
{
    if (m_widget)
        gtk_widget_queue_draw(m_widget);
}

// ---- responders and touches ----

bool View::endEditing(bool force)
{
    bool done = true;
    // force turns a refusal into success, but the view is still asked to resign.
    if (isFirstResponder())
        done = resignFirstResponder() || force;
    std::vector<ViewPtr> children = m_subviews;
    for (const ViewPtr& child : children)
        done = child->endEditing(force) && done;
    return done;
}

View* View::hitTest(Point point)
{
    // A hidden, non-interactive or nearly transparent view, or a point outside it, takes its whole
    // subtree out of the test.
    if (m_hidden || !m_interactive || m_alpha <= 0.01f || !pointInside(point))
        return nullptr;
    const Point offset = subviewOffset();
    // The front-most subview is tried first, so a point over overlapping views goes to the one on
    // top.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        View* child = it->get();
        // Into the child's coordinates: point 50,40 with offset 0,10 and a child at 20,20 becomes
        // 30,30.
        const Point inside{point.x + offset.x - child->m_frame.x(), point.y + offset.y - child->m_frame.y()};
        if (View* hit = child->hitTest(inside))
            return hit;
    }
    return this;
}

void View::touchesBegan(Point) {}
void View::touchesMoved(Point) {}

void View::touchesEnded(Point point)
{
    // A tap needs the release inside the view.
    if (onTap && pointInside(point)) {
        auto tap = onTap;  // the handler may replace itself or free the view's other holders
        tap(*this);
    }
}

void View::touchesCancelled() {}

// ---- toolkit ----

void View::setContentWidget(GtkWidget* content)
{
    if (!m_widget || !content)
        return;
    // Only the first content widget is taken.
    if (m_content)
        return;
    // Held by the view as well as by its container, so that a container destroyed
    // before the view never leaves the view drawing into a freed widget.
    m_content = GTK_WIDGET(g_object_ref_sink(content));
    gtk_fixed_put(GTK_FIXED(m_widget), content, 0, 0);
    // The content sits below every subview.
    restackWidgets();
    layoutContent();
    gtk_widget_show(content);
}

void View::layoutContent()
{
    if (m_content)
        gtk_widget_set_size_request(m_content, side(m_frame.width()), side(m_frame.height()));
}

void View::moveSubviewWidget(View* child)
{
    GtkWidget* container = subviewContainer();
    // Only a child whose widget is already in this container is moved.
    if (container && child->m_widget && gtk_widget_get_parent(child->m_widget) == container)
        gtk_fixed_move(GTK_FIXED(container), child->m_widget, px(child->m_frame.x()), px(child->m_frame.y()));
}

void View::attachWidget(View* child, size_t index)
{
    GtkWidget* container = subviewContainer();
    if (!container || !child->m_widget)
        return;
    gtk_fixed_put(GTK_FIXED(container), child->m_widget, px(child->m_frame.x()), px(child->m_frame.y()));
    // gtk_fixed_put appends on top, so a view inserted below others needs the whole order rebuilt.
    if (index + 1 < m_subviews.size())
        restackWidgets();
}

void View::detachWidget(View* child)
{
    GtkWidget* container = subviewContainer();
    if (container && child->m_widget && gtk_widget_get_parent(child->m_widget) == container)
        gtk_container_remove(GTK_CONTAINER(container), child->m_widget);
}

void View::restackWidgets()
{
    // A fixed container draws its children in the order they were put: put them again in order.
    GtkWidget* container = subviewContainer();
    if (!container)
        return;
    std::vector<GtkWidget*> order;
    // The content goes first, under every subview, but only when the subviews share the view's own
    // widget.
    if (m_content && container == m_widget)
        order.push_back(m_content);
    for (const ViewPtr& v : m_subviews)
        if (v->m_widget)
            order.push_back(v->m_widget);
    for (GtkWidget* w : order) {
        if (gtk_widget_get_parent(w) != container)
            continue;
        int x = 0;
        int y = 0;
        GValue value = G_VALUE_INIT;
        g_value_init(&value, G_TYPE_INT);
        gtk_container_child_get_property(GTK_CONTAINER(container), w, "x", &value);
        x = g_value_get_int(&value);
        gtk_container_child_get_property(GTK_CONTAINER(container), w, "y", &value);
        y = g_value_get_int(&value);
        g_value_unset(&value);
        // Held across the removal, which drops the container's reference and could free the
        // widget.
        g_object_ref(w);
        gtk_container_remove(GTK_CONTAINER(container), w);
        // Put back at its old position, now last, so after the loop the container's order matches
        // order.
        gtk_fixed_put(GTK_FIXED(container), w, x, y);
        g_object_unref(w);
    }
}

}  // namespace ovui

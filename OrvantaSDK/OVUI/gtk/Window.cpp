#include "OVUIWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "OVUIDevice.h"
#include "OVUIHost.h"
#include "OVUISystemNotices.h"
#include "OVUIViewController.h"
#include "WindowShape.h"

const char* const UIWindowDidBecomeKeyNotification = "UIWindowDidBecomeKeyNotification";

namespace ovui {

namespace {

Window* s_keyWindow = nullptr;
Window* s_gameWindow = nullptr;
// The game window's aspect when windows were last placed (none before the first window).
std::optional<bool> s_wasWide;

std::vector<Window*>& allWindows()
{
    static std::vector<Window*> s_windows;
    return s_windows;
}

GdkWindow* foreignGameWindow()
{
    static GdkWindow* s_foreign = nullptr;
    static uint64_t s_xid = 0;
    const uint64_t xid = Host::config().gameWindow;
    if (!Host::isActive() || xid == 0)
        return nullptr;
    if (xid != s_xid || !s_foreign) {
        GdkDisplay* display = gdk_display_get_default();
        if (!GDK_IS_X11_DISPLAY(display))
            return nullptr;
        if (s_foreign)
            g_object_unref(s_foreign);
        s_foreign = gdk_x11_window_foreign_new_for_display(display, static_cast<::Window>(xid));
        s_xid = xid;
    }
    return s_foreign;
}

Point gameOrigin()
{
    GdkWindow* game = foreignGameWindow();
    if (!game)
        return {};
    int x = 0;
    int y = 0;
    gdk_window_get_origin(game, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void keepAbove(GtkWidget* toplevel)
{
    GdkWindow* game = foreignGameWindow();
    GdkWindow* own = gtk_widget_get_window(toplevel);
    if (game && own)
        gdk_window_set_transient_for(own, game);
}

// Touches: the view under the press receives the whole gesture, held until it ends.
struct TouchState {
    ViewPtr view;
    Point origin;  // the view's origin in root coordinates at the press
};
std::map<const void*, TouchState>& touches()
{
    static std::map<const void*, TouchState> s_touches;
    return s_touches;
}

// The event's position in the coordinates of the GdkWindow `top`.
bool positionIn(GdkWindow* top, const GdkEvent* event, double& x, double& y)
{
    GdkWindow* w = event->any.window;
    if (!gdk_event_get_coords(event, &x, &y))
        return false;
    while (w && w != top) {
        gdk_window_coords_to_parent(w, x, y, &x, &y);
        w = gdk_window_get_parent(w);
    }
    return w == top;
}

gboolean dispatchTouch(View* root, const void* key, GdkEventType type, guint button, Point p)
{
    if (!root)
        return FALSE;
    auto& state = touches();
    if (type == GDK_BUTTON_PRESS) {
        if (button != 1)
            return FALSE;
        View* hit = root->hitTest(p);
        if (!hit)
            return FALSE;
        TouchState touch{hit->self(), hit->frameInRoot().origin};
        state[key] = touch;
        ViewPtr keep = touch.view;
        keep->touchesBegan({p.x - touch.origin.x, p.y - touch.origin.y});
        return TRUE;
    }
    auto it = state.find(key);
    if (it == state.end())
        return FALSE;
    ViewPtr keep = it->second.view;  // the handler may remove the view from every holder
    const Point local{p.x - it->second.origin.x, p.y - it->second.origin.y};
    if (type == GDK_MOTION_NOTIFY) {
        keep->touchesMoved(local);
    } else if (type == GDK_BUTTON_RELEASE) {
        state.erase(it);
        keep->touchesEnded(local);
    }
    return TRUE;
}

guint buttonOf(const GdkEvent* event)
{
    guint button = 0;
    gdk_event_get_button(event, &button);
    return button;
}

gboolean onToplevelEvent(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    double x = 0;
    double y = 0;
    if (!positionIn(gtk_widget_get_window(widget), event, x, y))
        return FALSE;
    View* root = static_cast<Window*>(data)->rootView();
    return dispatchTouch(root, widget, event->type, buttonOf(event), {static_cast<float>(x), static_cast<float>(y)});
}

// The part of a top-level view of the game's window that shows: what lies within the game's
// window, as on a phone, where nothing shows beyond the screen.
Rect shownPart(const Rect& f)
{
    const float left = std::max(0.f, f.x());
    const float top = std::max(0.f, f.y());
    const float right = std::min(Host::screenWidth(), f.maxX());
    const float bottom = std::min(Host::screenHeight(), f.maxY());
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

gboolean onPopupEvent(GtkWidget* widget, GdkEvent* event, gpointer data)
{
    // A popup holds the shown part of one top-level view of the game's window: shift into the
    // root's coordinates.
    View* view = static_cast<View*>(data);
    double x = 0;
    double y = 0;
    if (!view->superview() || !positionIn(gtk_widget_get_window(widget), event, x, y))
        return FALSE;
    const Rect shown = shownPart(view->frame());
    const Point p{static_cast<float>(x) + shown.x(), static_cast<float>(y) + shown.y()};
    return dispatchTouch(view->superview(), widget, event->type, buttonOf(event), p);
}

int px(float points)
{
    return static_cast<int>(std::lround(points));
}

// Where the screen composites, a window with a transparent visual shows what lies below its
// clear parts; elsewhere a window is cut to the shape of what it draws.
GdkVisual* compositedVisual(GdkScreen* screen)
{
    GdkVisual* rgba = screen ? gdk_screen_get_rgba_visual(screen) : nullptr;
    return rgba && gdk_screen_is_composited(screen) ? rgba : nullptr;
}

}  // namespace

// The window's root view. In the game's window each top-level view lives in a popup of its own.
class Window::RootView : public View {
public:
    RootView(Window* window, const Rect& frame) : View(frame), m_window(window) { setRootWindow(window); }
    ~RootView() override
    {
        for (auto& [view, popup] : m_popups) {
            gtk_widget_destroy(popup);
            g_object_unref(popup);
        }
    }
    const char* className() const override { return "Window"; }
    _GtkWidget* subviewContainer() const override
    {
        return m_window->kind() == Kind::Game ? nullptr : widget();
    }

    void didAddSubview(View* child) override
    {
        if (m_window->kind() != Kind::Game || !child->widget())
            return;
        GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
        g_object_ref_sink(popup);
        gtk_widget_add_events(popup, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
        g_signal_connect(popup, "button-press-event", G_CALLBACK(onPopupEvent), child);
        g_signal_connect(popup, "button-release-event", G_CALLBACK(onPopupEvent), child);
        g_signal_connect(popup, "motion-notify-event", G_CALLBACK(onPopupEvent), child);
        // A layout does not grow with its child: a view's subviews reaching past its frame (a
        // badge, a picture) would otherwise widen the popup beyond the game's window.
        GtkWidget* holder = gtk_layout_new(nullptr, nullptr);
        gtk_layout_put(GTK_LAYOUT(holder), child->widget(), 0, 0);
        gtk_container_add(GTK_CONTAINER(popup), holder);
        gtk_widget_show(holder);
        m_popups[child] = popup;
        placePopup(child);
        shapePopup(child);
        showPopup(child);
    }
    void willRemoveSubview(View* child) override
    {
        auto it = m_popups.find(child);
        if (it == m_popups.end())
            return;
        GtkWidget* holder = gtk_bin_get_child(GTK_BIN(it->second));
        gtk_container_remove(GTK_CONTAINER(holder), child->widget());
        gtk_widget_destroy(it->second);
        g_object_unref(it->second);
        m_popups.erase(it);
        m_popupShapes.erase(child);
    }
    void moveSubviewWidget(View* child) override
    {
        if (m_window->kind() == Kind::Game)
            placePopup(child);
        else
            View::moveSubviewWidget(child);
    }
    void placePopup(View* child)
    {
        auto it = m_popups.find(child);
        if (it == m_popups.end())
            return;
        const Point origin = gameOrigin();
        const Rect& f = child->frame();
        const Rect shown = shownPart(f);
        GtkWidget* holder = gtk_bin_get_child(GTK_BIN(it->second));
        // Edges rounded, not sizes: a half-point origin must not push the far edge past the game's.
        const int left = px(shown.x());
        const int top = px(shown.y());
        const int width = std::max(1, px(shown.maxX()) - left);
        const int height = std::max(1, px(shown.maxY()) - top);
        gtk_layout_move(GTK_LAYOUT(holder), child->widget(), px(f.x()) - left, px(f.y()) - top);
        gtk_widget_set_size_request(holder, width, height);
        gtk_window_move(GTK_WINDOW(it->second), px(origin.x) + left, px(origin.y) + top);
        gtk_window_resize(GTK_WINDOW(it->second), width, height);
    }
    // A popup holds the shown part of its view: the shape moves with the popup's origin.
    void shapePopup(View* child)
    {
        auto it = m_popups.find(child);
        if (it == m_popups.end() || m_window->m_composited)
            return;
        const Rect shown = shownPart(child->frame());
        m_popupShapes[child].cut(it->second, shapeParts(*child), -px(shown.x()), -px(shown.y()));
    }
    void showPopup(View* child)
    {
        auto it = m_popups.find(child);
        if (it == m_popups.end())
            return;
        const bool show = !m_window->isHidden() && !child->isHidden();
        if (show && !gtk_widget_get_visible(it->second)) {
            gtk_widget_realize(it->second);
            keepAbove(it->second);
            gtk_widget_show(it->second);
        } else if (!show) {
            gtk_widget_hide(it->second);
        }
    }
    // Puts the shown popups back above the game's window, which focusing it raises where no
    // window manager keeps them above.
    void raisePopups()
    {
        for (auto& [view, popup] : m_popups)
            if (gtk_widget_get_visible(popup))
                if (GdkWindow* own = gtk_widget_get_window(popup))
                    gdk_window_raise(own);
    }
    void refreshPopups()
    {
        for (auto& [view, popup] : m_popups) {
            placePopup(view);
            shapePopup(view);
            showPopup(view);
        }
    }

private:
    Window* m_window;
    std::map<View*, GtkWidget*> m_popups;
    std::map<View*, ShapeCut> m_popupShapes;
};

View* Window::rootView() const
{
    return m_root.get();
}

Rect Window::frame() const
{
    return m_root->frame();
}

Window::Window(Kind kind) : m_kind(kind), m_shape(std::make_unique<ShapeCut>())
{
    m_root = std::make_shared<RootView>(this, Rect(0, 0, Host::screenWidth(), Host::screenHeight()));
    allWindows().push_back(this);
    if (!s_wasWide)
        s_wasWide = Host::screenWidth() > Host::screenHeight();
    if (m_kind == Kind::Package) {
        createToplevel();
    } else {
        m_hidden = false;  // the game's window is always on screen
        m_composited = Host::isActive() && compositedVisual(gdk_screen_get_default());
    }
}

Window::~Window()
{
    if (s_keyWindow == this)
        s_keyWindow = nullptr;
    if (s_gameWindow == this)
        s_gameWindow = nullptr;
    auto& list = allWindows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_rootController.reset();
    for (const ViewPtr& v : std::vector<ViewPtr>(m_root->subviews()))
        v->removeFromSuperview();
    touches().clear();
    if (m_toplevel) {
        g_signal_handlers_disconnect_by_data(m_toplevel, this);
        if (m_root->widget() && m_rootHolder && gtk_widget_get_parent(m_root->widget()) == m_rootHolder)
            gtk_container_remove(GTK_CONTAINER(m_rootHolder), m_root->widget());
        gtk_widget_destroy(m_toplevel);
        g_object_unref(m_toplevel);
    }
    m_root->setRootWindow(nullptr);
}

void Window::createToplevel()
{
    if (!Host::isActive())
        return;
    m_toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(m_toplevel);
    GtkWindow* w = GTK_WINDOW(m_toplevel);
    gtk_window_set_decorated(w, FALSE);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    gtk_window_set_title(w, "OrvantaSDK");
    gtk_window_set_resizable(w, FALSE);
    gtk_window_set_default_size(w, px(Host::screenWidth()), px(Host::screenHeight()));
    gtk_widget_set_size_request(m_toplevel, px(Host::screenWidth()), px(Host::screenHeight()));
    // Where the screen composites, clear areas are simply transparent.
    GdkVisual* rgba = compositedVisual(gtk_widget_get_screen(m_toplevel));
    m_composited = rgba != nullptr;
    if (m_composited) {
        gtk_widget_set_visual(m_toplevel, rgba);
        gtk_widget_set_app_paintable(m_toplevel, TRUE);
        g_signal_connect(m_toplevel, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer) -> gboolean {
                             cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                             cairo_set_source_rgba(cr, 0, 0, 0, 0);
                             cairo_paint(cr);
                             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                             return FALSE;
                         }),
                         this);
    }
    gtk_widget_add_events(m_toplevel, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    g_signal_connect(m_toplevel, "button-press-event", G_CALLBACK(onToplevelEvent), this);
    g_signal_connect(m_toplevel, "button-release-event", G_CALLBACK(onToplevelEvent), this);
    g_signal_connect(m_toplevel, "motion-notify-event", G_CALLBACK(onToplevelEvent), this);
    // A window manager's close must not destroy the package's window.
    g_signal_connect(m_toplevel, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    // The window keeps the screen's size whatever its views' frames: a layout does not ask for
    // its children's size, where the root's fixed would grow the window past the screen with
    // any view reaching beyond it (a screen still laid out for a portrait phone, say).
    m_rootHolder = gtk_layout_new(nullptr, nullptr);
    gtk_widget_set_size_request(m_rootHolder, px(Host::screenWidth()), px(Host::screenHeight()));
    if (m_composited)
        gtk_widget_set_app_paintable(m_rootHolder, TRUE);
    gtk_layout_put(GTK_LAYOUT(m_rootHolder), m_root->widget(), 0, 0);
    gtk_container_add(GTK_CONTAINER(m_toplevel), m_rootHolder);
    gtk_widget_show(m_rootHolder);
    gtk_widget_realize(m_toplevel);
    keepAbove(m_toplevel);
}

void Window::placeOverGame()
{
    if (!m_toplevel)
        return;
    const Point origin = gameOrigin();
    gtk_window_move(GTK_WINDOW(m_toplevel), px(origin.x), px(origin.y));
    keepAbove(m_toplevel);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_rootController)
        return;
    if (m_rootController && m_rootController->isViewLoaded())
        m_rootController->view()->removeFromSuperview();
    m_rootController = std::move(controller);
    if (m_rootController) {
        View* view = m_rootController->view();
        view->setFrame(m_root->bounds());
        m_root->insertSubview(view->self(), 0);
    }
}

void Window::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow()
{
    if (s_keyWindow == this)
        return;
    Window* previous = s_keyWindow;
    s_keyWindow = this;
    if (previous)
        previous->setKey(false);
    setKey(true);
    SystemNotices::post(UIWindowDidBecomeKeyNotification, this);
}

void Window::resignKeyWindow()
{
    if (s_keyWindow != this)
        return;
    Window* game = s_gameWindow;
    if (game && game != this && game->isVisible()) {
        game->makeKeyWindow();
    } else {
        s_keyWindow = nullptr;
        setKey(false);
    }
}

void Window::setKey(bool key)
{
    if (!m_toplevel || !key || m_hidden)
        return;
    gtk_window_present(GTK_WINDOW(m_toplevel));
}

void Window::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    if (m_kind == Kind::Game) {
        m_root->refreshPopups();
        return;
    }
    if (!m_toplevel)
        return;
    if (hidden) {
        const bool hadFocus = gtk_window_is_active(GTK_WINDOW(m_toplevel));
        gtk_widget_hide(m_toplevel);
        // The focus goes back to the game. A window manager would pass it on by itself; with
        // none it would go nowhere, and the game would wait for it.
        if (GdkWindow* game = foreignGameWindow(); game && hadFocus && !Host::holdsFocus()) {
            gdk_window_focus(game, GDK_CURRENT_TIME);
            gameWindow()->m_root->raisePopups();
        }
    } else {
        placeOverGame();
        m_shape->forget();
        updateShape();
        gtk_widget_show(m_toplevel);
        keepAbove(m_toplevel);
    }
}

bool Window::endEditing(bool force)
{
    return m_root->endEditing(force);
}

Window* Window::keyWindow()
{
    return s_keyWindow;
}

const std::vector<Window*>& Window::windows()
{
    return allWindows();
}

Window* Window::gameWindow()
{
    if (!s_gameWindow)
        s_gameWindow = new Window(Kind::Game);
    return s_gameWindow;
}

namespace {

// What the root's views show. The full-screen panels under the package's boxes draw nothing:
// the game shows around the boxes, as on the phone.
std::vector<ShapePart> partsOfAll(const View& root)
{
    std::vector<ShapePart> parts;
    for (const ViewPtr& child : root.subviews()) {
        std::vector<ShapePart> more = shapeParts(*child);
        parts.insert(parts.end(), more.begin(), more.end());
    }
    return parts;
}

}  // namespace

std::vector<Rect> Window::coveredRects() const
{
    cairo_region_t* region = shapeRegion(partsOfAll(*m_root));
    std::vector<Rect> rects;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        rects.push_back(Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                             static_cast<float>(r.height)));
    }
    cairo_region_destroy(region);
    return rects;
}

void Window::updateShape()
{
    if (!m_toplevel || m_composited)
        return;
    m_shape->cut(m_toplevel, partsOfAll(*m_root));
}

void Window::gameWindowMoved()
{
    // The interface turns with the game window's aspect.
    const bool wide = Host::screenWidth() > Host::screenHeight();
    const bool turned = s_wasWide && *s_wasWide != wide;
    s_wasWide = wide;
    if (turned)
        SystemNotices::post(UIApplicationWillChangeStatusBarOrientationNotification);
    for (Window* w : allWindows()) {
        if (w->m_kind == Kind::Game) {
            w->m_root->setFrame({0, 0, Host::screenWidth(), Host::screenHeight()});
            w->m_root->refreshPopups();
        } else if (w->m_toplevel) {
            const int width = px(Host::screenWidth());
            const int height = px(Host::screenHeight());
            if (w->m_rootHolder)
                gtk_widget_set_size_request(w->m_rootHolder, width, height);
            gtk_widget_set_size_request(w->m_toplevel, width, height);
            gtk_window_resize(GTK_WINDOW(w->m_toplevel), width, height);
            w->m_root->setFrame({0, 0, Host::screenWidth(), Host::screenHeight()});
            w->placeOverGame();
        }
    }
    if (turned)
        SystemNotices::post(UIApplicationDidChangeStatusBarOrientationNotification);
}

void Window::updateAllShapes()
{
    for (Window* w : allWindows()) {
        if (w->m_kind == Kind::Game)
            w->m_root->refreshPopups();
        else if (!w->m_hidden)
            w->updateShape();
    }
}

}  // namespace ovui

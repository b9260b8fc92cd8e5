/*
 * Test helpers that drive and inspect views through the real toolkit. They synthesize left-button
 * presses, releases and motion aimed at a view's widget, paint a view into an offscreen surface,
 * read a label's or entry's text, capture the screen, and query X11 window ids and transient-for
 * hints. Taps, drags and rendering first lay out the widget's toplevel, so allocations are
 * current. Pixels hold straight (not premultiplied) RGBA bytes row by row, and at() packs one as
 * 0xRRGGBBAA.
 */
#include "OVUIProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "OVUIHost.h"
#include "OVUIView.h"
#include "OVUIWindow.h"

namespace ovui {
namespace probe {

namespace {

// Lays out the window that holds the widget now, rather than at the toolkit's next frame.
void layOut(GtkWidget* widget)
{
    // A widget not yet in a window has a top ancestor that is no toplevel, and then nothing is
    // laid out.
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    if (top && gtk_widget_is_toplevel(top) && GTK_IS_CONTAINER(top))
        gtk_container_check_resize(GTK_CONTAINER(top));
}

// The widget that receives pointer events at the view's point, and the point in its GdkWindow.
bool target(View& view, Point p, GdkWindow*& window, double& x, double& y)
{
    GtkWidget* widget = view.widget();
    layOut(widget);
    // Events can reach only a mapped widget, and only while the host runs.
    if (!Host::isActive() || !widget || !gtk_widget_get_mapped(widget))
        return false;
    // Buttons take their events on their own input window.
    GtkWidget* content = nullptr;
    // When the view is a fixed whose first child is a button, events go to that button's input
    // window, and the point is used as it is.
    if (GTK_IS_FIXED(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        if (children && GTK_IS_BUTTON(children->data))
            content = GTK_WIDGET(children->data);
        g_list_free(children);
    }
    if (content && gtk_widget_get_realized(content)) {
        window = gtk_button_get_event_window(GTK_BUTTON(content));
        x = p.x;
        y = p.y;
        return window != nullptr;
    }
    // Otherwise the point is offset by the widget's allocation to land in the coordinates of the
    // GdkWindow it draws into.
    window = gtk_widget_get_window(widget);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    x = a.x + p.x;
    y = a.y + p.y;
    return window != nullptr;
}

void send(GdkEventType type, GdkWindow* window, double x, double y)
{
    GdkEvent* event = gdk_event_new(type);
    // The event holds its own reference to the window, which gdk_event_free releases.
    event->any.window = GDK_WINDOW(g_object_ref(window));
    event->any.send_event = TRUE;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    GdkDevice* pointer = gdk_seat_get_pointer(seat);
    gdk_event_set_device(event, pointer);
    int ox = 0;
    int oy = 0;
    gdk_window_get_origin(window, &ox, &oy);
    if (type == GDK_MOTION_NOTIFY) {
        event->motion.x = x;
        event->motion.y = y;
        // Root coordinates are the window's screen origin plus the local point.
        event->motion.x_root = ox + x;
        event->motion.y_root = oy + y;
        // Motion reports button 1 as held, as it is during a drag.
        event->motion.state = GDK_BUTTON1_MASK;
        event->motion.time = GDK_CURRENT_TIME;
    } else {
        event->button.x = x;
        event->button.y = y;
        event->button.x_root = ox + x;
        event->button.y_root = oy + y;
        event->button.button = 1;
        event->button.time = GDK_CURRENT_TIME;
        // The release carries the button-1 state, as a real release does; the press before it
        // carries none.
        if (type == GDK_BUTTON_RELEASE)
            event->button.state = GDK_BUTTON1_MASK;
    }
    // Dispatched at once, so handlers have run by the time this returns.
    gtk_main_do_event(event);
    gdk_event_free(event);
}

Pixels fromSurface(cairo_surface_t* surface)
{
    Pixels out;
    cairo_surface_flush(surface);
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t argb;
            // Cairo ARGB32 stores each pixel as one native-endian 32-bit word, so reading the
            // whole word puts alpha in the top byte on any byte order.
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const uint8_t a = argb >> 24;
            // Undoes premultiplication with rounding: red 64 at alpha 128 gives (64*255+64)/128 =
            // 128. A fully clear pixel yields 0 in every channel, and min caps the result at 255.
            auto un = [a](uint32_t c) { return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            o[0] = un((argb >> 16) & 255);
            o[1] = un((argb >> 8) & 255);
            o[2] = un(argb & 255);
            o[3] = a;
        }
    return out;
}

}  // namespace

uint32_t Pixels::at(int x, int y) const
{
    // Points outside the image read as 0, which is clear black.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool tapAt(View& view, Point point)
{
    GdkWindow* window = nullptr;
    double x = 0;
    double y = 0;
    if (!target(view, point, window, x, y))
        return false;
    // An extra reference keeps the window alive even if the press handler drops it before the
    // release is sent.
    GdkWindow* keep = GDK_WINDOW(g_object_ref(window));
    send(GDK_BUTTON_PRESS, keep, x, y);
    send(GDK_BUTTON_RELEASE, keep, x, y);
    g_object_unref(keep);
    return true;
}

bool tap(View& view)
{
    // Taps the middle of the view, in the view's own coordinates.
    return tapAt(view, {view.frame().width() / 2, view.frame().height() / 2});
}

bool drag(View& view, Point from, Point to, int steps)
{
    GdkWindow* window = nullptr;
    double x = 0;
    double y = 0;
    if (!target(view, from, window, x, y))
        return false;
    GdkWindow* keep = GDK_WINDOW(g_object_ref(window));
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    send(GDK_BUTTON_PRESS, keep, x, y);
    // There is always at least one motion event. With 4 steps from (0,0) to (8,0), motion goes to
    // x 2, 4, 6 and 8, offset from the start point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        send(GDK_MOTION_NOTIFY, keep, x + dx * i / steps, y + dy * i / steps);
    // The release lands on the end point.
    send(GDK_BUTTON_RELEASE, keep, x + dx, y + dy);
    g_object_unref(keep);
    return true;
}

Pixels render(View& view)
{
    GtkWidget* widget = view.widget();
    const int scale = Host::scale();
    // Size in device pixels: a frame 100.4 wide at scale 2 gives 201, and never less than 1.
    const int w = std::max(1, static_cast<int>(std::lround(view.frame().width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(view.frame().height() * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    layOut(widget);
    // A missing or invisible widget leaves the new surface clear, so every pixel reads 0.
    if (widget && gtk_widget_get_visible(widget)) {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        gtk_widget_draw(widget, cr);
        cairo_destroy(cr);
    }
    Pixels out = fromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

std::string shownText(View& view)
{
    GtkWidget* widget = view.widget();
    if (!widget || !GTK_IS_FIXED(widget))
        return "";
    std::string text;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // The search stops at the first child with non-empty text; an empty label lets it go on.
    for (GList* c = children; c && text.empty(); c = c->next) {
        GtkWidget* child = GTK_WIDGET(c->data);
        if (GTK_IS_LABEL(child))
            text = gtk_label_get_text(GTK_LABEL(child));
        else if (GTK_IS_ENTRY(child))
            text = gtk_entry_get_text(GTK_ENTRY(child));
        else if (GTK_IS_BUTTON(child)) {
            // For a button, the last label among its content box's children wins.
            GtkWidget* box = gtk_bin_get_child(GTK_BIN(child));
            GList* parts = box && GTK_IS_CONTAINER(box) ? gtk_container_get_children(GTK_CONTAINER(box)) : nullptr;
            for (GList* p = parts; p; p = p->next)
                if (GTK_IS_LABEL(p->data))
                    text = gtk_label_get_text(GTK_LABEL(p->data));
            g_list_free(parts);
        }
    }
    g_list_free(children);
    return text;
}

Pixels screen(int x, int y, int width, int height)
{
    Pixels out;
    if (!Host::isActive())
        return out;
    GdkWindow* root = gdk_get_default_root_window();
    // The root window is read in its own units; ask GDK for unscaled pixels.
    const int scale = gdk_window_get_scale_factor(root);
    // Divides each value by the root's scale: at scale 2, a request for 200 by 100 at (40, 20)
    // asks for 100 by 50 at (20, 10). The result takes its size from the pixbuf returned.
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, x / scale, y / scale, width / scale, height / scale);
    if (!shot)
        return out;
    out.width = gdk_pixbuf_get_width(shot);
    out.height = gdk_pixbuf_get_height(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* data = gdk_pixbuf_read_pixels(shot);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int j = 0; j < out.height; ++j)
        for (int i = 0; i < out.width; ++i) {
            const guchar* p = data + j * stride + i * channels;
            uint8_t* o = &out.rgba[(static_cast<size_t>(j) * out.width + i) * 4];
            o[0] = p[0];
            o[1] = p[1];
            o[2] = p[2];
            // A three-channel capture has no alpha, so its pixels are opaque.
            o[3] = channels == 4 ? p[3] : 255;
        }
    g_object_unref(shot);
    return out;
}

uint64_t nativeWindow(const Window& window)
{
    GtkWidget* top = window.toplevel();
    GdkWindow* w = top ? gtk_widget_get_window(top) : nullptr;
    // Returns 0 for a window that has no GdkWindow yet or is not an X11 window.
    return w && GDK_IS_X11_WINDOW(w) ? gdk_x11_window_get_xid(w) : 0;
}

uint64_t transientFor(const Window& window)
{
    const uint64_t xid = nativeWindow(window);
    if (!xid)
        return 0;
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    // Syncing first ensures the server has handled this process's pending requests before the hint
    // is read.
    gdk_display_sync(gdk_display_get_default());
    ::Window parent = 0;
    // Returns 0 when the window has no transient-for hint.
    if (!XGetTransientForHint(display, static_cast<::Window>(xid), &parent))
        return 0;
    return parent;
}

bool addWebView(View& view, const char* html)
{
    GtkWidget* container = view.widget();
    if (!container)
        return false;
    GtkWidget* web = webkit_web_view_new();
    // Sized to the view's frame, with fractions truncated.
    gtk_widget_set_size_request(web, static_cast<int>(view.frame().width()), static_cast<int>(view.frame().height()));
    // A null html loads an empty page.
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(web), html ? html : "", nullptr);
    // Placed at the container's top-left corner.
    gtk_fixed_put(GTK_FIXED(container), web, 0, 0);
    gtk_widget_show(web);
    return true;
}

}  // namespace probe
}  // namespace ovui

#include "OVUIButton.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "OVUIHost.h"
#include "OVUIText.h"

namespace ovui {

namespace {

std::string cssString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The picture over the whole button, as the device draws a button's background: the caps of a
// stretchable picture keep their size and the rest stretches. The toolkit's border image draws
// the caps and edges but never the middle part, so the middle is the picture as background,
// clipped to the box inside the caps and scaled so that its middle part fills that box.
std::string backgroundLook(const ImagePtr& image, Size box)
{
    if (!image || image->path().empty())
        return "border-image: none; border-width: 0; background-image: none;";
    const EdgeInsets c = image->capInsets();
    const int s = image->scale();
    char widths[128];
    std::snprintf(widths, sizeof(widths), "%d %d %d %d", static_cast<int>(c.top * s), static_cast<int>(c.right * s),
                  static_cast<int>(c.bottom * s), static_cast<int>(c.left * s));
    char points[128];
    std::snprintf(points, sizeof(points), "%dpx %dpx %dpx %dpx", static_cast<int>(c.top), static_cast<int>(c.right),
                  static_cast<int>(c.bottom), static_cast<int>(c.left));
    const std::string url = "url(" + cssString(image->path()) + ")";
    const std::string source = s > 1 ? "-gtk-scaled(" + url + ", " + url + ")" : url;
    std::string look = "border-image: " + source + " " + widths + " stretch; border-width: " + points +
                       "; border-style: solid; ";
    const Size size = image->size();
    const double middleWidth = size.width - c.left - c.right;
    const double middleHeight = size.height - c.top - c.bottom;
    const double boxWidth = box.width - c.left - c.right;
    const double boxHeight = box.height - c.top - c.bottom;
    if (middleWidth <= 0 || middleHeight <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return look + "background-image: none;";
    const double sx = boxWidth / middleWidth;
    const double sy = boxHeight / middleHeight;
    char fit[192];
    std::snprintf(fit, sizeof(fit),
                  "background-size: %.3fpx %.3fpx; background-position: %.3fpx %.3fpx; background-repeat: no-repeat; "
                  "background-clip: padding-box; background-origin: padding-box;",
                  size.width * sx, size.height * sy, -c.left * sx, -c.top * sy);
    return look + "background-image: " + source + "; " + fit;
}

}  // namespace

// Runs a touch handler with the pointer's screen position known to the button.
struct ButtonEvents {
    template <typename Event, typename Handler>
    static void run(Button* button, const Event* event, Handler handler)
    {
        const float scale = static_cast<float>(std::max(1, Host::scale()));
        button->m_screenPoint = Point{static_cast<float>(event->x_root) / scale, static_cast<float>(event->y_root) / scale};
        ViewPtr keep = button->self();
        handler(Point{static_cast<float>(event->x), static_cast<float>(event->y)});
        button->m_screenPoint.reset();
    }
};

namespace {

gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    if (event->button != 1 || event->type != GDK_BUTTON_PRESS)
        return event->type != GDK_BUTTON_PRESS;  // double-click companions are swallowed
    Button* button = static_cast<Button*>(data);
    ButtonEvents::run(button, event, [button](Point p) { button->touchesBegan(p); });
    return TRUE;
}

gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer data)
{
    if (event->button != 1)
        return FALSE;
    Button* button = static_cast<Button*>(data);
    ButtonEvents::run(button, event, [button](Point p) { button->touchesEnded(p); });
    return TRUE;
}

gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    Button* button = static_cast<Button*>(data);
    ButtonEvents::run(button, event, [button](Point p) { button->touchesMoved(p); });
    return TRUE;
}

void onClicked(GtkButton*, gpointer data)
{
    // Keyboard activation and programmatic clicks.
    Button* button = static_cast<Button*>(data);
    if (button->isEnabled()) {
        ViewPtr keep = button->self();
        button->sendActions(ControlEvent::TouchUpInside);
    }
}

}  // namespace

std::shared_ptr<Button> Button::create(const Rect& frame)
{
    return std::shared_ptr<Button>(new Button(frame));
}

Button::Button(const Rect& frame) : View(frame)
{
    if (!widget())
        return;
    GtkWidget* button = gtk_button_new();
    gtk_widget_set_can_focus(button, FALSE);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
    m_image = gtk_image_new();
    m_label = gtk_label_new(nullptr);
    gtk_label_set_use_markup(GTK_LABEL(m_label), FALSE);
    gtk_box_pack_start(GTK_BOX(box), m_image, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), m_label, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(button), box);
    gtk_widget_show_all(box);
    gtk_widget_add_events(button, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON_MOTION_MASK);
    g_signal_connect(button, "button-press-event", G_CALLBACK(onPress), this);
    g_signal_connect(button, "button-release-event", G_CALLBACK(onRelease), this);
    g_signal_connect(button, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(button, "clicked", G_CALLBACK(onClicked), this);
    GtkCssProvider* css = gtk_css_provider_new();
    m_css = css;
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    gtk_style_context_add_provider(gtk_widget_get_style_context(m_label), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    setContentWidget(button);
    restyle();
}

Button::~Button()
{
    if (m_css)
        g_object_unref(m_css);
}

template <typename T>
T Button::pick(unsigned state, T Look::*field, bool (*has)(const Look&)) const
{
    // The most specific state first: highlighted, then selected, then disabled, then normal.
    for (unsigned s : {state, state & ~unsigned(ControlStateHighlighted), state & ~unsigned(ControlStateSelected),
                       state & unsigned(ControlStateDisabled), unsigned(ControlStateNormal)}) {
        auto it = m_looks.find(s);
        if (it != m_looks.end() && has(it->second))
            return it->second.*field;
    }
    return T();
}

std::string Button::title(unsigned state) const
{
    return pick(state, &Look::title, [](const Look& l) { return l.hasTitle; });
}

ImagePtr Button::image(unsigned state) const
{
    return pick(state, &Look::image, [](const Look& l) { return l.image != nullptr; });
}

ImagePtr Button::backgroundImage(unsigned state) const
{
    return pick(state, &Look::background, [](const Look& l) { return l.background != nullptr; });
}

Color Button::titleColor(unsigned state) const
{
    // A title colour set for no state is the platform's white.
    for (const auto& [s, look] : m_looks)
        if (look.hasTitleColor)
            return pick(state, &Look::titleColor, [](const Look& l) { return l.hasTitleColor; });
    return Color::white();
}

unsigned Button::state() const
{
    unsigned s = ControlStateNormal;
    if (m_highlighted)
        s |= ControlStateHighlighted;
    if (!m_enabled)
        s |= ControlStateDisabled;
    if (m_selected)
        s |= ControlStateSelected;
    return s;
}

void Button::setTitle(const std::string& title, unsigned state)
{
    Look& l = m_looks[state];
    l.title = repairUtf8(title);
    l.hasTitle = true;
    refresh();
}

void Button::setTitleColor(const Color& color, unsigned state)
{
    Look& l = m_looks[state];
    l.titleColor = color;
    l.hasTitleColor = true;
    restyle();
}

void Button::setImage(ImagePtr image, unsigned state)
{
    m_looks[state].image = std::move(image);
    refresh();
}

void Button::setBackgroundImage(ImagePtr image, unsigned state)
{
    m_looks[state].background = std::move(image);
    restyle();
}

void Button::setFontSize(float points)
{
    if (points > 0)
        m_fontSize = points;
    restyle();
}

void Button::setBold(bool bold)
{
    m_bold = bold;
    restyle();
}

void Button::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (contentWidget())
        gtk_widget_set_sensitive(contentWidget(), enabled);
    refresh();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    if (GtkWidget* b = contentWidget()) {
        if (selected)
            gtk_widget_set_state_flags(b, GTK_STATE_FLAG_CHECKED, FALSE);
        else
            gtk_widget_unset_state_flags(b, GTK_STATE_FLAG_CHECKED);
    }
    refresh();
}

void Button::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    if (GtkWidget* b = contentWidget()) {
        if (highlighted)
            gtk_widget_set_state_flags(b, GTK_STATE_FLAG_ACTIVE, FALSE);
        else
            gtk_widget_unset_state_flags(b, GTK_STATE_FLAG_ACTIVE);
    }
    refresh();
}

void Button::setImageAboveTitle(float gap)
{
    if (!m_image)
        return;
    GtkWidget* box = gtk_widget_get_parent(m_image);
    gtk_orientable_set_orientation(GTK_ORIENTABLE(box), GTK_ORIENTATION_VERTICAL);
    gtk_box_set_spacing(GTK_BOX(box), static_cast<int>(std::lround(gap)));
}

void Button::setEnlargeEdge(float top, float right, float bottom, float left)
{
    m_enlarge[0] = top;
    m_enlarge[1] = right;
    m_enlarge[2] = bottom;
    m_enlarge[3] = left;
}

bool Button::pointInside(Point p) const
{
    const Rect b = bounds();
    return p.x >= -m_enlarge[3] && p.y >= -m_enlarge[0] && p.x < b.width() + m_enlarge[1] &&
           p.y < b.height() + m_enlarge[2];
}

void Button::addTarget(ControlEvent event, Action action)
{
    if (action)
        m_actions.push_back({event, std::move(action)});
}

void Button::removeAllTargets()
{
    m_actions.clear();
}

void Button::sendActions(ControlEvent event)
{
    ViewPtr keep = self();
    // Handlers may change the list: run the ones present now.
    const auto actions = m_actions;
    for (const auto& [e, action] : actions)
        if (e == event)
            action(*this);
}

void Button::touchesBegan(Point)
{
    if (!m_enabled)
        return;
    m_tracking = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Button::touchesMoved(Point point)
{
    if (m_tracking && pointInside(point) != m_highlighted)
        setHighlighted(pointInside(point));
}

void Button::touchesEnded(Point point)
{
    if (!m_tracking)
        return;
    ViewPtr keep = self();
    m_tracking = false;
    setHighlighted(false);
    sendActions(pointInside(point) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Button::touchesCancelled()
{
    m_tracking = false;
    setHighlighted(false);
}

void Button::layoutContent()
{
    View::layoutContent();
    if (Size{frame().width(), frame().height()} != m_styledSize)
        restyle();
}

void Button::refresh()
{
    if (!m_label)
        return;
    gtk_label_set_text(GTK_LABEL(m_label), currentTitle().c_str());
    gtk_widget_set_visible(m_label, !currentTitle().empty());
    ImagePtr img = currentImage();
    if (img) {
        cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(img->pixbuf(), img->scale(), nullptr);
        gtk_image_set_from_surface(GTK_IMAGE(m_image), surface);
        cairo_surface_destroy(surface);
        gtk_widget_show(m_image);
    } else {
        gtk_image_clear(GTK_IMAGE(m_image));
        gtk_widget_hide(m_image);
    }
}

void Button::restyle()
{
    if (!m_css)
        return;
    m_styledSize = Size{frame().width(), frame().height()};
    auto stateCss = [this](const char* selector, unsigned state) {
        const Color c = titleColor(state);
        return std::string(selector) + " { " + backgroundLook(backgroundImage(state), m_styledSize) + " }\n" + selector +
               " label { color: " + c.css() + "; }\n";
    };
    char font[96];
    std::snprintf(font, sizeof(font), "font-family: \"WenQuanYi Micro Hei\"; font-size: %.1fpx; font-weight: %s;",
                  static_cast<double>(m_fontSize), m_bold ? "bold" : "normal");
    std::string css = std::string("button { background: none; box-shadow: none; padding: 0; margin: 0; min-height: 0; "
                                  "min-width: 0; border-radius: 0; outline-width: 0; text-shadow: none; "
                                  "-gtk-icon-shadow: none; border-color: transparent; transition: none; }\n"
                                  "label { transition: none; ") +
                      font + " }\n";
    css += stateCss("button", ControlStateNormal);
    css += stateCss("button:active", ControlStateHighlighted);
    css += stateCss("button:checked", ControlStateSelected);
    css += stateCss("button:disabled", ControlStateDisabled);
    gtk_css_provider_load_from_data(GTK_CSS_PROVIDER(m_css), css.c_str(), -1, nullptr);
    refresh();
}

}  // namespace ovui

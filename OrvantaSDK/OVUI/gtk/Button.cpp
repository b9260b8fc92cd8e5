/*
 * A push button view over a GtkButton that holds an image and a label side by side. Title, title
 * colour, image and background are kept per control-state bitmask, and pick resolves them for the
 * current state(). Left-button press, motion and release arrive as touchesBegan, touchesMoved and
 * touchesEnded. These track highlighting and send TouchDown, TouchUpInside or TouchUpOutside to
 * the registered actions; the GTK clicked signal also sends TouchUpInside. restyle rebuilds the
 * CSS for font and per-state colours, then calls refresh, which sets the label and a picture
 * fitted to the frame.
 */
#include "OVUIButton.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "OVUIHost.h"
#include "OVUIText.h"
#include "StretchedPainting.h"

namespace ovui {

// Runs a touch handler with the pointer's screen position known to the button.
struct ButtonEvents {
    template <typename Event, typename Handler>
    static void run(Button* button, const Event* event, Handler handler)
    {
        // Root pixels are turned into points: x_root 300 at scale 2 gives 150. The scale is taken
        // as at least 1.
        const float scale = static_cast<float>(std::max(1, Host::scale()));
        button->m_screenPoint = Point{static_cast<float>(event->x_root) / scale, static_cast<float>(event->y_root) / scale};
        // keep holds the button alive if a handler drops its last reference. m_screenPoint is set
        // only while the handler runs.
        ViewPtr keep = button->self();
        handler(Point{static_cast<float>(event->x), static_cast<float>(event->y)});
        button->m_screenPoint.reset();
    }
};

namespace {

gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    // Only left single presses start a touch. Presses of other buttons return FALSE and pass on;
    // double- and triple-press events return TRUE.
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
    // Because of the button-motion mask, motion arrives only while a mouse button is held.
    ButtonEvents::run(button, event, [button](Point p) { button->touchesMoved(p); });
    return TRUE;
}

void onClicked(GtkButton*, gpointer data)
{
    // Keyboard activation and programmatic clicks.
    Button* button = static_cast<Button*>(data);
    // A disabled button sends nothing.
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
    // Without a toolkit widget the button keeps only its looks and actions. m_label, m_image and
    // m_css stay null, so refresh, restyle and the image and inset setters return early.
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
    // Runs before the button's own drawing, so the picture lies under the title.
    g_signal_connect(button, "draw", G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer data) -> gboolean {
                         const ImagePtr image = static_cast<Button*>(data)->currentBackgroundImage();
                         if (image)
                             paintStretched(cr, *image, gtk_widget_get_allocated_width(widget),
                                            gtk_widget_get_allocated_height(widget));
                         // Returning FALSE lets the button's own drawing of image and label follow
                         // on top.
                         return FALSE;
                     }),
                     this);
    GtkCssProvider* css = gtk_css_provider_new();
    m_css = css;
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    gtk_style_context_add_provider(gtk_widget_get_style_context(m_label), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    setContentWidget(button);
    // restyle ends in refresh, so the first look is shown.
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
    // If no state in the chain has the field, the type's default comes back: an empty title or no
    // picture.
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
    // The title is repaired before it is stored, so GTK gets valid UTF-8.
    l.title = repairUtf8(title);
    l.hasTitle = true;
    refresh();
}

void Button::setTitleColor(const Color& color, unsigned state)
{
    Look& l = m_looks[state];
    l.titleColor = color;
    l.hasTitleColor = true;
    // Colours live in the CSS, so the style is rebuilt, with refresh following.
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
    // The background has no CSS; restyle ends in refresh, which queues the redraw that paints it.
    restyle();
}

void Button::setFontSize(float points)
{
    // Sizes of zero or less are ignored, but the style is still rebuilt.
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
    // Insensitivity makes the button:disabled rule match.
    if (contentWidget())
        gtk_widget_set_sensitive(contentWidget(), enabled);
    refresh();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    if (GtkWidget* b = contentWidget()) {
        // The checked flag makes the button:checked rule match.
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
        // The active flag makes the button:active rule match.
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
    // The image-and-label box turns vertical with the image first; the gap becomes the box spacing
    // in whole pixels.
    gtk_orientable_set_orientation(GTK_ORIENTABLE(box), GTK_ORIENTATION_VERTICAL);
    gtk_box_set_spacing(GTK_BOX(box), static_cast<int>(std::lround(gap)));
}

void Button::setEnlargeEdge(float top, float right, float bottom, float left)
{
    // The order is top, right, bottom, left, as pointInside reads them.
    m_enlarge[0] = top;
    m_enlarge[1] = right;
    m_enlarge[2] = bottom;
    m_enlarge[3] = left;
}

bool Button::pointInside(Point p) const
{
    const Rect b = bounds();
    // Positive values reach outside the bounds: a left value of 10 counts x down to -10 as inside.
    // Negative values shrink the area.
    return p.x >= -m_enlarge[3] && p.y >= -m_enlarge[0] && p.x < b.width() + m_enlarge[1] &&
           p.y < b.height() + m_enlarge[2];
}

void Button::addTarget(ControlEvent event, Action action)
{
    // Null actions are not stored.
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
    // The highlight follows whether the pointer is inside the enlarged area, and changes only when
    // that flips.
    if (m_tracking && pointInside(point) != m_highlighted)
        setHighlighted(pointInside(point));
}

void Button::touchesEnded(Point point)
{
    if (!m_tracking)
        return;
    ViewPtr keep = self();
    m_tracking = false;
    // The highlight is cleared before the actions run; keep holds the button alive if an action
    // releases it.
    setHighlighted(false);
    sendActions(pointInside(point) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Button::touchesCancelled()
{
    // Tracking ends without sending any action.
    m_tracking = false;
    setHighlighted(false);
}

void Button::layoutContent()
{
    View::layoutContent();
    refresh();  // the image's room changes with the frame
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    m_titleInsets = insets;
    if (!m_label)
        return;
    // Negative insets clamp to 0.
    auto side = [](float inset) { return static_cast<int>(std::lround(std::max(0.f, inset))); };
    gtk_widget_set_margin_top(m_label, side(insets.top));
    gtk_widget_set_margin_start(m_label, side(insets.left));
    gtk_widget_set_margin_bottom(m_label, side(insets.bottom));
    gtk_widget_set_margin_end(m_label, side(insets.right));
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    m_imageInsets = insets;
    if (!m_image)
        return;
    // Margins cannot be negative: the same shift from the centre comes from the difference of
    // the two sides, put on one of them.
    auto side = [](float inset, float opposite) {
        return static_cast<int>(std::lround(std::max(0.f, inset - opposite)));
    };
    // Example: top 10 and bottom 4 give a top margin of 6 and a bottom margin of 0.
    gtk_widget_set_margin_top(m_image, side(insets.top, insets.bottom));
    gtk_widget_set_margin_start(m_image, side(insets.left, insets.right));
    gtk_widget_set_margin_bottom(m_image, side(insets.bottom, insets.top));
    gtk_widget_set_margin_end(m_image, side(insets.right, insets.left));
    refresh();
}

Size Button::shownImageSize() const
{
    return m_shownImageSize;
}

void Button::refresh()
{
    // No label means no widget, so there is nothing to show.
    if (!m_label)
        return;
    // The background picture is painted, not styled: a new one for the state needs a new frame.
    if (contentWidget())
        gtk_widget_queue_draw(contentWidget());
    gtk_label_set_text(GTK_LABEL(m_label), currentTitle().c_str());
    gtk_widget_set_visible(m_label, !currentTitle().empty());
    ImagePtr img = currentImage();
    m_shownImageSize = {};
    if (img) {
        // A picture larger than its room (the button less the image insets) shrinks into it,
        // keeping its shape, and never spills out.
        const Size own = img->size();
        const EdgeInsets& in = m_imageInsets;
        // Negative insets never make the room larger than the frame.
        const Size room{std::min(frame().width(), frame().width() - in.left - in.right),
                        std::min(frame().height(), frame().height() - in.top - in.bottom)};
        // A 40×40 picture in a 30×20 room gets fit = min(1, 0.75, 0.5) = 0.5 and is redrawn at
        // 20×20. A smaller picture keeps fit 1 and its own size.
        const float fit = std::min({1.f, room.width / own.width, room.height / own.height});
        if (room.width < 1 || room.height < 1)
            img = nullptr;  // a button without room shows no picture
        else if (fit < 1)
            img = Image::redrawn(img, {own.width * fit, own.height * fit});
    }
    if (img) {
        m_shownImageSize = img->size();
        // The surface carries the image's scale, so a high-density picture shows at its point
        // size. The image widget holds its own reference to the surface, so ours is released.
        cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(img->pixbuf(), img->scale(), nullptr);
        gtk_image_set_from_surface(GTK_IMAGE(m_image), surface);
        cairo_surface_destroy(surface);
        gtk_widget_show(m_image);
    } else {
        // With no picture the image widget is hidden so the label centres alone, and
        // shownImageSize stays empty.
        gtk_image_clear(GTK_IMAGE(m_image));
        gtk_widget_hide(m_image);
    }
}

void Button::restyle()
{
    if (!m_css)
        return;
    // Each rule's colour comes from titleColor, which already falls back through pick.
    auto stateCss = [this](const char* selector, unsigned state) {
        const Color c = titleColor(state);
        return std::string(selector) + " label { color: " + c.css() + "; }\n";
    };
    char font[96];
    std::snprintf(font, sizeof(font), "font-family: \"WenQuanYi Micro Hei\"; font-size: %.1fpx; font-weight: %s;",
                  static_cast<double>(m_fontSize), m_bold ? "bold" : "normal");
    // Clears the theme's button look so that only the pictures and the title show.
    std::string css = std::string("button { background: none; box-shadow: none; padding: 0; margin: 0; min-height: 0; "
                                  "min-width: 0; border-radius: 0; outline-width: 0; text-shadow: none; "
                                  "-gtk-icon-shadow: none; border: none; border-image: none; transition: none; }\n"
                                  "label { transition: none; ") +
                      font + " }\n";
    // The pseudo-class rules outrank the plain one. Among them the later rule wins, so when
    // several flags are set, disabled beats checked and checked beats active.
    css += stateCss("button", ControlStateNormal);
    css += stateCss("button:active", ControlStateHighlighted);
    css += stateCss("button:checked", ControlStateSelected);
    css += stateCss("button:disabled", ControlStateDisabled);
    // With a null error argument, parse errors are not reported.
    gtk_css_provider_load_from_data(GTK_CSS_PROVIDER(m_css), css.c_str(), -1, nullptr);
    refresh();
}

}  // namespace ovui

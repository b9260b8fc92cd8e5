/*
 * An overlay that covers a host view's bounds and centres a dark rounded panel holding either a
 * spinner or wrapped bold white text. showOn builds the overlay and attaches it, optionally fading
 * in. hide fades it out and removes it, and hideAfter does the same on a timer. allOn and
 * hideAllOn find overlays among a view's direct subviews. Fades and timers hold only weak
 * references, so a view freed in the meantime is skipped.
 */
#include "OVUIProgressOverlay.h"

#include <gtk/gtk.h>

#include "OVUIAnimation.h"
#include "OVUITimer.h"

namespace ovui {

namespace {

constexpr float kPanelPadding = 14;
constexpr float kTextSize = 16;
constexpr float kSpinnerSide = 37;

// A spinner view (the toolkit's own spinner on a display).
class Spinner : public View {
public:
    static std::shared_ptr<Spinner> create(const Rect& frame) { return std::shared_ptr<Spinner>(new Spinner(frame)); }
    const char* className() const override { return "ActivityIndicator"; }

private:
    explicit Spinner(const Rect& frame) : View(frame)
    {
        // Without a backing widget, the spinner stays an empty view.
        if (!widget())
            return;
        GtkWidget* spinner = gtk_spinner_new();
        gtk_spinner_start(GTK_SPINNER(spinner));
        setContentWidget(spinner);
    }
};

}  // namespace

ProgressOverlay::ProgressOverlay(const Rect& frame, Mode mode, const std::string& text)
    : View(frame), m_mode(mode), m_text(text)
{
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showOn(View* view, Mode mode, const std::string& text, bool animated)
{
    if (!view)
        return nullptr;
    // The overlay takes the host's bounds, so it covers the host exactly.
    std::shared_ptr<ProgressOverlay> overlay(new ProgressOverlay(view->bounds(), mode, text));
    overlay->build();
    view->addSubview(overlay);
    if (animated) {
        // Starts fully clear; the fade raises alpha from 0 to 1.
        overlay->setAlpha(0);
        std::weak_ptr<View> weak = overlay;
        Animation::run(kFadeSeconds, [weak](float t) {
            if (auto v = weak.lock())
                v->setAlpha(t);
        });
    }
    return overlay;
}

void ProgressOverlay::build()
{
    const Rect b = bounds();
    float w = kSpinnerSide + 2 * kPanelPadding;
    float h = w;
    std::shared_ptr<View> content;
    if (m_mode == Mode::Text) {
        auto label = Label::create();
        label->setFontSize(kTextSize);
        label->setBold(true);
        label->setTextColor(Color::white());
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setText(m_text);
        // Keeps the text as the label holds it, which may differ from what was passed in.
        m_text = label->text();
        // Text wraps within the bounds less four paddings, with a floor of 10: bounds 300 wide
        // give 244. The panel is then the fitted size plus one padding on each side.
        const Size need = label->sizeThatFits(std::max(10.0f, b.width() - 4 * kPanelPadding));
        w = need.width + 2 * kPanelPadding;
        h = need.height + 2 * kPanelPadding;
        label->setFrame({kPanelPadding, kPanelPadding, need.width, need.height});
        content = label;
    } else {
        content = Spinner::create({kPanelPadding, kPanelPadding, kSpinnerSide, kSpinnerSide});
    }
    // Centred in the overlay.
    auto panel = View::create({(b.width() - w) / 2, (b.height() - h) / 2, w, h});
    panel->setBackgroundColor(Color::black(0.8f));
    panel->setCornerRadius(10);
    panel->addSubview(content);
    addSubview(panel);
}

std::vector<std::shared_ptr<ProgressOverlay>> ProgressOverlay::allOn(View* view)
{
    std::vector<std::shared_ptr<ProgressOverlay>> found;
    if (!view)
        return found;
    // Only direct subviews are searched.
    for (const ViewPtr& child : view->subviews())
        if (auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(child))
            found.push_back(overlay);
    return found;
}

size_t ProgressOverlay::hideAllOn(View* view, bool animated)
{
    auto all = allOn(view);
    for (auto& overlay : all)
        overlay->hide(animated);
    return all.size();
}

void ProgressOverlay::hide(bool animated)
{
    // Hiding at once also ends a fade already under way: a box put up in its place must not
    // share the view with the old one until the fade's clock runs out.
    if (m_hiding && animated)
        return;
    // The flag is set before removal, so a later animated hide does nothing.
    m_hiding = true;
    if (!animated) {
        removeFromSuperview();
        return;
    }
    std::weak_ptr<View> weak = self();
    // The fade starts from the current alpha, so an overlay halfway through fading in, at 0.4,
    // fades from 0.4 down to 0.
    const float from = alpha();
    Animation::run(
        kFadeSeconds,
        [weak, from](float t) {
            if (auto v = weak.lock())
                v->setAlpha(from * (1 - t));
        },
        [weak](bool) {
            if (auto v = weak.lock())
                v->removeFromSuperview();
        });
}

void ProgressOverlay::hideAfter(double seconds, bool animated)
{
    std::weak_ptr<View> weak = self();
    // One-shot timer; if the overlay is gone by then, nothing happens.
    Timer::scheduled(seconds, false, [weak, animated](Timer&) {
        if (auto v = weak.lock())
            static_cast<ProgressOverlay*>(v.get())->hide(animated);
    });
}

}  // namespace ovui

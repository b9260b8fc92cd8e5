/*
 * Builds the browser tab row from the signed-in user's menu entries and tracks which tab is
 * marked. create constructs the row and then calls build. build copies the matching entries into
 * m_menus, puts their addresses in the parallel m_urls, lays out one button per entry inside a
 * scroll view and adds a hidden marker line. Taps go through buttonTapped to menuTap. The owner
 * then calls buttonTapAnimate or setDefaultPosition to move the line, and layoutForWidth when the
 * width changes. Each button's tag is kFirstTag plus its index, which is how the methods map a
 * button back to its entry.
 */
#include "OVWebMenuView.h"

#include "OVBundleResources.h"
#include "OVIdentifiers.h"
#include "OVUIAnimation.h"

std::shared_ptr<OVWebMenuView> OVWebMenuView::create(const ovui::Rect& frame)
{
    // build runs only after the shared_ptr owns the row, because it takes self() for the button
    // actions.
    auto row = std::shared_ptr<OVWebMenuView>(new OVWebMenuView(frame));
    row->build();
    return row;
}

void OVWebMenuView::build()
{
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    // With no signed-in user or no menu list, the row is built without tabs.
    for (const OVMenuInfo& entry : OVMenuInfo::menusOf(user && user->menus ? &*user->menus : nullptr))
        if (entry.showsOnBrowserTabs()) {
            m_menus.push_back(entry);
            // An entry without an address gets an empty string, so m_urls stays index-aligned with
            // m_menus.
            m_urls.push_back(entry.url.value_or(""));
        }
    const float W = frame().width();
    const float H = frame().height();
    const size_t n = m_menus.size();
    // Up to five tabs share the width; with more, each tab is fixed at a fifth. Example: W 375
    // gives 125 per tab for three tabs and 75 per tab for seven.
    m_buttonWidth = n > 5 ? W / 5 : n > 0 ? W / static_cast<float>(n) : 0;
    setBackgroundColor(ovui::Color::white());

    m_separator = ovui::View::create({0, H - 1, W, 1});
    m_separator->setBackgroundColor(ovui::Color::black(0.05f));
    addSubview(m_separator);
    m_scroll = ovui::ScrollView::create({0, 0, W, H - 1});
    m_scroll->setContentSize({m_buttonWidth, H - 1});
    addSubview(m_scroll);
    std::weak_ptr<ovui::View> weak = self();
    for (size_t i = 0; i < n; ++i) {
        auto button = ovui::Button::create({static_cast<float>(i) * m_buttonWidth, 0, m_buttonWidth, H - 1});
        button->setTag(kFirstTag + static_cast<int>(i));
        button->setTitle(m_menus[i].title.value_or(""));
        button->setTitleColor(OVBundleResources::colorWithHex("8b8b8b"));
        button->setFontSize(14);
        button->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button& b) {
            if (auto row = weak.lock())
                static_cast<OVWebMenuView*>(row.get())->buttonTapped(b);
        });
        m_scroll->addSubview(button);
        m_buttons.push_back(button);
    }
    m_line = ovui::View::create({7, H - 2, m_buttonWidth - 14, 2});
    m_line->setBackgroundColor(OVBundleResources::colorWithHex("ff6600"));
    m_line->setHidden(true);
    addSubview(m_line);
    // -1 means no tab is marked until the owner sets one.
    m_currentIndex = -1;
}

void OVWebMenuView::setDefaultPosition(int position)
{
    if (position < 0) {
        m_line->setHidden(true);
        return;
    }
    m_currentIndex = position;
    const ovui::Rect f = m_line->frame();
    // Example: a tab width of 75 and position 2 put the line at x 157.
    m_line->setFrame({m_buttonWidth * static_cast<float>(position) + 7, f.y(), f.width(), f.height()});
    m_line->setHidden(false);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setTitleColor(OVBundleResources::colorWithHex(static_cast<int>(i) == position ? "ff6600" : "8b8b8b"));
}

void OVWebMenuView::buttonTapped(ovui::Button& button)
{
    const int index = button.tag() - kFirstTag;
    // Tags outside the menu range, and taps with no callback set, are ignored.
    if (index < 0 || static_cast<size_t>(index) >= m_menus.size() || !menuTap)
        return;
    // keep holds the row alive for the duration of the callback.
    auto keep = self();
    menuTap(m_urls[static_cast<size_t>(index)], button);
}

void OVWebMenuView::buttonTapAnimate(ovui::Button& button)
{
    // The index changes at once; only the line moves during the animation.
    m_currentIndex = button.tag() - kFirstTag;
    const ovui::Rect from = m_line->frame();
    const float target = button.frame().x() + 7;
    std::weak_ptr<ovui::View> line = m_line;
    // Only x is interpolated, from the line's current position to the button's x plus 7. The weak
    // pointer stops the frame updates if the line is gone.
    ovui::Animation::run(0.3, [line, from, target](float t) {
        if (auto l = line.lock())
            l->setFrame({from.x() + (target - from.x()) * t, from.y(), from.width(), from.height()});
    });
}

void OVWebMenuView::layoutForWidth(float W)
{
    const ovui::Rect f = frame();
    setFrame({f.x(), f.y(), W, f.height()});
    const float n = static_cast<float>(m_buttons.size());
    const ovui::Rect s = m_scroll->frame();
    m_scroll->setFrame({s.x(), s.y(), W, s.height()});
    for (const auto& button : m_buttons) {
        const ovui::Rect b = button->frame();
        // Buttons are placed by their tags rather than by vector order. Example: W 480 with four
        // tabs gives 120 each, and the line under tab 1 goes to x 127 with width 106.
        button->setFrame({static_cast<float>(button->tag() - kFirstTag) * W / n, b.y(), W / n, b.height()});
    }
    const ovui::Rect sep = m_separator->frame();
    m_separator->setFrame({sep.x(), sep.y(), W, sep.height()});
    // With no buttons, the line is left where it is and the division by n is skipped.
    if (n > 0) {
        const ovui::Rect l = m_line->frame();
        m_line->setFrame({static_cast<float>(m_currentIndex) * W / n + 7, l.y(), W / n - 14, l.height()});
    }
}

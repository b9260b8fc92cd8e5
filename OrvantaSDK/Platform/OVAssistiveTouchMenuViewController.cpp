#include "OVAssistiveTouchMenuViewController.h"

#include "OVUIDevice.h"
#include "OVUILabel.h"
#include "OVUtil.h"

void OVAssistiveTouchMenuViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    view()->setFrame(ovui::Device::screenBounds());
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    view()->onTap = [weak](ovui::View&) {
        if (auto self = weak.lock())
            static_cast<OVAssistiveTouchMenuViewController*>(self.get())->closeMenu();
    };
    const auto user = OVUtil::UserInformation();
    struct Entry {
        int tag;
        std::string title;
    };
    const Entry entries[] = {{0, user ? (user->userNameText().empty() ? user->midText() : user->userNameText()) : ""}, {1, "注销"}};
    float x = m_itemsPoint.x;
    const ovui::Rect screen = ovui::Device::screenBounds();
    if (x + kItemWidth * 2 > screen.width())
        x = screen.width() - kItemWidth * 2;
    auto panel = ovui::View::create({x, m_itemsPoint.y, kItemWidth * 2, kItemHeight});
    panel->setBackgroundColor(ovui::Color::black(0.8f));
    panel->setCornerRadius(1.5f);
    view()->addSubview(panel);
    for (size_t i = 0; i < 2; ++i) {
        auto item = OVMenuButton::create({kItemWidth * static_cast<float>(i), 0, kItemWidth, kItemHeight});
        item->setTag(entries[i].tag);
        item->setTitle(entries[i].title);
        item->setTitleColor(ovui::Color::white());
        item->setFontSize(14);
        item->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button& button) {
            auto self = weak.lock();
            auto* menu = static_cast<OVAssistiveTouchMenuViewController*>(self.get());
            if (menu && menu->onMenuItem)
                menu->onMenuItem(static_cast<OVMenuButton&>(button));
        });
        panel->addSubview(item);
        m_items.push_back(item);
    }
    if (m_showMsg && OVUtil::readingMsgsCount() > 0) {
        auto bubble = ovui::Label::create({x, m_itemsPoint.y + kItemHeight + 4, kItemWidth * 2, 30});
        bubble->setText("您有新消息");
        bubble->setFontSize(12);
        bubble->setTextColor(ovui::Color::white());
        bubble->setBackgroundColor(ovui::Color::black(0.8f));
        view()->addSubview(bubble);
    }
}

void OVAssistiveTouchMenuViewController::closeMenu()
{
    auto keep = shared_from_this();
    dismissViewControllerAnimated(false, [keep] {
        auto* menu = static_cast<OVAssistiveTouchMenuViewController*>(keep.get());
        if (menu->dismissCompletion)
            menu->dismissCompletion();
    });
}

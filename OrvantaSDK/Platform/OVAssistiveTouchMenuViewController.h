// The floating menu: the user's entry (tag 0) and the logout entry ("注销", tag 1), opened at the
// floating button; a tap outside closes it. With isShowMsg it opens on the newest unread message.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "OVMenuButton.h"
#include "OVUIViewController.h"

class OVAssistiveTouchMenuViewController : public ovui::ViewController {
public:
    static constexpr float kItemWidth = 90;
    static constexpr float kItemHeight = 40;

    void setItemsPoint(ovui::Point point) { m_itemsPoint = point; }
    ovui::Point itemsPoint() const { return m_itemsPoint; }
    void setIsShowMsg(bool show) { m_showMsg = show; }
    bool isShowMsg() const { return m_showMsg; }
    std::function<void()> dismissCompletion;
    void setDismissCompletion(std::function<void()> block) { dismissCompletion = std::move(block); }
    std::function<void(OVMenuButton&)> onMenuItem;
    void setOnMenuItem(std::function<void(OVMenuButton&)> block) { onMenuItem = std::move(block); }

    const std::vector<std::shared_ptr<OVMenuButton>>& items() const { return m_items; }
    // The menu closes itself (a tap outside, the close), then runs dismissCompletion.
    void closeMenu();

protected:
    void viewDidLoad() override;

private:
    ovui::Point m_itemsPoint;
    bool m_showMsg = false;
    std::vector<std::shared_ptr<OVMenuButton>> m_items;
};

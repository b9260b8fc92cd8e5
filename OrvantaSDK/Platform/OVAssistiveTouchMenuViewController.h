// The panel beside the floating button, in two forms. The menu: the user's name (tag 0), a level
// line, the logout button "注销" (tag 1) and a strip of the user's menu entries (tags 2, 3, ...;
// the messages entry carries a badge while the server reports unread messages). The bubble: the
// first kept unread message on one line, which opens the messages list, and a close button.
// The view covers the window; a tap outside the panel closes it. The controller never acts on a
// chosen button: it hands it to onMenuItem.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "OVMenuButton.h"
#include "OVNotificationCenter.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIScrollView.h"
#include "OVUIViewController.h"

class OVAssistiveTouchMenuViewController : public ovui::ViewController {
public:
    static constexpr float kMenuWidth = 200;
    static constexpr float kMenuHeight = 75;
    static constexpr float kBubbleHeight = 30;
    static constexpr float kIconSide = 24;
    static constexpr float kEntryGap = 12;

    ~OVAssistiveTouchMenuViewController() override;

    // The floating button's frame origin before the view loads; the panel's centre after.
    void setItemsPoint(ovui::Point point) { m_itemsPoint = point; }
    ovui::Point itemsPoint() const { return m_itemsPoint; }
    void setIsShowMsg(bool show) { m_showMsg = show; }
    bool isShowMsg() const { return m_showMsg; }
    std::function<void()> dismissCompletion;
    void setDismissCompletion(std::function<void()> block) { dismissCompletion = std::move(block); }
    std::function<void(OVMenuButton&)> onMenuItem;
    void setOnMenuItem(std::function<void(OVMenuButton&)> block) { onMenuItem = std::move(block); }
    bool isAnimating() const { return m_animating; }
    bool isLeft() const { return m_left; }
    bool isUp() const { return m_up; }

    // Closes the panel (a tap outside it, the bubble's close button), then runs dismissCompletion.
    void onGestureRecognizer();
    // Builds the entries once per controller.
    void show();
    // The bubble's message: the messages list over the panel.
    void onMsgButton();
    // Asks for the message list when a switch is on; the answer marks the messages entry.
    void requestSysMsgs();
    void sysMsgsResponse(const OVNotification& note);

    // A custom entry button: the icon (24 x 24, loading over the default picture) above the caption.
    std::shared_ptr<OVMenuButton> buttonWithIcon(const std::string& pic, const std::string& pressPic,
                                                 const std::string& title) const;

    // The panel and its parts (null before the view loads or in the other form).
    ovui::ImageView* backgroundView() const { return m_backgroundView.get(); }
    ovui::ScrollView* menuScroll() const { return m_menuScroll.get(); }
    const std::vector<std::shared_ptr<OVMenuButton>>& bubbleArray() const { return m_bubbleArray; }
    OVMenuButton* nameButton() const { return m_nameButton.get(); }
    ovui::Label* levelLabel() const { return m_levelLabel.get(); }
    OVMenuButton* logoutButton() const { return m_logoutButton.get(); }
    ovui::Button* contentButton() const { return m_contentButton.get(); }
    ovui::Label* contentLabel() const { return m_contentLabel.get(); }
    ovui::Button* closeButton() const { return m_closeButton.get(); }
    ovui::View* outsideView() const { return m_outsideView.get(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void showAssistiveMenu(float inset);
    void showMSGContent(float inset);
    void onBubbleButton(ovui::Button& button);

    ovui::Point m_itemsPoint;
    bool m_showMsg = false;
    bool m_animating = false;
    bool m_left = false;
    bool m_up = true;
    std::shared_ptr<ovui::ImageView> m_backgroundView;
    std::shared_ptr<ovui::ScrollView> m_menuScroll;
    std::vector<std::shared_ptr<OVMenuButton>> m_bubbleArray;
    std::shared_ptr<OVMenuButton> m_nameButton;
    std::shared_ptr<ovui::Label> m_levelLabel;
    std::shared_ptr<OVMenuButton> m_logoutButton;
    std::shared_ptr<ovui::Button> m_contentButton;
    std::shared_ptr<ovui::Label> m_contentLabel;
    std::shared_ptr<ovui::Button> m_closeButton;
    ovui::ViewPtr m_outsideView;
};

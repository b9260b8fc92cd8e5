// The settings panel: whether the floating button shows ("显示" / "隐藏") and which messages the
// periodic poll fetches ("系统通知", "活动消息"). The close button and "确定" both apply the
// choices and close the panel; there is no way out without applying them. "隐藏" switches both
// kinds of message off when the panel closes, whatever the boxes say then.
#pragma once

#include <memory>

#include "OVBaseViewController.h"
#include "OVCheckBox.h"
#include "OVUILabel.h"

class OVSettingController : public OVBaseViewController {
public:
    static constexpr float kPanelHeight = 165;
    static constexpr int kShowTag = 3334;
    static constexpr int kHideTag = 3336;
    static constexpr int kSystemTag = 3337;
    static constexpr int kActivityTag = 3338;

    ~OVSettingController() override;

    // The action of the four choice boxes, after each has turned itself over.
    void onCheck(ovui::Button& sender);
    // The action of the close button and "确定".
    void closeSetting();
    // Centres the panel in the view again (after a turn of the interface).
    void adjustSize();

    bool isHideAssistive() const { return m_hideAssistive; }
    bool sysMsgShow() const { return m_sysMsgShow; }
    bool actionMsgShow() const { return m_actionMsgShow; }
    ovui::View* containerView() const { return m_containerView.get(); }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }
    ovui::Button* closeButton() const { return m_closeButton.get(); }
    ovui::Button* confirmButton() const { return m_confirmButton.get(); }
    OVCheckBox* checkBox(int tag) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void addSubviews();

    bool m_hideAssistive = false;
    bool m_sysMsgShow = true;
    bool m_actionMsgShow = true;
    ovui::ViewPtr m_containerView;
    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<ovui::Button> m_closeButton;
    std::shared_ptr<ovui::Button> m_confirmButton;
};

// The native member centre: the root of the navigation controller in which the account-security
// flow runs. It lists its settings (the account-security row opens the security menu), asks for
// the account's information and wallet balance, keeps the information for the security pages,
// and asks again when a page reports a change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OVMenuView.h"
#include "OVNotificationCenter.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIViewController.h"

class OVMemberCenterViewController : public ovui::ViewController {
public:
    struct Setting {
        std::string icon;
        std::string title;
        int settingtype;
    };

    ~OVMemberCenterViewController() override;

    const std::vector<Setting>& settings() const { return m_settings; }
    // Opens the page of a setting type (2: the account-security menu).
    void startPushSettingView(int settingtype);
    // Asks for the account's information (1009) and wallet balance (1019).
    void requestUserData();
    void getMemberInfoResponse(const OVNotification& note);

    OVMenuView* settingsList() const { return m_list.get(); }
    ovui::ImageView* avatarView() const { return m_avatar.get(); }
    ovui::Label* balanceLabel() const { return m_balance.get(); }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::vector<Setting> m_settings;
    std::shared_ptr<OVMenuView> m_list;
    std::shared_ptr<ovui::ImageView> m_avatar;
    std::shared_ptr<ovui::Label> m_balance;
};

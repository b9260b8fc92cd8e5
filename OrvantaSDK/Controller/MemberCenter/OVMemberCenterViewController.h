// The native member centre: the root of a navigation controller presented on the package window.
// A header panel with the round avatar, the wallet balance, a back and a top-up button; below it
// the menu in three blocks (records; account security and messages; about) and the red
// switch-account button. Its pages are pushed onto its navigation controller; it asks for the
// account's information and balance again whenever a security page reports a change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AmountInputBoxView.h"
#include "OVImageView.h"
#include "OVMenuView.h"
#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUITableView.h"
#include "OVUIViewController.h"

class OVMemberCenterViewController : public ovui::ViewController {
public:
    struct Setting {
        std::string icon;
        std::string title;
        int settingtype;
    };
    static constexpr const char* kNetworkText = "亲，网络不给力，请稍后重试";

    ~OVMemberCenterViewController() override;

    unsigned int supportedInterfaceOrientations() const override { return 30; }
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }

    const std::vector<Setting>& settings() const { return m_settings; }
    // Replaces the menu's items (four in this system) and rebuilds the menu.
    void setSettings(std::vector<Setting> settings);
    // Opens the page of a settings type: 1 records, 2 account security, 3 messages, 4 and 6 the
    // forum (6 as the game zone), 5 about; anything else opens nothing.
    void startPushSettingView(int settingtype);
    // Asks for the account's information (1009) and wallet balance (1019).
    void requestUserData();
    void getMemberInfoResponse(const OVNotification& note);
    void goback();
    void gocharge();
    void OtherAccountLogin();
    // Lays the screen out for an orientation: 1, 2 upright; 3, 4 landscape (upright on the iPad);
    // other values change nothing.
    void UpdatePageviewOrientation(int orientation);
    void willRotateToInterfaceOrientation(int orientation, double duration);

    // The menu: three sections of one row each.
    static constexpr int kSections = 3;
    float heightForRowInSection(int section) const;
    static float heightForHeaderInSection(int section) { return section == 0 ? 0 : 6; }
    // The menu of a section's row, or null.
    OVMenuView* menuOfSection(int section) const;
    // The menu that holds the account-security row (the second block), as its first row.
    OVMenuView* settingsList() const { return menuOfSection(1); }

    ovui::ImageView* memberInfoview() const { return m_header.get(); }
    ovui::ImageView* headlogorect() const { return m_logoFrame.get(); }
    OVImageView* accountlogo() const { return m_logo.get(); }
    OVImageView* avatarView() const { return m_logo.get(); }
    ovui::Label* accountname() const { return m_name.get(); }
    ovui::Label* accountmoney() const { return m_money.get(); }
    ovui::Label* balanceLabel() const { return m_money.get(); }
    ovui::Button* backBtn() const { return m_back.get(); }
    ovui::Button* chargeBtn() const { return m_charge.get(); }
    ovui::TableView* tableview() const { return m_table.get(); }
    ovui::Button* changeAccountbtn() const { return m_switch.get(); }
    AmountInputBoxCustomView* inputAmountBoxView() const { return m_amountBox.lock().get(); }
    // "portrait" or "landscape": the layout applied last.
    const std::string& layout() const { return m_layout; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<ovui::ImageView> MemberInfoLoad();
    void setPortraitView();
    void setLandscapeView();
    void buildMenu();
    std::vector<OVMenuView::Item> itemsOfSection(int section, std::vector<int>& types) const;

    std::vector<Setting> m_settings;
    std::shared_ptr<ovui::ImageView> m_header;
    std::shared_ptr<ovui::ImageView> m_logoFrame;
    std::shared_ptr<OVImageView> m_logo;
    std::shared_ptr<ovui::Label> m_name;
    std::shared_ptr<ovui::Label> m_money;
    std::shared_ptr<ovui::Button> m_back;
    std::shared_ptr<ovui::Button> m_charge;
    std::shared_ptr<ovui::TableView> m_table;
    std::vector<std::shared_ptr<OVMenuView>> m_menus;
    std::shared_ptr<ovui::Button> m_switch;
    std::weak_ptr<AmountInputBoxCustomView> m_amountBox;
    std::string m_layout;
    uint64_t m_headerAnimation = 0;
};

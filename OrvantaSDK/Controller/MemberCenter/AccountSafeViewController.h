// The account-security menu (change the login password, bind a phone, the security question,
// the pay password) and the chooser between the two ways of proving the player before a
// password change. Each action pushes a verification page holding its target page, or the
// target page itself, as the player's security state asks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AccountSafeTableViewController.h"
#include "MemberTableItemViewController.h"
#include "OVMenuView.h"

class AccountSafeViewController : public MemberTableItemViewController {
public:
    static constexpr const char* kRefusedPayPassword = "您还没有绑定手机或设置密保，请先设置后再修改支付密码";

    struct InfoItem {
        std::string title;
        int settingtype;
    };

    // Starts the action of the entry at that index of the menu.
    void didSelection(const OVMenuView::Item& item, size_t index);
    const std::vector<InfoItem>& infoitems() const { return m_infoitems; }
    void setInfoitems(std::vector<InfoItem> items) { m_infoitems = std::move(items); }
    OVMenuView* menu() const { return m_menu.get(); }

    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

    // The first page an action pushes, with its next page set; none when the action is refused
    // (type 4 with a pay password but neither phone nor question) or unknown.
    static std::shared_ptr<AccountSafeTableViewController> pagesFor(int settingtype, bool phone, bool question,
                                                                    bool payPassword);

protected:
    void viewDidLoad() override;

private:
    std::vector<InfoItem> m_infoitems;
    std::shared_ptr<OVMenuView> m_menu;
};

class ChooseVerifyMethodViewController : public AccountSafeTableViewController {
public:
    const char* className() const override { return "ChooseVerifyMethodViewController"; }
    void didSelection(const OVMenuView::Item& item, size_t index);
    const std::vector<std::string>& methodItems() const { return m_methodItems; }
    void setMethodItems(std::vector<std::string> items) { m_methodItems = std::move(items); }
    OVMenuView* menu() const { return m_menu.get(); }

protected:
    void viewDidLoad() override;

private:
    std::vector<std::string> m_methodItems;
    std::shared_ptr<OVMenuView> m_menu;
};

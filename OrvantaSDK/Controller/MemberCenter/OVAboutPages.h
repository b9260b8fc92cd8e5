// Two pages of the native member centre: the about page (the operator's logo, the platform
// version and three lines about the operator) and the forum page (a web page with a refresh item
// and loading toasts). What the operator's lines say and where the forum is are set by the
// application; without a forum address the page is blank.
#pragma once

#include <memory>
#include <string>

#include "MemberTableItemViewController.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIWebView.h"

class OVaboutViewController : public MemberTableItemViewController {
public:
    static constexpr const char* kPlatformVersion = "4.0";

    // The three lines of the operator's panel: the portal's name and address, the company, the
    // customer-service telephone with its label.
    struct OperatorLines {
        std::string portal = "官方网站：奥凡游戏平台";
        std::string company = "公司名称：奥凡网络科技有限公司";
        std::string service = "客服电话：400-000-0000";
    };
    static OperatorLines& operatorLines();

    ovui::ImageView* iconView() const { return m_icon.get(); }
    ovui::Label* versionView() const { return m_version.get(); }
    ovui::View* mainView() const { return m_panel.get(); }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ovui::ImageView> m_icon;
    std::shared_ptr<ovui::Label> m_version;
    ovui::ViewPtr m_panel;
};

class OVBBSViewController : public MemberTableItemViewController {
public:
    // The forum's address ("" : a blank page).
    static std::string& forumAddress();

    ~OVBBSViewController() override;

    ovui::WebView* ovrwebview() const { return m_web.get(); }
    ovui::Button* refreshItem() const { return m_refresh.get(); }
    // A bar button with the refresh picture and the title.
    std::shared_ptr<ovui::Button> refreshButtonItemWithTitle(const std::string& title);
    void refreshButtonTaped();

    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoad();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<ovui::WebView> m_web;
    std::shared_ptr<ovui::Button> m_refresh;
};

// The in-package browser: one of the operator's web pages (the web member centre, the wallet
// centre, the forgotten-password or Weibo page, an advert's page or any page with a title) under
// a bar of its own ("返回游戏", the title, the message button with its unread count), with a row
// of tabs when the page is one of the user's browser entries, and a bottom bar with back, home,
// refresh and forward. Its link filter turns payment results, payment-client hand-offs, copy
// links and the Weibo login's answer into native actions; every other link loads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVBaseViewController.h"
#include "OVNotificationCenter.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIProgressOverlay.h"
#include "OVUIWebView.h"
#include "OVWebMenuView.h"
#include "UPPayPlugin.h"

class EmbeddedWebpageViewController : public OVBaseViewController, public UPPayPluginDelegate {
public:
    static constexpr float kBarHeight = 44;
    static constexpr float kStatusBar = 20;
    static constexpr float kTabRowHeight = 30;
    static constexpr float kBottomBarHeight = 44;

    ~EmbeddedWebpageViewController() override;

    bool isForgetPsdPage = false;
    bool isAdView = false;
    // Run by the Weibo page after a successful login and by an advert page when it closes.
    std::function<void()> closeBlock;
    void setCloseBlock(std::function<void()> block) { closeBlock = std::move(block); }

    // ---- modes: one of them after creation, before the view loads ----
    void setMemberCenterRequest();
    void setChargeRequest();
    void setForgetPsdRequest();
    void setWeiboLoginRequest(const std::string& address);
    void setAdRequest(const std::string& address, const std::string& title);
    void setRequestWithURL(const std::string& address, const std::string& title);

    // The home page (the start page, or the last tab chosen) and the title for it.
    const std::string& requestURL() const { return m_url; }
    const std::string& pageTitle() const { return m_titleName; }

    // The close rule: the forgotten-password and Weibo pages pop without animation (no
    // completion); an advert runs closeBlock (no completion); the others dismiss their
    // navigation controller, animated, then run the completion.
    void closeViewWithcompletion(std::function<void()> completion);
    void back() { closeViewWithcompletion(nullptr); }
    void closePage() { back(); }

    // ---- the bottom bar ----
    void forePage();
    void webHome();
    void refreshWeb();
    void nextPage();
    bool isHome() const;

    // ---- messages ----
    void msgButtonTapped();
    void requestMsgs();
    void systemMsgsResponse(const OVNotification& note);

    // The link filter: true lets the page load the link.
    bool shouldStartLoad(const std::string& url);
    void UPPayPluginResult(const std::string& result) override;
    // Puts the text on the clipboard and shows the message.
    void iosCopy(const std::string& text, const std::string& message);
    // Lays the bars out for the current width and reloads the page.
    void adjustSize();

    bool isLoading() const { return m_loading; }
    bool isFailure() const { return m_failure; }
    bool isShowMenu() const { return m_showMenu; }
    ovui::WebView* webView() const { return m_webView.get(); }
    ovui::View* navView() const { return m_navView.get(); }
    ovui::Button* backButton() const { return m_backButton.get(); }
    ovui::Label* titleLabel() const { return m_titleLabel.get(); }
    ovui::Button* msgButton() const { return m_msgButton.get(); }
    ovui::ImageView* msgNumImageView() const { return m_badge.get(); }
    ovui::Label* numLabel() const { return m_numLabel.get(); }
    ovui::View* bottomView() const { return m_bottomView.get(); }
    ovui::Button* bottomButton(int index) const { return index >= 0 && index < 4 ? m_bottomButtons[index].get() : nullptr; }
    OVWebMenuView* menuView() const { return m_menuView.get(); }
    ovui::ProgressOverlay* progressHUD() const { return m_progress.get(); }

    // The web view's delegate steps (public so that a page's end can be played without WebKit).
    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoad();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setMode(const std::string& address, const std::string& title, bool forgetPsd, bool advert);
    void initNavBar();
    void initMenus();
    void initBottomBar();
    void loadNatively(const std::string& url);
    void handOff(bool wallet, const std::string& url);
    void weiboAnswer(const std::string& url);
    std::weak_ptr<EmbeddedWebpageViewController> weakSelf();

    std::string m_url;
    std::string m_titleName;
    bool m_loading = false;
    bool m_failure = false;
    bool m_showMenu = false;
    ovui::ViewPtr m_navView;
    std::shared_ptr<ovui::Button> m_backButton;
    std::shared_ptr<ovui::Label> m_titleLabel;
    std::shared_ptr<ovui::Button> m_msgButton;
    std::shared_ptr<ovui::ImageView> m_badge;
    std::shared_ptr<ovui::Label> m_numLabel;
    ovui::ViewPtr m_bottomView;
    std::shared_ptr<ovui::Button> m_bottomButtons[4];
    std::shared_ptr<OVWebMenuView> m_menuView;
    std::shared_ptr<ovui::WebView> m_webView;
    std::shared_ptr<ovui::ProgressOverlay> m_progress;
};

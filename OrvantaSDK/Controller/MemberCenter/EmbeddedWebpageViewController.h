// The package's in-app browser page: a web view under a bar of its own with the page's title and
// a back or close action. Its requests say which page it is: member centre, wallet, an advert, the
// forgotten-password or Weibo page, or any address with a title.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVBaseViewController.h"
#include "OVUIWebView.h"

class EmbeddedWebpageViewController : public OVBaseViewController {
public:
    bool isForgetPsdPage = false;
    bool isAdView = false;
    // Run by the Weibo page after its login request and by an advert page when it closes.
    std::function<void()> closeBlock;
    void setCloseBlock(std::function<void()> block) { closeBlock = std::move(block); }

    void setForgetPsdRequest();
    void setWeiboLoginRequest(const std::string& address);
    void setAdRequest(const std::string& address, const std::string& title);
    void setMemberCenterRequest();
    void setChargeRequest();
    void setRequestWithURL(const std::string& address, const std::string& title);

    // The address the page loads and the title of its bar.
    const std::string& requestURL() const { return m_url; }
    const std::string& pageTitle() const { return m_pageTitle; }
    ovui::WebView* webView() const { return m_webView.get(); }

    // The bar's back or close action.
    void closePage();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setRequest(const std::string& address, const std::string& title);

    std::string m_url;
    std::string m_pageTitle;
    std::shared_ptr<ovui::WebView> m_webView;
};

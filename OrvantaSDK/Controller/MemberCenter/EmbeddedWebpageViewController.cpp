#include "EmbeddedWebpageViewController.h"

#include "OVServerConfig.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

void EmbeddedWebpageViewController::setRequest(const std::string& address, const std::string& title)
{
    m_url = address;
    m_pageTitle = title;
    setTitle(title);
    if (m_webView)
        m_webView->loadURL(address);
}

void EmbeddedWebpageViewController::setForgetPsdRequest()
{
    isForgetPsdPage = true;
    setRequest(OVServerConfig::shared().webAccountBase + "auth/goFindPwdWay.html?display=wap", "密码找回");
}

void EmbeddedWebpageViewController::setWeiboLoginRequest(const std::string& address)
{
    isForgetPsdPage = true;
    setRequest(OrvantaAPI::weiboLoginUrl(address), "新浪微博登录");
}

void EmbeddedWebpageViewController::setAdRequest(const std::string& address, const std::string& title)
{
    isForgetPsdPage = false;
    isAdView = true;
    setRequest(address, title);
}

void EmbeddedWebpageViewController::setMemberCenterRequest()
{
    setRequest(OrvantaAPI::memberCenterForToken(), "账户");
}

void EmbeddedWebpageViewController::setChargeRequest()
{
    const OVParameters parameters = {{"seqNum", OVUtil::ServerId()}, {"userName", OVUtil::Mid().value_or("")}};
    setRequest(OrvantaAPI::payurlStringWithMethod("act/charge.do", parameters, true), "奥凡钱包中心");
}

void EmbeddedWebpageViewController::setRequestWithURL(const std::string& address, const std::string& title)
{
    setRequest(address, title);
}

void EmbeddedWebpageViewController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    const ovui::Rect bounds = view()->bounds();
    m_webView = ovui::WebView::create(bounds);
    view()->addSubview(m_webView);
    if (!m_url.empty())
        m_webView->loadURL(m_url);
    // The root page of a wrapper closes it; pushed pages go back.
    leftBarButton()->removeAllTargets();
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    leftBarButton()->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<EmbeddedWebpageViewController*>(self.get())->closePage();
    });
}

void EmbeddedWebpageViewController::viewWillAppear(bool animated)
{
    // Pushed over a screen without a bar (an advert), the page brings its bar back.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    OVBaseViewController::viewWillAppear(animated);
}

void EmbeddedWebpageViewController::closePage()
{
    if (isAdView) {
        if (closeBlock)
            closeBlock();
        return;
    }
    ovui::NavigationController* navigation = navigationController();
    if (isForgetPsdPage && navigation) {
        navigation->popViewControllerAnimated(false);
        return;
    }
    if (navigation)
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

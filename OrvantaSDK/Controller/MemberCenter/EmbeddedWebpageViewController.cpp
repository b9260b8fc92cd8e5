/*
 * Shows one web address inside the SDK with its own navigation bar, an optional row of menu tabs
 * and a bottom bar of back, home, refresh and forward buttons. A set…Request method picks the
 * address, title and mode before the view loads; viewDidLoad then builds the bars and the web view
 * and starts the first load. Every address the page asks for goes through shouldStartLoad, which
 * turns payment, copy and Weibo links into native actions and lets only ordinary pages load. Load
 * callbacks keep the loading and failure flags that the navigation buttons check, and a message
 * button shows the unread count from a server request.
 */
#include "EmbeddedWebpageViewController.h"

#include <cstdio>

#include "OVBrowserLinks.h"
#include "OVBundleResources.h"
#include "OVConnectionManager.h"
#include "OVGameNotices.h"
#include "OVIdentifiers.h"
#include "OVKeptValues.h"
#include "OVMenuInfo.h"
#include "OVNotices.h"
#include "OVPaymentHandOff.h"
#include "OVServerConfig.h"
#include "OVSystemMsgInfo.h"
#include "OVUIDevice.h"
#include "OVUIPasteboard.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"
#include "SystemMessagesController.h"

namespace {

// Text of the progress overlay, which is shown from a load's start until it finishes or fails.
constexpr const char kLoading[] = "加载中....";

// The pages' own scripts after each load: the viewport as the web view shows it, and no text
// selection or link callout.
constexpr const char kViewportScript[] =
    "document.getElementsByName(\"viewport\")[0].content=\"width=%f,height=%f,initial-scale=1.0,"
    "minimum-scale=1.0,maximum-scale=1.0,user-scalable=no\"";

// Part of an address that marks the member-centre pages, taken from the connection's https base;
// two addresses that both contain it count as the same home page.
std::string memberCentreMarker()
{
    return OVBrowserLinks::memberCentreMarker(OVConnectionManager::manager(std::nullopt)->httpsBaseURLString);
}

// Substring test used throughout this file for address and marker matching.
bool contains(const std::string& text, const std::string& part)
{
    return OVPaymentHandOff::stringContains(text, part);
}

}  // namespace

// Drops the API and notification listeners, then stops any load and clears all four web-view
// callbacks, so no load event reaches this controller once it is being destroyed.
EmbeddedWebpageViewController::~EmbeddedWebpageViewController()
{
    OrvantaAPI::clearListener(this);
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_webView) {
        m_webView->stopLoading();
        m_webView->shouldStartLoad = nullptr;
        m_webView->didStartLoad = nullptr;
        m_webView->didFinishLoad = nullptr;
        m_webView->didFailLoad = nullptr;
    }
}

std::weak_ptr<EmbeddedWebpageViewController> EmbeddedWebpageViewController::weakSelf()
{
    // shared_from_this needs this controller to be held by a shared_ptr already, so weakSelf can
    // only be called after it was made that way; every callback below captures the weak pointer so
    // it never keeps the page alive.
    return std::static_pointer_cast<EmbeddedWebpageViewController>(shared_from_this());
}

// ---- modes ----

void EmbeddedWebpageViewController::setMode(const std::string& address, const std::string& title, bool forgetPsd,
                                            bool advert)
{
    // The two flags decide how the page closes and whether the message button is built, so they
    // must be set before viewDidLoad runs.
    isForgetPsdPage = forgetPsd;
    isAdView = advert;
    m_titleName = title;
    m_url = address;
    setTitle(title);
}

void EmbeddedWebpageViewController::setMemberCenterRequest()
{
    setMode(OrvantaAPI::memberCenterForToken(), "账户", false, false);
}

void EmbeddedWebpageViewController::setChargeRequest()
{
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    // With no stored user information the user name goes out as an empty string.
    const OVParameters parameters = {{"seqNum", OVIdentifiers::ServerId()}, {"userName", user ? user->userNameText() : ""}};
    setMode(OrvantaAPI::payurlStringWithMethod("act/charge.do", parameters, true), "奥凡钱包中心", false, false);
}

void EmbeddedWebpageViewController::setForgetPsdRequest()
{
    setMode(OVServerConfig::shared().webAccountBase + "auth/goFindPwdWay.html?display=wap", "密码找回", true, false);
}

void EmbeddedWebpageViewController::setWeiboLoginRequest(const std::string& address)
{
    // The Weibo page is marked like the password page, so it closes by popping and gets no message
    // button.
    setMode(OrvantaAPI::weiboLoginUrl(address), "新浪微博登录", true, false);
}

void EmbeddedWebpageViewController::setAdRequest(const std::string& address, const std::string& title)
{
    setMode(address, title, false, true);
}

void EmbeddedWebpageViewController::setRequestWithURL(const std::string& address, const std::string& title)
{
    setMode(address, title, false, false);
}

// ---- the screen ----

void EmbeddedWebpageViewController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    view()->setFrame(ovui::Device::screenBounds());
    view()->setBackgroundColor(ovui::Color::black());
    initNavBar();

    m_showMenu = false;
    const std::optional<UserInfomation> user = OVIdentifiers::UserInformation();
    const std::string marker = memberCentreMarker();
    // The tab row appears only when some browser-tab menu entry matches this page: the same
    // address, or both addresses containing the member-centre marker. An entry with no URL is
    // compared as an empty string.
    for (const OVMenuInfo& entry : OVMenuInfo::menusOf(user && user->menus ? &*user->menus : nullptr)) {
        if (!entry.showsOnBrowserTabs())
            continue;
        const std::string url = entry.url.value_or("");
        if (url == m_url || (contains(url, marker) && contains(m_url, marker)))
            m_showMenu = true;
    }
    if (m_showMenu)
        initMenus();
    initBottomBar();
    m_loading = false;
    m_failure = false;

    const float W = ovui::Device::screenBounds().width();
    const float H = ovui::Device::screenBounds().height();
    // The web view starts under the tab row when it exists, otherwise right under the navigation
    // bar.
    const float top = m_menuView ? m_menuView->frame().maxY() : m_navView->frame().maxY();
    m_webView = ovui::WebView::create(
        {0, top, W, H - m_navView->frame().maxY() - kBottomBarHeight - (m_showMenu ? kTabRowHeight : 0)});
    m_webView->setBackgroundColor({248 / 255.f, 248 / 255.f, 248 / 255.f, 1});
    std::weak_ptr<EmbeddedWebpageViewController> weak = weakSelf();
    m_webView->shouldStartLoad = [weak](const std::string& url) {
        auto self = weak.lock();
        return self ? self->shouldStartLoad(url) : false;
    };
    m_webView->didStartLoad = [weak](ovui::WebView&) {
        if (auto self = weak.lock())
            self->webViewDidStartLoad();
    };
    m_webView->didFinishLoad = [weak](ovui::WebView&) {
        if (auto self = weak.lock())
            self->webViewDidFinishLoad();
    };
    m_webView->didFailLoad = [weak](ovui::WebView&, const std::string&) {
        if (auto self = weak.lock())
            self->webViewDidFailLoad();
    };
    view()->addSubview(m_webView);
    // The first load goes through loadNatively, so the page's own address is not passed through
    // shouldStartLoad.
    OVPaymentHandOff::trustOperatorPages();
    if (!m_url.empty())
        loadNatively(m_url);

    // The overlay is created hidden and takes no touches; the load callbacks only toggle its
    // visibility.
    m_progress = ovui::ProgressOverlay::showOn(m_webView.get(), ovui::ProgressOverlay::Mode::Text, kLoading, false);
    m_progress->setUserInteractionEnabled(false);
    m_progress->setHidden(true);
}

void EmbeddedWebpageViewController::initNavBar()
{
    const float W = ovui::Device::screenBounds().width();
    // Systems from 7 on: the bar sits under the status bar and the root shows through.
    m_navView = ovui::View::create({0, kStatusBar, W, kBarHeight});
    view()->setBackgroundColor(ovui::Color::clear());
    view()->addSubview(m_navView);
    auto background = ovui::ImageView::create({0, 0, W, kBarHeight});
    // If the bundle has no bar image, a flat colour is used instead.
    background->setImage(OVBundleResources::imageNamed("ovt_WebNav.png"));
    if (!background->image())
        background->setBackgroundColor(OVBundleResources::colorWithHex("2b2b2b"));
    m_navView->addSubview(background);

    std::weak_ptr<EmbeddedWebpageViewController> weak = weakSelf();
    m_backButton = ovui::Button::create({10, 5, 60, 34});
    m_backButton->setBackgroundColor(OVBundleResources::colorWithHex("232323"));
    m_backButton->setTitle("返回游戏");
    m_backButton->setFontSize(13);
    m_backButton->setTitleColor(OVBundleResources::colorWithHex("9d9d9d"));
    m_backButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            self->back();
    });
    m_navView->addSubview(m_backButton);

    m_titleLabel = ovui::Label::create({(W - 150) / 2, 0, 150, kBarHeight});
    m_titleLabel->setFontSize(17);
    m_titleLabel->setTextColor(ovui::Color::white());
    m_titleLabel->setTextAlignment(ovui::TextAlignment::Center);
    m_titleLabel->setText(m_titleName);
    m_navView->addSubview(m_titleLabel);

    // Password, Weibo and ad pages end here, without a message button, badge or message request.
    if (isForgetPsdPage || isAdView)
        return;
    ovui::ImagePtr icon = OVBundleResources::imageNamed("ovt_Web_Message.png");
    const float iw = icon ? icon->size().width : 0;
    // The button is the icon's width plus 30 points, at the bar's right edge; with no icon it is
    // 30 points wide.
    m_msgButton = ovui::Button::create({W - iw - 30, 0, iw + 30, kBarHeight});
    m_msgButton->setImage(icon);
    m_msgButton->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            self->msgButtonTapped();
    });
    m_navView->addSubview(m_msgButton);
    ovui::ImagePtr badge = OVBundleResources::imageNamed("ovt_Web_MsgNum");
    // With no badge image the badge is 14 by 14, so the 9-point count label sits at (2.5, 2.5),
    // centred in it.
    const ovui::Size bs = badge ? badge->size() : ovui::Size{14, 14};
    m_badge = ovui::ImageView::create({(m_msgButton->frame().width() - bs.width) / 2 + bs.width, 8, bs.width, bs.height});
    m_badge->setImage(badge);
    // The badge is built here but added to the button only when the message answer reports unread
    // messages.
    m_badge->setUserInteractionEnabled(false);
    m_numLabel = ovui::Label::create({(bs.width - 9) / 2, (bs.height - 9) / 2, 9, 9});
    m_numLabel->setFontSize(8);
    m_numLabel->setTextColor(ovui::Color::white());
    m_numLabel->setTextAlignment(ovui::TextAlignment::Center);
    m_badge->addSubview(m_numLabel);
    requestMsgs();
}

void EmbeddedWebpageViewController::initMenus()
{
    const float W = ovui::Device::screenBounds().width();
    m_menuView = OVWebMenuView::create({0, m_navView->frame().maxY(), W, kTabRowHeight});
    std::weak_ptr<EmbeddedWebpageViewController> weak = weakSelf();
    m_menuView->setMenuTap([weak](const std::string& url, ovui::Button& button) {
        auto self = weak.lock();
        // A tab no page can show (a script address) changes nothing: neither home nor title.
        if (!self || self->m_webView->currentURL() == url || self->m_loading || !ovui::WebView::isLoadableURL(url))
            return;
        self->m_titleName = button.currentTitle();
        self->m_url = url;
        self->loadNatively(url);
        self->m_menuView->buttonTapAnimate(button);
    });
    // The member-centre page selects tab 0; otherwise the tab with this exact address is selected;
    // with no match (-1) the row keeps its own default.
    int position = -1;
    if (contains(m_url, memberCentreMarker())) {
        position = 0;
    } else {
        const auto& urls = m_menuView->urls();
        for (size_t i = 0; i < urls.size(); ++i)
            if (urls[i] == m_url) {
                position = static_cast<int>(i);
                break;
            }
    }
    if (position >= 0)
        m_menuView->setDefaultPosition(position);
    view()->addSubview(m_menuView);
}

void EmbeddedWebpageViewController::initBottomBar()
{
    const float W = ovui::Device::screenBounds().width();
    const float H = ovui::Device::screenBounds().height();
    m_bottomView = ovui::View::create({0, H - kBottomBarHeight, W, kBottomBarHeight});
    m_bottomView->setBackgroundColor(ovui::Color::white());
    view()->addSubview(m_bottomView);
    // The table's order sets the order on screen: back, home, refresh, forward.
    const struct {
        const char* normal;
        const char* pressed;
        void (EmbeddedWebpageViewController::*action)();
    } buttons[] = {
        {"ovrWebBack_normal", "ovrWebBack_pressed", &EmbeddedWebpageViewController::forePage},
        {"ovrWebHome_normal", "ovrWebHome_pressed", &EmbeddedWebpageViewController::webHome},
        {"ovrWebRefresh_normal", "ovrWebRefresh_pressed", &EmbeddedWebpageViewController::refreshWeb},
        {"ovrWebNextpage_normal", "ovrWebNextpage_pressed", &EmbeddedWebpageViewController::nextPage},
    };
    std::weak_ptr<EmbeddedWebpageViewController> weak = weakSelf();
    for (int i = 0; i < 4; ++i) {
        // Each button is a quarter of the width; on a 320-point screen they sit at x 0, 80, 160
        // and 240, each 80 wide.
        auto button = ovui::Button::create({static_cast<float>(i) * W / 4, 0, W / 4, kBottomBarHeight});
        button->setBackgroundColor(ovui::Color::white());
        button->setImage(OVBundleResources::imageNamed(buttons[i].normal));
        button->setImage(OVBundleResources::imageNamed(buttons[i].pressed), ovui::ControlStateHighlighted);
        const auto action = buttons[i].action;
        button->addTarget(ovui::ControlEvent::TouchUpInside, [weak, action](ovui::Button&) {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
        m_bottomView->addSubview(button);
        m_bottomButtons[i] = button;
    }
}

void EmbeddedWebpageViewController::viewWillAppear(bool animated)
{
    OVBaseViewController::viewWillAppear(animated);
    if (leftBarButton())
        leftBarButton()->removeFromSuperview();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // Runs on every appearance, so the layout and a reload happen each time the page comes back,
    // for example after the message list is popped.
    adjustSize();
}

void EmbeddedWebpageViewController::adjustSize()
{
    // Before viewDidLoad has built the web view there is nothing to lay out.
    if (!m_webView)
        return;
    // The root view takes the screen's bounds (the wrapper may have laid it out before).
    view()->setFrame(ovui::Device::screenBounds());
    const float W = view()->frame().width();
    for (int i = 0; i < 4; ++i) {
        const ovui::Rect f = m_bottomButtons[i]->frame();
        m_bottomButtons[i]->setFrame({static_cast<float>(i) * W / 4, f.y(), W / 4, f.height()});
    }
    // The bottom bar is put right under the web view, whose frame is not changed here.
    m_bottomView->setFrame({0, m_webView->frame().maxY(), W, kBottomBarHeight});
    if (m_menuView) {
        m_menuView->setFrame({0, kBarHeight + kStatusBar, W, kTabRowHeight});
        m_menuView->layoutForWidth(W);
    }
    // The reload shows the page again at the new size.
    m_webView->reload();
}

void EmbeddedWebpageViewController::loadNatively(const std::string& url)
{
    // The filter is moved out for the call and put back after it, so the controller's own loads
    // skip shouldStartLoad, while links tapped inside the page still go through it.
    m_webView->stopLoading();
    auto decide = std::move(m_webView->shouldStartLoad);
    m_webView->shouldStartLoad = nullptr;
    m_webView->loadURL(url);
    m_webView->shouldStartLoad = std::move(decide);
}

// ---- closing and navigation ----

void EmbeddedWebpageViewController::closeViewWithcompletion(std::function<void()> completion)
{
    ovui::NavigationController* navigation = navigationController();
    // The password page is popped without animation, and the completion is not run.
    if (isForgetPsdPage) {
        if (navigation)
            navigation->popViewControllerAnimated(false);
        return;
    }
    if (isAdView) {
        // The block is copied first so it stays alive while it runs, even if it resets closeBlock.
        if (closeBlock) {
            auto block = closeBlock;
            block();
        }
        return;
    }
    // Keeps this controller alive until the dismissal has been started.
    auto keep = shared_from_this();
    if (navigation)
        navigation->dismissViewControllerAnimated(true, completion);
    else
        dismissViewControllerAnimated(true, completion);
}

bool EmbeddedWebpageViewController::isHome() const
{
    const std::string current = m_webView ? m_webView->currentURL() : "";
    const std::string marker = memberCentreMarker();
    // Both addresses carrying the marker count as home even when their query parts differ.
    if (contains(current, marker) && contains(m_url, marker))
        return true;
    if (current == m_url)
        return true;
    // Any menu tab's address also counts as a home page.
    if (m_menuView)
        for (const std::string& url : m_menuView->urls())
            if (current == url)
                return true;
    return false;
}

void EmbeddedWebpageViewController::forePage()
{
    // Back is blocked while loading, after a failed load and on a home page, so it can never leave
    // the home page.
    if (m_loading || m_failure || isHome())
        return;
    m_webView->goBack();
}

void EmbeddedWebpageViewController::nextPage()
{
    // Forward has no home check, only the loading and failure guards.
    if (m_loading || m_failure)
        return;
    m_webView->goForward();
}

void EmbeddedWebpageViewController::refreshWeb()
{
    // Refresh has no guard; it also works after a failed load, and the failure flag clears once a
    // load finishes.
    m_webView->reload();
}

void EmbeddedWebpageViewController::webHome()
{
    if (m_loading || m_failure || isHome())
        return;
    // Home loads m_url again, which is the starting address or the last menu tab chosen.
    loadNatively(m_url);
}

// ---- the page's progress ----

void EmbeddedWebpageViewController::webViewDidStartLoad()
{
    m_progress->setHidden(false);
    m_loading = true;
}

void EmbeddedWebpageViewController::webViewDidFailLoad()
{
    m_progress->setHidden(true);
    m_loading = false;
    // Back, forward and home stay blocked until a later load finishes.
    m_failure = true;
}

void EmbeddedWebpageViewController::webViewDidFinishLoad()
{
    m_progress->setHidden(true);
    m_loading = false;
    m_failure = false;
    // Home and ad pages show the stored title; any other page shows its document title, which
    // arrives later through a callback, or an empty title when the script returns none.
    if (isHome() || isAdView) {
        m_titleLabel->setText(m_titleName);
    } else {
        std::weak_ptr<EmbeddedWebpageViewController> weak = weakSelf();
        m_webView->evaluateJavaScript("document.title", [weak](std::optional<std::string> title) {
            if (auto self = weak.lock())
                self->m_titleLabel->setText(title.value_or(""));
        });
    }
    const ovui::Rect f = m_webView->frame();
    // Logs the web view's frame to stderr after each finished load.
    std::fprintf(stderr, "%s:%d\t%s\tx:%f, y:%f, width:%f, height:%f\n", "EmbeddedWebpageViewController.cpp", __LINE__,
                 "webViewDidFinishLoad", static_cast<double>(f.x()), static_cast<double>(f.y()),
                 static_cast<double>(f.width()), static_cast<double>(f.height()));
    // The page's content width is read by the page itself; the view's width stands for it.
    char script[512];
    // The web view's current width and height go into the viewport string, so a 320 by 400 view
    // gets width=320.000000,height=400.000000.
    std::snprintf(script, sizeof(script), kViewportScript, static_cast<double>(f.width()),
                  static_cast<double>(f.height()));
    m_webView->evaluateJavaScript(script);
    // These two scripts turn off text selection and the long-press link callout on each finished
    // page.
    m_webView->evaluateJavaScript("document.documentElement.style.webkitUserSelect='none';");
    m_webView->evaluateJavaScript("document.documentElement.style.webkitTouchCallout='none';");
}

// ---- messages ----

void EmbeddedWebpageViewController::requestMsgs()
{
    const bool system = OVKeptValues::sysMsgTypeShow();
    const bool action = OVKeptValues::actionMsgTypeShow();
    // When neither type is turned on, no request is made and the badge never appears.
    if (!system && !action)
        return;
    OVRequestBoxes::listenTag(OrvantaAPITagSystemMessages, this, &EmbeddedWebpageViewController::systemMsgsResponse);
    // Both types send "0", only the action type sends "3", and only the system type sends "2".
    OrvantaAPI::systemMessagesListType(system && action ? "0" : action ? "3" : "2");
}

void EmbeddedWebpageViewController::systemMsgsResponse(const OVNotification& note)
{
    // The listener is removed before anything else, so only the first answer is handled, whether
    // it succeeds or fails.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemMessages, this);
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    int count = 0;
    for (const OVSystemMsgInfoPtr& message : OVSystemMsgInfo::messagesOfAnswer(OrvantaAPI::responseOf(note)))
        if (message->isUnreadForMenu())
            ++count;
    // With no unread messages, or on a page without a message button, the badge stays hidden.
    if (count == 0 || !m_msgButton)
        return;
    m_numLabel->setText(std::to_string(count));
    m_msgButton->addSubview(m_badge);
}

void EmbeddedWebpageViewController::msgButtonTapped()
{
    auto list = std::make_shared<SystemMessagesController>();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(list, true);
    // Opening the list hides the badge; it returns only when the page is built again and a new
    // answer counts unread messages.
    if (m_badge)
        m_badge->removeFromSuperview();
}

// ---- the link filter ----

bool EmbeddedWebpageViewController::shouldStartLoad(const std::string& url)
{
    using OVBrowserLinks::Kind;
    const std::string intercept =
        OVBrowserLinks::weiboInterceptAddress(OVServerConfig::shared().apiBase);
    // Only Kind::Load lets the web view load; every other kind is handled natively and the load is
    // refused.
    switch (OVBrowserLinks::kindOf(url, intercept)) {
    case Kind::Paid:
        // The payment result is sent from the completion, after the page has started closing: 0
        // for paid, 1 for unpaid.
        closeViewWithcompletion([] { OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 0); });
        return false;
    case Kind::Unpaid:
        closeViewWithcompletion([] { OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 1); });
        return false;
    case Kind::Wallet: handOff(true, url); return false;
    case Kind::Card: handOff(false, url); return false;
    case Kind::CopyOrder:
    case Kind::CopyCode:
        if (std::optional<std::string> text = OVBrowserLinks::copyText(url))
            iosCopy(*text, OVBrowserLinks::kindOf(url, intercept) == Kind::CopyOrder ? "订单信息复制成功" : "激活码复制成功");
        return false;
    case Kind::Weibo: weiboAnswer(url); return false;
    case Kind::Load: break;
    }
    return true;
}

void EmbeddedWebpageViewController::handOff(bool wallet, const std::string& url)
{
    // The delegate is a shared_ptr to this controller made from shared_from_this, so the weak
    // pointer handed on expires with the controller.
    std::weak_ptr<UPPayPluginDelegate> delegate = std::shared_ptr<UPPayPluginDelegate>(
        std::static_pointer_cast<EmbeddedWebpageViewController>(shared_from_this()));
    OVPaymentHandOff::handOff(wallet ? OVPaymentHandOff::Client::Wallet : OVPaymentHandOff::Client::Card, url, this,
                              delegate);
}

void EmbeddedWebpageViewController::UPPayPluginResult(const std::string& result)
{
    // Cancelling sends code 2 and leaves the page open; "success" closes it with 0, and any other
    // result closes it with 1.
    if (result == "cancel") {
        OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, 2);
        return;
    }
    const int code = result == "success" ? 0 : 1;
    closeViewWithcompletion([code] { OVGameNotices::sendPaymentResultNotificationWithDictionary(nullptr, code); });
}

void EmbeddedWebpageViewController::iosCopy(const std::string& text, const std::string& message)
{
    // The text goes onto the system pasteboard, then the message tells the player the copy worked.
    ovui::Pasteboard::setString(text);
    OVNotices::messageBox(message);
}

void EmbeddedWebpageViewController::weiboAnswer(const std::string& url)
{
    const OVBrowserLinks::WeiboAnswer answer = OVBrowserLinks::weiboAnswer(url);
    // A successful answer logs in with its openid, nick and gender, then runs the close block. A
    // failed answer only shows its description, and an empty description shows nothing.
    if (answer.success) {
        OrvantaAPI::weiboLoginOpeniId(answer.openid, answer.nick, answer.gender);
        if (closeBlock) {
            auto block = closeBlock;
            block();
        }
        return;
    }
    if (!answer.desc.empty())
        OVNotices::messageBox(answer.desc);
}

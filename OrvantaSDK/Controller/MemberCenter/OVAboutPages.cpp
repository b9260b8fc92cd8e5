/*
 * Two member-centre pages. The about page shows the logo, the platform version and a panel of
 * three operator lines. The forum page shows a web view of the forum address with a refresh button
 * in the bar and a loading message while a page loads. The operator lines and the forum address
 * are process-wide values that each page reads only in viewDidLoad, so they must be set before
 * such a page is opened.
 */
#include "OVAboutPages.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVNotices.h"

// ---- about ----

OVaboutViewController::OperatorLines& OVaboutViewController::operatorLines()
{
    // A single set of lines shared by every about page. Changing it after a page has loaded does
    // not update that page.
    static OperatorLines s_lines;
    return s_lines;
}

void OVaboutViewController::viewDidLoad()
{
    MemberTableItemViewController::viewDidLoad();
    setTitle("关于我们");
    const float width = view()->bounds().width();

    ovui::ImagePtr logo = OVBundleResources::imageNamed("ovt_logo_big");
    // A missing logo gives a zero size, so the layout below still works and starts just under y
    // 48.
    const ovui::Size size = logo ? logo->size() : ovui::Size{};
    // Centred horizontally: a 100-wide logo on a 320-wide page sits at x 110.
    m_icon = ovui::ImageView::create({(width - size.width) / 2, 48, size.width, size.height});
    m_icon->setImage(logo);
    view()->addSubview(m_icon);

    m_version = ovui::Label::create({0, m_icon->frame().maxY() + 10, width, 20});
    m_version->setTextAlignment(ovui::TextAlignment::Center);
    m_version->setFontSize(14);
    m_version->setTextColor(OVBundleResources::colorWithHex("979797"));
    m_version->setBackgroundColor(ovui::Color::clear());
    m_version->setText(std::string("平台版本：V") + kPlatformVersion);
    view()->addSubview(m_version);

    // 95 points tall, enough for three 25-point lines starting at y 10, which end at y 85.
    m_panel = ovui::View::create({7, m_version->frame().maxY() + 8, width - 14, 95});
    m_panel->setBackgroundColor(ovui::Color::clear());
    auto background = ovui::ImageView::create(m_panel->bounds());
    background->setImage(OVBaseView::stretchableImage("ovt_list_content_bg", 5, 5));
    m_panel->addSubview(background);
    const OperatorLines& lines = operatorLines();
    const std::string* texts[] = {&lines.portal, &lines.company, &lines.service};
    for (int i = 0; i < 3; ++i) {
        auto line = ovui::Label::create({16, 10 + i * 25.f, width - 32, 25});
        line->setTextAlignment(ovui::TextAlignment::Left);
        line->setTextColor(OVBundleResources::colorWithHex("3E3E3E"));
        line->setFontSize(14);
        line->setBold(true);
        line->setBackgroundColor(ovui::Color::clear());
        line->setText(*texts[i]);
        m_panel->addSubview(line);
    }
    view()->addSubview(m_panel);
    // Both the background and the panel are registered, because the background only has the
    // panel's width from when it was built.
    m_flexible.add(view(), background);
    m_flexible.add(view(), m_panel);
}

// ---- forum ----

std::string& OVBBSViewController::forumAddress()
{
    // An empty address loads about:blank instead of nothing.
    static std::string s_address;
    return s_address;
}

OVBBSViewController::~OVBBSViewController()
{
    if (m_web) {
        // Removes the load callbacks, so a load event after the page is gone does nothing.
        m_web->didStartLoad = nullptr;
        m_web->didFinishLoad = nullptr;
        m_web->didFailLoad = nullptr;
    }
}

std::shared_ptr<ovui::Button> OVBBSViewController::refreshButtonItemWithTitle(const std::string& title)
{
    auto button = ovui::Button::create({0, 0, 60, 30});
    button->setImage(OVBundleResources::imageNamed("ovt_refresh.png"), ovui::ControlStateNormal);
    button->setTitle(title, ovui::ControlStateNormal);
    button->setFontSize(16);
    button->setTitleColor(OVBundleResources::colorWithHex("3E3E3E"), ovui::ControlStateNormal);
    return button;
}

void OVBBSViewController::viewDidLoad()
{
    MemberTableItemViewController::viewDidLoad();
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Every callback below reaches the page through this weak pointer, so neither the button nor
    // the web view keeps the page alive.
    const auto self = [weak]() { return std::static_pointer_cast<OVBBSViewController>(weak.lock()); };
    m_refresh = refreshButtonItemWithTitle("刷新");
    m_refresh->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->refreshButtonTaped();
    });

    m_web = ovui::WebView::create(view()->bounds());
    m_web->didStartLoad = [self](ovui::WebView&) {
        if (auto s = self())
            s->webViewDidStartLoad();
    };
    m_web->didFinishLoad = [self](ovui::WebView&) {
        if (auto s = self())
            s->webViewDidFinishLoad();
    };
    m_web->didFailLoad = [self](ovui::WebView&, const std::string&) {
        if (auto s = self())
            s->webViewDidFailLoad();
    };
    view()->addSubview(m_web);
    m_flexible.add(view(), m_web);
    const std::string& address = forumAddress();
    m_web->loadURL(address.empty() ? "about:blank" : address);
}

void OVBBSViewController::viewWillAppear(bool animated)
{
    MemberTableItemViewController::viewWillAppear(animated);
    ovui::NavigationController* navigation = navigationController();
    ovui::View* bar = navigation ? navigation->navigationBar() : nullptr;
    if (bar && m_refresh) {
        // Placed 8 points from the bar's right edge: on a 320-wide bar at x 252. Like the back
        // item, it is added on each appear and removed on disappear.
        m_refresh->setFrame({bar->frame().width() - 68, 7, 60, 30});
        bar->addSubview(m_refresh);
    }
    if (m_web) {
        ovui::Rect frame = m_web->frame();
        // Only the height follows the page here; the width is kept by m_flexible.
        frame.size.height = view()->bounds().height();
        m_web->setFrame(frame);
    }
}

void OVBBSViewController::viewWillDisappear(bool animated)
{
    MemberTableItemViewController::viewWillDisappear(animated);
    if (m_refresh)
        m_refresh->removeFromSuperview();
}

void OVBBSViewController::refreshButtonTaped()
{
    if (m_web)
        m_web->reload();
}

void OVBBSViewController::webViewDidStartLoad()
{
    // Shows the loading message over the page until a finish or fail call hides it.
    OVNotices::messageBox(view(), "加载中....");
}

void OVBBSViewController::webViewDidFinishLoad()
{
    OVNotices::messageBoxHidden(view());
}

void OVBBSViewController::webViewDidFailLoad()
{
    // The page's loading message is hidden first, then the failure is shown as a separate message
    // box.
    OVNotices::messageBoxHidden(view());
    OVNotices::messageBox("加载失败！");
}

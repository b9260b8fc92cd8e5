/*
 * Builds the notice detail box and the screen that shows it. `NoticeDetailView::create` makes the
 * box and then runs `build`. `build` lays out a title bar with a close button over a web view. The
 * web view's load callbacks show the loading overlay when a load starts, hide it when the load
 * ends or fails, and after a finished load run `viewportScript` at the web view's width.
 * `NoticeDetailController` makes the box in `viewDidLoad` from the screen size and orientation,
 * then `adjustSize` recentres it, keeping its size, on load, after it appears and on rotation.
 */
#include "NoticeDetailController.h"

#include <cstdio>

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVUIDevice.h"
#include "OVViewHelpers.h"

// ---- the box ----

std::shared_ptr<NoticeDetailView> NoticeDetailView::create(const ovui::Rect& frame, const std::string& detailUrl)
{
    // `build` runs only once the shared pointer owns the box, because its handlers capture
    // `self()` as a weak reference.
    std::shared_ptr<NoticeDetailView> box(new NoticeDetailView(frame, detailUrl));
    box->build();
    return box;
}

NoticeDetailView::~NoticeDetailView()
{
    // The callbacks are cleared before the load is stopped, so stopping cannot call back into a
    // box that is being destroyed.
    if (m_webview) {
        m_webview->didStartLoad = nullptr;
        m_webview->didFinishLoad = nullptr;
        m_webview->didFailLoad = nullptr;
        m_webview->stopLoading();
    }
}

std::string NoticeDetailView::viewportScript(float width)
{
    char script[256];
    // The script is cut at 255 characters. For a width of 320, `%f` writes "width=320.000000",
    // which fits easily.
    std::snprintf(script, sizeof script,
                  "document.getElementsByName(\"viewport\")[0].content=\"width=%f,initial-scale=1.0,"
                  "minimum-scale=1.0,maximum-scale=1.0,user-scalable=no\"",
                  static_cast<double>(width));
    return script;
}

void NoticeDetailView::build()
{
    const float w = frame().width();
    const float h = frame().height();
    setBackgroundColor(OVBundleResources::backgroundColor());
    setCornerRadius(1.5f);
    setClipsToBounds(true);

    // The title bar spans the full width and is `kTitleBarHeight` (35) tall. The title label fills
    // it, and the close button lies over its right end.
    auto bar = ovui::View::create({0, 0, w, kTitleBarHeight});
    m_title = ovui::Label::create({0, 0, w, kTitleBarHeight});
    m_title->setText("公告详情");
    m_title->setTextAlignment(ovui::TextAlignment::Center);
    m_title->setTextColor(OVBundleResources::colorWithHex("6d808d"));
    m_title->setFontSize(15);
    m_title->setBackgroundColor(backgroundColor());
    bar->addSubview(m_title);
    m_close = OVBaseView::closeButton();
    // The button is 50 wide at the right edge. For a box 290 wide it starts at x = 240.
    m_close->setFrame({w - 50, 0, 50, kTitleBarHeight});
    // Every handler below holds only this weak reference and does nothing once the box is gone, so
    // the button and web view never keep the box alive.
    std::weak_ptr<ovui::View> weak = self();
    m_close->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto box = weak.lock())
            static_cast<NoticeDetailView*>(box.get())->close();
    });
    bar->addSubview(m_close);
    addSubview(bar);

    // The web view fills the area under the bar. For a box 300 tall it starts at y = 35 and is 265
    // tall.
    m_webview = ovui::WebView::create({0, kTitleBarHeight, w, h - kTitleBarHeight});
    m_webview->didStartLoad = [weak](ovui::WebView&) {
        if (auto box = weak.lock())
            static_cast<NoticeDetailView*>(box.get())->showOverlay();
    };
    m_webview->didFinishLoad = [weak](ovui::WebView& web) {
        auto box = weak.lock();
        if (!box)
            return;
        static_cast<NoticeDetailView*>(box.get())->hideOverlay();
        // The script uses the web view's width at the time the load finishes, not the width it had
        // when the box was built.
        web.evaluateJavaScript(viewportScript(web.frame().width()));
    };
    m_webview->didFailLoad = [weak](ovui::WebView&, const std::string&) {
        if (auto box = weak.lock())
            static_cast<NoticeDetailView*>(box.get())->hideOverlay();
    };
    addSubview(m_webview);
    // With an empty address nothing is loaded, and the overlay never appears.
    if (!m_detailUrl.empty())
        m_webview->loadURL(m_detailUrl);

    // Shown only while a page loads; the page under it stays usable.
    showOverlay();
    // Hiding the overlay at once leaves nothing over the page until `didStartLoad` shows it.
    hideOverlay();
}

void NoticeDetailView::showOverlay()
{
    // An overlay that is showing and not hiding is kept, so repeated start events do not stack
    // overlays. One that is hiding is replaced by a new one.
    if (m_hud && !m_hud->isHiding())
        return;
    m_hud = ovui::ProgressOverlay::showOn(m_webview.get(), ovui::ProgressOverlay::Mode::Text, kLoadingText, true);
    // `showOn` may give no overlay. Turning off interaction lets touches pass through to the page.
    if (m_hud)
        m_hud->setUserInteractionEnabled(false);
}

void NoticeDetailView::hideOverlay()
{
    if (m_hud)
        m_hud->hide(true);
}

void NoticeDetailView::close()
{
    // If no presenting controller or navigation controller is found, closing does nothing.
    ovui::ViewController* owner = OVViewHelpers::viewPresentController(this);
    if (ovui::NavigationController* navigation = owner ? owner->navigationController() : nullptr)
        navigation->popViewControllerAnimated(false);
}

// ---- the screen ----

void NoticeDetailController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setBackgroundColor(ovui::Color::clear());
    view()->setFrame(screen);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    const float W = screen.width();
    const float H = screen.height();
    // In portrait on a 375×667 screen the box is {15, 183.5, 345, 300}. In landscape its width
    // comes from the height, H - 30.
    const ovui::Rect box = ovui::Device::isLandscape() ? ovui::Rect{(W - 300) / 2, 15, H - 30, kBoxHeight}
                                                       : ovui::Rect{15, (H - 300) / 2, W - 30, kBoxHeight};
    m_detailView = NoticeDetailView::create(box, m_detailUrl);
    // Centring keeps the size. For the portrait example the box stays at x = (375 - 345) / 2 = 15
    // and y = (667 - 300) / 2 = 183.5.
    adjustSize();
    view()->addSubview(m_detailView);
}

void NoticeDetailController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    // The bar went while the view loaded, after its frame was chosen: take the whole screen.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void NoticeDetailController::viewDidAppear(bool animated)
{
    ovui::ViewController::viewDidAppear(animated);
    // The view's bounds can change between load and appearance, so the box is centred again here.
    adjustSize();
}

void NoticeDetailController::willAnimateRotation()
{
    // Before the view has loaded there is no view and no box to resize.
    if (!isViewLoaded())
        return;
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // The view takes the new screen bounds, but the box keeps the size chosen at load, so only its
    // position changes.
    view()->setFrame(ovui::Device::screenBounds());
    adjustSize();
}

void NoticeDetailController::adjustSize()
{
    // Nothing to centre until `viewDidLoad` has made the box.
    if (!m_detailView)
        return;
    const ovui::Rect bounds = view()->bounds();
    ovui::Rect box = m_detailView->frame();
    box.origin = {(bounds.width() - box.width()) / 2, (bounds.height() - box.height()) / 2};
    m_detailView->setFrame(box);
}

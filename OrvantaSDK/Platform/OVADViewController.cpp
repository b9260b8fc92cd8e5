/*
 * Builds the advert pop-up and routes its two exits. viewDidLoad hides the navigation bar, sizes
 * the view to the screen and calls addSubview, which lays out a dark panel holding a title bar, a
 * close button and the picture. The close button leads to closeAd and a tap on the picture leads
 * to adDetail. Both first call updateWithType, which hands the moment's time, the exit kind, the
 * advert's address and m_position to OVAdvertTiming. The handlers hold the controller weakly, so
 * they do nothing once it is gone.
 */
#include "OVADViewController.h"

#include <algorithm>

#include "ADShowTime.h"
#include "EmbeddedWebpageViewController.h"
#include "OVAdvertTiming.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVUIClock.h"
#include "OVUIDevice.h"

void OVADViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    // The frame is set before addSubview because the layout reads view()->bounds().
    view()->setFrame(ovui::Device::screenBounds());
    addSubview();
}

void OVADViewController::addSubview()
{
    const ovui::Rect bounds = view()->bounds();
    const float shorter = std::min(bounds.width(), bounds.height());
    const float longer = std::max(bounds.width(), bounds.height());
    // Worked example on a 375 x 667 portrait screen: shorter is 375, wc is 255, picture is (255 -
    // 4) * 2 / 3 ≈ 167.3 and hc ≈ 199.3, and the panel sits at x 60 and y (667 - 255) / 2 = 206.
    const float wc = shorter - 120;
    const float picture = (wc - 4) * 2 / 3;
    const float hc = picture + 32;
    const bool landscape = bounds.width() > bounds.height();
    // In landscape the panel is centred across the long side and kept 60 points from the top. In
    // portrait it keeps 60 points from the left and is centred down.
    const float x = landscape ? (longer - wc) / 2 : 60;
    const float y = landscape ? 60 : (bounds.height() - wc) / 2;

    m_container = ovui::View::create({x, y, wc, hc});
    m_container->setBackgroundColor(ovui::Color::black(0.8f));
    m_container->setCornerRadius(1.5f);
    m_container->setClipsToBounds(true);
    view()->addSubview(m_container);

    m_navView = ovui::View::create({0, 0, wc, 30});
    m_container->addSubview(m_navView);
    m_title = ovui::Label::create({2, 0, wc - 35, 30});
    m_title->setTextColor(OVBundleResources::colorWithHex("a3d364"));
    m_title->setFontSize(12);
    // An advert without data or without a title shows an empty label.
    m_title->setText(m_adData ? m_adData->title.value_or("") : "");
    m_navView->addSubview(m_title);

    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_close = OVBaseView::closeButton();
    // The button takes the last 35 points of the bar, 2 points in from the right, matching the
    // title's width of wc - 35.
    m_close->setFrame({wc - 35 - 2, 0, 35, 30});
    m_close->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        // keep holds the controller for the call; the cast holds because weak was taken from this
        // OVADViewController.
        if (auto keep = weak.lock())
            static_cast<OVADViewController*>(keep.get())->closeAd();
    });
    m_navView->addSubview(m_close);

    m_image = OVImageView::create({2, 30, wc - 4, picture});
    // Taps on the picture arrive only with interaction turned on; onTap then runs adDetail.
    m_image->setUserInteractionEnabled(true);
    if (m_adData && m_adData->pic)
        m_image->setImageWithString(*m_adData->pic);
    m_image->onTap = [weak](ovui::View&) {
        if (auto keep = weak.lock())
            static_cast<OVADViewController*>(keep.get())->adDetail();
    };
    m_container->addSubview(m_image);
}

void OVADViewController::adjustSize()
{
    // Before the layout exists there is nothing to recentre. Afterwards the panel keeps its size
    // and is centred in the current bounds.
    if (!m_container)
        return;
    const ovui::Rect bounds = view()->bounds();
    ovui::Rect frame = m_container->frame();
    frame.origin = {(bounds.width() - frame.width()) / 2, (bounds.height() - frame.height()) / 2};
    m_container->setFrame(frame);
}

void OVADViewController::updateWithType(int method)
{
    // When formatLocalTime gives no value, updateLastTime returns early and the stored record
    // stays as it was.
    OVAdvertTiming::updateLastTime(ADShowTime::formatLocalTime(ovui::Clock::wallNow()), method,
                           m_adData ? m_adData->url.value_or("") : "", m_position);
}

void OVADViewController::closeAd()
{
    updateWithType(ADShowTime::kClosedByButton);
    // keep holds the controller across the dismissal, which may drop the last other reference to
    // it.
    auto keep = shared_from_this();
    // Inside a navigation stack the stack is dismissed; otherwise the controller dismisses itself.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(false);
    else
        dismissViewControllerAnimated(false);
}

void OVADViewController::adDetail()
{
    // The exit is recorded before the page is made, so it is saved even when no navigation
    // controller is there to push it.
    updateWithType(ADShowTime::kClosedByDetail);
    auto page = std::make_shared<EmbeddedWebpageViewController>();
    page->setAdRequest(m_adData ? m_adData->url.value_or("") : "", m_adData ? m_adData->title.value_or("") : "");
    if (dissapearBlock)
        page->setCloseBlock(dissapearBlock);
    // Without a navigation controller no page is shown, though the exit has already been recorded.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, false);
}

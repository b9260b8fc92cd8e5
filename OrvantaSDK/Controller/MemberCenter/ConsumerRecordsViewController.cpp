/*
 * Builds the consumption-details page: a two-tab OVSegmentBar above a paging scroll view. The
 * scroll view holds the account detail list at x 0 and the consumption list one page width to its
 * right. Tapping a tab animates the scroll view to that page through the bar's index block. A
 * swipe ends in scrollViewDidEndDecelerating, which only updates the bar's look.
 * willRotateToInterfaceOrientation works out the page size from the device and orientation, then
 * resizes the bar, the scroll view and both lists while keeping the same page on screen. While the
 * page is shown, a recharge button sits on the navigation bar; it opens an amount box whose choice
 * pushes a payment page.
 */
#include "ConsumerRecordsViewController.h"

#include <algorithm>
#include <cmath>

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVChargePaymentWebVC.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVUIImageView.h"
#include "OVUIWindow.h"
#include "OrvantaAPI.h"

// ---- the tab bar ----

std::shared_ptr<OVSegmentBar> OVSegmentBar::create(const ovui::Rect& frame)
{
    std::shared_ptr<OVSegmentBar> bar(new OVSegmentBar(frame));
    bar->build();
    return bar;
}

void OVSegmentBar::build()
{
    auto background = ovui::ImageView::create(bounds());
    background->setImage(OVBaseView::stretchableImage("ovt_tab_bg_normal", 5, 5));
    m_background = background;
    addSubview(background);
    // The tab closures hold the bar weakly, since the bar owns its buttons.
    std::weak_ptr<ovui::View> weak = shared_from_this();
    // Captures by reference only for use during build. Each button's closure keeps its own copies
    // of weak and action.
    const auto tab = [&](const char* title, void (OVSegmentBar::*action)()) {
        auto button = ovui::Button::create();
        button->setFontSize(14);
        button->setTitleColor(ovui::Color::white(), ovui::ControlStateNormal);
        button->setTitle(title, ovui::ControlStateNormal);
        button->addTarget(ovui::ControlEvent::TouchUpInside, [weak, action](ovui::Button&) {
            if (auto self = weak.lock())
                (static_cast<OVSegmentBar*>(self.get())->*action)();
        });
        addSubview(button);
        return button;
    };
    m_accountDetail = tab("帐号明细", &OVSegmentBar::accountDetailTaped);
    m_orderRecord = tab("消费记录", &OVSegmentBar::orderRecordTaped);
    layoutButtons();
    // The account detail tab starts selected, without calling the index block.
    itemsStatus(m_accountDetail.get());
}

void OVSegmentBar::layoutButtons()
{
    // Each tab takes half the bar's width. This runs again after the bar is resized.
    const float half = frame().width() / 2;
    m_background->setFrame(bounds());
    m_accountDetail->setFrame({0, 0, half, frame().height()});
    m_orderRecord->setFrame({half, 0, half, frame().height()});
}

void OVSegmentBar::accountDetailTaped()
{
    itemsStatus(m_accountDetail.get());
    // A tap changes the look first and then reports the index: 0 for the left tab, 1 for the
    // right.
    if (auto block = OVSegmetBarIndexChangedBlock)
        block(0);
}

void OVSegmentBar::orderRecordTaped()
{
    itemsStatus(m_orderRecord.get());
    if (auto block = OVSegmetBarIndexChangedBlock)
        block(1);
}

void OVSegmentBar::itemsStatus(ovui::Button* button)
{
    // Any button other than the left one selects the right tab. The selected tab gets the pressed
    // image for its side and white text; the other loses its image and gets grey text.
    const bool left = button == m_accountDetail.get();
    ovui::Button& selected = left ? *m_accountDetail : *m_orderRecord;
    ovui::Button& other = left ? *m_orderRecord : *m_accountDetail;
    selected.setBackgroundImage(
        OVBaseView::stretchableImage(left ? "ovt_tab_bg_pressed_left" : "ovt_tab_bg_pressed_right", 4, 5),
        ovui::ControlStateNormal);
    selected.setTitleColor(ovui::Color::white(), ovui::ControlStateNormal);
    other.setBackgroundImage(nullptr, ovui::ControlStateNormal);
    other.setTitleColor(OVBundleResources::colorWithHex("3E3E3E"), ovui::ControlStateNormal);
    m_selected = left ? 0 : 1;
}

void OVSegmentBar::setSelectedSegmentIndex(int index)
{
    // Changes only the look and m_selected, never the index block. That way, syncing after a swipe
    // or a rotation doesn't start a scroll animation. Indices other than 0 and 1 are ignored.
    if (index == 0)
        itemsStatus(m_accountDetail.get());
    else if (index == 1)
        itemsStatus(m_orderRecord.get());
}

// ---- the page ----

ConsumerRecordsViewController::~ConsumerRecordsViewController()
{
    // A running scroll animation is cancelled and the scroll delegate closures are cleared, so
    // neither calls back after the page is gone.
    if (m_scrollAnimation)
        ovui::Animation::cancel(m_scrollAnimation);
    if (m_scrollView)
        m_scrollView->scrollDelegate = {};
}

void ConsumerRecordsViewController::viewDidLoad()
{
    MemberTableItemViewController::viewDidLoad();
    setTitle("消费明细");
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // Closures reach the page through this weak lock, so the views the page owns never keep it
    // alive.
    const auto self = [weak]() { return std::static_pointer_cast<ConsumerRecordsViewController>(weak.lock()); };

    // Built here, but placed on the navigation bar in viewWillAppear.
    m_rechargeItem = ovui::Button::create({0, 0, 55, 28});
    m_rechargeItem->setBackgroundImage(OVBaseView::stretchableImage("ovt_top-up_btn", 4, 5), ovui::ControlStateNormal);
    m_rechargeItem->setBackgroundImage(OVBaseView::stretchableImage("ovt_top-up_btn_pressed", 4, 5),
                                       ovui::ControlStateHighlighted);
    m_rechargeItem->setTitle("充值", ovui::ControlStateNormal);
    m_rechargeItem->setFontSize(12);
    m_rechargeItem->setTitleColor(OVBundleResources::colorWithHex("3E3E3E"), ovui::ControlStateNormal);
    m_rechargeItem->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->rechargeButtonTaped();
    });

    const float width = view()->bounds().width();
    m_segmentBar = OVSegmentBar::create({7, 9, width - 14, 30});
    m_segmentBar->setOVSegmetBarIndexChangedBlock([self](int index) {
        auto s = self();
        if (!s)
            return;
        ovui::ScrollView* scroll = s->m_scrollView.get();
        // Animates from wherever the scroll view is now to the tab's page. Example: with width
        // 320, tapping the right tab from x 0 moves to 320, passing 160 at t=0.5. A tap during an
        // animation cancels it and starts again from the current offset.
        const float from = scroll->contentOffset().x;
        const float to = index * scroll->frame().width();
        std::weak_ptr<ovui::View> weakScroll = s->m_scrollView;
        if (s->m_scrollAnimation)
            ovui::Animation::cancel(s->m_scrollAnimation);
        s->m_scrollAnimation = ovui::Animation::run(kTabSeconds, [weakScroll, from, to](float t) {
            // The animation holds the scroll view weakly and does nothing once it is gone.
            if (auto held = weakScroll.lock())
                static_cast<ovui::ScrollView*>(held.get())->setContentOffset({from + (to - from) * t, 0});
        });
    });
    view()->addSubview(m_segmentBar);

    // The scroll view starts 9 below the bar and fills the rest of the view's height.
    const float top = m_segmentBar->frame().maxY() + 9;
    m_scrollView = ovui::ScrollView::create({0, top, width, view()->bounds().height() - top});
    m_scrollView->setPagingEnabled(true);
    m_scrollView->scrollDelegate.didEndDecelerating = [self](ovui::ScrollView&) {
        if (auto s = self())
            s->scrollViewDidEndDecelerating();
    };
    view()->addSubview(m_scrollView);
    const ovui::Rect page = m_scrollView->bounds();
    m_accountDetailView = AccountDetailView::create({0, 0, page.width(), page.height()});
    m_scrollView->addSubview(m_accountDetailView);
    m_recordView = ConsumerRecordView::create({width, 0, page.width(), page.height()});
    m_scrollView->addSubview(m_recordView);
    // Two pages side by side: the content is as wide as the records list's right edge, twice the
    // page width.
    m_scrollView->setContentSize({m_recordView->frame().maxX(), page.height()});
    // Sizes everything for the current orientation straight away.
    willRotateToInterfaceOrientation(static_cast<int>(ovui::Device::orientation()), 1.0);
}

void ConsumerRecordsViewController::viewWillAppear(bool animated)
{
    MemberTableItemViewController::viewWillAppear(animated);
    // Lays the page out again, since the orientation may have changed while another page was
    // shown.
    willRotateToInterfaceOrientation(static_cast<int>(ovui::Device::orientation()), 1.0);
    ovui::NavigationController* navigation = navigationController();
    if (navigation)
        navigation->setNavigationBarHidden(false, false);
    ovui::View* bar = navigation ? navigation->navigationBar() : nullptr;
    if (bar && m_rechargeItem) {
        // The recharge button sits 8 from the bar's right edge and 8 from its top, 55 by 28.
        // viewWillDisappear takes it off the bar again.
        m_rechargeItem->setFrame({bar->frame().width() - 63, 8, 55, 28});
        bar->addSubview(m_rechargeItem);
    }
}

void ConsumerRecordsViewController::viewWillDisappear(bool animated)
{
    MemberTableItemViewController::viewWillDisappear(animated);
    if (m_rechargeItem)
        m_rechargeItem->removeFromSuperview();
    // The navigation bar is hidden again when the page goes away.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

int ConsumerRecordsViewController::pageOnScreen() const
{
    const float width = m_scrollView ? m_scrollView->frame().width() : 0;
    // Truncates the offset to a whole page: offset 480 with width 320 gives 1, and mid-swipe at
    // 300 still gives 0. A zero-width or absent scroll view gives 0.
    return width > 0 ? static_cast<int>(std::trunc(m_scrollView->contentOffset().x / width)) : 0;
}

void ConsumerRecordsViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    if (!m_scrollView)
        return;
    // An amount box that is still shown is resized too.
    if (auto box = m_inputAmountBox.lock())
        box->adjustSize();
    // The page index is read before any frame changes, so the same page is shown after the resize.
    const int index = pageOnScreen();
    m_segmentBar->setSelectedSegmentIndex(index);

    // The kit's frames follow the orientation: the page is as wide as the window's side across.
    float width = 0;
    float height = 0;
    ovui::NavigationController* navigation = navigationController();
    // On a pad with a navigation controller, the page takes the navigation view's width and its
    // height less 112 (20, 44 and 48).
    if (ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad && navigation) {
        const ovui::Rect f = navigation->view()->frame();
        width = f.width();
        height = f.height() - 20 - 44 - 48;
    } else {
        ovui::Window* key = ovui::Window::keyWindow();
        const ovui::Rect f = key ? key->rootView()->frame() : ovui::Device::screenBounds();
        const float longer = std::max(f.width(), f.height());
        const float shorter = std::min(f.width(), f.height());
        // Otherwise the longer and shorter sides come from the window's root frame, or from the
        // screen bounds when there is no key window. Example: with 320 by 568, orientation 3 or 4
        // gives a page 568 wide and 220 high (320 - 100). Any other orientation gives 320 wide and
        // 456 high (568 - 112).
        if (orientation == 3 || orientation == 4) {
            width = longer;
            height = shorter - 20 - 32 - 48;
        } else {
            width = shorter;
            height = longer - 20 - 44 - 48;
        }
    }
    // The lists, the scroll view and the bar follow the page's width.
    ovui::Rect scroll = m_scrollView->frame();
    scroll.size.width = width;
    scroll.size.height = height;
    m_scrollView->setFrame(scroll);
    ovui::Rect bar = m_segmentBar->frame();
    bar.size.width = width - 14;
    m_segmentBar->setFrame(bar);
    // The tab buttons are laid out again for the new bar width.
    m_segmentBar->layoutButtons();
    m_accountDetailView->setFrame({0, 0, width, height});
    m_recordView->setFrame({width, 0, width, height});
    if (m_accountDetailView->tableView())
        m_accountDetailView->tableView()->setFrame({0, 0, width, height});
    if (m_recordView->tableView())
        m_recordView->tableView()->setFrame({0, 0, width, height});
    // Content size and offset are set last, so the offset lands on the page index read above, at
    // the new width.
    m_scrollView->setContentSize({2 * width, height});
    m_scrollView->setContentOffset({width * index, 0});
}

void ConsumerRecordsViewController::scrollViewDidEndDecelerating()
{
    // After a swipe, the bar follows the page now shown.
    m_segmentBar->setSelectedSegmentIndex(pageOnScreen());
}

void ConsumerRecordsViewController::backButtonTaped()
{
    if (ovui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ConsumerRecordsViewController::rechargeButtonTaped()
{
    ovui::NavigationController* navigation = navigationController();
    // The box goes on the navigation bar's superview when there is one, so it spans the bar as
    // well; otherwise it goes on the page's own view. With no host at all, nothing is shown.
    ovui::View* host = navigation && navigation->navigationBar() ? navigation->navigationBar()->superview() : view();
    if (!host)
        return;
    auto box = AmountInputBoxCustomView::create(host->bounds());
    // Kept weakly so a rotation can resize the box while it is shown.
    m_inputAmountBox = box;
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // The chosen amount becomes a recharge request, loaded in a payment web page pushed on this
    // page's navigation controller. Nothing happens once the page or its navigation controller is
    // gone.
    box->setPushBlock([weak](const std::string& amount) {
        auto self = weak.lock();
        ovui::NavigationController* nav = self ? self->navigationController() : nullptr;
        if (!nav)
            return;
        auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney(amount));
        page->setIsDisplayBackButton(true);
        page->setPaymentType(0);
        nav->pushViewController(page, true);
    });
    std::weak_ptr<ovui::View> weakBox = box;
    // When it disappears, the box takes itself off its host.
    box->setDisappearBlock([weakBox](bool) {
        if (auto b = weakBox.lock()) {
            if (ovui::View* parent = b->superview())
                parent->sendSubviewToBack(b.get());
            b->removeFromSuperview();
        }
    });
    host->addSubview(box);
    // The box is shown only after it has been added to the host.
    box->boxShow();
}

/*
 * Drives the pull-to-refresh view and the load-more pager from the scroll events the owner
 * forwards. While a drag goes on, exScrollViewDidScroll sets the refresh indicator from the pull
 * depth and, near the content's end, moves the pager there and asks the delegate for the next
 * page; a release past the refresh distance makes the refresh view run startRefresh.
 * dataSourceDidFinishedRequesting stops both views and lets the insets fall back to zero.
 * m_requestType records which request runs, and while m_networkConnected is false both views stay
 * hidden.
 */
#include "UIExtendedTableView.h"

#include <cmath>
#include <ctime>

#include "OVNotificationCenter.h"
#include "OVStoreFile.h"
#include "OVUIAnimation.h"

namespace {

// One value for every list: each setUp overwrites it, and setPagerState(2) applies it to whichever
// list calls.
ovui::EdgeInsets s_inset;

// "MM/dd/yyyy hh:mm:a" in local time, the morning and afternoon marks in Chinese.
std::string formatLastUpdate(double wallSeconds)
{
    const time_t t = static_cast<time_t>(std::floor(wallSeconds));
    tm local{};
    localtime_r(&t, &local);
    // Midnight shows as 12 with the morning mark, and 13:05 shows as 01:05 with the afternoon
    // mark.
    int hour = local.tm_hour % 12;
    if (hour == 0)
        hour = 12;
    char text[64];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour, local.tm_min, local.tm_hour < 12 ? "上午" : "下午");
    return std::string("最后更新: ") + text;
}

}  // namespace

std::shared_ptr<UIExtendedTableView> UIExtendedTableView::create(const ovui::Rect& frame)
{
    std::shared_ptr<UIExtendedTableView> table(new UIExtendedTableView(frame));
    table->setUp();
    return table;
}

UIExtendedTableView::UIExtendedTableView(const ovui::Rect& frame) : ovui::TableView(frame) {}

UIExtendedTableView::~UIExtendedTableView()
{
    // The note handler from setUp captures this raw, so it must be removed before the table goes.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

ovui::EdgeInsets UIExtendedTableView::sharedInset()
{
    return s_inset;
}

void UIExtendedTableView::setUp()
{
    OVNotificationCenter::defaultCenter()->addObserver(this, kReachabilityChangedNotification,
                                                       [this](const OVNotification&) { networkStatusChanged(); });
    s_inset = contentInset();
    s_inset.bottom += kPagerHeight;

    m_refreshView = PullRefreshView::create(0, true);
    m_refreshView->setBodyColor(ovui::Color::rgb(255, 119, 37));
    m_refreshView->setSkinColor(ovui::Color::clear());
    m_refreshView->setLineWidth(1);
    m_refreshView->setShadowBlur(4);
    m_refreshView->setShadowColor(ovui::Color::clear());
    m_refreshView->setFrame({0, 0, frame().width(), 0});
    // The table owns the refresh view, so the callback holds the table weakly; once the table is
    // gone a started refresh calls nothing.
    std::weak_ptr<ovui::View> weak = self();
    m_refreshView->onStartRefresh = [weak](PullRefreshView&) {
        if (auto table = weak.lock())
            static_cast<UIExtendedTableView*>(table.get())->startRefresh();
    };
    addSubview(m_refreshView);

    // Out of sight above the content until a page is asked for.
    m_pagerView = NetWorkWorkingView::create({0, -frame().height(), frame().width(), kPagerHeight});
    addSubview(m_pagerView);
    addSubview(m_refreshView);  // above the pager

    setHeaderState(1);
    setBackgroundColor(ovui::Color::clear());
}

void UIExtendedTableView::startRefresh()
{
    std::shared_ptr<UIExtendedTableViewDelegate> delegate = m_delegate.lock();
    if (!delegate)
        return;
    m_requestType = RequestRefresh;
    delegate->extendedTableDidTriggerRefresh(*this);
}

void UIExtendedTableView::setSupportRefresh(bool on)
{
    m_supportRefresh = on;
    m_refreshView->setHidden(!on);
}

void UIExtendedTableView::setSupportPager(bool on)
{
    m_supportPager = on;
    m_pagerView->setHidden(!on);
}

void UIExtendedTableView::exScrollViewDidScroll(ovui::ScrollView& list)
{
    if (!m_networkConnected) {
        m_pagerView->setHidden(true);
        m_refreshView->setHidden(true);
        return;
    }
    // The delegate may let go of the list from its own callbacks.
    std::shared_ptr<ovui::View> keep = self();
    const float y = list.contentOffset().y;
    // trunc drops the fraction, so a pull under one point (y = -0.5) is not forwarded.
    if (std::trunc(y) < 0 && m_supportRefresh)
        m_refreshView->scrollViewDidScroll(list);
    // The rest, the top-inset reset included, runs only while the finger is on the list.
    if (!list.isDragging())
        return;
    std::shared_ptr<UIExtendedTableViewDelegate> delegate = m_delegate.lock();
    if (!(delegate && delegate->extendedTableDataSourceIsRequesting(*this))) {
        if (m_supportRefresh && y < 0) {
            // A pull shallower than 65 points keeps state 1, a deeper one starts the indicator
            // with state 2, and exactly -65 leaves the state as it was; none of this happens while
            // the delegate reports a request running.
            if (y > -kRefreshDistance)
                setHeaderState(1);
            else if (y < -kRefreshDistance)
                setHeaderState(2);
        }
        if (m_supportPager && y > list.contentSize().height - list.frame().height() + 10) {
            const float contentHeight = list.contentSize().height;
            const float maxOffset = contentHeight - list.bounds().height();
            const ovui::Rect pager = m_pagerView->frame();
            // A shown pager already below the content end hides again once the list is back near
            // its top (y under 10); otherwise the pager moves to the content end and shows.
            if (!m_pagerView->isHidden() && pager.y() > contentHeight) {
                if (y < 10)
                    m_pagerView->setHidden(true);
            } else {
                m_pagerView->setFrame({0, contentHeight, pager.width(), pager.height()});
                m_pagerView->setHidden(false);
            }
            // With content 1000 high and a 600-high list, the outer check needs y above 410 and
            // this one needs y above 200, so each scroll event of such a drag asks for the next
            // page until the delegate reports a request running.
            if (y > 0 && y > maxOffset - 200 && m_supportPager) {
                if (delegate)
                    delegate->extendedTableDidTriggerLoadNextPage(*this);
                setPagerState(2);
                m_requestType = RequestNextPage;
            } else {
                setPagerState(1);
            }
        }
    }
    ovui::EdgeInsets inset = list.contentInset();
    if (inset.top != 0) {
        inset.top = 0;
        list.setContentInset(inset);
    }
}

void UIExtendedTableView::exScrollViewDidEndDragging(ovui::ScrollView& list)
{
    if (!m_networkConnected) {
        m_pagerView->setHidden(true);
        m_refreshView->setHidden(true);
        return;
    }
    std::shared_ptr<ovui::View> keep = self();
    if (std::trunc(list.contentOffset().y) < 0 && m_supportRefresh)
        m_refreshView->scrollViewDidEndDraging(list);
    if (std::shared_ptr<UIExtendedTableViewDelegate> delegate = m_delegate.lock())
        delegate->extendedTableDataSourceIsRequesting(*this);
}

void UIExtendedTableView::dataSourceDidFinishedRequesting(ovui::ScrollView& list)
{
    // Then the list's inset shrinks linearly to zero over kFinishSeconds (a top of 40 is 20 at t =
    // 0.5). The list is held weakly, so an animation that outlives it does nothing.
    m_refreshView->endRefresh();
    const ovui::EdgeInsets from = list.contentInset();
    std::weak_ptr<ovui::View> weakList = list.self();
    ovui::Animation::run(kFinishSeconds, [weakList, from](float t) {
        auto held = weakList.lock();
        if (!held)
            return;
        const float k = 1 - t;
        static_cast<ovui::ScrollView*>(held.get())
            ->setContentInset({from.top * k, from.left * k, from.bottom * k, from.right * k});
    });
    // The pager is put back above the content, hidden, only after a refresh or next-page request;
    // the request type is cleared in every case.
    if (m_requestType == RequestNextPage || m_requestType == RequestRefresh) {
        if (m_requestType == RequestNextPage)
            setPagerState(1);
        else
            setHeaderState(1);
        const ovui::Rect pager = m_pagerView->frame();
        m_pagerView->setFrame({pager.x(), -frame().height(), pager.width(), pager.height()});
        m_pagerView->setHidden(true);
    }
    m_requestType = RequestNone;
}

void UIExtendedTableView::dataSourceDidFinishedRequesting()
{
    m_requestType = RequestNone;
    m_pagerView->setHidden(true);
    sendSubviewToBack(m_pagerView.get());
    // Unlike the overload, this clears the table's own inset at once and does not end the refresh
    // view.
    setContentInset({});
}

void UIExtendedTableView::setHeaderState(int state)
{
    switch (state) {
    case 2: m_refreshView->activityIndicator()->startAnimating(); break;
    case 1:
        m_refreshView->activityIndicator()->stopAnimating();
        updateDataSourceUpdatedTime();
        break;
    case 0: m_refreshView->activityIndicator()->stopAnimating(); break;
    default: break;
    }
}

void UIExtendedTableView::setPagerState(int state)
{
    if (!m_supportPager) {
        m_pagerView->setHidden(true);
        return;
    }
    m_pagerView->setHidden(false);
    switch (state) {
    case 2:
        m_pagerView->show();
        setContentInset(s_inset);
        break;
    case 0:
    case 1:
    case 3: m_pagerView->hide(); break;
    default: break;
    }
}

void UIExtendedTableView::updateDataSourceUpdatedTime()
{
    std::shared_ptr<UIExtendedTableViewDelegate> delegate = m_delegate.lock();
    const std::optional<double> date = delegate ? delegate->extendedTableDataSourceLastUpdate(*this) : std::nullopt;
    // Without a delegate or a date the text is emptied, and the stored value is left as it was.
    if (!date) {
        m_lastUpdate.clear();
        return;
    }
    m_lastUpdate = formatLastUpdate(*date);
    OVStoreFile::defaults().setValue(kLastRefreshKey, m_lastUpdate);
}

void UIExtendedTableView::networkStatusChanged()
{
    // The note's content is not read: any change note counts as connected, and only
    // setNetworkConnected sets the flag false.
    m_networkConnected = true;
    if (m_supportRefresh)
        m_refreshView->setHidden(false);
    m_pagerView->setHidden(!m_supportPager);
}

void UIExtendedTableView::firstRefreshTable()
{
    m_refreshView->drop()->setHidden(true);
    m_refreshView->activityIndicator()->startAnimating();
    // The 40-point top inset holds the list open for the indicator until the next drag scroll
    // event resets it.
    setContentInset({kPagerHeight, 0, 0, 0});
}

void UIExtendedTableView::extendTableViewDidEndDecelerating(ovui::ScrollView&)
{
    std::shared_ptr<UIExtendedTableViewDelegate> delegate = m_delegate.lock();
    if (delegate && (!delegate->extendedTableDataSourceIsRequesting(*this) || m_requestType == RequestRefresh))
        m_pagerView->setHidden(true);
}

/*
 * Runs the notice strip. `build` makes a paged scroll view and a close button, sends the
 * notice-list request and listens for one tagged answer. `initWithNotices` lays out one
 * `NoticeView` per page; with two or more notices the content has n + 2 pages, and `checkWrap`
 * jumps from page 0 to page n and from page n + 1 to page 1. A one-shot timer starts a repeating
 * one that moves the offset one page down each time it fires. Drags pause that timer through its
 * fire date, and `closeNotice` or the destructor invalidates both timers.
 */
#include "NoticeScrollView.h"

#include <cmath>

#include "OVBaseView.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

std::shared_ptr<NoticeScrollView> NoticeScrollView::initWithFrame(const ovui::Rect& frame)
{
    // `build` needs the shared pointer to own the strip first, because its handlers hold `self()`
    // weakly.
    std::shared_ptr<NoticeScrollView> strip(new NoticeScrollView(frame));
    strip->build();
    return strip;
}

NoticeScrollView::~NoticeScrollView()
{
    // Stops listening, stops both timers and clears the scroll delegate, so no callback can reach
    // a destroyed strip.
    OrvantaAPI::clearListener(this);
    if (m_start)
        m_start->invalidate();
    if (m_timer)
        m_timer->invalidate();
    if (m_scroll)
        m_scroll->scrollDelegate = {};
}

void NoticeScrollView::build()
{
    setBackgroundColor(ovui::Color::black(0.8f));
    setCornerRadius(1.5f);
    setClipsToBounds(true);

    m_scroll = ovui::ScrollView::create({0, 0, frame().width(), frame().height()});
    // Paging makes each drag come to rest on a whole notice page.
    m_scroll->setPagingEnabled(true);
    std::weak_ptr<ovui::View> weak = self();
    // Gives the strip, or null once it is gone, so every handler can do nothing after destruction.
    auto strip = [weak]() { return std::static_pointer_cast<NoticeScrollView>(weak.lock()); };
    // The wrap check runs both while scrolling and after deceleration, so the end pages are
    // swapped wherever the scroll stops.
    m_scroll->scrollDelegate.didScroll = [strip](ovui::ScrollView&) {
        if (auto s = strip())
            s->checkWrap();
    };
    m_scroll->scrollDelegate.didEndDecelerating = [strip](ovui::ScrollView&) {
        if (auto s = strip())
            s->checkWrap();
    };
    // A drag pauses the timer. Nothing in the strip restarts it; the host calls `timerStart`.
    m_scroll->scrollDelegate.willBeginDragging = [strip](ovui::ScrollView&) {
        if (auto s = strip())
            s->timerPause();
    };
    addSubview(m_scroll);

    m_close = OVBaseView::closeButton();
    m_close->setFrame({frame().width() - 30, 3, 30, 20});
    m_close->addTarget(ovui::ControlEvent::TouchUpInside, [strip](ovui::Button&) {
        if (auto s = strip())
            s->closeNotice();
    });
    m_close->setEnlargeEdge(5, 10, 10, 10);
    addSubview(m_close);

    OrvantaAPI::systemNoticesList();
    OVRequestBoxes::listenTag(OrvantaAPITagSystemNotices, this, &NoticeScrollView::systemNoticeListResponse);
}

void NoticeScrollView::systemNoticeListResponse(const OVNotification& note)
{
    // Listening stops before the answer is checked, so exactly one answer is handled, even a
    // failed one.
    OrvantaAPI::clearlistenTag(OrvantaAPITagSystemNotices, this);
    // On a failed answer the strip stays hidden, as the login screen created it.
    if (!OrvantaAPI::isSuccessNotification(note))
        return;
    m_notices = OVSystemNoticeInfo::noticesOfAnswer(OrvantaAPI::responseOf(note));
    if (!m_notices.empty()) {
        setHidden(false);
        initWithNotices(m_notices);
    } else {
        removeFromSuperview();
    }
}

void NoticeScrollView::initWithNotices(const std::vector<OVSystemNoticeInfoPtr>& notices)
{
    // Removes boxes from an earlier fill, so filling the strip again does not stack pages.
    while (!m_scroll->subviews().empty())
        m_scroll->subviews().back()->removeFromSuperview();
    const size_t n = notices.size();
    m_count = n;
    const float w = m_scroll->frame().width();
    const float h = m_scroll->frame().height();
    // For n = 3 and h = 80, the content is 400 tall and the offset starts at 80, which is page 1.
    m_scroll->setContentSize({w, n <= 1 ? h : static_cast<float>(n + 2) * h});
    m_scroll->setContentOffset({0, h});
    // With a single notice the content is one page, so the offset goes back to 0.
    if (n == 1)
        m_scroll->setContentOffset({0, 0});
    const std::vector<size_t> tags = ovNoticePageTags(n);
    for (size_t k = 0; k < tags.size(); ++k) {
        auto box = NoticeView::create({0, static_cast<float>(k) * h, w, h});
        box->setSignTag(tags[k]);
        // Tags are 1-based, so each must lie between 1 and n to index `notices`.
        box->setNoticeData(notices[tags[k] - 1]);
        m_scroll->addSubview(box);
    }
    // A single notice gets no timers.
    if (n >= 2) {
        std::weak_ptr<ovui::View> weak = self();
        m_start = ovui::Timer::scheduled(kStartDelay, false, [weak](ovui::Timer&) {
            if (auto s = weak.lock())
                static_cast<NoticeScrollView*>(s.get())->animate();
        });
    }
}

void NoticeScrollView::animate()
{
    // The finished one-shot timer is dropped and replaced by the repeating 6-second timer.
    m_start.reset();
    std::weak_ptr<ovui::View> weak = self();
    m_timer = ovui::Timer::scheduled(kInterval, true, [weak](ovui::Timer&) {
        if (auto s = weak.lock())
            static_cast<NoticeScrollView*>(s.get())->animationTimerDidFired();
    });
}

void NoticeScrollView::animationTimerDidFired()
{
    const float h = m_scroll->frame().height();
    // Does nothing for one notice or a strip with no height.
    if (h <= 0 || m_notices.size() <= 1)
        return;
    // `ceil` rounds a partly scrolled offset up. With h = 80, an offset of 100 gives page 2 and a
    // move to 240; a resting offset of 80 gives 160.
    const int page = static_cast<int>(std::ceil(m_scroll->contentOffset().y / h));
    m_scroll->setContentOffset({0, static_cast<float>(page + 1) * h}, true);
}

void NoticeScrollView::checkWrap()
{
    const float h = m_scroll->frame().height();
    if (m_count <= 1 || h <= 0)
        return;
    // The division truncates. For n = 3 and h = 80, offsets 0–79 jump to 240 (page 3), and offsets
    // from 320 (q = 4) jump to 80 (page 1).
    const long q = static_cast<long>(m_scroll->contentOffset().y / h);
    if (q == 0)
        m_scroll->setContentOffset({0, static_cast<float>(m_count) * h});
    else if (q == static_cast<long>(m_count) + 1)
        m_scroll->setContentOffset({0, h});
}

void NoticeScrollView::timerStart()
{
    if (m_timer)
        m_timer->setFireDate(ovui::Timer::kDistantPast);
}

void NoticeScrollView::timerPause()
{
    if (m_timer)
        m_timer->setFireDate(ovui::Timer::kDistantFuture);
}

void NoticeScrollView::closeNotice()
{
    // A start still pending would make a timer for a strip that is gone.
    if (m_start) {
        m_start->invalidate();
        m_start.reset();
    }
    timerPause();
    // The timer is paused first, then invalidated and dropped only if it is still valid.
    if (m_timer && m_timer->isValid()) {
        m_timer->invalidate();
        m_timer.reset();
    }
    removeFromSuperview();
}

NoticeView* NoticeScrollView::pageView(size_t page) const
{
    // Pages were laid out at y = k × height, so the box whose y matches is the one on that page.
    for (const ovui::ViewPtr& child : m_scroll->subviews())
        if (auto* box = dynamic_cast<NoticeView*>(child.get()))
            if (box->frame().y() == static_cast<float>(page) * m_scroll->frame().height())
                return box;
    return nullptr;
}

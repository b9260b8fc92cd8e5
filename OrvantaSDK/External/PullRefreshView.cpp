/*
 * Draws a pull-to-refresh header driven by a scroll list's callbacks. scrollViewDidScroll resizes
 * the view to the pulled gap and places the drop and the busy indicator. scrollViewDidEndDraging
 * starts a refresh once the pull passes kRefreshDistance. endRefresh, called by the owner after
 * onStartRefresh, restores the inset. The list is remembered weakly between these calls.
 */
#include "PullRefreshView.h"

#include <algorithm>
#include <cmath>

#include "OVUIAnimation.h"

std::shared_ptr<PullRefreshView> PullRefreshView::create(float upInset, bool missWhenGoingBack)
{
    return std::shared_ptr<PullRefreshView>(new PullRefreshView(upInset, missWhenGoingBack));
}

PullRefreshView::PullRefreshView(float upInset, bool missWhenGoingBack)
    : ovui::View({0, 0, 320, 0}), m_upInset(upInset), m_missWhenGoingBack(missWhenGoingBack)
{
    setClipsToBounds(true);
    m_drop = ovui::View::create({0, 0, kDropWidth, 0});
    m_drop->setBackgroundColor(m_bodyColor);
    m_drop->setCornerRadius(kDropWidth / 2);
    m_drop->setBorder(m_lineWidth, m_skinColor);
    m_drop->setHidden(true);
    addSubview(m_drop);
    m_busy = ovui::ActivityIndicator::create({0, 0, 20, 20});
    addSubview(m_busy);
}

void PullRefreshView::setBodyColor(const ovui::Color& color)
{
    m_bodyColor = color;
    m_drop->setBackgroundColor(color);
}

void PullRefreshView::setSkinColor(const ovui::Color& color)
{
    m_skinColor = color;
    m_drop->setBorder(m_lineWidth, color);
}

void PullRefreshView::setLineWidth(float width)
{
    m_lineWidth = width;
    m_drop->setBorder(width, m_skinColor);
}

void PullRefreshView::layoutDrop(float pulled)
{
    const float width = frame().width();
    // The drop hangs from the top of the pulled area and stretches up to the refresh distance.
    const float height = std::clamp(pulled - 10, kDropWidth, kRefreshDistance);
    m_drop->setFrame({(width - kDropWidth) / 2, 5, kDropWidth, height});
    m_busy->setFrame({(width - 20) / 2, std::max(0.f, (std::min(pulled, kLoadingHeight) - 20) / 2), 20, 20});
}

void PullRefreshView::scrollViewDidScroll(ovui::ScrollView& list)
{
    m_list = list.self();
    // Measures the pull beyond the resting position: an offset y of -80 with an inset of 64 gives
    // 16.
    const float pulled = -list.contentOffset().y - m_upInset;
    if (pulled <= 0) {
        setFrame({0, -m_upInset, list.frame().width(), 0});
        m_drop->setHidden(true);
        // Returning to rest clears the missed state, so the next pull shows the drop again.
        m_missed = false;
        m_lastPull = 0;
        return;
    }
    setFrame({0, list.contentOffset().y, list.frame().width(), pulled});
    layoutDrop(pulled);
    if (m_loading) {
        m_drop->setHidden(true);
    } else {
        // When m_missWhenGoingBack is set, pulling back while still dragging hides the drop for
        // the rest of this pull.
        if (m_missWhenGoingBack && list.isDragging() && pulled < m_lastPull)
            m_missed = true;
        m_drop->setHidden(m_missed);
    }
    m_lastPull = pulled;
}

void PullRefreshView::scrollViewDidEndDraging(ovui::ScrollView& list)
{
    m_list = list.self();
    const float pulled = -list.contentOffset().y - m_upInset;
    // The pull must be strictly greater than kRefreshDistance, and a second release while loading
    // does nothing.
    if (m_loading || pulled <= kRefreshDistance)
        return;
    m_loading = true;
    m_drop->setHidden(true);
    m_busy->startAnimating();
    // The list settles with the busy indicator in sight until the refresh ends.
    ovui::EdgeInsets inset = list.contentInset();
    inset.top = m_upInset + kLoadingHeight;
    list.setContentInset(inset);
    // Holds a strong reference so the view outlives the callback, even if the owner drops its own
    // reference.
    std::shared_ptr<ovui::View> keep = self();
    if (onStartRefresh)
        onStartRefresh(*this);
}

void PullRefreshView::endRefresh()
{
    // The indicator is stopped even when no refresh is running.
    m_busy->stopAnimating();
    if (!m_loading)
        return;
    m_loading = false;
    m_missed = false;
    auto list = std::dynamic_pointer_cast<ovui::ScrollView>(m_list.lock());
    if (!list)
        return;
    ovui::EdgeInsets inset = list->contentInset();
    inset.top = m_upInset;
    list->setContentInset(inset);
    // Scrolls back, animated, only if the list still sits above the resting position.
    if (list->contentOffset().y < -m_upInset)
        list->setContentOffset({list->contentOffset().x, -m_upInset}, true);
}

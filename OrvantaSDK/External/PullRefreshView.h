// The pull-to-refresh view that sits above a list's first row: an orange drop that stretches as
// the list is pulled down and, when the list is let go more than kRefreshDistance points past
// its top, a busy indicator while the owner refreshes. The owner forwards the list's scroll and
// drag-end events and ends the refresh; the view tells its delegate when a refresh starts.
#pragma once

#include <functional>
#include <memory>

#include "OVUIActivityIndicator.h"
#include "OVUIScrollView.h"

class PullRefreshView : public ovui::View {
public:
    static constexpr float kRefreshDistance = 65;
    // How much of the list stays pulled down while a refresh runs.
    static constexpr float kLoadingHeight = 40;
    static constexpr float kDropWidth = 30;

    // upInset: the list's own top inset, which the view keeps free. missWhenGoingBack: the drop
    // vanishes as soon as a pull turns back before reaching the refresh distance.
    static std::shared_ptr<PullRefreshView> create(float upInset, bool missWhenGoingBack);
    const char* className() const override { return "PullRefreshView"; }

    // Runs when a refresh starts (the view holds it; capture the owner weakly).
    std::function<void(PullRefreshView&)> onStartRefresh;

    // The drop's look.
    void setBodyColor(const ovui::Color& color);
    const ovui::Color& bodyColor() const { return m_bodyColor; }
    void setSkinColor(const ovui::Color& color);
    const ovui::Color& skinColor() const { return m_skinColor; }
    void setLineWidth(float width);
    float lineWidth() const { return m_lineWidth; }
    void setShadowBlur(float blur) { m_shadowBlur = blur; }
    float shadowBlur() const { return m_shadowBlur; }
    void setShadowColor(const ovui::Color& color) { m_shadowColor = color; }
    const ovui::Color& shadowColor() const { return m_shadowColor; }
    float upInset() const { return m_upInset; }
    bool missWhenGoingBack() const { return m_missWhenGoingBack; }

    // The list moved: the view covers what the pull shows and the drop follows it.
    void scrollViewDidScroll(ovui::ScrollView& list);
    // The list was let go: past the refresh distance a refresh starts.
    void scrollViewDidEndDraging(ovui::ScrollView& list);
    // The refresh has ended: the busy indicator stops and the list goes back to its top.
    void endRefresh();
    bool isLoading() const { return m_loading; }

    ovui::ActivityIndicator* activityIndicator() const { return m_busy.get(); }
    ovui::View* drop() const { return m_drop.get(); }

protected:
    PullRefreshView(float upInset, bool missWhenGoingBack);

private:
    void layoutDrop(float pulled);

    float m_upInset;
    bool m_missWhenGoingBack;
    bool m_loading = false;
    bool m_missed = false;
    float m_lastPull = 0;
    ovui::Color m_bodyColor = ovui::Color::rgb(255, 119, 37);
    ovui::Color m_skinColor = ovui::Color::white();
    float m_lineWidth = 1;
    float m_shadowBlur = 4;
    ovui::Color m_shadowColor = ovui::Color::black(0.5f);
    std::shared_ptr<ovui::View> m_drop;
    std::shared_ptr<ovui::ActivityIndicator> m_busy;
    std::weak_ptr<ovui::View> m_list;
};

// The package's list with pull-down-to-refresh above its first row and load-more paging below
// its last. The owning screen is its delegate: the list tells it when the player asks for fresh
// data or the next page and asks it whether a request runs; the screen forwards the list's
// scroll events and reports the end of each request. The delegate is not owned: once it is
// gone the list calls nothing more.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "NetWorkWorkingView.h"
#include "OVUITableView.h"
#include "PullRefreshView.h"

// The network monitor's change note; the list shows its refresh and paging views again on it.
inline constexpr const char kReachabilityChangedNotification[] = "kNetworkReachabilityChangedNotification";

class UIExtendedTableView;

class UIExtendedTableViewDelegate {
public:
    virtual ~UIExtendedTableViewDelegate() = default;
    virtual void extendedTableDidTriggerRefresh(UIExtendedTableView& table) = 0;
    virtual void extendedTableDidTriggerLoadNextPage(UIExtendedTableView& table) = 0;
    virtual bool extendedTableDataSourceIsRequesting(UIExtendedTableView& table) = 0;
    // The wall time (seconds since 1970) of the data's last update, or none.
    virtual std::optional<double> extendedTableDataSourceLastUpdate(UIExtendedTableView&) { return std::nullopt; }
};

class UIExtendedTableView : public ovui::TableView {
public:
    static constexpr float kPagerHeight = 40;
    static constexpr float kRefreshDistance = 65;
    static constexpr double kFinishSeconds = 0.3;
    static constexpr const char* kLastRefreshKey = "extendedTable_LastRefresh";

    enum RequestType { RequestNone = 0, RequestRefresh = 1, RequestNextPage = 2 };

    static std::shared_ptr<UIExtendedTableView> create(const ovui::Rect& frame);
    ~UIExtendedTableView() override;
    const char* className() const override { return "UIExtendedTableView"; }

    // The inset every list stores when it is made (its own, the bottom grown by the pager's
    // height) and applies while it loads a page; the most recently made list's value.
    static ovui::EdgeInsets sharedInset();

    void setExtendedDelegate(std::weak_ptr<UIExtendedTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIExtendedTableViewDelegate> extendedDelegate() const { return m_delegate.lock(); }
    void setSupportRefresh(bool on);
    bool supportRefresh() const { return m_supportRefresh; }
    void setSupportPager(bool on);
    bool supportPager() const { return m_supportPager; }
    void setRequestType(int type) { m_requestType = type; }
    int requestType() const { return m_requestType; }
    void setNetworkConnected(bool connected) { m_networkConnected = connected; }
    bool networkConnected() const { return m_networkConnected; }
    void setSlimeView(std::shared_ptr<PullRefreshView> view) { m_slimeView = std::move(view); }
    PullRefreshView* slimeView() const { return m_slimeView.get(); }

    PullRefreshView* refreshView() const { return m_refreshView.get(); }
    NetWorkWorkingView* pagerView() const { return m_pagerView.get(); }
    // The last-update text ("最后更新: ..."), kept and written to the defaults; nothing shows it.
    const std::string& lastUpdateText() const { return m_lastUpdate; }

    // The owner's scroll-view delegate hands these on with the list.
    void exScrollViewDidScroll(ovui::ScrollView& list);
    void exScrollViewDidEndDragging(ovui::ScrollView& list);
    // A refresh or next-page request has ended.
    void dataSourceDidFinishedRequesting(ovui::ScrollView& list);
    void dataSourceDidFinishedRequesting();

    // 2 shows the refresh view's busy indicator; 1 hides it and updates the last-update text;
    // 0 hides it.
    void setHeaderState(int state);
    // 2 runs the pager's busy dots and applies the shared inset; 0, 1 and 3 stop them.
    void setPagerState(int state);
    void updateDataSourceUpdatedTime();
    void networkStatusChanged();

    // Starts with the refresh view busy and the list held open (nothing in the package calls it).
    void firstRefreshTable();
    // Hides the pager once no request runs or a refresh runs.
    void extendTableViewDidEndDecelerating(ovui::ScrollView& list);

protected:
    explicit UIExtendedTableView(const ovui::Rect& frame);

private:
    void setUp();
    void startRefresh();

    std::weak_ptr<UIExtendedTableViewDelegate> m_delegate;
    bool m_supportRefresh = true;
    bool m_supportPager = true;
    int m_requestType = RequestNone;
    bool m_networkConnected = true;
    std::shared_ptr<PullRefreshView> m_refreshView;
    std::shared_ptr<NetWorkWorkingView> m_pagerView;
    std::shared_ptr<PullRefreshView> m_slimeView;
    std::string m_lastUpdate;
};

// The member's messages as the operator's API serves them, ten to a page: pull down to reload
// from the first page, scroll to the end for the next. Each row is a card with the text (at most
// five lines), the sender and the date; an empty list shows "暂无消息". A page counts as loaded
// only once its answer has come: a failed page is asked again, and no second page is asked while
// one is out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <json/json.h>

#include "MemberTableItemViewController.h"
#include "OVNotificationCenter.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIDevice.h"
#include "UIExtendedTableView.h"

class MessageCenterCell : public ovui::View {
public:
    static constexpr float kRowHeight = 135;
    static constexpr float kCardHeight = 127;
    static constexpr int kTextLines = 5;

    static std::shared_ptr<MessageCenterCell> create(const ovui::Rect& frame);
    const char* className() const override { return "MessageCenterCell"; }

    // "content", "createdByInfo" and "createdDate" as text; missing, null or not a text: empty.
    void fillCellWithData(const Json::Value& message);

    ovui::ImageView* bgView() const { return m_bgView.get(); }
    ovui::Label* messageContent() const { return m_content.get(); }
    ovui::View* sep() const { return m_sep.get(); }
    ovui::Label* messageType() const { return m_type.get(); }
    ovui::Label* messageDate() const { return m_date.get(); }

private:
    explicit MessageCenterCell(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    std::shared_ptr<ovui::ImageView> m_bgView;
    std::shared_ptr<ovui::Label> m_content;
    ovui::ViewPtr m_sep;
    std::shared_ptr<ovui::Label> m_type;
    std::shared_ptr<ovui::Label> m_date;
};

class MessageCenterViewController : public MemberTableItemViewController, public UIExtendedTableViewDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr const char* kEmptyTip = "暂无消息";
    static constexpr const char* kNetworkText = "亲，网络不给力，请稍后重试！";

    ~MessageCenterViewController() override;

    unsigned int supportedInterfaceOrientations() const override { return 30; }
    // The list's height for an orientation (1-4; other values keep it).
    void UpdatePageviewOrientation(int orientation);
    void willRotateToInterfaceOrientation(int orientation, double duration);
    // The height the list takes: on the iPad the page's height less 8; on other devices 504
    // upright on a screen taller than 480 points (415 on one of 480 or less) and 266 in
    // landscape; none for other orientations.
    static std::optional<float> tableHeight(ovui::Idiom idiom, int orientation, float screenHeight, float pageHeight);

    void extendedTableDidTriggerRefresh(UIExtendedTableView& table) override;
    void extendedTableDidTriggerLoadNextPage(UIExtendedTableView& table) override;
    bool extendedTableDataSourceIsRequesting(UIExtendedTableView& table) override;
    void requestfinished(const OVNotification& note);

    // The last page loaded (0 before the first).
    int currentPage() const { return m_currentPage; }
    const std::vector<Json::Value>& arrData() const { return m_data; }
    UIExtendedTableView* tableView() const { return m_table.get(); }
    ovui::Label* tipLable() const { return m_tip.get(); }
    MessageCenterCell* cellAt(size_t row) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void requestPage(int page);
    void arrangeData(const Json::Value& answer);

    int m_currentPage = 0;
    int m_requestedPage = 0;
    bool m_requesting = false;
    uint64_t m_request = 0;
    std::vector<Json::Value> m_data;
    std::shared_ptr<UIExtendedTableView> m_table;
    std::shared_ptr<ovui::Label> m_tip;
};

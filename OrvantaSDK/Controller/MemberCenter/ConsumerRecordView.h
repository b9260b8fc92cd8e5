// The consumption list of the records page: the player's purchases paid from the wallet, five per
// request in the server's order, one card each. Pulling down reloads from the start, the end of
// the list loads the next five, an empty list shows "暂无消息". Only the answer to the list's own
// latest request counts: the account detail list asks for consumptions too, and a refresh may
// overtake an earlier request.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVRechargeInfo.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "UIExtendedTableView.h"

class ConsumerRecordCell : public ovui::View {
public:
    static constexpr float kCardHeight = 98;

    static std::shared_ptr<ConsumerRecordCell> create(const ovui::Rect& frame);
    const char* className() const override { return "ConsumerRecordCell"; }

    void refreshViewWithData(const std::shared_ptr<OVConsumeInfo>& record);

    ovui::Label* gameName() const { return m_gameName.get(); }
    ovui::Label* date() const { return m_date.get(); }
    ovui::Label* orderID() const { return m_orderID.get(); }
    ovui::Label* money() const { return m_money.get(); }
    ovui::ImageView* bgView() const { return m_bgView.get(); }
    ovui::ImageView* orderStatus() const { return m_orderStatus.get(); }
    const std::shared_ptr<OVConsumeInfo>& consumeInfo() const { return m_consumeInfo; }

private:
    explicit ConsumerRecordCell(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();
    ovui::ViewPtr rowViewWithName(const std::string& name, const std::shared_ptr<ovui::Label>& label);

    std::shared_ptr<ovui::Label> m_gameName, m_date, m_orderID, m_money;
    std::shared_ptr<ovui::ImageView> m_bgView;
    std::shared_ptr<ovui::ImageView> m_orderStatus;
    std::shared_ptr<OVConsumeInfo> m_consumeInfo;
};

class ConsumerRecordView : public ovui::View, public UIExtendedTableViewDelegate {
public:
    static constexpr float kRowHeight = 105;
    static constexpr const char* kEmptyTip = "暂无消息";

    // Builds the list and asks for the first page at once.
    static std::shared_ptr<ConsumerRecordView> create(const ovui::Rect& frame);
    ~ConsumerRecordView() override;
    const char* className() const override { return "ConsumerRecordView"; }

    void extendedTableDidTriggerRefresh(UIExtendedTableView& table) override;
    void extendedTableDidTriggerLoadNextPage(UIExtendedTableView& table) override;
    bool extendedTableDataSourceIsRequesting(UIExtendedTableView& table) override;

    void requestForOrderIDRecords();
    void userAccountConsumeHistory(const OVNotification& note);

    int32_t startPos() const { return m_startPos; }
    bool isRequest() const { return m_isRequest; }
    const std::vector<std::shared_ptr<OVConsumeInfo>>& arrConsumeInfo() const { return m_records; }
    UIExtendedTableView* tableView() const { return m_table.get(); }
    ovui::Label* tipLable() const { return m_tip.get(); }
    // The card of a row (null outside the list).
    ConsumerRecordCell* cellAt(size_t row) const;

private:
    explicit ConsumerRecordView(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    int32_t m_startPos = 0;
    bool m_isRequest = false;
    uint64_t m_request = 0;  // the sequence number of the request out
    std::vector<std::shared_ptr<OVConsumeInfo>> m_records;
    std::shared_ptr<UIExtendedTableView> m_table;
    std::shared_ptr<ovui::Label> m_tip;
};

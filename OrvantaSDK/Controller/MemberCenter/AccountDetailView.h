// The account detail list of the records page: a header card with the wallet balance and the last
// recharge, and one list of the player's recharges and consumptions together, newest first. Each
// batch asks for the balance and five more of each kind; the rows change once both histories of
// the batch have answered. Pulling down reloads from the start, the end of the list loads the
// next five of each. Only the answers to the list's own latest requests count.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVRechargeInfo.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "UIExtendedTableView.h"

class AccountDetailHeaderView : public ovui::View {
public:
    static constexpr float kHeight = 64;

    // The height is always 64.
    static std::shared_ptr<AccountDetailHeaderView> create(const ovui::Rect& frame);
    const char* className() const override { return "AccountDetailHeaderView"; }

    ovui::Label* labBalance() const { return m_labBalance.get(); }
    ovui::Label* lastRechange() const { return m_lastRechange.get(); }

private:
    explicit AccountDetailHeaderView(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    std::shared_ptr<ovui::Label> m_labBalance;
    std::shared_ptr<ovui::Label> m_lastRechange;
};

class AccountDetailCell : public ovui::View {
public:
    static constexpr float kRowHeight = 76;

    static std::shared_ptr<AccountDetailCell> create(const ovui::Rect& frame);
    const char* className() const override { return "AccountDetailCell"; }

    // Shows a recharge or a consumption; the card's picture is cut by the row's place so that
    // the rows read as one card.
    void refreshViewWithData(const OVWalletRecordPtr& record, size_t row, size_t maxRow);

    ovui::Label* labDate() const { return m_labDate.get(); }
    ovui::Label* labMoneyTitle() const { return m_labMoneyTitle.get(); }
    ovui::Label* labMoney() const { return m_labMoney.get(); }
    ovui::Label* labWayTitle() const { return m_labWayTitle.get(); }
    ovui::Label* labWay() const { return m_labWay.get(); }
    ovui::View* bgView() const { return m_bgView.get(); }
    ovui::ImageView* bgImageView() const { return m_bgImageView.get(); }
    ovui::View* sepView() const { return m_sepView.get(); }
    const std::shared_ptr<OVConsumeInfo>& consumeInfo() const { return m_consumeInfo; }
    const std::shared_ptr<OVRechargeInfo>& rechargeInfo() const { return m_rechargeInfo; }
    // 0 a recharge row, 1 a consumption row.
    int type() const { return m_type; }

private:
    explicit AccountDetailCell(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    std::shared_ptr<ovui::Label> m_labDate, m_labMoneyTitle, m_labMoney, m_labWayTitle, m_labWay;
    ovui::ViewPtr m_bgView;
    std::shared_ptr<ovui::ImageView> m_bgImageView;
    ovui::ViewPtr m_sepView;
    std::shared_ptr<OVConsumeInfo> m_consumeInfo;
    std::shared_ptr<OVRechargeInfo> m_rechargeInfo;
    int m_type = 0;
};

class AccountDetailView : public ovui::View, public UIExtendedTableViewDelegate {
public:
    // Builds the list and sends the first batch at once.
    static std::shared_ptr<AccountDetailView> create(const ovui::Rect& frame);
    ~AccountDetailView() override;
    const char* className() const override { return "AccountDetailView"; }

    void extendedTableDidTriggerRefresh(UIExtendedTableView& table) override;
    void extendedTableDidTriggerLoadNextPage(UIExtendedTableView& table) override;
    bool extendedTableDataSourceIsRequesting(UIExtendedTableView& table) override;

    void requestServerData();
    void userAccountBalanceResponse(const OVNotification& note);
    void userAccountRechargeHistory(const OVNotification& note);
    void userAccountConsumeHistory(const OVNotification& note);
    void tryArrangeRechargeInfoAndConsumeInfo();
    void refreshHeaderView();

    const std::optional<std::string>& balance() const { return m_balance; }
    bool isRechargeOK() const { return m_isRechargeOK; }
    bool isConsumeOK() const { return m_isConsumeOK; }
    const std::vector<std::shared_ptr<OVRechargeInfo>>& arrRechargeInfo() const { return m_recharges; }
    const std::vector<std::shared_ptr<OVConsumeInfo>>& arrConsumeInfo() const { return m_consumptions; }
    const std::vector<OVWalletRecordPtr>& arrRechargeAndConsumeInfo() const { return m_rows; }
    UIExtendedTableView* tableView() const { return m_table.get(); }
    AccountDetailHeaderView* headerView() const { return m_header.get(); }
    // The row of a record (null outside the list); the header is above the first.
    AccountDetailCell* cellAt(size_t row) const;

private:
    explicit AccountDetailView(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    std::optional<std::string> m_balance;
    bool m_isRechargeOK = true;
    bool m_isConsumeOK = true;
    // The sequence numbers of the batch's requests.
    uint64_t m_balanceRequest = 0;
    uint64_t m_rechargeRequest = 0;
    uint64_t m_consumeRequest = 0;
    std::vector<std::shared_ptr<OVRechargeInfo>> m_recharges;
    std::vector<std::shared_ptr<OVConsumeInfo>> m_consumptions;
    std::vector<OVWalletRecordPtr> m_rows;
    std::shared_ptr<UIExtendedTableView> m_table;
    std::shared_ptr<AccountDetailHeaderView> m_header;
};

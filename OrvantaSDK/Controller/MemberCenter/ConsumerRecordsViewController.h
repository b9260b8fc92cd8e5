// The records page of the native member centre ("消费明细"): a two-tab bar over a paging scroll
// view that holds the account detail list and the consumption list side by side, and a "充值"
// item that lays the amount box over the whole navigation view and then opens the recharge page.
#pragma once

#include <functional>
#include <memory>

#include "AccountDetailView.h"
#include "AmountInputBoxView.h"
#include "ConsumerRecordView.h"
#include "MemberTableItemViewController.h"
#include "OVUIButton.h"
#include "OVUIScrollView.h"

class OVSegmentBar : public ovui::View {
public:
    static std::shared_ptr<OVSegmentBar> create(const ovui::Rect& frame);
    const char* className() const override { return "OVSegmentBar"; }

    // Called with the tab's index when the player taps a tab.
    std::function<void(int index)> OVSegmetBarIndexChangedBlock;
    void setOVSegmetBarIndexChangedBlock(std::function<void(int)> block) { OVSegmetBarIndexChangedBlock = std::move(block); }

    void accountDetailTaped();
    void orderRecordTaped();
    // Shows the button as the selected tab and the other as not selected.
    void itemsStatus(ovui::Button* button);
    // 0 or 1 selects that tab's look (the block is not called); other values change nothing.
    void setSelectedSegmentIndex(int index);
    int selectedSegmentIndex() const { return m_selected; }

    ovui::Button* accountDetail() const { return m_accountDetail.get(); }
    ovui::Button* orderRecord() const { return m_orderRecord.get(); }
    void layoutButtons();

private:
    explicit OVSegmentBar(const ovui::Rect& frame) : ovui::View(frame) {}
    void build();

    std::shared_ptr<ovui::Button> m_accountDetail;
    std::shared_ptr<ovui::Button> m_orderRecord;
    std::shared_ptr<ovui::View> m_background;
    int m_selected = 0;
};

class ConsumerRecordsViewController : public MemberTableItemViewController {
public:
    static constexpr double kTabSeconds = 0.3;

    ~ConsumerRecordsViewController() override;

    // Pops this page, whatever opened it.
    void backButtonTaped() override;
    void rechargeButtonTaped();
    // Lays the two pages out for the orientation (1-4), keeping the page on screen.
    void willRotateToInterfaceOrientation(int orientation, double duration);
    void scrollViewDidEndDecelerating();

    OVSegmentBar* segmentBar() const { return m_segmentBar.get(); }
    ovui::ScrollView* scrollView() const { return m_scrollView.get(); }
    ConsumerRecordView* recordView() const { return m_recordView.get(); }
    AccountDetailView* accountDetailView() const { return m_accountDetailView.get(); }
    AmountInputBoxCustomView* inputAmountBoxView() const { return m_inputAmountBox.lock().get(); }
    ovui::Button* rechargeItem() const { return m_rechargeItem.get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    int pageOnScreen() const;

    std::weak_ptr<AmountInputBoxCustomView> m_inputAmountBox;
    std::shared_ptr<OVSegmentBar> m_segmentBar;
    std::shared_ptr<ovui::ScrollView> m_scrollView;
    std::shared_ptr<ConsumerRecordView> m_recordView;
    std::shared_ptr<AccountDetailView> m_accountDetailView;
    std::shared_ptr<ovui::Button> m_rechargeItem;
    uint64_t m_scrollAnimation = 0;
};

// The consumption list: its pages from the stand-in, refresh, the empty tip, the cards, a failed
// refresh, and only its own latest answer counting.
#include <string>
#include <vector>

#include "ConsumerRecordView.h"
#include "OVUtil.h"
#include "RecordListsFixture.h"

namespace {

class OVConsumptionListTest : public vqtest::RecordListsFixture {
protected:
    std::shared_ptr<ConsumerRecordView> make()
    {
        auto list = ConsumerRecordView::create({0, 0, 320, 400});
        window->rootView()->addSubview(list);
        return list;
    }
    static std::vector<std::string> orders(const ConsumerRecordView& list)
    {
        std::vector<std::string> out;
        for (const auto& r : list.arrConsumeInfo())
            out.push_back(OVWalletRecord::shown(r->orderNo));
        return out;
    }
};

TEST_F(OVConsumptionListTest, PagesOfFiveRefreshAndTheCards)
{
    setHistory(kConsumptions, 8);
    auto list = make();
    EXPECT_TRUE(list->isRequest());
    settleRequests();
    EXPECT_FALSE(list->isRequest());
    EXPECT_EQ(list->startPos(), 5);
    EXPECT_TRUE(list->tipLable()->isHidden());
    ASSERT_EQ(list->tableView()->numberOfRows(), 5u);
    ConsumerRecordCell* card = list->cellAt(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gameName()->text(), "潜艇大战");
    EXPECT_EQ(card->date()->text(), "2015-01-28 12:00:00");
    EXPECT_EQ(card->orderID()->text(), "C1");
    EXPECT_EQ(card->money()->text(), "1元（100奥豆）");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list->cellAt(i)->orderStatus()->image()->path(), OVUtil::imageNamed("ovt_pay")->path()) << i;
    EXPECT_EQ(card->bgView()->frame(), ovui::Rect(8, 0, 320 - 14, 98));

    dragPastTheEnd(*list->tableView());
    settleRequests();
    EXPECT_EQ(startPositions(kConsumeRoute), (std::vector<std::string>{"0", "5"}));
    EXPECT_EQ(list->startPos(), 8);
    EXPECT_EQ(list->tableView()->numberOfRows(), 8u);

    // A refresh asks from 0 and the new first page replaces the rows.
    setHistory(kConsumptions, 2, 30);
    pullToRefresh(*list->tableView());
    EXPECT_EQ(list->startPos(), 0);
    EXPECT_EQ(list->tableView()->numberOfRows(), 8u) << "the rows stay until the answer";
    settleRequests();
    EXPECT_EQ(startPositions(kConsumeRoute).back(), "0");
    EXPECT_EQ(orders(*list), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(list->startPos(), 2);
    EXPECT_EQ(list->tableView()->requestType(), 0) << "the indicator ended";
}

TEST_F(OVConsumptionListTest, NoPurchasesShowTheTipAndAFailedRefreshKeepsTheRows)
{
    auto empty = make();
    settleRequests();
    EXPECT_EQ(empty->tableView()->numberOfRows(), 0u);
    EXPECT_FALSE(empty->tipLable()->isHidden());
    EXPECT_EQ(empty->tipLable()->text(), "暂无消息");
    empty->removeFromSuperview();

    setHistory(kConsumptions, 3);
    auto list = make();
    settleRequests();
    ASSERT_EQ(list->tableView()->numberOfRows(), 3u);
    Json::Value refused(Json::objectValue);
    refused["msg_code"] = 3001;
    refused["msg_desc"] = "拒绝";
    answer(kConsumeRoute, refused, 1);
    pullToRefresh(*list->tableView());
    settleRequests();
    EXPECT_EQ(list->tableView()->numberOfRows(), 3u);
    EXPECT_EQ(list->startPos(), 0);
    EXPECT_FALSE(list->isRequest());
    EXPECT_TRUE(list->tipLable()->isHidden());
    // The next request starts from 0 again and replaces the rows.
    setHistory(kConsumptions, 1, 31);
    dragPastTheEnd(*list->tableView());
    settleRequests();
    EXPECT_EQ(startPositions(kConsumeRoute).back(), "0");
    EXPECT_EQ(orders(*list), std::vector<std::string>{"C1"});
}

TEST_F(OVConsumptionListTest, NoNextPageWhileRequestingAndOnlyTheLatestAnswerCounts)
{
    setHistory(kConsumptions, 12);
    auto list = make();
    settleRequests();
    ASSERT_EQ(list->startPos(), 5);

    // The next page is held until the refresh below has been answered: the end of the list asks
    // for no other meanwhile.
    Json::Value page(Json::objectValue);
    page["histories"] = records("L", 5, 10);
    const auto nextPage = gate();
    operatorServer.server.script(kConsumeRoute, held(page, nextPage), 1);
    dragPastTheEnd(*list->tableView());
    EXPECT_TRUE(list->extendedTableDataSourceIsRequesting(*list->tableView()));
    dragPastTheEnd(*list->tableView());
    // The stand-in answers asks side by side: the held page must go to the page's ask.
    ASSERT_TRUE(pumpUntil([&] { return requests(kConsumeRoute) >= 2; })) << "the next page was not asked within 30 s";
    // Then a refresh overtakes it: the late page is dropped, the refresh's page counts.
    setHistory(kConsumptions, 2, 30);
    pullToRefresh(*list->tableView());
    ASSERT_TRUE(pumpUntil([&] { return orders(*list) == std::vector<std::string>{"C1", "C2"}; }))
        << "the refresh's page did not come within 30 s";
    nextPage->open();
    settleRequests();
    EXPECT_EQ(startPositions(kConsumeRoute), (std::vector<std::string>{"0", "5", "0"}));
    EXPECT_EQ(orders(*list), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(list->startPos(), 2);

    // A list gone before its answer: nothing reaches it.
    const auto lateAnswer = gate();
    operatorServer.server.script(kConsumeRoute, held(page, lateAnswer), 1);
    dragPastTheEnd(*list->tableView());
    list->removeFromSuperview();
    list.reset();
    lateAnswer->open();
    settleRequests();
}

}  // namespace

// The account detail list: the merged rows, the header card, paging and refresh by batches, the
// row texts and card frames, and the two lists of the records page side by side.
#include <string>
#include <vector>

#include "AccountDetailView.h"
#include "ConsumerRecordView.h"
#include "RecordListsFixture.h"

namespace {

using fakeoperator::Answer;

class OVAccountDetailTest : public vqtest::RecordListsFixture {
protected:
    std::shared_ptr<AccountDetailView> make()
    {
        auto list = AccountDetailView::create({0, 0, 320, 400});
        window->rootView()->addSubview(list);
        return list;
    }
    static std::vector<std::string> rows(const AccountDetailView& list)
    {
        std::vector<std::string> out;
        for (const auto& r : list.arrRechargeAndConsumeInfo())
            out.push_back(OVWalletRecord::shown(r->orderNo));
        return out;
    }
    static Json::Value page(const char* prefix, int count, int firstDay)
    {
        Json::Value v(Json::objectValue);
        v["histories"] = records(prefix, count, firstDay);
        return v;
    }
};

TEST_F(OVAccountDetailTest, TheFirstBatchMergesByTimeAndTheNextAsksFromWhatIsLoaded)
{
    setHistory(kRecharges, 7, 28, 2);     // R1 28th ... R5 20th, then two more
    setHistory(kConsumptions, 2, 27, 2);  // C1 27th, C2 25th
    auto list = make();
    EXPECT_TRUE(list->extendedTableDataSourceIsRequesting(*list->tableView()));
    settleRequests();
    EXPECT_EQ(rows(*list), (std::vector<std::string>{"R1", "C1", "R2", "C2", "R3", "R4", "R5"}));
    EXPECT_FALSE(list->extendedTableDataSourceIsRequesting(*list->tableView()));
    EXPECT_EQ(list->headerView()->labBalance()->text(), "1000奥豆(10.00 元)");
    EXPECT_EQ(list->headerView()->lastRechange()->text(), "100奥豆");
    EXPECT_EQ(list->headerView()->frame().height(), 64);

    AccountDetailCell* recharge = list->cellAt(0);
    AccountDetailCell* consumption = list->cellAt(1);
    ASSERT_TRUE(recharge && consumption);
    EXPECT_EQ(recharge->type(), 0);
    EXPECT_EQ(recharge->labDate()->text(), "2015-01-28 12:00:00");
    EXPECT_EQ(recharge->labMoneyTitle()->text(), "充值金额");
    EXPECT_EQ(recharge->labMoney()->text(), "100奥豆（1元）");
    EXPECT_EQ(recharge->labWayTitle()->text(), "充值方式");
    EXPECT_EQ(recharge->labWay()->text(), "支付宝");
    EXPECT_EQ(consumption->type(), 1);
    EXPECT_EQ(consumption->labMoneyTitle()->text(), "消费金额");
    EXPECT_EQ(consumption->labWayTitle()->text(), "消费方式");
    EXPECT_EQ(consumption->labWay()->text(), "潜艇大战");
    ASSERT_NE(consumption->consumeInfo(), nullptr);
    EXPECT_EQ(consumption->rechargeInfo(), nullptr);

    const struct {
        size_t row;
        float y;
        float height;
    } cards[] = {{0, 0, 86}, {1, -10, 96}, {5, -10, 96}, {6, -10, 86}};
    for (const auto& c : cards) {
        const ovui::Rect frame = list->cellAt(c.row)->bgImageView()->frame();
        EXPECT_EQ(frame.y(), c.y) << c.row;
        EXPECT_EQ(frame.height(), c.height) << c.row;
    }

    dragPastTheEnd(*list->tableView());
    settleRequests();
    EXPECT_EQ(startPositions(kRechargeRoute), (std::vector<std::string>{"0", "5"}));
    EXPECT_EQ(startPositions(kConsumeRoute), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(requests(kBalanceRoute), 2u) << "the balance with every batch";
    EXPECT_EQ(list->arrRechargeAndConsumeInfo().size(), 9u);
    EXPECT_EQ(list->headerView()->lastRechange()->text(), "100奥豆") << "still the first record's";
}

TEST_F(OVAccountDetailTest, TheHeaderShowsTheBalanceAsReceived)
{
    const struct {
        Json::Value money;
        const char* line;
    } cases[] = {{150, "150奥豆(1.50 元)"}, {0, "0奥豆(0.00 元)"}, {"abc", "abc奥豆(0.00 元)"}, {"12.5", "12.5奥豆(0.12 元)"}};
    for (const auto& c : cases) {
        Json::Value wallet(Json::objectValue);
        wallet["walletMoney"] = c.money;
        answer(kBalanceRoute, wallet, 1);
        auto list = make();
        settleRequests();
        EXPECT_EQ(list->headerView()->labBalance()->text(), c.line);
        EXPECT_EQ(list->headerView()->lastRechange()->text(), "") << "no recharge record";
        EXPECT_TRUE(list->arrRechargeAndConsumeInfo().empty());
        list->removeFromSuperview();
    }
    // A failed balance answer leaves the line as it was; one record is a whole card.
    Json::Value refused(Json::objectValue);
    refused["msg_code"] = 3001;
    refused["msg_desc"] = "拒绝";
    answer(kBalanceRoute, refused, 1);
    setHistory(kConsumptions, 1);
    auto list = make();
    settleRequests();
    EXPECT_EQ(list->headerView()->labBalance()->text(), "");
    ASSERT_NE(list->cellAt(0), nullptr);
    EXPECT_EQ(list->cellAt(0)->bgImageView()->frame().y(), 0);
    EXPECT_EQ(list->cellAt(0)->bgImageView()->frame().height(), 86);
}

TEST_F(OVAccountDetailTest, ARefreshReplacesTheRowsOnlyWhenBothAnswersAreIn)
{
    setHistory(kRecharges, 5, 28, 2);
    setHistory(kConsumptions, 2, 27, 2);
    auto list = make();
    settleRequests();
    ASSERT_EQ(list->arrRechargeAndConsumeInfo().size(), 7u);
    const size_t rechargeAsked = requests(kRechargeRoute);

    const auto recharges = gate();
    operatorServer.server.script(kRechargeRoute, held(page("N", 1, 30), recharges), 1);
    setHistory(kConsumptions, 1, 29);
    pullToRefresh(*list->tableView());
    ASSERT_TRUE(pumpUntil([&] { return list->isConsumeOK(); })) << "no consumption answer within 30 s";
    EXPECT_FALSE(list->isRechargeOK());
    EXPECT_EQ(list->arrRechargeAndConsumeInfo().size(), 7u) << "the rows wait for both";
    EXPECT_TRUE(list->extendedTableDataSourceIsRequesting(*list->tableView()));
    dragPastTheEnd(*list->tableView());
    // Every ask made by then has been heard once the requests have settled.
    recharges->open();
    settleRequests();
    EXPECT_EQ(requests(kRechargeRoute), rechargeAsked + 1) << "no next page while one is missing";
    EXPECT_EQ(startPositions(kRechargeRoute).back(), "0");
    EXPECT_EQ(startPositions(kConsumeRoute).back(), "0");
    EXPECT_EQ(rows(*list), (std::vector<std::string>{"N1", "C1"}));
}

TEST_F(OVAccountDetailTest, EachListTakesOnlyItsOwnAnswersAndLateOnesAreDropped)
{
    // The records page opens both lists: the detail list's consumption answer comes last, the
    // consumption list's first; neither takes the other's.
    const auto detailsAnswer = gate();
    operatorServer.server.script(kConsumeRoute, held(page("D", 2, 27), detailsAnswer), 1);
    operatorServer.server.script(kConsumeRoute, Answer::json(page("L", 3, 20)), 1);
    auto detail = make();
    // The scripted answers go to the asks in the order the stand-in hears them: the detail list's first.
    ASSERT_TRUE(pumpUntil([&] { return requests(kConsumeRoute) >= 1; })) << "the detail list asked nothing within 30 s";
    auto consumptions = ConsumerRecordView::create({0, 0, 320, 400});
    window->rootView()->addSubview(consumptions);
    ASSERT_TRUE(pumpUntil([&] { return !consumptions->arrConsumeInfo().empty(); }))
        << "the consumption list had no answer within 30 s";
    detailsAnswer->open();
    settleRequests();
    EXPECT_EQ(rows(*detail), (std::vector<std::string>{"D1", "D2"}));
    ASSERT_EQ(consumptions->arrConsumeInfo().size(), 3u);
    EXPECT_EQ(*consumptions->arrConsumeInfo()[0]->orderNo, "L1");

    // A batch overtaken by a refresh: its late answers are dropped, no row twice or lost.
    setHistory(kRecharges, 2, 28, 2);
    const auto batchAnswers = gate();
    operatorServer.server.script(kConsumeRoute, held(page("OLD", 2, 31), batchAnswers), 1);
    operatorServer.server.script(kRechargeRoute, held(page("OLDR", 2, 31), batchAnswers), 1);
    const size_t rechargeAsked = requests(kRechargeRoute);
    const size_t consumeAsked = requests(kConsumeRoute);
    dragPastTheEnd(*detail->tableView());
    // The asks travel on connections of their own: the refresh waits until the stand-in has
    // heard the batch's, so that the held answers are the batch's.
    ASSERT_TRUE(pumpUntil([&] {
        return requests(kRechargeRoute) > rechargeAsked && requests(kConsumeRoute) > consumeAsked;
    })) << "the batch's asks were not heard within 30 s";
    setHistory(kConsumptions, 1, 27);
    pullToRefresh(*detail->tableView());
    // The batch's answers come once the refresh's have been taken.
    ASSERT_TRUE(pumpUntil([&] { return rows(*detail) == std::vector<std::string>{"R1", "C1", "R2"}; }))
        << "the refresh's rows did not come within 30 s";
    batchAnswers->open();
    settleRequests();
    EXPECT_EQ(rows(*detail), (std::vector<std::string>{"R1", "C1", "R2"}));
    EXPECT_EQ(detail->headerView()->lastRechange()->text(), "100奥豆");
    EXPECT_FALSE(detail->extendedTableDataSourceIsRequesting(*detail->tableView()));

    // Lists gone before their answers: nothing reaches them.
    const auto lateAnswers = gate();
    operatorServer.server.script(kConsumeRoute, held(page("X", 1, 1), lateAnswers), 2);
    pullToRefresh(*detail->tableView());
    pullToRefresh(*consumptions->tableView());
    detail->removeFromSuperview();
    consumptions->removeFromSuperview();
    detail.reset();
    consumptions.reset();
    lateAnswers->open();
    settleRequests();
}

}  // namespace

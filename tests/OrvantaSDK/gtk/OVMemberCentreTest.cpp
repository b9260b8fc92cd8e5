// The native member centre and its pages: the page base, the about and forum pages, the message
// centre, the records page with its tab bar, and the centre itself (answers, menu, top-up,
// switching account, layouts).
#include <string>
#include <vector>

#include "AccountSafeViewController.h"
#include "ConsumerRecordsViewController.h"
#include "MemberCentreFixture.h"
#include "MessageCenterViewController.h"
#include "OVAboutPages.h"
#include "OVChargePaymentWebVC.h"
#include "OVLoginViewController.h"
#include "OVUIDevice.h"
#include "OVUIWindow.h"
#include "UIExtendedTableView.h"

namespace {

// Five empty fixtures over one shared member-centre fixture, one per group of pages, so the tests
// group by page in their names.
class OVMemberPageBaseTest : public vqtest::MemberCentreFixture {};
class OVAboutForumTest : public vqtest::MemberCentreFixture {};
class OVMessageCentreTest : public vqtest::MemberCentreFixture {};
class OVRecordsPageTest : public vqtest::MemberCentreFixture {};
class OVMemberCentreTest : public vqtest::MemberCentreFixture {};

// Builds a success page of count messages with contents prefix1 to prefixN, for example p1 to p10
// for prefix p; error_msg is empty.
Json::Value messagesPage(int count, const char* prefix = "m")
{
    Json::Value v(Json::objectValue);
    v["error_msg"] = "";
    v["messages"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value m;
        m["content"] = std::string(prefix) + std::to_string(i + 1);
        m["createdByInfo"] = "奥凡";
        m["createdDate"] = "2015-01-01";
        v["messages"].append(m);
    }
    return v;
}

// A refusal with msg_code 3001. Passing a null value for text gives no error_msg text, and the
// pages then fall back to their network message.
Json::Value refusal(const Json::Value& text)
{
    Json::Value v(Json::objectValue);
    v["msg_code"] = 3001;
    v["msg_desc"] = "refused";
    v["error_msg"] = text;
    return v;
}

// ---- page base ----

TEST_F(OVMemberPageBaseTest, BackItemPatternAndWhereBackGoes)
{
    openCentre();
    auto* page = push(std::make_shared<OVaboutViewController>());
    // The back item is a 50 by 30 button in the navigation bar, not in the page itself.
    ovui::Button* back = page->leftBarButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), "返回");
    EXPECT_EQ(back->frame().width(), 50);
    EXPECT_EQ(back->frame().height(), 30);
    EXPECT_EQ(back->fontSize(), 16);
    EXPECT_EQ(back->titleColor(ovui::ControlStateNormal), OVUtil::colorWithHex("3E3E3E"));
    EXPECT_NE(back->superview(), nullptr) << "in the bar";
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    // The background pattern is the view's first subview and takes no touches, so it cannot block
    // the controls above it.
    ovui::View* pattern = page->view()->subviews().front().get();
    EXPECT_STREQ(pattern->className(), "ImageView");
    EXPECT_FALSE(pattern->isUserInteractionEnabled());
    tap(*back);
    pump(0.5);
    EXPECT_EQ(top(), centre.get()) << "popped";

    auto shortcut = std::make_shared<OVaboutViewController>();
    // A page opened as a shortcut closes the whole navigation controller on back, instead of
    // popping one level.
    shortcut->setIsInsertByShotCut(true);
    push(shortcut);
    shortcut->backButtonTaped();
    pump(0.5);
    EXPECT_EQ(presented(), nullptr) << "dismissed with its navigation controller";
}

// ---- about and forum ----

TEST_F(OVAboutForumTest, TheAboutPage)
{
    openCentre();
    auto* about = push(std::make_shared<OVaboutViewController>());
    EXPECT_EQ(about->title(), "关于我们");
    const float width = about->view()->bounds().width();
    const ovui::Rect logo = about->iconView()->frame();
    // The logo is centred horizontally, 48 down from the top.
    EXPECT_EQ(logo.x(), (width - logo.width()) / 2);
    EXPECT_EQ(logo.y(), 48);
    EXPECT_EQ(about->versionView()->text(), "平台版本：V4.0");
    EXPECT_EQ(about->versionView()->fontSize(), 14);
    EXPECT_EQ(about->versionView()->textColor(), OVUtil::colorWithHex("979797"));
    // The version line sits 10 below the logo.
    EXPECT_EQ(about->versionView()->frame().y(), logo.maxY() + 10);
    std::vector<float> tops;
    for (const auto& child : about->mainView()->subviews())
        if (auto* line = dynamic_cast<ovui::Label*>(child.get())) {
            tops.push_back(line->frame().y());
            EXPECT_TRUE(line->isBold());
            EXPECT_EQ(line->fontSize(), 14);
            EXPECT_FALSE(line->text().empty());
        }
    // Three bold lines, 25 apart, starting at 10.
    EXPECT_EQ(tops, (std::vector<float>{10, 35, 60}));
}

TEST_F(OVAboutForumTest, TheForumShowsItsLoadingToasts)
{
    openCentre();
    auto* forum = push(std::make_shared<OVBBSViewController>());
    ASSERT_NE(forum->refreshItem(), nullptr);
    EXPECT_EQ(forum->refreshItem()->currentTitle(), "刷新");
    EXPECT_EQ(forum->refreshItem()->frame().width(), 60);
    EXPECT_EQ(forum->refreshItem()->frame().height(), 30);
    // With no forum address configured, the web view opens a blank page.
    EXPECT_EQ(forum->ovrwebview()->url(), "about:blank") << "no forum address: a blank page";
    ovui::WebView& web = *forum->ovrwebview();
    // Two rounds check that every start shows the loading toast and every finish removes it.
    for (int load = 0; load < 2; ++load) {
        web.didStartLoad(web);
        EXPECT_EQ(toasts(forum->view()), std::vector<std::string>{"加载中...."}) << load;
        web.didFinishLoad(web);
        EXPECT_TRUE(toasts(forum->view()).empty()) << load;
    }
    web.didStartLoad(web);
    // A failed load removes the loading toast from the page and shows the failure text; the page
    // stays open.
    web.didFailLoad(web, "cut");
    EXPECT_TRUE(toasts(forum->view()).empty()) << "the loading toast goes first";
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"加载失败！"});
    EXPECT_EQ(top(), forum) << "the page stays";
    // Refresh reloads the same blank address.
    tap(*forum->refreshItem());
    EXPECT_EQ(web.url(), "about:blank");
}

// ---- message centre ----

TEST_F(OVMessageCentreTest, PagesOfTenRefreshAndTheTip)
{
    openCentre();
    answer(kMessagesRoute, messagesPage(10), 1);
    auto* page = push(std::make_shared<MessageCenterViewController>());
    settleRequests();
    EXPECT_EQ(page->title(), "消息中心");
    auto asked = [&] {
        std::vector<std::string> out;
        for (const auto& r : operatorServer.server.requestsTo(kMessagesRoute))
            out.push_back(r.field("pageNo") + "/" + r.field("pageSize"));
        return out;
    };
    // Entries read pageNo/pageSize, so "1/10" is page 1 of size 10.
    EXPECT_EQ(asked(), std::vector<std::string>{"1/10"});
    ASSERT_EQ(page->tableView()->numberOfRows(), 10u);
    // A full page of 10 keeps the pager footer.
    EXPECT_TRUE(page->tableView()->supportPager());
    EXPECT_TRUE(page->tipLable()->isHidden());
    MessageCenterCell* card = page->cellAt(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->frame().height(), 135);
    // The card's background is 8 shorter than the 135-high card.
    EXPECT_EQ(card->bgView()->frame().height(), 127);
    EXPECT_EQ(card->messageContent()->text(), "m1");
    EXPECT_EQ(card->messageContent()->numberOfLines(), 5) << "a longer text ends at the fifth line";
    EXPECT_EQ(card->messageType()->text(), "奥凡");
    EXPECT_EQ(card->messageDate()->text(), "2015-01-01");

    // Two more pages, then a refresh: page 1 alone.
    answer(kMessagesRoute, messagesPage(10, "p"), 1);
    page->extendedTableDidTriggerLoadNextPage(*page->tableView());
    // A second trigger while a page is still being requested is ignored, so page 2 is asked only
    // once.
    EXPECT_TRUE(page->extendedTableDataSourceIsRequesting(*page->tableView()));
    page->extendedTableDidTriggerLoadNextPage(*page->tableView());
    settleRequests();
    answer(kMessagesRoute, messagesPage(3, "q"), 1);
    page->extendedTableDidTriggerLoadNextPage(*page->tableView());
    settleRequests();
    // 10 + 10 + 3 = 23 rows. A page shorter than 10 means there are no more pages, so the footer
    // goes.
    EXPECT_EQ(asked(), (std::vector<std::string>{"1/10", "2/10", "3/10"})) << "no page asked twice at once";
    EXPECT_EQ(page->arrData().size(), 23u);
    EXPECT_FALSE(page->tableView()->supportPager()) << "three: the footer goes";
    answer(kMessagesRoute, messagesPage(3, "r"), 1);
    // A refresh asks page 1 again and replaces all the rows with its 3.
    page->extendedTableDidTriggerRefresh(*page->tableView());
    settleRequests();
    EXPECT_EQ(page->arrData().size(), 3u);
    EXPECT_EQ(page->currentPage(), 1);

    // Empty.
    answer(kMessagesRoute, messagesPage(0), 1);
    page->extendedTableDidTriggerRefresh(*page->tableView());
    settleRequests();
    EXPECT_EQ(page->tableView()->numberOfRows(), 0u);
    // An empty page shows the tip in place of rows.
    EXPECT_FALSE(page->tipLable()->isHidden());
    EXPECT_EQ(page->tipLable()->text(), "暂无消息");
}

TEST_F(OVMessageCentreTest, FailuresKeepTheRowsAndAFailedPageIsAskedAgain)
{
    openCentre();
    answer(kMessagesRoute, refusal("服务繁忙"), 1);
    auto* page = push(std::make_shared<MessageCenterViewController>());
    settleRequests();
    // A refusal shows the server's error_msg and leaves the page count at 0.
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"服务繁忙"});
    EXPECT_FALSE(page->tipLable()->isHidden());
    EXPECT_EQ(page->currentPage(), 0);
    // Lets the toast expire, so the next toast check sees only the new text.
    pump(2.5);

    answer(kMessagesRoute, messagesPage(10), 1);
    page->extendedTableDidTriggerRefresh(*page->tableView());
    settleRequests();
    ASSERT_EQ(page->arrData().size(), 10u);
    // A failed next page: rows stay, and the next load asks the same page again.
    answer(kMessagesRoute, refusal(Json::Value()), 1);
    page->extendedTableDidTriggerLoadNextPage(*page->tableView());
    settleRequests();
    // A refusal without text shows the network message instead.
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试！"});
    EXPECT_EQ(page->arrData().size(), 10u);
    EXPECT_TRUE(page->tipLable()->isHidden());
    answer(kMessagesRoute, messagesPage(2, "n"), 1);
    page->extendedTableDidTriggerLoadNextPage(*page->tableView());
    settleRequests();
    const auto requests = operatorServer.server.requestsTo(kMessagesRoute);
    // The failed page did not advance the count, so page 2 is asked again and adds 2 rows: 10 + 2
    // = 12.
    EXPECT_EQ(requests.back().field("pageNo"), "2");
    EXPECT_EQ(page->arrData().size(), 12u);
    // A failed refresh: the rows stay and the header is back at rest.
    answer(kMessagesRoute, refusal(Json::Value()), 1);
    page->extendedTableDidTriggerRefresh(*page->tableView());
    settleRequests();
    EXPECT_EQ(page->arrData().size(), 12u);
    // requestType 0 means the header is no longer refreshing.
    EXPECT_EQ(page->tableView()->requestType(), 0);

    // "messages" of the wrong shape is an empty page; texts show as typed.
    Json::Value odd(Json::objectValue);
    odd["messages"] = Json::Value(Json::arrayValue);
    odd["messages"].append("not a message");
    Json::Value marked;
    marked["content"] = "<b>粗</b>";
    marked["createdByInfo"] = Json::Value(Json::arrayValue);
    odd["messages"].append(marked);
    answer(kMessagesRoute, odd, 1);
    page->extendedTableDidTriggerRefresh(*page->tableView());
    settleRequests();
    // The non-object element is skipped; the one object gives one row.
    ASSERT_EQ(page->arrData().size(), 1u);
    EXPECT_EQ(page->cellAt(0)->messageContent()->text(), "<b>粗</b>");
    // A createdByInfo that is not text shows as empty.
    EXPECT_EQ(page->cellAt(0)->messageType()->text(), "");
}

TEST_F(OVMessageCentreTest, TheListHeightByDeviceAndOrientation)
{
    using P = MessageCenterViewController;
    // Orientations 1 and 2 give the same phone height, 3 gives a shorter one, a 480-high screen
    // gives 415, and orientation 5 gives no height at all.
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Phone, 1, 568, 500), 504.f);
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Phone, 2, 568, 500), 504.f);
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Phone, 3, 568, 500), 266.f);
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Phone, 1, 480, 500), 415.f);
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Phone, 5, 568, 500), std::nullopt);
    // On a pad, orientation 3 gives 692 for a 700 value.
    EXPECT_EQ(P::tableHeight(ovui::Idiom::Pad, 3, 1024, 700), 692.f);
}

// ---- records page ----

TEST_F(OVRecordsPageTest, TabsPagesAndRotation)
{
    openCentre();
    auto* records = push(std::make_shared<ConsumerRecordsViewController>());
    settleRequests();
    EXPECT_EQ(records->title(), "消费明细");
    const float width = records->view()->bounds().width();
    OVSegmentBar* bar = records->segmentBar();
    EXPECT_EQ(bar->frame().x(), 7);
    // The bar sits at 7,9 and is 30 high, so the scroll view starts at 9 + 30 + 9 = 48.
    EXPECT_EQ(bar->frame().y(), 9);
    EXPECT_EQ(bar->frame().height(), 30);
    EXPECT_EQ(bar->selectedSegmentIndex(), 0);
    // Only the selected tab has a background image.
    EXPECT_NE(bar->accountDetail()->backgroundImage(ovui::ControlStateNormal), nullptr);
    EXPECT_EQ(bar->orderRecord()->backgroundImage(ovui::ControlStateNormal), nullptr);
    EXPECT_EQ(records->scrollView()->frame().y(), 48);
    (void)width;

    const float page = records->scrollView()->frame().width();
    tap(*bar->orderRecord());
    EXPECT_EQ(bar->selectedSegmentIndex(), 1);
    pump(0.15);
    // At 0.15 s the scroll is part-way through its move to the second page, and it settles there
    // by 0.35 s.
    EXPECT_GT(records->scrollView()->contentOffset().x, 0);
    EXPECT_LT(records->scrollView()->contentOffset().x, page);
    pump(0.2);
    EXPECT_EQ(records->scrollView()->contentOffset().x, page);
    tap(*bar->accountDetail());
    pump(0.35);
    EXPECT_EQ(records->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(bar->selectedSegmentIndex(), 0);

    // Indexes outside 0 and 1 are ignored, and the selection stays at 0.
    for (int index : {2, -1}) {
        bar->setSelectedSegmentIndex(index);
        EXPECT_EQ(bar->selectedSegmentIndex(), 0) << index;
    }
    // A settled swipe selects the tab without the block.
    int blockCalls = 0;
    bar->setOVSegmetBarIndexChangedBlock([&](int) { ++blockCalls; });
    // A swipe that settles on the second page selects tab 1 but does not call the changed block,
    // which fires only for taps.
    records->scrollView()->setContentOffset({page, 0});
    records->scrollViewDidEndDecelerating();
    EXPECT_EQ(bar->selectedSegmentIndex(), 1);
    EXPECT_EQ(blockCalls, 0);

    // Rotating with the second page on screen keeps it there.
    ovui::Window* key = ovui::Window::keyWindow();
    const ovui::Rect f = key->rootView()->frame();
    const float longer = std::max(f.width(), f.height());
    const float shorter = std::min(f.width(), f.height());
    // Orientation 3 lays the pages out on the longer side. A 640 by 960 root, for example, gives
    // content of 1920 by 540, and the second page at 960 stays in view.
    records->willRotateToInterfaceOrientation(3, 0.3);
    EXPECT_EQ(records->recordView()->frame().x(), longer);
    EXPECT_EQ(records->scrollView()->contentSize(), (ovui::Size{2 * longer, shorter - 100}));
    EXPECT_EQ(records->scrollView()->contentOffset().x, longer);
    EXPECT_EQ(bar->selectedSegmentIndex(), 1);
    records->willRotateToInterfaceOrientation(1, 0.3);
    EXPECT_EQ(records->recordView()->frame().x(), shorter);
    // Orientation 1 uses the shorter side for each page and subtracts 112 from the longer one.
    EXPECT_EQ(records->scrollView()->contentSize(), (ovui::Size{2 * shorter, longer - 112}));
    EXPECT_EQ(records->scrollView()->contentOffset().x, shorter);
}

TEST_F(OVRecordsPageTest, TopUpAndBack)
{
    openCentre();
    auto records = std::make_shared<ConsumerRecordsViewController>();
    // Opened as a shortcut, as in the back-button test above.
    records->setIsInsertByShotCut(true);
    push(records);
    settleRequests();
    ASSERT_NE(records->rechargeItem(), nullptr);
    EXPECT_EQ(records->rechargeItem()->currentTitle(), "充值");
    tap(*records->rechargeItem());
    AmountInputBoxCustomView* box = records->inputAmountBoxView();
    ASSERT_NE(box, nullptr);
    // The box covers the bar too, so the bar's items cannot be tapped while the amount is entered.
    EXPECT_EQ(box->superview(), navigation()->view()) << "over the whole navigation view, bar included";
    EXPECT_EQ(box->frame(), navigation()->view()->bounds());
    // Lets the box's show animation finish before cancelling.
    pump(0.35);
    box->amountBoxView()->cancelClicked();
    pump(0.35);
    EXPECT_EQ(records->inputAmountBoxView(), nullptr) << "cancel removes it";
    EXPECT_EQ(top(), records.get());

    tap(*records->rechargeItem());
    pump(0.35);
    records->inputAmountBoxView()->amountBoxView()->amountField()->setText("100");
    // Confirming 100 pushes the recharge page with the address built for that amount and payment
    // type 0.
    records->inputAmountBoxView()->amountBoxView()->conformClicked();
    pump(0.5);
    auto* recharge = dynamic_cast<OVChargePaymentWebVC*>(top());
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->requestURL(), OrvantaAPI::rechargeWithStringWithMoney("100"));
    EXPECT_TRUE(recharge->isDisplayBackButton());
    EXPECT_EQ(recharge->paymentType(), 0);
    navigation()->popViewControllerAnimated(false);
    pump(0.4);
    ASSERT_EQ(top(), records.get());
    records->backButtonTaped();
    pump(0.5);
    EXPECT_EQ(top(), centre.get()) << "back pops even when opened as a shortcut";
}

// ---- the centre ----

TEST_F(OVMemberCentreTest, AnswersFillTheHeaderAndAreKept)
{
    const struct {
        Json::Value money;
        const char* line;
    } cases[] = {{150, "余额  150奥豆(1.50 元)"}, {0, "余额  0奥豆(0.00 元)"}, {"abc", "余额  abc奥豆(0.00 元)"}};
    for (const auto& c : cases) {
        Json::Value wallet(Json::objectValue);
        wallet["walletMoney"] = c.money;
        answer(kWalletRoute, wallet, 1);
        openCentre();
        EXPECT_EQ(centre->accountmoney()->text(), c.line);
        // Closing and dropping the centre each round makes the next openCentre ask both routes
        // again, which gives the counts of 3 checked below.
        platform()->disappearOVMemberCenterWithNotification();
        pump(0.5);
        centre.reset();
    }
    EXPECT_EQ(requests(kAccountRoute), 3u);
    EXPECT_EQ(requests(kWalletRoute), 3u);
    const Json::Value& stored = OVUtil::getMemberCenterInfomation();
    // The whole account answer is stored, not just the fields the header uses.
    EXPECT_EQ(stored["member_num"].asString(), "10001") << "the whole answer kept";
    openCentre();
    EXPECT_EQ(centre->accountlogo()->URL(), operatorServer.server.httpBase() + "images/avatar.png");
    // The avatar is clipped to a circle: corner radius equals half its width.
    EXPECT_EQ(centre->accountlogo()->cornerRadius(), centre->accountlogo()->frame().width() / 2);

    // Failures: the server's text, or the network text without an answer; another tag nothing.
    const std::string before = centre->accountmoney()->text();
    answer(kWalletRoute, refusal("余额查询失败"), 1);
    centre->requestUserData();
    settleRequests();
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"余额查询失败"});
    EXPECT_EQ(centre->accountmoney()->text(), before);
    // Lets the toast expire before the next toast check.
    pump(2.5);
    // A 1019 note with no response shows the network text.
    OVNotification none("API1019", {}, Json::Value(Json::objectValue));
    none.userInfo[kInfoTag] = 1019;
    centre->getMemberInfoResponse(none);
    EXPECT_EQ(shownToasts(), std::vector<std::string>{"亲，网络不给力，请稍后重试"});
    // A note with any other tag is ignored, even when it carries a wallet amount.
    OVNotification other("API1021", {}, Json::Value(Json::objectValue));
    other.userInfo[kInfoTag] = 1021;
    other.userInfo[kInfoResponse]["walletMoney"] = 5;
    centre->getMemberInfoResponse(other);
    EXPECT_EQ(centre->accountmoney()->text(), before);
    pump(2.5);

    // A bad avatar address loads nothing.
    Json::Value account(Json::objectValue);
    // An avatar_url that is not text leaves the current avatar in place.
    account["avatar_url"] = Json::Value(Json::arrayValue);
    answer(kAccountRoute, account, 1);
    const std::string avatar = centre->accountlogo()->URL();
    const size_t asked = requests(kAccountRoute);
    OVNotificationCenter::defaultCenter()->postNotification({MCRefreshUserInformation});
    settleRequests();
    EXPECT_EQ(requests(kAccountRoute), asked + 1) << "the change note asks again";
    EXPECT_EQ(centre->accountlogo()->URL(), avatar);
}

TEST_F(OVMemberCentreTest, TheMenuAndItsPages)
{
    openCentre();
    ASSERT_EQ(centre->settings().size(), 4u);
    std::vector<std::string> titles;
    for (const auto& s : centre->settings())
        titles.push_back(s.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"消费明细", "帐号安全", "消息中心", "关于"}));
    // Rows are 44 high, so the four settings fill the sections as 1, 2 and 1 rows.
    EXPECT_EQ(centre->heightForRowInSection(0), 44);
    EXPECT_EQ(centre->heightForRowInSection(1), 88);
    EXPECT_EQ(centre->heightForRowInSection(2), 44);
    EXPECT_EQ(OVMemberCenterViewController::heightForHeaderInSection(0), 0);
    EXPECT_EQ(OVMemberCenterViewController::heightForHeaderInSection(1), 6);
    EXPECT_EQ(OVMemberCenterViewController::heightForHeaderInSection(2), 6);
    EXPECT_EQ(centre->menuOfSection(2)->items().size(), 1u);

    // Opens the page for one type, names the top controller, then pops back and lets its requests
    // end so the next type starts from the centre.
    const auto opened = [&](int type) -> std::string {
        centre->startPushSettingView(type);
        pump(0.5);
        ovui::ViewController* page = top();
        std::string name = page == centre.get() ? "none"
                           : dynamic_cast<ConsumerRecordsViewController*>(page) ? "records"
                           : dynamic_cast<AccountSafeViewController*>(page) ? "security"
                           : dynamic_cast<MessageCenterViewController*>(page) ? "messages"
                           : dynamic_cast<OVaboutViewController*>(page) ? "about"
                           : "";
        if (auto* forum = dynamic_cast<OVBBSViewController*>(page))
            name = forum->isGameZoneWebView() ? "forum zone" : "forum";
        if (page != centre.get()) {
            navigation()->popViewControllerAnimated(false);
            pump(0.4);
        }
        settleRequests();
        return name;
    };
    // Types 0 and 7 open nothing. Type 4 opens the plain forum and type 6 the game-zone forum.
    const std::vector<std::pair<int, std::string>> cases = {{0, "none"},     {1, "records"},  {2, "security"},
                                                             {3, "messages"}, {4, "forum"},   {5, "about"},
                                                             {6, "forum zone"}, {7, "none"}};
    for (const auto& [type, page] : cases)
        EXPECT_EQ(opened(type), page) << type;
    // A row of the menu opens its page.
    ASSERT_TRUE(centre->menuOfSection(0)->dataSource.didSelectRow);
    // Selecting row 0 of the first block opens the same page as type 1.
    centre->menuOfSection(0)->dataSource.didSelectRow(*centre->menuOfSection(0), 0);
    pump(0.5);
    EXPECT_NE(dynamic_cast<ConsumerRecordsViewController*>(top()), nullptr);
    navigation()->popViewControllerAnimated(false);
    pump(0.4);
    settleRequests();

    // Five items: the last block holds two rows.
    auto five = centre->settings();
    // A fifth setting puts two rows in the last block: 2 × 44 = 88.
    five.push_back({"ovt_about", "论坛", 4});
    centre->setSettings(five);
    EXPECT_EQ(centre->heightForRowInSection(2), 88);
    EXPECT_EQ(centre->menuOfSection(2)->items().size(), 2u);
}

TEST_F(OVMemberCentreTest, TopUpOpensTheRechargePage)
{
    openCentre();
    // The charge button opens the amount box.
    tap(*centre->chargeBtn());
    ASSERT_NE(centre->inputAmountBoxView(), nullptr);
    pump(0.35);
    centre->inputAmountBoxView()->amountBoxView()->amountField()->setText("100");
    centre->inputAmountBoxView()->amountBoxView()->conformClicked();
    pump(0.5);
    auto* recharge = dynamic_cast<OVChargePaymentWebVC*>(top());
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->requestURL(), OrvantaAPI::rechargeWithStringWithMoney("100"));
    EXPECT_TRUE(recharge->isDisplayBackButton());
    EXPECT_EQ(recharge->paymentType(), 0);
    // The box is removed once the recharge page is pushed.
    EXPECT_EQ(centre->inputAmountBoxView(), nullptr) << "the box went";
}

TEST_F(OVMemberCentreTest, SwitchingAccountLogsOutAndShowsTheLogin)
{
    std::vector<OVNotification> logouts;
    // The observer is keyed by the local vector's address and removed before the vector goes out
    // of scope.
    OVNotificationCenter::defaultCenter()->addObserver(&logouts, kOVPlatformLogoutResultNotification,
                                                       [&](const OVNotification& n) { logouts.push_back(n); });
    OVUtil::setIsAutoLogin(true);
    openCentre();
    centre->changeAccountbtn()->sendActions(ovui::ControlEvent::TouchUpInside);
    // The logout note is posted only after the centre's dismissal, so it has not arrived yet here.
    EXPECT_TRUE(logouts.empty()) << "after the dismissal";
    pump(0.5);
    ASSERT_GE(logouts.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(logouts[0].object)) << "no object";
    EXPECT_FALSE(OVUtil::isAutoLogin());
    // The user is cleared at once, before the logout answer arrives.
    EXPECT_FALSE(platform()->isLogin()) << "the old user is gone at once";
    EXPECT_NE(dynamic_cast<OVLoginViewController*>(shown()), nullptr) << "the login screen";
    settleRequests();
    // A single logout request is sent, and the user stays logged out once it has been answered.
    EXPECT_EQ(requests("api/user/logout"), 1u);
    EXPECT_FALSE(platform()->isLogin());
    OVNotificationCenter::defaultCenter()->removeObserver(&logouts);
}

TEST_F(OVMemberCentreTest, PortraitAndLandscapeLayouts)
{
    openCentre();
    const float width = centre->view()->bounds().width();
    // Orientation 1 gives the portrait layout, with 8 margins on each side.
    centre->UpdatePageviewOrientation(1);
    EXPECT_EQ(centre->layout(), "portrait");
    const ovui::Rect header = centre->memberInfoview()->frame();
    EXPECT_EQ(header.width(), width - 16);
    EXPECT_EQ(centre->backBtn()->frame().x(), 10);
    // The charge button sits 10 in from the header's right edge: width - 16 - 10 - 55.
    EXPECT_EQ(centre->chargeBtn()->frame().x(), width - 16 - 10 - 55);
    EXPECT_EQ(centre->tableview()->frame(), ovui::Rect(8, header.maxY() + 10, width - 16, 240));
    EXPECT_EQ(centre->changeAccountbtn()->frame().y(), centre->tableview()->frame().maxY() + 6);
    EXPECT_EQ(centre->accountmoney()->textAlignment(), ovui::TextAlignment::Left);

    // Orientation 3 places the table beside the header rather than below it, 7 to its right.
    centre->UpdatePageviewOrientation(3);
    EXPECT_EQ(centre->layout(), "landscape");
    const ovui::Rect wide = centre->memberInfoview()->frame();
    EXPECT_EQ(centre->tableview()->frame().x(), wide.maxX() + 7) << "the table beside the header";
    EXPECT_EQ(centre->tableview()->frame().y(), wide.y());
    EXPECT_EQ(centre->headlogorect()->frame().y(), 78);
    EXPECT_EQ(centre->accountmoney()->textAlignment(), ovui::TextAlignment::Center);
    EXPECT_EQ(centre->changeAccountbtn()->frame().x(), centre->tableview()->frame().x());

    // Orientation 5 leaves the current layout as it is.
    centre->UpdatePageviewOrientation(5);
    EXPECT_EQ(centre->layout(), "landscape") << "face up changes nothing";
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Pad);
    centre->UpdatePageviewOrientation(3);
    // The phone idiom is restored right away; the layout was already computed under the pad idiom.
    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Phone);
    EXPECT_EQ(centre->layout(), "portrait") << "the iPad keeps the upright layout";
}

}  // namespace
